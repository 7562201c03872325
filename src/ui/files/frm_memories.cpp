/*
 * Keeps sweeps in a row of memory slots and puts a chosen one back on screen through the host. A
 * slot is filled from the host's current sweep or from a Touchstone file, and recall hands the
 * stored record back. The record in m_slots, its description in m_content and the slot's buttons
 * have to agree, so showSlotState follows each change. The squares are the window's only note of
 * which memory is on screen, so closing reads them before it puts them out.
 */
#include "ui/files/frm_memories.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/native_path.h"

namespace corvane {

namespace {

constexpr int kIndicatorSide = 15;

QToolButton* slotButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(56);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QString modeText(int headerMode) {
    switch (recallModeOf(headerMode)) {
        case RecallMode::Reflection:
            return QStringLiteral("reflection");
        case RecallMode::Transmission:
            return QStringLiteral("transmission");
        case RecallMode::Current:
            break;
    }
    return QStringLiteral("no mode");
}

// The points run from 0 to Steps, so a header with Steps 100 reads "101 points". The frequencies
// get up to nine significant digits in the default locale, 145.5 as "145.5" or "145,5".
QString describe(const MeasDataType& record, const QString& source) {
    const QLocale locale;
    const HeaderTypeMeas& h = record.Header;
    return QStringLiteral("%1: %2 points, %3 ... %4 MHz, %5")
        .arg(source)
        .arg(h.Steps + 1)
        .arg(locale.toString(static_cast<double>(h.Start), 'g', 9),
             locale.toString(static_cast<double>(h.Stop), 'g', 9), modeText(h.Mode));
}

}  // namespace

TfrmMemories::TfrmMemories(MemoriesHost& host, Messages& messages, FileDialogs& dialogs, QString exportFolder,
                           QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_host(host),
      m_messages(messages),
      m_dialogs(dialogs),
      m_exportFolder(std::move(exportFolder)) {
    setObjectName(QStringLiteral("frmMemories"));
    setWindowTitle(QStringLiteral("Memories"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // Each pass builds one column: store, clear, recall and square from top to bottom. Captions
    // and widget names count from 1, the arrays and handlers from 0, so i = 0 is M1 with tbSM1.
    for (int i = 0; i < kMemorySlots; ++i) {
        const QString n = QString::number(i + 1);
        m_store[i] = slotButton(QStringLiteral("Sto M") + n, QStringLiteral("tbSM") + n, this);
        m_clear[i] = slotButton(QStringLiteral("Clr M") + n, QStringLiteral("tbClM") + n, this);
        // The fifth recall button keeps the name it has always had.
        m_recall[i] = slotButton(QStringLiteral("Rcl M") + n,
                                 i == 4 ? QStringLiteral("tbRm5") : QStringLiteral("tbRM") + n, this);
        m_indicator[i] = new QFrame(this);
        m_indicator[i]->setObjectName(QStringLiteral("pnM") + n);
        m_indicator[i]->setFixedSize(kIndicatorSide, kIndicatorSide);
        // A plain child widget does not fill itself with its palette's Window colour; without this
        // the lime would not show.
        m_indicator[i]->setAutoFillBackground(true);
        QPalette lime = m_indicator[i]->palette();
        lime.setColor(QPalette::Window, QColor(0x00, 0xFF, 0x00));
        m_indicator[i]->setPalette(lime);
        m_indicator[i]->setFrameShape(QFrame::Box);
        m_indicator[i]->hide();
        grid->addWidget(m_store[i], 0, i);
        grid->addWidget(m_clear[i], 1, i);
        grid->addWidget(m_recall[i], 2, i);
        grid->addWidget(m_indicator[i], 3, i, Qt::AlignHCenter);
        // The lambdas copy i, since the loop variable is gone by the time a button is clicked.
        connect(m_store[i], &QToolButton::clicked, this, [this, i] { storeClick(i); });
        connect(m_clear[i], &QToolButton::clicked, this, [this, i] { clearClick(i); });
        connect(m_recall[i], &QToolButton::clicked, this, [this, i] { recallClick(i); });
    }
    // The squares' row keeps its height while they are hidden, so the window does not jump.
    grid->setRowMinimumHeight(3, kIndicatorSide);
    layout->addLayout(grid);

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setWordWrap(true);
    // Room for two lines is kept from the start, so a message that wraps once does not push the
    // buttons down.
    m_info->setMinimumHeight(m_info->fontMetrics().height() * 2);
    layout->addWidget(m_info);

    auto* buttons = new QHBoxLayout;
    m_load = new QPushButton(QStringLiteral("Load Touchstone file into memory..."), this);
    m_load->setObjectName(QStringLiteral("btnLoadTouchstone"));
    m_load->setToolTip(QStringLiteral("An .s1p or .s2p file into the first empty memory, to recall like a sweep"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(m_load);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_load, &QPushButton::clicked, this, &TfrmMemories::loadTouchstoneClick);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    for (int i = 0; i < kMemorySlots; ++i) showSlotState(i);
    adjustSize();
}

// isHidden tells whether the square itself was hidden, whatever the state of the window around it;
// isVisible would report each square as dark while the window is not on screen.
int TfrmMemories::shownSlot() const {
    for (int i = 0; i < kMemorySlots; ++i)
        if (!m_indicator[i]->isHidden()) return i;
    return -1;
}

// Has to run after m_slots and m_content are both up to date, since the hint is taken from
// m_content at this moment. Store and recall are enabled in opposition, so a full memory must be
// cleared before it can take another sweep.
void TfrmMemories::showSlotState(int slot) {
    const bool holds = m_slots.holds(slot);
    m_store[slot]->setEnabled(!holds);
    m_recall[slot]->setEnabled(holds);
    m_recall[slot]->setToolTip(holds ? m_content[slot] : QString());
}

void TfrmMemories::light(int slot) {
    for (int i = 0; i < kMemorySlots; ++i) m_indicator[i]->setVisible(i == slot);
}

// The disabled button already keeps clicks away from a full slot; the test also covers direct
// calls, as the handler is public. The description is made from the stored record, so store has to
// come first.
void TfrmMemories::storeClick(int slot) {
    if (m_slots.holds(slot)) return;
    m_slots.store(slot, m_host.currentSweep(), m_host.shownLow(), m_host.shownHigh());
    m_content[slot] = describe(*m_slots.record(slot), QStringLiteral("Sweep"));
    showSlotState(slot);
    m_info->setText(QStringLiteral("M%1 holds the sweep.").arg(slot + 1));
}

void TfrmMemories::clearClick(int slot) {
    m_slots.clear(slot);
    m_content[slot].clear();
    m_indicator[slot]->hide();
    showSlotState(slot);
}

void TfrmMemories::recallClick(int slot) {
    const MeasDataType* record = m_slots.record(slot);
    // An empty slot has no record, and returning before light means no square marks a memory that
    // was not shown.
    if (!record) return;
    light(slot);
    m_host.recall(*record);
}

void TfrmMemories::loadTouchstoneClick() {
    // The slot is picked before the dialog because its title names the target: with M1 and M3
    // full, slot 1 is found and the title says M2.
    const int slot = m_slots.firstEmpty();
    if (slot < 0) {
        m_messages.show(kMemoriesFull, MessageKind::Warning);
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Load a Touchstone file into M%1").arg(slot + 1);
    request.folder = m_exportFolder;
    request.filters = QStringList{QStringLiteral("Touchstone files (*.s1p *.s2p)"), QStringLiteral("All files (*)")};
    const std::optional<QString> path = m_dialogs.getOpenFileName(request);
    if (!path) return;
    Result<std::unique_ptr<MeasDataType>> record = loadTouchstoneMemory(*path, m_host.curves());
    if (!record) {
        m_messages.show(record.error(), MessageKind::Warning);
        return;
    }
    const QString name = QFileInfo(shownPath(*path)).fileName();
    // The description is read from the record before the next line moves it out; after the move
    // the pointer is null.
    m_content[slot] = describe(*record.value(), name);
    m_slots.put(slot, std::move(record.value()));
    showSlotState(slot);
    m_info->setText(QStringLiteral("M%1 holds %2.").arg(slot + 1).arg(name));
}

void TfrmMemories::FormShow() {
    // The slots are emptied first, because showSlotState asks them whether they hold a sweep; the
    // other way round the recall buttons would stay enabled.
    m_slots.clearAll();
    for (int i = 0; i < kMemorySlots; ++i) {
        m_content[i].clear();
        m_indicator[i]->hide();
        showSlotState(i);
    }
    m_info->clear();
}

void TfrmMemories::FormClose() {
    if (shownSlot() >= 0) m_host.clearDisplay();
    hideIndicators();
}

void TfrmMemories::hideIndicators() {
    for (QFrame* f : m_indicator) f->hide();
}

void TfrmMemories::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window shown again by the window system (restored) keeps its memories.
    if (!event->spontaneous()) FormShow();
}

void TfrmMemories::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

}  // namespace corvane

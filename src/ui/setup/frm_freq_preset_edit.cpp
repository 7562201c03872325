/*
 * Shows stored frequency ranges in four tables and either saves edited values or makes a chosen
 * block of rows the sweep range. Row r of a grid is entry firstRange + r of one flat array, in
 * loading, choosing and saving alike. The open functions set the mode before the window fills its
 * cells. Choosing relies on an event filter that remembers the selected rows before a click
 * changes them. Saving checks all rows, then takes the folder lock, and only then touches the
 * file.
 */
#include "ui/setup/frm_freq_preset_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/data_folder_lock.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"

namespace corvane {

namespace {

constexpr int kRowHeaderWidth = 40;
constexpr int kColumnWidth = 80;
constexpr int kGridWidth = 207;
constexpr int kRowHeight = 22;
constexpr int kRowHeaderPadding = 12;  // the header section's margins around its text

// The save parses this text again with parseLocaleReal, untouched cells included, so a format that
// function refuses would block saving.
QString cellText(Extended v) { return formatLocaleReal(v); }

}  // namespace

TfrmFreqPresetEdit::TfrmFreqPresetEdit(Session& session, Messages& messages, QString iniPath, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_messages(messages), m_iniPath(std::move(iniPath)) {
    setObjectName(QStringLiteral("frmFreqPresetEdit"));
    setWindowTitle(QStringLiteral("Edit preset frequencies"));

    auto* gridsLayout = new QGridLayout;
    const auto& defs = presetDefinitions();
    for (int g = 0; g < 4; ++g) {
        const PresetGridDefinition& gd = presetGrids()[g];
        auto* label = new QLabel(QString::fromLatin1(gd.label), this);
        auto* t = new QTableWidget(gd.rowCount, 2, this);
        t->setObjectName(QString::fromLatin1(gd.objectName));
        t->setHorizontalHeaderLabels({QStringLiteral("Start (MHz)"), QStringLiteral("End (MHz)")});
        QStringList rows;
        for (int r = 0; r < gd.rowCount; ++r) rows << QString::fromLatin1(defs[gd.firstRange + r].rowName);
        t->setVerticalHeaderLabels(rows);
        // The row header is 40 pixels, and the grid 207, unless the font needs more for its longest
        // name ("UHF 1", "User 1"), which would otherwise be clipped.
        int nameWidth = 0;
        QFont headerFont = t->verticalHeader()->font();
        headerFont.setBold(true);  // the row of the current cell is shown in bold
        const QFontMetrics fm(headerFont);
        for (const QString& name : rows) nameWidth = std::max(nameWidth, fm.horizontalAdvance(name));
        const int headerWidth = std::max(kRowHeaderWidth, nameWidth + kRowHeaderPadding);
        t->verticalHeader()->setFixedWidth(headerWidth);
        t->setColumnWidth(0, kColumnWidth);
        t->setColumnWidth(1, kColumnWidth);
        // With a 1 pixel frame and a 40 pixel header the sum is 40 + 160 + 2 = 202, so 207 wins; a
        // 60 pixel header gives 222 and widens the grid.
        t->setFixedWidth(std::max(kGridWidth, headerWidth + 2 * kColumnWidth + 2 * t->frameWidth()));
        // Every row in sight: no scrolling within a grid.
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->verticalHeader()->setDefaultSectionSize(kRowHeight);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setFixedHeight(t->horizontalHeader()->sizeHint().height() + gd.rowCount * kRowHeight + 2 * t->frameWidth());
        // QTableWidget returns null for a cell without an item, and loading and saving both use
        // the items unchecked, so each cell gets one here.
        for (int r = 0; r < gd.rowCount; ++r)
            for (int c = 0; c < 2; ++c) t->setItem(r, c, new QTableWidgetItem);
        connect(t, &QTableWidget::cellDoubleClicked, this, [this, t](int row, int) { gridDoubleClick(t, row); });
        // Mouse presses go to the viewport of a table, not to the table itself, so the filter has
        // to sit there.
        t->viewport()->installEventFilter(this);
        m_grids[g] = t;
        gridsLayout->addWidget(label, 0, g, Qt::AlignTop);
        gridsLayout->addWidget(t, 1, g, Qt::AlignTop);
    }

    m_cbReadOnly = new QCheckBox(QStringLiteral("Read Only"), this);
    m_cbReadOnly->setObjectName(QStringLiteral("cbReadOnly"));
    // Kept hidden: the box serves as the store of the mode, which isChooseMode reads.
    m_cbReadOnly->setVisible(false);
    m_btnSave = new QPushButton(QStringLiteral("&Save"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(m_btnSave, &QPushButton::clicked, this, &TfrmFreqPresetEdit::btnSaveClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cbReadOnly);
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(gridsLayout);
    layout->addLayout(buttons);

    m_ranges = defaultPresetRanges();
}

bool TfrmFreqPresetEdit::isChooseMode() const { return m_cbReadOnly->isChecked(); }

void TfrmFreqPresetEdit::openForEdit() {
    // The mode comes before the load, because applyMode at the end of the fill reads it.
    m_cbReadOnly->setChecked(false);
    if (isVisible()) loadAndFill();  // already shown: showEvent will not run again
    show();
    raise();
    activateWindow();
}

void TfrmFreqPresetEdit::openForChoose() {
    m_cbReadOnly->setChecked(true);
    if (isVisible()) loadAndFill();
    show();
    raise();
    activateWindow();
}

void TfrmFreqPresetEdit::showEvent(QShowEvent* event) {
    loadAndFill();
    QWidget::showEvent(event);
}

void TfrmFreqPresetEdit::loadAndFill() {
    QStringList refused;
    m_ranges = readPresetRanges(IniFile::load(m_iniPath), &refused);
    for (int g = 0; g < 4; ++g) {
        const PresetGridDefinition& gd = presetGrids()[g];
        QTableWidget* t = m_grids[g];
        for (int r = 0; r < gd.rowCount; ++r) {
            t->item(r, 0)->setText(cellText(m_ranges.start[gd.firstRange + r]));
            t->item(r, 1)->setText(cellText(m_ranges.end[gd.firstRange + r]));
        }
        t->clearSelection();
    }
    applyMode();
    // A refused value is reported once; the grid shows its default until a save writes that.
    for (const QString& message : refused) {
        if (m_reported.contains(message)) continue;
        m_reported.insert(message);
        m_messages.show(message, MessageKind::Warning);
    }
}

void TfrmFreqPresetEdit::applyMode() {
    const bool choose = isChooseMode();
    setWindowTitle(choose ? QStringLiteral("Preset frequencies") : QStringLiteral("Edit preset frequencies"));
    m_btnSave->setVisible(!choose);
    for (QTableWidget* t : m_grids) {
        // Choose mode selects whole rows in one unbroken block, so its first and last row describe
        // it fully. In edit mode a double-click opens the cell editor, while gridDoubleClick
        // ignores the same click.
        t->setSelectionBehavior(choose ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        t->setSelectionMode(choose ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
        t->setEditTriggers(choose ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
    }
}

int TfrmFreqPresetEdit::gridIndexOf(const QTableWidget* grid) const {
    for (int g = 0; g < 4; ++g)
        if (m_grids[g] == grid) return g;
    return -1;
}

bool TfrmFreqPresetEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The first click of a double-click collapses a block of rows to the clicked row before the
        // double-click arrives; the block as it stood before that click is kept for the double-click.
        const auto* press = static_cast<QMouseEvent*>(event);
        // With an interval of 400 ms, a press at 1000 starts afresh and one at 1250 is the second
        // click, which leaves the stored block alone. The timestamps are unsigned, so their order
        // is checked before the subtraction, which would otherwise wrap round.
        const bool secondClick =
            m_lastPressTime != 0 && press->timestamp() >= m_lastPressTime &&
            press->timestamp() - m_lastPressTime <= static_cast<quint64>(QApplication::doubleClickInterval());
        m_lastPressTime = press->timestamp();
        if (!secondClick) {
            m_blockBeforeClick = {};
            for (int g = 0; g < 4; ++g) {
                if (m_grids[g]->viewport() != watched) continue;
                m_blockBeforeClick.grid = g;
                // The filter runs before the table sees the press, so this is still the old
                // selection. With nothing selected it stores the row count as first and -1 as
                // last, which no row can fall within.
                selectedRows(m_grids[g], &m_blockBeforeClick.first, &m_blockBeforeClick.last);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Starts from an empty interval and widens it over the selected ranges: rows 1 to 2 and row 4 give
// 1 to 4. Without a selection first stays at the row count and last at -1.
bool TfrmFreqPresetEdit::selectedRows(const QTableWidget* grid, int* first, int* last) {
    *first = grid->rowCount();
    *last = -1;
    for (const QTableWidgetSelectionRange& r : grid->selectedRanges()) {
        *first = std::min(*first, r.topRow());
        *last = std::max(*last, r.bottomRow());
    }
    return *last >= 0;
}

void TfrmFreqPresetEdit::gridDoubleClick(QTableWidget* grid, int row) {
    const int g = gridIndexOf(grid);
    if (g < 0 || !isChooseMode()) return;
    int first = 0, last = -1;
    // With rows 1 to 3 selected, a double-click on row 2 takes all three, though the selection
    // itself may have shrunk to row 2 by now. On row 5 the remembered block is passed over and the
    // current selection counts.
    if (row >= 0 && m_blockBeforeClick.grid == g && row >= m_blockBeforeClick.first && row <= m_blockBeforeClick.last) {
        first = m_blockBeforeClick.first;  // a double-click inside a block chooses the whole block
        last = m_blockBeforeClick.last;
    } else if (!selectedRows(grid, &first, &last)) {
        // a double-click selects its row; without one there is nothing to choose
        if (grid->currentRow() < 0) return;
        first = last = grid->currentRow();
    }
    m_blockBeforeClick = {};
    const int base = presetGrids()[g].firstRange;
    // Grid rows become flat indices here: with firstRange 6, rows 1 to 3 are ranges 7 to 9. The
    // call comes before the axis setter, which is handed the session's sweep limits.
    choosePresetRange(m_session, m_ranges, base + first, base + last);
    grid->clearSelection();
    if (m_setFrequencyAxis) m_setFrequencyAxis(m_session.SweepStart, m_session.SweepStop);
    close();
    emit rangeChosen();
}

bool TfrmFreqPresetEdit::btnSaveClick() {
    if (isChooseMode()) return false;
    // Edits collect in a copy, so a refusal at any row leaves m_ranges as it was.
    PresetRanges edited = m_ranges;
    const auto& defs = presetDefinitions();
    for (int g = 0; g < 4; ++g) {
        const PresetGridDefinition& gd = presetGrids()[g];
        QTableWidget* t = m_grids[g];
        for (int r = 0; r < gd.rowCount; ++r) {
            const int i = gd.firstRange + r;
            const QString row = QString::fromLatin1(defs[i].rowName);
            // Each parsed value lands straight in the copy. The limits are tested after a
            // successful parse, and a value exactly on a limit is accepted.
            std::array<Extended*, 2> targets{&edited.start[i], &edited.end[i]};
            for (int c = 0; c < 2; ++c) {
                const QString text = t->item(r, c)->text().trimmed();
                // Only what the next reading takes back is saved.
                if (!parseLocaleReal(text, targets[c]) || *targets[c] < kPresetLowestMHz ||
                    *targets[c] > kPresetHighestMHz) {
                    m_messages.show(
                        QStringLiteral("%1, %2: \"%3\" is not a frequency within 0.01 ... 1500 MHz. Nothing was saved.")
                            .arg(row, t->horizontalHeaderItem(c)->text(), text),
                        MessageKind::Warning);
                    return false;
                }
            }
            // Negated so that equal ends are refused as well as reversed ones: 7 to 7 fails, 7 to
            // 7.1 passes. A NaN, false in any such comparison, fails here too.
            if (!(edited.end[i] > edited.start[i])) {
                m_messages.show(QStringLiteral("%1: the end must be above the start. Nothing was saved.").arg(row),
                                MessageKind::Warning);
                return false;
            }
        }
    }
    // The settings file lies in the data folder, whose lock guards its changes.
    Result<DataFolderLock> lock = DataFolderLock::acquire(QFileInfo(m_iniPath).absolutePath());
    if (!lock) {
        m_messages.show(lock.error(), MessageKind::Error);
        return false;
    }
    // Loaded again under the lock: other settings may have changed since the window was filled,
    // and saving an older copy would undo them.
    IniFile ini = IniFile::load(m_iniPath);
    writePresetRanges(ini, edited);
    const Status saved = ini.save();
    // Released before the outcome is looked at, so the lock is not held while an error message is
    // on screen.
    lock->release();
    if (!saved) {
        m_messages.show(
            QStringLiteral("The preset frequencies could not be saved to %1: %2").arg(m_iniPath, saved.error()),
            MessageKind::Error);
        return false;
    }
    m_ranges = edited;
    close();
    return true;
}

}  // namespace corvane

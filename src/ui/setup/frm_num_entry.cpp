/*
 * Takes new sweep limits and a step count beside read-only figures of the current ones. A finished
 * edit goes from its field through applyInput into m_entry, from which the figures are then
 * refreshed. Use applies what is still pending and commits to the provider's target; signals
 * follow a successful commit. Start and stop exclude center and span: the event filter locks one
 * pair when the other gets the focus. The averaging count is kept apart, in m_averageSweeps.
 */
#include "ui/setup/frm_num_entry.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"

namespace corvane {

namespace {

// Four decimals with a point in any locale, whereas applyInput writes corrected inputs in the
// user's locale: 14.07412 shows as 14.0741.
QString mhz4(Extended v) { return QString::number(static_cast<double>(v), 'f', 4); }

QLabel* makeReadout(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QLabel* makeBanner(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

TfrmNumEntry::TfrmNumEntry(Session& session, Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_messages(messages), m_entry(session, messages) {
    setObjectName(QStringLiteral("frmNumEntry"));
    setWindowTitle(QStringLiteral("Sweep entry"));

    auto* newBox = new QGroupBox(QStringLiteral("New sweep settings"), this);
    auto* newForm = new QFormLayout(newBox);
    m_nioStart = makeInput(QStringLiteral("nioStart"), Field::Start);
    m_nioStop = makeInput(QStringLiteral("nioStop"), Field::Stop);
    m_nioCenter = makeInput(QStringLiteral("nioCenter"), Field::Center);
    m_nioSpan = makeInput(QStringLiteral("nioSpan"), Field::Span);
    m_nioSteps = makeInput(QStringLiteral("nioSteps"), Field::Steps);
    newForm->addRow(QStringLiteral("Sweep start"), m_nioStart);
    newForm->addRow(QStringLiteral("Sweep stop"), m_nioStop);
    newForm->addRow(makeBanner(QStringLiteral(".............OR............."), newBox));
    newForm->addRow(QStringLiteral("Sweep center"), m_nioCenter);
    newForm->addRow(QStringLiteral("Sweep span"), m_nioSpan);
    newForm->addRow(makeBanner(QStringLiteral(".............AND............."), newBox));
    newForm->addRow(QStringLiteral("Steps in sweep"), m_nioSteps);

    auto* curBox = new QGroupBox(QStringLiteral("Current sweep settings"), this);
    auto* curForm = new QFormLayout(curBox);
    m_nlFreqLow = makeReadout(QStringLiteral("nlFreqLow"), curBox);
    m_nlFreqHigh = makeReadout(QStringLiteral("nlFreqHigh"), curBox);
    m_nlFreqCenter = makeReadout(QStringLiteral("nlFreqCenter"), curBox);
    m_nlSpan = makeReadout(QStringLiteral("nlSpan"), curBox);
    m_nlSteps = makeReadout(QStringLiteral("nlSteps"), curBox);
    curForm->addRow(QStringLiteral("Sweep start"), m_nlFreqLow);
    curForm->addRow(QStringLiteral("Sweep stop"), m_nlFreqHigh);
    curForm->addRow(makeBanner(QStringLiteral(".............OR............."), curBox));
    curForm->addRow(QStringLiteral("Sweep center"), m_nlFreqCenter);
    curForm->addRow(QStringLiteral("Sweep span"), m_nlSpan);
    curForm->addRow(makeBanner(QStringLiteral(".............AND............."), curBox));
    curForm->addRow(QStringLiteral("Steps in sweep"), m_nlSteps);

    m_btnUse = new QPushButton(QStringLiteral("&Use"), this);
    m_btnUse->setObjectName(QStringLiteral("btnUse"));
    m_btnUse->setToolTip(QStringLiteral("Accept and transfer data"));
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(m_btnUse, &QPushButton::clicked, this, &TfrmNumEntry::btnUseClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmNumEntry::btnCloseClick);

    // Beside the buttons: how many sweeps the running average holds.
    auto* averageRow = new QHBoxLayout;
    m_nioAverage = new QSpinBox(this);
    m_nioAverage->setObjectName(QStringLiteral("nioAverage"));
    m_nioAverage->setRange(1, 100);
    m_nioAverage->setAlignment(Qt::AlignRight);
    m_nioAverage->setToolTip(
        QStringLiteral("The corrected data of this many sweeps of the same range and steps "
                       "are averaged; 1 shows each sweep as it is"));
    averageRow->addWidget(new QLabel(QStringLiteral("Average N sweeps"), this));
    averageRow->addWidget(m_nioAverage);

    auto* groups = new QHBoxLayout;
    groups->addWidget(newBox);
    groups->addWidget(curBox);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(averageRow);
    buttons->addStretch();
    buttons->addWidget(m_btnUse);
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    m_entry.load();
    showReadouts();
}

QLineEdit* TfrmNumEntry::makeInput(const QString& name, Field field) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    // The filter sees the focus arrive, which switches the locked pair; editingFinished covers the
    // other end, Return or the focus leaving.
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this, field] { applyInput(field); });
    return e;
}

QLineEdit* TfrmNumEntry::input(Field field) const {
    switch (field) {
        case Field::Start:
            return m_nioStart;
        case Field::Stop:
            return m_nioStop;
        case Field::Center:
            return m_nioCenter;
        case Field::Span:
            return m_nioSpan;
        case Field::Steps:
            return m_nioSteps;
    }
    return nullptr;
}

void TfrmNumEntry::applyInput(Field field) {
    QLineEdit* e = input(field);
    if (!e->isModified()) return;  // editingFinished also fires when nothing was typed
    // Cleared before a message can appear: if that takes the focus away, editingFinished fires
    // again and must find nothing to do. A refused text therefore stays in the field but is not
    // tried again until the user edits it.
    e->setModified(false);
    const QString text = e->text().trimmed();
    if (text.isEmpty()) return;
    Extended value = 0;
    if (!parseLocaleReal(text, &value)) {
        m_messages.show(QStringLiteral("\"%1\" is not a number.").arg(text), MessageKind::Warning);
        return;
    }
    // Steps skip this fitting, so stepsChanged receives the number as it was typed, fractions
    // included.
    if (field != Field::Steps) {
        const EntryInputRange& range = field == Field::Center ? kCenterInput
                                       : field == Field::Span ? kSpanInput
                                                              : kStartStopInput;
        const Extended fitted = fitToInput(value, range);
        // The text is rewritten only if the value had to be altered, so an accepted 7.10 keeps its
        // typed form. setText also leaves the modified flag clear, so the correction does not
        // count as new input.
        if (fitted != value) e->setText(QLocale().toString(static_cast<double>(fitted), 'f', range.decimals));
        value = fitted;
    }
    switch (field) {
        case Field::Start:
            m_entry.startChanged(value);
            break;
        case Field::Stop:
            m_entry.stopChanged(value);
            break;
        case Field::Center:
            m_entry.centerChanged(value);
            break;
        case Field::Span:
            m_entry.spanChanged(value);
            break;
        case Field::Steps:
            m_entry.stepsChanged(static_cast<double>(value));
            break;
    }
    showReadouts();
}

// Needed because Use can be triggered by its shortcut, which leaves the focus, and so the
// unfinished text, in the field. Inputs already applied are skipped by their modified flag; the
// rest go in this fixed order, steps last.
void TfrmNumEntry::applyPendingInputs() {
    for (Field f : {Field::Start, Field::Stop, Field::Center, Field::Span, Field::Steps}) applyInput(f);
}

void TfrmNumEntry::showReadouts() {
    const SweepEntryValues& v = m_entry.values();
    m_nlFreqLow->setText(mhz4(v.low));
    m_nlFreqHigh->setText(mhz4(v.high));
    m_nlFreqCenter->setText(mhz4(v.center));
    m_nlSpan->setText(mhz4(v.span));
    m_nlSteps->setText(QString::number(v.steps));
}

// Back to a neutral state with both pairs open and all figures visible. The next focus event on a
// start, stop, center or span field decides which pair is locked.
void TfrmNumEntry::resetInputs() {
    for (Field f : {Field::Start, Field::Stop, Field::Center, Field::Span, Field::Steps}) {
        QLineEdit* e = input(f);
        e->clear();
        e->setModified(false);
        setLocked(e, false);
    }
    for (QLabel* l : {m_nlFreqLow, m_nlFreqHigh, m_nlFreqCenter, m_nlSpan, m_nlSteps}) l->setVisible(true);
}

void TfrmNumEntry::open() {
    // Done here as well as in showEvent, since show() on a window already visible brings no show
    // event.
    refreshReadouts();
    resetInputs();
    show();
    raise();
    activateWindow();
}

void TfrmNumEntry::refreshReadouts() {
    m_entry.load();
    showReadouts();
}

void TfrmNumEntry::setAverageSweeps(int n) {
    // 250 becomes 100 and 0 becomes 1. No averageSweepsChanged is sent from here; that signal
    // reports a count accepted through Use.
    m_averageSweeps = std::clamp(n, m_nioAverage->minimum(), m_nioAverage->maximum());
    m_nioAverage->setValue(m_averageSweeps);
}

void TfrmNumEntry::showEvent(QShowEvent* event) {
    refreshReadouts();
    resetInputs();
    // Puts back the count in force, dropping one that was changed but not confirmed with Use
    // before the window closed.
    m_nioAverage->setValue(m_averageSweeps);
    QWidget::showEvent(event);
}

void TfrmNumEntry::setLocked(QLineEdit* e, bool locked) {
    // Locked: no typing and greyed like a disabled field, left out of the Tab chain, but still taking
    // the focus from a click, which unlocks its pair. A truly disabled field could never be clicked,
    // so the pair locked by the focus the window opens with could never be entered.
    e->setReadOnly(locked);
    e->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette pal = e->palette();
    // Colours come from the application palette, not from the field's present one, so unlocking
    // restores the normal look after any number of switches.
    const QPalette normal = QApplication::palette(e);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        // Locking copies the Disabled colours into both groups, so the field also looks locked
        // while another window is active; unlocking takes each group's own normal colours.
        const QPalette::ColorGroup from = locked ? QPalette::Disabled : g;
        pal.setColor(g, QPalette::Base, normal.color(from, QPalette::Base));
        pal.setColor(g, QPalette::Text, normal.color(from, QPalette::Text));
    }
    e->setPalette(pal);
}

bool TfrmNumEntry::isLocked(const QLineEdit* e) { return e->isReadOnly(); }

bool TfrmNumEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Start and stop, or center and span: entering one pair locks the other.
        const bool startStop = watched == m_nioStart || watched == m_nioStop;
        const bool centerSpan = watched == m_nioCenter || watched == m_nioSpan;
        // Clicking into center makes centerSpan true: start and stop are locked and their current
        // figures hidden, while center and span open and show theirs. Exactly one flag is true
        // inside, so this never locks both pairs. The steps field sets neither and leaves the
        // locks alone.
        if (startStop || centerSpan) {
            setLocked(m_nioCenter, startStop);
            setLocked(m_nioSpan, startStop);
            m_nlFreqCenter->setVisible(!startStop);
            m_nlSpan->setVisible(!startStop);
            setLocked(m_nioStart, centerSpan);
            setLocked(m_nioStop, centerSpan);
            m_nlFreqLow->setVisible(!centerSpan);
            m_nlFreqHigh->setVisible(!centerSpan);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmNumEntry::btnUseClick() {
    // Text still in the fields has to reach m_entry before the commit.
    applyPendingInputs();
    SweepEntryTarget target = m_targetProvider ? m_targetProvider() : SweepEntryTarget{};
    // A failed commit leaves the window open, and the averaging count is not taken over either.
    if (!m_entry.commit(target)) return;
    showReadouts();
    // A number typed into the spin box may not have become its value yet; this forces it before
    // the comparison with the count in force.
    m_nioAverage->interpretText();
    const bool averageChanged = m_nioAverage->value() != m_averageSweeps;
    m_averageSweeps = m_nioAverage->value();
    close();
    emit committed();
    if (averageChanged) emit averageSweepsChanged(m_averageSweeps);
}

// Commits what load() brings in, without the input fields: text still in them is not applied, and
// the averaging count stays. If the commit fails, the window is neither refreshed nor closed.
void TfrmNumEntry::refreshAndUse() {
    m_entry.load();
    SweepEntryTarget target = m_targetProvider ? m_targetProvider() : SweepEntryTarget{};
    if (m_entry.commit(target)) {
        showReadouts();
        close();
        emit committed();
    }
}

// Unlike Use, this does not call commit or emit a signal itself; the next opening loads m_entry
// anew.
void TfrmNumEntry::btnCloseClick() {
    // A step count typed but not yet confirmed counts: steps take effect as they are entered.
    applyInput(Field::Steps);
    close();
}

}  // namespace corvane

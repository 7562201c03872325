/*
 * Determines the clock of the DDS in three ways, one per tab: typed in, computed from a measured
 * output frequency, or approached by stepping the tuning word. Each Save button ends in store,
 * while the commands for the instrument go out through one shared WindowPort. The Normal tab's
 * default clock also serves the Zero beat tab, which shows a read-only copy of it. Closing takes
 * two steps: btnCloseClick sends a last command and sets m_closing, and finishClose ends the
 * dialog when the port reports failure or idleness and is no longer busy.
 */
#include "ui/link/frm_dds_calib.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/messages.h"
#include "core/session.h"
#include "link/protocol.h"
#include "link/serial_transport.h"
#include "link/window_port.h"
#include "ui/link/frm_how_to_calibrate_dds.h"
#include "ui/link/num_io_widget.h"

namespace corvane {

namespace {

// Uses the locale's decimal mark but no group separators: in an English locale 1234.5 with three
// decimals gives 1234.500, not 1,234.500. The value is narrowed to double for display.
QString fixed(Extended v, int decimals) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(v), 'f', decimals);
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps Enter in a number field from pressing one of the dialog's buttons.
    b->setAutoDefault(false);
    return b;
}

// A field with its unit after it.
QHBoxLayout* withUnit(QWidget* field, const QString& unit, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    auto* label = new QLabel(unit, parent);
    // Every unit label is at least as wide as "MHz", so a field without a unit, such as the step
    // rate, ends in line with the others.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("MHz")) + 4);
    row->addWidget(label);
    return row;
}

QLabel* readout(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Lets the user copy the value with the mouse, though it cannot be edited.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

TfrmDDSCalib::TfrmDDSCalib(Session& session, Messages& messages, Clock& clock, QString iniPath, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_iniPath(std::move(iniPath)),
      m_transport(new SerialTransport(this)),
      m_port(new WindowPort(session, *m_transport, clock, this)) {
    setObjectName(QStringLiteral("frmDDSCalib"));
    setWindowTitle(QStringLiteral("DDS calibration"));
    setModal(true);
    // The message is shown first. A failure during closing must not hold the window open, so the
    // close is then carried on.
    connect(m_port, &WindowPort::failed, this, [this](const QString& message) {
        m_messages.show(message, MessageKind::Error);
        if (m_closing) finishClose();
    });
    // The port also becomes idle after ordinary commands; m_closing tells those cases from the end
    // of a close.
    connect(m_port, &WindowPort::idle, this, [this] {
        if (m_closing) finishClose();
    });

    // Both help windows must exist before the tabs are built, because buildNormal and
    // buildZeroBeat connect their Help buttons to them.
    m_help = new TfrmHowToCalibrateDDS(this);
    m_helpZeroBeat = new TfrmHowToCalibrateDDSZeroBeat(this);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildSimple(), QStringLiteral("Simple"));
    m_tabs->addTab(buildNormal(), QStringLiteral("Normal"));
    m_tabs->addTab(buildZeroBeat(), QStringLiteral("Zero beat"));
    m_btnClose = button(QStringLiteral("&Close"), "btnClose", this);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmDDSCalib::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    // The two readouts of the Zero beat tab start without text, so they are filled once here.
    showZeroBeat();
}

TfrmDDSCalib::~TfrmDDSCalib() = default;

NumIOWidget* TfrmDDSCalib::field(double lowest, double highest, int decimals, double value, const char* name) {
    // The dialog is the parent just for the start: the layout of the tab page takes the field over
    // when it is installed.
    auto* f = new NumIOWidget(lowest, highest, decimals, value, this);
    f->setObjectName(QString::fromLatin1(name));
    // Refused entries are reported here for all number fields of the window, which is why callers
    // of commit can simply return when it fails.
    connect(f, &NumIOWidget::invalidEntry, this,
            [this](const QString& text) { m_messages.show(text, MessageKind::Warning); });
    return f;
}

QWidget* TfrmDDSCalib::buildSimple() {
    auto* page = new QWidget(this);
    auto* text = new QLabel(kDdsSimpleText, page);
    text->setWordWrap(true);
    // Starts from a fixed default and not from the session's clock. showEvent does not touch it,
    // so an entry survives closing and reopening the window.
    m_nioDDSClock = field(kSimpleClockLowestMHz, kSimpleClockHighestMHz, kSimpleClockDecimals, kSimpleClockDefaultMHz,
                          "nioDDSClock");
    m_btnSaveSimple = button(QStringLiteral("Save"), "btnSaveSimple", page);
    connect(m_btnSaveSimple, &QPushButton::clicked, this, &TfrmDDSCalib::btnSaveSimpleClick);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("DDS clock"), withUnit(m_nioDDSClock, QStringLiteral("MHz"), page));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSaveSimple);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget* TfrmDDSCalib::buildNormal() {
    auto* page = new QWidget(this);
    m_numDDSClock = field(kDefaultClockLowestMHz, kDefaultClockHighestMHz, kClockDecimals,
                          static_cast<double>(m_session.DDSClockMain), "numDDSClock");
    m_numIOCalibFreq = field(kTestFrequencyLowestMHz, kTestFrequencyHighestMHz, kFrequencyDecimals,
                             kTestFrequencyDefaultMHz, "numIOCalibFreq");
    m_numIOMeasuredFreq = field(kMeasuredLowestMHz, kMeasuredHighestMHz, kFrequencyDecimals, kTestFrequencyDefaultMHz,
                                "numIOMeasuredFreq");
    // With the old reading selected on focus, typing a new one replaces it.
    m_numIOMeasuredFreq->setSelectAllOnFocus(true);
    m_numLabDDSFreq = readout("numLabDDSFreq", page);
    m_btnSetFreq = button(QStringLiteral("Set frequency"), "btnSetFreq", page);
    m_btnSaveNormal = button(QStringLiteral("Save"), "btnSaveDDSNormal", page);
    m_btnHelpNormal = button(QStringLiteral("&Help"), "btnHelpNormal", page);
    connect(m_btnSetFreq, &QPushButton::clicked, this, &TfrmDDSCalib::btnSetFreqClick);
    connect(m_btnSaveNormal, &QPushButton::clicked, this, &TfrmDDSCalib::btnSaveDDSNormalClick);
    connect(m_btnHelpNormal, &QPushButton::clicked, m_help, &QDialog::open);
    // Edited updates the computed clock while the user types, committed when the entry is taken
    // over.
    connect(m_numIOMeasuredFreq, &NumIOWidget::valueEdited, this, &TfrmDDSCalib::numIOMeasuredFreqChange);
    connect(m_numIOMeasuredFreq, &NumIOWidget::valueCommitted, this, &TfrmDDSCalib::numIOMeasuredFreqChange);
    // The computed clock rests on the test frequency and the default clock too.
    connect(m_numIOCalibFreq, &NumIOWidget::valueCommitted, this, &TfrmDDSCalib::numIOMeasuredFreqChange);
    // The read-only copy on the Zero beat tab is created after this connection is made. That works
    // because the lambda looks m_nioDefault up when it runs, and it runs on a later commit.
    connect(m_numDDSClock, &NumIOWidget::valueCommitted, this, [this] {
        m_nioDefault->setValue(m_numDDSClock->value());
        numIOMeasuredFreqChange();
    });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Default  clock"), page), 0, 0);
    grid->addLayout(withUnit(m_numDDSClock, QStringLiteral("MHz"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("DUT output"), page), 1, 0);
    grid->addLayout(withUnit(m_numIOCalibFreq, QStringLiteral("MHz"), page), 1, 1);
    grid->addWidget(m_btnSetFreq, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Actual freq."), page), 2, 0);
    grid->addLayout(withUnit(m_numIOMeasuredFreq, QStringLiteral("MHz"), page), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral(" DDS sys. clock"), page), 3, 0);
    grid->addLayout(withUnit(m_numLabDDSFreq, QStringLiteral("MHz"), page), 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnHelpNormal);
    buttons->addStretch();
    buttons->addWidget(m_btnSaveNormal);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget* TfrmDDSCalib::buildZeroBeat() {
    auto* page = new QWidget(this);
    m_nioFrequency =
        field(kStandardLowestMHz, kStandardHighestMHz, kFrequencyDecimals, kStandardDefaultMHz, "nioFrequency");
    m_nioRate = field(kStepRateLowest, kStepRateHighest, 0, kStepRateDefault, "nioRate");
    m_nlFTW = readout("nlFTW", page);
    m_nlDDSSystemClk = readout("nlDDSSystemClk", page);
    // Shown for reference: the standard frequency is formed with the Normal tab's default clock.
    m_nioDefault = field(kDefaultClockLowestMHz, kDefaultClockHighestMHz, kClockDecimals,
                         static_cast<double>(m_session.DDSClockMain), "nioDefault");
    // Editing happens on the Normal tab alone; the commit handler there and showEvent bring this
    // copy up to date.
    m_nioDefault->setReadOnly(true);
    m_nioDefault->setToolTip(
        QStringLiteral("The clock the standard frequency is set with (\"Default  clock\" of the "
                       "Normal tab)"));
    m_btnUp = button(QStringLiteral("Up"), "btnDDSUp", page);
    m_btnUp->setToolTip(QStringLiteral("A smaller tuning word: a lower output, a higher clock"));
    m_btnDown = button(QStringLiteral("Down"), "btnDDSDown", page);
    m_btnDown->setToolTip(QStringLiteral("A larger tuning word: a higher output, a lower clock"));
    m_btnSaveZeroBeat = button(QStringLiteral("Save"), "btnSaveZeroBeat", page);
    m_btnHelpZeroBeat = button(QStringLiteral("Help"), "btnHelpZeroBeat", page);
    connect(m_btnUp, &QPushButton::clicked, this, &TfrmDDSCalib::btnDDSUpClick);
    connect(m_btnDown, &QPushButton::clicked, this, &TfrmDDSCalib::btnDDSDownClick);
    connect(m_btnSaveZeroBeat, &QPushButton::clicked, this, &TfrmDDSCalib::btnSaveZeroBeatClick);
    connect(m_btnHelpZeroBeat, &QPushButton::clicked, m_helpZeroBeat, &QDialog::open);
    // A committed frequency is sent at once, so this tab needs no button for setting it.
    connect(m_nioFrequency, &NumIOWidget::valueCommitted, this, &TfrmDDSCalib::nioFrequencyChange);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("DUT  output"), page), 0, 0);
    grid->addLayout(withUnit(m_nioFrequency, QStringLiteral("MHz"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Step rate"), page), 1, 0);
    grid->addLayout(withUnit(m_nioRate, QString(), page), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("DDS t w"), page), 2, 0);
    grid->addLayout(withUnit(m_nlFTW, QString(), page), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral(" DDS  clock"), page), 3, 0);
    grid->addLayout(withUnit(m_nlDDSSystemClk, QStringLiteral("MHz"), page), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Default  clock"), page), 4, 0);
    grid->addLayout(withUnit(m_nioDefault, QStringLiteral("MHz"), page), 4, 1);
    auto* steps = new QVBoxLayout;
    steps->addWidget(m_btnUp);
    steps->addWidget(m_btnDown);
    steps->addStretch();
    grid->addLayout(steps, 0, 2, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnHelpZeroBeat);
    buttons->addStretch();
    buttons->addWidget(m_btnSaveZeroBeat);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

void TfrmDDSCalib::setPortName(const QString& name) { m_port->setPortName(name); }

void TfrmDDSCalib::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring a minimized window must not reset m_closing while a close is under way, nor
    // overwrite entries.
    if (event->spontaneous()) return;
    m_closing = false;
    m_numDDSClock->setValue(static_cast<double>(m_session.DDSClockMain));
    m_nioDefault->setValue(m_numDDSClock->value());
    // Until a measurement is entered, the computed clock equals the session's clock. The zero beat
    // state is not reset here: its word stays from one show to the next.
    m_normalClock = m_session.DDSClockMain;
    showNormalClock();
    showZeroBeat();
}

// The common end of the three Save buttons. Success is announced just after storeDdsClock has
// reported it; on failure its error text is shown instead and the window stays open.
void TfrmDDSCalib::store(Extended clock) {
    const Status stored = storeDdsClock(m_session, m_iniPath, clock);
    if (!stored) {
        m_messages.show(stored.error(), MessageKind::Error);
        return;
    }
    m_messages.show(kDdsClockSavedMessage, MessageKind::Information);
}

void TfrmDDSCalib::btnSaveSimpleClick() {
    if (!m_nioDDSClock->commit()) return;
    store(m_nioDDSClock->value());
}

void TfrmDDSCalib::btnSetFreqClick() {
    // The second field is not committed when the first refuses, so the user gets one warning at a
    // time.
    if (!m_numIOCalibFreq->commit() || !m_numDDSClock->commit()) return;
    const Result<QList<QByteArray>> lines = ddsTestFrequencyLines(m_numIOCalibFreq->value(), m_numDDSClock->value());
    // Lines that could not be formed are reported here, and nothing is sent.
    if (!lines) {
        m_messages.show(lines.error(), MessageKind::Error);
        return;
    }
    m_port->send(*lines, WindowPort::After::Close);
}

// Runs while typing as well as on commits. It takes the number being typed if there is one and
// otherwise the committed value. When no clock can be computed, m_normalClock and the readout keep
// the last result.
void TfrmDDSCalib::numIOMeasuredFreqChange() {
    const double measured = m_numIOMeasuredFreq->typedValue().value_or(m_numIOMeasuredFreq->value());
    const std::optional<Extended> clock =
        normalMethodClock(measured, m_numIOCalibFreq->value(), m_numDDSClock->value());
    if (clock) m_normalClock = *clock;
    showNormalClock();
}

// Rounds for display only; m_normalClock keeps its full precision, and that is what Save stores.
void TfrmDDSCalib::showNormalClock() { m_numLabDDSFreq->setText(fixed(m_normalClock, kClockDecimals)); }

void TfrmDDSCalib::btnSaveDDSNormalClick() {
    if (!m_numIOMeasuredFreq->commit()) return;
    // Computed again explicitly, so the stored clock matches the entry just committed whether or
    // not the commit emitted a signal.
    numIOMeasuredFreqChange();
    store(m_normalClock);
}

void TfrmDDSCalib::nioFrequencyChange() {
    const Extended f = m_nioFrequency->value();
    const Extended c = m_numDDSClock->value();
    // The lines are formed before the state is touched: a refused frequency leaves the tuning
    // word, the readouts and the instrument as they were.
    const Result<QList<QByteArray>> lines = ddsStandardFrequencyLines(f, c);
    if (!lines) {
        m_messages.show(lines.error(), MessageKind::Error);
        return;
    }
    // This makes the new frequency the starting point for Up and Down. The default clock is passed
    // along because the word depends on both.
    m_zeroBeat.setStandardFrequency(f, c);
    showZeroBeat();
    m_port->send(*lines, WindowPort::After::Close);
}

// Takes one step and sends the resulting word. If a typed frequency is still pending, its commit
// first runs nioFrequencyChange, which sends the new standard frequency; the step then starts from
// that word.
void TfrmDDSCalib::stepZeroBeat(bool up) {
    if (!m_nioRate->commit()) return;
    // A frequency still being typed counts first (it resets the word).
    if (m_nioFrequency->typedValue() && *m_nioFrequency->typedValue() != m_nioFrequency->value())
        m_nioFrequency->commit();
    // The step rate field has no decimals, so rounding merely turns its double into a whole
    // number.
    const int rate = static_cast<int>(std::lround(m_nioRate->value()));
    // A DDS output is proportional to word times clock. For the same output a smaller word
    // therefore means a faster clock: a word 1 percent lower stands for a clock about 1 percent
    // higher.
    if (up)
        m_zeroBeat.up(rate);
    else
        m_zeroBeat.down(rate);
    showZeroBeat();
    // Read after the step, so the instrument receives the word that results from it and not the
    // one before.
    const std::int64_t word = m_zeroBeat.sentWord();
    m_port->send(protocol::ddsStandardFrequencyCommand(word), WindowPort::After::Close);
}

void TfrmDDSCalib::btnDDSUpClick() { stepZeroBeat(true); }
void TfrmDDSCalib::btnDDSDownClick() { stepZeroBeat(false); }

void TfrmDDSCalib::showZeroBeat() {
    // The word may have a fraction and is shown rounded, halves going to the even neighbour by
    // default: 1000.5 appears as 1000. Format f with 0 decimals avoids exponents; the default
    // format would show 1234567 as 1.23457e+06.
    m_nlFTW->setText(QString::number(static_cast<double>(std::nearbyint(m_zeroBeat.word())), 'f', 0));
    m_nlDDSSystemClk->setText(fixed(m_zeroBeat.clockMHz(), kClockDecimals));
}

// Stores the clock as calculated, not the rounded number in the readout.
void TfrmDDSCalib::btnSaveZeroBeatClick() { store(m_zeroBeat.clockMHz()); }

void TfrmDDSCalib::btnCloseClick() {
    // Further clicks while the port is still working are ignored, so the close command is not sent
    // twice.
    if (m_closing) return;
    // Set before sending, so a failure or idle signal raised from within send already finds the
    // close under way.
    m_closing = true;
    m_port->send({protocol::ddsCloseCommand()}, WindowPort::After::Close);
}

// Escape and the title bar's close box arrive here. Both must take the same path as the button, or
// the close command would be skipped.
void TfrmDDSCalib::reject() { btnCloseClick(); }

void TfrmDDSCalib::finishClose() {
    // Called from both port signals. If one comes while the port is busy, the close waits for the
    // next.
    if (!m_closing || m_port->busy()) return;
    m_port->closeNow();
    // Cleared so that a later signal does not finish the dialog again.
    m_closing = false;
    // Calls done directly, since reject leads back to btnCloseClick. The result is Accepted even
    // when the close began with Escape.
    QDialog::done(QDialog::Accepted);
}

}  // namespace corvane

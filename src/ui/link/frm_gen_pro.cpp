/*
 * Runs a generator dialog whose controls take effect at once, without a separate send button. A
 * keypad entry goes through m_keypad and, when MHz is pressed, into m_settings, where the power,
 * phase and DET level handlers also put their values. SendData then builds one complete
 * transmission from m_settings and the session's DDS clock and queues it on a port that stays open
 * between sends; onSent logs what went out. Closing sets m_closing, which stops further
 * transmissions, queues the stop command and waits for the port's idle or failed signal before the
 * dialog ends.
 */
#include "ui/link/frm_gen_pro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/session.h"
#include "link/protocol.h"
#include "link/serial_transport.h"
#include "link/window_port.h"
#include "ui/display/meter_widget.h"
#include "ui/link/seven_segment_widget.h"

namespace corvane {

namespace {
constexpr int kSendDataKey = 1;  // a SendData still waiting is replaced by the newer one

// Auto-default is off so that Enter does not click a key. The Preferred height replaces the fixed
// height of a normal push button, which lets the MHz key fill the two grid rows it spans.
QPushButton* keyButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setMinimumSize(40, 30);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return b;
}

// The slider works in whole numbers, so the level sliders count tenths of a decibel while the
// phase slider counts degrees. The range is set before the value, and 0 has to lie inside it or
// QSlider would clamp it.
QSlider* levelSlider(int lowest, int highest, int tick, QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(lowest, highest);
    s->setTickInterval(tick);
    s->setTickPosition(QSlider::TicksBelow);
    s->setValue(0);
    return s;
}

// A meter with a linear scale from lowest to highest, cut into `divisions` labelled steps.
MeterWidget* linearMeter(const QString& caption, double lowest, double highest, int divisions, QWidget* parent) {
    auto* meter = new MeterWidget(parent);
    MeterSettings settings;
    settings.caption = caption;
    settings.scale.minimum = lowest;
    settings.scale.maximum = highest;
    settings.scale.ticks = divisions;
    settings.scale.shortTicks = true;
    meter->setSettings(settings);
    return meter;
}
}  // namespace

// The build functions create the widgets that the handlers and the layout use, so they have to run
// before the dialog is shown. The transport is made before the port that uses it, following the
// member order in the header.
TfrmGenPro::TfrmGenPro(Session& session, Messages& messages, Clock& clock, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_transport(new SerialTransport(this)),
      m_port(new WindowPort(session, *m_transport, clock, this)) {
    setObjectName(QStringLiteral("frmGenPro"));
    setWindowTitle(QStringLiteral("Generator"));
    setModal(true);
    m_port->setLostMessage(kGeneratorFatalMessage);
    connect(m_port, &WindowPort::sent, this,
            [this](const QList<QByteArray>&, const QStringList& note) { onSent(note); });
    // The message is shown first; then a close that was waiting for the port goes on, since a
    // failed stop command must not keep the window open.
    connect(m_port, &WindowPort::failed, this, [this](const QString& message) {
        m_messages.show(message, MessageKind::Error);
        if (m_closing) finishClose();
    });
    connect(m_port, &WindowPort::idle, this, [this] {
        if (m_closing) finishClose();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(buildDisplays(), 3);
    top->addWidget(buildKeypad(), 2);

    m_cbChain = new QCheckBox(QStringLiteral("Chain DUT and DET"), this);
    m_cbChain->setObjectName(QStringLiteral("cbChain"));
    // The outputs are set one at a time; chaining them is not offered, so the box cannot be ticked.
    m_cbChain->setEnabled(false);
    m_showLog = new QCheckBox(QStringLiteral("Show the command log"), this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo3"));
    m_memo->setReadOnly(true);
    // Hiding the memo does not stop the logging: onSent appends to it either way, so ticking the
    // box later also shows the earlier commands.
    m_memo->setVisible(false);
    m_memo->setMinimumHeight(120);
    connect(m_showLog, &QCheckBox::toggled, m_memo, &QWidget::setVisible);
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setAutoDefault(false);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmGenPro::btnCloseClick);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_cbChain);
    bottom->addWidget(m_showLog);
    bottom->addStretch();
    bottom->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildPower());
    layout->addWidget(buildLevels());
    layout->addWidget(m_memo, 1);
    layout->addLayout(bottom);

    // buildLevels leaves this label empty. The text set here stands until the DUT slider moves or
    // SendData writes its first readout.
    m_nldBDUT->setText(QStringLiteral("0.0 dB"));
}

TfrmGenPro::~TfrmGenPro() = default;

// The two radio buttons share one parent, which makes them exclusive: exactly one output is the
// keypad's target. chosenDisplay and btnMHzClick rely on this, and DUT is checked here so that a
// target exists from the start.
QWidget* TfrmGenPro::buildDisplays() {
    auto* box = new QGroupBox(QStringLiteral("Frequency (MHz)"), this);
    auto* grid = new QGridLayout(box);
    m_ssDUT = new SevenSegmentWidget(kGeneratorDisplayDigits, box);
    m_ssDUT->setObjectName(QStringLiteral("ssDUT"));
    m_ssDET = new SevenSegmentWidget(kGeneratorDisplayDigits, box);
    m_ssDET->setObjectName(QStringLiteral("ssDET"));
    m_outDUT = new QRadioButton(QStringLiteral("DUT"), box);
    m_outDET = new QRadioButton(QStringLiteral("DET"), box);
    m_outDUT->setObjectName(QStringLiteral("rgOutDUT"));
    m_outDET->setObjectName(QStringLiteral("rgOutDET"));
    m_outDUT->setChecked(true);
    m_outDUT->setToolTip(QStringLiteral("The keypad sets the DUT output"));
    m_outDET->setToolTip(QStringLiteral("The keypad sets the DET output"));
    grid->addWidget(m_outDUT, 0, 0);
    grid->addWidget(m_ssDUT, 0, 1);
    grid->addWidget(m_outDET, 1, 0);
    grid->addWidget(m_ssDET, 1, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* TfrmGenPro::buildKeypad() {
    auto* box = new QGroupBox(QStringLiteral("Keypad"), this);
    auto* grid = new QGridLayout(box);
    m_numInput = new QLineEdit(box);
    m_numInput->setObjectName(QStringLiteral("numInput"));
    // The field mirrors what m_keypad holds. Typing into it directly would make the two differ, so
    // it is read-only and takes no focus.
    m_numInput->setReadOnly(true);
    m_numInput->setAlignment(Qt::AlignRight);
    m_numInput->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_numInput, 0, 0, 1, 4);
    for (int d = 0; d <= 9; ++d) {
        m_digits[d] = keyButton(QString::number(d), box);
        m_digits[d]->setObjectName(QStringLiteral("btn%1").arg(d));
        // d is captured by value, so each button keeps its own digit; a reference would refer to
        // the loop variable after it is gone.
        connect(m_digits[d], &QPushButton::clicked, this, [this, d] { keypadPress(QLatin1Char(char('0' + d))); });
    }
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 . C, the units on the right.
    for (int d = 1; d <= 9; ++d) grid->addWidget(m_digits[d], 1 + (9 - d) / 3, (d - 1) % 3);
    // The formula above puts 7 at row 1 + 2 / 3 = 1, column 6 % 3 = 0, and 3 at row 1 + 6 / 3 = 3,
    // column 2. For 0 it would give column -1, so this key is placed by hand.
    grid->addWidget(m_digits[0], 4, 0);
    m_btnDP = keyButton(QStringLiteral("."), box);
    m_btnDP->setObjectName(QStringLiteral("btnDP"));
    connect(m_btnDP, &QPushButton::clicked, this, [this] { keypadPress(QLatin1Char('.')); });
    grid->addWidget(m_btnDP, 4, 1);
    m_btnC = keyButton(QStringLiteral("C"), box);
    m_btnC->setObjectName(QStringLiteral("btnC"));
    connect(m_btnC, &QPushButton::clicked, this, &TfrmGenPro::btnCClick);
    grid->addWidget(m_btnC, 4, 2);
    m_btnMHz = keyButton(QStringLiteral("MHz"), box);
    m_btnMHz->setObjectName(QStringLiteral("btnMHz"));
    connect(m_btnMHz, &QPushButton::clicked, this, &TfrmGenPro::btnMHzClick);
    grid->addWidget(m_btnMHz, 1, 3, 2, 1);
    m_btnkHz = keyButton(QStringLiteral("kHz"), box);
    m_btnkHz->setObjectName(QStringLiteral("btnkHz"));
    m_btnkHz->setEnabled(false);
    grid->addWidget(m_btnkHz, 3, 3, 2, 1);
    return box;
}

QWidget* TfrmGenPro::buildPower() {
    auto* box = new QGroupBox(QStringLiteral("Power output"), this);
    box->setObjectName(QStringLiteral("rgPower"));
    auto* row = new QHBoxLayout(box);
    m_powerGroup = new QButtonGroup(this);
    const QStringList items = powerItems();
    for (int i = 0; i < kPowerItemCount; ++i) {
        m_power[i] = new QRadioButton(items[i], box);
        // The button's id is its index in powerItems(), and idClicked passes that id on to
        // rgPowerClick. powerItems() must return at least kPowerItemCount entries.
        m_powerGroup->addButton(m_power[i], i);
        row->addWidget(m_power[i]);
    }
    // idClicked is emitted for user clicks only, so checking a button from code sends nothing.
    m_power[0]->setChecked(true);
    connect(m_powerGroup, &QButtonGroup::idClicked, this, &TfrmGenPro::rgPowerClick);
    return box;
}

QWidget* TfrmGenPro::buildLevels() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    m_mPhase = linearMeter(QStringLiteral("DUT/DET Phase"), kPhaseLowestDegrees, kPhaseHighestDegrees, 4, box);
    m_mPhase->setObjectName(QStringLiteral("mPhase"));
    m_mPhase->setValue(0);
    // Dividing by 10.0 turns the slider's tenths into decibels, so the meter's low end matches the
    // lowest slider position.
    m_mdBDET = linearMeter(QStringLiteral("dB @ DET"), kLevelSliderLowest / 10.0, 1, 2, box);
    m_mdBDET->setObjectName(QStringLiteral("mdBDET"));
    m_mdBDET->setValue(0);
    m_mdBDUT = linearMeter(QStringLiteral("dB @ DUT"), kLevelSliderLowest / 10.0, 1, 2, box);
    m_mdBDUT->setObjectName(QStringLiteral("mdBDUT"));
    m_mdBDUT->setValue(0);

    // Ticks stand every 45 degrees here and every 10 positions, which is 1 dB, on the two level
    // sliders.
    m_tbPhase = levelSlider(kPhaseLowestDegrees, kPhaseHighestDegrees, 45, box);
    m_tbPhase->setObjectName(QStringLiteral("tbPhase"));
    m_tbPhase->setToolTip(QStringLiteral("Phase of DET against DUT"));
    m_tbdbDET = levelSlider(kLevelSliderLowest, kLevelSliderHighest, 10, box);
    m_tbdbDET->setObjectName(QStringLiteral("tbdbDET"));
    m_tbdbDET->setToolTip(QStringLiteral("Level of the DET output"));
    m_tbdBDUT = levelSlider(kLevelSliderLowest, kLevelSliderHighest, 10, box);
    m_tbdBDUT->setObjectName(QStringLiteral("tbdBDUT"));
    m_tbdBDUT->setToolTip(QStringLiteral("Level of the DUT output"));

    m_nlPhase = new QLabel(QStringLiteral("0°"), box);
    m_nlPhase->setObjectName(QStringLiteral("nlPhase"));
    m_nldBDET = new QLabel(QStringLiteral("0.0 dB"), box);
    m_nldBDET->setObjectName(QStringLiteral("nldBDET"));
    m_nldBDUT = new QLabel(box);
    m_nldBDUT->setObjectName(QStringLiteral("nldBDUT"));
    for (QLabel* l : {m_nlPhase, m_nldBDET, m_nldBDUT}) l->setAlignment(Qt::AlignCenter);

    // The three arrays must keep the same order, because index c puts a meter, its slider and its
    // label into one column.
    const std::array<QWidget*, 3> meters{m_mPhase, m_mdBDET, m_mdBDUT};
    const std::array<QWidget*, 3> sliders{m_tbPhase, m_tbdbDET, m_tbdBDUT};
    const std::array<QWidget*, 3> labels{m_nlPhase, m_nldBDET, m_nldBDUT};
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(meters[c], 0, c);
        grid->addWidget(sliders[c], 1, c);
        grid->addWidget(labels[c], 2, c);
        grid->setColumnStretch(c, 1);
    }
    // The sliders are connected after their start values are set; otherwise building the window
    // would already call SendData.
    connect(m_tbPhase, &QSlider::valueChanged, this, &TfrmGenPro::tbPhaseChange);
    connect(m_tbdbDET, &QSlider::valueChanged, this, &TfrmGenPro::tbdbDETChange);
    connect(m_tbdBDUT, &QSlider::valueChanged, this, &TfrmGenPro::tbdBDUTChange);
    return box;
}

void TfrmGenPro::setPortName(const QString& name) { m_port->setPortName(name); }

SevenSegmentWidget* TfrmGenPro::chosenDisplay() const { return m_outDET->isChecked() ? m_ssDET : m_ssDUT; }

// Clears the entry and both displays but not m_settings, the sliders or the log, so a blank
// display does not mean that the stored frequency is zero. Show events from the window system,
// such as a restore after minimizing, are skipped so that they do not wipe a half-typed entry.
void TfrmGenPro::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    m_closing = false;
    m_keypad.clear();
    m_numInput->clear();
    m_ssDUT->setText(blankGeneratorDisplay(), kGeneratorEntryColor);
    m_ssDET->setText(blankGeneratorDisplay(), kGeneratorEntryColor);
}

// m_keypad decides what a key does to the entry. Both texts are redrawn from typed(), so they show
// the entry as it holds it. The entry colour marks a number that has not been committed with MHz.
void TfrmGenPro::keypadPress(QChar key) {
    m_keypad.press(key);
    m_numInput->setText(m_keypad.typed());
    chosenDisplay()->setText(m_keypad.typed(), kGeneratorEntryColor);
}

// Drops the typed entry only. The frequency already in m_settings stays, and nothing is sent.
void TfrmGenPro::btnCClick() {
    m_keypad.clear();
    m_numInput->clear();
    chosenDisplay()->setText(blankGeneratorDisplay(), kGeneratorEntryColor);
}

void TfrmGenPro::btnMHzClick() {
    const GeneratorKeypad::Commit c = m_keypad.commitMHz();
    m_numInput->clear();
    if (!c.accepted) {
        m_messages.show(kGeneratorOverRangeMessage, MessageKind::Warning);
        chosenDisplay()->setText(blankGeneratorDisplay(), kGeneratorEntryColor);
    } else {
        // The colour changes from entry to committed. The display and the setting are chosen by
        // the same radio button, so they stay paired: with DET checked, m_ssDET shows the number
        // and FrqDDS2 receives it; otherwise m_ssDUT and FrqDDS1.
        chosenDisplay()->setText(c.display, kGeneratorDisplayColor);
        (m_outDET->isChecked() ? m_settings.FrqDDS2 : m_settings.FrqDDS1) = c.valueMHz;
    }
    // An entry that was refused resends the frequencies the outputs keep.
    SendData();
}

void TfrmGenPro::rgPowerClick(int index) {
    m_settings.powerIndex = index;
    SendData();
}

void TfrmGenPro::tbPhaseChange(int position) {
    m_mPhase->setValue(position);
    m_nlPhase->setText(QStringLiteral("%1°").arg(position));
    m_settings.phaseDegrees = position;
    SendData();
}

// Uses the default locale's decimal sign, so -1.5 reads "-1,5 dB" where a comma is customary.
void TfrmGenPro::showLevel(QLabel* label, double db) {
    label->setText(QLocale().toString(db, 'f', 1) + QStringLiteral(" dB"));
}

// Position -15 becomes -1.5 dB. The label shows this at once, and SendData then overwrites it with
// the readout of the transmission; if the transmission is refused, the slider's value remains.
void TfrmGenPro::tbdbDETChange(int position) {
    const double db = position / 10.0;
    m_mdBDET->setValue(db);
    showLevel(m_nldBDET, db);
    m_settings.detLevelDb = db;
    SendData();
}

void TfrmGenPro::tbdBDUTChange(int position) {
    const double db = position / 10.0;
    m_mdBDUT->setValue(db);
    showLevel(m_nldBDUT, db);
    SendData();
}

void TfrmGenPro::SendData() {
    // A transmission queued once closing has begun would follow the stop command and set the
    // outputs again.
    if (m_closing) return;
    // The result covers all of m_settings, so a change to one control resends the others as well.
    // On an error the method returns before it touches the readouts or the port.
    const GeneratorTransmission t = generatorTransmission(m_settings, m_session.DDSClockMain);
    if (!t.ok()) {
        m_messages.show(t.error, MessageKind::Error);
        return;
    }
    showLevel(m_nldBDET, t.detReadout);
    showLevel(m_nldBDUT, t.dutReadout);
    // Dragging a slider gets here once for each step, and the key keeps those steps from piling up
    // in the queue. The port stays open for the next change; the stop command in btnCloseClick is
    // what asks for it to be closed.
    m_port->send(t.lines, WindowPort::After::KeepOpen, kSendDataKey, t.log);
}

void TfrmGenPro::onSent(const QStringList& note) {
    // m_log keeps the lines unchanged, carriage return included. The loop below works on copies,
    // so shortening a line for the memo does not alter the log.
    m_log += note;
    // The memo shows each line as sent, without its carriage return (which a text view would take
    // for a line break).
    for (QString line : note) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        m_memo->appendPlainText(line);
    }
}

// Only starts the closing. The window stays visible until the port reports idle or failed, and
// further clicks on Close do nothing in the meantime.
void TfrmGenPro::btnCloseClick() {
    if (m_closing) return;
    m_closing = true;
    m_port->send({protocol::stopCommand()}, WindowPort::After::Close);
}

// Escape and the window's close button arrive here through QDialog, so neither can skip the stop
// command.
void TfrmGenPro::reject() { btnCloseClick(); }

void TfrmGenPro::finishClose() {
    // While the port is busy the dialog stays open and a later signal calls this again. Clearing
    // m_closing below makes any further signal harmless after the dialog has ended.
    if (!m_closing || m_port->busy()) return;
    m_port->closeNow();
    m_closing = false;
    QDialog::done(QDialog::Accepted);
}

}  // namespace corvane

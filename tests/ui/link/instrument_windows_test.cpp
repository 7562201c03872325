// The instrument's own windows against the simulated instrument on a pseudo-terminal, through the real
// serial port: the generator window's keypad, phase, power, levels, log and close; the simple
// generator; the DDS calibration's three methods and their commands; the information window; the
// software, configuration and port windows; and a picture of each at its default and a small size.
// The windows' waits (port delay, answer delays) run on a manual clock that the pseudo-terminal drive
// moves on once the line is at rest, so no test waits for them to pass.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/dds_calibration.h"
#include "link/device_info.h"
#include "link/generator.h"
#include "link/serial_transport.h"
#include "link/window_port.h"
#include "sim/pty_simulator.h"
#include "support/manual_clock.h"
#include "support/pty_drive.h"
#include "ui/display/meter_widget.h"
#include "ui/link/frm_communications.h"
#include "ui/link/frm_curr_conf.h"
#include "ui/link/frm_dds_calib.h"
#include "ui/link/frm_gen.h"
#include "ui/link/frm_gen_pro.h"
#include "ui/link/frm_how_to_calibrate_dds.h"
#include "ui/link/frm_info.h"
#include "ui/link/frm_sw_info.h"
#include "ui/link/num_io_widget.h"
#include "ui/link/seven_segment_widget.h"

using namespace corvane;
using corvane::testing::ManualClock;
using corvane::testing::PtyDrive;

// A typical test gets a fresh simulator, session and temporary directory from init(), opens a
// window on the pseudo-terminal through openOnSim(), and compares the lines the simulator received
// with what the window shows. A settings command arrives as seven lines in a fixed order: mode,
// DUT word, DET word, phase word, power code, DET amplitude, DUT amplitude. Received lines pile up
// during a test, so line k of command n, both counted from 0, is lines()[7 * n + k]. The windows'
// waits pass while m_drive runs, so checks on the line come after runUntil() or waitForLines().
class InstrumentWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void generatorSendsTheDutWordWithTheSessionClock();
    // Qt Test finds the data function by its name: it has to stay the test's name followed by
    // "_data".
    void generatorPhaseWords_data();
    void generatorPhaseWords();
    void generatorPowerCodesAndTheDetLevel();
    void generatorLogLinesAsSent();
    void generatorRefusesAbove200MHzAndResendsTheOldFrequencies();
    // Close and reopen happen on the same window object, which is how the frequencies can outlast
    // the display.
    void generatorReopensBlankAndKeepsItsFrequencies();
    void generatorCloseStopsTheOutputsAndClosesThePort();
    void simpleGeneratorOnUpdateOffClose();
    void ddsNormalMethodSendsTheTestFrequencyAndStoresTheClock();
    void ddsZeroBeatStepsTheWordAndCloseSendsTheBareStop();
    void ddsSimpleSaveTakesEffectAtOnce();
    void ddsHelpWindows();
    void informationShowsFirmwareAndBattery();
    void informationWithoutAnAnswerShowsNothingAndZeroVolts();
    void softwareWindowThirteenthLine();
    void configurationWindowShowsTheSession();
    void portWindowStoresTheTypedDevice();
    void screenshots();

private:
    // Runs the line and the clock until done() holds.
    bool runUntil(const std::function<bool()>& done) { return m_drive && m_drive->runUntil(done); }
    // The count is over the whole test, not since the last call, and more lines than asked for
    // also satisfy it. A caller who needs an exact number has to compare the size itself.
    bool waitForLines(int count) {
        return runUntil([&] { return m_sim->instrument().receivedLines().size() >= count; });
    }
    QStringList lines() const { return m_sim->instrument().receivedLines(); }
    // The window on the simulator's port, its line driven by m_drive.
    template <class W>
    std::unique_ptr<W> openOnSim(std::unique_ptr<W> w) {
        // The port name and the drive have to be in place before open(), because some windows
        // start talking to the instrument as soon as they open.
        w->setPortName(m_sim->clientPath());
        drive(*w);
        w->open();
        return w;
    }
    // Kept apart from openOnSim() because QVERIFY leaves its function with a plain return, which a
    // function that returns a window could not compile. A failure here ends just this helper, and
    // runUntil() then copes with an m_drive that is still null.
    void drive(QWidget& w) {
        auto* transport = w.findChild<SerialTransport*>();
        QVERIFY(transport);
        // One drive serves one transport, so opening another window replaces the drive of the
        // previous one.
        m_drive = std::make_unique<PtyDrive>(m_clock, *m_sim, *transport);
    }
    // Takes digits and the decimal point only: digitValue() is -1 for other characters, which is
    // no digit button. The entry is not sent until the test clicks btnMHz().
    void typeOnKeypad(TfrmGenPro& w, const QString& text) {
        for (QChar c : text) {
            if (c == QLatin1Char('.'))
                w.btnDP()->click();
            else
                w.digitButton(c.digitValue())->click();
        }
    }
    // For entries that must be accepted. A test of a refused entry calls setText() and commit()
    // itself and expects false.
    static void enter(NumIOWidget* field, const QString& text) {
        field->setText(text);
        QVERIFY(field->commit());
    }
    static void save(QWidget& w, const QString& name);

    // Declared before the simulator and the drive, which are built on it, so that it is destroyed
    // after them. It is not reset between tests, so tests may rely on time passing but not on an
    // absolute time.
    ManualClock m_clock;
    std::unique_ptr<PtySimulator> m_sim;
    std::unique_ptr<PtyDrive> m_drive;
    std::unique_ptr<Session> m_session;
    RecordingMessages m_messages;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before every test function, and before every row of a data-driven one, so no received line
// or stored setting carries over.
void InstrumentWindowsTest::init() {
    // The expected texts have a decimal point; the C locale keeps them independent of the
    // machine's own locale.
    QLocale::setDefault(QLocale::c());
    SimConfig config;
    config.batteryVolts = 3.0;  // bytes 00 02
    PtyOptions options;
    // The simulator has to share the windows' clock, otherwise its answer delays would not pass
    // when the drive moves the time on.
    options.clock = &m_clock;
    m_sim = std::make_unique<PtySimulator>(config, options);
    QString error;
    QVERIFY2(m_sim->start(&error), qPrintable(error));
    m_session = Session::create();
    // portWindowStoresTheTypedDevice() expects to find this 10 in its delay field.
    m_session->paDelay = 10;
    // The recorder is a member that lives through all tests, so messages of the previous test have
    // to be dropped here.
    m_messages.clear();
    m_dir = std::make_unique<QTemporaryDir>();
}

void InstrumentWindowsTest::cleanup() {
    // The drive refers to the simulator and so goes first. The windows are locals of the tests and
    // are already gone at this point.
    m_drive.reset();
    m_sim.reset();
    m_dir.reset();
}

// The clock is changed while the window is open, to show that the window reads the session at each
// command instead of keeping a copy from its construction.
void InstrumentWindowsTest::generatorSendsTheDutWordWithTheSessionClock() {
    m_session->DDSClockMain = 400;
    auto w = openOnSim(std::make_unique<TfrmGenPro>(*m_session, m_messages, m_clock));
    typeOnKeypad(*w, QStringLiteral("10"));
    QCOMPARE(w->ssDUT()->text(), QStringLiteral("10"));
    w->btnMHz()->click();
    QVERIFY(waitForLines(7));
    // The word is frequency / clock * 2^32 with the fraction cut off: 10 / 400 * 4294967296 =
    // 107374182.4, sent as 107374182. DET has not been entered yet and goes out as 0.
    QCOMPARE(lines().mid(0, 3), (QStringList{" 2", " 107374182", " 0"}));
    QCOMPARE(m_sim->instrument().generator().wordDut, 107374182u);
    QVERIFY(m_sim->instrument().generator().running);
    QCOMPARE(w->ssDUT()->text(), QStringLiteral("010.000000"));
    QCOMPARE(w->ssDUT()->color(), kGeneratorDisplayColor);
    // A clock saved meanwhile is used by the very next command.
    m_session->DDSClockMain = 520;
    // From here the keypad entry goes to DET, while DUT keeps its 10 MHz and is sent again with
    // the new clock.
    w->rgOutDET()->setChecked(true);
    typeOnKeypad(*w, QStringLiteral("10"));
    w->btnMHz()->click();
    QVERIFY(waitForLines(14));
    // Index 8 is the second line of the second command. 10 / 520 * 2^32 = 82595524.92, so rounding
    // instead of cutting off would give 82595525 and fail here.
    QCOMPARE(lines()[8], QStringLiteral(" 82595524"));  // DUT: 10 MHz at 520 MHz
    QCOMPARE(lines()[9], QStringLiteral(" 82595524"));  // DET now too
    QVERIFY(w->port().isOpen());                        // the generator window keeps its port
    QVERIFY(m_messages.shown.isEmpty());
}

// A full turn is 16384 steps, so the word is degrees / 360 * 16384: 45 gives 2048. Negative angles
// are taken one turn further: -90 becomes 270 and gives 12288, and -180 ends on the same word as
// 180.
void InstrumentWindowsTest::generatorPhaseWords_data() {
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("word");
    QTest::newRow("45") << 45 << 2048;
    QTest::newRow("90") << 90 << 4096;
    QTest::newRow("180") << 180 << 8192;
    QTest::newRow("-90") << -90 << 12288;
    QTest::newRow("-180") << -180 << 8192;
}

void InstrumentWindowsTest::generatorPhaseWords() {
    QFETCH(int, degrees);
    QFETCH(int, word);
    auto w = openOnSim(std::make_unique<TfrmGenPro>(*m_session, m_messages, m_clock));
    // Moving the slider is enough to send a whole command; no button is needed.
    w->tbPhase()->setValue(degrees);
    QVERIFY(waitForLines(7));
    QCOMPARE(lines()[3], QStringLiteral(" %1").arg(word));
    QCOMPARE(m_sim->instrument().generator().phaseWord, word);
    QCOMPARE(w->nlPhase()->text(), QStringLiteral("%1°").arg(degrees));
    QCOMPARE(w->mPhase()->value(), double(degrees));
}

// Four commands are sent one after the other, and each is awaited before the next, so the indexes
// below are 0, 7, 14 or 21 plus the position within the command.
void InstrumentWindowsTest::generatorPowerCodesAndTheDetLevel() {
    auto w = openOnSim(std::make_unique<TfrmGenPro>(*m_session, m_messages, m_clock));
    w->rgPowerItem(3)->click();  // "-18 dBm"
    QVERIFY(waitForLines(7));
    // The code is not the position of the button: item 3 sends 0, item 0 sends 3 and, in the
    // reopening test, item 1 sends 1.
    QCOMPARE(lines()[4], QStringLiteral(" 0"));
    QCOMPARE(lines()[5], QStringLiteral(" 1023"));               // DET at full scale
    QCOMPARE(w->nldBDUT()->text(), QStringLiteral("-12.0 dB"));  // 6.0 dB - 18 dB
    QCOMPARE(w->nldBDET()->text(), QStringLiteral("-18.0 dB"));
    w->rgPowerItem(0)->click();  // "0 dBm"
    QVERIFY(waitForLines(14));
    QCOMPARE(lines()[11], QStringLiteral(" 3"));

    // The DET level: a lower level a smaller word, never above full scale.
    w->tbdbDET()->setValue(-200);
    QVERIFY(waitForLines(21));
    // The slider counts tenths of a dB, so -200 is -20.0 dB. That is a tenth of the amplitude:
    // 1023 * 10^(-20/20) = 102.3, sent as 102.
    QCOMPARE(lines()[19], QStringLiteral(" 102"));
    QCOMPARE(w->nldBDET()->text(), QStringLiteral("20.0 dB"));
    QCOMPARE(w->mdBDET()->value(), -20.0);
    // The DUT slider moves its meter only: line 7 stays 512 and its read-out returns to 6.0 dB.
    w->tbdBDUT()->setValue(-300);
    QVERIFY(waitForLines(28));
    QCOMPARE(lines()[27], QStringLiteral(" 512"));
    QCOMPARE(w->mdBDUT()->value(), -30.0);
    QCOMPARE(w->nldBDUT()->text(), QStringLiteral("6.0 dB"));
}

// Pins the log word for word, including the carriage return that ends each command line. The raw
// value is logged before its fraction is cut off, which is why 107374182.4 stands next to
// 107374182.
void InstrumentWindowsTest::generatorLogLinesAsSent() {
    m_session->DDSClockMain = 400;
    auto w = openOnSim(std::make_unique<TfrmGenPro>(*m_session, m_messages, m_clock));
    typeOnKeypad(*w, QStringLiteral("10"));
    w->btnMHz()->click();
    // Waits on the log itself rather than on the received lines, since it is the log that is
    // compared next.
    QVERIFY(runUntil([&] { return w->log().size() == 12; }));
    QCOMPARE(w->log(),
             (QStringList{"DDSClock: 10.73741824", "The following lines sent to Corvane:", "Mode:  2\r",
                          "Raw FTW: 107374182.4", "Freq 1:  107374182\r", "Raw FTW: 0", "Freq 2:  0\r", "Raw phase: 0",
                          "Phase:  0\r", "Power(0dBm):  3\r", "ACR1(DDS Q):  1023\r", "ACR2(DDS I):  512\r"}));
    QVERIFY(w->Memo3()->toPlainText().startsWith(QStringLiteral("DDSClock: 10.73741824\nThe following lines")));
    // The memo is filled even while it is hidden, so a user who opens it later sees the earlier
    // commands.
    QVERIFY(w->Memo3()->isHidden());
}

void InstrumentWindowsTest::generatorRefusesAbove200MHzAndResendsTheOldFrequencies() {
    m_session->DDSClockMain = 400;
    auto w = openOnSim(std::make_unique<TfrmGenPro>(*m_session, m_messages, m_clock));
    typeOnKeypad(*w, QStringLiteral("10"));
    w->btnMHz()->click();
    QVERIFY(waitForLines(7));
    typeOnKeypad(*w, QStringLiteral("201"));
    w->btnMHz()->click();
    // Checked without running the line first: the refusal has to come within the click itself.
    QCOMPARE(m_messages.shown, QStringList{kGeneratorOverRangeMessage});
    QVERIFY(waitForLines(14));
    // The same frequencies again: nothing new reaches the outputs.
    QCOMPARE(lines().mid(7, 7), lines().mid(0, 7));
    // The refused 201 must not reach the stored settings either, or the next command would send
    // it.
    QCOMPARE(static_cast<double>(w->settings().FrqDDS1), 10.0);
    QCOMPARE(w->ssDUT()->text(), blankGeneratorDisplay());
    QCOMPARE(w->ssDUT()->color(), kGeneratorEntryColor);
    QVERIFY(w->numInput()->text().isEmpty());
}

// The display and the stored frequencies are separate: opening blanks the first and leaves the
// second alone, so a later power change sends 7.5 MHz although nothing is shown.
void InstrumentWindowsTest::generatorReopensBlankAndKeepsItsFrequencies() {
    auto w = openOnSim(std::make_unique<TfrmGenPro>(*m_session, m_messages, m_clock));
    typeOnKeypad(*w, QStringLiteral("7.5"));
    w->btnMHz()->click();
    QCOMPARE(w->ssDUT()->text(), QStringLiteral("007.500000"));
    QVERIFY(waitForLines(7));
    w->btnClose()->click();
    // Both conditions are needed, as the window may vanish before the stop line has arrived.
    // last() needs a non-empty list, which the seven lines awaited above provide.
    QVERIFY(runUntil([&] { return !w->isVisible() && lines().last() == QLatin1String(" 99"); }));
    w->open();
    QCOMPARE(w->ssDUT()->text(), blankGeneratorDisplay());
    QCOMPARE(w->ssDET()->text(), blankGeneratorDisplay());
    // Counted after open(), so that the indexes below start at the command the power button sends.
    const int before = lines().size();
    w->rgPowerItem(1)->click();
    QVERIFY(waitForLines(before + 7));
    QCOMPARE(lines()[before + 1], lines()[1]);  // 7.5 MHz from the last use
    QCOMPARE(lines()[before + 4], QStringLiteral(" 1"));
}

void InstrumentWindowsTest::generatorCloseStopsTheOutputsAndClosesThePort() {
    auto w = openOnSim(std::make_unique<TfrmGenPro>(*m_session, m_messages, m_clock));
    // The spy has to exist before the key is pressed, or a prompt finished() signal would be
    // missed.
    QSignalSpy finished(w.get(), &QDialog::finished);
    w->rgPowerItem(2)->click();
    QVERIFY(waitForLines(7));
    QVERIFY(m_sim->instrument().generator().running);
    // Escape closes it as "&Close" does.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(runUntil([&] { return finished.count() > 0; }));
    // Seven command lines and one stop line: an exact count, so that a second stop or a repeated
    // command would not pass unnoticed.
    QVERIFY(runUntil([&] { return lines().size() == 8; }));
    QCOMPARE(lines().last(), QStringLiteral(" 99"));
    QVERIFY(!m_sim->instrument().generator().running);
    QVERIFY(!w->port().isOpen());
    QVERIFY(!w->isVisible());
}

// The button shows the action it would take next: "&ON" while the outputs are off, "&OFF" while
// they run. Apart from the close, which sends a stop in either state, the window sends settings
// only while on.
void InstrumentWindowsTest::simpleGeneratorOnUpdateOffClose() {
    m_session->DDSClockMain = 400;
    auto w = openOnSim(std::make_unique<TfrmGen>(*m_session, m_messages, m_clock));
    QCOMPARE(w->btnSetFreq()->text(), QStringLiteral("&ON"));
    enter(w->numIOFreqDET(), QStringLiteral("20"));
    w->btnSetFreq()->click();
    QCOMPARE(w->btnSetFreq()->text(), QStringLiteral("&OFF"));
    QVERIFY(waitForLines(7));
    // DUT is still at its initial 10 MHz. DET is 20 / 400 * 2^32 = 214748364.8, cut off to
    // 214748364. Both amplitudes are 512 here, unlike in the other generator window.
    QCOMPARE(lines(), (QStringList{" 2", " 107374182", " 214748364", " 0", " 2", " 512", " 512"}));
    QVERIFY(runUntil([&] { return !w->port().busy(); }));
    QVERIFY(!w->port().isOpen());  // every command closes its port again

    enter(w->numIOFreqDUT(), QStringLiteral("1"));
    w->btnUpdate()->click();
    QVERIFY(waitForLines(14));
    // 1 / 400 * 2^32 = 10737418.24, cut off to 10737418.
    QCOMPARE(lines()[8], QStringLiteral(" 10737418"));

    w->btnSetFreq()->click();  // OFF
    QVERIFY(waitForLines(15));
    QCOMPARE(lines()[14], QStringLiteral(" 99"));
    QVERIFY(!w->on_off());
    w->btnUpdate()->click();  // nothing while off
    // That nothing is sent can only be shown by letting time pass; comparing the size straight
    // after the click would prove nothing.
    QVERIFY(m_drive->advance(1000));
    QCOMPARE(lines().size(), 15);

    // An entry outside 0.01 ... 1500 MHz is refused with a message and changes nothing.
    w->numIOFreqDUT()->setText(QStringLiteral("1600"));
    QVERIFY(!w->numIOFreqDUT()->commit());
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(w->numIOFreqDUT()->value(), 1.0);

    QSignalSpy finished(w.get(), &QDialog::finished);
    w->btnClose()->click();
    QVERIFY(runUntil([&] { return finished.count() > 0; }));
    QVERIFY(waitForLines(16));
    QCOMPARE(lines().last(), QStringLiteral(" 99"));
}

// The instrument is told to output a test frequency, the user measures it, and the true clock
// follows from the ratio of the two. Saving has to reach both the running session and the INI
// file.
void InstrumentWindowsTest::ddsNormalMethodSendsTheTestFrequencyAndStoresTheClock() {
    const QString ini = m_dir->filePath(QStringLiteral("corvane.INI"));
    auto w = openOnSim(std::make_unique<TfrmDDSCalib>(*m_session, m_messages, m_clock, ini));
    QCOMPARE(w->numDDSClock()->value(), 520.0);
    QCOMPARE(w->numLabDDSFreq()->text(), QStringLiteral("520.000000"));
    w->tabs()->setCurrentIndex(1);
    w->btnSetFreq()->click();
    QVERIFY(waitForLines(7));
    // The initial test frequency is 100 MHz: 100 / 520 * 2^32 = 825955249.2, cut off and sent to
    // both outputs.
    QCOMPARE(lines(), (QStringList{" 2", " 825955249", " 825955249", " 0", " 2", " 255", " 255"}));
    QVERIFY(runUntil([&] { return !w->port().busy(); }));
    QVERIFY(!w->port().isOpen());

    // Every change of the reading recomputes the clock, while it is typed.
    w->numIOMeasuredFreq()->clear();
    QTest::keyClicks(w->numIOMeasuredFreq(), QStringLiteral("100.001"));
    // 520 * 100.001 / 100 = 520.0052. The comparison allows 0.0001 because the value is computed
    // in a longer type and narrowed here.
    QVERIFY(qAbs(static_cast<double>(w->normalClock()) - 520.0052) < 0.0001);
    QCOMPARE(w->numLabDDSFreq()->text(), QStringLiteral("520.005200"));
    w->btnSaveDDSNormal()->click();
    QCOMPARE(m_messages.shown, QStringList{kDdsClockSavedMessage});
    QVERIFY(qAbs(static_cast<double>(m_session->DDSClockMain) - 520.0052) < 0.0001);
    QVERIFY(qAbs(static_cast<double>(IniFile::load(ini).readReal("DDS", "Clock", 0)) - 520.0052) < 0.0001);
}

// Here the user steps the word until the output beats at zero with a standard frequency. The clock
// moves against the word: a smaller word for the same output means a faster clock.
void InstrumentWindowsTest::ddsZeroBeatStepsTheWordAndCloseSendsTheBareStop() {
    auto w = openOnSim(std::make_unique<TfrmDDSCalib>(*m_session, m_messages, m_clock, m_dir->filePath("corvane.INI")));
    w->tabs()->setCurrentIndex(2);
    // The standard starts at 1 MHz: 2^32 / 520 = 8259552.49, shown as 8259552.
    QCOMPARE(w->nlFTW()->text(), QStringLiteral("8259552"));
    QCOMPARE(w->nlDDSSystemClk()->text(), QStringLiteral("520.000000"));
    w->btnDDSUp()->click();  // from the initial word, rate 25
    QVERIFY(waitForLines(7));
    QCOMPARE(lines(), (QStringList{" 2", " 8259527", " 8259527", " 0", " 3", " 255", " 255"}));
    // 520 * 8259552 / 8259527 = 520.001574: the initial clock scaled by the ratio of the initial
    // word to the stepped one.
    QCOMPARE(w->nlDDSSystemClk()->text(), QStringLiteral("520.001574"));

    // A new standard frequency is sent and the word follows it.
    enter(w->nioFrequency(), QStringLiteral("10"));
    QVERIFY(waitForLines(14));
    // Computed from 520 MHz again, not from the 520.001574 just reached; the sent word has its
    // fraction cut off.
    QCOMPARE(lines()[8], QStringLiteral(" 82595524"));
    QCOMPARE(lines()[11], QStringLiteral(" 3"));
    // The shown word is rounded, 82595524.92 to 82595525, and so is one above the sent one. The
    // next step starts from the shown word: 82595525 + 100 = 82595625.
    QCOMPARE(w->nlFTW()->text(), QStringLiteral("82595525"));
    enter(w->nioRate(), QStringLiteral("100"));
    w->btnDDSDown()->click();
    QVERIFY(waitForLines(21));
    QCOMPARE(lines()[15], QStringLiteral(" 82595625"));
    QVERIFY(w->zeroBeat().clockMHz() < 520.0L);

    QSignalSpy finished(w.get(), &QDialog::finished);
    w->btnClose()->click();
    QVERIFY(runUntil([&] { return finished.count() > 0; }));
    QVERIFY(waitForLines(22));
    // The other windows send " 99"; the simulator has to accept both forms as a stop.
    QCOMPARE(lines().last(), QStringLiteral("99"));  // no leading blank
    QVERIFY(!m_sim->instrument().generator().running);

    // The word and the clock outlive the window.
    w->open();
    QCOMPARE(w->nlFTW()->text(), QStringLiteral("82595625"));
}

void InstrumentWindowsTest::ddsSimpleSaveTakesEffectAtOnce() {
    const QString ini = m_dir->filePath(QStringLiteral("corvane.INI"));
    auto w = openOnSim(std::make_unique<TfrmDDSCalib>(*m_session, m_messages, m_clock, ini));
    enter(w->nioDDSClock(), QStringLiteral("500"));
    w->btnSaveSimple()->click();
    QCOMPARE(m_messages.shown, QStringList{kDdsClockSavedMessage});
    // The session must change together with the file, so that the next command uses the new clock
    // without a restart.
    QCOMPARE(static_cast<double>(m_session->DDSClockMain), 500.0);
    QCOMPARE(IniFile::load(ini).value("DDS", "Clock"), QStringLiteral("500"));
    // The Simple field takes 490 ... 525 MHz only.
    w->nioDDSClock()->setText(QStringLiteral("530"));
    QVERIFY(!w->nioDDSClock()->commit());
    // After a refused commit the value is the last accepted one, although the field still had 530
    // typed into it.
    QCOMPARE(w->nioDDSClock()->value(), 500.0);
}

// No port is opened here, so neither openOnSim() nor a drive is needed. The texts are compared
// exactly, spelling and trailing blank included.
void InstrumentWindowsTest::ddsHelpWindows() {
    auto w = std::make_unique<TfrmDDSCalib>(*m_session, m_messages, m_clock, m_dir->filePath("corvane.INI"));
    w->btnHelpNormal()->click();
    QVERIFY(w->frmHowToCalibrateDDS()->isVisible());
    QCOMPARE(w->frmHowToCalibrateDDS()->windowTitle(), QStringLiteral("How to calibrate the DDS?"));
    QCOMPARE(w->frmHowToCalibrateDDS()->lines().size(), 9);
    QCOMPARE(w->frmHowToCalibrateDDS()->lines()[5],
             QStringLiteral(" - Enter a calibration frequency and click \"Set frequency\""));
    w->frmHowToCalibrateDDS()->accept();
    w->btnHelpZeroBeat()->click();
    QCOMPARE(w->frmHowToCalibrateDDSZeroBeat()->windowTitle(), QStringLiteral("How to calibrate the DDS"));
    QCOMPARE(w->frmHowToCalibrateDDSZeroBeat()->lines().size(), 16);
    QCOMPARE(w->frmHowToCalibrateDDSZeroBeat()->lines().last(),
             QStringLiteral("kHz is also readily reveivable the simple way "));
}

void InstrumentWindowsTest::informationShowsFirmwareAndBattery() {
    auto w = std::make_unique<TfrmInfo>(*m_session, m_messages, m_clock);
    QSignalSpy done(w.get(), &TfrmInfo::readingDone);
    // The window is built first so that the spy is attached before open() starts the reading.
    // openOnSim() takes the window over and hands it back, and swap() puts it into w again; the
    // object itself stays the same, so the spy remains valid.
    openOnSim(std::move(w)).swap(w);
    QVERIFY(runUntil([&] { return done.count() > 0; }));
    QCOMPARE(w->lblFirmware()->text(), QStringLiteral("Corvane simulator fw 1.0"));
    QCOMPARE(w->nlBattery()->text(), QStringLiteral("3.000"));
    // Two single-line requests in this order, not the seven lines of a settings command.
    QCOMPARE(lines(), (QStringList{" 9", " 8"}));
    QVERIFY(m_messages.shown.isEmpty());
    w->accept();
    // The window's port is closed with it: another port can take the device.
    QVERIFY(!w->reader().running());
}

void InstrumentWindowsTest::informationWithoutAnAnswerShowsNothingAndZeroVolts() {
    SimFaults faults;
    // The simulator still takes the requests but gives no answer, so the reading has to end by its
    // own time limit, which the drive reaches by moving the clock on.
    faults.stall = true;
    m_sim->instrument().setFaults(faults);
    auto w = std::make_unique<TfrmInfo>(*m_session, m_messages, m_clock);
    QSignalSpy done(w.get(), &TfrmInfo::readingDone);
    openOnSim(std::move(w)).swap(w);
    // readingDone has to come after a failure too; otherwise this wait could not end well.
    QVERIFY(runUntil([&] { return done.count() > 0; }));
    QCOMPARE(w->lblFirmware()->text(), QString());
    QCOMPARE(w->nlBattery()->text(), QStringLiteral("0.000"));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("No answer from the instrument."));

    // A device that is not there: one message, and the window stays usable.
    m_messages.clear();
    w->accept();
    w->setPortName(m_dir->filePath(QStringLiteral("no-such-device")));
    // A second spy counts from zero, so the signal of the first reading cannot be taken for this
    // one.
    QSignalSpy again(w.get(), &TfrmInfo::readingDone);
    w->open();
    QVERIFY(runUntil([&] { return again.count() == 1; }));
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown[0].contains(QStringLiteral("no-such-device")));
}

void InstrumentWindowsTest::softwareWindowThirteenthLine() {
    TfrmSWInfo w;
    VersionFields fields = buildVersionFields();
    // Replaces the real build's version so that the expected line is fixed. The last part of the
    // number becomes the build: 5.0.0.1234 is shown as "5.0.0" and "1234".
    fields[vrFileVersion] = QStringLiteral("5.0.0.1234");
    w.setVersionFields(fields);
    QCOMPARE(w.windowTitle(), QStringLiteral("Software information"));
    QCOMPARE(w.lines().size(), 13);
    QVERIFY(w.lines()[12].endsWith(QStringLiteral("1234")));
    QCOMPARE(w.lines()[12], QStringLiteral("Version and build:  ver. 5.0.0  build: 1234"));
    QCOMPARE(w.lines()[9], QStringLiteral("Product name: Corvane desktop"));
}

void InstrumentWindowsTest::configurationWindowShowsTheSession() {
    m_session->RefCal.Header.Comment = QStringLiteral("Antenna cal");
    m_session->RefCal.Header.Start = 1;
    m_session->RefCal.Header.Stop = 30;
    m_session->RefCal.Header.Steps = 290;
    m_session->DDSClockMain = 520.0026L;
    TfrmCurrConf w(*m_session);
    w.setLinkProvider([] { return LinkConfig{QStringLiteral("/dev/ttyUSB0")}; });
    w.open();
    QCOMPARE(w.windowTitle(), QStringLiteral("Corvane - current configuration"));
    QCOMPARE(w.shownValue("Reflection calibration", "Comment"), QStringLiteral("Antenna cal"));
    // (30 - 1) / 290 = 0.1 MHz, derived from the header and shown with seven decimals.
    QCOMPARE(w.shownValue("Reflection calibration", "Frequency step (MHz)"), QStringLiteral("0.1000000"));
    QCOMPARE(w.shownValue("Instrument", "DDS clock (MHz)"), QStringLiteral("520.002600"));
    QCOMPARE(w.shownValue("Instrument", "Serial port"), QStringLiteral("/dev/ttyUSB0"));
    // Taken afresh at every show.
    w.accept();
    // Changed between two shows of the same window, so values gathered once in the constructor
    // would fail here.
    m_session->StepsToScan = 100;
    w.open();
    QCOMPARE(w.shownValue("Sweep", "Steps"), QStringLiteral("100"));
    QVERIFY(w.findChildren<QLabel*>().size() > 20);
}

void InstrumentWindowsTest::portWindowStoresTheTypedDevice() {
    const QString ini = m_dir->filePath(QStringLiteral("corvane.INI"));
    TfrmCommunications w(*m_session, m_messages, ini);
    // A fixed list replaces the search for real ports, so the result does not depend on the
    // machine running the test.
    w.setDeviceLister([] { return QStringList{"/dev/ttyUSB0", "/dev/ttyUSB1"}; });
    w.setCurrentDevice(QStringLiteral("/dev/ttyUSB1"));
    QSignalSpy chosen(&w, &TfrmCommunications::portChosen);
    w.open();
    QCOMPARE(w.lbPorts()->count(), 2);
    QCOMPARE(w.lbPorts()->currentText(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(w.niopaDelay()->value(), 10.0);

    // The simulator's pseudo-terminal, typed, and a delay out of range refused.
    w.lbPorts()->setCurrentText(m_sim->clientPath());
    w.niopaDelay()->setText(QStringLiteral("4"));
    w.btnSaveClick();
    QCOMPARE(m_messages.shown.size(), 1);
    // A refused delay keeps the window open with its entries, so the user can correct it; nothing
    // has been chosen yet.
    QVERIFY(w.isVisible());
    w.niopaDelay()->setText(QStringLiteral("120"));
    w.btnSave()->click();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen[0][0].toString(), m_sim->clientPath());
    QVERIFY(!w.isVisible());
    QCOMPARE(m_session->paDelay, 120);
    const IniFile stored = IniFile::load(ini);
    QCOMPARE(stored.value("Communication", "Port device"), m_sim->clientPath());
    QCOMPARE(stored.value("Communication", "Port assignment delay"), QStringLiteral("120"));
    QCOMPARE(stored.value("Communication", "Port#"), QStringLiteral("1"));

    // A listed device stores its number; one that is not present only when the user says so.
    w.open();
    w.lbPorts()->setCurrentIndex(1);
    // The answer has to be set before the click, because the question is put and answered within
    // it.
    m_messages.answers = {false};
    w.btnSave()->click();
    QCOMPARE(m_messages.asked.size(), 1);
    QVERIFY(w.isVisible());
    // After a "no" the file still holds the device of the previous save, and the window stays open
    // for another choice.
    QCOMPARE(IniFile::load(ini).value("Communication", "Port device"), m_sim->clientPath());
    m_messages.answers = {true};
    w.btnSave()->click();
    QCOMPARE(IniFile::load(ini).value("Communication", "Port device"), QStringLiteral("/dev/ttyUSB1"));
    // The number counts from 1: the entry at index 1 is stored as 2.
    QCOMPARE(IniFile::load(ini).value("Communication", "Port#"), QStringLiteral("2"));
}

// Saves two pictures and puts the size back, because several callers save the same window more
// than once. Being static, it uses nothing of the running test.
void InstrumentWindowsTest::save(QWidget& w, const QString& name) {
    const QString dir = QStringLiteral(CORVANE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    w.show();
    // Lets the layout and the pending events settle, so that the picture has the final geometry.
    // The same is needed after the resize below.
    QCoreApplication::processEvents();
    const QSize normal = w.size();
    QVERIFY(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    w.resize(w.minimumSizeHint());
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral("-small.png")));
    w.resize(normal);
}

// Checks that each picture can be written, not what it shows. Every window lives in its own block,
// so it is gone before the next one is built.
void InstrumentWindowsTest::screenshots() {
    m_session->paDelay = 5;
    {
        TfrmGenPro w(*m_session, m_messages, m_clock);
        w.setPortName(m_sim->clientPath());
        drive(w);
        w.open();
        typeOnKeypad(w, QStringLiteral("14.2"));
        w.btnMHz()->click();
        w.rgOutDET()->setChecked(true);
        // Left without a unit on purpose of the picture: the DET display is caught in the middle
        // of an entry, next to a finished DUT frequency.
        typeOnKeypad(w, QStringLiteral("7"));
        w.tbPhase()->setValue(45);
        w.tbdbDET()->setValue(-120);
        save(w, QStringLiteral("link-generator"));
        // The box is found by its caption, so the text here has to follow the caption in the
        // window.
        for (QCheckBox* c : w.findChildren<QCheckBox*>())
            if (c->text() == QLatin1String("Show the command log")) c->setChecked(true);
        // The log picture waits for the command to end, so that the log is complete.
        QVERIFY(runUntil([&] { return !w.port().busy(); }));
        save(w, QStringLiteral("link-generator-log"));
        // Frees the pseudo-terminal at once, since the information window further down opens the
        // same device.
        w.port().closeNow();
    }
    {
        TfrmGen w(*m_session, m_messages, m_clock);
        // Shown without open() and without a port name, as the picture needs no traffic.
        save(w, QStringLiteral("link-simple-generator"));
    }
    {
        TfrmDDSCalib w(*m_session, m_messages, m_clock, m_dir->filePath("corvane.INI"));
        for (int tab = 0; tab < 3; ++tab) {
            w.tabs()->setCurrentIndex(tab);
            save(w, QStringLiteral("link-dds-%1").arg(tab));
        }
        save(*w.frmHowToCalibrateDDS(), QStringLiteral("link-dds-help"));
        save(*w.frmHowToCalibrateDDSZeroBeat(), QStringLiteral("link-dds-help-zero-beat"));
    }
    {
        TfrmInfo w(*m_session, m_messages, m_clock);
        QSignalSpy done(&w, &TfrmInfo::readingDone);
        w.setPortName(m_sim->clientPath());
        drive(w);
        w.open();
        // Without this wait the picture would be taken before the firmware and the battery voltage
        // have arrived.
        QVERIFY(runUntil([&] { return done.count() > 0; }));
        save(w, QStringLiteral("link-information"));
    }
    {
        TfrmSWInfo w;
        save(w, QStringLiteral("link-software"));
    }
    {
        m_session->RefCal.Header.Comment = QStringLiteral("Simulator calibration 0.01-200 MHz");
        m_session->RefCal.Header.Start = 0.01L;
        m_session->RefCal.Header.Stop = 200;
        // (200 - 0.01) / 2000 = 0.099995, a step that makes use of the decimals in the display.
        m_session->RefCal.Header.Steps = 2000;
        m_session->TraCal.Header = m_session->RefCal.Header;
        TfrmCurrConf w(*m_session);
        w.setLinkProvider([this] { return LinkConfig{m_sim->clientPath()}; });
        w.open();
        save(w, QStringLiteral("link-configuration"));
    }
    {
        TfrmCommunications w(*m_session, m_messages, m_dir->filePath("corvane.INI"));
        w.setDeviceLister([] { return QStringList{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"}; });
        w.setCurrentDevice(QStringLiteral("/dev/ttyUSB0"));
        w.open();
        save(w, QStringLiteral("link-communications"));
    }
}

// Supplies main() with a QApplication, which widgets need. The class is declared in a source file,
// so its moc output has to be included in the same file.
QTEST_MAIN(InstrumentWindowsTest)
#include "instrument_windows_test.moc"

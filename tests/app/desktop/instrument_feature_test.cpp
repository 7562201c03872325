// The instrument's windows in the whole program on the simulated instrument: the generator mode and
// what closing a generator does to the main window, the DDS clock calibration by the Normal and the
// Zero beat method carried out against the simulator's counter and receiver and checked on a crystal,
// the port window with a restart, and the information window between the main port's hand-overs.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/gui_instrument_feature.h"
#include "app/desktop/gui_sim_bench.h"
#include "app/desktop/gui_simulator_menu.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/dds_calibration.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "sim/sim_bench.h"
#include "support/fake_main_actions.h"
#include "ui/display/cartesian_view.h"
#include "ui/link/frm_communications.h"
#include "ui/link/frm_dds_calib.h"
#include "ui/link/frm_gen.h"
#include "ui/link/frm_gen_pro.h"
#include "ui/link/frm_info.h"
#include "ui/link/frm_sw_info.h"
#include "ui/link/num_io_widget.h"

using namespace corvane;

namespace {

// Limit in milliseconds of real time, for the programs that run on a serial device of the test's
// own; the wait ends as soon as the sweep completes. Programs on the manual clock wait with
// runUntil instead.
constexpr int kWaitMs = 20000;
// Centre of the crystal sweeps, origin of the frequencies in the line fit, and the frequency the
// receiver listens on in the zero beat test.
constexpr double kCrystalMHz = 10.0;
const QString kCrystal = QStringLiteral("xtal:10,15,20,4");
// It lies 0.0026 MHz, or 5 ppm, above 520 MHz. With the program still reckoning on 520 MHz, that
// is 50 Hz at 10 MHz and 500 Hz at 100 MHz, the errors the two calibration tests start from.
constexpr double kSimClockMHz = 520.0026;  // the simulator's real clock

// Call this before the program is created on the directory, so that the value is in the settings
// file when the program starts.
void setShortPortDelay(const QString& dir) {
    // A short port delay keeps the hand-overs quick.
    IniFile ini = IniFile::load(dir + QStringLiteral("/corvane.INI"));
    // A value already there is kept, so a second start on the same directory leaves the file as
    // the first program wrote it, which the restart test relies on.
    if (!ini.contains("Communication", "Port assignment delay")) {
        ini.writeInt("Communication", "Port assignment delay", 20);
        if (!ini.save()) qWarning() << "settings not written";
    }
}

// The program on a serial device of the test's own: its waits take real time.
std::unique_ptr<GuiApp> startApp(const QString& dir, RecordingMessages& messages) {
    setShortPortDelay(dir);
    GuiOptions o;
    o.dataDir = dir;
    // The program keeps reporting to messages while it runs, so the caller must declare messages
    // before the program and let it outlive the program.
    auto app = std::make_unique<GuiApp>(o, &messages);
    QString error;
    // A failed start is logged and the program is returned all the same; the caller notices the
    // failure through its own checks.
    if (!app->start(&error)) qWarning() << error;
    return app;
}

// Triggers a single sweep and waits in the event loop. QSignalSpy::wait sees just the signals that
// arrive while it runs, so this relies on the sweep completing after trigger() has returned.
bool sweep(GuiApp& app) {
    QSignalSpy done(app.sweepCycle(), &SweepCycle::sweepCompleted);
    app.mainWindow()->actions().Singlesweep1->trigger();
    return done.wait(kWaitMs);
}

// The program on its simulated instrument, every wait of it (the hand-overs, the windows' port delays)
// on a manual clock that the pseudo-terminal drive moves on.
struct SimulatedProgram {
    // Owns the program together with its clock and drive; the two operators below reach through to
    // the GuiApp, so the tests read the same as those holding a GuiApp pointer.
    std::unique_ptr<testing::ProgramOnManualClock> program;
    GuiApp* operator->() const { return program->app.get(); }
    GuiApp& operator*() const { return *program->app; }
    // Tests on this program wait with this instead of QTRY_VERIFY, because the program's waits end
    // when the drive moves the manual clock, not when real time passes. The result tells whether
    // the condition came true.
    bool runUntil(const std::function<bool()>& done) const { return program->drive->runUntil(done); }
};

SimulatedProgram startSimulated(const QString& dir, RecordingMessages& messages, const QString& device) {
    setShortPortDelay(dir);
    return SimulatedProgram{std::make_unique<testing::ProgramOnManualClock>(dir, messages, true, device)};
}

// The same sweep on the manual clock. The condition looks at the number of signals caught since
// before the trigger, so a sweep that completes early is not missed.
bool sweep(const SimulatedProgram& app) {
    QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
    app->mainWindow()->actions().Singlesweep1->trigger();
    return app.runUntil([&] { return done.count() > 0; });
}

// The series resonance of the crystal swept last: where X crosses zero, from a straight line fitted to
// the points around the crossing.
double seriesResonanceMHz(const Session& s) {
    // A sweep of n steps has n + 1 points, 0 to n, so the loops below include n.
    const int n = s.StepsToScan;
    int cross = -1;
    // Takes the first change from negative to non-negative X and stops there. A crystal is
    // capacitive below its series resonance and inductive above it, while at the parallel
    // resonance X falls back through zero, so the direction of the change tells the two apart.
    for (int i = 1; i <= n && cross < 0; ++i)
        if (s.MeasData.X[i - 1] < 0 && s.MeasData.X[i] >= 0) cross = i;
    // No crossing in the sweep gives 0 MHz, which crystalErrorHz turns into an error of
    // -10,000,000 Hz, far outside the limits of its callers.
    if (cross < 0) return 0;
    // Sums for a least-squares line of X over frequency. Using many points averages out the noise
    // that a zero taken from just the two neighbours of the crossing would carry.
    double sf = 0, sx = 0, sff = 0, sfx = 0;
    int m = 0;
    // Up to 81 points, 40 on either side, cut off at the ends of the sweep; m counts those really
    // used. At the 2.5 Hz spacing of crystalErrorHz this is about 100 Hz each way.
    for (int i = std::max(0, cross - 40); i <= std::min(n, cross + 40); ++i, ++m) {
        // Frequencies are taken relative to the crystal's. With values near 10 MHz that differ by
        // a few Hz, the subtraction in the slope's denominator would lose many digits.
        const double f = s.MeasData.Freq[i] - kCrystalMHz;
        const double x = static_cast<double>(s.MeasData.X[i]);
        sf += f;
        sx += x;
        sff += f * f;
        sfx += f * x;
    }
    const double slope = (m * sfx - sf * sx) / (m * sff - sf * sf);
    const double offset = (sx - slope * sf) / m;
    // The fitted line is zero at -offset / slope, and the crystal's frequency is added back. An
    // offset of 100 ohms and a slope of 2,000,000 ohms per MHz give -0.00005 MHz, so 9.99995 MHz,
    // which is 50 Hz low.
    return kCrystalMHz - offset / slope;
}

// Sweeps the crystal over 2 kHz around its frequency; its series resonance in Hz off the true one.
double crystalErrorHz(const SimulatedProgram& program) {
    GuiApp& app = *program;
    // Puts the crystal on the running instrument, whatever device the program was started with.
    app.simulator()->instrument().setDevice(kCrystal, nullptr);
    TfrmMain& main = *app.mainWindow();
    main.actions().puX->setChecked(true);
    auto* chart = main.findChild<CartesianView*>();
    // 1e9 Hz stands for a failed measurement; it exceeds the callers' tolerances, so they need no
    // separate error check.
    if (!chart) return 1e9;
    chart->setFrequencyRange(kCrystalMHz - 0.001, kCrystalMHz + 0.001);
    // 800 steps over 2 kHz put the points 2.5 Hz apart. Range and step count must both be set
    // before the sweep, which takes them from here.
    app.session().StepsToScan = 800;
    if (!sweep(program)) return 1e9;
    // From MHz to Hz; a negative result means that the crystal appears below its true frequency.
    const double errorHz = (seriesResonanceMHz(app.session()) - kCrystalMHz) * 1e6;
    if (qEnvironmentVariableIsSet("CORVANE_TEST_VERBOSE")) qDebug() << "series resonance off by" << errorHz << "Hz";
    return errorHz;
}

// The DDS clock that the calibration window saved into the session, in MHz.
double sessionClockMHz(const SimulatedProgram& app) {
    const double clock = static_cast<double>(app->session().DDSClockMain);
    if (qEnvironmentVariableIsSet("CORVANE_TEST_VERBOSE")) qDebug() << "clock" << QString::number(clock, 'f', 9);
    return clock;
}

// Closes the DDS calibration window; the very next sweep uses the new clock: the crystal is where it
// belongs.
void closeAndFindTheCrystal(const SimulatedProgram& app, TfrmDDSCalib* dds, QSignalSpy& finished) {
    // The spy must have been set up before the close and still be empty, otherwise the wait below
    // ends before the window has given the port back and the sweep cannot run. A failed QVERIFY in
    // here leaves just this helper, so the tests call it as their last step.
    dds->btnClose()->click();
    QVERIFY(app.runUntil([&] { return finished.count() > 0; }));
    const double after = crystalErrorHz(app);
    // 5 Hz is 0.5 ppm of 10 MHz, a tenth of the error seen with the uncalibrated clock.
    QVERIFY2(std::abs(after) < 5, qPrintable(QString::number(after)));
}

}  // namespace

// The tests share no state: each has its own temporary data directory and message recorder,
// declared before the program so that the program is destroyed first. Windows that need the main
// port open and close through a hand-over, so the tests wait for visibility and for
// instrumentWindowFinished instead of expecting them right after a click.
class InstrumentFeatureTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. The C locale gives a decimal point, which the typed readings and the
    // compared texts such as "4.898" need.
    void init() { QLocale::setDefault(QLocale::c()); }

    void generatorModeHoldsTheLineAndReturnsToReflection() {
        QTemporaryDir dir;
        RecordingMessages messages;
        const SimulatedProgram app = startSimulated(dir.path(), messages, "r:100");
        TfrmMain& main = *app->mainWindow();
        auto* feature = app->instrumentFeature();
        QVERIFY(sweep(app));
        // Starting from transmission mode makes the later return to reflection a real change, with
        // puTL checked beforehand so that its clearing can be seen.
        main.actions().ransmission2->trigger();
        QVERIFY(main.isTransmissionMode());
        QVERIFY(main.actions().puTL->isChecked());

        QSignalSpy finished(feature, &GuiInstrumentFeature::instrumentWindowFinished);
        main.actions().Generator1->trigger();
        // The button shows the generator mode at once, while the window appears later, after the
        // port has been handed over.
        QVERIFY(main.actions().tbGen->isChecked());
        TfrmGenPro* gen = feature->frmGenPro();
        QVERIFY(app.runUntil([&] { return gen->isVisible(); }));
        QVERIFY(app->sweepCycle()->portHeldElsewhere());
        QVERIFY(main.actions().Generator1->isChecked());
        // No sweep while the generator is on.
        main.actions().Singlesweep1->trigger();
        // Checked straight after the trigger: the sweep is refused, not put off until the port is
        // free.
        QVERIFY(!app->session().Measuring);

        SimInstrument& sim = app->simulator()->instrument();
        sim.clearLog();
        // Choosing a power level is enough to start the generator here; the test clicks no other
        // start control.
        gen->rgPowerItem(1)->click();
        QVERIFY(app.runUntil([&] { return sim.generator().running; }));
        QCOMPARE(sim.generator().powerCode, 1);
        gen->btnClose()->click();
        QVERIFY(app.runUntil([&] { return finished.count() > 0; }));
        // Closing must stop the generator while the window still has the port, so this is the last
        // line the instrument gets before the main program takes over again.
        QCOMPARE(sim.receivedLines().last(), QStringLiteral(" 99"));
        QVERIFY(!sim.generator().running);

        // Reflection mode with the curve items of reflection.
        QVERIFY(main.isReflectionMode());
        QVERIFY(!main.actions().tbGen->isChecked());
        QVERIFY(!main.actions().Generator1->isChecked());
        // The transmission curves must be both switched off and disabled; a curve left checked but
        // disabled could not be removed by the user.
        for (const char* item : {"puTL", "puPhaseTL"}) {
            QVERIFY2(!corvane::testing::commandNamed(main.actions(), item)->isChecked(), item);
            QVERIFY2(!corvane::testing::commandNamed(main.actions(), item)->isEnabled(), item);
        }
        for (const char* item : {"puReturnLoss", "puPhaseRL"}) {
            QVERIFY2(corvane::testing::commandNamed(main.actions(), item)->isChecked(), item);
            QVERIFY2(corvane::testing::commandNamed(main.actions(), item)->isEnabled(), item);
        }
        for (const char* item : {"puSWR", "puR", "puX", "puZ"})
            QVERIFY2(corvane::testing::commandNamed(main.actions(), item)->isEnabled(), item);
        QVERIFY(!app->sweepCycle()->portHeldElsewhere());
        QVERIFY(sweep(app));  // the main port is back
        // Nothing was reported during the whole test, so the sweep tried under the generator was
        // refused silently.
        QVERIFY(messages.shown.isEmpty());
    }

    // Takes the same way as the test above with the simpler generator window: transmission mode
    // first, then open, start, close, and the mode and curve items of reflection afterwards.
    void simpleGeneratorLeavesReflectionWithTheCurveItemsOfTheGenerator() {
        QTemporaryDir dir;
        RecordingMessages messages;
        const SimulatedProgram app = startSimulated(dir.path(), messages, "r:100");
        TfrmMain& main = *app->mainWindow();
        auto* feature = app->instrumentFeature();
        main.actions().ransmission2->trigger();
        QSignalSpy finished(feature, &GuiInstrumentFeature::instrumentWindowFinished);
        main.actions().Simpelgenarator1->trigger();
        TfrmGen* gen = feature->frmGen();
        QVERIFY(app.runUntil([&] { return gen->isVisible(); }));
        SimInstrument& sim = app->simulator()->instrument();
        gen->btnSetFreq()->click();
        QVERIFY(app.runUntil([&] { return sim.generator().running; }));
        // No amplitude was entered, so this is the value the window sends by itself.
        QCOMPARE(sim.generator().amplitudeDut, 512);
        gen->btnClose()->click();
        QVERIFY(app.runUntil([&] { return finished.count() > 0; }));
        QVERIFY(!sim.generator().running);
        QVERIFY(main.isReflectionMode());
        QVERIFY(!main.actions().puTL->isEnabled() && !main.actions().puTL->isChecked());
        QVERIFY(!main.actions().puPhaseTL->isEnabled() && !main.actions().puPhaseTL->isChecked());
        QVERIFY(main.actions().puReturnLoss->isChecked() && main.actions().puPhaseRL->isChecked());
        for (const char* item : {"puSWR", "puR", "puX", "puZ"})
            QVERIFY2(corvane::testing::commandNamed(main.actions(), item)->isEnabled(), item);
        QVERIFY(sweep(app));
    }

    void normalMethodWithTheSimulatorsCounterFindsItsClock() {
        QTemporaryDir dir;
        RecordingMessages messages;
        const SimulatedProgram app = startSimulated(dir.path(), messages, kCrystal);
        TfrmMain& main = *app->mainWindow();
        // With the nominal clock the crystal sits about 5 ppm (50 Hz) low.
        const double before = crystalErrorHz(app);
        // The instrument's real clock is 5 ppm above the one the program assumes, so its output is
        // 5 ppm higher than the frequency asked for. The crystal therefore resonates at a point
        // labelled 50 Hz too low, and the error is about -50. This also shows that the calibration
        // has something to correct.
        QVERIFY2(std::abs(before + 50) < 5, qPrintable(QString::number(before)));

        auto* feature = app->instrumentFeature();
        QSignalSpy finished(feature, &GuiInstrumentFeature::instrumentWindowFinished);
        main.actions().DDS1->trigger();
        TfrmDDSCalib* dds = feature->frmDDSCalib();
        QVERIFY(app.runUntil([&] { return dds->isVisible(); }));
        // The simulator's bench opens beside the window, with the counter on the DUT output.
        SimBenchWindow* bench = app->simulatorMenu()->bench();
        QVERIFY(bench && bench->isVisible());
        // The tab of the Normal method; the Zero beat method has index 2.
        dds->tabs()->setCurrentIndex(1);
        dds->btnSetFreq()->click();
        QVERIFY(app.runUntil([&] { return app->simulator()->instrument().generator().running; }));
        const QString counter = bench->counterReadout()->text();
        QCOMPARE(counter, counterReadoutText(app->simulator()->instrument()));
        // For 100 MHz the output is 500 Hz high, 100.0005 MHz, so the first three decimals are
        // still zeros.
        QVERIFY2(counter.startsWith(QStringLiteral("Frequency counter (DUT output): 100.000")), qPrintable(counter));
        // Split at spaces, "Frequency", "counter", "(DUT" and "output):" are parts 0 to 3, so the
        // number is part 4. A change to the wording of the readout moves this index.
        const QString reading = counter.section(QLatin1Char(' '), 4, 4);  // "100.000500"
        QDir().mkpath(QStringLiteral(CORVANE_SCREENSHOT_DIR));
        QVERIFY(bench->grab().save(QStringLiteral(CORVANE_SCREENSHOT_DIR "/link-simulator-bench.png")));
        bench->resize(bench->minimumSizeHint());
        QVERIFY(bench->grab().save(QStringLiteral(CORVANE_SCREENSHOT_DIR "/link-simulator-bench-small.png")));
        // Types the counter's reading in as a user would; setText alone does not enter it,
        // commit() does.
        dds->numIOMeasuredFreq()->setText(reading);
        QVERIFY(dds->numIOMeasuredFreq()->commit());
        dds->btnSaveDDSNormal()->click();
        QCOMPARE(messages.shown, QStringList{kDdsClockSavedMessage});
        const double clock = sessionClockMHz(app);
        // The saved clock is 520 x 100.0005 / 100 = 520.0026 MHz. The limit is 1 Hz, while one
        // unit in the last digit of the reading already moves the clock by 5.2 Hz, so all six
        // decimals have to reach the calculation.
        QVERIFY2(std::abs(clock - kSimClockMHz) * 1e6 < 1, qPrintable(QString::number(clock, 'f', 9)));
        // The value must be in the settings file while the window is still open. The default of 0
        // makes a missing entry fail the check below.
        const double stored =
            static_cast<double>(IniFile::load(dir.filePath("corvane.INI")).readReal("DDS", "Clock", 0));
        QVERIFY2(std::abs(stored - kSimClockMHz) * 1e6 < 1, qPrintable(QString::number(stored, 'f', 9)));
        closeAndFindTheCrystal(app, dds, finished);
    }

    void zeroBeatMethodWithTheSimulatorsReceiverFindsItsClock() {
        QTemporaryDir dir;
        RecordingMessages messages;
        const SimulatedProgram app = startSimulated(dir.path(), messages, kCrystal);
        TfrmMain& main = *app->mainWindow();
        auto* feature = app->instrumentFeature();
        QSignalSpy finished(feature, &GuiInstrumentFeature::instrumentWindowFinished);
        main.actions().tbDDSCalib->trigger();
        TfrmDDSCalib* dds = feature->frmDDSCalib();
        QVERIFY(app.runUntil([&] { return dds->isVisible(); }));
        dds->tabs()->setCurrentIndex(2);
        SimInstrument& sim = app->simulator()->instrument();

        // The standard frequency into the receiver, tuned to 10 MHz.
        dds->nioFrequency()->setText(QStringLiteral("10"));
        // Entering the frequency starts the generator, without a further click.
        QVERIFY(dds->nioFrequency()->commit());
        QVERIFY(app.runUntil([&] { return sim.generator().running; }));
        // No audible beat counts as 1e9 Hz, so the loops and checks below treat it as far from
        // zero beat.
        const auto beat = [&] { return sim.beatHz(kCrystalMHz).value_or(1e9); };
        const double start = beat();
        QVERIFY2(start > 40 && start < 60, qPrintable(QString::number(start)));  // 5 ppm of 10 MHz
        SimBenchWindow* bench = app->simulatorMenu()->bench();
        QVERIFY(bench->receiverReadout()->text().contains(QStringLiteral("beat note of")));

        // Up in coarse steps while the beat note falls, then in fine ones to zero beat.
        const auto step = [&](int rate) {
            // Sets the step size, clicks Up once, then waits until the instrument has taken the
            // very word the window sent. Without that wait beat() could still give the note from
            // before the step.
            dds->nioRate()->setText(QString::number(rate));
            dds->btnDDSUp()->click();
            const std::int64_t word = dds->zeroBeat().sentWord();
            return app.runUntil([&] { return sim.generator().wordDut == std::uint32_t(word); });
        };
        // The output starts about 50 Hz high and the steps bring it down. Stopping at 15 Hz leaves
        // room for the fine steps, so that a coarse one does not jump across zero. The limits on
        // both loops end the test if the note does not fall.
        for (int i = 0; i < 20 && beat() > 15; ++i) QVERIFY(step(100));
        // Confirms the direction: the Up button has to lower the beat note here.
        QVERIFY(beat() < start);
        for (int i = 0; i < 200 && !hearsZeroBeat(sim, kCrystalMHz); ++i) QVERIFY(step(4));
        QVERIFY(hearsZeroBeat(sim, kCrystalMHz));
        // Brings the bench's text up to date with the last step before it is read.
        bench->refresh();
        QVERIFY2(bench->receiverReadout()->text().endsWith(QStringLiteral("zero beat")),
                 qPrintable(bench->receiverReadout()->text()));

        dds->btnSaveZeroBeat()->click();
        const double clock = sessionClockMHz(app);
        // The limit is wider than for the counter, since zero beat is a range and not a point. 100
        // Hz of 520 MHz is about 0.19 ppm, or 2 Hz at 10 MHz, which still fits the 5 Hz allowed
        // for the crystal.
        QVERIFY2(std::abs(clock - kSimClockMHz) * 1e6 < 100, qPrintable(QString::number(clock, 'f', 9)));
        closeAndFindTheCrystal(app, dds, finished);
    }

    void portWindowChoiceSurvivesARestart() {
        // This simulator belongs to the test, not to the program, and outlives both program runs,
        // so its device path stays the same across the restart.
        PtySimulator sim;
        QString error;
        QVERIFY2(sim.start(&error), qPrintable(error));
        QTemporaryDir dir;
        {
            // The inner block destroys the first program before the second starts on the same data
            // directory, so the choice can reach it just through the settings file.
            RecordingMessages messages;
            auto app = startApp(dir.path(), messages);
            TfrmMain& main = *app->mainWindow();
            main.actions().Communication1->trigger();
            TfrmCommunications* comm = app->instrumentFeature()->frmCommunications();
            QTRY_VERIFY(comm->isVisible());
            comm->lbPorts()->setCurrentText(sim.clientPath());
            comm->btnSave()->click();
            QVERIFY(!comm->isVisible());
            // The connection starts again on the chosen device at once.
            QCOMPARE(app->portName(), sim.clientPath());
            QCOMPARE(IniFile::load(dir.filePath("corvane.INI")).value("Communication", "Port device"),
                     sim.clientPath());
        }
        RecordingMessages messages;
        auto app = startApp(dir.path(), messages);
        QCOMPARE(app->portName(), sim.clientPath());
        messages.clear();
        // The count must rise by exactly one, which proves that the sweep went to the chosen
        // device and was not repeated.
        const int answered = sim.instrument().sweepsAnswered();
        QVERIFY(sweep(*app));
        QCOMPARE(sim.instrument().sweepsAnswered(), answered + 1);
        QVERIFY(messages.shown.isEmpty());
    }

    void aDeviceThatCannotBeOpenedGivesOneMessageAndTheProgramGoesOn() {
        PtySimulator sim;
        QString error;
        QVERIFY2(sim.start(&error), qPrintable(error));
        QTemporaryDir dir;
        RecordingMessages messages;
        auto app = startApp(dir.path(), messages);
        TfrmMain& main = *app->mainWindow();
        TfrmCommunications* comm = app->instrumentFeature()->frmCommunications();
        // Drops what the start reported, so that the count below covers the port window alone.
        messages.clear();
        main.actions().tbComm->trigger();
        // A path inside the fresh temporary directory, where no such device exists.
        const QString missing = dir.filePath(QStringLiteral("ttyGone"));
        comm->lbPorts()->setCurrentText(missing);
        // The answer has to be queued before the click, because the question comes up while the
        // click is being handled.
        messages.answers = {true};  // store it although it is not there
        comm->btnSave()->click();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].startsWith(missing));
        // Still usable: the right device, and sweeps run.
        main.actions().tbComm->trigger();
        comm->lbPorts()->setCurrentText(sim.clientPath());
        comm->btnSave()->click();
        // Still one: saving a device that exists adds no message and needs no answer.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(sweep(*app));
    }

    void informationBetweenHandOversAndTheSoftwareWindow() {
        QTemporaryDir dir;
        RecordingMessages messages;
        const SimulatedProgram app = startSimulated(dir.path(), messages, "open");
        TfrmMain& main = *app->mainWindow();
        auto* feature = app->instrumentFeature();
        QVERIFY(main.actions().Haardwareinfo1->isVisible());
        QVERIFY(main.actions().tbInfo->isVisible());
        QSignalSpy finished(feature, &GuiInstrumentFeature::instrumentWindowFinished);
        // The information window exists before it is first opened, so the spy can be in place
        // before the reading starts.
        QSignalSpy read(feature->frmInfo(), &TfrmInfo::readingDone);
        main.actions().tbInfo->trigger();
        QVERIFY(app.runUntil([&] { return read.count() > 0; }));
        // The port stays with the window after the reading is done, until the window is closed.
        QVERIFY(app->sweepCycle()->portHeldElsewhere());
        QCOMPARE(feature->frmInfo()->lblFirmware()->text(), QStringLiteral("Corvane simulator fw 1.0"));
        QCOMPARE(feature->frmInfo()->nlBattery()->text(), QStringLiteral("4.898"));
        feature->frmInfo()->btnClose()->click();
        QVERIFY(app.runUntil([&] { return finished.count() > 0; }));
        QVERIFY(!app->sweepCycle()->portHeldElsewhere());
        QVERIFY(sweep(app));

        main.actions().About1->trigger();
        // Visible at once, without runUntil: this window waits for no port hand-over.
        QVERIFY(feature->frmSWInfo()->isVisible());
        QCOMPARE(feature->frmSWInfo()->lines().size(), 13);
        feature->frmSWInfo()->accept();
        main.actions().Currentsetup1->trigger();
        QVERIFY(messages.shown.isEmpty());
    }
};

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(InstrumentFeatureTest)
#include "instrument_feature_test.moc"

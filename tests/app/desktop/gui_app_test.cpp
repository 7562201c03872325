// The whole desktop program as a user starts it: start-up from an empty data folder, the settings it
// restores, and a sweep of the simulated instrument through the real serial stack, corrected and drawn.
// The program's timers run on a manual clock, moved on whenever the simulator's line is at rest.

#include "app/desktop/gui_app.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_calibration_feature.h"
#include "calibration/cal_files.h"
#include "calibration/default_cal_sets.h"
#include "calibration/remembered_set.h"
#include "core/app_paths.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_control.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "support/cal_test_support.h"
#include "ui/calibration/frm_ref_calib.h"

using namespace corvane;

namespace {

using Program = corvane::testing::ProgramOnManualClock;

// Starts the program on a fresh temporary folder in each test, sometimes with settings or
// calibration files put there first, and checks the session, the actions and the recorded
// messages. Anything that takes program time has to be waited for through the drive, because the
// timers stand still until it moves the clock. The helper here sets up its signal spies before it
// triggers a single sweep, then waits for the end of the sweep and not its success, so a failed
// sweep returns false without waiting for a completion that will not come.
bool waitForSweep(Program& program) {
    QSignalSpy completed(program->sweepCycle(), &SweepCycle::sweepCompleted);
    QSignalSpy ended(program->sweepCycle(), &SweepCycle::sweepEnded);
    program->mainWindow()->actions().Singlesweep1->trigger();
    return program.drive->runUntil([&] { return ended.count() > 0; }) && completed.count() == 1;
}

}  // namespace

// The folder and the message recorder are declared before the program in each test, because locals
// are destroyed in reverse order and the program uses both while it lives. Tests that start it
// several times put each run in a block or loop body, so one run is gone before the next begins.
class GuiAppTest : public QObject {
    Q_OBJECT

private slots:
    void firstLaunchWithoutFilesShowsBothDefaultSetMessagesAndTheReflectionTraces() {
        QTemporaryDir dir;
        RecordingMessages messages;
        Program app(dir.path(), messages, false);
        // The last argument leaves the simulator out. With an empty folder neither mode has a
        // calibration file, which gives one message for each, reflection first.
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(messages.shown[0].startsWith("No user calibration files found. Default Reflection mode"));
        QVERIFY(messages.shown[1].startsWith("No user calibration files found. Default Transmission mode"));
        TfrmMain& main = *app->mainWindow();
        QVERIFY(main.isReflectionMode());
        QVERIFY(main.actions().puReturnLoss->isChecked());
        QVERIFY(main.actions().puPhaseRL->isChecked());
        QVERIFY(!main.actions().puSWR->isChecked());
        // The session holds this number in another floating-point type, and QCOMPARE needs both
        // sides to be the same type.
        QCOMPARE(static_cast<double>(app->session().DDSClockMain), 520.0);
        QCOMPARE(app->session().paDelay, 300);
        QCOMPARE(main.startupSettings().portNumber, 1);
        QVERIFY(main.actions().Singlesweep1->isVisible());
    }

    void aStoredTransmissionModeStartsInTransmission() {
        QTemporaryDir dir;
        {
            // The settings file must be saved before the program is built, since the mode is read
            // during start-up.
            IniFile ini(dir.filePath("corvane.INI"));
            ini.setValue("VNA mode", "Mode", "Transmission");
            QVERIFY(ini.save().ok());
        }
        RecordingMessages messages;
        Program app(dir.path(), messages, false);
        TfrmMain& main = *app->mainWindow();
        QVERIFY(main.isTransmissionMode());
        QVERIFY(main.actions().puTL->isChecked());
        QVERIFY(!main.actions().puReturnLoss->isChecked());
        // The sweep range of the (default) transmission set.
        QCOMPARE(static_cast<double>(app->session().SweepStart),
                 static_cast<double>(app->session().TraCal.Header.Start));
        // Compared with the header of the loaded set and not with fixed numbers, so the test holds
        // whatever range the default set covers.
        QCOMPARE(static_cast<double>(app->session().SweepStop), static_cast<double>(app->session().TraCal.Header.Stop));
    }

    // Starting with the simulator writes a calibration set for both modes into the data folder. A
    // sweep of a 100 ohm resistor, corrected with it, must then read close to 100 ohms with almost
    // no reactance.
    void theSimulatorStartsCalibratedAndASweepReadsTheResistor() {
        QTemporaryDir dir;
        RecordingMessages messages;
        Program app(dir.path(), messages, true, "r:100");
        // No default-set message: both modes were calibrated on the simulator.
        QCOMPARE(messages.shown, QStringList());
        QVERIFY(QFile::exists(dir.filePath("Calibration/CalibReflection.dat")));
        QVERIFY(QFile::exists(dir.filePath("Calibration/CalibTransmission.dat")));
        QCOMPARE(app->session().RefCal.Header.Comment, QStringLiteral("Simulator calibration 0.01-200 MHz"));
        QCOMPARE(app->session().TraCal.Header.Comment, QStringLiteral("Simulator calibration 0.01-200 MHz"));

        app->mainWindow()->actions().puR->setChecked(true);
        QVERIFY(waitForSweep(app));
        const Session& s = app->session();
        QVERIFY(s.FirstSweepDone);
        QVERIFY(!s.Measuring && !s.DisplayData && !s.GettingData);
        // Checks every 50th point from index 0, with the last index allowed. The limits are
        // strict: a resistance of 101.5 passes and 102 does not, and the reactance must stay
        // between -2 and 2.
        for (int i = 0; i <= s.StepsToScan; i += 50) {
            QVERIFY2(std::abs(static_cast<double>(s.MeasData.R[i]) - 100.0) < 2.0, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(static_cast<double>(s.MeasData.X[i])) < 2.0, qPrintable(QString::number(i)));
        }
        // The chart took the sweep: the window grabs with the traces drawn.
        QVERIFY(!app->mainWindow()->grab().isNull());
    }

    void aSetThatCannotCorrectStopsContinuousSweepingWithOneMessage() {
        QTemporaryDir dir;
        RecordingMessages messages;
        Program app(dir.path(), messages, true, "r:100");
        // Drops what start-up may have reported, so the list compared at the end holds the
        // messages of the sweep alone.
        messages.clear();
        // Open equal to short at every point: the one-port correction divides by zero.
        RefCalibType& cal = app->session().RefCal;
        // Changed in the running session after start-up has put a working set there. The chained
        // assignment gives all three standards the same zeroed values.
        cal.OpenReIm = cal.ShortReIm = cal.LoadReIm = CalReIm{};
        TfrmMain& main = *app->mainWindow();
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepEnded);
        main.actions().Continoussweeping1->trigger();
        QVERIFY(app.drive->runUntil([&] { return done.count() > 0; }));
        // Moves the clock ten timer intervals past the end of the sweep. If continuous sweeping
        // were still on, further sweeps would raise the count above 1 or repeat the message.
        QVERIFY(app.drive->advance(10 * SweepControl::runTimerInterval(app->session().StepsToScan)));
        QCOMPARE(messages.shown, QStringList{"CpxDiv: division by zero"});
        QVERIFY(!main.actions().Continoussweeping1->isChecked());
        QCOMPARE(done.count(), 1);
    }

    void theTransmissionSwitchReachesTheGridItemsOfTheChartsMenus() {
        QTemporaryDir dir;
        RecordingMessages messages;
        Program app(dir.path(), messages, false);
        TfrmMain& main = *app->mainWindow();
        // These items are looked up by object name among the window's children, and checked for
        // null before use. Both are read before the switch as well, so the test sees each one
        // change over.
        QAction* swrGrid = main.findChild<QAction*>(QStringLiteral("puGridSWR"));
        QAction* tlGrid = main.findChild<QAction*>(QStringLiteral("puGridTL"));
        QVERIFY(swrGrid && tlGrid);
        QVERIFY(swrGrid->isEnabled());
        QVERIFY(!tlGrid->isEnabled());
        main.actions().tbTra->trigger();
        QVERIFY(main.isTransmissionMode());
        QVERIFY(!swrGrid->isEnabled());
        QVERIFY(tlGrid->isEnabled());
        QVERIFY(main.actions().puTL->isChecked());
        QVERIFY(!main.actions().puSWR->isEnabled());
    }

    void aSecondStartRemembersTheCalibrationSet() {
        QTemporaryDir dir;
        RecordingMessages first;
        {
            Program app(dir.path(), first, true);
            // The window is closed and the program destroyed before the settings are read, so the
            // check sees what the first run left on disk.
            app->mainWindow()->close();
        }
        QCOMPARE(IniFile::load(dir.filePath("corvane.INI")).value("Calibration", "Ref set #"), QStringLiteral("0"));
        RecordingMessages second;
        Program app(dir.path(), second, true);
        QCOMPARE(app->session().CalSetRef, 0);
        QCOMPARE(app->session().RefCal.Header.Steps, 2000);
    }

    // Sets are numbered from 0, so "a", "b" and "c" are 0, 1 and 2, and the settings remember
    // number 2. Purging an earlier set shifts the numbers, and the program must find "c" by its
    // identity. Once "c" itself is purged, it must say so and use the default set.
    void aRememberedSetLeftBehindByAPurgeIsFollowedOrReportedAsGone() {
        QTemporaryDir dir;
        const AppPaths paths = AppPaths::inDirectory(dir.path());
        // The calibration folder has to exist before sets are appended to a file in it.
        paths.createFolders();
        const QString file = calFilePath(paths.calibrationDir(), CalKind::Reflection);
        const QString comments[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i)
            QVERIFY(appendRefSet(testing::lockFor(dir.path()), file, *testing::makeRefSet(comments[i], float(i))).ok());
        {
            IniFile ini(paths.iniPath());
            writeRememberedSet(ini, CalKind::Reflection, 2, paths.calibrationDir());
            QVERIFY(ini.save().ok());
        }
        // Removal takes two steps: the set is marked by its comment, then the marked sets are
        // purged from the file. The sets behind it move down by one, so after "a" is gone "b" is 0
        // and "c" is 1.
        auto purge = [&](const QString& comment) {
            QVERIFY(markDeleted(testing::lockFor(dir.path()), file, CalKind::Reflection, comment).ok());
            QVERIFY(purgeSets(testing::lockFor(dir.path()), paths.calibrationDir(), CalKind::Reflection).ok());
        };
        purge("a");  // "c" is set 1 now; the settings still say 2

        {
            RecordingMessages messages;
            Program app(dir.path(), messages, false);
            QCOMPARE(app->session().RefCal.Header.Comment, QStringLiteral("c"));
            QCOMPARE(app->session().RefCalibSet, 1);
            QCOMPARE(messages.shown.size(), 1);  // the missing transmission file only
            app->mainWindow()->close();
        }
        // Read after the program has closed. The stored number must have moved from 2 to 1, and
        // the stored identity must be that of the set now at 1.
        const IniFile saved = IniFile::load(paths.iniPath());
        QCOMPARE(saved.value(kCalibrationSection, "Ref set #"), QStringLiteral("1"));
        QCOMPARE(saved.value(kCalibrationSection, "Ref set identity"),
                 formatIdentity(*identityOfSet(file, CalKind::Reflection, 1)));

        purge("c");
        const QString gone = rememberedSetNotFoundMessage(file, CalKind::Reflection, "c");
        // The second start gives the message again only if closing the first one left the
        // remembered set in the settings and did not put the default in its place.
        for (int start = 0; start < 2; ++start) {  // said again until another set is chosen
            RecordingMessages messages;
            Program app(dir.path(), messages, false);
            QCOMPARE(app->session().RefCal.Header.Comment, kDefaultCalComment);
            QVERIFY2(messages.shown.contains(gone), qPrintable(messages.shown.join('\n')));
            app->mainWindow()->close();
        }
    }

    // The calibration window and the main program share one serial line. The test follows it from
    // an open main port to the window, through one measurement there, and back to a main sweep.
    void theCalibrationWindowTakesTheLineAndGivesItBack() {
        QTemporaryDir dir;
        RecordingMessages messages;
        Program app(dir.path(), messages, true, "open");
        app->session().paDelay = 10;
        TfrmMain& main = *app->mainWindow();
        QVERIFY(waitForSweep(app));  // the main port is open now
        auto* feature = main.findChild<GuiCalibrationFeature*>();
        QVERIFY(feature);
        QSignalSpy finished(feature, &GuiCalibrationFeature::calibrationFinished);
        main.actions().ToolButton22->trigger();
        // The window need not be there as soon as the action returns, so the clock is moved until
        // it is. The pointer is tested first, as it is null while no window is open.
        QVERIFY(app.drive->runUntil([&] { return feature->openWindow() && feature->openWindow()->isVisible(); }));
        QVERIFY(app->sweepCycle()->portHeldElsewhere());
        // Measure the open standard in the window, over the window's own port.
        auto* refWindow = qobject_cast<TfrmRefCalib*>(feature->openWindow());
        QVERIFY(refWindow);
        refWindow->btnRefOpenClick();
        // The click only starts the measurement. The session's flag shows when it is done, and the
        // window is not closed before that.
        QVERIFY(app.drive->runUntil([&] { return app->session().OpenR; }));
        feature->openWindow()->closeButton()->click();
        // The line counts as given back once the feature reports that it has finished, not at the
        // click on the close button, so the port is checked after this wait.
        QVERIFY(app.drive->runUntil([&] { return finished.count() == 1; }));
        QVERIFY(!app->sweepCycle()->portHeldElsewhere());
        QVERIFY(waitForSweep(app));
    }
};

QTEST_MAIN(GuiAppTest)
#include "gui_app_test.moc"

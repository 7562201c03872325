// The remembered session in the whole program: what the user left (sweep range and steps, the view,
// the window's size and place, the file dialogs' last folders) comes back at the next start on the
// same data folder, in a section of its own of the settings file.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/file_dialogs.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "setup/sweep_limits.h"

using namespace corvane;

namespace {

using Program = corvane::testing::ProgramOnManualClock;

// Triggers one sweep and drives the simulator until it has ended. Both spies are attached before
// the trigger, so a signal sent straight away is still counted. The result is true only if the
// sweep also completed exactly once; one that ends without completing gives false. The program
// must have been built with simulate set, because drive is null otherwise.
bool sweepOnce(Program& program) {
    QSignalSpy completed(program->sweepCycle(), &SweepCycle::sweepCompleted);
    QSignalSpy ended(program->sweepCycle(), &SweepCycle::sweepEnded);
    program->mainWindow()->actions().Singlesweep1->trigger();
    return program.drive->runUntil([&] { return ended.count() > 0; }) && completed.count() == 1;
}

// The constructor that takes a data folder has no parameter for file dialogs, so a test that
// answers them passes options instead. The simulator fields keep their defaults.
GuiOptions optionsFor(const QString& dataDir) {
    GuiOptions o;
    o.dataDir = dataDir;
    return o;
}

}  // namespace

// Apart from the last test, which starts from a settings file written by hand, each test runs the
// program twice on one temporary folder. The first run lives in an inner block, so it is destroyed
// before the second starts and the folder is all that the two runs share.
class RememberedSessionAppTest : public QObject {
    Q_OBJECT

private slots:
    void rangeStepsSmithViewAndAMovedWindowComeBackAfterExitAndStart() {
        QTemporaryDir dir;
        {
            // Declared before the program, which keeps a pointer to it, so that it is destroyed
            // after the program.
            RecordingMessages messages;
            Program app(dir.path(), messages, false);
            TfrmMain& main = *app->mainWindow();
            // The values differ from each other and give a centre that is easy to check: (13 + 15)
            // / 2 = 14.
            setSweepRange(app->session(), 13.0L, 15.0L);
            app->session().StepsToScan = 400;
            main.actions().tbSmith->trigger();
            QCOMPARE(main.currentView(), QStringLiteral("smith"));
            main.resize(900, 640);
            main.move(120, 80);
            main.close();  // saves the settings as "&Exit" does
        }
        // Read before the second program starts, so this is what the first run left on disk.
        const IniFile ini = IniFile::load(dir.filePath("corvane.INI"));
        QVERIFY(ini.sections().contains("Last session"));
        QCOMPARE(ini.value("VNA mode", "Mode"), QStringLiteral("Reflection"));  // the mode's own key

        RecordingMessages messages;
        Program again(dir.path(), messages, false);
        TfrmMain& main = *again->mainWindow();
        const Session& s = again->session();
        QCOMPARE(static_cast<double>(s.SweepStart), 13.0);
        QCOMPARE(static_cast<double>(s.SweepStop), 15.0);
        // The centre was not set by the test; it has to agree with the two restored ends.
        QCOMPARE(static_cast<double>(s.SweepCenter), 14.0);
        QCOMPARE(s.StepsToScan, 400);
        QCOMPARE(main.currentView(), QStringLiteral("smith"));
        // The toolbar button and the menu item must both show the restored view, not just the view
        // itself.
        QVERIFY(main.actions().tbSmith->isChecked());
        QVERIFY(main.actions().Smith1->isChecked());
        QCOMPARE(main.size(), QSize(900, 640));
        QCOMPARE(main.pos(), QPoint(120, 80));
    }

    void theTransmissionModeComesBack() {
        QTemporaryDir dir;
        {
            RecordingMessages messages;
            Program app(dir.path(), messages, false);
            app->mainWindow()->actions().tbTra->trigger();
            // The window is not closed in this run, so the settings are saved by an explicit call.
            QVERIFY(app->mainWindow()->SaveSetup());
        }
        RecordingMessages messages;
        Program again(dir.path(), messages, false);
        QVERIFY(again->mainWindow()->isTransmissionMode());
        // The first run never left the cartesian view, so only the mode may differ from a plain
        // start.
        QCOMPARE(again->mainWindow()->currentView(), QStringLiteral("cartesian"));
    }

    void theSingleFrequencyViewComesBackWithTheFirstSweep() {
        QTemporaryDir dir;
        {
            RecordingMessages messages;
            // Simulated in both runs, since sweepOnce needs the drive.
            Program app(dir.path(), messages, true);
            QVERIFY(sweepOnce(app));
            app->mainWindow()->actions().tbSingleFreqView->trigger();
            QCOMPARE(app->mainWindow()->currentView(), QStringLiteral("single"));
            QVERIFY(app->mainWindow()->SaveSetup());
        }
        RecordingMessages messages;
        Program again(dir.path(), messages, true);
        TfrmMain& main = *again->mainWindow();
        QCOMPARE(main.currentView(), QStringLiteral("cartesian"));  // nothing to show before a sweep
        // The remembered view has to wait for data silently; a message box at each start would be
        // wrong here.
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(sweepOnce(again));
        QCoreApplication::processEvents();  // the queued switch after the sweep
        QCOMPARE(main.currentView(), QStringLiteral("single"));
        QVERIFY(main.actions().tbSingleFreqView->isChecked());
    }

    void aFileDialogOpensInTheFolderLastChosenForItsKindOfFile() {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        // A second temporary folder, so the chosen path cannot lie in the program's own data
        // folder.
        const QString chosen = elsewhere.filePath("old.dat");
        {
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The folder is expected to be remembered even though the chosen file holds no chart.
            f.write("not chart data\r\n");
        }
        QString defaultFolder;
        {
            RecordingMessages messages;
            RecordingFileDialogs dialogs;
            dialogs.answers = {chosen};
            Program app(optionsFor(dir.path()), messages, &dialogs);
            app->mainWindow()->actions().Loaddata1->trigger();
            // QCOMPARE wants the same type on both sides, hence size_t(1) rather than a plain 1.
            QCOMPARE(dialogs.asked.size(), size_t(1));
            defaultFolder = dialogs.asked[0].folder;
            // If the default folder were already the chosen one, the check after the restart would
            // prove nothing. cleanPath evens out trailing separators.
            QVERIFY(QDir::cleanPath(defaultFolder) != QDir::cleanPath(elsewhere.path()));
            QVERIFY(app->mainWindow()->SaveSetup());
        }
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        Program again(optionsFor(dir.path()), messages, &dialogs);
        again->mainWindow()->actions().Loaddata1->trigger();
        QCOMPARE(dialogs.asked.size(), size_t(1));
        QCOMPARE(QDir::cleanPath(dialogs.asked[0].folder), QDir::cleanPath(elsewhere.path()));
        // The offered name moves along with the folder.
        if (!dialogs.asked[0].fileName.isEmpty())
            QVERIFY(dialogs.asked[0].fileName.startsWith(elsewhere.path()) ||
                    !QFileInfo(dialogs.asked[0].fileName).isAbsolute());

        // A remembered folder that is gone is passed over: the dialog opens in its own folder again.
        QVERIFY(elsewhere.remove());
        // The same program is still running, so the folder's existence has to be checked when the
        // dialog opens and not only at start-up. The record of dialogs keeps growing, hence the
        // count of 2 and index 1.
        again->mainWindow()->actions().Loaddata1->trigger();
        QCOMPARE(dialogs.asked.size(), size_t(2));
        QCOMPARE(QDir::cleanPath(dialogs.asked[1].folder), QDir::cleanPath(defaultFolder));
    }

    void aRememberedRangeBeyondTheInstrumentIsClampedAndAWindowOffEveryScreenComesBackOnOne() {
        QTemporaryDir dir;
        {
            // Written before the program exists, because the settings are picked up during its
            // start.
            IniFile ini(dir.filePath("corvane.INI"));
            ini.setValue("Last session", "Sweep start", "100");
            ini.setValue("Last session", "Sweep stop", "900");  // only with the extender
            ini.setValue("Last session", "Window X", "-5000");
            ini.setValue("Last session", "Window Y", "-5000");
            ini.setValue("Last session", "Window width", "700");
            ini.setValue("Last session", "Window height", "500");
            QVERIFY(ini.save().ok());
        }
        RecordingMessages messages;
        Program app(dir.path(), messages, false);
        QCOMPARE(static_cast<double>(app->session().SweepStart), 100.0);
        // Only the end outside the range moves: 900 becomes 200, while the start of 100 is kept.
        QCOMPARE(static_cast<double>(app->session().SweepStop), 200.0);
        TfrmMain& main = *app->mainWindow();
        // The remembered size survives although the position is rejected.
        QCOMPARE(main.size(), QSize(700, 500));
        // Checks the window's top left corner only; the rest of the window may still reach past
        // the screen.
        QVERIFY(main.screen()->availableGeometry().contains(main.pos()));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below.
QTEST_MAIN(RememberedSessionAppTest)
#include "remembered_session_app_test.moc"

// The scheduler in the whole program on the simulated antenna, its interval passing on the manual
// clock (no real waiting):
//  - three ticks write three files named after the moments of the ticks in "Scheduled", as BMP, PNG
//    or CSV; a CSV file is the "Export &all" file of the same sweep, byte for byte;
//  - a stalled instrument: its tick is skipped with a line in the window, and the next tick works;
//  - a file that cannot be written stops the schedule with a message;
//  - "Close" stops the schedule and switches "Keep traces" off; the close box leaves it running.
// CORVANE_SHOTS_DIR, when set, receives a picture of the window.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/gui_scheduler_feature.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "tools/scheduler.h"
#include "ui/tools/frm_scheduler.h"

using namespace corvane;

namespace {

const QDateTime kMorning(QDate(2026, 12, 26), QTime(9, 40, 12));

struct Program {
    QTemporaryDir dir;
    RecordingMessages messages;
    RecordingFileDialogs dialogs;
    std::unique_ptr<testing::ProgramOnManualClock> program;

    Program() {
        program = std::make_unique<testing::ProgramOnManualClock>(
            testing::ProgramOnManualClock::optionsFor(dir.path(), true, QStringLiteral("antenna:14.2")), messages,
            &dialogs);
        if (!app().mainWindow() || !program->drive) qFatal("the program did not start");
        main().resize(1000, 700);
        main().show();
        messages.clear();
        // The wall clock of the file names moves with the manual clock.
        feature().setWallClock(
            [this, start = program->clock.nowMs()] { return kMorning.addMSecs(program->clock.nowMs() - start); });
        feature().scheduler().setLocale(QLocale(QLocale::German, QLocale::Germany));
    }
    GuiApp& app() { return *program->app; }
    TfrmMain& main() { return *app().mainWindow(); }
    QAction* act(const char* name) { return corvane::testing::commandNamed(main().actions(), name); }
    GuiSchedulerFeature& feature() { return *app().schedulerFeature(); }
    TfrmScheduler& window() { return *feature().frmScheduler(); }
    QString folder() { return main().paths().folder(QStringLiteral("Scheduled")); }
    QStringList files() { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    bool runUntil(const std::function<bool()>& done) { return program->drive->runUntil(done); }
    QStringList logLines() { return window().log()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    void startWith(int choice) {
        act("Scheduler1")->trigger();
        // On the button's circle: the rest of its row is not the button's.
        QRadioButton* b = window().choice(choice);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        if (!b->isChecked()) qFatal("the choice was not taken");
        QTest::mouseClick(window().btnRun(), Qt::LeftButton);
    }
};

}  // namespace

class SchedulerAppTest : public QObject {
    Q_OBJECT

private slots:
    void threeTicksWriteThreeFilesOfEachKind() {
        struct Case {
            int choice;
            const char* suffix;
        };
        for (const Case c : {Case{0, ".bmp"}, Case{1, ".png"}, Case{3, ".csv"}}) {
            Program p;
            p.startWith(c.choice);
            TfrmScheduler& w = p.window();
            QVERIFY(w.isVisible());
            QCOMPARE(w.windowTitle(), QStringLiteral("Scheduler"));
            QCOMPARE(w.btnRun()->text(), QStringLiteral("Stop"));
            QVERIFY(p.runUntil([&] { return p.files().size() == 3; }));
            if (const QByteArray shots = qgetenv("CORVANE_SHOTS_DIR"); !shots.isEmpty() && c.choice == 3)
                w.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/scheduler-window.png"));
            const QString s = QString::fromLatin1(c.suffix);
            QCOMPARE(p.files(),
                     QStringList({"26_12_2026_09_40_32" + s, "26_12_2026_09_40_52" + s, "26_12_2026_09_41_12" + s}));
            QCOMPARE(p.logLines().size(), 3);
            QVERIFY(p.messages.shown.isEmpty());
            const QString last = p.folder() + p.files().last();
            if (c.choice == 3) {
                // The same file as "Export &all" of the sweep on screen.
                QTest::mouseClick(w.btnRun(), Qt::LeftButton);
                const QString exported = p.dir.path() + QStringLiteral("/AllData.csv");
                p.dialogs.answers = {exported};
                p.act("tbAll")->trigger();
                QFile a(last), b(exported);
                QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
                const QByteArray bytes = a.readAll();
                QVERIFY(bytes.size() > 1000);
                QCOMPARE(bytes, b.readAll());
            } else {
                const QImage picture(last);
                QVERIFY(!picture.isNull());
                QVERIFY(picture.width() > 300);
            }
        }
    }

    void aStalledInstrumentSkipsATickAndTheNextWorks() {
        Program p;
        p.startWith(3);
        QVERIFY(p.runUntil([&] { return p.files().size() == 1; }));
        SimFaults stall;
        stall.stall = true;
        p.app().simulator()->instrument().setFaults(stall);
        QVERIFY(p.runUntil(
            [&] { return p.logLines().size() >= 2 && p.logLines().last().contains(QStringLiteral("skipped")); }));
        QCOMPARE(p.files().size(), 1);
        // Logged in the window, not shown in a box: an unattended schedule would pile them up.
        QVERIFY2(p.messages.shown.isEmpty(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        p.app().simulator()->instrument().setFaults({});
        QVERIFY(p.runUntil([&] { return p.files().size() == 2; }));
        QVERIFY(p.feature().scheduler().running());
        // The file of the tick after the stall carries its own moment.
        QVERIFY(p.logLines().last().endsWith(p.files().last() + QStringLiteral(" written")));

        // A sweep of the user's own that fails is still shown in a box.
        QTest::mouseClick(p.window().btnRun(), Qt::LeftButton);
        p.app().simulator()->instrument().setFaults(stall);
        QSignalSpy failed(p.app().sweepCycle(), &SweepCycle::sweepFailed);
        p.act("Singlesweep1")->trigger();
        QVERIFY(p.runUntil([&] { return failed.count() > 0 && !p.messages.shown.isEmpty(); }));
    }

    void anUnwritableFileStopsTheSchedule() {
        Program p;
        QVERIFY(QDir(p.folder()).removeRecursively());
        QFile blocker(p.folder().chopped(1));  // a file where the folder was
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        p.startWith(3);
        QVERIFY(p.runUntil([&] { return !p.feature().scheduler().running(); }));
        QCOMPARE(p.window().btnRun()->text(), QStringLiteral("Start"));
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.shown[0].startsWith(QStringLiteral("The scheduler has stopped")));
        QVERIFY(p.messages.shown[0].contains(QStringLiteral("26_12_2026_09_40_32.csv")));
    }

    void closeStopsAndSwitchesKeepTracesOffTheCloseBoxDoesNot() {
        Program p;
        p.act("puKeepTraces")->trigger();
        p.act("smith_keeptraces")->trigger();
        QVERIFY(p.act("puKeepTraces")->isChecked() && p.act("smith_keeptraces")->isChecked());
        p.startWith(2);  // "Show all in same graph": sweeps only
        p.window().close();
        QVERIFY(!p.window().isVisible());
        QVERIFY(p.feature().scheduler().running());
        QSignalSpy sweeps(p.app().sweepCycle(), &SweepCycle::sweepCompleted);
        QVERIFY(p.runUntil([&] { return sweeps.count() == 2; }));
        QVERIFY(p.files().isEmpty());

        p.act("Scheduler1")->trigger();
        QCOMPARE(p.window().btnRun()->text(), QStringLiteral("Stop"));
        QTest::mouseClick(p.window().Button1(), Qt::LeftButton);
        QVERIFY(!p.window().isVisible());
        QVERIFY(!p.feature().scheduler().running());
        QVERIFY(!p.act("puKeepTraces")->isChecked() && !p.act("smith_keeptraces")->isChecked());
        QCOMPARE(p.window().btnRun()->text(), QStringLiteral("Start"));
    }
};

QTEST_MAIN(SchedulerAppTest)
#include "scheduler_app_test.moc"

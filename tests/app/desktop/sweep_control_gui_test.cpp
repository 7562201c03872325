// The sweep-control feature installed in the real main window, with the real serial port and the
// sweep cycle against the simulated instrument, on the offscreen platform; the cycle's and the
// simulator's timers on a manual clock, moved on whenever the line is at rest.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_control.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/mode_switches.h"
#include "link/serial_transport.h"
#include "link/sweep_cycle.h"
#include "setup/sweep_limits.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "support/manual_clock.h"
#include "support/pty_drive.h"
#include "ui/setup/frm_freq_preset_edit.h"
#include "ui/setup/frm_num_entry.h"

using namespace corvane;
using corvane::testing::ManualClock;
using corvane::testing::PtyDrive;

namespace {

// Narrows to double because the expected values are written as double literals: 0.01L stored in
// the session then compares equal to 0.01 under QCOMPARE, which allows doubles a small relative
// tolerance.
double v(Extended x) { return static_cast<double>(x); }

// Compares member by member: the checked and enabled flags of each trace item first, then the two
// menu checks and the Smith button. A member added to ModeSwitchState goes unnoticed by these
// tests until it is compared here too.
bool sameState(const ModeSwitchState& a, const ModeSwitchState& b) {
    for (int i = 0; i < kTraceItemCount; ++i)
        if (a.traces[i].checked != b.traces[i].checked || a.traces[i].enabled != b.traces[i].enabled) return false;
    return a.reflectionMenuChecked == b.reflectionMenuChecked &&
           a.transmissionMenuChecked == b.transmissionMenuChecked && a.smithButtonEnabled == b.smithButtonEnabled;
}

}  // namespace

// Qt Test uses one object of this class for all test functions and calls init() before and
// cleanup() after each. Whatever a test changes in the members therefore has to be rebuilt or
// reset in init(), or it leaks into the next test.
class SweepControlGuiTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    // Held by value, so it outlives the simulator, the cycle and the drive, which are given its
    // address or a reference and are destroyed in cleanup().
    ManualClock clock;
    std::unique_ptr<PtySimulator> sim;
    std::unique_ptr<PtyDrive> drive;
    // Not released in cleanup(); the next init() replaces it. That is in order because the window
    // and the cycle, both built on the session, are gone by then.
    std::unique_ptr<Session> session;
    RecordingMessages messages;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<SerialTransport> transport;
    std::unique_ptr<SweepCycle> cycle;
    // Made anew by init() for the current window and cycle. cleanup() does not delete it, so use
    // it only inside a test function.
    GuiSweepControl* feature = nullptr;
    // what the feature did to the views
    FreqAxisRange axis{0.01L, 200};
    // Captions and mode switches are appended in call order, so the tests read the last entry to
    // see the state the views ended up in.
    QStringList captions;
    std::vector<ModeSwitchState> modeSwitches;
    int chartRedraws = 0;
    int smithClears = 0;
    int completed = 0;

    // Takes a pointer to member, so a misspelt command fails to compile; the overload by name can
    // only find out at run time.
    QAction* act(MainActionMember command) { return main->actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        // The declared commands come first, then a search through the window's children by object
        // name. The result is null when neither knows the name.
        QAction* a = corvane::testing::commandNamed(main->actions(), name);
        return a ? a : main->findChild<QAction*>(QString::fromLatin1(name));
    }

private slots:
    // The order matters: the simulator must be running before its client path is handed to the
    // cycle, and the view hooks are filled in before install() and the first display, so that
    // calls made during start-up are recorded too.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        PtyOptions options;
        // The simulator and the cycle share this clock, so one advance moves the timers of both
        // sides together.
        options.clock = &clock;
        sim = std::make_unique<PtySimulator>(SimConfig(), options);
        QString error;
        QVERIFY2(sim->start(&error), qPrintable(error));
        session = Session::create();
        messages.clear();
        // The program's files go into this test's own temporary directory, so settings written by
        // one test are not found by another.
        main = std::make_unique<TfrmMain>(*session, messages, AppPaths::inDirectory(dir->path()));
        transport = std::make_unique<SerialTransport>();
        cycle = std::make_unique<SweepCycle>(*session, messages, *transport, clock);
        cycle->setPortName(sim->clientPath());
        drive = std::make_unique<PtyDrive>(clock, *sim, *transport);
        completed = 0;
        connect(cycle.get(), &SweepCycle::sweepCompleted, this, [this] { ++completed; });

        feature = new GuiSweepControl(*main, *cycle);
        SweepViewHooks& h = feature->viewHooks();
        axis = {0.01L, 200};
        captions.clear();
        modeSwitches.clear();
        chartRedraws = smithClears = 0;
        // The axis is a plain member standing in for the chart: a test sets it to play the user's
        // zoom, and reads it back to see what the feature wrote through setFrequencyAxis.
        h.frequencyAxis = [this]() -> std::optional<FreqAxisRange> { return axis; };
        h.setFrequencyAxis = [this](Extended low, Extended high) { axis = {low, high}; };
        h.setChartCaption = [this](const QString& c) { captions << c; };
        h.applyModeSwitch = [this](const ModeSwitchState& s) { modeSwitches.push_back(s); };
        h.clearAndRedrawChart = [this] { ++chartRedraws; };
        h.clearSmith = [this] { ++smithClears; };
        feature->install();

        main->FormCreate();
        session->paDelay = 10;
        session->RefCal.Header.Mode = 1;
        // Both calibration sets span the same 0.01 to 200 as the axis, so a default sweep lies
        // inside them. Tests of the limits narrow a set themselves.
        session->RefCal.Header.Start = 0.01L;
        session->RefCal.Header.Stop = 200;
        // The two comments differ so that a chart caption tells which set was chosen.
        session->RefCal.Header.Comment = QStringLiteral("ref set");
        session->TraCal.Header.Mode = 0;
        session->TraCal.Header.Start = 0.01L;
        session->TraCal.Header.Stop = 200;
        session->TraCal.Header.Comment = QStringLiteral("tra set");
        main->FormShow();
        main->show();
    }

    // Users go before what they use: the drive refers to the simulator and the transport, and the
    // cycle to the transport. The directory goes last, as its destructor removes the files.
    void cleanup() {
        drive.reset();
        cycle.reset();
        transport.reset();
        main.reset();
        sim.reset();
        dir.reset();
    }

    void commandsAreShownAndTheFirstDisplayRunsTheExtenderSwitch() {
        for (const char* n : {"Singlesweep1", "Continoussweeping1", "Enterfrequencyandsteps1", "Presetfrequencyranges1",
                              "Presetfrequencies1", "mmExtender", "Reflection2", "ransmission2", "tbRun",
                              "tbSingleSweep", "Enterfrequency1", "Enterpresetfrequency1", "tbRef", "tbTra",
                              "tbEdtPreset", "tbFreqExtender", "puKeeps11s21"})
            QVERIFY2(act(n)->isVisible(), n);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(v(session->SweepStart), 0.01);
        QCOMPARE(v(session->SweepStop), 200.0);
        QCOMPARE(session->StepsToScan, 800);
        QCOMPARE(v(axis.high), 200.0);
        // widgetForAction() gives null when the action is not on that bar, hence the check before
        // the pointer is used.
        QWidget* single = main->toolbar(QStringLiteral("tbarRun"))->widgetForAction(act(&MainActions::tbSingleSweep));
        QVERIFY(single);
        // With this policy a right click emits customContextMenuRequested() and leaves the menu to
        // whoever is connected.
        QCOMPARE(single->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void singleSweepRunsAgainstTheSimulator() {
        // 100 steps make 101 points, as both ends of the range are measured.
        session->StepsToScan = 100;
        setSweepRange(*session, 1, 30);
        axis = {1, 30};
        act(&MainActions::Singlesweep1)->trigger();
        QVERIFY(drive->runUntil([&] { return completed == 1; }));
        QCOMPARE(sim->instrument().lastSweep().mode, 1);
        QCOMPARE(sim->instrument().lastSweep().points, 101);
        QVERIFY(session->FirstSweepDone);

        // with the generator button down nothing is sent
        act(&MainActions::tbGen)->setChecked(true);
        // The sweep above has filled the log; without clearing it the check for an empty log would
        // fail on those old lines.
        sim->instrument().clearLog();
        act(&MainActions::tbSingleSweep)->trigger();
        // An empty log means something only after time has passed: a sweep started by a timer
        // would show up within this advance.
        QVERIFY(drive->advance(1000));
        QVERIFY(sim->instrument().receivedLines().isEmpty());
        QVERIFY(!session->Measuring);
    }

    void outsideTheCalibrationNothingReachesTheInstrument() {
        session->RefCal.Header.Start = 1;
        session->RefCal.Header.Stop = 100;
        // Only the low end lies outside 1 to 100, yet both ends are replaced: 0.5 becomes 1, and
        // 50 becomes 100. The axis takes the whole calibrated range instead of being clipped at
        // one end.
        axis = {0.5L, 50};
        act(&MainActions::tbSingleSweep)->trigger();
        QCOMPARE(messages.shown, QStringList{kOutsideCalibrationMessage});
        QCOMPARE(v(axis.low), 1.0);
        QCOMPARE(v(axis.high), 100.0);
        QVERIFY(drive->advance(1000));
        // Counts from the start of the simulator, so it also shows that start-up sent nothing.
        QCOMPARE(sim->bytesReceived(), 0);
    }

    void continuousSweepingItemAndButtonStayInStep() {
        session->StepsToScan = 1000;
        QCOMPARE(act(&MainActions::Continoussweeping1)->text(), QStringLiteral("&Continous sweeping"));
        act(&MainActions::Continoussweeping1)->trigger();
        QVERIFY(act(&MainActions::tbRun)->isChecked());
        QVERIFY(act(&MainActions::Continoussweeping1)->isChecked());
        QCOMPARE(act(&MainActions::Continoussweeping1)->text(), QStringLiteral("Stop &Continous sweeping"));
        QVERIFY(!act(&MainActions::tbSingleSweep)->isEnabled());
        QVERIFY(!act(&MainActions::rcCurOnOff)->isChecked());
        QVERIFY(feature->control().isContinuous());
        QCOMPARE(feature->control().runTimer().interval(), 696);

        // trigger() flips a checkable action. The menu item has already pressed this button, so
        // the same call now releases it and stops the sweeping.
        act(&MainActions::tbRun)->trigger();  // the button itself, up again
        QVERIFY(!feature->control().isContinuous());
        QVERIFY(!act(&MainActions::Continoussweeping1)->isChecked());
        QCOMPARE(act(&MainActions::Continoussweeping1)->text(), QStringLiteral("&Continous sweeping"));
        QVERIFY(act(&MainActions::tbSingleSweep)->isEnabled());
        QVERIFY(act(&MainActions::rcCurOnOff)->isChecked());
    }

    void extenderButtonAndMenuItemMirrorEachOther() {
        act(&MainActions::tbFreqExtender)->trigger();
        QVERIFY(session->Extender);
        QVERIFY(act(&MainActions::mmExtender)->isChecked());
        QCOMPARE(messages.shown, QStringList{kWrongRefSetExtender});
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Corvane w/ FREQUENCY EXTENDER ver.")));
        QCOMPARE(v(session->SweepStart), 10.0);
        QCOMPARE(v(session->SweepStop), 1500.0);
        QCOMPARE(v(axis.low), 10.0);
        QCOMPARE(v(axis.high), 1500.0);

        // Messages accumulate; cleared here so that the check below covers only the switch back.
        messages.clear();
        // Switched on by the button and off by the menu item, so the mirroring is tested in both
        // directions.
        act(&MainActions::mmExtender)->trigger();
        QVERIFY(!session->Extender);
        QVERIFY(!act(&MainActions::tbFreqExtender)->isChecked());
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Corvane ver.")));
        QCOMPARE(v(session->SweepStop), 200.0);
    }

    void modeItemsPressTheButtonsAndSwitchTheViews() {
        act(&MainActions::ransmission2)->trigger();
        QVERIFY(act(&MainActions::tbTra)->isChecked());
        QVERIFY(!act(&MainActions::tbRef)->isChecked());
        QCOMPARE(captions.last(), QStringLiteral("tra set"));
        QVERIFY(!modeSwitches.empty());
        QVERIFY(sameState(modeSwitches.back(), Transmission()));
        // The counters were zeroed before the first display, so exactly 1 also shows that start-up
        // cleared neither chart.
        QCOMPARE(chartRedraws, 1);
        QCOMPARE(smithClears, 1);

        act(&MainActions::Reflection2)->trigger();
        QVERIFY(act(&MainActions::tbRef)->isChecked());
        QCOMPARE(captions.last(), QStringLiteral("ref set"));
        QVERIFY(sameState(modeSwitches.back(), Reflection()));

        // "Measure/View s11&s21": the kept-data variants, and the chart is not cleared on a mode change
        act(&MainActions::puKeeps11s21)->trigger();
        QVERIFY(session->KeepS11S21);
        QVERIFY(sameState(modeSwitches.back(), S11Reflection()));
        // Remembered instead of a fixed number, because the steps above may have redrawn the
        // chart; only the mode change that follows must not.
        const int redraws = chartRedraws;
        act(&MainActions::tbTra)->trigger();
        QVERIFY(sameState(modeSwitches.back(), S21Transmission()));
        QCOMPARE(chartRedraws, redraws);
        // Switched off while in transmission, so the plain variant of the current mode comes back,
        // not the one in which keeping began.
        act(&MainActions::puKeeps11s21)->trigger();
        QVERIFY(!session->KeepS11S21);
        QVERIFY(sameState(modeSwitches.back(), Transmission()));
    }

    void entryAndPresetWindowsOpenFromTheirCommandsAndKeys() {
        act(&MainActions::Enterfrequencyandsteps1)->trigger();
        QVERIFY(feature->frmNumEntry()->isVisible());
        // Closed in between, so that the next visibility check proves the second command opens the
        // window by itself.
        feature->frmNumEntry()->close();
        act(&MainActions::Enterfrequency1)->trigger();
        QVERIFY(feature->frmNumEntry()->isVisible());
        feature->frmNumEntry()->close();

        act(&MainActions::tbEdtPreset)->trigger();
        QVERIFY(feature->frmFreqPresetEdit()->isVisible());
        QVERIFY(!feature->frmFreqPresetEdit()->isChooseMode());
        // The window is still open in edit mode; the command has to turn it to choose mode in
        // place.
        act(&MainActions::Presetfrequencyranges1)->trigger();
        QVERIFY(feature->frmFreqPresetEdit()->isChooseMode());
        QCOMPARE(feature->frmFreqPresetEdit()->windowTitle(), QStringLiteral("Preset frequencies"));
        feature->frmFreqPresetEdit()->close();

        // keyboard steps 1 and 2, typed into the main window
        QWidget* target = main->centralWidget();
        target->setFocusPolicy(Qt::StrongFocus);
        main->activateWindow();
        target->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // Focus changes arrive through the event loop, so this polls instead of checking once.
        QTRY_VERIFY(QApplication::focusWidget() == target);
        QTest::keyClick(target, 's');
        QVERIFY(feature->frmNumEntry()->isVisible());
        QVERIFY(!feature->frmFreqPresetEdit()->isVisible());
        feature->frmNumEntry()->close();
        main->activateWindow();
        target->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() == target);
        // Case matters: 's' opened the entry window, 'S' opens the presets in choose mode. Each
        // key is checked to leave the other window closed.
        QTest::keyClick(target, 'S');
        QVERIFY(feature->frmFreqPresetEdit()->isVisible());
        QVERIFY(feature->frmFreqPresetEdit()->isChooseMode());
        QVERIFY(!feature->frmNumEntry()->isVisible());
    }

    void entryCommitReachesTheChartAxis() {
        act(&MainActions::Enterfrequencyandsteps1)->trigger();
        TfrmNumEntry* w = feature->frmNumEntry();
        auto* start = w->findChild<QLineEdit*>(QStringLiteral("nioStart"));
        auto* stop = w->findChild<QLineEdit*>(QStringLiteral("nioStop"));
        QTest::keyClicks(start, QStringLiteral("3.5"));
        QTest::keyClick(start, Qt::Key_Return);
        QTest::keyClicks(stop, QStringLiteral("7.5"));
        QTest::keyClick(stop, Qt::Key_Return);
        // The typed values are taken over here; the span then follows as 7.5 - 3.5 = 4.
        w->btnUseClick();
        QCOMPARE(v(axis.low), 3.5);
        QCOMPARE(v(axis.high), 7.5);
        QCOMPARE(v(session->SweepSpan), 4.0);
    }

    void presetDropDownOffersTheRangesFromTheSettingsFile() {
        IniFile ini = IniFile::load(main->paths().iniPath());
        // Written and saved before the menu is filled, since the entries are expected to reflect
        // the file. Only the start is set here: with the stop of 8 checked below, the span is 8 -
        // 7 = 1.
        ini.writeReal(QStringLiteral("Preset scan"), QStringLiteral("40m start"), 7.0L);
        QVERIFY(ini.save().ok());
        QMenu* drop = main->menu(QStringLiteral("drpdwnPreset"));
        feature->fillPresetDropDown();
        QCOMPARE(drop->actions().size(), 24);
        QVERIFY(drop->actions()[3]->text().startsWith(QStringLiteral("40m")));
        QVERIFY(drop->actions()[14]->text().startsWith(QStringLiteral("23m")));
        QToolBar* runBar = main->toolbar(QStringLiteral("tbarRun"));
        QAction* dropDown = runBar->findChild<QAction*>(QStringLiteral("drpdwnPresetButton"));
        QVERIFY(dropDown);
        auto* button = qobject_cast<QToolButton*>(runBar->widgetForAction(dropDown));
        QVERIFY(button);
        QCOMPARE(button->defaultAction()->menu(), drop);
        // InstantPopup opens the menu on the press itself, without triggering an action of the
        // button.
        QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
        drop->actions()[3]->trigger();
        QCOMPARE(v(session->SweepStart), 7.0);
        QCOMPARE(v(session->SweepStop), 8.0);
        QCOMPARE(v(axis.low), 7.0);
        QCOMPARE(v(session->SweepSpan), 1.0);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(SweepControlGuiTest)
#include "sweep_control_gui_test.moc"

// The sweep windows and the calibration windows in the whole program, opened and used the way a user
// does: menu items, keys, clicks into fields, typing, buttons. What they change must arrive in the main
// window (the chart's frequency axis and caption, the sweep, the set in use). The simulated instrument
// is on a pseudo-terminal behind the real serial stack; the program's timers run on a manual clock,
// moved on whenever that line is at rest.
//
// With CORVANE_SHOTS=<folder> set, every window is also saved there as a PNG for looking at.

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/gui_calibration_feature.h"
#include "app/desktop/gui_cartesian_feature.h"
#include "app/desktop/gui_simulator_menu.h"
#include "app/desktop/gui_sweep_control.h"
#include "app/desktop/sim_auto_calibration.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "ui/calibration/cal_standard_frame_widget.h"
#include "ui/calibration/frm_load_cal_r.h"
#include "ui/calibration/frm_load_cal_t.h"
#include "ui/calibration/frm_ref_calib.h"
#include "ui/calibration/frm_tra_calib.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"
#include "ui/setup/frm_freq_preset_edit.h"
#include "ui/setup/frm_num_entry.h"

using namespace corvane;

namespace {

double v(Extended x) { return static_cast<double>(x); }

void shot(QWidget* w, const QString& name) {
    QVERIFY(!w->grab().isNull());
    const QString folder = qEnvironmentVariable("CORVANE_SHOTS");
    if (!folder.isEmpty()) w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

template <typename T>
T* child(QObject* parent, const char* name) {
    T* c = parent->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no child %s", name);
    return c;
}

QStringList labelTexts(QWidget* w) {
    QStringList texts;
    for (const QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
    return texts;
}

}  // namespace

class UserWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    RecordingMessages messages;
    std::unique_ptr<testing::ProgramOnManualClock> program;
    GuiApp* app = nullptr;

    // Lets the program's time run until done() holds.
    bool runUntil(const std::function<bool()>& done) { return program->drive->runUntil(done); }

    TfrmMain& main() { return *app->mainWindow(); }
    QAction* act(MainActionMember command) { return main().actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        QAction* a = corvane::testing::commandNamed(main().actions(), name);
        return a ? a : main().findChild<QAction*>(QString::fromLatin1(name));
    }
    CartesianView& chart() { return main().findChild<CartesianFeature*>()->view(); }
    QString chartCaption() { return chart().rc()->model().caption(); }
    GuiSweepControl& sweep() { return *main().findChild<GuiSweepControl*>(); }
    GuiCalibrationFeature& calibration() { return *main().findChild<GuiCalibrationFeature*>(); }

    // Gives the focus to a field by clicking it, as a user does, and types into it.
    // A key typed into the main window once it is the active one again (the offscreen platform does
    // not hand the activation back by itself when a window closes, as a desktop does). The keyboard
    // sends it to the control that has the focus there.
    void typeIntoMain(char key) {
        main().activateWindow();
        QApplication::setActiveWindow(&main());
        QTRY_COMPARE(QApplication::activeWindow(), &main());
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &main() ? focus : &main(), key);
    }
    // A double-click as the window system delivers it: press, release, double-click, release.
    static void doubleClick(QTableWidget* grid, int row, int column) {
        const QPoint at = grid->visualItemRect(grid->item(row, column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // A click delivered through the window system, which drops it when a modal window blocks the
    // window that holds the control.
    static void clickThroughWindowSystem(QWidget* control) {
        QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(control->window(), control->rect().center()));
    }
    static void clickAndType(QLineEdit* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, text);
    }
    bool sweepOnce() {
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        act(&MainActions::Singlesweep1)->trigger();
        return runUntil([&] { return done.count() > 0; });
    }
    // ToolButton22 and the main port stepping aside: returns the calibration window once it is open.
    CalibrationWindow* openCalibrationWindow() {
        act(&MainActions::ToolButton22)->trigger();
        if (!runUntil([this] { return calibration().stage() == GuiCalibrationFeature::Stage::WindowOpen; }))
            return nullptr;
        CalibrationWindow* w = calibration().openWindow();
        return QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }
    bool measure(CalibrationWindow* w, const char* button) {
        QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
        return runUntil([w] { return !w->acquisition().measuring(); });
    }
    bool calibrationSequenceEnded() {
        return runUntil([this] { return calibration().stage() == GuiCalibrationFeature::Stage::Idle; });
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        messages.clear();
        program = std::make_unique<testing::ProgramOnManualClock>(
            testing::ProgramOnManualClock::optionsFor(dir->path(), true, QStringLiteral("r:50")), messages);
        app = program->app.get();
        QVERIFY(app->mainWindow() && program->drive);
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        app->session().paDelay = 10;
        messages.clear();
    }
    void cleanup() {
        app = nullptr;
        program.reset();
        dir.reset();
    }

    void sweepEntryWindowTakesARangeToTheChartAndTheSweep() {
        act(&MainActions::Enterfrequencyandsteps1)->trigger();
        TfrmNumEntry* e = sweep().frmNumEntry();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QCOMPARE(e->windowTitle(), QStringLiteral("Sweep entry"));
        QStringList boxes;
        for (const QGroupBox* b : e->findChildren<QGroupBox*>()) boxes << b->title();
        QCOMPARE(boxes, (QStringList{"New sweep settings", "Current sweep settings"}));
        const QStringList texts = labelTexts(e);
        for (const char* t : {"Sweep start", "Sweep stop", "Sweep center", "Sweep span", "Steps in sweep",
                              ".............OR.............", ".............AND............."})
            QCOMPARE(texts.count(QString::fromLatin1(t)), 2);
        QCOMPARE(child<QPushButton>(e, "btnUse")->text(), QStringLiteral("&Use"));
        QCOMPARE(child<QPushButton>(e, "btnUse")->toolTip(), QStringLiteral("Accept and transfer data"));
        QCOMPARE(child<QPushButton>(e, "btnClose")->text(), QStringLiteral("&Close"));
        QVERIFY(e->width() < 800 && e->height() < 500);
        shot(e, "entry-opened");

        auto* start = child<QLineEdit>(e, "nioStart");
        auto* stop = child<QLineEdit>(e, "nioStop");
        auto* center = child<QLineEdit>(e, "nioCenter");
        auto* span = child<QLineEdit>(e, "nioSpan");
        // Start, Tab, stop, Tab: the steps field comes next, center and span being locked.
        clickAndType(start, "1");
        QVERIFY(TfrmNumEntry::isLocked(center) && TfrmNumEntry::isLocked(span));
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stop);
        QTest::keyClicks(stop, "30");
        QTest::keyClick(stop, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("nioSteps"));
        QTest::keyClicks(QApplication::focusWidget(), "500");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnUse"));
        QCOMPARE(child<QLabel>(e, "nlFreqCenter")->isVisible(), false);
        QCOMPARE(child<QLabel>(e, "nlFreqLow")->text(), QStringLiteral("1.0000"));
        QCOMPARE(child<QLabel>(e, "nlFreqHigh")->text(), QStringLiteral("30.0000"));
        QCOMPARE(child<QLabel>(e, "nlSteps")->text(), QStringLiteral("500"));
        shot(e, "entry-start-stop-typed");
        QTest::mouseClick(child<QPushButton>(e, "btnUse"), Qt::LeftButton);
        QVERIFY(!e->isVisible());
        QCOMPARE(chart().frequencyLow(), 1.0);
        QCOMPARE(chart().frequencyHigh(), 30.0);
        QCOMPARE(app->session().StepsToScan, 500);
        QCOMPARE(child<QSlider>(&main(), "tbSc")->maximum(), 500);  // the Smith chart's sweep cursor
        QVERIFY(messages.shown.isEmpty());

        QVERIFY(sweepOnce());
        const Session& s = app->session();
        QVERIFY(std::abs(s.MeasData.Freq[0] - 1.0) < 1e-3);
        // 501 points, one step of 29 / 501 apart: the last one a step below the stop.
        QVERIFY(std::abs(s.MeasData.Freq[500] - (1.0 + 500 * 29.0 / 501)) < 1e-3);
        QCOMPARE(chart().frequencyLow(), 1.0);
        shot(&main(), "main-after-entry-sweep");

        // The "s" key opens it again with the committed range; a click on the center field takes that
        // pair, locked by the focus the window opened with.
        typeIntoMain('s');
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QCOMPARE(child<QLabel>(e, "nlFreqCenter")->text(), QStringLiteral("15.5000"));
        QCOMPARE(child<QLabel>(e, "nlSpan")->text(), QStringLiteral("29.0000"));
        clickAndType(start, "");
        QVERIFY(TfrmNumEntry::isLocked(center));
        clickAndType(center, "100");
        QCOMPARE(QApplication::focusWidget(), center);
        QVERIFY(!TfrmNumEntry::isLocked(center) && !TfrmNumEntry::isLocked(span));
        QVERIFY(TfrmNumEntry::isLocked(start) && TfrmNumEntry::isLocked(stop));
        QCOMPARE(center->text(), QStringLiteral("100"));
        QVERIFY(child<QLabel>(e, "nlFreqLow")->isHidden() && child<QLabel>(e, "nlFreqHigh")->isHidden());
        clickAndType(span, "10");
        shot(e, "entry-center-span-typed");
        QTest::mouseClick(child<QPushButton>(e, "btnUse"), Qt::LeftButton);
        QCOMPARE(chart().frequencyLow(), 95.0);
        QCOMPARE(chart().frequencyHigh(), 105.0);
        QCOMPARE(v(app->session().SweepCenter), 100.0);
    }

    void presetWindowChoosesRowsAndBlocksAndEditsCells() {
        // Choose mode from "&Preset frequency ranges".
        act(&MainActions::Presetfrequencyranges1)->trigger();
        TfrmFreqPresetEdit* p = sweep().frmFreqPresetEdit();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QCOMPARE(p->windowTitle(), QStringLiteral("Preset frequencies"));
        QVERIFY(!child<QPushButton>(p, "btnSave")->isVisible());
        const QStringList texts = labelTexts(p);
        for (const char* t : {"HF bands", "VHF bands", "UHF bands", "Other combinations"})
            QVERIFY2(texts.contains(QString::fromLatin1(t)), t);
        for (int g = 0; g < 4; ++g) {
            QTableWidget* grid = p->grid(g);
            QHeaderView* rows = grid->verticalHeader();
            // Every row name and both columns whole, without scrolling.
            QVERIFY2(rows->width() >= rows->sizeHint().width(), qPrintable(grid->objectName()));
            QVERIFY(grid->viewport()->width() >= grid->columnWidth(0) + grid->columnWidth(1));
            QVERIFY(grid->viewport()->height() >= grid->rowCount() * rows->defaultSectionSize());
            QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Start (MHz)"));
            QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("End (MHz)"));
        }
        QCOMPARE(p->grid(3)->verticalHeaderItem(6)->text(), QStringLiteral("User 1"));
        shot(p, "preset-choose");

        // With the sweep entry open beside it: a block 80m ... 20m, chosen by a double-click inside it.
        act(&MainActions::Enterfrequencyandsteps1)->trigger();
        QTableWidget* hf = p->grid(0);
        const auto row = [hf](int r) { return hf->visualItemRect(hf->item(r, 0)).center(); };
        QTest::mouseClick(hf->viewport(), Qt::LeftButton, {}, row(1));
        QTest::mouseClick(hf->viewport(), Qt::LeftButton, Qt::ShiftModifier, row(5));
        shot(p, "preset-block-selected");
        doubleClick(hf, 3, 0);
        QVERIFY(!p->isVisible());
        QCOMPARE(v(app->session().SweepStart), 3.0);
        QCOMPARE(v(app->session().SweepStop), 14.9);
        QCOMPARE(chart().frequencyLow(), 3.0);
        QCOMPARE(chart().frequencyHigh(), 14.9);
        // The open sweep entry shows the chosen range as the current one, so "&Use" keeps it.
        TfrmNumEntry* e = sweep().frmNumEntry();
        QCOMPARE(child<QLabel>(e, "nlFreqLow")->text(), QStringLiteral("3.0000"));
        QCOMPARE(child<QLabel>(e, "nlFreqHigh")->text(), QStringLiteral("14.9000"));
        QTest::mouseClick(child<QPushButton>(e, "btnUse"), Qt::LeftButton);
        QCOMPARE(chart().frequencyHigh(), 14.9);
        QVERIFY(sweepOnce());
        QVERIFY(std::abs(app->session().MeasData.Freq[0] - 3.0) < 1e-3);

        // The "S" key, then a plain double-click on one row.
        typeIntoMain('S');
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QVERIFY(p->isChooseMode());
        doubleClick(hf, 3, 1);
        QCOMPARE(v(app->session().SweepStart), 6.5);
        QCOMPARE(v(app->session().SweepStop), 8.0);

        // Edit mode from "&Edit Preset frequencies": a cell typed over and saved.
        act(&MainActions::Presetfrequencies1)->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QCOMPARE(p->windowTitle(), QStringLiteral("Edit preset frequencies"));
        QTableWidget* other = p->grid(3);
        doubleClick(other, 6, 1);
        QVERIFY(p->isVisible());  // a double-click edits in this mode
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        static_cast<QLineEdit*>(editor)->selectAll();
        QTest::keyClicks(editor, "150");
        QTest::keyClick(editor, Qt::Key_Return);
        shot(p, "preset-edit");
        QTest::mouseClick(child<QPushButton>(p, "btnSave"), Qt::LeftButton);
        QVERIFY(!p->isVisible());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(IniFile::load(main().paths().iniPath()).value("Preset scan", "User 1 end"), QStringLiteral("150"));
        act(&MainActions::Presetfrequencyranges1)->trigger();
        QCOMPARE(other->item(6, 1)->text(), QStringLiteral("150"));
    }

    void singleSweepButtonItsMenuTheRunButtonAndThePresetDropDown() {
        QToolBar* run = main().toolbar(QStringLiteral("tbarRun"));
        QVERIFY(run && run->isVisible());
        QWidget* single = run->widgetForAction(act(&MainActions::tbSingleSweep));
        QVERIFY(single && single->isVisible());
        QCOMPARE(act(&MainActions::tbSingleSweep)->toolTip(),
                 QStringLiteral("Single sweep - right click to select frequency and steps to scan"));
        // Right click: the menu with "Enter frequency" and "Enter preset frequency".
        QMenu* puSingle = main().menu(QStringLiteral("puSingle"));
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, single->rect().center(),
                                     single->mapToGlobal(single->rect().center()));
        QApplication::sendEvent(single, &rightClick);
        QTRY_VERIFY(puSingle->isVisible());
        QCOMPARE(act(&MainActions::Enterfrequency1)->text(), QStringLiteral("Enter frequency"));
        QCOMPARE(act(&MainActions::Enterpresetfrequency1)->text(), QStringLiteral("Enter preset frequency"));
        shot(puSingle, "single-sweep-menu");
        act(&MainActions::Enterpresetfrequency1)->trigger();
        puSingle->close();
        QVERIFY(QTest::qWaitForWindowExposed(sweep().frmFreqPresetEdit()));
        QVERIFY(sweep().frmFreqPresetEdit()->isChooseMode());
        sweep().frmFreqPresetEdit()->close();

        // The preset drop-down beside it: "40m" becomes the sweep, which the Single button then runs.
        QMenu* presets = main().menu(QStringLiteral("drpdwnPreset"));
        QAction* forty = nullptr;
        for (QAction* a : presets->actions())
            if (a->text().startsWith(QStringLiteral("40m"))) forty = a;
        QVERIFY(forty);
        forty->trigger();
        QCOMPARE(chart().frequencyLow(), 6.5);
        QCOMPARE(chart().frequencyHigh(), 8.0);
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        QTest::mouseClick(single, Qt::LeftButton);
        QVERIFY(runUntil([&] { return done.count() == 1; }));
        QVERIFY(std::abs(app->session().MeasData.Freq[0] - 6.5) < 1e-3);

        // Run: continuous sweeping, the menu item's caption follows and Single is held off.
        QWidget* runButton = run->widgetForAction(act(&MainActions::tbRun));
        QTest::mouseClick(runButton, Qt::LeftButton);
        QVERIFY(act(&MainActions::tbRun)->isChecked());
        QCOMPARE(act(&MainActions::Continoussweeping1)->text(), QStringLiteral("Stop &Continous sweeping"));
        QVERIFY(!single->isEnabled());
        QVERIFY(runUntil([&] { return done.count() == 2; }));
        QTest::mouseClick(runButton, Qt::LeftButton);
        QVERIFY(!act(&MainActions::tbRun)->isChecked());
        QCOMPARE(act(&MainActions::Continoussweeping1)->text(), QStringLiteral("&Continous sweeping"));
        QVERIFY(single->isEnabled());
        QVERIFY(runUntil([&] { return !app->sweepCycle()->busy(); }));
    }

    void calibrationCommandDuringContinuousSweeping() {
        act(&MainActions::tbRun)->trigger();
        QVERIFY(act(&MainActions::tbRun)->isChecked());
        QVERIFY(runUntil([&] { return app->sweepCycle()->busy(); }));
        act(&MainActions::ToolButton22)->trigger();
        // Continuous sweeping stops, the sweep in flight ends, and the window opens.
        QVERIFY(runUntil([&] { return calibration().stage() == GuiCalibrationFeature::Stage::WindowOpen; }));
        QVERIFY(!act(&MainActions::tbRun)->isChecked());
        QVERIFY(!app->sweepCycle()->busy());
        calibration().openWindow()->reject();
        QVERIFY(calibrationSequenceEnded());
        QVERIFY(sweepOnce());
    }

    void reflectionCalibrationMeasuresSavesAndLoadsASet() {
        CalibrationWindow* w = openCalibrationWindow();
        QVERIFY(w);
        auto* ref = qobject_cast<TfrmRefCalib*>(w);
        QVERIFY(ref);
        QCOMPARE(ref->windowTitle(), QStringLiteral("Calibration - reflection"));
        const QList<CalStandardFrame*> frames{ref->openFrame(), ref->shortFrame(), ref->loadFrame()};
        const QStringList captions{"Open", "Short", "Load"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(frames[i]->title(), captions[i]);
            QCOMPARE(frames[i]->instructionLabel()->text(),
                     QStringLiteral("The \"%1\" calibration standard is connected to DUT").arg(captions[i].toUpper()));
        }
        QVERIFY(labelTexts(ref).contains("Note:") && labelTexts(ref).contains("# bytes:"));
        // Before a measurement the empty charts already span the points to be measured.
        for (CalStandardFrame* f : frames) QCOMPARE(f->chart()->horizontalEnd(), app->session().StepsToScan);
        shot(w, "calibration-reflection-opened");
        QVERIFY(measure(w, "btnRefOpen"));
        QVERIFY(measure(w, "btnRefShort"));
        QVERIFY(measure(w, "btnRefLoad"));
        // The three charts stand level, whether their instruction wraps to two lines or three.
        for (CalStandardFrame* f : frames) {
            QCOMPARE(f->chart()->height(), ref->openFrame()->chart()->height());
            QCOMPARE(f->chart()->lastPoint(), app->session().StepsToScan);
        }
        QCOMPARE(w->byteCountLabel()->text(), QString::number(8 * app->session().StepsToScan + 8));
        shot(w, "calibration-reflection-measured");

        // The comment typed and confirmed with Enter, as one does in a text field: nothing is measured.
        w->commentField()->clear();
        QTest::mouseClick(w->commentField(), Qt::LeftButton);
        QTest::keyClicks(w->commentField(), QStringLiteral("bench set"));
        QTest::keyClick(w->commentField(), Qt::Key_Return);
        QVERIFY(w->isVisible());
        QVERIFY(!w->acquisition().measuring());
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList{"User defined calibration file successfully saved!"});
        QCOMPARE(chartCaption(), QStringLiteral("bench set"));

        // "&Load": the reflection list, over the calibration window.
        QTest::mouseClick(w->loadButton(), Qt::LeftButton);
        auto* list = main().findChild<TfrmLoadcalR*>();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QCOMPARE(list->windowTitle(), QStringLiteral("Loading calibration files for REFLECTION MODE"));
        QCOMPARE(list->frame()->title(), QStringLiteral("REFLECTION"));
        QCOMPARE(list->hintLine()->text(), QStringLiteral("Select a REFLECTION CALIBRATION SET in the list below"));
        QCOMPARE(list->useSetButton()->text(), QStringLiteral("Use set"));
        QCOMPARE(list->closeButton()->text(), QStringLiteral("Close"));
        QCOMPARE(list->setList()->count(), 2);
        shot(list, "load-reflection");
        // The simulator's own set, 0.01 ... 200 MHz with 2000 steps, chosen and used.
        QListWidgetItem* first = list->setList()->item(0);
        QTest::mouseClick(list->setList()->viewport(), Qt::LeftButton, {},
                          list->setList()->visualItemRect(first).center());
        clickThroughWindowSystem(list->useSetButton());
        QVERIFY(!list->isVisible());
        QVERIFY(w->isVisible());  // the reflection window stays open
        const QString simulatorSet = first->text();
        QCOMPARE(app->session().RefCal.Header.Comment, simulatorSet);
        QCOMPARE(w->commentField()->text(), simulatorSet);
        QCOMPARE(ref->openFrame()->chart()->lastPoint(), 2000);
        QCOMPARE(chartCaption(), simulatorSet);
        shot(w, "calibration-reflection-after-use-set");

        QTest::mouseClick(w->closeButton(), Qt::LeftButton);
        QVERIFY(calibrationSequenceEnded());
        QCOMPARE(chartCaption(), simulatorSet);
        QVERIFY(sweepOnce());  // the main port is back
    }

    // On the simulator each standard's button connects its standard: the user calibrates without the
    // Simulator menu (which the modal window blocks), and the device under test comes back afterwards.
    void calibrationOnTheSimulatorConnectsEachStandard() {
        SimInstrument& sim = app->simulator()->instrument();
        QString error;
        QVERIFY(sim.setDevice(QStringLiteral("r:100"), &error));
        sim.setMirrored(true);
        CalibrationWindow* w = openCalibrationWindow();
        QVERIFY(w);
        const struct {
            const char* button;
            const char* device;
        } standards[] = {{"btnRefOpen", "open"}, {"btnRefShort", "short"}, {"btnRefLoad", "load"}};
        for (const auto& standard : standards) {
            QVERIFY(measure(w, standard.button));
            QCOMPARE(sim.config().dut, QString::fromLatin1(standard.device));
            QVERIFY(!sim.mirrored());
        }
        w->commentField()->setText(QStringLiteral("simulator standards"));
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList{"User defined calibration file successfully saved!"});
        QTest::mouseClick(w->closeButton(), Qt::LeftButton);
        QCOMPARE(sim.config().dut, QStringLiteral("r:100"));
        QVERIFY(sim.mirrored());
        QVERIFY(calibrationSequenceEnded());
        sim.setMirrored(false);

        const int steps = app->session().StepsToScan;
        const auto returnLossRange = [this, steps] {
            const auto& rl = app->session().MeasData.RL;
            const auto [low, high] = std::minmax_element(rl.begin(), rl.begin() + steps + 1);
            return std::pair<double, double>{v(*low), v(*high)};
        };
        // The 100 ohm resistor is back: |rho| = 1/3, a return loss of 9.54 dB at every point.
        QVERIFY(sweepOnce());
        const auto [low100, high100] = returnLossRange();
        QVERIFY2(low100 > -10.5 && high100 < -8.5, qPrintable(QStringLiteral("%1 ... %2 dB").arg(low100).arg(high100)));
        // The simulator's 50 ohm load, chosen in its menu, measured with the new set.
        QVERIFY(app->simulatorMenu()->chooseDevice(QStringLiteral("load")));
        QVERIFY(sweepOnce());
        const auto [lowLoad, highLoad] = returnLossRange();
        QVERIFY2(highLoad < -40, qPrintable(QStringLiteral("worst return loss %1 dB").arg(highLoad)));
        QCOMPARE(messages.shown, QStringList{"User defined calibration file successfully saved!"});

        // The transmission window connects the ports open, then the through.
        QVERIFY(app->simulatorMenu()->chooseDevice(QStringLiteral("atten:20")));
        act("tbTra")->trigger();
        w = openCalibrationWindow();
        QVERIFY(w);
        QVERIFY(measure(w, "btnTraOpen"));
        QCOMPARE(sim.config().dut, QStringLiteral("isolation"));
        QVERIFY(measure(w, "btnTraThrough"));
        QCOMPARE(sim.config().dut, QStringLiteral("through"));
        w->reject();
        QCOMPARE(sim.config().dut, QStringLiteral("atten:20"));
        QVERIFY(calibrationSequenceEnded());
    }

    // A set measured into and left unsaved says so in the chart caption and the calibration field,
    // in its own mode only, until a set is saved or chosen from the list.
    void aSetWithUnsavedReadingsIsMarkedUntilSavedOrLoaded() {
        const QString comment = app->session().RefCal.Header.Comment;
        // The field as painted now: its tooltip is the set's comment, or the whole text if cut short.
        const auto calibrationField = [this] {
            auto* field = child<QLabel>(&main(), "StatusCalibration");
            field->grab();
            return field;
        };
        QCOMPARE(chartCaption(), comment);
        QCOMPARE(calibrationField()->text(), QStringLiteral("Calibration: as loaded"));
        QCOMPARE(calibrationField()->toolTip(), comment);
        QVERIFY(calibrationField()->isHidden());  // nothing to point out

        CalibrationWindow* w = openCalibrationWindow();
        QVERIFY(w);
        QVERIFY(measure(w, "btnRefLoad"));
        QTest::mouseClick(w->closeButton(), Qt::LeftButton);
        QVERIFY(calibrationSequenceEnded());
        const QString marked = comment + QStringLiteral(" (modified, not saved)");
        QCOMPARE(chartCaption(), marked);
        QCOMPARE(calibrationField()->text(), QStringLiteral("Calibration: not saved"));
        QCOMPARE(calibrationField()->toolTip(), marked);
        QVERIFY(calibrationField()->isVisible());
        shot(&main(), "main-set-modified-not-saved");

        // The transmission set is untouched; back in reflection the mark is there again.
        act("tbTra")->trigger();
        QCOMPARE(chartCaption(), app->session().TraCal.Header.Comment);
        QCOMPARE(calibrationField()->text(), QStringLiteral("Calibration: as loaded"));
        act("tbRef")->trigger();
        QCOMPARE(chartCaption(), marked);

        // Saving: the whole set is measured first (a save of a partial set is refused and the mark stays).
        w = openCalibrationWindow();
        QVERIFY(w);
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);  // not every standard measured in this window
        for (const char* button : {"btnRefOpen", "btnRefShort", "btnRefLoad"}) QVERIFY(measure(w, button));
        w->commentField()->setText(QStringLiteral("saved set"));
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        QTest::mouseClick(w->closeButton(), Qt::LeftButton);
        QVERIFY(calibrationSequenceEnded());
        QCOMPARE(chartCaption(), QStringLiteral("saved set"));
        QCOMPARE(calibrationField()->text(), QStringLiteral("Calibration: saved"));
        QVERIFY(calibrationField()->isHidden());

        // Measured again, then another set chosen in the list: that set is in use, unmarked.
        w = openCalibrationWindow();
        QVERIFY(w);
        QVERIFY(measure(w, "btnRefShort"));
        QTest::mouseClick(w->loadButton(), Qt::LeftButton);
        auto* list = main().findChild<TfrmLoadcalR*>();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QListWidgetItem* first = list->setList()->item(0);
        QTest::mouseClick(list->setList()->viewport(), Qt::LeftButton, {},
                          list->setList()->visualItemRect(first).center());
        clickThroughWindowSystem(list->useSetButton());
        QTest::mouseClick(w->closeButton(), Qt::LeftButton);
        QVERIFY(calibrationSequenceEnded());
        QCOMPARE(chartCaption(), first->text());
        QCOMPARE(calibrationField()->text(), QStringLiteral("Calibration: as loaded"));
    }

    void transmissionCalibrationAndItsList() {
        act(&MainActions::tbTra)->trigger();
        CalibrationWindow* w = openCalibrationWindow();
        QVERIFY(w);
        auto* tra = qobject_cast<TfrmTraCalib*>(w);
        QVERIFY(tra);
        QCOMPARE(tra->windowTitle(), QStringLiteral("Calibration - transmission"));
        QCOMPARE(tra->openFrame()->instructionLabel()->text(), QStringLiteral("No connection between DUT and DET"));
        QCOMPARE(tra->throughFrame()->instructionLabel()->text(),
                 QStringLiteral("A short coax cable to be connected between DUT and DET"));
        QCOMPARE(tra->openFrame()->chart()->caption(), QStringLiteral("OPEN"));
        QCOMPARE(tra->throughFrame()->chart()->caption(), QStringLiteral("THROUGH"));
        QVERIFY(measure(w, "btnTraOpen"));
        QVERIFY(measure(w, "btnTraThrough"));
        shot(w, "calibration-transmission-measured");
        w->commentField()->setText(QStringLiteral("through set"));
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        // The file was there already, holding the simulator's set: the save says nothing.
        QCOMPARE(messages.shown, QStringList());

        QTest::mouseClick(w->loadButton(), Qt::LeftButton);
        auto* list = main().findChild<TfrmLoadCalT*>();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QCOMPARE(list->windowTitle(), QStringLiteral("Loading calibration data"));
        QCOMPARE(list->frame()->title(), QStringLiteral("TRANSMISSION"));
        QCOMPARE(list->hintLine()->text(), QStringLiteral("Select a TRANSMISSION CALIBRATION SET in the list below"));
        QCOMPARE(list->setList()->count(), 2);
        QCOMPARE(list->setList()->item(0)->text(), kSimulatorCalComment);
        shot(list, "load-transmission");
        QListWidgetItem* set = list->setList()->item(1);
        QTest::mouseClick(list->setList()->viewport(), Qt::LeftButton, {},
                          list->setList()->visualItemRect(set).center());
        clickThroughWindowSystem(list->useSetButton());
        QVERIFY(list->isVisible());  // the transmission list stays open
        QCOMPARE(app->session().TraCal.Header.Comment, QStringLiteral("through set"));
        QCOMPARE(chartCaption(), QStringLiteral("through set"));
        // Closing the list closes the transmission window, and the main port comes back.
        QTest::mouseClick(list->closeButton(), Qt::LeftButton);
        QVERIFY(calibrationSequenceEnded());
        QVERIFY(!w->isVisible());
        QVERIFY(sweepOnce());
        shot(&main(), "main-after-transmission-calibration");
    }
};

QTEST_MAIN(UserWindowsTest)
#include "user_windows_test.moc"

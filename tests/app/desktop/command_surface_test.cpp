// The whole command surface of the main window in the program as it is put together, on the
// simulated instrument: every command of the menus, the toolbars and the popups with its caption,
// shortcut, visibility and enabled state at start, and what triggering it does (a window opens, a
// file is asked for, its check turns, a view or a toolbar shows, a popup opens). The table below is
// the expected surface; a command left hidden or not triggered says why in its row.
// Every window a command opens is closed again before the next command.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <map>
#include <set>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/gui_instrument_feature.h"
#include "app/desktop/gui_port_hand_over.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "support/fake_main_actions.h"

using namespace corvane;

namespace {

enum class Shown { Yes, No };
enum class Effect {
    Window,   // a window opens
    Asks,     // a file dialog is asked for or a message tells why not
    Toggles,  // its check mark turns
    Checks,   // it ends checked (one of a group)
    View,     // the central area shows the named view
    Toolbar,  // the toolbar's visibility turns with the item's check
    Popup,    // a popup menu opens
    Sweeps,   // a sweep runs to its end
    Runs,     // it runs without a window or crash
    Skipped,  // not triggered here (the reason is in the row)
};

struct Row {
    const char* name;
    const char* caption;
    Shown shown;
    Effect effect;
    const char* detail = "";  // the view, the toolbar, or why hidden or skipped
    bool enabled = true;      // at start, in reflection mode
    const char* shortcut = "";
};

constexpr Shown Y = Shown::Yes;
constexpr Shown N = Shown::No;
using E = Effect;

// clang-format off
const Row kRows[] = {
    // "&File"
    {"Loaddata1", "&Load data", Y, E::Asks},
    {"Savedata1", "&Save data", Y, E::Asks},
    {"ExportZplot1", "Export &Zplot", Y, E::Asks},
    {"ExportfRX1", "Export &f-R-X", Y, E::Asks},
    {"ExportRho1", "Export &Rho", Y, E::Asks},
    {"Exportall1", "Export &all", Y, E::Asks},
    {"Exit1", "&Exit", Y, E::Skipped, "ends the program (the main window test covers it)"},
    // "&Run settings"
    {"Singlesweep1", "&Single sweep", Y, E::Sweeps},
    {"Continoussweeping1", "&Continous sweeping", Y, E::Toggles},
    {"Enterfrequencyandsteps1", "&Enter frequency and steps", Y, E::Window},
    {"Presetfrequencyranges1", "&Preset frequency ranges", Y, E::Window},
    // "&Configuration"
    {"Communication1", "&Communication", Y, E::Window},
    {"Scheduler1", "&Scheduler", Y, E::Window},
    {"Colors1", "C&olors", Y, E::Window},
    {"Backgroundimage1", "Background image", Y, E::Asks},
    {"Presetfrequencies1", "&Edit Preset frequencies", Y, E::Window},
    {"mmExtender", "&Extender", Y, E::Toggles},
    {"Firmwareupdate1", "&Firmware update", N, E::Skipped, "carries no action"},
    // "C&alibration"
    {"DDS1", "&DDS", Y, E::Window},
    {"Reflection1", "&Calibration", Y, E::Window},
    {"SimpleSOLTmodelsetting1", "Simple SOLT model settings", N, E::Skipped, "present but not visible"},
    {"Delayadjustment1", "&Moving calibration", N, E::Skipped, "present but not visible"},
    // "Curv&es" and the curve popup puCartesian
    {"puSWR", "SWR", Y, E::Toggles},
    {"puReturnLoss", "Return Loss", Y, E::Toggles},
    {"puPhaseRL", "Phase (RL)", Y, E::Toggles},
    {"puZ", "Z", Y, E::Toggles},
    {"puPhaseZ", "Phase (Z)", Y, E::Toggles},
    {"puR", "R", Y, E::Toggles},
    {"puX", "X", Y, E::Toggles},
    {"puTL", "Transmission Loss", Y, E::Skipped, "a transmission curve, off in reflection mode", false},
    {"puPhaseTL", "Phase (TL)", Y, E::Skipped, "a transmission curve, off in reflection mode", false},
    {"puKeepTraces", "Keep traces", Y, E::Toggles},
    {"puKeeps11s21", "Measure/View s11&&s21", Y, E::Toggles},
    // "&Scale settings"
    {"SWR1", "&SWR", Y, E::Popup},
    {"RLTL1", "&RL/TL", Y, E::Popup},
    {"XRZ1", "&X-R-|Z|", Y, E::Popup},
    {"XRZLogarithmic1", "X-R-|Z| Logarithmic", Y, E::Toggles},
    {"PhaseRLTL1", "&Phase RL/TL", Y, E::Popup},
    {"Xaxis1", "X-&axis", Y, E::Popup},
    {"SWRinstrument1", "S&WR instrument", Y, E::Runs},
    {"Impinstrument1", "&Imp instrument", Y, E::Runs},
    {"Defaultsettings1", "&Default settings", Y, E::Runs},
    // "&Mode"
    {"Reflection2", "&Reflection", Y, E::Checks},
    {"ransmission2", "&Transmission", Y, E::Checks},
    {"Generator1", "&Generator", Y, E::Window},
    // "&View"
    {"Cartesian1", "&Cartesian", Y, E::View, "cartesian"},
    {"Smith1", "&Smith", Y, E::View, "smith"},
    {"Singlefrequency1", "S&ingle frequency", Y, E::View, "single"},
    {"FSM1", "&FSM", Y, E::Skipped, "the field-strength meter is off in reflection mode", false},
    {"Timedomain1", "&Time domain", Y, E::View, "timedomain"},
    // "&Tools"
    {"tbToolCableLength1", "&Cable length", Y, E::Window},
    {"Antennatuning1", "&Antenna tuning", Y, E::Window},
    {"tbCableOffset1", "Ca&ble offset", Y, E::Window},
    {"tbLC1", "&L/C", Y, E::Window},
    {"LCQ1", "L/C/Q", N, E::Skipped, "present but not visible"},
    {"Xtalmeasurements1", "Xtal motional parameters", Y, E::Window},
    {"Simpelgenarator1", "Simpel generator", Y, E::Window},
    {"tbS1P1", "s&1p", Y, E::Window},
    {"tbS2P1", "s&2p", Y, E::Window},
    {"Grid1", "&Grid", Y, E::Popup},
    {"HideGrid1", "&Hide grid", Y, E::Runs},
    {"Cursortype1", "Cursor &type", N, E::Skipped, "present but not visible, carries no action"},
    {"Smoothingdata1", "Smoothing data", Y, E::Window},
    {"Limitlines1", "Li&mit lines", Y, E::Window},
    // "T&oolbar"
    {"File2", "&File", Y, E::Toolbar, "tbFile"},
    {"Run1", "S&weeping", Y, E::Toolbar, "tbarRun"},
    {"Configuration2", "&Configuration", Y, E::Toolbar, "tbConfig"},
    {"Calibration2", "C&alibration", Y, E::Toolbar, "tbCalib"},
    {"Scalesettings2", "&Scale settings", Y, E::Toolbar, "tbScales"},
    {"Mode2", "&Mode", Y, E::Toolbar, "tbMode"},
    {"View2", "&View", Y, E::Toolbar, "tbView"},
    {"ools2", "&Tools", Y, E::Toolbar, "tbTools"},
    {"Help3", "&Help", Y, E::Toolbar, "tbElp"},
    {"Showdefault1", "&Show default", Y, E::Runs},
    // "&Info"
    {"Help1", "&Help", N, E::Skipped, "carries no action (the user manual has its own item)"},
    {"Currentsetup1", "Current setup", Y, E::Window},
    {"Haardwareinfo1", "H&ardware info", Y, E::Window},
    {"About1", "A&bout", Y, E::Window},
    // Toolbar tbarRun
    {"tbRun", "Run", Y, E::Toggles},
    {"tbSingleSweep", "Single", Y, E::Sweeps},
    // Toolbar tbView
    {"tbCartesian", "Cartesian", Y, E::View, "cartesian"},
    {"tbSmith", "Smith", Y, E::View, "smith"},
    {"tbSingleFreqView", "Single f", Y, E::View, "single"},
    {"tbFSM", "FSM", Y, E::Skipped, "the field-strength meter is off in reflection mode", false},
    {"tbTimeDomain", "Time", Y, E::View, "timedomain"},
    // Toolbar tbMode
    {"tbRef", "Ref", Y, E::Checks},
    {"tbTra", "Tra", Y, E::Checks},
    {"tbGen", "Gen", Y, E::Window},
    // Toolbar tbScales
    {"tbL1", "L1", Y, E::Runs},
    {"tbL2", "L2", Y, E::Runs},
    {"tbR1", "R1", Y, E::Runs},
    {"tbR2", "R2", Y, E::Runs},
    {"tbXaxis", "X-axis", Y, E::Popup},
    {"tbSWRInst", "SWR inst", Y, E::Runs},
    {"tbImpInst", "Imp inst", Y, E::Runs},
    {"tbGrid", "Grid", Y, E::Runs},
    // Toolbar tbCalib
    {"tbDDSCalib", "DDS", Y, E::Window},
    {"ToolButton22", "Calib", Y, E::Window},
    // Toolbar tbElp
    {"ToolButton47", "?", N, E::Skipped, "carries no action"},
    {"tbInfo", "Info", Y, E::Window},
    // Toolbar tbTools
    {"tbToolCableLength", "Cable", Y, E::Window},
    {"tbTune", "Tune", Y, E::Window},
    {"tbLC", "L/C", Y, E::Window},
    {"tbCableOffset", "Offset", Y, E::Window},
    {"tbS1P", "s1p", Y, E::Window},
    {"tbS2P", "s2p", Y, E::Window},
    {"tbSmooth", "Smooth", Y, E::Window},
    // Toolbar tbFile
    {"tbLoad", "Load", Y, E::Asks},
    {"tbSave", "Save", Y, E::Asks},
    {"tbfRX", "f-R-X", Y, E::Asks},
    {"tbRHO", "Rho", Y, E::Asks},
    {"tbZPlot", "Zplot", Y, E::Asks},
    {"tbAll", "All", Y, E::Asks},
    // Toolbar tbConfig
    {"tbComm", "Comm", Y, E::Window},
    {"ToolButton8", "Sched", N, E::Skipped, "disabled, carries no action", false},
    {"tbColors", "Colors", Y, E::Window},
    {"ToolButton16", "Firmware", N, E::Skipped, "disabled, carries no action", false},
    {"tbEdtPreset", "Presets", Y, E::Window},
    {"tbFreqExtender", "Extender", Y, E::Toggles},
    // The zoom toolbar of the Smith panel
    {"tbMagOff", "Whole", Y, E::Runs},
    {"tbPan", "Pan", Y, E::Toggles},
    // Popup puCart (chart rc)
    {"rcCurOnOff", "Show cursor lines", Y, E::Toggles},
    {"Showmarkercalculations1", "Show marker calculations", Y, E::Window},
    {"Clearmarkers2", "Clear markers", Y, E::Runs},
    {"MarkerToMinimum1", "Marker to minimum", Y, E::Runs},
    {"MarkerToMaximum1", "Marker to maximum", Y, E::Runs},
    {"MarkerBandwidth1", "Marker bandwidth", Y, E::Runs},
    {"Memories1", "Memories", Y, E::Window},
    {"Copytoclipboard1", "Copy to clipboard", Y, E::Runs},
    {"Refreshgraph1", "Clear graph", Y, E::Runs},
    // Popup puSmith (chart sc)
    {"pscCrossHair", "Cursor on/off", Y, E::Toggles},
    {"Clearmarkers3", "Clear markers", Y, E::Runs},
    {"Smooth1", "Smooth", Y, E::Window},
    {"Copytoclipboard2", "Copy to clipboard", Y, E::Runs},
    // Popup putbSmith (tbSmith)
    {"smith_keeptraces", "Keep traces", Y, E::Toggles},
    // Popup putbSc (the Smith cursor slider)
    {"Seriessectiontransmissionlineimpedancematching1", "Series-sectiontransmission line impedance matching", Y,
     E::Runs},
    // Popup puSingle (tbSingleSweep)
    {"Enterfrequency1", "Enter frequency", Y, E::Window},
    {"Enterpresetfrequency1", "Enter preset frequency", Y, E::Window},
    // Popup puXaxis (tbXaxis)
    {"Logarithmic1", "Logarithmic", Y, E::Checks},
    {"Linear1", "Linear", Y, E::Checks},
};
// clang-format on

// The popups whose items are listed above, by the command that shows them (the rest are filled by
// their features: scale, grid and instrument ranges, preset ranges).
const std::pair<const char*, std::vector<const char*>> kPopups[] = {
    {"puCartesian",
     {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puPhaseZ", "puR", "puX", "puTL", "puPhaseTL", "puKeepTraces",
      "puKeeps11s21", "puLegend"}},
    {"puCart",
     {"rcCurOnOff", "Showmarkercalculations1", "Clearmarkers2", "MarkerToMinimum1", "MarkerToMaximum1",
      "MarkerBandwidth1", "Memories1", "Copytoclipboard1", "Refreshgraph1"}},
    {"puSmith", {"pscCrossHair", "Clearmarkers3", "Smooth1", "Copytoclipboard2"}},
    {"putbSmith", {"smith_keeptraces"}},
    {"putbSc", {"Seriessectiontransmissionlineimpedancematching1"}},
    {"puSingle", {"Enterfrequency1", "Enterpresetfrequency1"}},
    {"puXaxis", {"Logarithmic1", "Linear1"}},
};

// The main menus' accelerator letters that their captions force to clash (case-insensitive).
const std::map<QString, QStringList> kForcedClashes{
    // "&Edit Preset frequencies" and "&Extender"
    {QStringLiteral("Configuration1"), {QStringLiteral("e")}},
    // "&Scale settings" and "&Show default"
    {QStringLiteral("Toolbar1"), {QStringLiteral("s")}},
};

QChar accelerator(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

std::set<QWidget*> shownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.insert(w);
    return shown;
}

}  // namespace

class CommandSurfaceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    RecordingMessages messages;
    RecordingFileDialogs dialogs;
    std::unique_ptr<testing::ProgramOnManualClock> program;

    TfrmMain& main() { return *program->app->mainWindow(); }
    QAction* command(const char* name) { return testing::commandNamed(main().actions(), name); }
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 120000) {
        return program->drive->runUntil(done, limitMs);
    }
    bool sweepIdle() { return program->app->sweepCycle()->phase() == SweepCycle::Phase::Idle; }
    // Closes every window and popup that is up besides the main window and lets the program settle.
    void closeOthers() {
        for (int round = 0; round < 5; ++round) {
            bool any = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &main() && w->isVisible()) {
                    w->close();
                    any = true;
                }
            QCoreApplication::processEvents();
            if (!any) return;
        }
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        messages.clear();
        dialogs.asked.clear();
        GuiOptions o;
        o.dataDir = dir->path();
        o.simulate = true;
        program = std::make_unique<testing::ProgramOnManualClock>(o, messages, &dialogs);
        QVERIFY(program->app->mainWindow() && program->drive);
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        program->app->session().paDelay = 10;
    }
    void cleanup() {
        closeOthers();
        program.reset();
        dir.reset();
    }

    // Every command of the table exists with its caption, shortcut, visibility and enabled state, and
    // every command of the program is in the table: nothing else is hidden.
    void everyCommandHasItsCaptionAndVisibility() {
        std::set<std::string> listed;
        for (const Row& r : kRows) {
            listed.insert(r.name);
            QAction* a = command(r.name);
            QVERIFY2(a, r.name);
            QCOMPARE(a->objectName(), QString::fromLatin1(r.name));
            QVERIFY2(a->text() == QString::fromLatin1(r.caption), r.name);
            QVERIFY2(a->shortcut().toString() == QString::fromLatin1(r.shortcut), r.name);
            QVERIFY2(a->isVisible() == (r.shown == Y), r.name);
            if (r.shown == Y) QVERIFY2(a->isEnabled() == r.enabled, r.name);
        }
        for (const MainActionName& n : mainActionNames())
            QVERIFY2(listed.count(std::string(n.name)), std::string(n.name).c_str());
        // The popups hold their items in the table's order.
        for (const auto& [popup, items] : kPopups) {
            QMenu* m = main().menu(QString::fromLatin1(popup));
            QVERIFY2(m, popup);
            QStringList names, expected;
            for (QAction* a : m->actions())
                if (!a->isSeparator() && !a->objectName().startsWith(QLatin1String("SavePicture")))
                    names << a->objectName();
            for (const char* item : items) expected << QString::fromLatin1(item);
            QCOMPARE(names, expected);
        }
    }

    // No toolbar that shows at the default settings is empty, and every toolbar's item carries its
    // visibility; the mode and view buttons have exactly one down, matching the menu ticks and the
    // view on screen.
    void toolbarsAndGroupsMatchTheScreen() {
        const std::map<QString, bool> visibleAtStart{{"tbarRun", true},   {"tbView", true},   {"tbMode", true},
                                                     {"tbScales", false}, {"tbCalib", false}, {"tbElp", true},
                                                     {"tbTools", false},  {"tbFile", false},  {"tbConfig", false}};
        const std::map<QString, const char*> itemOf{
            {"tbarRun", "Run1"},           {"tbView", "View2"}, {"tbMode", "Mode2"},  {"tbScales", "Scalesettings2"},
            {"tbCalib", "Calibration2"},   {"tbElp", "Help3"},  {"tbTools", "ools2"}, {"tbFile", "File2"},
            {"tbConfig", "Configuration2"}};
        for (const auto& [name, visible] : visibleAtStart) {
            QToolBar* tb = main().toolbar(name);
            QVERIFY2(tb, qPrintable(name));
            QCOMPARE(!tb->isHidden(), visible);
            QCOMPARE(command(itemOf.at(name))->isChecked(), visible);
            int shownButtons = 0;
            for (QAction* a : tb->actions())
                if (a->isVisible() && !a->isSeparator()) ++shownButtons;
            QVERIFY2(shownButtons > 0, qPrintable(name));
        }
        QVERIFY(command("tbRef")->isChecked() && !command("tbTra")->isChecked() && !command("tbGen")->isChecked());
        QVERIFY(command("Reflection2")->isChecked() && !command("ransmission2")->isChecked());
        QVERIFY(command("tbCartesian")->isChecked() && command("Cartesian1")->isChecked());
        QCOMPARE(main().currentView(), QStringLiteral("cartesian"));
        // Through the views and back (the single-frequency view wants a sweep first): the buttons, the
        // ticks and the central area agree each time.
        QSignalSpy sweeps(program->app->sweepCycle(), &SweepCycle::sweepCompleted);
        command("Singlesweep1")->trigger();
        QVERIFY(runUntil([&] { return sweeps.count() > 0 && sweepIdle(); }));
        const std::pair<const char*, const char*> views[] = {
            {"tbSmith", "Smith1"}, {"tbSingleFreqView", "Singlefrequency1"}, {"tbCartesian", "Cartesian1"}};
        for (const auto& [button, item] : views) {
            command(button)->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(command(button)->isChecked(), button);
            QVERIFY2(command(item)->isChecked(), item);
            int down = 0;
            for (const char* b : {"tbCartesian", "tbSmith", "tbSingleFreqView", "tbFSM", "tbTimeDomain"})
                down += command(b)->isChecked() ? 1 : 0;
            QCOMPARE(down, 1);
        }
        QCOMPARE(main().currentView(), QStringLiteral("cartesian"));
    }

    // Accelerator letters within one menu differ, except where the captions themselves clash.
    void acceleratorsClashOnlyWhereTheCaptionsForceIt() {
        for (QAction* m : main().menuBar()->actions()) {
            std::map<QChar, int> uses;
            for (QAction* a : m->menu()->actions())
                if (a->isVisible() && !a->isSeparator())
                    if (const QChar c = accelerator(a->text()); !c.isNull()) ++uses[c];
            QStringList clashes;
            for (const auto& [c, count] : uses)
                if (count > 1) clashes << QString(c);
            const auto forced = kForcedClashes.find(m->menu()->objectName());
            QCOMPARE(clashes, forced == kForcedClashes.end() ? QStringList() : forced->second);
        }
    }

    // Every shown command, triggered: it does what its handler says, and nothing crashes.
    void everyCommandDoesWhatItsHandlerSays() {
        QSignalSpy sweeps(program->app->sweepCycle(), &SweepCycle::sweepCompleted);
        command("Singlesweep1")->trigger();
        QVERIFY(runUntil([&] { return sweeps.count() > 0 && sweepIdle(); }));
        for (const Row& r : kRows) {
            if (r.shown == N || r.effect == E::Skipped) continue;
            QAction* a = command(r.name);
            const std::set<QWidget*> before = shownWindows();
            const size_t asked = dialogs.asked.size();
            const int told = messages.shown.size();
            const bool wasChecked = a->isChecked();
            QToolBar* bar = r.effect == E::Toolbar ? main().toolbar(QString::fromLatin1(r.detail)) : nullptr;
            const bool barShown = bar && !bar->isHidden();
            const int sweepsBefore = sweeps.count();
            a->trigger();
            switch (r.effect) {
                case E::Window:
                    QVERIFY2(runUntil([&] {
                                 for (QWidget* w : QApplication::topLevelWidgets())
                                     if (w->isVisible() && !before.count(w) && !qobject_cast<QMenu*>(w)) return true;
                                 return false;
                             }),
                             r.name);
                    break;
                case E::Asks:
                    QCoreApplication::processEvents();
                    QVERIFY2(dialogs.asked.size() > asked || messages.shown.size() > told, r.name);
                    break;
                case E::Toggles:
                    QCoreApplication::processEvents();
                    QVERIFY2(a->isChecked() != wasChecked, r.name);
                    a->trigger();  // and back
                    if (!sweepIdle()) runUntil([this] { return sweepIdle(); });
                    QVERIFY2(a->isChecked() == wasChecked, r.name);
                    break;
                case E::Checks:
                    QCoreApplication::processEvents();
                    QVERIFY2(a->isChecked(), r.name);
                    break;
                case E::View:
                    QCoreApplication::processEvents();
                    QVERIFY2(main().currentView() == QString::fromLatin1(r.detail), r.name);
                    break;
                case E::Toolbar:
                    QCoreApplication::processEvents();
                    QVERIFY2(bar && !bar->isHidden() != barShown, r.name);
                    QVERIFY2(a->isChecked() == !bar->isHidden(), r.name);
                    a->trigger();
                    QVERIFY2(!bar->isHidden() == barShown && a->isChecked() == barShown, r.name);
                    break;
                case E::Popup:
                    QVERIFY2(QApplication::activePopupWidget(), r.name);
                    break;
                case E::Sweeps:
                    QVERIFY2(runUntil([&] { return sweeps.count() > sweepsBefore && sweepIdle(); }), r.name);
                    break;
                case E::Runs:
                    QCoreApplication::processEvents();
                    break;
                case E::Skipped:
                    break;
            }
            closeOthers();
            // A window that held the instrument's port hands it back to the main window on the clock.
            const MainPortHandOver& handOver = main().findChild<GuiInstrumentFeature*>()->handOver();
            QVERIFY2(runUntil([&] { return !handOver.running(); }), r.name);
            // Back to reflection mode and the cartesian view for the next command.
            if (!command("tbRef")->isChecked()) command("tbRef")->trigger();
            if (!command("tbCartesian")->isChecked()) command("tbCartesian")->trigger();
            if (!sweepIdle()) runUntil([this] { return sweepIdle(); });
            QVERIFY2(sweepIdle(), r.name);
            closeOthers();
        }
    }
};

QTEST_MAIN(CommandSurfaceTest)
#include "command_surface_test.moc"

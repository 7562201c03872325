/*
 * Builds the main window from fixed tables of menus, toolbars and context menus, then carries it
 * through start-up, use and shutdown. The constructor turns each named table entry into a QAction,
 * stored both by name and as a typed member, so other code can find, show and connect it.
 * FormCreate then loads the settings into the session and the widgets, and FormShow runs the
 * features' show steps and tidies the menu bar. Features register views and callback steps
 * beforehand, because each step list is run at a fixed point. SaveSetup gathers the state again
 * and writes it on exit or close.
 */
#include "app/desktop/frm_main.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "calibration/cal_startup.h"
#include "core/data_folder_lock.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/version.h"
#include "ui/display/elided_label.h"

namespace corvane {

namespace {

// The name becomes the action's objectName and its lookup key. A separator has an empty name,
// which is never looked up because the builders test the caption first.
struct ItemDef {
    const char* name;
    const char* caption;  // "-" is a separator
};

// Used for main menus and context menus alike. buildContextMenus ignores the caption, so it is
// left empty there.
struct MenuDef {
    const char* name;
    const char* caption;
    std::vector<ItemDef> items;
};

// The main menu, captions exactly as the program shows them.
const std::vector<MenuDef>& mainMenuDefs() {
    // The item names are keys: makeAction stops the program when one is not in mainActionNames(),
    // so an odd spelling such as "ools2" has to change in both places or in neither. An "&" in a
    // caption marks the following letter as the keyboard mnemonic.
    static const std::vector<MenuDef> defs{
        {"File1",
         "&File",
         {{"Loaddata1", "&Load data"},
          {"Savedata1", "&Save data"},
          {"", "-"},
          {"ExportZplot1", "Export &Zplot"},
          {"ExportfRX1", "Export &f-R-X"},
          {"ExportRho1", "Export &Rho"},
          {"Exportall1", "Export &all"},
          {"", "-"},
          {"Exit1", "&Exit"}}},
        {"Runsettings1",
         "&Run settings",
         {{"Singlesweep1", "&Single sweep"},
          {"Continoussweeping1", "&Continous sweeping"},
          {"", "-"},
          {"Enterfrequencyandsteps1", "&Enter frequency and steps"},
          {"Presetfrequencyranges1", "&Preset frequency ranges"}}},
        {"Configuration1",
         "&Configuration",
         {{"Communication1", "&Communication"},
          {"Scheduler1", "&Scheduler"},
          {"", "-"},
          {"Colors1", "C&olors"},
          {"Backgroundimage1", "Background image"},
          {"", "-"},
          {"Presetfrequencies1", "&Edit Preset frequencies"},
          {"mmExtender", "&Extender"},
          {"", "-"},
          {"Firmwareupdate1", "&Firmware update"}}},
        {"Calibration1",
         "C&alibration",
         {{"DDS1", "&DDS"},
          {"Reflection1", "&Calibration"},
          {"SimpleSOLTmodelsetting1", "Simple SOLT model settings"},
          {"Delayadjustment1", "&Moving calibration"}}},
        {"Curves1", "Curv&es", {}},
        {"Scalesettings1",
         "&Scale settings",
         {{"SWR1", "&SWR"},
          {"RLTL1", "&RL/TL"},
          {"XRZ1", "&X-R-|Z|"},
          {"XRZLogarithmic1", "X-R-|Z| Logarithmic"},
          {"PhaseRLTL1", "&Phase RL/TL"},
          {"Xaxis1", "X-&axis"},
          {"", "-"},
          {"SWRinstrument1", "S&WR instrument"},
          {"Impinstrument1", "&Imp instrument"},
          {"", "-"},
          {"Defaultsettings1", "&Default settings"}}},
        {"Mode1",
         "&Mode",
         {{"Reflection2", "&Reflection"}, {"ransmission2", "&Transmission"}, {"Generator1", "&Generator"}}},
        {"View1",
         "&View",
         {{"Cartesian1", "&Cartesian"},
          {"Smith1", "&Smith"},
          {"Singlefrequency1", "S&ingle frequency"},
          {"FSM1", "&FSM"},
          {"Timedomain1", "&Time domain"}}},
        {"Tools1",
         "&Tools",
         {{"tbToolCableLength1", "&Cable length"},
          {"Antennatuning1", "&Antenna tuning"},
          {"tbCableOffset1", "Ca&ble offset"},
          {"tbLC1", "&L/C"},
          {"LCQ1", "L/C/Q"},
          {"Xtalmeasurements1", "Xtal motional parameters"},
          {"Simpelgenarator1", "Simpel generator"},
          {"tbS1P1", "s&1p"},
          {"tbS2P1", "s&2p"},
          {"", "-"},
          {"Grid1", "&Grid"},
          {"HideGrid1", "&Hide grid"},
          {"Cursortype1", "Cursor &type"},
          {"Smoothingdata1", "Smoothing data"},
          {"Limitlines1", "Li&mit lines"}}},
        {"Toolbar1",
         "T&oolbar",
         {{"File2", "&File"},
          {"Run1", "S&weeping"},
          {"Configuration2", "&Configuration"},
          {"Calibration2", "C&alibration"},
          {"Scalesettings2", "&Scale settings"},
          {"Mode2", "&Mode"},
          {"View2", "&View"},
          {"ools2", "&Tools"},
          {"Help3", "&Help"},
          {"", "-"},
          {"Showdefault1", "&Show default"}}},
        {"Info1",
         "&Info",
         {{"Help1", "&Help"},
          {"Currentsetup1", "Current setup"},
          {"Haardwareinfo1", "H&ardware info"},
          {"About1", "A&bout"}}},
    };
    return defs;
}

struct ButtonDef {
    const char* name;
    const char* caption;
    const char* hint;
};

// Toolbar buttons per toolbar, in toolbarDefs() order.
const std::vector<std::vector<ButtonDef>>& toolbarButtonDefs() {
    // The outer index is the toolbar's number, and buildToolbars reads an entry for each of the
    // kToolbarCount toolbars without checking the size. Two positions matter elsewhere:
    // buildStatusBar puts the progress bar on toolbar 0, and UpdateToolBar treats toolbar 5 as the
    // help toolbar. Reordering the rows means changing those too.
    static const std::vector<std::vector<ButtonDef>> defs{
        {{"tbRun", "Run", "Continous sweeping"}, {"tbSingleSweep", "Single", "Single sweep - right click for more"}},
        {{"tbCartesian", "Cartesian", "Cartesian chart - right click to choose the curves"},
         {"tbSmith", "Smith", "Smith chart - right click for more"},
         {"tbSingleFreqView", "Single f", "Single frequency view"},
         {"tbFSM", "FSM", "A simple, uncalibrated Field Strength Meter "},
         {"tbTimeDomain", "Time", "Time domain and distance to fault"}},
        {{"tbRef", "Ref", "Reflection mode"}, {"tbTra", "Tra", "Transmission mode"}, {"tbGen", "Gen", "Generator"}},
        {{"tbL1", "L1", "Left scale 1"},
         {"tbL2", "L2", "Left scale 2"},
         {"tbR1", "R1", "Right scale 1"},
         {"tbR2", "R2", "Right scale 2"},
         {"tbXaxis", "X-axis", "Frequency axis - right click to choose"},
         {"tbSWRInst", "SWR inst", "SWR instrument range"},
         {"tbImpInst", "Imp inst", "Impedance instrument range"},
         {"tbGrid", "Grid", "Grid off - right click to set correct grid"}},
        {{"tbDDSCalib", "DDS", "Calibrate the DDS"},
         {"ToolButton22", "Calib", "Make calibration files for Reflection mode"}},
        {{"ToolButton47", "?", ""}, {"tbInfo", "Info", "Hardware information"}},
        {{"tbToolCableLength", "Cable", "Cable length and velocity factor"},
         {"tbTune", "Tune", "Antenna tuning"},
         {"tbLC", "L/C", "L/C calculator"},
         {"tbCableOffset", "Offset", "Cable length offset to be used in Smith cahrt"},
         {"tbS1P", "s1p", "Make a s1p file"},
         {"tbS2P", "s2p", "Make a s2p file"},
         {"tbSmooth", "Smooth", "Smoothing"}},
        {{"tbLoad", "Load", "Load erarlier saved data - only the graphical information!"},
         {"tbSave", "Save", "Save data - only the graphical information!"},
         {"tbfRX", "f-R-X", "Export f-R-X"},
         {"tbRHO", "Rho", "Export Rho"},
         {"tbZPlot", "Zplot", "Export Zplot"},
         {"tbAll", "All", "Export all"}},
        {{"tbComm", "Comm", "Communication"},
         {"ToolButton8", "Sched", "Enable and show schedule settings"},
         {"tbColors", "Colors", "Show configuration window of curves and backgrounds"},
         {"ToolButton16", "Firmware", "Update firmware"},
         {"tbEdtPreset", "Presets", "Show a window for editing the Preset frequency tables"},
         {"tbFreqExtender", "Extender", "Frequency extender"}},
    };
    return defs;
}

// Context menus and their items.
const std::vector<MenuDef>& contextMenuDefs() {
    // A menu listed with no items is still created, so that menu() can find it by name and its
    // entries can be added later. A doubled "&&" shows as one ampersand, so "s11&&s21" reads
    // "s11&s21" on screen.
    static const std::vector<MenuDef> defs{
        {"puCartesian",
         "",
         {{"puSWR", "SWR"},
          {"puReturnLoss", "Return Loss"},
          {"puPhaseRL", "Phase (RL)"},
          {"puZ", "Z"},
          {"puPhaseZ", "Phase (Z)"},
          {"puR", "R"},
          {"puX", "X"},
          {"puTL", "Transmission Loss"},
          {"puPhaseTL", "Phase (TL)"},
          {"", "-"},
          {"puKeepTraces", "Keep traces"},
          {"puKeeps11s21", "Measure/View s11&&s21"}}},
        {"puCart",
         "",
         {{"rcCurOnOff", "Show cursor lines"},
          {"Showmarkercalculations1", "Show marker calculations"},
          {"Clearmarkers2", "Clear markers"},
          {"MarkerToMinimum1", "Marker to minimum"},
          {"MarkerToMaximum1", "Marker to maximum"},
          {"MarkerBandwidth1", "Marker bandwidth"},
          {"Memories1", "Memories"},
          {"Copytoclipboard1", "Copy to clipboard"},
          {"Refreshgraph1", "Clear graph"}}},
        {"puSmith",
         "",
         {{"pscCrossHair", "Cursor on/off"},
          {"Clearmarkers3", "Clear markers"},
          {"Smooth1", "Smooth"},
          {"Copytoclipboard2", "Copy to clipboard"}}},
        {"putbSmith", "", {{"smith_keeptraces", "Keep traces"}}},
        {"putbSc",
         "",
         {{"Seriessectiontransmissionlineimpedancematching1", "Series-sectiontransmission line impedance matching"}}},
        {"puSingle", "", {{"Enterfrequency1", "Enter frequency"}, {"Enterpresetfrequency1", "Enter preset frequency"}}},
        {"puXaxis", "", {{"Logarithmic1", "Logarithmic"}, {"Linear1", "Linear"}}},
        {"puL1", "", {}},
        {"puL2", "", {}},
        {"puR1", "", {}},
        {"puR2", "", {}},
        {"puGrid", "", {}},
        {"puSWRm", "", {}},
        {"puImpm", "", {}},
        {"drpdwnPreset", "", {}},
    };
    return defs;
}

// Actions the main window itself implements; they are visible from the start.
bool ownsAction(const QString& name) {
    // A name added here shows its item without any feature behind it, so its handler has to be
    // connected in buildMenus or the user gets an entry that does nothing.
    static const QStringList own{
        QStringLiteral("Exit1"),          QStringLiteral("File2"),        QStringLiteral("Run1"),
        QStringLiteral("Configuration2"), QStringLiteral("Calibration2"), QStringLiteral("Scalesettings2"),
        QStringLiteral("Mode2"),          QStringLiteral("View2"),        QStringLiteral("ools2"),
        QStringLiteral("Help3"),          QStringLiteral("Showdefault1")};
    return own.contains(name);
}

// Actions that are two-state buttons or ticked items.
bool isCheckable(const QString& name) {
    // Asked once per action, in makeAction. A command offered in two places needs both of its
    // names here, as with "tbRun" and "Continoussweeping1". The items of the "T&oolbar" menu that
    // show and hide toolbars are not listed, because buildMenus makes them checkable itself.
    static const QStringList checkable{QStringLiteral("tbRun"),
                                       QStringLiteral("tbFreqExtender"),
                                       QStringLiteral("tbSmooth"),
                                       QStringLiteral("tbPan"),
                                       QStringLiteral("tbRef"),
                                       QStringLiteral("tbTra"),
                                       QStringLiteral("tbGen"),
                                       QStringLiteral("tbCartesian"),
                                       QStringLiteral("tbSmith"),
                                       QStringLiteral("tbSingleFreqView"),
                                       QStringLiteral("tbFSM"),
                                       QStringLiteral("mmExtender"),
                                       QStringLiteral("Continoussweeping1"),
                                       QStringLiteral("puSWR"),
                                       QStringLiteral("puReturnLoss"),
                                       QStringLiteral("puPhaseRL"),
                                       QStringLiteral("puZ"),
                                       QStringLiteral("puPhaseZ"),
                                       QStringLiteral("puR"),
                                       QStringLiteral("puX"),
                                       QStringLiteral("puTL"),
                                       QStringLiteral("puPhaseTL"),
                                       QStringLiteral("puKeepTraces"),
                                       QStringLiteral("puKeeps11s21"),
                                       QStringLiteral("rcCurOnOff"),
                                       QStringLiteral("smith_keeptraces"),
                                       QStringLiteral("pscCrossHair"),
                                       QStringLiteral("Reflection2"),
                                       QStringLiteral("ransmission2"),
                                       QStringLiteral("Generator1"),
                                       QStringLiteral("Cartesian1"),
                                       QStringLiteral("Smith1"),
                                       QStringLiteral("Singlefrequency1"),
                                       QStringLiteral("FSM1"),
                                       QStringLiteral("tbTimeDomain"),
                                       QStringLiteral("Timedomain1"),
                                       QStringLiteral("Help1"),
                                       QStringLiteral("Logarithmic1"),
                                       QStringLiteral("Linear1")};
    return checkable.contains(name);
}

// The curve menu items in the order of the "Curves" keys.
const std::array<MainActionMember, kCurveCount>& curveActionMembers() {
    // FormCreate and SaveSetup both index this array, so position i has to mean the same curve as
    // curves[i] in the settings. The order differs from the popup's: index 4 is X and index 5 is
    // R, while the popup lists R first. Reordering it would make stored settings tick the wrong
    // curves.
    static const std::array<MainActionMember, kCurveCount> items{
        &MainActions::puSWR, &MainActions::puReturnLoss, &MainActions::puPhaseRL, &MainActions::puZ,
        &MainActions::puX,   &MainActions::puR,          &MainActions::puTL,      &MainActions::puPhaseTL};
    return items;
}

}  // namespace

// The order of the build calls matters: buildStatusBar places the progress bar on a toolbar that
// buildToolbars has made, and the check at the end needs the actions of all the tables. Settings
// are not read here but in FormCreate, which leaves the caller time to add views and steps in
// between.
TfrmMain::TfrmMain(Session& session, Messages& messages, AppPaths paths, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_messages(messages), m_paths(std::move(paths)) {
    setObjectName(QStringLiteral("frmMain"));
    m_views = new QStackedWidget(this);
    setCentralWidget(m_views);
    // QStackedWidget also reports a change when its first page is added, so viewChanged is emitted
    // then as well, not just on a later switch.
    connect(m_views, &QStackedWidget::currentChanged, this, [this] { emit viewChanged(currentView()); });
    buildMenus();
    buildToolbars();
    buildContextMenus();
    buildStatusBar();
    // Gives currentToolbarLayout() valid positions to start from, even before FormCreate has
    // applied the stored layout.
    m_toolbarLayout = defaultToolbarLayout();
    // The program is not put together when a command of the tables has no member or the reverse.
    for (const MainActionName& n : mainActionNames())
        if (!(m_typedActions.*n.member))
            qFatal("The command %s is in no menu, toolbar or popup", std::string(n.name).c_str());
    // Installed on the application rather than on this window, because key events go to the
    // focused child control and a filter on the window alone would not see them first.
    qApp->installEventFilter(this);
}

// The filter reads m_keySteps, so it is taken off before the members are destroyed.
TfrmMain::~TfrmMain() { qApp->removeEventFilter(this); }

// Creates one command and enters it in both lookups, m_actions by name and m_typedActions by
// member. Unless the caller or ownsAction() says otherwise the action starts hidden, and the
// feature that handles it has to show it. The window is the parent, so the stored pointers stay
// valid as long as the window does.
QAction* TfrmMain::makeAction(const QString& name, const QString& caption, bool visible) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setCheckable(isCheckable(name));
    a->setVisible(visible || ownsAction(name));
    // Menus, toolbars and popups share this one map, so names have to be unique across all the
    // tables. That is why the menu item is "tbCableOffset1" and the button "tbCableOffset". A
    // repeated name would replace the earlier entry here, while the earlier action stayed in its
    // menu.
    m_actions[name] = a;
    const std::string key = name.toStdString();
    const auto& names = mainActionNames();
    const auto typed = std::find_if(names.begin(), names.end(), [&](const MainActionName& n) { return n.name == key; });
    // qFatal ends the program, so the dereference of typed below is never reached with the end
    // iterator.
    if (typed == names.end()) qFatal("The command %s has no member in MainActions", key.c_str());
    m_typedActions.*typed->member = a;
    return a;
}

// Registers the menu under its name but attaches it to nothing. buildMenus adds its menus to the
// menu bar, while the context menus stay detached until something pops them up.
QMenu* TfrmMain::makeMenu(const QString& name, const QString& caption) {
    auto* m = new QMenu(caption, this);
    m->setObjectName(name);
    m_menus[name] = m;
    return m;
}

// Fills the menu bar and connects the commands the window handles itself. Just the menus whose
// table is empty are hidden here; one whose items are all still hidden is dealt with by
// refreshMenuVisibility(), after the features have had their chance to show something.
void TfrmMain::buildMenus() {
    for (const MenuDef& md : mainMenuDefs()) {
        QMenu* m = makeMenu(QString::fromLatin1(md.name), QString::fromLatin1(md.caption));
        menuBar()->addMenu(m);
        for (const ItemDef& it : md.items) {
            if (QString::fromLatin1(it.caption) == QLatin1String("-")) {
                m->addSeparator();
                continue;
            }
            m->addAction(makeAction(QString::fromLatin1(it.name), QString::fromLatin1(it.caption)));
        }
        // A top-level menu with nothing visible in it is hidden, so no empty menus show; features that
        // show an item show the menu too (see action()).
        if (md.items.empty()) m->menuAction()->setVisible(false);
    }
    connect(m_typedActions.Exit1, &QAction::triggered, this, &TfrmMain::Exit1Click);
    connect(m_typedActions.Showdefault1, &QAction::triggered, this, &TfrmMain::Showdefault1Click);
    for (int i = 0; i < kToolbarCount; ++i) {
        // action() returns null for an unknown name and the result is used unchecked, so each
        // menuItem in toolbarDefs() has to be an entry of the tables above.
        QAction* item = action(QString::fromLatin1(toolbarDefs()[i].menuItem));
        item->setCheckable(true);
        // Uses triggered, which Qt sends when the user activates the item but not on setChecked().
        // applyToolbarLayout can therefore set the check marks without calling back into
        // toggleToolbar. The index is captured by value because i is gone when the item is
        // clicked.
        connect(item, &QAction::triggered, this, [this, i] { toggleToolbar(i); });
    }
    // The "&Info" menu's "&Help" item carries the help toolbar's visibility for "&Show default".
    m_typedActions.Help1->setCheckable(true);
}

// Creates the toolbars in toolbarDefs() order, so m_toolbars[i], toolbarDefs()[i] and the entries
// of a ToolbarLayout all refer to the same toolbar. The arrangement in rows comes later, from
// applyToolbarLayout.
void TfrmMain::buildToolbars() {
    const auto& buttons = toolbarButtonDefs();
    for (int i = 0; i < kToolbarCount; ++i) {
        auto* tb = new QToolBar(QString::fromLatin1(toolbarDefs()[i].key), this);
        tb->setObjectName(QString::fromLatin1(toolbarDefs()[i].toolbar));
        tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (const ButtonDef& b : buttons[i]) {
            QAction* a = makeAction(QString::fromLatin1(b.name), QString::fromLatin1(b.caption));
            a->setToolTip(QString::fromLatin1(b.hint));
            tb->addAction(a);
        }
        // The toolbars stay in the rows under the menu bar, where their stored positions place them.
        tb->setAllowedAreas(Qt::TopToolBarArea);
        tb->setFloatable(false);
        m_toolbars.push_back(tb);
        addToolBar(Qt::TopToolBarArea, tb);
    }
    // Action groups are exclusive by default, so checking one mode button releases the others.
    // FormCreate relies on this when it checks tbTra without clearing tbRef.
    m_modeGroup = new QActionGroup(this);
    for (QAction* a : {m_typedActions.tbRef, m_typedActions.tbTra, m_typedActions.tbGen}) m_modeGroup->addAction(a);
    m_typedActions.tbRef->setChecked(true);
    m_viewGroup = new QActionGroup(this);
    for (QAction* a : {m_typedActions.tbCartesian, m_typedActions.tbSmith, m_typedActions.tbSingleFreqView,
                       m_typedActions.tbFSM, m_typedActions.tbTimeDomain})
        m_viewGroup->addAction(a);
    m_typedActions.tbCartesian->setChecked(true);
    m_typedActions.ToolButton8->setEnabled(false);
    m_typedActions.ToolButton16->setEnabled(false);
    // The zoom toolbar of the Smith panel is the Smith view's own; its actions are made here so every
    // command is found by name.
    makeAction(QStringLiteral("tbMagOff"), QStringLiteral("Whole"))
        ->setToolTip(QStringLiteral("Show whole smith chart"));
    makeAction(QStringLiteral("tbPan"), QStringLiteral("Pan"))->setToolTip(QStringLiteral("Pan the smith chart"));
}

// An action made here is hidden like the others until its feature shows it, so a popup can hold
// entries and still have nothing to offer.
void TfrmMain::buildContextMenus() {
    for (const MenuDef& md : contextMenuDefs()) {
        QMenu* m = makeMenu(QString::fromLatin1(md.name), QString());
        for (const ItemDef& it : md.items) {
            if (QString::fromLatin1(it.caption) == QLatin1String("-")) {
                m->addSeparator();
                continue;
            }
            m->addAction(makeAction(QString::fromLatin1(it.name), QString::fromLatin1(it.caption)));
        }
    }
}

void TfrmMain::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setToolTip(
        QStringLiteral("Show different measured and calculated values at the mouse cursors or cursors  position"));
    // Each panel is as wide as its read-out ("20.004000MHz", "SWR: 2001.23:1"), so none is cut off
    // while the window has room, and a text that still does not fit is elided with the whole text as
    // its tooltip. A point smaller than the window's font leaves room for the fields at the right.
    QFont panelFont = font();
    // A 9 point font becomes 8, while one of 7 points or less keeps its size. A font set in pixels
    // reports -1 here, so it is left alone too.
    if (panelFont.pointSizeF() > 7) panelFont.setPointSizeF(panelFont.pointSizeF() - 1);
    for (int i = 0; i < 9; ++i) {
        auto* l = new ElidedLabel(statusBar());
        l->setFont(panelFont);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setBaseWidth(kEmptyPanelWidth);
        l->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(l);
        m_statusPanels.push_back(l);
    }
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setMaximumWidth(120);
    // The transfer's progress sits on the sweeping toolbar, beside the commands that start sweeps,
    // so the nine status panels keep the whole width.
    m_toolbars[0]->addWidget(m_progress);
}

// Returns null for an unknown name, and the callers in this class do not test for it. Pass names
// that come from the tables.
QAction* TfrmMain::action(const QString& objectName) const {
    auto it = m_actions.find(objectName);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu* TfrmMain::menu(const QString& objectName) const {
    auto it = m_menus.find(objectName);
    return it == m_menus.end() ? nullptr : it->second;
}

QToolBar* TfrmMain::toolbar(const QString& objectName) const {
    for (QToolBar* tb : m_toolbars)
        if (tb->objectName() == objectName) return tb;
    return nullptr;
}

void TfrmMain::addView(const QString& name, QWidget* panel) {
    // The name is stored before the panel is added. Adding the first panel makes it current and
    // emits viewChanged at once, and currentView() would return an empty name if the map did not
    // hold the panel yet.
    m_viewByName[name] = panel;
    m_views->addWidget(panel);
}

void TfrmMain::showView(const QString& name) {
    // An unknown name leaves the present view in place.
    if (QWidget* w = view(name)) m_views->setCurrentWidget(w);
}

QWidget* TfrmMain::view(const QString& name) const {
    auto it = m_viewByName.find(name);
    return it == m_viewByName.end() ? nullptr : it->second;
}

// Searches the map backwards, from panel to name. The result is empty when no view has been added
// or the current panel was not registered through addView.
QString TfrmMain::currentView() const {
    for (const auto& [name, w] : m_viewByName)
        if (w == m_views->currentWidget()) return name;
    return QString();
}

QLabel* TfrmMain::statusPanel(int index) const {
    return index >= 0 && index < static_cast<int>(m_statusPanels.size()) ? m_statusPanels[index] : nullptr;
}

// A multimap keeps steps with the same order number in the sequence they were added, so equal
// numbers are allowed. Lower numbers run first.
void TfrmMain::addKeyStep(int order, std::function<void(QChar)> step) { m_keySteps.emplace(order, std::move(step)); }

// The mode is read from the buttons and not kept separately. With the generator button down both
// this and isTransmissionMode() are false, so one is not the negation of the other.
bool TfrmMain::isReflectionMode() const { return m_typedActions.tbRef->isChecked(); }
bool TfrmMain::isTransmissionMode() const { return m_typedActions.tbTra->isChecked(); }

// Runs once the features have registered their steps. Settings go into the session first, then
// calibration, check marks, sweep defaults, toolbars and mode follow, and the create steps come
// after all of these so that they find them in place.
void TfrmMain::FormCreate() {
    m_paths.createFolders();
    m_session.FileName = m_paths.iniPath();
    m_session.InstalledPath = m_paths.dataDir();
    m_session.LabelLinjeV = 99;
    m_session.LabelLinjeH = 99;
    m_session.lblSmithY = 1.23;

    const IniFile ini = IniFile::load(m_paths.iniPath());
    m_startup = readStartupSettings(ini);
    applyStartupSettings(m_startup, m_session);
    for (const QString& refused : m_startup.refused) m_messages.show(refused, MessageKind::Warning);
    // Kept for SaveSetup, which has to know which remembered sets were not found at this point.
    m_remembered = prepareCalibrationAtStartup(m_session, ini, m_paths);
    const auto& curveItems = curveActionMembers();
    for (int i = 0; i < kCurveCount; ++i) (m_typedActions.*curveItems[i])->setChecked(m_startup.curves[i]);
    m_typedActions.tbFreqExtender->setChecked(m_startup.extender);
    m_typedActions.mmExtender->setChecked(m_startup.extender);

    m_session.StepsToScan = 800;
    m_session.SweepStart = 0.01L;
    m_session.SweepStop = 200.0L;
    m_session.SweepCenter = 100.005L;
    // Start, stop, centre and span have to agree: 200.0 - 0.01 gives a span of 199.99, and half of
    // that above the start is the centre, 0.01 + 99.995 = 100.005. Change one and the others must
    // follow.
    m_session.SweepSpan = m_session.SweepStop - m_session.SweepStart;

    applyToolbarLayout(m_startup.toolbars);

    // The start-up mode replaces the stored trace selection with the mode's own; any other stored
    // value leaves the mode switches and buttons as they are.
    if (m_startup.mode == QLatin1String("Transmission")) {
        // The switcher is optional; without one the button below is still set, so
        // isTransmissionMode() is right either way.
        if (m_modeSwitcher) m_modeSwitcher(false);
        m_typedActions.tbTra->setChecked(true);
    } else if (m_startup.mode == QLatin1String("Reflection")) {
        if (m_modeSwitcher) m_modeSwitcher(true);
        m_typedActions.tbRef->setChecked(true);
    }

    for (auto& step : m_createSteps) step();

    // Set after the create steps, so a change they make to Extender is reflected in the caption.
    setWindowTitle(mainCaption(m_session.Extender));
    // These assignments also follow the create steps, so a value that a step gives to one of these
    // fields does not survive.
    m_session.GridOn = false;
    m_session.FirstSweepDone = false;
    m_session.MinSWR = false;
    m_session.Measuring = false;
    m_session.GettingData = false;
    m_session.ZoomLevel = 120;
    resize(kDefaultWidth, kDefaultHeight);
}

void TfrmMain::FormShow() {
    // The show steps include the extender switch, whose caption replaces the creation step's.
    for (auto& step : m_showSteps) step();
    // Has to come after the show steps, since a command they make visible decides whether its menu
    // appears.
    refreshMenuVisibility();
}

void TfrmMain::refreshMenuVisibility() {
    for (const MenuDef& md : mainMenuDefs()) {
        QMenu* m = menu(QString::fromLatin1(md.name));
        if (md.items.empty()) continue;  // "Curv&es" is a command of its own, shown by its feature
        // Reads the menu's actual actions instead of the table, so entries added after the menu
        // was built count as well. Separators do not count, or a menu of hidden commands would
        // still open as a few bare lines.
        const QList<QAction*> items = m->actions();
        const bool any =
            std::any_of(items.begin(), items.end(), [](QAction* a) { return !a->isSeparator() && a->isVisible(); });
        m->menuAction()->setVisible(any);
    }
}

// Combines the positions last applied with what is on screen now. A hidden toolbar has no position
// to measure, so it passes on the one it had and can come back in the same place after a restart.
ToolbarLayout TfrmMain::currentToolbarLayout() const {
    ToolbarLayout layout = m_toolbarLayout;
    std::array<std::optional<ToolbarCorner>, kToolbarCount> onScreen;
    for (int i = 0; i < kToolbarCount; ++i) {
        // isHidden() is true just for a toolbar hidden explicitly. isVisible() would also be false
        // for each toolbar while the window itself is not shown, and the layout would then record
        // them all as hidden.
        layout[i].visible = !m_toolbars[i]->isHidden();
        // Positions are known only while the window is on screen.
        if (layout[i].visible && isVisible()) onScreen[i] = ToolbarCorner{m_toolbars[i]->x(), m_toolbars[i]->y()};
    }
    return layoutAfterMoves(layout, onScreen);
}

// Rebuilds the toolbar area from scratch. With toolbars at (0,0), (200,0) and (0,30), the first
// two share a row and a break comes before the third. Equal positions keep toolbarDefs() order
// because the sort is stable.
void TfrmMain::applyToolbarLayout(const ToolbarLayout& layout) {
    m_toolbarLayout = layout;
    // Toolbars are laid out in rows by their stored Y position, left to right by X.
    std::vector<int> order(kToolbarCount);
    for (int i = 0; i < kToolbarCount; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return layout[a].y != layout[b].y ? layout[a].y < layout[b].y : layout[a].x < layout[b].x;
    });
    // All toolbars are taken out before any goes back, so that adding them in sorted order decides
    // the arrangement. removeToolBar() hides a toolbar without deleting it, which is why the loop
    // below sets the visibility again for each one.
    for (QToolBar* tb : m_toolbars) removeToolBar(tb);
    // Starting from the first toolbar's own Y avoids a break before the first row.
    int lastY = layout[order[0]].y;
    for (int i : order) {
        if (layout[i].y != lastY) {
            addToolBarBreak(Qt::TopToolBarArea);
            lastY = layout[i].y;
        }
        addToolBar(Qt::TopToolBarArea, m_toolbars[i]);
        m_toolbars[i]->setVisible(layout[i].visible);
        action(QString::fromLatin1(toolbarDefs()[i].menuItem))->setChecked(layout[i].visible);
    }
}

QMenu* TfrmMain::createPopupMenu() {
    // A new menu is made per call and, by Qt's contract for this override, handed to the caller.
    // The actions belong to the window, so deleting the popup leaves them intact.
    auto* popup = new QMenu(this);
    for (const ToolbarDef& d : toolbarDefs()) popup->addAction(action(QString::fromLatin1(d.menuItem)));
    return popup;
}

void TfrmMain::toggleToolbar(int index) {
    // The item's check mark has already been inverted by the click.
    m_toolbars[index]->setVisible(action(QString::fromLatin1(toolbarDefs()[index].menuItem))->isChecked());
}

void TfrmMain::Showdefault1Click() {
    ToolbarLayout layout = defaultToolbarLayout();
    // The help toolbar follows the "&Info" menu's "&Help" item, which "&Show default" checks; the
    // "T&oolbar" menu's own "&Help" item keeps its check mark.
    const bool helpItemChecked = m_typedActions.Help3->isChecked();
    m_typedActions.Help1->setChecked(true);
    applyToolbarLayout(layout);
    m_typedActions.Help3->setChecked(helpItemChecked);
    UpdateToolBar();
}

void TfrmMain::UpdateToolBar() {
    // Each toolbar is shown exactly when its menu item is checked; the help toolbar follows the
    // "&Info" menu's "&Help" item.
    for (int i = 0; i < kToolbarCount; ++i) {
        const char* item = i == 5 ? "Help1" : toolbarDefs()[static_cast<size_t>(i)].menuItem;
        m_toolbars[static_cast<size_t>(i)]->setVisible(action(QString::fromLatin1(item))->isChecked());
    }
}

// Collects the setup, merges it into the settings file and saves it. Failure to get the lock or to
// write the file is reported to the user and returned as false; in the first case nothing has been
// read or changed.
bool TfrmMain::SaveSetup() {
    Result<DataFolderLock> lock = DataFolderLock::acquire(m_paths.dataDir());
    if (!lock) {
        m_messages.show(lock.error(), MessageKind::Error);
        return false;
    }
    // The file is loaded again under the lock rather than reusing the copy from start-up, so the
    // new values are merged into its present content and loading and saving form one locked step.
    IniFile ini = IniFile::load(m_paths.iniPath());
    SetupToSave s;
    s.refCalibSet = m_session.RefCalibSet;
    s.traCalibSet = m_session.TraCalibSet;
    s.transmission = isTransmissionMode();
    s.paDelay = m_session.paDelay;
    s.extender = m_session.Extender;
    const auto& curveItems = curveActionMembers();
    for (int i = 0; i < kCurveCount; ++i) s.curves[i] = (m_typedActions.*curveItems[i])->isChecked();
    // Carried over from the start-up settings, since the window has no control of its own for it.
    // A save step may still replace it.
    s.showLabelsInChart = m_startup.showLabelsInChart;
    s.toolbars = currentToolbarLayout();
    // These steps run after the window has filled in its values, so a feature can override them,
    // and before writeSetup, so that its changes reach the file.
    for (auto& step : m_saveSteps) step(s);
    writeSetup(ini, s);
    // Runs after writeSetup, so a key written here wins over the same key written there.
    for (auto& step : m_iniSaveSteps) step(ini);
    // Beside each set number, what that set is; a remembered set that start-up did not find keeps the
    // identity it had, so that the next start says so again until another set is chosen.
    for (const CalKind kind : {CalKind::Reflection, CalKind::Transmission}) {
        // Taken from s and not from the session, because a save step may have changed the number
        // and the identity has to match the one being written.
        const int number = kind == CalKind::Reflection ? s.refCalibSet : s.traCalibSet;
        const RememberedSet& atStart = m_remembered.of(kind);
        // If set 3 was not found at start-up and 3 is still selected, its old identity stays in
        // the file. If the user has since chosen 5, the numbers differ and the identity of set 5
        // is written.
        if (atStart.state == RememberedState::NotFound && atStart.number == number) continue;
        writeRememberedIdentity(ini, kind, number, m_paths.calibrationDir());
    }
    const Status saved = ini.save();
    // Released before the result is examined, so the folder is not kept locked while an error
    // message is shown.
    lock->release();
    if (!saved) {
        m_messages.show(
            QStringLiteral("The settings could not be saved to %1: %2").arg(m_paths.iniPath(), saved.error()),
            MessageKind::Error);
        return false;
    }
    return true;
}

void TfrmMain::Exit1Click() {
    SaveSetup();
    // Keeps closeEvent from saving a second time. It is set whatever SaveSetup returned, so the
    // program ends after a failed save too, the user having seen the message.
    m_saved = true;
    // exit() ends every running event loop at once, a message box's too (quit() asks the windows
    // first, which a modal box can hold up).
    QCoreApplication::exit(0);
}

// Handles closing by the window frame, where Exit1Click has not run. The event arrives while the
// window is still on screen, so SaveSetup can still measure the toolbar positions. It is accepted
// even if saving fails.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!m_saved) SaveSetup();
    m_saved = true;
    event->accept();
}

// Sees the events of the whole application, so it has to pick out key presses meant for this
// window. Typing in another window, a dialog for example, is left out by the window() comparison.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !m_keySteps.empty()) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys typed anywhere in this window reach the keyboard table once, before the control: the
        // first receiver is the focused control (or the window itself when nothing has the focus).
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        // Qt offers a key press that a control ignores to its parent, and the filter is called
        // again for each of them. Comparing with the first receiver keeps one key from running the
        // steps several times. Receivers that are not widgets give a null w.
        if (w && w->window() == this && w == first) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Accepts a single printable character. "5" passes, an arrow key has no text, and
            // Return yields a control character, so neither of the last two reaches the steps.
            if (text.size() == 1 && text.at(0).isPrint())
                for (auto& [order, step] : m_keySteps) step(text.at(0));
        }
    }
    // The steps do not consume the key: the base class returns false here, so the focused control
    // still receives the character.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace corvane

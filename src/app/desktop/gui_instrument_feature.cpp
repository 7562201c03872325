/*
 * Connects the main window's commands to the instrument dialogs and to a few that only show or set
 * something. The constructor makes the dialogs and one shared MainPortHandOver; install() then
 * shows the commands and wires them. A handler whose dialog needs the device fills a Steps record
 * with callbacks and passes it to begin(), and openWith receives the device name to use. The other
 * handlers open their dialog directly. Effects on the rest of the main window go through m_hooks,
 * and a hook that is called here is first tested for being set.
 */
#include "app/desktop/gui_instrument_feature.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "core/session.h"
#include "ui/link/frm_communications.h"
#include "ui/link/frm_curr_conf.h"
#include "ui/link/frm_dds_calib.h"
#include "ui/link/frm_gen.h"
#include "ui/link/frm_gen_pro.h"
#include "ui/link/frm_info.h"
#include "ui/link/frm_sw_info.h"

namespace corvane {

namespace {

// install() makes these visible and connects each of them by hand further down, so a new command
// has to be added in both places.
constexpr MainActionMember kOwnActions[] = {
    &MainActions::tbGen,          &MainActions::Generator1, &MainActions::Simpelgenarator1, &MainActions::tbDDSCalib,
    &MainActions::DDS1,           &MainActions::tbInfo,     &MainActions::Haardwareinfo1,   &MainActions::tbComm,
    &MainActions::Communication1, &MainActions::About1,     &MainActions::Currentsetup1};

// An absent action is skipped. With std::nullopt for checked only the enabled state changes and
// the tick stays as the user left it.
void setItem(TfrmMain& main, MainActionMember name, bool enabled, std::optional<bool> checked) {
    QAction* a = (main.actions().*name);
    if (!a) return;
    a->setEnabled(enabled);
    if (checked) a->setChecked(*checked);
}

}  // namespace

GuiInstrumentFeature::GuiInstrumentFeature(TfrmMain& main, Clock& clock, MainPortAccess port, InstrumentViewHooks hooks)
    : QObject(&main), m_main(main), m_port(port), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("GuiInstrumentFeature"));
    Session& s = main.session();
    // The hook is taken from m_hooks because the parameter was moved from in the initialiser list.
    // The one hand-over object serves both generators, the DDS calibration and the information
    // dialog, so they compete for the device in one place.
    m_handOver = new MainPortHandOver(s, clock, port, m_hooks.stopContinuousSweeping, this);
    connect(m_handOver, &MainPortHandOver::finished, this, &GuiInstrumentFeature::instrumentWindowFinished);
    m_frmGenPro = new TfrmGenPro(s, main.messages(), clock, &main);
    m_frmGen = new TfrmGen(s, main.messages(), clock, &main);
    m_frmDDSCalib = new TfrmDDSCalib(s, main.messages(), clock, main.paths().iniPath(), &main);
    m_frmInfo = new TfrmInfo(s, main.messages(), clock, &main);
    m_frmCommunications = new TfrmCommunications(s, main.messages(), main.paths().iniPath(), &main);
    m_frmSWInfo = new TfrmSWInfo(&main);
    m_frmCurrConf = new TfrmCurrConf(s, &main);
    // A callback rather than a stored name, so the dialog gets the port in use when it asks and
    // not the one at construction. Without a portName function the name is empty.
    m_frmCurrConf->setLinkProvider([this] {
        LinkConfig link;
        link.portName = m_port.portName ? m_port.portName() : QString();
        return link;
    });
    connect(m_frmCommunications, &TfrmCommunications::portChosen, this, [this](const QString& device) {
        if (m_hooks.portChosen) m_hooks.portChosen(device);
    });
}

GuiInstrumentFeature::~GuiInstrumentFeature() = default;

TfrmGenPro* GuiInstrumentFeature::frmGenPro() const { return m_frmGenPro; }
TfrmGen* GuiInstrumentFeature::frmGen() const { return m_frmGen; }
TfrmDDSCalib* GuiInstrumentFeature::frmDDSCalib() const { return m_frmDDSCalib; }
TfrmInfo* GuiInstrumentFeature::frmInfo() const { return m_frmInfo; }
TfrmCommunications* GuiInstrumentFeature::frmCommunications() const { return m_frmCommunications; }
TfrmSWInfo* GuiInstrumentFeature::frmSWInfo() const { return m_frmSWInfo; }
TfrmCurrConf* GuiInstrumentFeature::frmCurrConf() const { return m_frmCurrConf; }

void GuiInstrumentFeature::install() {
    // Connecting twice would run each handler twice per click.
    if (m_installed) return;
    m_installed = true;
    for (MainActionMember name : kOwnActions)
        if (QAction* a = (m_main.actions().*name)) a->setVisible(true);
    if (QAction* info = m_main.actions().tbInfo)
        info->setToolTip(QStringLiteral("Show information about hardware and software"));
    if (QAction* comm = m_main.actions().tbComm) comm->setToolTip(QStringLiteral("Configure serial port"));
    // Made checkable so that tbGenClick() can tick it while the generator is open and untick it
    // afterwards.
    if (QAction* generator = m_main.actions().Generator1) generator->setCheckable(true);
    // The handlers hang on triggered, which Qt emits for a user's click but not for setChecked().
    // They can therefore set each other's ticks without starting one another.
    const auto on = [this](MainActionMember name, void (GuiInstrumentFeature::*handler)()) {
        if (QAction* a = (m_main.actions().*name)) connect(a, &QAction::triggered, this, handler);
    };
    on(&MainActions::tbGen, &GuiInstrumentFeature::tbGenClick);
    on(&MainActions::Generator1, &GuiInstrumentFeature::Generator1Click);
    on(&MainActions::Simpelgenarator1, &GuiInstrumentFeature::Simpelgenarator1Click);
    on(&MainActions::tbDDSCalib, &GuiInstrumentFeature::tbDDSCalibClick);
    on(&MainActions::DDS1, &GuiInstrumentFeature::DDS1Click);
    on(&MainActions::tbInfo, &GuiInstrumentFeature::ToolButton51Click);
    on(&MainActions::Haardwareinfo1, &GuiInstrumentFeature::Haardwareinfo1Click);
    on(&MainActions::tbComm, &GuiInstrumentFeature::tbCommClick);
    on(&MainActions::Communication1, &GuiInstrumentFeature::Communication1Click);
    on(&MainActions::About1, &GuiInstrumentFeature::About1Click);
    on(&MainActions::Currentsetup1, &GuiInstrumentFeature::Currentsetup1Click);
}

// Runs the generator dialog as a mode of the main window. The callbacks run later, at the
// hand-over's stages, so they look the actions up again instead of relying on the state at the
// click.
void GuiInstrumentFeature::tbGenClick() {
    QAction* gen = m_main.actions().tbGen;
    MainPortHandOver::Steps steps;
    steps.beforeOpen = [this] {
        if (m_hooks.clearStatusBar) m_hooks.clearStatusBar();
        if (m_hooks.closeMarkerWindows) m_hooks.closeMarkerWindows();
    };
    steps.openWith = [this](const QString& device) {
        // The two measuring modes are unticked before Generator1 is ticked, so the menu shows a
        // single mode.
        for (MainActionMember n : {&MainActions::Reflection2, &MainActions::ransmission2})
            if (QAction* a = (m_main.actions().*n)) a->setChecked(false);
        if (QAction* a = m_main.actions().Generator1) a->setChecked(true);
        // The dialog must know its port before it opens. The signal follows open() because it
        // reports a window that is already showing.
        m_frmGenPro->setPortName(device);
        m_frmGenPro->open();
        emit outputWindowOpened();
    };
    steps.afterClose = [this] {
        if (QAction* a = m_main.actions().Generator1) a->setChecked(false);
        // tbGen is read only now, after the dialog has closed. If it is still checked, no other
        // mode has been chosen and the window returns to reflection; if it is not, the mode is
        // left alone.
        const QAction* g = m_main.actions().tbGen;
        if (g && g->isChecked() && m_hooks.switchToReflection) m_hooks.switchToReflection();
    };
    if (!m_handOver->begin(m_frmGenPro, std::move(steps))) {
        // Another instrument window holds the device: the mode stays as it was.
        if (gen && gen->isChecked() && m_hooks.switchToReflection) m_hooks.switchToReflection();
    }
}

// The menu's way into the same mode. It puts the toolbar buttons in the state a click on tbGen
// gives and then calls the handler itself, since setChecked() does not emit triggered.
void GuiInstrumentFeature::Generator1Click() {
    for (MainActionMember n : {&MainActions::tbTra, &MainActions::tbRef})
        if (QAction* a = (m_main.actions().*n)) a->setChecked(false);
    if (QAction* gen = m_main.actions().tbGen) gen->setChecked(true);
    tbGenClick();
}

void GuiInstrumentFeature::Simpelgenarator1Click() {
    MainPortHandOver::Steps steps;
    steps.openWith = [this](const QString& device) {
        m_frmGen->setPortName(device);
        m_frmGen->open();
        emit outputWindowOpened();
    };
    steps.afterClose = [this] { afterSimpleGenerator(); };
    m_handOver->begin(m_frmGen, std::move(steps));
}

// Runs as the simple generator's afterClose step. The mode switch comes first, and only when the
// window is not in reflection mode already; the ticks are set after it, so they hold whatever the
// switch did to them.
void GuiInstrumentFeature::afterSimpleGenerator() {
    if (!m_main.isReflectionMode() && m_hooks.switchToReflection) m_hooks.switchToReflection();
    if (QAction* ref = m_main.actions().tbRef) ref->setChecked(true);
    setItem(m_main, &MainActions::puTL, false, false);
    setItem(m_main, &MainActions::puPhaseTL, false, false);
    setItem(m_main, &MainActions::puReturnLoss, true, true);
    setItem(m_main, &MainActions::puPhaseRL, true, true);
    // These four are only enabled: a curve that was unticked before the generator opened stays
    // unticked.
    for (MainActionMember n : {&MainActions::puSWR, &MainActions::puR, &MainActions::puX, &MainActions::puZ})
        setItem(m_main, n, true, std::nullopt);
}

// No afterClose step is given, so closing the calibration changes neither mode nor ticks here.
void GuiInstrumentFeature::tbDDSCalibClick() {
    MainPortHandOver::Steps steps;
    steps.openWith = [this](const QString& device) {
        m_frmDDSCalib->setPortName(device);
        m_frmDDSCalib->open();
        emit outputWindowOpened();
    };
    m_handOver->begin(m_frmDDSCalib, std::move(steps));
}

// Shared by the toolbar button and the menu item, which differ only in the extra wait: 200 ms for
// the first, 0 for the second. Unlike the generators and the calibration it does not emit
// outputWindowOpened().
void GuiInstrumentFeature::showInformation(int extraWaitMs) {
    MainPortHandOver::Steps steps;
    steps.openWith = [this](const QString& device) {
        m_frmInfo->setPortName(device);
        m_frmInfo->open();
    };
    steps.extraWaitMs = extraWaitMs;
    m_handOver->begin(m_frmInfo, std::move(steps));
}

void GuiInstrumentFeature::ToolButton51Click() { showInformation(kInfoToolbarExtraWaitMs); }

void GuiInstrumentFeature::Haardwareinfo1Click() { showInformation(0); }

// This dialog opens without a hand-over. The device is set anew at each click, so the dialog
// starts from the port in use now, or from an empty name when there is no portName function.
void GuiInstrumentFeature::tbCommClick() {
    m_frmCommunications->setCurrentDevice(m_port.portName ? m_port.portName() : QString());
    m_frmCommunications->open();
}

void GuiInstrumentFeature::About1Click() { m_frmSWInfo->open(); }

void GuiInstrumentFeature::Currentsetup1Click() { m_frmCurrConf->open(); }

}  // namespace corvane

#include "app/desktop/gui_cable_feature.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_control.h"
#include "calibration/correction.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "ui/calibration/frm_cable_offset.h"
#include "ui/calibration/frm_offset.h"
#include "ui/calibration/frm_solt_setting.h"
#include "ui/setup/frm_num_entry.h"
#include "ui/tools/frm_cable_length.h"

namespace corvane {

// The cable tool's messages: continuous sweeping stops before each is shown.
class GuiCableFeature::ToolMessages : public Messages {
public:
    ToolMessages(Messages& inner, GuiSweepControl& sweep) : m_inner(inner), m_sweep(sweep) {}
    void show(const QString& text, MessageKind kind = MessageKind::Information) override {
        if (m_sweep.control().isContinuous()) m_sweep.control().tbRunClick(false);
        m_inner.show(text, kind);
    }
    bool askYesNo(const QString& text) override { return m_inner.askYesNo(text); }

private:
    Messages& m_inner;
    GuiSweepControl& m_sweep;
};

// The cable tool's sweeps: the single sweep, and its narrowed range through the sweep entry's rules.
class GuiCableFeature::ToolSweeps : public CableToolSweeps {
public:
    explicit ToolSweeps(GuiSweepControl& sweep) : m_sweep(sweep) {}
    void startSingleSweep() override { m_sweep.tbSingleSweepClick(); }
    SweepEntryTarget entryTarget() const override { return m_sweep.entryTarget(); }

private:
    GuiSweepControl& m_sweep;
};

GuiCableFeature::GuiCableFeature(TfrmMain& main, SweepCycle& cycle, GuiSweepControl& sweep)
    : QObject(&main),
      m_main(main),
      m_cycle(cycle),
      m_sweep(sweep),
      m_toolMessages(std::make_unique<ToolMessages>(main.messages(), sweep)),
      m_toolSweeps(std::make_unique<ToolSweeps>(sweep)) {
    setObjectName(QStringLiteral("GuiCableFeature"));
    m_frmCableOffset = new TfrmCableOffset(&main);
    m_frmSOLTSetting = new TfrmSOLTSetting(&main);
    m_frmOffset =
        new TfrmOffset(main.session(), main.messages(), main.paths().dataDir(), main.paths().calibrationDir(), &main);
    m_frmCableLength = new TfrmCableLength(main.session(), *m_toolMessages, *m_toolSweeps, &main);
}

GuiCableFeature::~GuiCableFeature() = default;

TfrmCableOffset* GuiCableFeature::frmCableOffset() const { return m_frmCableOffset; }
TfrmSOLTSetting* GuiCableFeature::frmSOLTSetting() const { return m_frmSOLTSetting; }
TfrmOffset* GuiCableFeature::frmOffset() const { return m_frmOffset; }
TfrmCableLength* GuiCableFeature::frmCableLength() const { return m_frmCableLength; }

void GuiCableFeature::install() {
    if (m_installed) return;
    m_installed = true;

    QPointer<TfrmSOLTSetting> solt = m_frmSOLTSetting;
    m_frmOffset->setSoltSource([solt] { return solt ? solt->standards() : SoltStandards{}; });
    connect(m_frmOffset, &TfrmOffset::calibrationWrittenBack, this,
            [this](const QString& comment, int) { emit activeSetChanged(comment); });

    // A narrowed range is the sweep range now: an open sweep entry window shows it as the current one.
    connect(m_frmCableLength, &TfrmCableLength::calculated, this, [this] {
        if (TfrmNumEntry* entry = m_sweep.frmNumEntry()) entry->refreshReadouts();
    });
    // A sweep that completed has been corrected and drawn: the tool reads its phase. One search
    // serves the length and the velocity factor. A failed sweep leaves the last results as they are.
    connect(&m_cycle, &SweepCycle::sweepCompleted, this, &GuiCableFeature::sweepCompleted);

    const auto command = [this](MainActionMember name, void (GuiCableFeature::*handler)(), bool visible) {
        QAction* a = (m_main.actions().*name);
        if (!a) return;
        a->setVisible(visible);
        connect(a, &QAction::triggered, this, handler);
    };
    command(&MainActions::tbCableOffset, &GuiCableFeature::tbCableOffsetClick, true);
    command(&MainActions::tbCableOffset1, &GuiCableFeature::tbCableOffsetClick, true);
    command(&MainActions::tbToolCableLength, &GuiCableFeature::tbToolCableLengthClick, true);
    command(&MainActions::tbToolCableLength1, &GuiCableFeature::tbToolCableLengthClick, true);
    command(&MainActions::SimpleSOLTmodelsetting1, &GuiCableFeature::SimpleSOLTmodelsetting1Click, false);
    command(&MainActions::Delayadjustment1, &GuiCableFeature::Delayadjustment1Click, false);
    if (QAction* a = m_main.actions().tbToolCableLength)
        a->setToolTip(QStringLiteral("Measure unknown cable length or velocity factor"));
}

void GuiCableFeature::sweepCompleted() {
    const Session& session = m_main.session();
    if ((session.MeasCableLength || session.MeasVelocity) && m_frmCableLength) m_frmCableLength->CalcAfterSweep();
}

void GuiCableFeature::tbCableOffsetClick() {
    m_frmCableOffset->show();
    m_frmCableOffset->raise();
}

void GuiCableFeature::tbToolCableLengthClick() {
    // The tool measures a reflection: the reflection mode is switched on as its own command does, so
    // that its traces (and with them the phase the tool reads) are computed.
    if (!m_main.isReflectionMode())
        if (QAction* reflection = m_main.actions().Reflection2) reflection->trigger();
    m_frmCableLength->show();
    m_frmCableLength->raise();
}

void GuiCableFeature::SimpleSOLTmodelsetting1Click() { m_frmSOLTSetting->open(); }

void GuiCableFeature::Delayadjustment1Click() { m_frmOffset->openFor(m_main.isReflectionMode()); }

}  // namespace corvane

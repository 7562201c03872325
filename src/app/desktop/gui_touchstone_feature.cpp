/*
 * Opens the s1p and s2p windows and runs the sweeps that the two-port window asks for. That window
 * sees only the TwoPortSweeps interface; Sweeps implements it by passing mode switches and sweep
 * requests to the sweep control. Results return separately through the sweep cycle's signals:
 * completion or failure sets a flag, and the end of the sweep hands that flag to the window. The
 * constructor makes the Sweeps object and install makes the windows that depend on it.
 */
#include "app/desktop/gui_touchstone_feature.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_memories_feature.h"
#include "app/desktop/gui_sweep_control.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "ui/files/frm_how_to_s2p.h"
#include "ui/files/frm_s1p.h"
#include "ui/files/frm_s2p.h"

namespace corvane {

// Holds references only, so the main window, sweep control and cycle must outlive it.
class GuiTouchstoneFeature::Sweeps : public TwoPortSweeps {
public:
    Sweeps(TfrmMain& main, GuiSweepControl& sweepControl, SweepCycle& cycle)
        : m_main(main), m_sweepControl(sweepControl), m_cycle(cycle) {}

    void switchMode(bool reflection) override {
        // A tick of continuous sweeping would start sweeps of its own between the pass's two.
        if (m_sweepControl.control().isContinuous()) m_sweepControl.control().tbRunClick(false);
        if (reflection)
            m_sweepControl.Reflection2Click();
        else
            m_sweepControl.ransmission2Click();
    }

    // Success means that the request was sent, not that the sweep has finished; the outcome
    // reaches the window later through sweepEnded. The busy check comes first so that a running
    // sweep gets its own message and no second request is made.
    Status startSweep() override {
        if (m_cycle.busy())
            return Status::failure(QStringLiteral("A sweep is still running: start the pass again when it has ended."));
        if (m_sweepControl.control().tbSingleSweepClick() != SweepRequest::Sent)
            return Status::failure(kTwoPortSweepNotStarted);
        return Status::success();
    }

    const Session& session() const override { return m_main.session(); }

private:
    TfrmMain& m_main;
    GuiSweepControl& m_sweepControl;
    SweepCycle& m_cycle;
};

GuiTouchstoneFeature::GuiTouchstoneFeature(TfrmMain& main, FileDialogs& dialogs, GuiSweepControl& sweepControl,
                                           SweepCycle& cycle)
    : QObject(&main),
      m_main(main),
      m_dialogs(dialogs),
      m_cycle(cycle),
      m_sweeps(std::make_unique<Sweeps>(main, sweepControl, cycle)) {
    setObjectName(QStringLiteral("GuiTouchstoneFeature"));
}

// The body runs before the members are destroyed, so the window goes while m_sweeps still exists.
// Left to its parent, the main window, it could outlive the sweeps it refers to.
GuiTouchstoneFeature::~GuiTouchstoneFeature() {
    // The two-port window calls the sweeps this feature holds.
    delete m_frmS2p;
}

void GuiTouchstoneFeature::install() {
    if (m_installed) return;
    m_installed = true;
    const QString exportFolder = m_main.paths().exportDir();
    m_frmS1p = new TfrmS1p(m_main.session(), m_main.messages(), m_dialogs, exportFolder, &m_main);
    m_frmS2p = new TfrmS2p(*m_sweeps, m_main.messages(), m_dialogs, exportFolder, &m_main);
    m_frmHowTos2p = new TfrmHowTos2p(&m_main);
    m_frmS2p->setHowToHandler([this] { showCentredOn(m_frmHowTos2p, &m_main); });

    // A waiting pass hears of each sweep's end once the cycle is done with it (a failure's message
    // has been shown), from the event loop, so the pass can start its next sweep at once.
    connect(&m_cycle, &SweepCycle::sweepCompleted, this, [this] { m_lastSweepCompleted = true; });
    // The flag keeps whichever of the two outcomes came last, so the cycle has to report
    // completion or failure before it reports the end.
    connect(&m_cycle, &SweepCycle::sweepFailed, this, [this] { m_lastSweepCompleted = false; });
    // Becomes null when the window is deleted, which can happen between the signal and the queued
    // call.
    QPointer<TfrmS2p> s2p = m_frmS2p;
    connect(&m_cycle, &SweepCycle::sweepEnded, this, [this, s2p] {
        // The outcome is copied when the sweep ends, so a later sweep cannot change it before the
        // event loop delivers the call. With this object as context, the call is dropped if the
        // feature is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [s2p, completed = m_lastSweepCompleted] {
                if (s2p) s2p->sweepEnded(completed);
            },
            Qt::QueuedConnection);
    });

    // Two actions share each handler; a null hint leaves the action's tooltip as it is.
    const struct {
        MainActionMember action;
        void (GuiTouchstoneFeature::*handler)();
        const char* hint;
    } commands[] = {{&MainActions::tbS1P, &GuiTouchstoneFeature::tbS1PClick, "Make s1p-files"},
                    {&MainActions::tbS1P1, &GuiTouchstoneFeature::tbS1PClick, nullptr},
                    {&MainActions::tbS2P, &GuiTouchstoneFeature::tbS2PClick, "Make s2p files"},
                    {&MainActions::tbS2P1, &GuiTouchstoneFeature::tbS2PClick, nullptr}};
    for (const auto& c : commands) {
        QAction* a = (m_main.actions().*c.action);
        if (!a) continue;
        a->setVisible(true);
        if (c.hint) a->setToolTip(QString::fromLatin1(c.hint));
        // The handler is copied into the lambda because the table is local to install.
        connect(a, &QAction::triggered, this, [this, handler = c.handler] { (this->*handler)(); });
    }
}

TfrmS1p* GuiTouchstoneFeature::frmS1p() const { return m_frmS1p; }
TfrmS2p* GuiTouchstoneFeature::frmS2p() const { return m_frmS2p; }
TfrmHowTos2p* GuiTouchstoneFeature::frmHowTos2p() const { return m_frmHowTos2p; }

// Has an effect only after install, when the two-port window exists; an earlier call does nothing.
void GuiTouchstoneFeature::setDeviceTurner(std::function<void(bool)> turner) {
    if (m_frmS2p) m_frmS2p->setDeviceTurner(std::move(turner));
}

void GuiTouchstoneFeature::tbS1PClick() {
    // The s1p window works on data already in the session, so a first sweep is required. The
    // two-port window starts its own sweeps and opens without this check.
    if (!m_main.session().FirstSweepDone) {
        m_main.messages().show(kMakeAScanFirst);
        return;
    }
    showCentredOn(m_frmS1p, &m_main);
}

void GuiTouchstoneFeature::tbS2PClick() { showCentredOn(m_frmS2p, &m_main); }

}  // namespace corvane

/*
 * Puts the crystal tools into the main window and carries out what their measuring steps ask of
 * the sweep control and the chart. The crystal window is given this object as its XtalSweeps, so
 * its steps call back here to start a sweep, ask for the mode, or set and clear the chart.
 * install() has to come first, because it makes the windows that the menu command opens.
 */
#include "app/desktop/gui_xtal_feature.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_control.h"
#include "ui/display/cartesian_view.h"
#include "ui/tools/frm_xtal.h"
#include "ui/tools/xtal_curve_window.h"

namespace corvane {

XtalFeature::XtalFeature(TfrmMain& main, FileDialogs& dialogs, GuiSweepControl& sweepControl, CartesianView& cartesian)
    : QObject(&main), m_main(main), m_dialogs(dialogs), m_sweepControl(sweepControl), m_cartesian(cartesian) {}

XtalFeature::~XtalFeature() {
    // The window (and its charts) go before the sweeps they call.
    delete m_frmXtal;
}

// Any answer other than Sent counts as a sweep that did not start.
bool XtalFeature::startSweep() { return m_sweepControl.control().tbSingleSweepClick() == SweepRequest::Sent; }

bool XtalFeature::reflectionSelected() const { return m_main.isReflectionMode(); }

void XtalFeature::setFrequencyAxis(Extended lowMHz, Extended highMHz) {
    m_cartesian.setFrequencyRange(static_cast<double>(lowMHz), static_cast<double>(highMHz));
}

TfrmXtal* XtalFeature::frmXtal() const { return m_frmXtal; }

void XtalFeature::clearChart() { m_cartesian.Refreshgraph1Click(); }

void XtalFeature::install() {
    // A repeated call ends here, so the action is not connected twice.
    if (m_frmXtal) return;
    const QString exportFolder = m_main.paths().exportDir();
    m_frmXtal = new TfrmXtal(m_main.session(), m_main.messages(), m_dialogs, *this, exportFolder, &m_main);
    // The charts belong to the crystal window, so they stay in front of it while it stays on top.
    m_frmPulling = new TfrmPulling(m_main.messages(), m_dialogs, exportFolder, m_frmXtal);
    m_frmTS = new TfrmTS(m_main.messages(), m_dialogs, exportFolder, m_frmXtal);
    m_frmXtal->setCurveWindows(m_frmPulling, m_frmTS);

    if (QAction* a = m_main.actions().Xtalmeasurements1) {
        a->setVisible(true);
        connect(a, &QAction::triggered, this, &XtalFeature::Xtalmeasurements1Click);
    }
}

void XtalFeature::Xtalmeasurements1Click() { m_frmXtal->open(); }

}  // namespace corvane

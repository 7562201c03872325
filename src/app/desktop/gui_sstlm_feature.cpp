/*
 * Connects the series-section matching calculator to the main window. install() creates one
 * TfrmSSTLM and gives both charts the same pair of open and close callbacks; the menu item instead
 * reads frequency, Rs and Xs out of the status bar text. When the calculator closes, marker 1 is
 * taken off the chart in view.
 */
#include "app/desktop/gui_sstlm_feature.h"

#include <QAction>
#include <QLabel>

#include "app/desktop/frm_main.h"
#include "core/messages.h"
#include "display/chart_readout.h"
#include "display/smith_readout.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_marker_list_widget.h"
#include "ui/display/smith_view.h"
#include "ui/tools/frm_sstlm.h"

namespace corvane {

namespace {

constexpr int kCalculationMarkerClass = 11;  // marker 1

}  // namespace

SeriesSectionFeature::SeriesSectionFeature(TfrmMain& main, CartesianView& cartesian, SmithView& smith)
    : QObject(&main), m_main(main), m_cartesian(cartesian), m_smith(smith) {}

void SeriesSectionFeature::install() {
    // A second call would create another calculator and connect the menu item twice.
    if (m_frmSSTLM) return;
    m_frmSSTLM = new TfrmSSTLM(m_main.messages(), &m_main);
    connect(m_frmSSTLM, &TfrmSSTLM::closed, this, &SeriesSectionFeature::calculatorClosed);
    MatchingCalculatorLink link;
    link.close = [this] { closeCalculator(); };
    link.open = [this](std::optional<double> f, std::optional<double> r, std::optional<double> x) {
        m_frmSSTLM->openWith(f, r, x);
    };
    m_cartesian.setMatchingCalculator(link);
    m_smith.setMatchingCalculator(link);
    if (QAction* a = m_main.actions().Seriessectiontransmissionlineimpedancematching1) {
        a->setVisible(true);
        connect(a, &QAction::triggered, this,
                &SeriesSectionFeature::Seriessectiontransmissionlineimpedancematching1Click);
    }
}

void SeriesSectionFeature::closeCalculator() {
    if (m_frmSSTLM->isVisible()) m_frmSSTLM->close();
}

void SeriesSectionFeature::Seriessectiontransmissionlineimpedancematching1Click() {
    // A panel that doesn't exist reads as empty text, so a missing first panel ends in the same
    // message as an empty one.
    auto panel = [this](int i) {
        const QLabel* l = m_main.statusPanel(i);
        return l ? l->text() : QString();
    };
    if (panel(0).isEmpty()) {
        m_main.messages().show(kNoCursorReadout);
        return;
    }
    // Closing first lets calculatorClosed() remove the marker of the previous calculation before
    // the window opens with new values.
    closeCalculator();
    m_frmSSTLM->openWith(chart::numberBetween(panel(0), QString(), QStringLiteral("MHz")),
                         chart::numberBetween(panel(1), QStringLiteral("Rs:"), kOhmSign),
                         chart::numberBetween(panel(2), QStringLiteral("Xs:"), kOhmSign));
}

void SeriesSectionFeature::calculatorClosed() {
    const QString view = m_main.currentView();
    if (view == QLatin1String("smith")) {
        // The Smith view draws the marker in two widgets, the chart and the marker list, so both
        // are cleared and then redrawn. If neither chart is the current view, nothing is removed.
        m_smith.sc()->RemoveItemsByClass(kCalculationMarkerClass);
        m_smith.rcMarkersSC()->RemoveItemsByClass(kCalculationMarkerClass);
        m_smith.sc()->ShowGraf();
        m_smith.rcMarkersSC()->ShowGraf();
    } else if (view == QLatin1String("cartesian")) {
        m_cartesian.rc()->RemoveItemsByClass(kCalculationMarkerClass);
        m_cartesian.repaintChart();
    }
}

}  // namespace corvane

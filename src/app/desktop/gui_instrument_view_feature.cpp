/*
 * Joins an InstrumentView to the main window. The nested Host is the view's way back: it passes
 * the view's requests on to the window and the cartesian chart, so the view depends on the
 * InstrumentViewHost interface alone. install() sets up the view, adds the default settings
 * command and registers a step for the first display, while follow() brings the ends of sweeps to
 * the view.
 */
#include "app/desktop/gui_instrument_view_feature.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_display.h"
#include "app/desktop/gui_toolbar_button.h"
#include "core/session.h"
#include "display/min_swr.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/instrument_view.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/single_freq_panel.h"

namespace corvane {

// Keeps references and owns nothing, so the main window and the chart must live as long as it is
// used.
class InstrumentViewFeature::Host : public InstrumentViewHost {
public:
    Host(TfrmMain& main, CartesianView& cartesian) : m_main(main), m_cartesian(cartesian) {}
    const MainActions& actions() const override { return m_main.actions(); }
    QMenu* menu(const QString& name) const override { return m_main.menu(name); }
    QLabel* statusPanel(int index) const override { return m_main.statusPanel(index); }
    bool isReflectionMode() const override { return m_main.isReflectionMode(); }
    bool isTransmissionMode() const override { return m_main.isTransmissionMode(); }
    Messages& messages() override { return m_main.messages(); }
    QWidget* window() const override { return &m_main; }
    void addPanel(const QString& name, QWidget* panel) override { m_main.addView(name, panel); }
    void showPanel(const QString& name) override { m_main.showView(name); }
    QString currentPanel() const override { return m_main.currentView(); }
    void showCartesian() override {
        // Triggering checks the button (the group releases the others) and runs the chart's handler.
        if (QAction* a = m_main.actions().tbCartesian) a->trigger();
    }
    void markMinSwrOnChart(double fMHz) override {
        // The mark goes into the chart's model first, and the repaint then brings it to the
        // screen.
        markMinSwr(m_cartesian.rc()->model(), fMHz);
        m_cartesian.repaintChart();
    }
    QWidget* buttonFor(QAction* a) const override { return toolbarButtonFor(m_main, a); }

private:
    TfrmMain& m_main;
    CartesianView& m_cartesian;
};

InstrumentViewFeature::InstrumentViewFeature(TfrmMain& main, CartesianView& cartesian)
    : QObject(&main), m_main(main), m_host(std::make_unique<Host>(main, cartesian)) {
    m_view = new InstrumentView(main.session(), *m_host, this);
}

// Defined here because the unique_ptr can destroy Host only where that class is complete; the
// header merely declares it.
InstrumentViewFeature::~InstrumentViewFeature() = default;

void InstrumentViewFeature::install() {
    m_view->install();
    if (QAction* a = m_main.actions().Defaultsettings1) {
        a->setVisible(true);
        connect(a, &QAction::triggered, this, &InstrumentViewFeature::Defaultsettings1Click);
    }
    // First display: the slider covers the sweep's points, and the panel is laid out.
    m_main.addShowStep([this] {
        // StepsToScan is read when the step runs, not at install(), so a count set in between is
        // the one used.
        m_view->setSliderRange(m_main.session().StepsToScan);
        m_view->pnlSingleFreq()->ScaleInstrumentPanel();
    });
}

// Call once per display: a repeated call would connect again and deliver each sweep's end twice.
void InstrumentViewFeature::follow(SweepDisplay& display) {
    connect(&display, &SweepDisplay::reflectionDisplayed, m_view, &InstrumentView::reflectionSweepDisplayed);
    connect(&display, &SweepDisplay::transmissionDisplayed, m_view, &InstrumentView::transmissionSweepDisplayed);
}

// Triggering the scale buttons lets their own handlers do the resetting, and an absent button is
// skipped. The meters' handlers are called on the view directly.
void InstrumentViewFeature::Defaultsettings1Click() {
    for (MainActionMember button : {&MainActions::tbL1, &MainActions::tbL2, &MainActions::tbR1, &MainActions::tbR2})
        if (QAction* a = (m_main.actions().*button)) a->trigger();
    m_view->tbSWRInstClick();
    m_view->tbImpInstClick();
}

}  // namespace corvane

/*
 * Connects the cartesian chart view with the main window. The view reaches the window's actions,
 * menus, status panels and messages only through the Host adapter. install() sets up the view at
 * once but leaves the rest to steps the window runs later: a create step applies colours, label
 * setting and sweep range from the session, and a save step hands the label setting back for
 * storing.
 */
#include "app/desktop/gui_cartesian_feature.h"

#include <QAction>
#include <QCheckBox>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_toolbar_button.h"
#include "core/session.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/frm_marker.h"
#include "ui/display/frm_marker_t.h"

namespace corvane {

namespace {

const QString kViewName = QStringLiteral("cartesian");

}  // namespace

// Forwards each request of the view to the main window. It holds a plain reference and no state of
// its own, so it may be used only while the window exists.
class CartesianFeature::Host : public CartesianViewHost {
public:
    explicit Host(TfrmMain& main) : m_main(main) {}
    const MainActions& actions() const override { return m_main.actions(); }
    QMenu* menu(const QString& name) const override { return m_main.menu(name); }
    QLabel* statusPanel(int index) const override { return m_main.statusPanel(index); }
    bool isReflectionMode() const override { return m_main.isReflectionMode(); }
    Messages& messages() override { return m_main.messages(); }
    QString iniPath() const override { return m_main.paths().iniPath(); }
    QWidget* window() const override { return &m_main; }
    void addCartesianPanel(QWidget* panel) override { m_main.addView(kViewName, panel); }
    void showCartesianPanel() override { m_main.showView(kViewName); }
    void addKeyStep(int order, std::function<void(QChar)> step) override { m_main.addKeyStep(order, std::move(step)); }
    QWidget* buttonFor(QAction* a) const override { return toolbarButtonFor(m_main, a); }

private:
    TfrmMain& m_main;
};

// The host is made before the view, since the view's constructor takes a reference to it.
CartesianFeature::CartesianFeature(TfrmMain& main)
    : QObject(&main), m_main(main), m_host(std::make_unique<Host>(main)) {
    m_view = new CartesianView(main.session(), *m_host, this);
}

// Defined here, where Host is a complete type, because the unique_ptr has to delete it.
CartesianFeature::~CartesianFeature() = default;

void CartesianFeature::install() {
    m_view->install();
    m_main.addCreateStep([this] {
        Session& s = m_main.session();
        // Until the colour settings have been applied, traces take the program's default colours and
        // each vertical scale the colour of its trace.
        if (s.ColSWR == 0 && s.ColRL_TL == 0 && s.ColPhase == 0 && s.ColZ == 0 && s.ColX == 0 && s.ColR == 0) {
            // Reached only when all six colours are zero; a single nonzero one leaves the whole
            // group untouched. Z, X and R share one scale, which starts in the colour of R.
            s.ColSWR = 255;
            s.ColRL_TL = 0xFF0000;
            s.ColPhase = 3355545;
            s.ColZ = 32896;
            s.ColX = 0xFF00FF;
            s.ColR = 52275;
            m_view->setScaleColor(chart::VerticalScale::SWR, s.ColSWR);
            m_view->setScaleColor(chart::VerticalScale::RLTL, s.ColRL_TL);
            m_view->setScaleColor(chart::VerticalScale::ZRX, s.ColR);
            m_view->setScaleColor(chart::VerticalScale::Phase, s.ColPhase);
        }
        const bool labels = m_main.startupSettings().showLabelsInChart;
        m_view->frmMarker()->setValuesInChart(labels);
        m_view->frmMarkerT()->setValuesInChart(labels);
        m_view->setFrequencyRange(static_cast<double>(s.SweepStart), static_cast<double>(s.SweepStop));
        m_view->ShowScales();
        m_main.showView(kViewName);
    });
    // One stored flag serves both marker windows: start-up gives it to both, saving takes it from
    // frmMarker().
    m_main.addSaveStep([this](SetupToSave& setup) { setup.showLabelsInChart = m_view->frmMarker()->valuesInChart(); });
}

}  // namespace corvane

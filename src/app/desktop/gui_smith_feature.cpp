/*
 * Hosts the Smith chart in the main window. SmithView never sees TfrmMain: it works through Host,
 * an adapter that forwards panel, menu, status bar and key requests to the window and sends L/C
 * values and the pan switch to the cartesian side. install() sets up the view first and then
 * registers a create step, which runs later and hands the session's colours to the view.
 */
#include "app/desktop/gui_smith_feature.h"

#include "app/desktop/frm_main.h"
#include "core/session.h"
#include "ui/display/frm_lc.h"
#include "ui/display/smith_view.h"

namespace corvane {

namespace {

const QString kViewName = QStringLiteral("smith");

// The colours of a first start, until the colour settings are applied.
constexpr int kDefaultColC = 0xC0FFFF;
constexpr int kDefaultColDS = 0xFF0000;
constexpr int kDefaultColSG1 = 14408667;
constexpr int kDefaultColSG2 = 10987431;

}  // namespace

class SmithFeature::Host : public SmithViewHost {
public:
    explicit Host(TfrmMain& main) : m_main(main) {}
    const MainActions& actions() const override { return m_main.actions(); }
    QMenu* menu(const QString& name) const override { return m_main.menu(name); }
    QLabel* statusPanel(int index) const override { return m_main.statusPanel(index); }
    bool isReflectionMode() const override { return m_main.isReflectionMode(); }
    void addSmithPanel(QWidget* panel) override { m_main.addView(kViewName, panel); }
    void showSmithPanel() override { m_main.showView(kViewName); }
    void addKeyStep(int order, std::function<void(QChar)> step) override { m_main.addKeyStep(order, std::move(step)); }
    void setCartesianPan(bool on) override {
        // With no handler set, the pan switch is ignored on the cartesian side.
        if (cartesianPan) cartesianPan(on);
    }
    void feedLc(const LcReadout& r) override {
        // The L/C window belongs to the cartesian view, which may be installed after this one.
        if (TfrmLC* lc = m_main.findChild<TfrmLC*>())
            lc->showValues(r.inductanceVisible, r.capacitanceVisible, r.inductanceUh, r.capacitancePf);
    }

    std::function<void(bool)> cartesianPan;

private:
    TfrmMain& m_main;
};

SmithFeature::SmithFeature(TfrmMain& main) : QObject(&main), m_main(main), m_host(std::make_unique<Host>(main)) {
    // The host has to exist before this line, because the view is given a reference to it.
    m_view = new SmithView(main.session(), *m_host, this);
}

SmithFeature::~SmithFeature() = default;

void SmithFeature::setCartesianPanHandler(std::function<void(bool)> handler) {
    m_host->cartesianPan = std::move(handler);
}

void SmithFeature::install() {
    m_view->install();
    m_main.addCreateStep([this] {
        Session& s = m_main.session();
        // Only four zeros together count as "not set". With ColC = 0 and ColDS = 0xFF0000, for
        // instance, all four session values are kept.
        if (s.ColC == 0 && s.ColDS == 0 && s.ColSG1 == 0 && s.ColSG2 == 0) {
            s.ColC = kDefaultColC;
            s.ColDS = kDefaultColDS;
            s.ColSG1 = kDefaultColSG1;
            s.ColSG2 = kDefaultColSG2;
        }
        m_view->SetColors(s.ColC, s.ColDS, s.ColSG1, s.ColSG2);
        s.ZoomLevel = 120;
    });
}

}  // namespace corvane

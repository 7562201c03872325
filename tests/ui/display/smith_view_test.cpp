// The Smith view on real widgets (offscreen): zoom, pan and "Show whole smith chart", the cursor
// read-out and the L/C feed, the mouse read-out and its suppression, the view switch in both modes,
// "Keep traces", the markers with their digit keys, the grid cache, and the screenshot of an RLC
// sweep for the manual.

#include "ui/display/smith_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <complex>
#include <map>
#include <memory>

#include "app/desktop/sim_auto_calibration.h"
#include "calibration/correction.h"
#include "core/app_paths.h"
#include "core/session.h"
#include "display/smith_markers.h"
#include "sim/sim_instrument.h"
#include "support/fake_main_actions.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_marker_list_widget.h"

using namespace corvane;

namespace {

// The parts of the main window the Smith view uses: named actions (checkable where the main window
// makes them so, the view and mode buttons in exclusive groups), nine status labels, the central
// stack of views and the keyboard steps.
class TestHost : public SmithViewHost {
public:
    // Builds the window in the state the tests start from: every action hidden, reflection mode
    // and the cartesian view checked, and the cartesian page alone in the stack. The actions are
    // made first because the groups, the menu and the typed action set below all take them from
    // the map.
    TestHost() {
        for (const char* n : {"tbSmith", "tbCartesian", "Smith1", "tbMagOff", "tbPan", "pscCrossHair", "Clearmarkers3",
                              "smith_keeptraces", "tbRef", "tbTra"}) {
            // The window is the parent and deletes the actions; the map only holds plain pointers
            // to them.
            auto* a = new QAction(QString::fromLatin1(n), &window);
            a->setObjectName(QString::fromLatin1(n));
            // Hidden at first, so that a visible action later shows that install() has turned it
            // on.
            a->setVisible(false);
            named[QString::fromLatin1(n)] = a;
        }
        // tbMagOff and Clearmarkers3 stay plain commands without a checked state. Smith1 is
        // checkable but belongs to no group, so checking it unchecks nothing else.
        for (const char* n :
             {"tbSmith", "tbCartesian", "tbPan", "pscCrossHair", "smith_keeptraces", "tbRef", "tbTra", "Smith1"})
            named[QString::fromLatin1(n)]->setCheckable(true);
        // A QActionGroup is exclusive by default: checking tbSmith unchecks tbCartesian, and the
        // same holds for tbRef and tbTra below.
        auto* views = new QActionGroup(&window);
        views->addAction(named["tbCartesian"]);
        views->addAction(named["tbSmith"]);
        auto* modes = new QActionGroup(&window);
        modes->addAction(named["tbRef"]);
        modes->addAction(named["tbTra"]);
        named["tbRef"]->setChecked(true);
        named["tbCartesian"]->setChecked(true);

        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new QStackedWidget(&window);
        cartesian = new QWidget(stack);
        // Added first, so it has index 0 and the Smith panel added later gets index 1, which
        // showSmithPanel() relies on.
        stack->addWidget(cartesian);
        layout->addWidget(stack, 1);
        // The bound must not exceed the nine slots of the panels array.
        for (int i = 0; i < kStatusPanelCount; ++i) {
            panels[i] = new QLabel(&window);
            layout->addWidget(panels[i]);
        }
        named["tbMagOff"]->setText(QStringLiteral("Whole"));
        named["tbPan"]->setText(QStringLiteral("Pan"));
        puSmith = new QMenu(&window);
        puSmith->addAction(named["pscCrossHair"]);
        puSmith->addAction(named["Clearmarkers3"]);
        // Done after the map is filled, because the lookup gives null for a name that is not in
        // it.
        typed = testing::fakeMainActions(&window,
                                         [this](const std::string& n) { return action(QString::fromStdString(n)); });
    }

    const MainActions& actions() const override { return typed; }
    // Uses find() and not operator[], so an unknown name gives null and leaves no empty entry in
    // the map.
    QAction* action(const QString& name) const {
        auto it = named.find(name);
        return it == named.end() ? nullptr : it->second;
    }
    QMenu* menu(const QString& name) const override { return name == QLatin1String("puSmith") ? puSmith : nullptr; }
    QLabel* statusPanel(int index) const override { return index >= 0 && index < 9 ? panels[index] : nullptr; }
    bool isReflectionMode() const override { return named.at("tbRef")->isChecked(); }
    void addSmithPanel(QWidget* panel) override { stack->addWidget(panel); }
    // Index 1 is the Smith panel only as long as the cartesian page is added before it and nothing
    // comes between them.
    void showSmithPanel() override { stack->setCurrentIndex(1); }
    // A multimap keeps steps that share an order number, and steps with equal numbers run in the
    // order they were added.
    void addKeyStep(int order, std::function<void(QChar)> step) override { keySteps.emplace(order, std::move(step)); }
    void setCartesianPan(bool on) override { cartesianPan = on; }
    void feedLc(const LcReadout& r) override {
        lc = r;
        ++lcFeeds;
    }

    // Hands the key to every registered step in ascending order; no step can stop the ones after
    // it.
    void type(QChar key) {
        for (auto& [order, step] : keySteps) step(key);
    }
    QString status(int i) const { return panels[i]->text(); }

    // Declared first and so destroyed last. It owns the actions, labels, stack and menu that the
    // pointers below refer to.
    QWidget window;
    QStackedWidget* stack = nullptr;
    QWidget* cartesian = nullptr;
    std::map<QString, QAction*> named;
    MainActions typed;
    std::array<QLabel*, 9> panels{};
    QMenu* puSmith = nullptr;
    std::multimap<int, std::function<void(QChar)>> keySteps;
    bool cartesianPan = false;
    LcReadout lc;
    int lcFeeds = 0;
};

// Γ of a series R, L, C to ground at f MHz (L in µH, C in pF), against 50 Ω.
std::complex<double> seriesRlcGamma(double r, double lUh, double cPf, double fMHz) {
    const double w = 2 * M_PI * fMHz * 1e6;
    // X = ωL − 1/(ωC), with µH and pF scaled to H and F. With 2 µH and 120 pF at 10.27 MHz both
    // terms are about 129 Ω and cancel, so z is nearly the bare resistor.
    const std::complex<double> z(r, w * lUh * 1e-6 - 1.0 / (w * cPf * 1e-12));
    // For z = 22 Ω this gives −28/72, about −0.39: at resonance the trace crosses the real axis
    // left of the centre.
    return (z - 50.0) / (z + 50.0);
}

// A reflection sweep of a series RLC (22 Ω, 2 µH, 120 pF: resonance near 10.27 MHz) from 1 to 30 MHz.
void fillRlcSweep(Session& s, int steps) {
    // The step count is stored both in the session and in the data header, and the two are kept
    // equal here.
    s.StepsToScan = steps;
    s.MeasData.Header.Steps = steps;
    // A sweep of n steps has n + 1 points, so the last index is included.
    for (int i = 0; i <= steps; ++i) {
        // 29.0 comes first, so the division is done in floating point. With 290 steps, point 40 is
        // at 5.0 MHz and point 250 at 26.0 MHz.
        const double f = 1.0 + 29.0 * i / steps;
        const auto g = seriesRlcGamma(22.0, 2.0, 120.0, f);
        s.MeasData.Freq[i] = f;
        s.MeasData.RhoReIm[0][i] = g.real();
        s.MeasData.RhoReIm[1][i] = g.imag();
    }
    // Without this flag the marker keys do nothing, as the marker test checks.
    s.FirstSweepDone = true;
}

// Delivers the event synchronously, so its effect can be checked on the next line. In Qt's terms,
// button is the one that caused the event and buttons are those held afterwards: a drag move has
// no causing button, and a release has none held.
void sendMouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void moveMouse(QWidget* w, QPointF pos) { sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }

}  // namespace

// Each test function gets its own session, host and view from init(), so markers, zoom and kept
// traces never carry over from one test to the next.
class SmithViewTest : public QObject {
    Q_OBJECT

private:
    // The members are declared in order of dependence: the view takes references to the session
    // and the host, so it must be the first to go.
    std::unique_ptr<Session> session;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<SmithView> view;

    // setChecked() emits toggled() but not triggered(), so the click handler is called by hand
    // after the button state is set.
    void selectSmith() {
        host->named["tbSmith"]->setChecked(true);
        view->tbSmithClick();
    }

    // The correction's plan for a sweep in the host's mode with its "Keep traces" as it is.
    DisplayPlan sweepPlan() const {
        // Exactly one of the two mode flags is set. Keep traces is read at the moment of the call,
        // so a new plan is needed after the action has been switched.
        SweepEndInput in;
        in.reflectionDown = host->isReflectionMode();
        in.transmissionDown = !in.reflectionDown;
        in.reflection.ReturnLoss = true;
        in.transmission.TL = true;
        in.chart.smithKeepTraces = view->keepTraces();
        return displayPlanFor(*session, in);
    }

private slots:
    void init() {
        session = Session::create();
        session->ColDS = 0xFF0000;  // blue
        host = std::make_unique<TestHost>();
        view = std::make_unique<SmithView>(*session, *host);
        view->install();
        host->window.resize(900, 700);
        host->window.show();
        // The tests turn Γ values into pixels, so the window has to be shown and laid out before
        // they use the chart's size.
        QVERIFY(QTest::qWaitForWindowExposed(&host->window));
    }
    void cleanup() {
        // The view goes first because it holds references to the other two.
        view.reset();
        host.reset();
        session.reset();
    }

    void installShowsTheViewsCommands() {
        for (const char* n :
             {"tbSmith", "Smith1", "tbMagOff", "tbPan", "pscCrossHair", "Clearmarkers3", "smith_keeptraces"})
            QVERIFY2(host->named[n]->isVisible(), n);
        QCOMPARE(view->panel()->objectName(), QStringLiteral("pnlSC"));
        QCOMPARE(view->sc()->objectName(), QStringLiteral("sc"));
        // The maximum before any sweep; selecting the view replaces it with the session's step
        // count.
        QCOMPARE(view->panel()->tbSc()->maximum(), 2000);
        QCOMPARE(view->panel()->tbSmithZoom()->value(), 120);
    }

    void zoomPositionsGiveTheirHalfWidth() {
        selectSmith();
        SmithChartWidget* sc = view->sc();
        view->panel()->tbSmithZoom()->setValue(5);
        // The half-width is the slider position divided by 100: position 5 gives 0.05 to each
        // side, 0.1 in all, and position 120 gives −1.2 to 1.2.
        QVERIFY(std::fabs(sc->RangeHighX() - sc->RangeLowX() - 0.1) < 1e-12);
        // Moving the zoom slider puts the chart into pan mode although tbPan was never pressed.
        QCOMPARE(sc->mouseAction(), SmithMouseAction::Pan);
        view->panel()->tbSmithZoom()->setValue(120);
        QVERIFY(std::fabs(sc->RangeLowX() + 1.2) < 1e-12);
        QVERIFY(std::fabs(sc->RangeHighX() - 1.2) < 1e-12);
    }

    void imaginaryHalfRangeOnA187By161Chart() {
        SmithChartWidget* sc = view->sc();
        sc->setGeometry(0, 0, 187, 161);
        // Called directly because the slider already stands at 120, and setting the same value
        // again would emit no signal.
        view->tbSmithZoomChange(120);
        // The plot area is 9 pixels smaller than the widget each way, 178 by 152. One unit of Γ
        // has the same length on both axes, so the half-height is 1.2 · 152/178 = 1.0247.
        QVERIFY(std::fabs(sc->RangeHighY() - 1.2 * 152.0 / 178.0) < 1e-12);
        QVERIFY(std::fabs(sc->RangeHighY() - 1.0247) < 5e-5);
    }

    void panThenZoomKeepsTheCentreAndShowWholeRecentres() {
        selectSmith();
        SmithChartWidget* sc = view->sc();
        host->named["tbPan"]->trigger();
        QCOMPARE(sc->mouseAction(), SmithMouseAction::Pan);
        QVERIFY(host->cartesianPan);
        const QPointF from = sc->rect().center();
        sendMouse(sc, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // The window moves against the drag. Pixel y grows downwards while the imaginary axis
        // grows upwards, so a drag down raises the centre.
        sendMouse(sc, QEvent::MouseMove, from + QPointF(-80, 40), Qt::NoButton, Qt::LeftButton);
        sendMouse(sc, QEvent::MouseButtonRelease, from + QPointF(-80, 40), Qt::LeftButton, Qt::NoButton);
        const double cx = sc->window().centerX();
        const double cy = sc->window().centerY();
        // Only a lower limit is checked, since the exact shift depends on the size the layout gave
        // the chart.
        QVERIFY(cx > 0.05 && cy > 0.05);  // dragged left and down: looking right and up

        // Position 30 must change the half-width to 0.3 and leave the panned centre alone.
        view->panel()->tbSmithZoom()->setValue(30);
        QVERIFY(std::fabs(sc->window().centerX() - cx) < 1e-12);
        QVERIFY(std::fabs(sc->window().centerY() - cy) < 1e-12);
        QVERIFY(std::fabs(sc->window().halfWidth() - 0.3) < 1e-12);

        // One command has to undo both the pan and the zoom, and bring the button, the slider and
        // the stored zoom level into line with the window.
        host->named["tbMagOff"]->trigger();
        QVERIFY(std::fabs(sc->window().centerX()) < 1e-12);
        QVERIFY(std::fabs(sc->window().centerY()) < 1e-12);
        QVERIFY(std::fabs(sc->window().halfWidth() - 1.2) < 1e-12);
        QVERIFY(!host->named["tbPan"]->isChecked());
        QCOMPARE(view->panel()->tbSmithZoom()->value(), 120);
        QCOMPARE(session->ZoomLevel, 120);
        QCOMPARE(sc->mouseAction(), SmithMouseAction::Pan);  // the zoom handler ran on the slider change
    }

    void cursorReadoutWritesNinePanelsAndFeedsTheLcWindow() {
        fillRlcSweep(*session, 290);  // 0.1 MHz per step
        selectSmith();
        QCOMPARE(view->panel()->tbSc()->maximum(), 290);
        struct Case {
            int point;
            bool lVisible, cVisible, hasL, hasC;
        };
        // Below resonance the series RLC is capacitive, above it inductive.
        const Case cases[] = {{40, false, true, false, true}, {250, true, false, true, false}};
        // Point 40 is 5 MHz: X = 62.8 − 265.3, about −202 Ω, so only the capacitance is shown.
        // Point 250 is 26 MHz, where X is positive and only the inductance is shown.
        for (const Case& c : cases) {
            view->panel()->tbSc()->setValue(c.point);
            QCOMPARE(host->lc.inductanceVisible, c.lVisible);
            QCOMPARE(host->lc.capacitanceVisible, c.cVisible);
            QCOMPARE(host->lc.inductanceUh.has_value(), c.hasL);
            QCOMPARE(host->lc.capacitancePf.has_value(), c.hasC);
        }
        // At 26 MHz: X = 2π·26e6·2e-6 − 1/(2π·26e6·120e-12) = 326.73 − 51.01 = 275.7 Ω; L = X/(2πf).
        view->panel()->tbSc()->setValue(250);
        // The loop ended on point 250, so the slider does not move here and the panels still hold
        // the text from its last step.
        QCOMPARE(host->status(0), QLocale().toString(26.0, 'f', 3) + QStringLiteral("MHz"));
        // Only the start of the text is compared, which leaves the number of decimals open.
        QVERIFY(host->status(1).startsWith(QStringLiteral("Rs:22")));
        QVERIFY(host->status(1).endsWith(QChar(0x2126)));
        QVERIFY(host->status(2).startsWith(QStringLiteral("Xs:275")));
        QVERIFY(host->status(6).startsWith(QStringLiteral("Lp:")));
        QVERIFY(host->status(6).endsWith(QString(QChar(0x00B5)) + QStringLiteral("H")));
        // This is the inductance equal to the net reactance, 275.72/(2π · 26) = 1.69 µH, not the 2
        // µH coil, because the capacitor cancels part of it. With f in MHz the result is in µH.
        QVERIFY(std::fabs(*host->lc.inductanceUh - 275.72 / (2 * M_PI * 26.0)) < 0.01);
        const QPointF cross = view->sc()->crossHairPos();
        QCOMPARE(cross.x(), static_cast<double>(session->MeasData.RhoReIm[0][250]));
        QCOMPARE(cross.y(), static_cast<double>(session->MeasData.RhoReIm[1][250]));

        // A point of zero reactance shows both fields and gives neither a value.
        session->MeasData.RhoReIm[0][10] = 0.2;
        // Γ = 0.2 + 0j is a pure 75 Ω resistance. The data must be changed before the slider
        // moves, because the read-out is taken when it does.
        session->MeasData.RhoReIm[1][10] = 0.0;
        view->panel()->tbSc()->setValue(10);
        QVERIFY(host->lc.inductanceVisible && host->lc.capacitanceVisible);
        QVERIFY(!host->lc.inductanceUh && !host->lc.capacitancePf);
    }

    void mouseReadoutIsSuppressedWhileTheTrackBarHasFocus() {
        // A widget gets the keyboard focus only in an active window, so the activation is waited
        // for before setFocus().
        host->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host->window));
        fillRlcSweep(*session, 100);
        selectSmith();
        SmithChartWidget* sc = view->sc();
        view->panel()->tbSc()->setFocus();
        QVERIFY(view->panel()->tbSc()->hasFocus());
        // Taking the focus switches the cursor on.
        QVERIFY(host->named["pscCrossHair"]->isChecked());
        QCOMPARE(sc->crossHairMode(), SmithCrossHairMode::Both);
        QCOMPARE(sc->mouseAction(), SmithMouseAction::DragCrossHair);

        view->panel()->tbSc()->setValue(30);
        const QString cursorText = host->status(1);
        // Moves the mouse over a Γ point away from the cursor; the text must stay that of sweep
        // point 30.
        moveMouse(sc, sc->mapping().toPixel(0.2, -0.4));
        QCOMPARE(host->status(1), cursorText);
        // The mouse read-out empties panel 0, so text in it shows that the cursor still owns the
        // status bar.
        QVERIFY(!host->status(0).isEmpty());

        // A click gives the focus to the chart, and the read-out follows the mouse again.
        QTest::mouseClick(sc, Qt::LeftButton, {}, sc->rect().center());
        QVERIFY(sc->hasFocus());
        moveMouse(sc, sc->mapping().toPixel(0.2, -0.4));
        // A free point on the chart belongs to no sweep frequency, so the first panel is empty.
        QVERIFY(host->status(0).isEmpty());
        QCOMPARE(host->status(1), QStringLiteral("RHOre:") + QLocale().toString(0.2, 'f', 3));
        QVERIFY(host->status(4).startsWith(QStringLiteral("Z50im:")) && host->status(4).endsWith(QLatin1Char('j')));
    }

    void cursorOnOffClearsTheStatusBarAndSwitchesTheCrossHair() {
        selectSmith();
        // A marker text, so that the empty panel afterwards proves the clearing and not just an
        // untouched label.
        host->panels[3]->setText(QStringLiteral("x"));
        host->named["pscCrossHair"]->trigger();
        QVERIFY(host->status(3).isEmpty());
        QCOMPARE(view->sc()->crossHairMode(), SmithCrossHairMode::Both);
        QCOMPARE(view->sc()->mouseAction(), SmithMouseAction::DragCrossHair);
        // Dragging moves the cross-hair to the Γ point under the mouse.
        SmithChartWidget* sc = view->sc();
        const QPointF at = sc->mapping().toPixel(0.3, 0.2);
        sendMouse(sc, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(sc, QEvent::MouseMove, at + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(sc, QEvent::MouseButtonRelease, at + QPointF(20, 0), Qt::LeftButton, Qt::NoButton);
        // 20 pixels to the right add 20/scale to the real part. The drag is level, so the
        // imaginary part stays at 0.2.
        QVERIFY(std::fabs(sc->crossHairPos().x() - (0.3 + 20 / sc->mapping().scale())) < 1e-9);
        QVERIFY(std::fabs(sc->crossHairPos().y() - 0.2) < 1e-9);
        QVERIFY(std::fabs(sc->window().centerX()) < 1e-12);  // no pan while dragging the cross-hair
        host->named["pscCrossHair"]->trigger();
        QCOMPARE(view->sc()->crossHairMode(), SmithCrossHairMode::Off);
        // Switching the cursor off leaves the mouse without an action; it does not fall back to
        // panning.
        QCOMPARE(view->sc()->mouseAction(), SmithMouseAction::None);
    }

    void viewSwitchInBothModes() {
        // Differs from the initial maximum of 2000, so the check below shows that the value was
        // taken over.
        session->StepsToScan = 321;
        host->panels[2]->setText(QStringLiteral("old"));
        // Transmission: the menu item only changes the buttons and the track bar's maximum.
        host->named["tbTra"]->setChecked(true);
        host->named["Smith1"]->trigger();
        // The stack stays on the cartesian page although tbSmith becomes checked.
        QCOMPARE(host->stack->currentWidget(), host->cartesian);
        QCOMPARE(view->panel()->tbSc()->maximum(), 321);
        QVERIFY(host->named["tbSmith"]->isChecked());
        QCOMPARE(host->status(2), QStringLiteral("old"));
        QCOMPARE(view->sc()->itemCount(kSmithTraceClass), 0);

        // Reflection: the Smith panel replaces the cartesian chart and shows the trace.
        host->named["tbRef"]->setChecked(true);
        // Back to the cartesian button, so that the switch to the Smith view starts from the other
        // state again.
        host->named["tbCartesian"]->setChecked(true);
        // A new count, to tell this switch from the transmission one, which had already set 321.
        session->StepsToScan = 400;
        host->named["Smith1"]->trigger();
        QCOMPARE(host->stack->currentWidget(), view->panel());
        QCOMPARE(view->panel()->tbSc()->maximum(), 400);
        QVERIFY(host->status(2).isEmpty());
        QCOMPARE(view->sc()->pointCount(kSmithTraceClass), 402);  // MoveTo point, then 0 ... 400
        // Selecting the view again redraws the same sweep instead of adding a copy.
        host->named["tbSmith"]->trigger();
        QCOMPARE(view->sc()->itemCount(kSmithTraceClass), 1);
    }

    void keepTracesAccumulatesSweeps() {
        fillRlcSweep(*session, 200);
        // With Keep traces off the second sweep replaces the first, so two calls leave one trace.
        view->displayAfterSweep(sweepPlan());
        view->displayAfterSweep(sweepPlan());
        QCOMPARE(view->sc()->itemCount(kSmithTraceClass), 1);
        host->named["smith_keeptraces"]->trigger();
        // The trace already on the chart is kept and the new one is added to it, which makes two.
        view->displayAfterSweep(sweepPlan());
        QCOMPARE(view->sc()->itemCount(kSmithTraceClass), 2);
        host->named["smith_keeptraces"]->trigger();  // unchecked: the chart is cleared
        QCOMPARE(view->sc()->itemCount(kSmithTraceClass), 0);
        // The transmission path never draws on the Smith chart.
        host->named["tbTra"]->setChecked(true);
        view->displayAfterSweep(sweepPlan());
        QCOMPARE(view->sc()->itemCount(kSmithTraceClass), 0);
    }

    void markersFromTheTrackBarStackFromTheTop() {
        fillRlcSweep(*session, 290);
        selectSmith();
        SmithMarkerListWidget* list = view->rcMarkersSC();
        // Before the first sweep the keys do nothing.
        session->FirstSweepDone = false;
        // The slider is set first, so the missing sweep is the only reason why the key places
        // nothing.
        view->panel()->tbSc()->setValue(12);
        host->type(QLatin1Char('1'));
        QCOMPARE(list->itemCount(smithMarkerClass(1)), 0);
        session->FirstSweepDone = true;

        const int points[] = {12, 95, 133, 201, 250, 260, 270, 280, 285, 290};
        for (int k = 0; k < 10; ++k) {
            view->panel()->tbSc()->setValue(points[k]);
            // Keys 1 to 9 place markers 1 to 9, and 0 places the tenth.
            host->type(QLatin1Char(k == 9 ? '0' : char('1' + k)));
            const int cls = smithMarkerClass(k + 1);
            QCOMPARE(list->itemCount(cls), 8);
            QCOMPARE(view->sc()->itemCount(cls), 2);  // symbol and number
            const QString header = QStringLiteral("(%1) Freq:").arg(k + 1);
            // Each block is 0.24 high, the first starts at 1.23, and the header lies 0.06 below
            // the top of its block. For marker 3, k = 2 and the header is at 1.23 − 0.48 − 0.06 =
            // 0.69.
            QVERIFY(std::fabs(list->textPosition(cls, header).y() - (1.23 - 0.24 * k - 0.06)) < 1e-9);
            const QString freq = QLocale().toString(1.0 + 0.1 * points[k], 'f', 3) + QStringLiteral("MHz");
            QVERIFY2(list->texts(cls).contains(freq), qPrintable(list->texts(cls).join('|')));
            QVERIFY(session->MarkersSC.InUse[k]);
        }
        // lblSmithY is where the next new block would start: after ten blocks it is 1.23 − 2.4 =
        // −1.17.
        QVERIFY(std::fabs(session->lblSmithY - (1.23 - 2.4)) < 1e-9);

        // Marker 3 placed again goes back to its own block.
        view->panel()->tbSc()->setValue(40);
        host->type(QLatin1Char('3'));
        // The block keeps its place while its contents change to point 40, that is 5.0 MHz.
        QVERIFY(std::fabs(list->textPosition(smithMarkerClass(3), QStringLiteral("(3) Freq:")).y() -
                          (1.23 - 0.48 - 0.06)) < 1e-9);
        QVERIFY(list->texts(smithMarkerClass(3)).contains(QLocale().toString(5.0, 'f', 3) + QStringLiteral("MHz")));

        host->named["Clearmarkers3"]->trigger();
        for (int n = 1; n <= 10; ++n) {
            QCOMPARE(list->itemCount(smithMarkerClass(n)), 0);
            QCOMPARE(view->sc()->itemCount(smithMarkerClass(n)), 0);
        }
        // The list starts from the top again; otherwise the next marker would be placed below the
        // cleared blocks.
        QCOMPARE(session->lblSmithY, 1.23);
        QVERIFY(!session->MarkersSC.InUse[0]);
        QCOMPARE(view->sc()->itemCount(kSmithTraceClass), 1);  // the trace stays
    }

    void markerKeyOverTheChartTakesTheNearestSweepPoint() {
        fillRlcSweep(*session, 290);
        selectSmith();
        SmithChartWidget* sc = view->sc();
        const int target = 177;
        const double re = static_cast<double>(session->MeasData.RhoReIm[0][target]);
        const double im = static_cast<double>(session->MeasData.RhoReIm[1][target]);
        // The mouse is put exactly on sweep point 177, at 18.7 MHz, so the nearest point is known
        // in advance.
        moveMouse(sc, sc->mapping().toPixel(re, im));
        QVERIFY(sc->mouseInside());
        QVERIFY(host->status(0).isEmpty());  // the mouse read-out empties the first panel
        host->type(QLatin1Char('4'));
        const int cls = smithMarkerClass(4);
        QCOMPARE(view->rcMarkersSC()->itemCount(cls), 8);
        // The marker arrays count from zero, so marker 4 is at index 3.
        QCOMPARE(session->MarkersSC.freq[3], session->MeasData.Freq[target]);
        QCOMPARE(session->MarkersSC.re[3], re);
        // The resistance of a series circuit does not change with frequency, so it is 22 Ω at
        // whichever point is taken.
        QVERIFY(std::fabs(session->MarkersSC.Zr[3] - 22.0) < 1e-6);
        // The first marker placed starts the list at the top.
        QVERIFY(std::fabs(session->MarkersSC.atLine[3] - 1.23) < 1e-12);
    }

    void gridImageIsCachedUntilWindowSizeOrColourChange() {
        fillRlcSweep(*session, 800);
        selectSmith();
        SmithChartWidget* sc = view->sc();
        QImage img(sc->size(), QImage::Format_ARGB32_Premultiplied);
        sc->render(&img);
        // The first render has built the grid; the later counts are compared with this one.
        const int builds = sc->gridBuildCount();
        // A new trace and a moved cross-hair are drawn over the cached grid and must not cause a
        // rebuild.
        view->DisplaySmith(session->MeasData);
        sc->CrossHairSetPos(0.1, 0.1);
        sc->render(&img);
        sc->render(&img);
        QCOMPARE(sc->gridBuildCount(), builds);
        // Zoom, colours and size are changed one at a time with a render after each, so that each
        // must account for exactly one rebuild.
        view->panel()->tbSmithZoom()->setValue(80);
        sc->render(&img);
        QCOMPARE(sc->gridBuildCount(), builds + 1);
        view->SetColors(0xFFFFFF, 0xFF0000, 0xDBDBDB, 0xA7A7A7);
        sc->render(&img);
        QCOMPARE(sc->gridBuildCount(), builds + 2);
        QCOMPARE(sc->chartColor(), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(sc->gridColLight(), QColor(0xA7, 0xA7, 0xA7));  // ColSG2 drives the light grid
        sc->resize(sc->width() - 10, sc->height() - 10);
        sc->render(&img);
        QCOMPARE(sc->gridBuildCount(), builds + 3);
    }

    void screenshotOfAnRlcSweepWithThreeMarkers() {
        // The simulator's series RLC (22 Ω, 2 µH, 120 pF) measured 1 ... 30 MHz in 800 steps with the
        // simulator's own open/short/load calibration, then corrected as every sweep is.
        QTemporaryDir dir;
        // A fresh temporary folder holds no earlier calibration, so the outcome below must be
        // Calibrated.
        const AppPaths paths = AppPaths::inDirectory(dir.path());
        paths.createFolders();
        SimInstrument instrument;
        QString error;
        QVERIFY2(instrument.setDevice(QStringLiteral("rlc:22,2,120"), &error), qPrintable(error));
        session->DDSClockMain = kNominalClockMHz;
        const Result<SimCalOutcome> calibrated =
            calibrateSimulatorIfNeeded(*session, paths, instrument, CalKind::Reflection);
        QVERIFY2(calibrated.ok(), qPrintable(calibrated.error()));
        QCOMPARE(*calibrated, SimCalOutcome::Calibrated);
        session->StepsToScan = 800;
        session->SweepStart = 1.0L;
        session->SweepStop = 30.0L;
        QVector<double> realFreq;
        for (int i = 0; i <= 800; ++i) {
            // Dividing by 801 puts the last point at about 29.96 MHz, just short of 30.
            const double f = 1.0 + 29.0 * i / 801.0;  // the correction's point spacing
            session->MeasData.Freq[i] = f;
            // The session reckons with the nominal clock and the simulator runs on its own, so the
            // frequency really put out differs by the ratio of the two.
            realFreq << f * kDefaultSimClockMHz / kNominalClockMHz;
        }
        QVector<std::complex<double>> readings;
        instrument.sweepWords(kModeReflection, realFreq, &readings);
        // Checked before the loop, which reads all 801 entries by index.
        QCOMPARE(readings.size(), 801);
        for (int i = 0; i <= 800; ++i) {
            session->MeasData.ReIm[0][i] = readings[i].real();
            session->MeasData.ReIm[1][i] = readings[i].imag();
        }
        ReflectionTraceTicks ticks;
        ticks.R = ticks.X = true;
        const DisplayPlan plan = CalcDisplayRef(*session, ticks, ChartOptions{});
        // The plan must ask for the Smith drawing, since displayAfterSweep() below is given this
        // plan.
        QVERIFY(plan.ran && plan.drawSmith);
        session->FirstSweepDone = true;
        // Near resonance (10.27 MHz) the corrected impedance is close to the 22 Ω resistor.
        const int resonance = static_cast<int>(std::lround((10.27 - 1.0) * 801.0 / 29.0));
        QVERIFY(std::fabs(static_cast<double>(session->MeasData.R[resonance]) - 22.0) < 3.0);

        // Colours are written blue, green, red from the high byte down, so 0xC0FFFF is a pale
        // yellow. The two decimal numbers are 0xDBDBDB and 0xA7A7A7.
        view->SetColors(0xC0FFFF, 0xFF0000, 14408667, 10987431);
        host->window.resize(1000, 760);
        selectSmith();
        view->displayAfterSweep(plan);
        // One marker below resonance at about 3.9 MHz, one at it, and one above it at about 24.2
        // MHz.
        const int points[] = {80, resonance, 640};
        for (int k = 0; k < 3; ++k) {
            view->panel()->tbSc()->setValue(points[k]);
            host->type(QLatin1Char(char('1' + k)));
        }
        QCOMPARE(view->rcMarkersSC()->itemCount(smithMarkerClass(3)), 8);
        const QImage shot = view->panel()->grab().toImage();
        QVERIFY(!shot.isNull());
        // mkpath() also succeeds when the folder is already there, so the test can be run again.
        QVERIFY(QDir().mkpath(QStringLiteral(CORVANE_DOCS_DIR)));
        const QString path = QStringLiteral(CORVANE_DOCS_DIR) + QStringLiteral("/smith-rlc.png");
        QVERIFY(shot.save(path));
        // Reads the file back, which shows that a complete image of the right size was written.
        QCOMPARE(QImage(path).size(), shot.size());
    }
};

// Supplies a main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(SmithViewTest)
#include "smith_view_test.moc"

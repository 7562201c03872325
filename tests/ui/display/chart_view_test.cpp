// The cartesian view driven through its commands on the offscreen platform: traces and scales, the
// curve toggles, keep/clear, presets, automatic scaling, the grid, the read-out and the markers.

#include <QCheckBox>
#include <QToolButton>
#include <QtTest>

#include "chart_test_host.h"
#include "support/fake_main_actions.h"
#include "ui/display/frm_lc.h"
#include "ui/display/frm_marker.h"
#include "ui/display/frm_marker_t.h"
#include "ui/display/marker_pages_widget.h"

using namespace corvane;
using namespace corvane::testing;
using corvane::chart::ChartItem;
using corvane::chart::ItemKind;

// Drives a CartesianView through its commands, mouse read-outs and digit keys, and checks what it
// leaves behind. QtTest runs init() before each test slot and cleanup() after it, so a test starts
// from a new session with one stored sweep, a fake host and a shown view. Input goes in through
// triggered actions, direct calls on the view, or keys typed at the host. Results are read back
// from the chart model, the session's marker table and label positions, and the host's panels and
// recorded messages. Drawing after a sweep needs a plan, which the host builds from the session on
// request.
class ChartViewTest : public QObject {
    Q_OBJECT

private:
    // The view is built from references to the session and the host. Members are destroyed in
    // reverse order of declaration, so the view has to stay the last of the three.
    std::unique_ptr<Session> s;
    std::unique_ptr<FakeCartesianHost> host;
    std::unique_ptr<CartesianView> view;

    // Looked up through the view on each call, so it works only between init() and cleanup().
    chart::ChartModel& model() { return view->rc()->model(); }
    // The member pointer is checked when compiling, so a renamed command breaks the build and not
    // a test run.
    QAction* act(MainActionMember command) { return host->actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        QAction* a = corvane::testing::commandNamed(host->actions(), name);
        return a ? a : nullptr;
    }
    // Finds the actions that the view holds itself, such as scale presets and grid items; act()
    // finds those of the host.
    QAction* own(const char* name) { return view->ownAction(QString::fromLatin1(name)); }
    // Counts hidden traces too: hiding a curve switches its layer off but leaves its items in the
    // model.
    int itemsOnLayer(int layer, ItemKind kind) {
        int n = 0;
        for (const ChartItem& it : model().items()) n += it.layer == layer && it.kind == kind;
        return n;
    }
    // Markers use the item classes 11 to 20, one for each digit key, so a count of zero here means
    // that the marker has nothing left on the chart.
    int itemsOfClass(int cls) {
        int n = 0;
        for (const ChartItem& it : model().items()) n += it.itemClass == cls;
        return n;
    }
    // Label lines (y on the labels layer) of one marker's block, top first, without repeats.
    std::vector<double> labelLines(int cls) {
        // Only neighbours are compared, which is enough because the items of one label line follow
        // each other. A block drawn twice would show up as a second run of lines.
        std::vector<double> lines;
        for (const ChartItem& it : model().items())
            if (it.itemClass == cls && it.layer == LabelsLayer && (lines.empty() || lines.back() != it.points[0].y()))
                lines.push_back(it.points[0].y());
        return lines;
    }
    // Mouse over the plot (so digit keys count) with the read-out taken at frequency f.
    void pointAt(double f) {
        // The order matters. The mouse move marks the mouse as inside but also takes a read-out at
        // the middle of the plot; the direct call then replaces it with exactly f, free of pixel
        // rounding.
        moveMouse(view->rc(), QRectF(view->rc()->plotRect()).center());
        view->rcMouseMoveInChart(true, f, 0);
    }

private slots:
    // Runs before each row of a data-driven test as well, so no row sees the ticks or scales of
    // the row before.
    void init() {
        s = Session::create();
        fillSweep(*s);
        // Automatic scaling and the marker keys are refused until a sweep is done, so the flag is
        // set here and the tests for the refusal clear it again.
        s->FirstSweepDone = true;
        s->ColSWR = 255;
        s->ColRL_TL = 0xFF0000;
        host = std::make_unique<FakeCartesianHost>();
        view = std::make_unique<CartesianView>(*s, *host);
        view->install();
        // The sweep has 101 points over 1 to 2 MHz, 0.01 MHz apart. The expected values below rest
        // on this: point 24 lies at 1.24 MHz, point 50 at 1.5 MHz.
        view->setFrequencyRange(1, 2);
        // A fixed size keeps the pixel positions used by the mouse tests on the intended side of
        // the plot's edge.
        host->windowWidget()->resize(1000, 600);
        host->windowWidget()->show();
    }
    void cleanup() {
        // The view goes first because it refers to the other two.
        view.reset();
        host.reset();
        s.reset();
    }

    void stepsZeroDrawsOnePoint() {
        // With zero steps only the start point is left, so the trace is a polyline with the single
        // point (1.0, 1.1) and not an empty one.
        s->StepsToScan = 0;
        // trigger() flips the tick and runs the command, which draws from the stored sweep at
        // once. Tests that want only the tick use setChecked(), which does not emit triggered().
        act(&MainActions::puSWR)->trigger();
        QCOMPARE(itemsOnLayer(SWRLayer, ItemKind::Polyline), 1);
        const ChartItem& it = model().items().back();
        QCOMPARE(it.points.size(), size_t(1));
        QCOMPARE(it.points[0], QPointF(1.0, 1.1));
        QCOMPARE(it.itemClass, SWRLayer);
        QCOMPARE(it.dataTag, SWRLayer);
        QVERIFY(s->MeasData.Header.ShowSWR);
    }

    void uncheckingSwrHidesLayerPanelAndScale() {
        act(&MainActions::puSWR)->trigger();
        QVERIFY(model().layer(SWRLayer).y.visible);
        // 100 steps with both ends counted.
        QCOMPARE(model().items().back().points.size(), size_t(101));
        // Both panels are filled by hand, so the test can tell that hiding SWR empties its own
        // panel and leaves the return loss in the next one.
        host->statusPanel(1)->setText("SWR: 1.50:1");
        host->statusPanel(2)->setText("RL: -3.0dB");
        act(&MainActions::puSWR)->trigger();
        QVERIFY(!model().layerVisible(SWRLayer));
        QVERIFY(host->panel(1).isEmpty());
        QCOMPARE(host->panel(2), QString("RL: -3.0dB"));
        QVERIFY(!model().layer(SWRLayer).y.visible);
        QVERIFY(!s->MeasData.Header.ShowSWR);
        QCOMPARE(itemsOnLayer(SWRLayer, ItemKind::Polyline), 1);  // hidden, not removed
        act(&MainActions::puSWR)->trigger();                      // drawn again from MeasData
        QVERIFY(model().layerVisible(SWRLayer));
        // The second trace is added beside the first, which was hidden and never removed.
        QCOMPARE(itemsOnLayer(SWRLayer, ItemKind::Polyline), 2);
    }

    void scaleVisibilityFollowsCurvesAndMode() {
        for (const char* c : {"puSWR", "puZ", "puReturnLoss"}) act(c)->setChecked(true);
        // Leaves reflection mode for transmission mode. SWR and Z stay ticked, yet their scales
        // must go, so a tick alone does not decide whether a scale shows.
        host->reflection = false;
        view->ShowScales();
        QVERIFY(!model().layer(SWRLayer).y.visible);
        QVERIFY(!model().layer(ZLayer).y.visible);
        QVERIFY(model().layer(RLLayer).y.visible);  // Return Loss ticked, Transmission Loss not
        QVERIFY(!model().layer(PhaseRLLayer).y.visible);
        // Both phase curves share one scale, so ticking the transmission phase makes the scale of
        // PhaseRLLayer appear.
        act(&MainActions::puPhaseTL)->setChecked(true);
        view->ShowScales();
        QVERIFY(model().layer(PhaseRLLayer).y.visible);
        // Nothing is ticked again here: the scales come back from the ticks that were kept all
        // along.
        host->reflection = true;
        view->ShowScales();
        QVERIFY(model().layer(SWRLayer).y.visible);
        QVERIFY(model().layer(ZLayer).y.visible);
    }

    void tracesUseTheirLayersScalesAndColours() {
        act(&MainActions::puR)->setChecked(true);
        act(&MainActions::puX)->setChecked(true);
        act(&MainActions::puTL)->setChecked(true);
        // The plan reflects the ticks and the mode at the moment of the call, so it has to be
        // requested again after either changes.
        view->drawAfterSweep(host->sweepPlan(*s));
        // R and X live on their own layers but use the Z-R-X scale.
        QCOMPARE(model().effectiveYLayer(RLayer), ZLayer);
        QCOMPARE(model().effectiveYLayer(XLayer), ZLayer);
        // The joint scale is in place even though this sweep draws no TL trace.
        QCOMPARE(model().effectiveYLayer(TLLayer), RLLayer);
        QCOMPARE(itemsOnLayer(RLayer, ItemKind::Polyline), 1);
        QCOMPARE(itemsOnLayer(TLLayer, ItemKind::Polyline), 0);  // reflection mode draws no TL
        host->reflection = false;
        act(&MainActions::puKeeps11s21)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        const ChartItem& tl = model().items().back();
        QCOMPARE(tl.layer, TLLayer);
        QCOMPARE(tl.colour, chart::kRed);  // told apart from the return loss sharing its scale
    }

    void redrawAfterSweepReplacesOrKeepsTraces() {
        act(&MainActions::puSWR)->setChecked(true);
        act(&MainActions::puReturnLoss)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        view->drawAfterSweep(host->sweepPlan(*s));
        // Two curves drawn twice give 2 items and not 4, because a redraw without kept traces
        // clears the chart first.
        QCOMPARE(int(model().items().size()), 2);
        // Order of drawing: SWR before RL.
        QCOMPARE(model().items()[0].layer, SWRLayer);
        QCOMPARE(model().items()[1].layer, RLLayer);

        act(&MainActions::puKeepTraces)->trigger();
        view->drawAfterSweep(host->sweepPlan(*s));
        view->drawAfterSweep(host->sweepPlan(*s));
        // The 2 traces already there stay, and two more sweeps add 2 each: 2 + 2 * 2 = 6.
        QCOMPARE(int(model().items().size()), 6);
        act(&MainActions::puKeepTraces)->trigger();  // unticking clears the chart
        QVERIFY(model().items().empty());
    }

    void drawingFollowsThePlanNotTheMenu() {
        act(&MainActions::puSWR)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        QCOMPARE(itemsOnLayer(SWRLayer, ItemKind::Polyline), 1);
        // The plan, not the menu, says what is cleared and drawn.
        DisplayPlan plan;
        plan.ran = true;
        // Chosen to disagree with the menu: X and RL are not ticked, and SWR is ticked but not in
        // the plan.
        plan.traces = {TraceKind::X, TraceKind::RL};
        view->drawAfterSweep(plan);
        QCOMPARE(itemsOnLayer(SWRLayer, ItemKind::Polyline), 1);  // not cleared
        QCOMPARE(itemsOnLayer(XLayer, ItemKind::Polyline), 1);
        QCOMPARE(model().items().back().layer, RLLayer);
        // Clearing and drawing are separate parts of a plan, so one without traces still empties
        // the chart.
        plan.clearChart = true;
        plan.traces.clear();
        view->drawAfterSweep(plan);
        QVERIFY(model().items().empty());
        plan.ran = false;  // a sweep that was not corrected draws nothing
        plan.traces = {TraceKind::SWR};
        view->drawAfterSweep(plan);
        QVERIFY(model().items().empty());
    }

    void clearGraphRemovesMarkersButKeepsTheTable() {
        act(&MainActions::puSWR)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.234);
        host->type('1');
        QVERIFY(itemsOfClass(11) > 0);
        act(&MainActions::Refreshgraph1)->trigger();
        QVERIFY(model().items().empty());
        // The values stay in the table; the label block is gone, so the entry holds no place.
        QCOMPARE(s->Markers.f[0], 1.234);
        QVERIFY(!s->Markers.InUse[0]);
        // 99 is the top line of a label column, and each label line placed moves the position down
        // by 3. Back at 99, the column is free again.
        QCOMPARE(s->LabelLinjeH, 99);
    }

    void gridSurvivesASweepInBothModes() {
        act(&MainActions::puSWR)->setChecked(true);
        act(&MainActions::puTL)->setChecked(true);
        own("puGridSWR")->trigger();
        QVERIFY(s->GridOn);
        QCOMPARE(host->recorded.shown.last(), QString("Grid y-scale: 5/div"));
        // In transmission mode the SWR scale itself is hidden, but the grid must go on following
        // it. The grid is a setting of the model and not an item, so clearing the traces does not
        // take it away.
        for (bool reflection : {true, false}) {
            host->reflection = reflection;
            view->drawAfterSweep(host->sweepPlan(*s));
            QCOMPARE(model().gridStyle(), chart::GridStyle::Dotted);
            QCOMPARE(model().gridLayer(), GridLayer);
            QCOMPARE(model().effectiveYLayer(GridLayer), SWRLayer);
        }
    }

    void gridItemsFollowTheirScales() {
        own("puGridZ")->trigger();
        QCOMPARE(model().effectiveYLayer(GridLayer), ZLayer);
        QCOMPARE(model().gridDy(), 100.0);  // -500 ... 500
        own("puGridPhaseZ")->trigger();     // along the phase scale, and "Z" is unticked
        QVERIFY(!own("puGridZ")->isChecked());
        QCOMPARE(model().effectiveYLayer(GridLayer), PhaseRLLayer);
        QCOMPARE(model().gridDy(), 45.0);
        QCOMPARE(model().gridColor(), model().layer(PhaseRLLayer).y.colour);
        own("puGridPhaseZ")->trigger();  // unticking only clears GridOn
        QVERIFY(!s->GridOn);
        QCOMPARE(model().gridStyle(), chart::GridStyle::Dotted);
        // Only with this command does the dotted style go, and the grid layer gets its own scale
        // back instead of the phase scale it was joined to.
        act(&MainActions::tbGrid)->trigger();
        QCOMPARE(model().gridStyle(), chart::GridStyle::None);
        QCOMPARE(model().effectiveYLayer(GridLayer), GridLayer);
    }

    void curveToggleTurnsGridOffAndClearsMarkers() {
        act(&MainActions::puSWR)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.234);
        // Keys 1 and 6 fill different label columns, so the checks below show that both are freed.
        host->type('1');
        host->type('6');
        own("puGridSWR")->trigger();
        QVERIFY(s->GridOn);
        // Triggered and not just ticked, because it is the command that switches the grid off and
        // clears the markers.
        act(&MainActions::puR)->trigger();
        QVERIFY(!s->GridOn);
        QCOMPARE(model().gridStyle(), chart::GridStyle::None);
        QVERIFY(!own("puGridSWR")->isChecked());
        for (int cls = 11; cls <= 20; ++cls) QCOMPARE(itemsOfClass(cls), 0);
        QVERIFY(!s->Markers.InUse[0]);
        QCOMPARE(s->LabelLinjeH, 99);
        QCOMPARE(s->LabelLinjeV, 99);
    }

    void gridDxFromSpan_data() {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("dx");
        // Spacings come in round steps and are no fixed share of the span: 0.01 gives 0.01, while
        // 0.03 gives 0.05, which is wider than the span itself.
        QTest::newRow("10 kHz") << 0.01 << 0.01;
        QTest::newRow("30 kHz") << 0.03 << 0.05;
        QTest::newRow("2 MHz") << 2.0 << 0.5;
        QTest::newRow("150 MHz") << 150.0 << 50.0;
    }
    void gridDxFromSpan() {
        QFETCH(double, span);
        QFETCH(double, dx);
        // Has to be set before the trigger, since the command works out the spacing from the span
        // it finds.
        s->SweepSpan = span;
        act(&MainActions::tbGrid)->trigger();
        QCOMPARE(model().gridDx(), dx);
    }

    void dbPresetTwiceUnchecksAndKeepsTheRange() {
        QAction* item = own("N0dB40dB1");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("0dB/-40dB"));
        item->trigger();
        QVERIFY(item->isChecked());
        QCOMPARE(model().layer(RLLayer).y.low, -40.0);
        QCOMPARE(model().layer(RLLayer).y.high, 0.0);
        own("N5dB80dB1")->trigger();  // the other presets of the menu are unticked
        QVERIFY(!item->isChecked());
        // The first trigger ticks the preset again and brings back -40 to 0 after the other
        // preset; the second only unticks it and must not move the scale.
        item->trigger();
        item->trigger();
        QVERIFY(!item->isChecked());
        QCOMPARE(model().layer(RLLayer).y.low, -40.0);
        QCOMPARE(model().layer(RLLayer).y.high, 0.0);
        act(&MainActions::tbL2)->trigger();
        QCOMPARE(model().layer(RLLayer).y.low, -100.0);
        QCOMPARE(model().layer(RLLayer).y.high, 5.0);
    }

    void ohmPresetsSetGridSpacing() {
        // The scale reaches beyond the 6000 in the name: -7000 to 7000, with a line every 500.
        own("N600060001")->trigger();
        QCOMPARE(model().layer(ZLayer).y.low, -7000.0);
        QCOMPARE(model().layer(ZLayer).y.high, 7000.0);
        QCOMPARE(model().gridDy(), 500.0);
        own("N100ohm1")->trigger();  // "50 ohm", no grid shown
        QCOMPARE(own("N100ohm1")->text(), QString("50 ohm"));
        QCOMPARE(model().gridDy(), 5.0);
        // Without a grid on show, a preset changes the spacing silently; the message comes only
        // when the grid is set again.
        QVERIFY(host->recorded.shown.isEmpty());
        QCOMPARE(model().gridStyle(), chart::GridStyle::None);
        own("puGridR")->trigger();
        own("N5001")->trigger();  // with an R/X/Z grid the grid is set again, with its message
        QCOMPARE(host->recorded.shown.last(), QString("Grid y-scale: 50/div"));
    }

    void autoScaleSwrAndReturnLoss() {
        act(&MainActions::puSWR)->setChecked(true);
        act(&MainActions::puReturnLoss)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        // Ticked first so that automatic scaling has a fixed SWR scale to untick.
        own("MaxscaleSWR501")->trigger();
        own("Autoscale1")->trigger();
        QVERIFY(own("Autoscale1")->isChecked());
        QVERIFY(!own("MaxscaleSWR501")->isChecked());
        // The limits are the data's extremes moved outward by 5 %. SWR runs from 1.1 to 3.0: 1.1 *
        // 0.95 = 1.045 and 3.0 * 1.05 = 3.15.
        QVERIFY(qAbs(model().layer(SWRLayer).y.low - 1.045) < 1e-9);
        QVERIFY(qAbs(model().layer(SWRLayer).y.high - 3.15) < 1e-9);
        own("Autorange1")->trigger();
        // For negative values the factors change places, so that the margin still points outward:
        // -32 * 1.05 = -33.6 and -0.5 * 0.95 = -0.475.
        QVERIFY(qAbs(model().layer(RLLayer).y.low - -33.6) < 1e-9);
        QVERIFY(qAbs(model().layer(RLLayer).y.high - -0.475) < 1e-9);
    }

    void autoScaleNeedsASweepOrTheCurve() {
        s->FirstSweepDone = false;
        own("Autoscale1")->trigger();
        QVERIFY(!own("Autoscale1")->isChecked());  // ignored altogether
        QCOMPARE(model().layer(SWRLayer).y.high, 30.0);
        // The R, X and Z items answer a refusal with a message, unlike the SWR item above. One
        // text covers both reasons: no sweep yet, or the curve not ticked.
        own("AutoR1")->trigger();
        QCOMPARE(host->recorded.shown.last(),
                 QString("Auto scale can be used only after at least one sweep is done or the curve showing the R "
                         "is not selected!"));
        s->FirstSweepDone = true;
        own("AutoZ1")->trigger();  // Z not ticked
        QVERIFY(host->recorded.shown.last().contains("|Z|"));
        QCOMPARE(model().layer(ZLayer).y.low, -500.0);
        // An empty layer (nothing drawn yet) leaves the scale as it is.
        act(&MainActions::puX)->setChecked(true);
        host->recorded.clear();
        own("AutoX1")->trigger();
        QVERIFY(host->recorded.shown.isEmpty());
        QCOMPARE(model().layer(ZLayer).y.low, -500.0);
        view->drawAfterSweep(host->sweepPlan(*s));
        own("AutoX1")->trigger();  // X runs -50 ... 50
        // -50 * 1.05 = -52.5. The grid spacing is adapted as well, from the 100 of the wide scale
        // to 20.
        QVERIFY(qAbs(model().layer(ZLayer).y.low - -52.5) < 1e-9);
        QCOMPARE(model().gridDy(), 20.0);
    }

    void readoutCases() {
        for (const char* c : {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puPhaseZ", "puR", "puX"})
            act(c)->setChecked(true);
        view->rcMouseMoveInChart(true, 1.234, 0);
        // The expected texts go through QLocale because the decimal separator depends on the
        // machine's locale.
        QCOMPARE(host->panel(0), QLocale().toString(1.234, 'f', 6) + "MHz");
        // Index 24: SWR 1.1 + 1.9 * 0.24 = 1.556, R = 64, X = -26.
        QCOMPARE(host->panel(1), "SWR: " + QLocale().toString(1.556, 'f', 2) + ":1");
        QCOMPARE(host->panel(5), "R: " + QLocale().toString(64.0, 'f', 1) + QString::fromUtf8("\u2126"));
        QCOMPARE(host->panel(6), "X: " + QLocale().toString(-26.0, 'f', 1) + QString::fromUtf8("\u2126"));
        // Beyond index 98 the value panels stay as they were.
        view->rcMouseMoveInChart(true, 1.995, 0);
        QCOMPARE(host->panel(0), QLocale().toString(1.995, 'f', 6) + "MHz");
        QCOMPARE(host->panel(5), "R: " + QLocale().toString(64.0, 'f', 1) + QString::fromUtf8("\u2126"));
        // Outside the plot nothing changes.
        view->rcMouseMoveInChart(false, 1.5, 0);
        QCOMPARE(host->panel(0), QLocale().toString(1.995, 'f', 6) + "MHz");
        // The L/C window follows the reactance: X = -26 ohm is a capacitance.
        QVERIFY(view->frmLC()->capacitanceShown());
        QVERIFY(!view->frmLC()->inductanceShown());
        // The capacitance uses the frequency of the sweep point, 1.24 MHz, and not the 1.234 MHz
        // under the mouse. With MHz and ohms, 1e6 / (2 * pi * f * X) gives picofarads, here about
        // 4937.
        QCOMPARE(view->frmLC()->nlC()->text(), chart::formatFixed(1e6 / (2 * M_PI * 1.24 * 26), 3));
    }

    void readoutS11S21Panels() {
        // This tick changes what the panels mean: the first shows RL instead of SWR and the second
        // TL instead of RL.
        act(&MainActions::puKeeps11s21)->setChecked(true);
        view->rcMouseMoveInChart(true, 1.1, 0);
        // Point 10 of a return loss that rises evenly from -32 to -0.5 dB: -32 + 10 * 0.315 =
        // -28.85.
        QCOMPARE(host->panel(1), "RL: " + QLocale().toString(-28.85, 'f', 1) + "dB");
        QCOMPARE(host->panel(2), "TL: " + QLocale().toString(-5.0, 'f', 1) + "dB");
        QVERIFY(host->panel(3).isEmpty());
    }

    void mouseOverThePlotReachesTheReadout() {
        act(&MainActions::puSWR)->setChecked(true);
        chart::RChart* rc = view->rc();
        const QPointF inside = rc->toPixel(1, 1.5, 2);
        moveMouse(rc, inside);
        QVERIFY(host->panel(0).endsWith("MHz"));
        QVERIFY(!host->panel(1).isEmpty());
        const QString before = host->panel(0);
        moveMouse(rc, QPointF(rc->plotRect().left() - 30, inside.y()));  // in the scale margin
        QCOMPARE(host->panel(0), before);
        // mouseInside() is about the whole widget, not the plot. In the margin it stays true
        // although the read-out has stopped.
        QVERIFY(rc->mouseInside());
    }

    void markerLabelsSwrAndR() {
        act(&MainActions::puSWR)->setChecked(true);
        act(&MainActions::puR)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.234);
        host->type('1');
        // One heading line and one line for each of the two ticked curves, 3 apart from the top at
        // 99. The next free line is then 99 - 3 * 3 = 90.
        QCOMPARE(labelLines(11), (std::vector<double>{99, 96, 93}));
        QCOMPARE(s->LabelLinjeH, 90);
        // The marker takes the values of sweep point 24, the same point the read-out uses for
        // 1.234 MHz.
        QCOMPARE(s->Markers.R[0], 64.0);
        // The base mark, the "(1)" over it and one mark per value line.
        int symbols = 0;
        for (const ChartItem& it : model().items())
            if (it.itemClass == 11 && it.kind == ItemKind::Symbol) ++symbols;
        QCOMPARE(symbols, 3);
    }

    void fourSevenLineBlocksPerColumn() {
        for (const char* c : {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puPhaseZ", "puR", "puX"})
            act(c)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.5);
        // These five keys share one column. With seven curves a block has 8 lines and takes 8 * 3
        // = 24, so the blocks start at 99, 75, 51 and 27.
        for (QChar key : {'6', '7', '8', '9', '0'}) host->type(key);
        QCOMPARE(labelLines(16).front(), 99.0);
        QCOMPARE(labelLines(17).front(), 75.0);
        QCOMPARE(labelLines(18).front(), 51.0);
        QCOMPARE(labelLines(19).front(), 27.0);
        QCOMPARE(itemsOfClass(20), 0);  // the fifth block would start at 3
        // A marker whose labels find no room is refused as a whole: no items are drawn and its
        // entry stays free.
        QVERIFY(!s->Markers.InUse[9]);
        // The other column, used by keys 1 to 5, is not touched.
        QCOMPARE(s->LabelLinjeH, 99);
    }

    void placingThreeTwiceRedrawsInPlace() {
        act(&MainActions::puSWR)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.2);
        host->type('1');
        host->type('2');
        host->type('3');
        // Taken before the second placing. The block sits below those of markers 1 and 2 and must
        // keep that place, not move to the next free line.
        const auto first = labelLines(13);
        const int items = itemsOfClass(13);
        pointAt(1.7);
        host->type('3');
        QCOMPARE(labelLines(13), first);
        // An equal count shows that the old items were removed before the new ones were drawn.
        QCOMPARE(itemsOfClass(13), items);
        QCOMPARE(s->Markers.f[2], 1.7);
    }

    void digitKeysMapToTheirMarkers() {
        struct Row {
            char key;
            int entry, id, slot;
            char side;
        };
        // For keys 1 to 9 the entry is the digit less 1, the id is entry + 11 and the slot is
        // entry + 10. Key 0 follows the rule for entry and id, but its slot is 20 and not 19.
        const Row rows[] = {{'1', 0, 11, 10, 'H'}, {'2', 1, 12, 11, 'H'}, {'3', 2, 13, 12, 'H'}, {'4', 3, 14, 13, 'H'},
                            {'5', 4, 15, 14, 'H'}, {'6', 5, 16, 15, 'V'}, {'7', 6, 17, 16, 'V'}, {'8', 7, 18, 17, 'V'},
                            {'9', 8, 19, 18, 'V'}, {'0', 9, 20, 20, 'V'}};
        for (const Row& r : rows) {
            // Starts from values that no row expects, so an output left unset fails the
            // comparison.
            int entry = -1, id = -1, slot = -1;
            QChar side;
            QVERIFY(CartesianView::digitMarker(QLatin1Char(r.key), &entry, &id, &slot, &side));
            QCOMPARE(entry, r.entry);
            QCOMPARE(id, r.id);
            QCOMPARE(slot, r.slot);
            QCOMPARE(side, QLatin1Char(r.side));
        }
        int entry, id, slot;
        QChar side;
        // QChar::isDigit() would accept the last of these, so the match has to be limited to the
        // characters '0' to '9'.
        for (QChar other : {QChar('a'), QChar('s'), QChar(0x0663)})  // 0x0663: a digit of another script
            QVERIFY(!CartesianView::digitMarker(other, &entry, &id, &slot, &side));
    }

    void keyZeroIsMarkerTen() {
        act(&MainActions::puSWR)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.3);
        host->type('0');
        QVERIFY(s->Markers.InUse[9]);
        // Numbers count from 1 while entries count from 0, so entry 9 carries number 10.
        QCOMPARE(s->Markers.Nr[9], 10);
        bool labelled = false;
        for (const ChartItem& it : model().items())
            labelled |= it.itemClass == 20 && it.kind == ItemKind::Text && it.text == "(10)";
        QVERIFY(labelled);
    }

    void markerKeysNeedSweepViewAndMouse() {
        act(&MainActions::puSWR)->setChecked(true);
        // Called directly, without a mouse event: a frequency has been read, but the widget does
        // not count the mouse as inside.
        view->rcMouseMoveInChart(true, 1.3, 0);
        host->type('3');  // the mouse has not been over the chart
        QVERIFY(!s->Markers.InUse[2]);
        s->FirstSweepDone = false;
        // Now the mouse is inside and the missing sweep is the only reason left to refuse the key.
        pointAt(1.3);
        host->type('3');
        QVERIFY(!s->Markers.InUse[2]);
        s->FirstSweepDone = true;
        act(&MainActions::tbCartesian)->setChecked(false);
        host->type('3');
        QVERIFY(!s->Markers.InUse[2]);
        act(&MainActions::tbCartesian)->setChecked(true);
        // The mouse has not moved since pointAt(), so restoring the cartesian view is all it takes
        // for the key to work.
        host->type('3');
        QVERIFY(s->Markers.InUse[2]);
    }

    void readoutWithoutNumberPlacesNothingAndSaysNothing() {
        act(&MainActions::puSWR)->setChecked(true);
        moveMouse(view->rc(), QPointF(5, 5));  // over the widget, outside the plot: panels stay empty
        host->type('1');
        QVERIFY(!s->Markers.InUse[0]);
        QCOMPARE(itemsOfClass(11), 0);
        QVERIFY(host->recorded.shown.isEmpty());
    }

    void markerWindowDeltas() {
        act(&MainActions::puSWR)->setChecked(true);
        act(&MainActions::puReturnLoss)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        // Changed after drawing, which shows that markers read their values from MeasData and not
        // from the trace on the chart. Points 50 and 70 belong to 1.5 and 1.7 MHz.
        s->MeasData.SWR[50] = 1.5;
        s->MeasData.SWR[70] = 1.2;
        pointAt(1.5);
        host->type('1');
        pointAt(1.7);
        host->type('2');
        MarkerPages* pages = view->frmMarker()->pages();
        // SWR falls from 1.5 to 1.2, yet the field shows 0.30: the difference appears without its
        // sign.
        QCOMPARE(pages->deltaField(1, "SWR")->text(), QLocale().toString(0.30, 'f', 2));
        const double rl1 = s->Markers.RL[0], rl2 = s->Markers.RL[1];
        QVERIFY(rl2 > rl1);
        QCOMPARE(pages->deltaField(1, "RL")->text(), QLocale().toString(rl2 - rl1, 'f', 1));
        QCOMPARE(pages->valueField(2, "f")->text(), QLocale().toString(1.7, 'f', 6));
        QCOMPARE(view->frmMarker()->windowTitle(), QString("Markers information"));
        QCOMPARE(view->frmMarker()->size(), QSize(494, 280));
        pages->pageButton(3)->click();
        QCOMPARE(pages->currentPage(), 3);
        QVERIFY(pages->findChild<QWidget*>("gbD3"));

        act(&MainActions::Clearmarkers2)->trigger();
        // Cleared fields show a formatted zero, not an empty text.
        QCOMPARE(pages->valueField(2, "f")->text(), QLocale().toString(0.0, 'f', 6));
    }

    void sweepStartAndRedrawFreeTheLabelColumns() {
        act(&MainActions::puSWR)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.2);
        host->type('1');
        host->type('2');
        // With one curve a block has 2 lines, so two markers take 2 * 2 * 3 = 12 off the 99.
        QCOMPARE(s->LabelLinjeH, 87);
        // Frees the table entries and resets the marker window but leaves the label position
        // alone, since the old labels may still be on the chart.
        view->clearMarkersForSweep();
        QVERIFY(!s->Markers.InUse[0]);
        QCOMPARE(view->frmMarker()->pages()->valueField(1, "f")->text(), QLocale().toString(0.0, 'f', 6));
        // Kept traces keep their labels, so new ones go below them ...
        act(&MainActions::puKeepTraces)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        QCOMPARE(s->LabelLinjeH, 87);
        // ... while a redraw that removes the labels frees both columns.
        act(&MainActions::puKeepTraces)->setChecked(false);
        view->drawAfterSweep(host->sweepPlan(*s));
        QCOMPARE(s->LabelLinjeH, 99);
        QCOMPARE(s->LabelLinjeV, 99);
        pointAt(1.4);
        host->type('1');
        QCOMPARE(labelLines(11).front(), 99.0);
    }

    void showMarkerCalculationsByMode() {
        act(&MainActions::Showmarkercalculations1)->trigger();
        QVERIFY(view->frmMarker()->isVisible());
        // The same command opens a different window depending on the mode at the time it runs.
        host->reflection = false;
        act(&MainActions::Showmarkercalculations1)->trigger();
        QVERIFY(view->frmMarkerT()->isVisible());
        QCOMPARE(view->frmMarkerT()->windowTitle(), QString("Markers - transmission mode"));
        // One setting behind both boxes.
        view->frmMarker()->cbValuesInChart()->setChecked(true);
        QVERIFY(view->frmMarkerT()->valuesInChart());
    }

    void transmissionMarkerLines() {
        host->reflection = false;
        act(&MainActions::puTL)->setChecked(true);
        act(&MainActions::puPhaseTL)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.1);
        host->type('2');
        // Marker 2 starts at the top because no other marker has been placed: lines are given out
        // in order of placing, not by number.
        QCOMPARE(labelLines(12), (std::vector<double>{99, 96, 93}));
        QCOMPARE(s->Markers.TL[1], -5.0);
        QCOMPARE(s->Markers.PhTL[1], 20.0);
    }

    void crossHairFollowsTheCheckItem() {
        act(&MainActions::rcCurOnOff)->trigger();
        QVERIFY(view->rc()->crossHairVisible());
        // Showing the cross-hair is not enough to move it: the chart ignores presses for it unless
        // the mouse action is DragCrossHair, so the two are switched together.
        QCOMPARE(view->rc()->mouseAction(), chart::MouseAction::DragCrossHair);
        act(&MainActions::rcCurOnOff)->trigger();
        QVERIFY(!view->rc()->crossHairVisible());
        QCOMPARE(view->rc()->mouseAction(), chart::MouseAction::None);
    }

    void frequencyAxisAndLogarithmicZ() {
        act(&MainActions::Logarithmic1)->trigger();
        // Layers count from 1, and each one has its own x axis setting that has to be switched.
        for (int n = 1; n <= chart::kLayerCount; ++n) QVERIFY(model().layer(n).x.logarithmic);
        QVERIFY(!act(&MainActions::Linear1)->isChecked());
        act(&MainActions::Linear1)->trigger();
        QVERIFY(!model().layer(1).x.logarithmic);
        act(&MainActions::XRZLogarithmic1)->trigger();
        // A logarithmic scale cannot show zero or negative values, so the lower end moves from
        // -500 to 1.
        QCOMPARE(model().layer(ZLayer).y.low, 1.0);
        QVERIFY(model().layer(ZLayer).y.logarithmic);
        act(&MainActions::XRZLogarithmic1)->trigger();
        QVERIFY(!model().layer(ZLayer).y.logarithmic);
        // Going back to linear does not restore the earlier lower end.
        QCOMPARE(model().layer(ZLayer).y.low, 1.0);
    }

    void doubleClickHandsTheReadoutToTheMatchingCalculator() {
        QStringList calls;
        std::optional<double> f, r, x;
        view->rcDblClick();  // no calculator linked: nothing happens
        QVERIFY(host->recorded.shown.isEmpty());
        view->setMatchingCalculator({[&] { calls << "close"; },
                                     [&](std::optional<double> a, std::optional<double> b, std::optional<double> c) {
                                         calls << "open";
                                         f = a, r = b, x = c;
                                     }});
        // R without X is not enough: the user gets the message and neither callback runs.
        act(&MainActions::puR)->setChecked(true);
        view->rcDblClick();
        QCOMPARE(host->recorded.shown.last(),
                 QString("Select R and X curves to be shown in graphical window before using the simple matching "
                         "tool!"));
        QVERIFY(calls.isEmpty());
        act(&MainActions::puX)->setChecked(true);
        view->drawAfterSweep(host->sweepPlan(*s));
        pointAt(1.234);
        view->rcDblClick();
        // Closing comes before opening, so the calculator starts afresh with the new values.
        QCOMPARE(calls, QStringList({"close", "open"}));
        QVERIFY(s->Markers.InUse[0]);  // marker 1 placed as the key "1" does
        // The frequency handed over is the one read out, 1.234, while R and X are those of sweep
        // point 24.
        QCOMPARE(*f, 1.234);
        QCOMPARE(*r, 64.0);
        QCOMPARE(*x, -26.0);
    }

    void cartesianButtonShowsTheChart() {
        // Filler text, so that the emptied panel below can be put down to the command.
        host->statusPanel(3)->setText("x");
        act(&MainActions::tbFSM)->setChecked(true);
        act(&MainActions::tbCartesian)->trigger();  // stays checked: was checked, the trigger unticks it
        act(&MainActions::tbCartesian)->setChecked(true);
        act(&MainActions::tbCartesian)->trigger();
        act(&MainActions::Cartesian1)->trigger();  // inverts the button, then runs its handler
        QVERIFY(act(&MainActions::tbCartesian)->isChecked());
        QVERIFY(host->panel(3).isEmpty());
        QVERIFY(host->panelShown >= 1);
        QVERIFY(!act(&MainActions::tbFSM)->isChecked());
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its meta-object code has to be included
// after it; without that QtTest could not find the slots and the program would not link.
QTEST_MAIN(ChartViewTest)
#include "chart_view_test.moc"

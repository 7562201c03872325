/*
 * Drives the Cartesian chart of the main window: it builds the chart and its helper windows,
 * connects the menu and toolbar commands, and turns sweeps, mouse moves and keys into traces,
 * read-outs and markers. install() must run before the other methods that touch the chart. The
 * ticks of the main actions are the state of the curve selection, and curves() reads them afresh
 * whenever it is needed. Mouse moves write the read-out into the status panels, and marker placing
 * reads the numbers back from those texts. Measurement data and the marker table live in the
 * shared Session.
 */
#include "ui/display/cartesian_view.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMutexLocker>
#include <array>

#include "core/messages.h"
#include "display/cartesian_plot.h"
#include "display/chart_axis.h"
#include "ui/display/frm_lc.h"
#include "ui/display/frm_marker.h"
#include "ui/display/frm_marker_t.h"
#include "ui/display/rchart_widget.h"

namespace corvane {

using chart::RChart;

namespace {

// The item classes of the markers on the chart, matching the ids that digitMarker gives: 10 + n
// for markers 1 to 10, so 11 to 20.
constexpr int kFirstMarkerClass = 11;
constexpr int kLastMarkerClass = 20;

}  // namespace

// The order is the trace index used throughout: the Display methods below pass the same numbers,
// so index 3 is puZ here and DisplayZ there. The index is not checked and must lie between 0 and
// kCartesianTraceCount - 1.
MainActionMember cartesianTraceItem(int traceIndex) {
    static constexpr std::array<MainActionMember, chart::kCartesianTraceCount> items{
        &MainActions::puSWR, &MainActions::puReturnLoss, &MainActions::puPhaseRL,
        &MainActions::puZ,   &MainActions::puPhaseZ,     &MainActions::puR,
        &MainActions::puX,   &MainActions::puTL,         &MainActions::puPhaseTL};
    return items[static_cast<size_t>(traceIndex)];
}

CartesianView::CartesianView(Session& session, CartesianViewHost& host, QObject* parent)
    : QObject(parent), m_session(session), m_host(host) {}

// Nothing to delete here: the chart and the three helper windows are created with the host's
// window as their parent, and Qt deletes children with their parent.
CartesianView::~CartesianView() = default;

RChart* CartesianView::rc() const { return m_rc; }
TfrmMarker* CartesianView::frmMarker() const { return m_frmMarker; }
TfrmMarkerT* CartesianView::frmMarkerT() const { return m_frmMarkerT; }
TfrmLC* CartesianView::frmLC() const { return m_frmLC; }

// May be null when the host has no such action, so callers test the result before using it.
QAction* CartesianView::act(MainActionMember command) const { return m_host.actions().*command; }

// A missing action counts as not ticked, so curves() simply leaves such a curve out.
bool CartesianView::checked(MainActionMember command) const {
    const QAction* a = act(command);
    return a && a->isChecked();
}

QAction* CartesianView::ownAction(const QString& name) const {
    for (QAction* a : m_ownActions)
        if (a->objectName() == name) return a;
    return nullptr;
}

chart::CurveSelection CartesianView::curves() const {
    chart::CurveSelection c;
    c.swr = checked(&MainActions::puSWR);
    c.returnLoss = checked(&MainActions::puReturnLoss);
    c.phaseRL = checked(&MainActions::puPhaseRL);
    c.z = checked(&MainActions::puZ);
    c.phaseZ = checked(&MainActions::puPhaseZ);
    c.r = checked(&MainActions::puR);
    c.x = checked(&MainActions::puX);
    c.tl = checked(&MainActions::puTL);
    c.phaseTL = checked(&MainActions::puPhaseTL);
    c.keepS11S21 = checked(&MainActions::puKeeps11s21);
    return c;
}

bool CartesianView::cartesianShown() const { return checked(&MainActions::tbCartesian); }

// ---- Set-up ------------------------------------------------------------------------------------------

void CartesianView::install() {
    // A second run would build a second chart and connect the commands twice, so that one click
    // would run its handler two times.
    if (m_installed) return;
    m_installed = true;
    QWidget* window = m_host.window();
    m_rc = new RChart(window);
    m_rc->setObjectName(QStringLiteral("rc"));
    m_rc->setContextMenuPolicy(Qt::CustomContextMenu);
    setupChart();
    m_host.addCartesianPanel(m_rc);

    m_frmMarker = new TfrmMarker(m_session, window);
    m_frmMarkerT = new TfrmMarkerT(m_session, window);
    m_frmLC = new TfrmLC(window);
    // The two windows' boxes show one setting.
    connect(m_frmMarker, &MarkerWindowBase::valuesInChartChanged, m_frmMarkerT, &MarkerWindowBase::setValuesInChart);
    connect(m_frmMarkerT, &MarkerWindowBase::valuesInChartChanged, m_frmMarker, &MarkerWindowBase::setValuesInChart);

    createScaleMenus();
    // Must come before connectCommands, which copies the items of "puCartesian" into the main
    // menu's curve menu; a legend item added later would be missing there.
    createLegendItem();
    connectCommands();
    m_host.addKeyStep(3, [this](QChar key) { keyStep(key); });
    ShowScales();
}

void CartesianView::setupChart() {
    chart::setupCartesianLayers(m_rc->model());
    m_rc->setCrossHairColor(chart::kBlack);
    m_rc->setMouseAction(chart::MouseAction::None);
    m_session.GridOn = false;
}

void CartesianView::createLegendItem() {
    QMenu* menu = m_host.menu(QStringLiteral("puCartesian"));
    // Without the menu the action belongs to this object and still holds the legend's state.
    auto* legend = new QAction(QStringLiteral("&Legend"), menu ? static_cast<QObject*>(menu) : this);
    legend->setObjectName(QStringLiteral("puLegend"));
    legend->setCheckable(true);
    legend->setChecked(true);
    if (menu) {
        menu->addSeparator();
        menu->addAction(legend);
    }
    // Has to be in the list before puLegendClick runs below: that method finds the action by its
    // name and hides the legend when it finds none.
    m_ownActions.push_back(legend);
    connect(legend, &QAction::toggled, this, &CartesianView::puLegendClick);
    // The tick was set before the connection was made, so no signal has applied it to the chart
    // yet.
    puLegendClick();
}

void CartesianView::puLegendClick() {
    const QAction* legend = ownAction(QStringLiteral("puLegend"));
    m_rc->model().setLegendVisible(legend && legend->isChecked());
    m_rc->ShowGraf();
}

// Does nothing unless both the button and the menu exist. The menu is the connection's context
// object, so the connection ends if the menu is destroyed. The position arrives in the button's
// own coordinates and is mapped to the screen for popup().
void CartesianView::attachButtonMenu(MainActionMember button, const char* menuName) {
    QWidget* b = m_host.buttonFor(act(button));
    QMenu* menu = m_host.menu(QString::fromLatin1(menuName));
    if (!b || !menu) return;
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QWidget::customContextMenuRequested, menu,
            [b, menu](const QPoint& pos) { menu->popup(b->mapToGlobal(pos)); });
}

void CartesianView::connectCommands() {
    // Shows the action and connects it, or does nothing if it is missing. The signal is triggered,
    // which setChecked does not emit, so handlers can set ticks on each other's actions without
    // starting one another.
    auto on = [this](MainActionMember command, auto&& handler) {
        if (QAction* a = act(command)) {
            a->setVisible(true);
            connect(a, &QAction::triggered, this, handler);
        }
    };
    for (int i = 0; i < chart::kCartesianTraceCount; ++i) on(cartesianTraceItem(i), [this, i] { curveToggled(i); });
    on(&MainActions::puKeepTraces, [this] { puKeepTracesClick(); });
    on(&MainActions::Refreshgraph1, [this] { Refreshgraph1Click(); });
    on(&MainActions::tbCartesian, [this] { tbCartesianClick(); });
    on(&MainActions::Cartesian1, [this] { Cartesian1Click(); });
    on(&MainActions::Linear1, [this] { Linear1Click(); });
    on(&MainActions::Logarithmic1, [this] { Logarithmic1Click(); });
    // Has to be checkable, because its handler reads the tick to decide between a logarithmic and
    // a linear scale.
    if (QAction* a = act(&MainActions::XRZLogarithmic1)) a->setCheckable(true);
    on(&MainActions::XRZLogarithmic1, [this] { XRZLogarithmic1Click(); });
    // The cursor lines follow the item's tick however it changes (the sweep control ticks it when
    // continuous sweeping stops), so the tick always tells whether the lines are on.
    if (QAction* a = act(&MainActions::rcCurOnOff)) {
        a->setVisible(true);
        connect(a, &QAction::toggled, this, &CartesianView::rcCurOnOffClick);
        // toggled reports changes only, so the tick's present state is applied by hand once.
        rcCurOnOffClick();
    }
    on(&MainActions::Clearmarkers2, [this] { Clearmarkers2Click(); });
    on(&MainActions::Showmarkercalculations1, [this] { Showmarkercalculations1Click(); });
    on(&MainActions::tbL1, [this] { tbL1Click(); });
    on(&MainActions::tbL2, [this] { tbL2Click(); });
    on(&MainActions::tbR1, [this] { tbR1Click(); });
    on(&MainActions::tbR2, [this] { tbR2Click(); });
    on(&MainActions::tbGrid, [this] { tbGridClick(); });
    on(&MainActions::HideGrid1, [this] { tbGridClick(); });
    // Sets the tick alone: Linear1Click does not run, because setChecked emits no triggered
    // signal.
    if (QAction* lin = act(&MainActions::Linear1)) lin->setChecked(true);

    // Main-menu items that open a popup at the mouse position.
    const std::pair<MainActionMember, const char*> popups[] = {
        {&MainActions::SWR1, "puL1"},       {&MainActions::RLTL1, "puL2"},     {&MainActions::XRZ1, "puR1"},
        {&MainActions::PhaseRLTL1, "puR2"}, {&MainActions::Xaxis1, "puXaxis"}, {&MainActions::Grid1, "puGrid"},
        {&MainActions::tbXaxis, "puXaxis"}};
    // An item whose menu does not exist is skipped before it reaches the helper, so it is neither
    // shown nor connected here.
    for (const auto& [item, menuName] : popups) {
        QMenu* menu = m_host.menu(QString::fromLatin1(menuName));
        if (!menu) continue;
        on(item, [menu] { menu->popup(QCursor::pos()); });
    }
    // "Curv&es" in the main menu offers the curve menu's own items.
    if (QMenu* curvesMenu = m_host.menu(QStringLiteral("Curves1")))
        if (QMenu* menu = m_host.menu(QStringLiteral("puCartesian"))) {
            // Both menus share the same action objects, so a curve ticked in one is ticked in the
            // other, and each click runs one handler.
            curvesMenu->addActions(menu->actions());
            curvesMenu->menuAction()->setVisible(true);
        }
    attachButtonMenu(&MainActions::tbCartesian, "puCartesian");
    attachButtonMenu(&MainActions::tbL1, "puL1");
    attachButtonMenu(&MainActions::tbL2, "puL2");
    attachButtonMenu(&MainActions::tbR1, "puR1");
    attachButtonMenu(&MainActions::tbR2, "puR2");
    attachButtonMenu(&MainActions::tbGrid, "puGrid");
    attachButtonMenu(&MainActions::tbXaxis, "puXaxis");

    if (QMenu* puCart = m_host.menu(QStringLiteral("puCart")))
        connect(m_rc, &QWidget::customContextMenuRequested, puCart,
                [this, puCart](const QPoint& pos) { puCart->popup(m_rc->mapToGlobal(pos)); });
    connect(m_rc, &RChart::mouseMoveInChart, this,
            [this](bool inside, Qt::KeyboardModifiers, double x, double y) { rcMouseMoveInChart(inside, x, y); });
    connect(m_rc, &RChart::crossHairMoved, this, &CartesianView::rcCrossHairMove);
    connect(m_rc, &RChart::doubleClicked, this, &CartesianView::rcDblClick);
    connect(m_rc, &RChart::panDragged, this, &CartesianView::panBy);
    on(&MainActions::tbLC, [this] {
        m_frmLC->show();
        m_frmLC->raise();
    });
    on(&MainActions::tbLC1, [this] {
        m_frmLC->show();
        m_frmLC->raise();
    });
}

// ---- Traces ------------------------------------------------------------------------------------------

void CartesianView::displayTrace(int traceIndex, const MeasDataType& meas) {
    chart::addCartesianTrace(m_rc->model(), m_session, traceIndex, meas, checked(&MainActions::puKeeps11s21));
}

void CartesianView::DisplaySWR(const MeasDataType& meas) { displayTrace(0, meas); }
void CartesianView::DisplayRL(const MeasDataType& meas) { displayTrace(1, meas); }
void CartesianView::DisplayPhaseRL(const MeasDataType& meas) { displayTrace(2, meas); }
void CartesianView::DisplayZ(const MeasDataType& meas) { displayTrace(3, meas); }
void CartesianView::DisplayPhaseZ(const MeasDataType& meas) { displayTrace(4, meas); }
void CartesianView::DisplayR(const MeasDataType& meas) { displayTrace(5, meas); }
void CartesianView::DisplayX(const MeasDataType& meas) { displayTrace(6, meas); }
void CartesianView::DisplayTL(const MeasDataType& meas) { displayTrace(7, meas); }
void CartesianView::DisplayPhaseTL(const MeasDataType& meas) { displayTrace(8, meas); }

void CartesianView::repaintChart() {
    // Callers change the model first and call this at the end, so a group of changes appears in
    // one repaint.
    QMutexLocker lock(&m_graphDrawingLock);
    m_rc->ShowGraf();
}

void CartesianView::drawAfterSweep(const DisplayPlan& plan) {
    if (!plan.ran) return;
    chart::ChartModel& m = m_rc->model();
    // Clearing comes before markSweepStart, so the new sweep is marked on the emptied chart.
    if (plan.clearChart) clearGraph();
    if (plan.gridOffForDrawing) m.setGridStyle(chart::GridStyle::None);
    // The sweep's traces form one sweep of the chart: with traces kept, those of older sweeps are
    // drawn lighter, and past the limits they stay only as pixels.
    m.markSweepStart();
    m.setFadeOlderSweeps(checked(&MainActions::puKeepTraces));
    chart::addPlannedTraces(m, m_session, plan.traces, checked(&MainActions::puKeeps11s21));
    // Applied after the new traces are added and before the repaint, so the limits already take
    // this sweep into account.
    m_rc->boundKeptTraces();
    repaintChart();
    if (plan.gridOffForDrawing) {
        m.setActiveLayer(GridLayer);
        m.setGridStyle(chart::GridStyle::Dotted);
    }
}

void CartesianView::ShowScales() {
    chart::showCartesianScales(m_rc->model(), curves(), reflection());
    m_rc->ShowGraf();
}

void CartesianView::ClearStatusBar() {
    for (int i = 0; i < chart::kStatusPanels; ++i)
        if (QLabel* l = m_host.statusPanel(i)) l->clear();
}

// Layer 1 stands for the frequency axis in this class: frequencyLow, frequencyHigh and panBy read
// its range too.
void CartesianView::setFrequencyRange(double low, double high) {
    m_rc->model().setRangeX(1, low, high);
    m_rc->ShowGraf();
}

double CartesianView::frequencyLow() const { return m_rc->model().layer(1).x.low; }
double CartesianView::frequencyHigh() const { return m_rc->model().layer(1).x.high; }

// The colour goes to the layer that owns the scale. The mask keeps the low 24 bits, three colour
// bytes, and drops whatever a signed int carries above them: -1 becomes 0x00FFFFFF.
void CartesianView::setScaleColor(chart::VerticalScale scale, int colorRef) {
    const auto colour = static_cast<chart::ColorRef>(colorRef) & 0x00FFFFFFu;
    m_rc->model().editLayer(chart::ownerLayer(scale), [colour](chart::LayerSettings& l) { l.y.colour = colour; });
    m_rc->ShowGraf();
}

void CartesianView::setChartColor(int colorRef) {
    m_rc->model().setChartColor(static_cast<chart::ColorRef>(colorRef) & 0x00FFFFFFu);
    m_rc->ShowGraf();
}

void CartesianView::setCaption(const QString& caption) {
    m_rc->model().setCaption(caption);
    m_rc->ShowGraf();
}

// ---- Curve menu and chart commands ---------------------------------------------------------------

void CartesianView::curveToggled(int index) {
    const chart::CartesianTrace& trace = chart::cartesianTrace(index);
    tbGridClick();
    // Markers go before the selection takes effect, because PlasserMarker plans each marker for
    // the curves ticked at that moment.
    Clearmarkers2Click();
    const bool on = checked(cartesianTraceItem(index));
    // showFlag is a pointer to member, so the trace table decides which flag of the header is
    // written and no switch over the index is needed.
    m_session.MeasData.Header.*trace.showFlag = on;
    if (on) {
        m_rc->model().setLayerVisible(trace.layer, true);
        displayTrace(index, m_session.MeasData);
        repaintChart();
    } else {
        // Unticking hides the whole layer and does not take the trace out of the model. A negative
        // panel number means the trace has no status panel to clear.
        m_rc->model().setLayerVisible(trace.layer, false);
        if (trace.panel >= 0)
            if (QLabel* l = m_host.statusPanel(trace.panel)) l->clear();
    }
    // Picks the scales for the new set of ticks. In the branch that hides a curve this is also
    // what repaints the chart after the layer was hidden.
    ShowScales();
}

void CartesianView::clearGraph() {
    m_rc->ClearGraf();
    // The marker labels went with the traces, so both label columns are free again.
    chart::freeLabelColumns(m_session);
    repaintChart();
}

void CartesianView::puKeepTracesClick() {
    // Switching the option on changes nothing at once; drawAfterSweep reads the tick when it
    // draws. Switching it off removes the traces kept so far.
    if (checked(&MainActions::puKeepTraces)) return;
    clearGraph();
}

void CartesianView::Refreshgraph1Click() { clearGraph(); }

void CartesianView::tbCartesianClick() {
    ClearStatusBar();
    // When the button has just been released, the status bar is still cleared but the panel is not
    // changed. When it is pressed, the panel comes to the front and the tbFSM tick is taken off.
    if (!cartesianShown()) return;
    m_host.showCartesianPanel();
    if (QAction* fsm = act(&MainActions::tbFSM)) fsm->setChecked(false);
}

void CartesianView::Cartesian1Click() {
    // The menu item flips the button's tick itself. That emits no triggered signal, so the
    // button's handler is called directly afterwards.
    if (QAction* b = act(&MainActions::tbCartesian)) b->setChecked(!b->isChecked());
    tbCartesianClick();
}

void CartesianView::Linear1Click() {
    // Layers count from 1, so the last one is kLayerCount itself. The two scale ticks are kept
    // opposite by hand, here and in Logarithmic1Click.
    for (int n = 1; n <= chart::kLayerCount; ++n)
        m_rc->model().editLayer(n, [](chart::LayerSettings& l) { l.x.logarithmic = false; });
    if (QAction* a = act(&MainActions::Linear1)) a->setChecked(true);
    if (QAction* a = act(&MainActions::Logarithmic1)) a->setChecked(false);
    m_rc->ShowGraf();
}

void CartesianView::Logarithmic1Click() {
    for (int n = 1; n <= chart::kLayerCount; ++n)
        m_rc->model().editLayer(n, [](chart::LayerSettings& l) { l.x.logarithmic = true; });
    if (QAction* a = act(&MainActions::Logarithmic1)) a->setChecked(true);
    if (QAction* a = act(&MainActions::Linear1)) a->setChecked(false);
    m_rc->ShowGraf();
}

void CartesianView::XRZLogarithmic1Click() {
    const bool on = checked(&MainActions::XRZLogarithmic1);
    m_rc->model().editLayer(ZLayer, [on](chart::LayerSettings& l) {
        // A logarithmic scale cannot start at zero or below, so the lower end becomes 1 before the
        // mode changes. Switching back to linear leaves it at 1.
        if (on) l.y.low = 1;
        l.y.logarithmic = on;
    });
    m_rc->ShowGraf();
}

// ---- Read-out and cross-hair --------------------------------------------------------------------------

void CartesianView::rcMouseMoveInChart(bool inside, double x, double /*y*/) {
    // Leaving the plot keeps the last read-out in the panels; a marker placed afterwards takes its
    // numbers from there.
    if (!inside) return;
    const chart::CurveSelection c = curves();
    const bool refl = reflection();
    const chart::PanelTexts texts = chart::readoutTexts(m_session.MeasData, x, c, refl);
    // A panel without a new text keeps the one it has, since an unset entry is not the same as an
    // empty string.
    for (int i = 0; i < chart::kStatusPanels; ++i)
        if (texts[static_cast<size_t>(i)])
            if (QLabel* l = m_host.statusPanel(i)) l->setText(*texts[static_cast<size_t>(i)]);
    // The LC window follows the mouse in reflection mode while X is ticked and the "keep" option
    // is off. If no measured point is found for x, it keeps its values.
    if (refl && !c.keepS11S21 && c.x && m_frmLC)
        if (const std::optional<int> i = chart::findReadoutIndex(m_session.MeasData, x))
            m_frmLC->showReactance(m_session.MeasData.Freq[static_cast<size_t>(*i)],
                                   static_cast<double>(m_session.MeasData.X[static_cast<size_t>(*i)]));
}

void CartesianView::rcCurOnOffClick() {
    const bool on = checked(&MainActions::rcCurOnOff);
    m_rc->setCrossHairVisible(on);
    // While panning is on, the mouse action is left alone; setPanMode(false) calls this method to
    // bring back the one that fits the tick.
    if (!m_panMode) m_rc->setMouseAction(on ? chart::MouseAction::DragCrossHair : chart::MouseAction::None);
}

void CartesianView::setPanMode(bool on) {
    // Stored first, because rcCurOnOffClick tests it and would otherwise leave the mouse action at
    // Pan when the mode is switched off.
    m_panMode = on;
    if (on) {
        m_rc->setMouseAction(chart::MouseAction::Pan);
    } else {
        rcCurOnOffClick();
    }
}

void CartesianView::panBy(double fractionX, double fractionY) {
    chart::ChartModel& m = m_rc->model();
    // The content follows the mouse: a drag to the right shows lower frequencies, a drag downwards
    // higher values (pixel rows grow downwards). The marker and label layers keep their own ranges.
    const chart::ScaleSettings& fx = m.layer(1).x;
    const chart::ScaleRange x = chart::shiftedRange(fx.low, fx.high, fx.logarithmic, -fractionX);
    m.setRangeX(1, x.low, x.high);
    // Each vertical scale moves on its owner layer by the same fraction of its own range, so
    // curves with different units shift together on the screen. The logarithmic flag is passed
    // along because Z, R and X may be on a logarithmic scale.
    for (const chart::VerticalScale scale : {chart::VerticalScale::SWR, chart::VerticalScale::RLTL,
                                             chart::VerticalScale::ZRX, chart::VerticalScale::Phase}) {
        const int layer = chart::ownerLayer(scale);
        const chart::ScaleSettings& fy = m.layer(layer).y;
        const chart::ScaleRange y = chart::shiftedRange(fy.low, fy.high, fy.logarithmic, fractionY);
        m.setRangeY(layer, y.low, y.high);
    }
    m_rc->ShowGraf();
}

void CartesianView::rcCrossHairMove() {
    if (!m_session.FirstSweepDone) return;
    const QLabel* panel0 = m_host.statusPanel(0);
    if (!panel0) return;
    // The frequency comes from the text of panel 0, the number before "MHz". With an empty panel
    // there is no number and nothing happens.
    const std::optional<double> f = chart::numberBetween(panel0->text(), QString(), QStringLiteral("MHz"));
    if (!f) return;
    for (int k = 0; k < 10; ++k) {
        if (m_session.Markers.f[static_cast<size_t>(k)] != *f) continue;
        m_session.Markers.f[static_cast<size_t>(k)] = *f;
        if (reflection() && m_frmMarker) m_frmMarker->UpDateMarkersR();
    }
}

// ---- Markers -------------------------------------------------------------------------------------------

chart::PanelStrings CartesianView::panelTexts() const {
    // A panel that does not exist leaves its string empty, so the result keeps one place for each
    // panel number.
    chart::PanelStrings p;
    for (int i = 0; i < chart::kStatusPanels; ++i)
        if (const QLabel* l = m_host.statusPanel(i)) p[static_cast<size_t>(i)] = l->text();
    return p;
}

// Both windows are refreshed whatever the mode is, as they show the same marker table. The
// pointers are tested because the windows exist only after install().
void CartesianView::refreshMarkerWindows() {
    if (m_frmMarker) m_frmMarker->UpDateMarkersR();
    if (m_frmMarkerT) m_frmMarkerT->UpdateMarkersT();
}

// Places or moves one marker. FyllTabEntry first fills the table entry from the status panel
// texts, so the marker lands on the last read-out; then chart::PlasserMarker plans symbols and
// texts, and the rest draws that plan. side 'H' puts the label in the right column, any other
// value in the left one.
void CartesianView::PlasserMarker(int entry, int markerId, int /*slot*/, QChar side) {
    const chart::CurveSelection c = curves();
    const bool refl = reflection();
    // A read-out without a number (the mouse has not been over the plot yet) places nothing.
    if (!chart::FyllTabEntry(m_session.Markers, entry, panelTexts(), c, refl)) return;
    chart::ChartModel& m = m_rc->model();
    chart::MarkerColours colours;
    colours.scale1Y = m.layer(SWRLayer).y.colour;
    colours.scale2Y = m.layer(RLLayer).y.colour;
    colours.scale4Y = m.layer(PhaseRLLayer).y.colour;
    auto ref = [](int c) { return static_cast<chart::ColorRef>(c) & 0x00FFFFFFu; };
    colours.z = ref(m_session.ColZ);
    colours.phase = ref(m_session.ColPhase);
    colours.r = ref(m_session.ColR);
    colours.x = ref(m_session.ColX);
    // Read before the plan is made, so that MarkerNo below rises for a new entry and not when an
    // existing marker is moved. The clamp keeps the index within 0 to 10.
    const bool wasInUse = m_session.Markers.InUse[static_cast<size_t>(std::clamp(entry, 0, 10))];
    const chart::MarkerPlan plan = chart::PlasserMarker(
        m_session, entry, markerId, side == QLatin1Char('H') ? chart::LabelSide::Right : chart::LabelSide::Left, c,
        refl, colours);
    if (!plan.draw) return;
    if (!wasInUse) ++m_session.MarkerNo;

    // Drawing goes through the model's current layer and class. Both are saved here and put back
    // at the end, or later items would be tagged as part of this marker and vanish with it.
    const int activeLayer = m.activeLayer();
    const int classDefault = m.classDefault();
    // Takes away the marker's earlier symbols and texts, so pressing its key again moves it and
    // does not draw a second copy.
    m.removeItemsByClass(plan.itemClass);
    m.setClassDefault(plan.itemClass);
    m.setDataTag(plan.itemClass);
    for (const chart::PlannedSymbol& s : plan.symbols) {
        m.setActiveLayer(s.layer);
        m.setDataColor(s.colour);
        m.markAt(s.x, s.y, s.type);
    }
    for (const chart::PlannedText& t : plan.texts) {
        m.setActiveLayer(t.layer);
        m.setDataColor(t.colour);
        m.setTextSize(t.size);
        m.setTextAlign(t.align);
        m.textAt(t.x, t.y, t.text);
    }
    m.setActiveLayer(activeLayer);
    m.setClassDefault(classDefault);
    m.setTextAlign(chart::TextAlign::Centre);
    repaintChart();
}

void CartesianView::clearMarkerItems() {
    for (int cls = kFirstMarkerClass; cls <= kLastMarkerClass; ++cls) m_rc->RemoveItemsByClass(cls);
}

void CartesianView::Clearmarkers2Click() {
    // The session's marker data is cleared first, because the marker windows are refreshed from
    // it. The chart items go next, and one repaint shows the result.
    chart::clearCartesianMarkers(m_session);
    refreshMarkerWindows();
    clearMarkerItems();
    repaintChart();
}

void CartesianView::clearMarkersForSweep() {
    // Resets the table and the count and refreshes the reflection marker window; the symbols on
    // the chart are not touched here.
    m_session.Markers = MarkType{};
    m_session.MarkerNo = 0;
    if (m_frmMarker) m_frmMarker->UpDateMarkersR();
}

void CartesianView::Showmarkercalculations1Click() {
    // The two window types differ, so both are cast to their common base to let the conditional
    // pick one by mode.
    MarkerWindowBase* w = reflection() ? static_cast<MarkerWindowBase*>(m_frmMarker.data())
                                       : static_cast<MarkerWindowBase*>(m_frmMarkerT.data());
    if (!w) return;
    w->show();
    w->raise();
}

bool CartesianView::digitMarker(QChar key, int* entry, int* id, int* slot, QChar* side) {
    // isDigit also accepts the decimal digits of other scripts, whose codes lie above '9'; the
    // second test shuts them out so that the subtraction below gives 0 to 9. When false is
    // returned the outputs are left as they were. Key "3" gives entry 2, id 13, slot 12 and side
    // H; key "0" gives entry 9, id 20, slot 20 and side V.
    if (!key.isDigit() || key.unicode() > '9') return false;
    const int digit = key.unicode() - '0';
    const int n = digit == 0 ? 10 : digit;  // "0" is marker 10
    *entry = n - 1;
    *id = 10 + n;
    *slot = digit == 0 ? 20 : 9 + n;
    *side = n <= 5 ? QLatin1Char('H') : QLatin1Char('V');
    return true;
}

void CartesianView::keyStep(QChar key) {
    int entry = 0, id = 0, slot = 0;
    QChar side;
    // A marker needs a finished first sweep, the Cartesian view showing and the mouse over the
    // plot. digitMarker stands last, so a key is decoded only when the rest holds. The reflection
    // marker window below is refreshed for any key.
    if (m_session.FirstSweepDone && cartesianShown() && m_rc && m_rc->mouseInside() &&
        digitMarker(key, &entry, &id, &slot, &side)) {
        PlasserMarker(entry, id, slot, side);
        if (m_frmMarkerT) m_frmMarkerT->UpdateMarkersT();
    }
    if (m_frmMarker) m_frmMarker->UpDateMarkersR();
}

void CartesianView::setMatchingCalculator(MatchingCalculatorLink link) { m_matching = std::move(link); }

void CartesianView::rcDblClick() {
    // Needs a linked calculator, reflection mode and a finished sweep; otherwise the double click
    // is ignored without a message.
    if (!m_matching.open || !reflection() || !m_session.FirstSweepDone) return;
    if (!checked(&MainActions::puR) || !checked(&MainActions::puX)) {
        m_host.messages().show(QStringLiteral(
            "Select R and X curves to be shown in graphical window before using the simple matching tool!"));
        return;
    }
    // close is optional and is called before the marker is placed, so a calculator left open from
    // an earlier double click is closed before a new one opens.
    if (m_matching.close) m_matching.close();
    int entry = 0, id = 0, slot = 0;
    QChar side;
    // Key "1" always decodes, so the result needs no test: entry 0, id 11, side H. The double
    // click thus uses marker 1 and moves it if it is already placed.
    digitMarker(QLatin1Char('1'), &entry, &id, &slot, &side);
    PlasserMarker(entry, id, slot, side);
    refreshMarkerWindows();
    const chart::PanelStrings p = panelTexts();
    // This is the ohm sign U+2126, not the Greek capital omega U+03A9, which looks the same. It
    // marks the end of the number and has to match the character in the panel texts.
    const QString ohm = QStringLiteral("\u2126");
    // Frequency, R and X come from panels 0, 5 and 6. Each is an optional, so a panel without a
    // readable number is passed on as no value and not as zero.
    m_matching.open(chart::numberBetween(p[0], QString(), QStringLiteral("MHz")),
                    chart::numberBetween(p[5], QStringLiteral("R: "), ohm),
                    chart::numberBetween(p[6], QStringLiteral("X: "), ohm));
}

}  // namespace corvane

/*
 * Draws the session's sweep as a trace on the Smith chart and turns slider moves, toolbar actions,
 * mouse events and digit keys into zoom, cursor and marker changes. The controls work only after
 * install(), which hands the panel to the host and makes the connections. A marker lives in
 * several places at once: its symbol on the chart, its text block in the list, its entry in the
 * session's table and the list height lblSmithY, so clearing has to treat them together. Chart
 * colour and class are current settings shared by traces and markers, and each drawing routine
 * sets them before it adds items.
 */
#include "ui/display/smith_view.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolBar>
#include <algorithm>

#include "core/session.h"
#include "display/smith_geometry.h"
#include "display/smith_layout.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_marker_list_widget.h"

namespace corvane {

namespace {

const QColor kMarkerGreen(0x00, 0x80, 0x00);
const QColor kDiagramColor(0xE8, 0xE8, 0xF8);
const QColor kFrameColor(0xFF, 0xFF, 0xC0);
constexpr int kMarkerSymbolTextSize = 8;
constexpr int kMarkerListTextSize = 7;
// The "(n)" above the symbol: 0.075 units of Γ as the whole chart shows them, the same distance on
// screen at every zoom (an offset in the zoomed window put it beside another marker or out of view).
constexpr double kMarkerNumberOffset = 0.075;
constexpr int kInitialCursorMaximum = 2000;

// The menu is the context object of the connection, so the lambda stops being called when either
// the widget or the menu is destroyed, and its captured pointers are not used after that.
void popupOnRequest(QWidget* widget, QMenu* menu) {
    if (!menu) return;
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu, [widget, menu](const QPoint& pos) {
        // Items of features not built yet are hidden; a menu with nothing to offer stays closed.
        const auto items = menu->actions();
        if (std::any_of(items.begin(), items.end(), [](const QAction* a) { return a->isVisible(); }))
            menu->popup(widget->mapToGlobal(pos));
    });
}

}  // namespace

// Red is the lowest byte and blue the third: 0x0080FF gives red 255, green 128, blue 0. The top
// byte is ignored.
QColor colorFromRef(int colorRef) {
    const auto c = static_cast<unsigned>(colorRef);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// ---- Panel ------------------------------------------------------------------------------------------

SmithPanel::SmithPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlSC"));
    m_sc = new SmithChartWidget(this);
    m_sc->setObjectName(QStringLiteral("sc"));
    m_sc->setMargins(SmithMargins{5, 5, 5, 5});
    m_sc->setDiagramColor(kDiagramColor);
    m_sc->setFrameColor(kFrameColor);
    m_sc->setCrossHairMode(SmithCrossHairMode::Off);
    m_sc->setCrossHairColor(Qt::black);
    m_sc->setMouseAction(SmithMouseAction::None);
    m_sc->SetRange(-1.2, -1.2, 1.2, 1.2);

    m_tbSc = new QSlider(Qt::Horizontal, this);
    m_tbSc->setObjectName(QStringLiteral("tbSc"));
    // This upper end holds until setTrackBarMaximum replaces it with the step count of the sweep.
    m_tbSc->setRange(0, kInitialCursorMaximum);
    m_tbSc->setSingleStep(1);
    m_tbSc->setPageStep(1);
    m_tbSc->setTickPosition(QSlider::NoTicks);
    m_tbSc->setFocusPolicy(Qt::StrongFocus);

    m_tbSmithZoom = new QSlider(Qt::Vertical, this);
    m_tbSmithZoom->setObjectName(QStringLiteral("tbSmithZoom"));
    m_tbSmithZoom->setRange(kSmithZoomMin, kSmithZoomMax);
    // Set before install() connects the slider, so this starting value does not reach
    // tbSmithZoomChange, which would switch the mouse to panning.
    m_tbSmithZoom->setValue(kSmithZoomMax);
    m_tbSmithZoom->setSingleStep(1);
    m_tbSmithZoom->setTickPosition(QSlider::NoTicks);

    m_tbZoom = new QToolBar(this);
    m_tbZoom->setObjectName(QStringLiteral("tbZoom"));
    m_tbZoom->setOrientation(Qt::Vertical);
    m_tbZoom->setMovable(false);

    // The marker list lies over the chart's right edge, so it is created after the chart.
    m_rcMarkersSC = new SmithMarkerListWidget(this);
}

void SmithPanel::ScaleSmith() {
    SmithLayoutInput in;
    in.panel = size();
    // The size hints are read at every layout because the toolbar's hint changes once install()
    // has added its actions. The lower bounds keep each control usable when its hint is smaller or
    // not valid.
    in.cursorBarHeight = std::max(20, m_tbSc->sizeHint().height());
    in.zoomBarWidth = std::max(16, m_tbSmithZoom->sizeHint().width());
    const QSize tools = m_tbZoom->sizeHint();
    in.zoomToolsWidth = std::max(24, tools.width());
    in.zoomToolsHeight = std::max(24, tools.height());
    // The namespace has to be written out: inside the class the plain name finds this method,
    // which takes no arguments, and not the free function that computes the rectangles.
    const SmithLayout l = corvane::ScaleSmith(in);
    m_sc->setGeometry(l.chart);
    m_tbSc->setGeometry(l.cursorBar);
    m_tbSmithZoom->setGeometry(l.zoomBar);
    m_tbZoom->setGeometry(l.zoomTools);
    m_rcMarkersSC->setGeometry(l.markerList);
}

void SmithPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ScaleSmith();
}

// ---- View ---------------------------------------------------------------------------------------------

SmithView::SmithView(Session& session, SmithViewHost& host, QObject* parent)
    : QObject(parent), m_session(session), m_host(host), m_panel(new SmithPanel) {}

SmithView::~SmithView() {
    // Until the host takes the panel it belongs to this view.
    if (m_panel && !m_panel->parent()) delete m_panel;
}

SmithChartWidget* SmithView::sc() const { return m_panel->sc(); }
SmithMarkerListWidget* SmithView::rcMarkersSC() const { return m_panel->rcMarkersSC(); }

// The command is a pointer to a member of MainActions, so one lookup serves all actions. The
// result may be null, and the callers here test for that.
QAction* SmithView::act(MainActionMember command) const { return m_host.actions().*command; }

void SmithView::install() {
    // A repeated call must do nothing. With Smith1 connected twice, for example, one click would
    // toggle tbSmith twice and leave it as it was.
    if (m_installed) return;
    m_installed = true;
    m_host.addSmithPanel(m_panel);
    SmithPanel* p = m_panel;

    if (QAction* a = act(&MainActions::tbMagOff)) p->tbZoom()->addAction(a);
    if (QAction* a = act(&MainActions::tbPan)) p->tbZoom()->addAction(a);
    auto hook = [this](MainActionMember command, void (SmithView::*handler)()) {
        QAction* a = act(command);
        if (!a) return;
        // An action starts to count as visible only once it has a handler, and popupOnRequest
        // opens a menu only when it holds a visible action.
        a->setVisible(true);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    hook(&MainActions::tbSmith, &SmithView::tbSmithClick);
    hook(&MainActions::Smith1, &SmithView::Smith1Click);
    hook(&MainActions::tbMagOff, &SmithView::tbMagOffClick);
    hook(&MainActions::tbPan, &SmithView::tbPanClick);
    hook(&MainActions::pscCrossHair, &SmithView::pscCrossHairClick);
    hook(&MainActions::Clearmarkers3, &SmithView::Clearmarkers3Click);
    hook(&MainActions::smith_keeptraces, &SmithView::smith_keeptracesClick);

    connect(p->tbSmithZoom(), &QSlider::valueChanged, this, &SmithView::tbSmithZoomChange);
    connect(p->tbSc(), &QSlider::valueChanged, this, &SmithView::tbScChange);
    // QSlider has no signal for gaining focus, so eventFilter catches the event and starts cursor
    // mode from it.
    p->tbSc()->installEventFilter(this);
    connect(p->sc(), &SmithChartWidget::mouseMoveInChart, this, &SmithView::scMouseMoveInChart);
    connect(p->sc(), &SmithChartWidget::clicked, this, &SmithView::scClick);
    connect(p->sc(), &SmithChartWidget::doubleClicked, this, &SmithView::scDblClick);
    connect(p->rcMarkersSC(), &SmithMarkerListWidget::clicked, this, &SmithView::scClick);
    popupOnRequest(p->sc(), m_host.menu(QStringLiteral("puSmith")));
    popupOnRequest(p->tbSc(), m_host.menu(QStringLiteral("putbSc")));

    m_host.addKeyStep(4, [this](QChar key) { keyStepMouse(key); });
    m_host.addKeyStep(5, [this](QChar key) { keyStepCursor(key); });
}

bool SmithView::eventFilter(QObject* watched, QEvent* event) {
    // Compared by the watched object's name, not through the panel: while the panel is being destroyed
    // its slider still receives focus events, and the panel may no longer be a SmithPanel then.
    if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("tbSc") && m_panel) tbScEnter();
    // The event is passed on and not consumed, so the slider still handles its own focus change.
    return QObject::eventFilter(watched, event);
}

// ---- Drawing ----------------------------------------------------------------------------------------

void SmithView::DisplaySmith(const MeasDataType& meas) {
    SmithChartWidget* chart = sc();
    chart->setDataColor(colorFromRef(m_session.ColDS));
    chart->setClassDefault(kSmithTraceClass);
    // Each MoveTo starts a new polyline, and boundKeptTraces counts polylines as sweeps, so a
    // sweep must be drawn with a single MoveTo.
    chart->MoveTo(static_cast<double>(meas.RhoReIm[0][0]), static_cast<double>(meas.RhoReIm[1][0]));
    // The step count is one less than the number of points: 200 steps are drawn as points 0 to
    // 200. The cap keeps the index from passing kMaxSteps, the highest point tbScChange accepts
    // too.
    const int last = std::min(m_session.StepsToScan, kMaxSteps);
    for (int i = 0; i <= last; ++i)
        chart->DrawTo(static_cast<double>(meas.RhoReIm[0][i]), static_cast<double>(meas.RhoReIm[1][i]));
    // Kept traces past the limits stay only as a picture.
    chart->boundKeptTraces(kSmithTraceClass);
    chart->ShowGraf();
}

bool SmithView::keepTraces() const {
    // A missing action counts as traces not being kept.
    const QAction* a = act(&MainActions::smith_keeptraces);
    return a && a->isChecked();
}

void SmithView::clearSmith() {
    sc()->ClearGraf();
    rcMarkersSC()->ClearGraf();
    // The listed blocks are gone with the list: their entries keep their values but no longer hold
    // a place, so the next marker starts at the top instead of below invisible blocks.
    m_session.MarkersSC.InUse.fill(false);
    m_session.lblSmithY = kSmithLabelTop;
    sc()->ShowGraf();
    rcMarkersSC()->ShowGraf();
}

void SmithView::displayAfterSweep(const DisplayPlan& plan) {
    if (!plan.drawSmith) return;
    // Clearing has to come before drawing, as it would take the new trace away too. When the plan
    // does not ask for it, the sweep is laid over the earlier ones, which is how kept traces build
    // up.
    if (plan.clearSmith) clearSmith();
    DisplaySmith(m_session.MeasData);
}

void SmithView::SetColors(int colC, int colDS, int colSG1, int colSG2) {
    sc()->setChartColor(colorFromRef(colC));
    // This colour lasts only until the next DisplaySmith, which sets it again from the session's
    // ColDS.
    sc()->setDataColor(colorFromRef(colDS));
    sc()->setGridColLight(colorFromRef(colSG2));
    sc()->setGridColDark(colorFromRef(colSG1));
    rcMarkersSC()->setChartColor(colorFromRef(colC));
}

// ---- View switching and layout ----------------------------------------------------------------------

void SmithView::ShowSmith() { m_host.showSmithPanel(); }

void SmithView::ScaleSmith() { m_panel->ScaleSmith(); }

void SmithView::tbSmithClick() {
    QAction* tbSmith = act(&MainActions::tbSmith);
    if (m_host.isReflectionMode()) {
        clearStatusBar();
        if (tbSmith && tbSmith->isChecked()) {
            ShowSmith();
            ScaleSmith();
            // The trace of the current sweep replaces the one already drawn from it, so selecting
            // the view again does not pile up copies; kept traces of earlier sweeps stay.
            if (!keepTraces()) sc()->RemoveItemsByClass(kSmithTraceClass);
            DisplaySmith(m_session.MeasData);
        }
    }
    // Done in every mode and also when the view is not selected, so the cursor slider always
    // matches the number of steps in the session.
    setTrackBarMaximum(m_session.StepsToScan);
}

void SmithView::setTrackBarMaximum(int stepsToScan) {
    // Lowering the maximum can move the cursor: with the slider at 300 and a new maximum of 200,
    // Qt sets the value to 200 and emits valueChanged, which runs tbScChange for that point.
    m_panel->tbSc()->setMaximum(std::clamp(stepsToScan, 0, kMaxSteps));
}

void SmithView::Smith1Click() {
    // setChecked does not emit triggered, so the handler connected in install() stays silent and
    // has to be called directly afterwards.
    if (QAction* tbSmith = act(&MainActions::tbSmith)) tbSmith->setChecked(!tbSmith->isChecked());
    tbSmithClick();
}

// ---- Zoom and pan -------------------------------------------------------------------------------------

void SmithView::tbSmithZoomChange(int position) {
    SmithChartWidget* chart = sc();
    // Zooming in can move parts of the diagram out of view, so using the slider also lets the left
    // button drag the window.
    chart->setMouseAction(SmithMouseAction::Pan);
    const SmithWindow w = zoomedWindow(chart->window(), position, chart->size(), chart->margins());
    chart->SetRange(w.lowX, w.lowY, w.highX, w.highY);
    chart->ShowGraf();
}

void SmithView::tbMagOffClick() {
    SmithChartWidget* chart = sc();
    chart->setMouseAction(SmithMouseAction::None);
    m_session.ZoomLevel = kSmithZoomMax;
    const SmithWindow w = zoomedWindow(chart->window(), m_session.ZoomLevel, chart->size(), chart->margins());
    chart->SetRange(w.lowX, w.lowY, w.highX, w.highY);
    // After panning, a window of full size could still lie off centre. CenterChart moves it to the
    // origin and keeps the size just set.
    chart->CenterChart();
    if (QAction* pan = act(&MainActions::tbPan); pan && pan->isChecked()) pan->setChecked(false);
    m_panel->tbSmithZoom()->setValue(kSmithZoomMax);
    chart->ShowGraf();
}

void SmithView::tbPanClick() {
    const QAction* pan = act(&MainActions::tbPan);
    const bool on = pan && pan->isChecked();
    sc()->setMouseAction(on ? SmithMouseAction::Pan : SmithMouseAction::None);
    // The one action serves both kinds of chart, so the host passes the state on to the Cartesian
    // one.
    m_host.setCartesianPan(on);
}

// ---- Cursor and read-outs -------------------------------------------------------------------------------

void SmithView::clearStatusBar() {
    // keyStepCursor takes an empty first panel as having no read-out, so clearing the panels also
    // stops digit keys from placing markers at the slider's point until a read-out is written
    // again.
    for (int i = 0; i < kStatusPanelCount; ++i)
        if (QLabel* l = m_host.statusPanel(i)) l->clear();
}

void SmithView::writeStatus(const StatusTexts& texts) {
    for (int i = 0; i < kStatusPanelCount; ++i)
        if (QLabel* l = m_host.statusPanel(i)) l->setText(texts[i]);
}

void SmithView::tbScChange(int point) {
    // kMaxSteps itself is a valid index, as the arrays are read from point 0 up to and including
    // it.
    if (point < 0 || point > kMaxSteps) return;
    const MeasDataType& m = m_session.MeasData;
    const Extended re = m.RhoReIm[0][point];
    const Extended im = m.RhoReIm[1][point];
    sc()->CrossHairSetPos(static_cast<double>(re), static_cast<double>(im));
    const SmithCursorValues v = smithCursorValues(m.Freq[point], re, im);
    writeStatus(smithCursorPanels(v, QLocale()));
    // The LC read-out gets the values just computed for the status panels, so both describe the
    // same sweep point.
    m_host.feedLc(lcReadoutFor(v.f, v.Xs));
}

void SmithView::applyCrossHair(bool on) {
    // The chart has one mouse action at a time, so turning the cross-hair on ends panning. Turning
    // it off leaves no action at all and does not bring an earlier Pan back.
    sc()->setMouseAction(on ? SmithMouseAction::DragCrossHair : SmithMouseAction::None);
    sc()->setCrossHairMode(on ? SmithCrossHairMode::Both : SmithCrossHairMode::Off);
}

void SmithView::tbScEnter() {
    // Setting the check mark does not run pscCrossHairClick, so the status panels keep their text
    // and the cross-hair has to be applied here.
    if (QAction* a = act(&MainActions::pscCrossHair)) a->setChecked(true);
    applyCrossHair(true);
}

void SmithView::pscCrossHairClick() {
    clearStatusBar();
    const QAction* a = act(&MainActions::pscCrossHair);
    applyCrossHair(a && a->isChecked());
}

// Taking the focus away from the cursor slider lets mouse moves write the status panels again and
// lets keyStepMouse accept digits. A click on the marker list has the same effect.
void SmithView::scClick() { sc()->setFocus(Qt::MouseFocusReason); }

void SmithView::scMouseMoveInChart(double re, double im) {
    // While the slider has the focus the panels show its point, and a mouse passing over the chart
    // must not overwrite them.
    if (m_panel->tbSc()->hasFocus()) return;
    writeStatus(smithMousePanels(re, im, QLocale()));
}

void SmithView::smith_keeptracesClick() {
    // The check state has already changed when this runs, so a checked action means keeping was
    // just switched on and the drawn traces stay.
    if (keepTraces()) return;
    // The marker symbols go with the traces, so their list goes too (a list of markers no longer
    // on the chart would also push the next marker below it).
    clearSmith();
}

// ---- Markers ----------------------------------------------------------------------------------------------

void SmithView::Clearmarkers3Click() {
    // Unlike clearSmith, this wipes the stored marker values as well as their places, and it
    // leaves the traces on the chart.
    m_session.MarkersSC = MarkSCType{};
    for (int id = smithMarkerClass(1); id <= smithMarkerClass(10); ++id) {
        sc()->RemoveItemsByClass(id);
        rcMarkersSC()->RemoveItemsByClass(id);
    }
    m_session.lblSmithY = kSmithLabelTop;
    sc()->ShowGraf();
    rcMarkersSC()->ShowGraf();
}

void SmithView::PlasserMarkerSC(int entry, int id, int /*slot*/, QChar /*side*/, SmithMarkerSource source) {
    // The Smith view shows reflection data only: in transmission mode there is nothing to mark.
    if (!m_host.isReflectionMode() || entry < 0 || entry >= kMarkerSlots) return;
    MarkSCType& table = m_session.MarkersSC;
    const MeasDataType& meas = m_session.MeasData;
    // Either source yields an index into the sweep. A mouse position is snapped to the nearest
    // measured point, so a marker holds measured values and not the coordinates under the pointer.
    const int point =
        source == SmithMarkerSource::TrackBar
            ? m_panel->tbSc()->value()
            : nearestSweepPoint(meas, m_session.StepsToScan, sc()->lastMouseGamma().x(), sc()->lastMouseGamma().y());
    FyllTabEntrySC(table, entry, meas, point);
    // Tested before anything is removed: if the list has no room for the block, the chart and the
    // list stay as they were. The table entry has already been filled by then, and scDblClick
    // relies on that.
    if (!smithBlockPlace(table, entry, m_session.lblSmithY).fits) return;

    const int number = id - 10;
    SmithChartWidget* chart = sc();
    SmithMarkerListWidget* list = rcMarkersSC();
    // Each marker has its own class, so placing it again replaces its symbol and texts and leaves
    // the other markers alone.
    chart->RemoveItemsByClass(id);
    list->RemoveItemsByClass(id);
    chart->setDataColor(kMarkerGreen);
    chart->setClassDefault(id);
    chart->MarkAt(table.re[entry], table.im[entry], kSmithSymbolMarker);
    chart->Text(table.re[entry], table.im[entry], QStringLiteral("(%1)").arg(number), kMarkerSymbolTextSize, false,
                kMarkerNumberOffset);
    // Colour and class are put back so that items added later count as trace and not as part of
    // this marker, whose next removal would take them along.
    chart->setDataColor(colorFromRef(m_session.ColDS));
    chart->setClassDefault(kSmithTraceClass);

    list->setDataColor(kMarkerGreen);
    list->setClassDefault(id);
    for (const SmithListText& t : placeSmithMarkerBlock(table, entry, m_session.lblSmithY, QLocale()))
        list->Text(t.x, t.y, t.text, kMarkerListTextSize);
    chart->ShowGraf();
    list->ShowGraf();
}

bool SmithView::digitMarker(QChar key, int* entry, int* id, int* slot) {
    // For any other key the outputs are left untouched. The digit 3 gives entry 2, id 13 and slot
    // 12; 0 stands for the tenth marker, with entry 9, id 20 and slot 19.
    if (key < QLatin1Char('0') || key > QLatin1Char('9')) return false;
    const int digit = key.unicode() - '0';
    const int n = digit == 0 ? 10 : digit;
    *entry = n - 1;
    *id = 10 + n;
    *slot = digit == 0 ? 19 : n + 9;
    return true;
}

void SmithView::keyStepMouse(QChar key) {
    int entry = 0, id = 0, slot = 0;
    // Before the first sweep is done there is no measured point to mark, so digits are ignored.
    if (!digitMarker(key, &entry, &id, &slot) || !m_session.FirstSweepDone) return;
    const QAction* tbSmith = act(&MainActions::tbSmith);
    // With the focus on the slider a digit refers to the slider's point, which keyStepCursor
    // handles.
    if (!tbSmith || !tbSmith->isChecked() || !sc()->mouseInside() || m_panel->tbSc()->hasFocus()) return;
    PlasserMarkerSC(entry, id, slot, QLatin1Char('V'), SmithMarkerSource::Mouse);
}

void SmithView::keyStepCursor(QChar key) {
    int entry = 0, id = 0, slot = 0;
    if (!digitMarker(key, &entry, &id, &slot) || !m_session.FirstSweepDone) return;
    const QAction* tbSmith = act(&MainActions::tbSmith);
    const QLabel* first = m_host.statusPanel(0);
    // The mouse need not be over the chart here, since the point comes from the slider's value.
    if (!tbSmith || !tbSmith->isChecked() || !first || first->text().isEmpty()) return;
    PlasserMarkerSC(entry, id, slot, QLatin1Char('H'), SmithMarkerSource::TrackBar);
}

// ---- The series-section matching calculator ----------------------------------------------------------

void SmithView::setMatchingCalculator(MatchingCalculatorLink link) { m_matching = std::move(link); }

void SmithView::scDblClick() {
    // Only the open callback is required; close may be left unset. Testing reflection mode here
    // means PlasserMarkerSC cannot return before it has filled the entry read below.
    if (!m_matching.open || !m_session.FirstSweepDone || !m_host.isReflectionMode()) return;
    if (m_matching.close) m_matching.close();
    int entry = 0, id = 0, slot = 0;
    // The double click acts as the digit 1 pressed at the mouse position, so it moves marker 1 if
    // that was already placed.
    digitMarker(QLatin1Char('1'), &entry, &id, &slot);
    PlasserMarkerSC(entry, id, slot, QLatin1Char('V'), SmithMarkerSource::Mouse);
    // The point the marker was placed on (its entry is filled even when the list has no room left).
    const MarkSCType& t = m_session.MarkersSC;
    m_matching.open(t.freq[static_cast<size_t>(entry)], t.Zr[static_cast<size_t>(entry)],
                    t.Zi[static_cast<size_t>(entry)]);
}

}  // namespace corvane

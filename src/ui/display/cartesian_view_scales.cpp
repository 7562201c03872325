// The scale commands of the cartesian view: the presets of the four vertical scales, automatic
// scaling, the scale buttons that restore the start ranges, and the dotted grid with its menu.

#include <QAction>
#include <QMenu>

#include "core/messages.h"
#include "display/chart_grid_spacing.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"

namespace corvane {

using chart::AutoScaleKind;
using chart::VerticalScale;

namespace {

// One row of the grid menu. The name becomes the action's object name, and gridItemClick matches
// on it to find the routine to call through the member pointer.
struct GridItemDef {
    const char* name;
    const char* caption;
    void (CartesianView::*routine)();
};

// Nine items share four routines, because the grid follows a scale rather than a single curve: R,
// X and Z use one scale, return loss and transmission loss another, and the three phases a third.
// The names are also spelled out as literals in the gridItemChecked calls, so renaming one here
// means changing those too; a name that matches no item simply reads as unticked.
const GridItemDef kGridItems[] = {
    {"puGridSWR", "SWR", &CartesianView::SetGridSWR},
    {"puGridRL", "Return Loss", &CartesianView::SetGridRLTL},
    {"puGridPhaseRL", "Phase RL", &CartesianView::SetGridPhase},
    {"puGridZ", "Z", &CartesianView::SetGridRXZ},
    {"puGridPhaseZ", "Phase Z", &CartesianView::SetGridPhase},
    {"puGridR", "R", &CartesianView::SetGridRXZ},
    {"puGridX", "X", &CartesianView::SetGridRXZ},
    {"puGridTL", "Transmission Loss", &CartesianView::SetGridRLTL},
    {"puGridPhaseTL", "Phase TL", &CartesianView::SetGridPhase},
};

// Gives the object names of one scale's presets, so that callers can clear that scale's ticks
// without touching those of the other scales. Callers append the matching automatic item where
// there is one.
QStringList presetNames(VerticalScale scale) {
    QStringList names;
    for (const chart::ScalePreset& p : chart::scalePresets())
        if (p.scale == scale) names << QString::fromLatin1(p.objectName);
    return names;
}

QStringList gridItemNames() {
    QStringList names;
    for (const GridItemDef& g : kGridItems) names << QString::fromLatin1(g.name);
    return names;
}

}  // namespace

void CartesianView::createScaleMenus() {
    // An action is created even when the host has no such menu. It then belongs to the view
    // instead of the menu and is still recorded in m_ownActions, which matters because handlers
    // such as Autoscale1Click use the looked-up item without a null test.
    auto add = [this](const char* menuName, const char* name, const QString& caption, bool checkable) -> QAction* {
        QMenu* menu = m_host.menu(QString::fromLatin1(menuName));
        auto* a = new QAction(caption, menu ? static_cast<QObject*>(menu) : static_cast<QObject*>(this));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        if (menu) menu->addAction(a);
        m_ownActions.push_back(a);
        return a;
    };
    for (const chart::ScalePreset& p : chart::scalePresets()) {
        // Only SWR and RL/TL presets carry a tick that shows the range in force. The ZRX and Phase
        // presets are plain commands, which is why presetClick reads isChecked() for the first two
        // scales only.
        const bool radio = p.scale == VerticalScale::SWR || p.scale == VerticalScale::RLTL;
        QAction* a = add(p.menu, p.objectName, QString::fromLatin1(p.caption), radio);
        // The lambda holds a reference to the preset, not a copy, so the table behind
        // scalePresets() has to outlive the connection. The action pointer is captured by value.
        connect(a, &QAction::triggered, this, [this, &p, a] { presetClick(p, a); });
    }
    // Autoscale1 and Autorange1 are checkable because each forms a tick group with the presets of
    // its scale: choosing a preset clears them, and clicking them clears the presets.
    connect(add("puL1", "Autoscale1", QStringLiteral("Auto scale"), true), &QAction::triggered, this,
            &CartesianView::Autoscale1Click);
    connect(add("puL2", "Autorange1", QStringLiteral("Auto range"), true), &QAction::triggered, this,
            &CartesianView::Autorange1Click);
    connect(add("puR1", "AutoR1", QStringLiteral("Auto R"), false), &QAction::triggered, this,
            &CartesianView::AutoR1Click);
    connect(add("puR1", "AutoX1", QStringLiteral("Auto X"), false), &QAction::triggered, this,
            &CartesianView::AutoX1Click);
    connect(add("puR1", "AutoZ1", QStringLiteral("Auto |Z|"), false), &QAction::triggered, this,
            &CartesianView::AutoZ1Click);
    // Not to be confused with "Autorange1" above: the two names differ in more than case, and this
    // one is a plain command for the phase scale.
    connect(add("puR2", "AutoRange", QStringLiteral("Auto range"), false), &QAction::triggered, this,
            &CartesianView::AutoRangeClick);
    for (const GridItemDef& g : kGridItems) {
        QAction* a = add("puGrid", g.name, QString::fromLatin1(g.caption), true);
        connect(a, &QAction::triggered, this, [this, a] { gridItemClick(a); });
    }
}

// Clearing a tick with setChecked() does not emit triggered, so the click handlers connected to
// these items do not run again from here. Names without an action are skipped, and `except` keeps
// the item just clicked ticked.
void CartesianView::uncheckItems(const QStringList& names, const QAction* except) {
    for (const QString& n : names)
        if (QAction* a = ownAction(n); a && a != except) a->setChecked(false);
}

bool CartesianView::gridItemChecked(const char* name) const {
    const QAction* a = ownAction(QString::fromLatin1(name));
    return a && a->isChecked();
}

// The range is written to the layer that owns the scale, and the chart is repainted at once.
// Callers that also adjust the grid do so afterwards, since the grid spacing is worked out from
// the range stored here.
void CartesianView::setRange(VerticalScale scale, double low, double high) {
    m_rc->model().setRangeY(chart::ownerLayer(scale), low, high);
    m_rc->ShowGraf();
}

// Qt has already flipped a checkable item when this runs. Clicking an unticked SWR preset
// therefore arrives as checked and applies its range, while clicking the ticked one arrives as
// unchecked and returns early, leaving the range as it was. The range is set before any grid
// routine, because setGridAlong reads the limits back from the layer.
void CartesianView::presetClick(const chart::ScalePreset& p, QAction* item) {
    switch (p.scale) {
        case VerticalScale::SWR:
            if (!item->isChecked()) return;
            setRange(p.scale, p.low, p.high);
            if (gridItemChecked("puGridSWR")) SetGridSWR();
            uncheckItems(presetNames(p.scale) << QStringLiteral("Autoscale1"), item);
            return;
        case VerticalScale::RLTL:
            if (!item->isChecked()) return;
            setRange(p.scale, p.low, p.high);
            if (gridItemChecked("puGridRL")) SetGridRLTL();
            uncheckItems(presetNames(p.scale) << QStringLiteral("Autorange1"), item);
            return;
        case VerticalScale::ZRX: {
            setRange(p.scale, p.low, p.high);
            QString text;
            // Only the returned spacing is used; the text the function fills in is dropped.
            m_rc->model().setGridDy(chart::FindGridDyZRX(p.low, p.high, text));
            if (gridItemChecked("puGridZ") || gridItemChecked("puGridR") || gridItemChecked("puGridX")) SetGridRXZ();
            return;
        }
        case VerticalScale::Phase:
            setRange(p.scale, p.low, p.high);
            if (gridItemChecked("puGridPhaseRL")) SetGridPhase();
            return;
    }
}

// The search is bounded by the sweep limits along the frequency axis and by the window of the
// AutoScaleSearch vertically, and the layer searched depends on reflection mode. The returned
// range is the one applied, after autoScaleRange, not the raw minimum and maximum, so callers can
// derive a grid spacing that agrees with the axis.
std::optional<chart::MinMax> CartesianView::autoScale(AutoScaleKind kind, VerticalScale scale) {
    const chart::AutoScaleSearch s = chart::autoScaleSearch(kind, reflection());
    const std::optional<chart::MinMax> found =
        m_rc->model().minMaxSearch(s.layer, static_cast<double>(m_session.SweepStart),
                                   static_cast<double>(m_session.SweepStop), s.windowLow, s.windowHigh);
    // With no item of the layer inside the window the scale stays as it is.
    if (!found) return std::nullopt;
    const chart::MinMax range = chart::autoScaleRange(*found);
    setRange(scale, range.min, range.max);
    return range;
}

// Ticking fits the scale to the data; unticking keeps the current range. Either way the SWR
// presets lose their ticks. Refreshing the grid after autoScale lets it pick up new limits.
void CartesianView::Autoscale1Click() {
    QAction* item = ownAction(QStringLiteral("Autoscale1"));
    if (!m_session.FirstSweepDone) {
        item->setChecked(!item->isChecked());  // ignored: the click does not change the check either
        return;
    }
    if (item->isChecked()) autoScale(AutoScaleKind::SWR, VerticalScale::SWR);
    if (gridItemChecked("puGridSWR")) SetGridSWR();
    uncheckItems(presetNames(VerticalScale::SWR));
}

void CartesianView::Autorange1Click() {
    QAction* item = ownAction(QStringLiteral("Autorange1"));
    if (!m_session.FirstSweepDone) {
        // Undoes the flip Qt made before the call: an item that was off arrives as on and is set
        // back to off.
        item->setChecked(!item->isChecked());
        return;
    }
    if (item->isChecked()) autoScale(AutoScaleKind::ReturnLoss, VerticalScale::RLTL);
    // Return loss and transmission loss share one scale and one grid routine, so only the name of
    // the item to test depends on the mode.
    if (gridItemChecked(reflection() ? "puGridRL" : "puGridTL")) SetGridRLTL();
    uncheckItems(presetNames(VerticalScale::RLTL));
}

namespace {

// The default branch serves |Z|, the remaining kind passed by the three callers.
const char* autoMessage(AutoScaleKind kind) {
    switch (kind) {
        case AutoScaleKind::R:
            return "Auto scale can be used only after at least one sweep is done or the curve showing the R is not "
                   "selected!";
        case AutoScaleKind::X:
            return "Auto scale can be used only after at least one sweep is done or the curve showing the X is not "
                   "selected!";
        default:
            return "Auto scale can be used only after at least one sweep is done or the curve showing the |Z| is not "
                   "selected!";
    }
}

}  // namespace

// The three R/X/|Z| commands share one path.
static void autoResistive(CartesianView& view, Session& session, Messages& messages, AutoScaleKind kind,
                          bool curveTicked, const std::function<std::optional<chart::MinMax>()>& scale,
                          const std::function<void(int)>& setGridDy, const std::function<bool()>& rxzGrid) {
    // Both conditions are required, and the same message covers either failure. Returning here
    // leaves range and grid untouched.
    if (!curveTicked || !session.FirstSweepDone) {
        messages.show(QString::fromLatin1(autoMessage(kind)));
        return;
    }
    // The order matters: scale() stores the new range first, the spacing is computed from that
    // same range, and SetGridRXZ then reads the limits from the layer. When nothing was found,
    // none of this happens.
    if (const std::optional<chart::MinMax> range = scale()) {
        QString text;
        setGridDy(chart::FindGridDyZRX(range->min, range->max, text));
        if (rxzGrid()) view.SetGridRXZ();
    }
}

// The private members are handed over as lambdas because autoResistive is a free function and
// cannot reach them. R, X and |Z| all write the one ZRX scale, so fitting to R and then to X
// leaves the range fitted to X.
void CartesianView::AutoR1Click() {
    autoResistive(
        *this, m_session, m_host.messages(), AutoScaleKind::R, checked(&MainActions::puR),
        [this] { return autoScale(AutoScaleKind::R, VerticalScale::ZRX); },
        [this](int dy) { m_rc->model().setGridDy(dy); },
        [this] { return gridItemChecked("puGridZ") || gridItemChecked("puGridR") || gridItemChecked("puGridX"); });
}

void CartesianView::AutoX1Click() {
    autoResistive(
        *this, m_session, m_host.messages(), AutoScaleKind::X, checked(&MainActions::puX),
        [this] { return autoScale(AutoScaleKind::X, VerticalScale::ZRX); },
        [this](int dy) { m_rc->model().setGridDy(dy); },
        [this] { return gridItemChecked("puGridZ") || gridItemChecked("puGridR") || gridItemChecked("puGridX"); });
}

void CartesianView::AutoZ1Click() {
    autoResistive(
        *this, m_session, m_host.messages(), AutoScaleKind::Z, checked(&MainActions::puZ),
        [this] { return autoScale(AutoScaleKind::Z, VerticalScale::ZRX); },
        [this](int dy) { m_rc->model().setGridDy(dy); },
        [this] { return gridItemChecked("puGridZ") || gridItemChecked("puGridR") || gridItemChecked("puGridX"); });
}

// There is no sweep test or message here; if the search finds nothing, autoScale leaves the phase
// range unchanged.
void CartesianView::AutoRangeClick() {
    autoScale(AutoScaleKind::Phase, VerticalScale::Phase);
    if (gridItemChecked("puGridPhaseRL")) SetGridPhase();
}

// The preset and automatic ticks are cleared because the restored start range no longer comes from
// any of them.
void CartesianView::tbL1Click() {
    const chart::StartRange r = chart::startRange(VerticalScale::SWR);
    setRange(r.scale, r.low, r.high);
    uncheckItems(presetNames(VerticalScale::SWR) << QStringLiteral("Autoscale1"));
}

void CartesianView::tbL2Click() {
    const chart::StartRange r = chart::startRange(VerticalScale::RLTL);
    setRange(r.scale, r.low, r.high);
    uncheckItems(presetNames(VerticalScale::RLTL) << QStringLiteral("Autorange1"));
}

// No ticks to clear here or in tbR2Click, as the items of these two scales are not checkable.
void CartesianView::tbR1Click() {
    const chart::StartRange r = chart::startRange(VerticalScale::ZRX);
    setRange(r.scale, r.low, r.high);
}

void CartesianView::tbR2Click() {
    const chart::StartRange r = chart::startRange(VerticalScale::Phase);
    setRange(r.scale, r.low, r.high);
}

// ---- Grid ------------------------------------------------------------------------------------------------

void CartesianView::gridItemClick(QAction* item) {
    const bool on = item->isChecked();
    if (on) {
        // Object names are unique in the table, so one routine runs. Ticking "puGridTL", for
        // example, calls SetGridRLTL and then unticks the others, including "puGridRL", although
        // both use that routine.
        for (const GridItemDef& g : kGridItems)
            if (item->objectName() == QLatin1String(g.name)) (this->*g.routine)();
        uncheckItems(gridItemNames(), item);
    }
    m_session.GridOn = on;
}

namespace {

using SpacingFn = int (*)(Extended, Extended, QString&);

}  // namespace

// Ties the grid layer to the vertical axis of scaleLayer and takes over that scale's colour. The
// spacing is computed once from the limits at the time of the call, so it has to run again
// whenever the range changes.
static void setGridAlong(chart::RChart& rc, Messages& messages, int scaleLayer, bool logarithmic, SpacingFn spacingOf) {
    chart::ChartModel& m = rc.model();
    m.setActiveLayer(GridLayer);
    m.setJointY(GridLayer, scaleLayer);
    // The grid layer has its own logarithmic flag, which must suit the scale it is joined to; of
    // the four callers, only SWR passes true.
    m.editLayer(GridLayer, [logarithmic](chart::LayerSettings& l) { l.y.logarithmic = logarithmic; });
    const chart::ScaleSettings& s = m.layer(scaleLayer).y;
    m.setGridColor(s.colour);
    m.setGridStyle(chart::GridStyle::Dotted);
    QString text;
    const int spacing = spacingOf(s.low, s.high, text);
    m.setGridDy(spacing);
    rc.ShowGraf();
    messages.show(chart::gridMessage(spacing));
}

void CartesianView::SetGridSWR() { setGridAlong(*m_rc, m_host.messages(), SWRLayer, true, chart::FindGridDYSWR); }
void CartesianView::SetGridRLTL() { setGridAlong(*m_rc, m_host.messages(), RLLayer, false, chart::FindGridDyRLTL); }
void CartesianView::SetGridRXZ() { setGridAlong(*m_rc, m_host.messages(), ZLayer, false, chart::FindGridDyZRX); }
void CartesianView::SetGridPhase() {
    setGridAlong(*m_rc, m_host.messages(), PhaseRLLayer, false, chart::FindGridDyPhase);
}

// Switches the dotted grid off and detaches the grid layer from the scale it followed. The
// frequency spacing is renewed from the sweep span, or kept when gridDxForSpan gives no value. The
// repaint comes last so that it shows all these changes together.
void CartesianView::tbGridClick() {
    chart::ChartModel& m = m_rc->model();
    m.setGridStyle(chart::GridStyle::None);
    uncheckItems(gridItemNames());
    m.setJointY(GridLayer, 0);
    m_session.GridOn = false;
    if (const std::optional<double> dx = chart::gridDxForSpan(m_session.SweepSpan)) m.setGridDx(*dx);
    m_rc->ShowGraf();
}

}  // namespace corvane

/*
 * Keeps the chart's display list and layer settings, and counts changes so that a painter can tell
 * which cached pictures are stale. Drawing calls stamp the current pen state onto a new item and
 * append it through push, which hands out rising serial numbers. Sweep starts are stored as
 * serials, so an item's sweep follows from comparing numbers. The index of the open polyline is
 * valid only while that item is last in the list, so calls that add, remove or replace items reset
 * it.
 */
#include "display/chart_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::chart {

ChartModel::ChartModel() = default;

// Writing through this reference moves no revision counter, so cached pictures would not notice.
// Use the setters or editLayer for changes that must show.
LayerSettings& ChartModel::layer(int n) { return m_layers[isLayer(n) ? n : 1]; }
const LayerSettings& ChartModel::layer(int n) const { return m_layers[isLayer(n) ? n : 1]; }

// With layer 3 joined to 2, and 2 having jointX 0, the result for 3 is 2. Horizontal and vertical
// joints are followed separately, so a layer may share one scale and keep its own other one.
int ChartModel::effectiveXLayer(int n) const {
    int current = isLayer(n) ? n : 1;
    // A chain of joints ends at a layer of its own; a loop is cut after kLayerCount steps.
    for (int step = 0; step < kLayerCount; ++step) {
        const int next = m_layers[current].jointX;
        if (!isLayer(next) || next == current) break;
        current = next;
    }
    return current;
}

int ChartModel::effectiveYLayer(int n) const {
    int current = isLayer(n) ? n : 1;
    for (int step = 0; step < kLayerCount; ++step) {
        const int next = m_layers[current].jointY;
        if (!isLayer(next) || next == current) break;
        current = next;
    }
    return current;
}

const ScaleSettings& ChartModel::effectiveX(int n) const { return m_layers[effectiveXLayer(n)].x; }
const ScaleSettings& ChartModel::effectiveY(int n) const { return m_layers[effectiveYLayer(n)].y; }

void ChartModel::setLayerVisible(int n, bool visible) {
    if (!isLayer(n) || m_layers[n].visible == visible) return;
    // Visibility does not affect how values map to pixels, so only the settings revision moves and
    // mapped vertices can be kept.
    m_layers[n].visible = visible;
    ++m_settingsRevision;
}

void ChartModel::setJointY(int n, int controllingLayer) {
    if (!isLayer(n)) return;
    // An invalid layer or the layer itself is stored as 0, so a joint set here never points at its
    // own layer.
    m_layers[n].jointY = (isLayer(controllingLayer) && controllingLayer != n) ? controllingLayer : 0;
    ++m_settingsRevision;
    ++m_mappingRevision;
}

void ChartModel::setJointX(int n, int controllingLayer) {
    if (!isLayer(n)) return;
    m_layers[n].jointX = (isLayer(controllingLayer) && controllingLayer != n) ? controllingLayer : 0;
    ++m_settingsRevision;
    ++m_mappingRevision;
}

// Sets the layer's own range. While the layer is joined to another, effectiveY takes that other
// layer's range, and this one counts again once the joint is removed.
void ChartModel::setRangeY(int n, double low, double high) {
    if (!isLayer(n)) return;
    m_layers[n].y.low = low;
    m_layers[n].y.high = high;
    ++m_settingsRevision;
    ++m_mappingRevision;
}

void ChartModel::setRangeX(int n, double low, double high) {
    if (!isLayer(n)) return;
    m_layers[n].x.low = low;
    m_layers[n].x.high = high;
    ++m_settingsRevision;
    ++m_mappingRevision;
}

void ChartModel::setActiveLayer(int n) {
    if (!isLayer(n)) return;
    m_activeLayer = n;
    // An item has a single layer, so the next drawTo has to begin a new polyline, from the
    // unchanged pen position.
    m_openPolyline = -1;
}

void ChartModel::moveTo(double x, double y) {
    m_penPos = QPointF(x, y);
    m_openPolyline = -1;
}

// The first call after a moveTo or a state change creates a two-point item from the pen position,
// and later calls extend it. The open item is the last in the list, so giving it a fresh serial
// keeps serials rising along the list.
void ChartModel::drawTo(double x, double y) {
    const QPointF to(x, y);
    if (m_openPolyline >= 0 && m_openPolyline < static_cast<int>(m_items.size())) {
        ChartItem& open = m_items[static_cast<size_t>(m_openPolyline)];
        open.points.push_back(to);
        open.serial = m_nextSerial++;  // a changed item is a new item to the widget's caches
    } else {
        addPolyline(std::vector<QPointF>{m_penPos, to});
        // Has to follow addPolyline, which resets the index to -1. Without it every segment would
        // become an item of its own.
        m_openPolyline = static_cast<int>(m_items.size()) - 1;
    }
    m_penPos = to;
    ++m_itemsRevision;
}

void ChartModel::addPolyline(std::span<const double> xs, std::span<const double> ys) {
    const size_t n = std::min(xs.size(), ys.size());
    std::vector<QPointF> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i) points.emplace_back(xs[i], ys[i]);
    addPolyline(std::move(points));
}

void ChartModel::addPolyline(std::vector<QPointF> points) {
    // An empty list adds nothing and moves no counter, and it would make the back() below
    // undefined.
    if (points.empty()) return;
    ChartItem item;
    item.kind = ItemKind::Polyline;
    item.layer = m_activeLayer;
    item.itemClass = m_class;
    item.dataTag = m_tag;
    item.colour = m_colour;
    item.pen = m_pen;
    item.points = std::move(points);
    // Read before the item is moved away. A following drawTo then continues from the polyline's
    // end.
    m_penPos = item.points.back();
    push(std::move(item));
    m_openPolyline = -1;
    ++m_itemsRevision;
}

// Unlike a polyline, a symbol leaves the pen position where it was.
void ChartModel::markAt(double x, double y, int symbolType) {
    ChartItem item;
    item.kind = ItemKind::Symbol;
    item.layer = m_activeLayer;
    item.itemClass = m_class;
    item.dataTag = m_tag;
    item.colour = m_colour;
    item.points = {QPointF(x, y)};
    item.symbolType = symbolType;
    push(std::move(item));
    m_openPolyline = -1;
    ++m_itemsRevision;
}

void ChartModel::textAt(double x, double y, const QString& text) {
    ChartItem item;
    item.kind = ItemKind::Text;
    item.layer = m_activeLayer;
    item.itemClass = m_class;
    item.dataTag = m_tag;
    item.colour = m_colour;
    item.points = {QPointF(x, y)};
    item.text = text;
    item.textSize = m_textSize;
    item.align = m_align;
    push(std::move(item));
    m_openPolyline = -1;
    ++m_itemsRevision;
}

void ChartModel::push(ChartItem item) {
    // Replaces any serial the item brought along, so loaded items cannot clash with those numbered
    // here.
    item.serial = m_nextSerial++;
    m_items.push_back(std::move(item));
}

// The serial counter is not reset: a cache keyed by serial would otherwise take a new item for a
// removed one. Pen state and settings stay as well.
void ChartModel::clearGraf() {
    m_items.clear();
    m_openPolyline = -1;
    m_sweepStarts.clear();
    ++m_clearRevision;
    ++m_itemsRevision;
}

bool isTraceItem(const ChartItem& item) {
    return item.kind == ItemKind::Polyline && item.layer >= 1 && item.layer <= kLastTraceLayer &&
           item.itemClass == item.layer;
}

void ChartModel::markSweepStart() {
    // Two calls with no item added between them would record the same serial twice, so the second
    // is dropped.
    if (m_sweepStarts.empty() || m_sweepStarts.back() != m_nextSerial) m_sweepStarts.push_back(m_nextSerial);
    m_openPolyline = -1;
}

void ChartModel::setFadeOlderSweeps(bool on) {
    if (m_fadeOlder == on) return;
    m_fadeOlder = on;
    ++m_settingsRevision;
}

ChartModel::FadeThresholds ChartModel::fadeThresholds() const {
    FadeThresholds thresholds{};
    if (!m_fadeOlder || m_sweepStarts.empty()) return thresholds;
    std::array<bool, kLayerCount + 1> found{};
    // Walks from the newest item back, so the first trace met on a layer is its newest and older
    // ones are skipped.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (!isTraceItem(*it) || found[static_cast<size_t>(it->layer)]) continue;
        found[static_cast<size_t>(it->layer)] = true;
        // Finds the first sweep start above the serial; the one before it began the trace's sweep.
        // With starts 1 and 10, a trace with serial 7 gives threshold 1 and one with serial 12
        // gives 10. A trace older than every start gives 0, which fades nothing.
        const auto next = std::upper_bound(m_sweepStarts.begin(), m_sweepStarts.end(), it->serial);
        thresholds[static_cast<size_t>(it->layer)] = next == m_sweepStarts.begin() ? 0 : *std::prev(next);
    }
    return thresholds;
}

std::vector<ChartItem> ChartModel::takeTracesBefore(std::uint64_t serial) {
    std::vector<ChartItem> taken;
    std::vector<ChartItem> kept;
    kept.reserve(m_items.size());
    // Splits the list in one pass, keeping the order in both halves. Limit lines, symbols and
    // texts stay whatever their age, because only traces are taken.
    for (ChartItem& it : m_items) (it.serial < serial && isTraceItem(it) ? taken : kept).push_back(std::move(it));
    m_items = std::move(kept);
    while (!m_sweepStarts.empty() && m_sweepStarts.front() < serial) m_sweepStarts.pop_front();
    m_openPolyline = -1;
    if (!taken.empty()) ++m_itemsRevision;
    return taken;
}

void ChartModel::setLegendCurves(std::vector<LegendCurve> curves) {
    m_legendCurves = std::move(curves);
    ++m_settingsRevision;
}

void ChartModel::setLegendVisible(bool visible) {
    if (m_legendVisible == visible) return;
    m_legendVisible = visible;
    ++m_settingsRevision;
}

void ChartModel::removeItemsByClass(int itemClass) {
    const auto removed = std::erase_if(m_items, [itemClass](const ChartItem& it) { return it.itemClass == itemClass; });
    // Erasing shifts the indices of later items, so a stored index could point at another item.
    m_openPolyline = -1;
    if (removed > 0) ++m_itemsRevision;
}

void ChartModel::replaceItems(std::vector<ChartItem> items) {
    m_items.clear();
    m_sweepStarts.clear();
    // Tells holders of pictures of former traces that these no longer belong to the chart, which
    // appendItems has no need to do.
    ++m_clearRevision;
    for (auto& it : items) push(std::move(it));
    m_openPolyline = -1;
    ++m_itemsRevision;
}

void ChartModel::appendItems(std::vector<ChartItem> items) {
    for (auto& it : items) push(std::move(it));
    m_openPolyline = -1;
    ++m_itemsRevision;
}

std::optional<MinMax> ChartModel::minMaxSearch(int layerNo, double xLow, double xHigh, double yLow,
                                               double yHigh) const {
    // The window's corners may come in either order, and its edges count as inside.
    if (xLow > xHigh) std::swap(xLow, xHigh);
    if (yLow > yHigh) std::swap(yLow, yHigh);
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (const ChartItem& it : m_items) {
        if (it.layer != layerNo || it.kind == ItemKind::Text) continue;
        for (const QPointF& p : it.points) {
            // NaN fails every comparison, so the window test below would let it through.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
            if (p.x() < xLow || p.x() > xHigh || p.y() < yLow || p.y() > yHigh) continue;
            lo = std::min(lo, p.y());
            hi = std::max(hi, p.y());
        }
    }
    // The limits start at plus and minus infinity, so they are still crossed only when no point
    // was accepted. A single point gives equal min and max.
    if (lo > hi) return std::nullopt;
    return MinMax{lo, hi};
}

void ChartModel::setGridStyle(GridStyle s) {
    m_gridStyle = s;
    // Switching the grid off keeps its layer. Changing the active layer later does not move the
    // grid until a style is set again.
    if (s != GridStyle::None) m_gridLayer = m_activeLayer;
    ++m_settingsRevision;
}

void ChartModel::setGridColor(ColorRef c) {
    m_gridColour = c;
    ++m_settingsRevision;
}

void ChartModel::setGridDx(double dx) {
    m_gridDx = dx;
    ++m_settingsRevision;
}

void ChartModel::setGridDy(double dy) {
    m_gridDy = dy;
    ++m_settingsRevision;
}

void ChartModel::setChartColor(ColorRef c) {
    m_chartColour = c;
    ++m_settingsRevision;
}

void ChartModel::setCaption(const QString& caption) {
    m_caption = caption;
    ++m_settingsRevision;
}

}  // namespace corvane::chart

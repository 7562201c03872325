#pragma once

// The retained content of a cartesian chart: 16 layers with their scales, and the display list of
// drawn items (polylines, symbols, texts), each with a layer, an item class, a data tag and a colour.
// The widget (rchart_widget.h) paints what this model holds; everything here is plain data and can be
// exercised without a display.
//
// Drawing follows a pen model: choose the active layer, colour, pen style, item class and data tag,
// then MoveTo/DrawTo (or hand over a whole polyline at once), MarkAt and TextAt add items in the
// active layer's coordinates. Nothing repaints by itself; the owner repaints once when done.

#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "display/chart_types.h"

namespace corvane::chart {

struct ScaleSettings {
    double low = 0;
    double high = 100;
    bool logarithmic = false;
    bool visible = false;
    QString caption;
    ColorRef colour = kBlack;
    AxisSlot slot = AxisSlot::None;
};

struct LayerSettings {
    ScaleSettings x;
    ScaleSettings y;
    bool visible = true;
    int jointX = 0;  // 0: own horizontal scale; otherwise the layer whose horizontal scale is used
    int jointY = 0;  // likewise for the vertical scale
};

struct ChartItem {
    ItemKind kind = ItemKind::Polyline;
    int layer = 1;
    int itemClass = 0;
    int dataTag = 0;
    ColorRef colour = kBlack;
    PenStyle pen = PenStyle::Solid;
    std::vector<QPointF> points;  // a polyline's vertices; a symbol or text uses the first one
    int symbolType = 0;
    QString text;
    int textSize = 8;  // points
    TextAlign align = TextAlign::Centre;
    std::uint64_t serial = 0;  // set by the model when the item is added: identifies it while it lives
};

// A curve the legend names: its layer and its name; the legend shows it while the layer is visible
// and holds a trace, in the colour of its newest trace, with its vertical scale.
struct LegendCurve {
    int layer = 1;
    QString name;
};

// A trace of a sweep: a polyline whose item class is its layer, on one of the trace layers (1 ... 9).
// Limit lines, marker items and the like carry classes of their own.
constexpr int kLastTraceLayer = 9;
bool isTraceItem(const ChartItem& item);

struct MinMax {
    double min = 0;
    double max = 0;
};

class ChartModel {
public:
    ChartModel();

    // ---- Layers and scales ----
    LayerSettings& layer(int n);  // n in 1 .. kLayerCount; out of range gives layer 1
    const LayerSettings& layer(int n) const;
    // The scale a layer is drawn with, following joint layers (a chain ends at a layer of its own).
    const ScaleSettings& effectiveX(int n) const;
    const ScaleSettings& effectiveY(int n) const;
    int effectiveXLayer(int n) const;
    int effectiveYLayer(int n) const;

    void setLayerVisible(int n, bool visible);
    bool layerVisible(int n) const { return layer(n).visible; }
    void setJointY(int n, int controllingLayer);  // 0 or n itself: the layer's own scale again
    void setJointX(int n, int controllingLayer);
    void setRangeY(int n, double low, double high);
    void setRangeX(int n, double low, double high);
    // Changes applied through a callback so that the revision follows every settings change.
    template <typename F>
    void editLayer(int n, F&& f) {
        LayerSettings& l = layer(n);
        const auto before = mappingOf(l);
        f(l);
        ++m_settingsRevision;
        if (mappingOf(l) != before) ++m_mappingRevision;
    }

    // ---- Pen state ----
    void setActiveLayer(int n);
    int activeLayer() const { return m_activeLayer; }
    void setDataColor(ColorRef c) {
        m_colour = c;
        m_openPolyline = -1;
    }
    ColorRef dataColor() const { return m_colour; }
    void setPenStyle(PenStyle s) {
        m_pen = s;
        m_openPolyline = -1;
    }
    void setClassDefault(int itemClass) {
        m_class = itemClass;
        m_openPolyline = -1;
    }
    int classDefault() const { return m_class; }
    void setDataTag(int tag) {
        m_tag = tag;
        m_openPolyline = -1;
    }
    void setTextSize(int points) { m_textSize = points; }
    void setTextAlign(TextAlign a) { m_align = a; }

    // ---- Drawing ----
    void moveTo(double x, double y);
    void drawTo(double x, double y);
    // One polyline item through the points (x[i], y[i]); a single point is kept as a one-point item.
    void addPolyline(std::span<const double> xs, std::span<const double> ys);
    void addPolyline(std::vector<QPointF> points);
    void markAt(double x, double y, int symbolType);
    void textAt(double x, double y, const QString& text);

    // ---- Removing ----
    void clearGraf();
    void removeItemsByClass(int itemClass);
    void replaceItems(std::vector<ChartItem> items);  // a loaded display list
    void appendItems(std::vector<ChartItem> items);

    const std::vector<ChartItem>& items() const { return m_items; }

    // ---- Sweeps and kept traces ----
    // Items added from now on belong to a new sweep. Clearing forgets the sweeps.
    void markSweepStart();
    // The first serial of each sweep still holding items, oldest first.
    const std::deque<std::uint64_t>& sweepStarts() const { return m_sweepStarts; }
    // Whether the traces of sweeps before the newest are drawn lighter (while traces are kept).
    void setFadeOlderSweeps(bool on);
    bool fadeOlderSweeps() const { return m_fadeOlder; }
    // Per layer, the first serial of the sweep that drew the layer's newest trace: while older sweeps
    // are faded, the layer's traces below it are drawn lighter. 0 where nothing is (no trace, the
    // fading off, no sweep marked), so each curve's newest sweep stands out, whichever mode drew it.
    using FadeThresholds = std::array<std::uint64_t, kLayerCount + 1>;
    FadeThresholds fadeThresholds() const;
    // Removes the traces (isTraceItem) with a serial below `serial` and gives them back, oldest first;
    // the sweeps they began are forgotten.
    std::vector<ChartItem> takeTracesBefore(std::uint64_t serial);
    // Changes whenever the chart is cleared or its items replaced, so pictures of former traces go.
    std::uint64_t clearRevision() const { return m_clearRevision; }

    // ---- Legend ----
    // The curves the legend can name, in its order.
    void setLegendCurves(std::vector<LegendCurve> curves);
    const std::vector<LegendCurve>& legendCurves() const { return m_legendCurves; }
    void setLegendVisible(bool visible);
    bool legendVisible() const { return m_legendVisible; }

    // Smallest and largest y of the layer's polyline vertices and symbols inside the window;
    // nothing when no item point lies inside it.
    std::optional<MinMax> minMaxSearch(int layer, double xLow, double xHigh, double yLow, double yHigh) const;

    // ---- Grid ----
    // Setting a style other than None makes the grid follow the scales of the active layer.
    void setGridStyle(GridStyle s);
    GridStyle gridStyle() const { return m_gridStyle; }
    int gridLayer() const { return m_gridLayer; }
    void setGridColor(ColorRef c);
    ColorRef gridColor() const { return m_gridColour; }
    void setGridDx(double dx);
    double gridDx() const { return m_gridDx; }
    void setGridDy(double dy);
    double gridDy() const { return m_gridDy; }

    // ---- Chart appearance ----
    void setChartColor(ColorRef c);
    ColorRef chartColor() const { return m_chartColour; }
    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }

    // Counters that change whenever items, respectively settings (scales, layers, grid, colours),
    // change: the widget rebuilds its cached images when they move.
    std::uint64_t itemsRevision() const { return m_itemsRevision; }
    std::uint64_t settingsRevision() const { return m_settingsRevision; }
    // Changes only when what maps values to pixels changes (ranges, logarithmic flags, joints); the
    // widget keeps the pixel vertices of its polylines while it stays.
    std::uint64_t mappingRevision() const { return m_mappingRevision; }

private:
    void push(ChartItem item);  // gives the item its serial and appends it
    // What maps data to pixels; spelt out, as a deduced type cannot be used (in editLayer) before its
    // definition.
    using Mapping = std::tuple<double, double, bool, double, double, bool, int, int>;
    static Mapping mappingOf(const LayerSettings& l) {
        return Mapping(l.x.low, l.x.high, l.x.logarithmic, l.y.low, l.y.high, l.y.logarithmic, l.jointX, l.jointY);
    }

    std::array<LayerSettings, kLayerCount + 1> m_layers;  // index 0 unused
    std::vector<ChartItem> m_items;
    int m_activeLayer = 1;
    ColorRef m_colour = kBlack;
    PenStyle m_pen = PenStyle::Solid;
    int m_class = 0;
    int m_tag = 0;
    int m_textSize = 8;
    TextAlign m_align = TextAlign::Centre;
    QPointF m_penPos;
    int m_openPolyline = -1;  // index of the polyline DrawTo extends, -1 after any state change

    GridStyle m_gridStyle = GridStyle::None;
    int m_gridLayer = 1;
    ColorRef m_gridColour = kBlack;
    double m_gridDx = 25;
    double m_gridDy = 1;

    ColorRef m_chartColour = kPaleYellow;
    QString m_caption;

    std::deque<std::uint64_t> m_sweepStarts;
    bool m_fadeOlder = false;
    std::uint64_t m_clearRevision = 1;
    std::vector<LegendCurve> m_legendCurves;
    bool m_legendVisible = true;

    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_itemsRevision = 1;
    std::uint64_t m_settingsRevision = 1;
    std::uint64_t m_mappingRevision = 1;
};

}  // namespace corvane::chart

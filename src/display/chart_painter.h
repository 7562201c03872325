#pragma once

// Painting a cartesian chart on a QPainter with QtGui alone: the background, frame, scales and grid
// of a ChartModel and its items (polylines, symbols, texts). The chart widget paints through this on
// screen, and the command-line tool draws its chart image through it without any widget.
//
// On screen the painting runs in passes (ChartScene): the background, frame, scales and grid are
// drawn into a cached image that is rebuilt only when scales, grid, colours or the size change; the
// items are drawn over a copy of it into a second cached image rebuilt when items change. The
// cross-hair is drawn on top at every paint.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "display/chart_model.h"

class QPainter;

namespace corvane::chart {

// Pixel vertices of painted polylines by item serial.
using PixelCache = std::unordered_map<std::uint64_t, std::vector<QPointF>>;

// The plot area of a chart of this size (logical pixels); the margins around it hold the scales.
QRect plotRectFor(QSize size, const Margins& margins);

// Maps between a layer's coordinates and pixels of a plot area.
QPointF layerToPixel(const ChartModel& model, const QRectF& plot, int layer, double x, double y);
QPointF pixelToLayer(const ChartModel& model, const QRectF& plot, int layer, QPointF pixel);

// Paints the whole chart into an image of any size, at the image's pixel ratio, with nothing cached:
// background (and the background bitmap, when not null, over the plot area), frame, scales, grid,
// caption and every item.
void renderChart(QImage& target, const ChartModel& model, const Margins& margins, const QImage& background = QImage());

// The cross-hair through `at` (pixels): one vertical and one horizontal line across the plot area.
void paintCrossHair(QPainter& p, const QRectF& plot, QPointF at, ColorRef colour);

// How often the cached images were rebuilt: the scales-and-grid image, the image with all items,
// new items painted over the image as it was, and polylines mapped to pixels anew (the others came
// from the cache).
struct ChartPaintCounts {
    int staticImages = 0;
    int sceneImages = 0;
    int sceneAppends = 0;
    int polylinesMapped = 0;
};

// The cached passes of a chart on screen.
class ChartScene {
public:
    // The chart as it is now, at this size and pixel ratio: what changed since the last call is
    // painted anew, the rest comes from the caches. `backgroundSerial` changes whenever the
    // background bitmap does.
    const QImage& image(const ChartModel& model, const QRect& plot, const QImage& background, qint64 backgroundSerial,
                        QSize size, qreal ratio);
    // Drops every cache (the plot area moved inside the chart).
    void invalidate();
    ChartPaintCounts counts() const { return m_counts; }

private:
    struct CacheKey {
        QSize size;
        qreal ratio = 1;
        std::uint64_t settings = 0;
        std::uint64_t items = 0;
        qint64 background = 0;
        bool operator==(const CacheKey&) const = default;
    };

    QImage m_staticImage;  // background, frame, scales, grid
    CacheKey m_staticKey;
    QImage m_sceneImage;  // the static image with the items over it
    CacheKey m_sceneKey;
    PixelCache m_pixelCache;  // polylines' pixel vertices, valid for m_pixelKey and their layer's scales
    // The scales (low, high, logarithmic of x and y) each layer's cached vertices were mapped with.
    using LayerScales = std::tuple<double, double, bool, double, double, bool>;
    std::array<std::optional<LayerScales>, kLayerCount + 1> m_pixelLayerScales;
    std::uint64_t m_pixelMappingRevision = 0;
    CacheKey m_pixelKey;
    ChartPaintCounts m_counts;
    size_t m_scenePainted = 0;  // items in the scene image
    std::uint64_t m_sceneLastSerial = 0;
};

}  // namespace corvane::chart

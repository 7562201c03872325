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

class ChartScene;

// Paints the whole chart into an image of any size, at the image's pixel ratio, with nothing cached:
// background (and the background bitmap, when not null, over the plot area), frame, scales, grid,
// caption, every item and the legend. With a scene, the traces it baked are painted under the items
// (stretched when the plot's size differs).
void renderChart(QImage& target, const ChartModel& model, const Margins& margins, const QImage& background = QImage(),
                 const ChartScene* baked = nullptr);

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
    // Drops every cache (the plot area moved inside the chart), baked traces included.
    void invalidate();
    ChartPaintCounts counts() const { return m_counts; }

    // Paints traces that leave the model into per-layer pictures of the plot area, which are laid
    // under the items from then on: kept sweeps past the limits stay on the chart without their data.
    // The pictures go when the size, the scales' mapping, the background colour change or the chart
    // is cleared (the traces cannot be drawn anew from data that is gone); the traces still in the
    // model are then all the chart shows.
    void bake(const ChartModel& model, const std::vector<ChartItem>& items, const QRect& plot, QSize size, qreal ratio);
    // The baked pictures of visible layers painted into `plot` (nothing when they no longer fit the model).
    void paintBaked(QPainter& p, const ChartModel& model, const QRectF& plot) const;
    // The layers with a baked picture that is still valid for the model.
    std::array<bool, kLayerCount + 1> bakedLayers(const ChartModel& model) const;
    // Memory held by the baked pictures.
    size_t bakedBytes() const;

private:
    struct CacheKey {
        QSize size;
        qreal ratio = 1;
        std::uint64_t settings = 0;
        std::uint64_t items = 0;
        qint64 background = 0;
        std::uint64_t bake = 0;              // generation of the baked pictures
        ChartModel::FadeThresholds faded{};  // per layer, the serial below which traces were painted lighter
        bool operator==(const CacheKey&) const = default;
    };
    // What the baked pictures were painted for.
    struct BakeKey {
        QRect plot;
        QSize size;
        qreal ratio = 1;
        std::uint64_t mapping = 0;
        ColorRef chartColour = 0;
        std::uint64_t clear = 0;
        bool operator==(const BakeKey&) const = default;
    };
    static QRect bakeRectFor(const QRect& plot);
    bool bakedFor(const ChartModel& model) const;
    void keepBakedValid(const ChartModel& model, const QRect& plot, QSize size, qreal ratio);
    void dropBaked();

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
    std::array<QImage, kLayerCount + 1> m_baked;  // per layer; null where nothing is baked
    BakeKey m_bakeKey;
    std::uint64_t m_bakeGeneration = 1;
    size_t m_scenePainted = 0;  // items in the scene image
    std::uint64_t m_sceneLastSerial = 0;
};

}  // namespace corvane::chart

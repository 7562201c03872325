#include "display/chart_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/chunked_work.h"
#include "display/chart_axis.h"
#include "display/chart_polyline.h"

namespace corvane::chart {

namespace {

constexpr int kAxisColumn = 45;  // width of one vertical scale's column beside the plot
constexpr int kTickLength = 4;
constexpr int kMaxGridLines = 400;   // a grid spacing far too fine for the range draws nothing
constexpr double kPixelLimit = 1e5;  // vertices are clamped to this far outside the chart

QColor toQColor(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// How far the traces of older kept sweeps are blended toward the chart's background, so that the
// newest sweep stands out while the older ones stay visible.
constexpr double kFadeTowardBackground = 0.6;

QColor blended(ColorRef c, ColorRef background, double towardBackground) {
    auto mix = [towardBackground](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * towardBackground));
    };
    return QColor(mix(redOf(c), redOf(background)), mix(greenOf(c), greenOf(background)),
                  mix(blueOf(c), blueOf(background)));
}

// The colour a polyline is painted in: traces of sweeps before their curve's newest are lighter while
// the model asks for it.
QColor polylineColour(const ChartModel& m, const ChartModel::FadeThresholds& fade, const ChartItem& it) {
    if (isTraceItem(it) && it.serial < fade[static_cast<size_t>(it.layer)])
        return blended(it.colour, m.chartColor(), kFadeTowardBackground);
    return toQColor(it.colour);
}

Qt::PenStyle toQtPen(chart::PenStyle s) {
    switch (s) {
        case chart::PenStyle::Dotted:
            return Qt::DotLine;
        case chart::PenStyle::Dashed:
            return Qt::DashLine;
        case chart::PenStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

// The mappings of every layer for one plot rectangle, computed once per paint.
struct LayerMappings {
    LayerMappings(const ChartModel& m, const QRectF& plot) {
        for (int n = 1; n <= kLayerCount; ++n) {
            const ScaleSettings& sx = m.effectiveX(n);
            const ScaleSettings& sy = m.effectiveY(n);
            x[static_cast<size_t>(n)] = AxisMapping(sx.low, sx.high, sx.logarithmic, plot.left(), plot.right());
            y[static_cast<size_t>(n)] = AxisMapping(sy.low, sy.high, sy.logarithmic, plot.bottom(), plot.top());
        }
    }
    QPointF map(int layer, const QPointF& v) const {
        const size_t n = static_cast<size_t>(isLayer(layer) ? layer : 1);
        return clampPixel(x[n].toPixel(v.x()), y[n].toPixel(v.y()));
    }
    // Far outside values are held just outside the chart, where they are clipped; NaN (a value
    // that is not a number) likewise.
    static QPointF clampPixel(double px, double py) {
        if (!(px >= -kPixelLimit)) px = -kPixelLimit;
        if (px > kPixelLimit) px = kPixelLimit;
        if (!(py <= kPixelLimit)) py = kPixelLimit;
        if (py < -kPixelLimit) py = -kPixelLimit;
        return QPointF(px, py);
    }
    std::array<AxisMapping, kLayerCount + 1> x;
    std::array<AxisMapping, kLayerCount + 1> y;
};

QFont chartFont(int pointSize) {
    QFont f;
    f.setPointSize(std::max(1, pointSize));
    return f;
}

void paintGrid(QPainter& p, const ChartModel& m, const QRectF& plot) {
    if (m.gridStyle() == GridStyle::None) return;
    const int g = m.gridLayer();
    const ScaleSettings& sx = m.effectiveX(g);
    const ScaleSettings& sy = m.effectiveY(g);
    const AxisMapping mx(sx.low, sx.high, sx.logarithmic, plot.left(), plot.right());
    const AxisMapping my(sy.low, sy.high, sy.logarithmic, plot.bottom(), plot.top());
    QPen pen(toQColor(m.gridColor()), 0, Qt::DotLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    auto lines = [&](double low, double high, double step, auto&& draw) {
        if (low > high) std::swap(low, high);
        if (!(step > 0) || !std::isfinite(low) || !std::isfinite(high)) return;
        if ((high - low) / step > kMaxGridLines) return;
        for (double k = std::ceil(low / step - 1e-9); k * step <= high + step * 1e-9; k += 1) draw(k * step);
    };
    lines(sx.low, sx.high, m.gridDx(), [&](double v) {
        const double px = mx.toPixel(v);
        p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    });
    lines(sy.low, sy.high, m.gridDy(), [&](double v) {
        const double py = my.toPixel(v);
        p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
    });
}

void paintVerticalScale(QPainter& p, const ScaleSettings& s, const QRectF& plot) {
    double axisX = 0;
    bool labelsLeft = true;
    switch (s.slot) {
        case AxisSlot::LeftInner:
            axisX = plot.left();
            break;
        case AxisSlot::LeftOuter:
            axisX = plot.left() - kAxisColumn;
            break;
        case AxisSlot::RightInner:
            axisX = plot.right();
            labelsLeft = false;
            break;
        case AxisSlot::RightOuter:
            axisX = plot.right() + kAxisColumn;
            labelsLeft = false;
            break;
        default:
            return;
    }
    const QColor colour = toQColor(s.colour);
    p.setPen(QPen(colour, 0));
    p.drawLine(QPointF(axisX, plot.top()), QPointF(axisX, plot.bottom()));
    const AxisMapping map(s.low, s.high, s.logarithmic, plot.bottom(), plot.top());
    const int maxTicks = std::max(2, static_cast<int>(plot.height() / 40));
    const auto ticks = map.logarithmic() ? logTicks(s.low, s.high, maxTicks) : linearTicks(s.low, s.high, maxTicks);
    p.setFont(chartFont(7));
    const QFontMetrics fm(p.font());
    const double dir = labelsLeft ? -1 : 1;
    for (const AxisTick& t : ticks) {
        const double py = map.toPixel(t.value);
        p.drawLine(QPointF(axisX, py), QPointF(axisX + dir * kTickLength, py));
        if (t.label.isEmpty()) continue;
        const double w = fm.horizontalAdvance(t.label);
        const double tx = labelsLeft ? axisX - kTickLength - 2 - w : axisX + kTickLength + 2;
        p.drawText(QPointF(tx, py + fm.ascent() / 2.0 - 1), t.label);
    }
    if (!s.caption.isEmpty()) {
        const double w = fm.horizontalAdvance(s.caption);
        // A caption longer than the margin beside the scale starts at the chart's edge instead of
        // being cut off there.
        const double tx = labelsLeft ? std::max(2.0, axisX - w - 2) : axisX + 2;
        p.drawText(QPointF(tx, plot.top() - 6), s.caption);
    }
}

void paintHorizontalScale(QPainter& p, const ScaleSettings& s, const QRectF& plot) {
    const QColor colour = toQColor(s.colour);
    p.setPen(QPen(colour, 0));
    const AxisMapping map(s.low, s.high, s.logarithmic, plot.left(), plot.right());
    const int maxTicks = std::max(2, static_cast<int>(plot.width() / 90));
    const auto ticks = map.logarithmic() ? logTicks(s.low, s.high, maxTicks) : linearTicks(s.low, s.high, maxTicks);
    p.setFont(chartFont(7));
    const QFontMetrics fm(p.font());
    for (const AxisTick& t : ticks) {
        const double px = map.toPixel(t.value);
        p.drawLine(QPointF(px, plot.bottom()), QPointF(px, plot.bottom() + kTickLength));
        if (t.label.isEmpty()) continue;
        const double w = fm.horizontalAdvance(t.label);
        p.drawText(QPointF(px - w / 2, plot.bottom() + kTickLength + 2 + fm.ascent()), t.label);
    }
    if (!s.caption.isEmpty()) {
        const double w = fm.horizontalAdvance(s.caption);
        p.drawText(QPointF(plot.right() - w, plot.bottom() + kTickLength + 6 + 2 * fm.height()), s.caption);
    }
}

void paintStatic(QPainter& p, const QSize& size, const ChartModel& m, const QRectF& plot, const QImage& background) {
    p.fillRect(QRect(QPoint(0, 0), size), toQColor(m.chartColor()));
    if (!background.isNull()) p.drawImage(plot, background);
    paintGrid(p, m, plot);
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(plot);
    for (int n = 1; n <= kLayerCount; ++n) {
        const LayerSettings& l = m.layer(n);
        if (l.jointY == 0 && l.y.visible && l.y.slot != AxisSlot::None) paintVerticalScale(p, l.y, plot);
        if (l.jointX == 0 && l.x.visible && l.x.slot == AxisSlot::Bottom) paintHorizontalScale(p, l.x, plot);
    }
    if (!m.caption().isEmpty()) {
        p.setPen(Qt::black);
        p.setFont(chartFont(8));
        const QFontMetrics fm(p.font());
        const double w = fm.horizontalAdvance(m.caption());
        p.drawText(QPointF(plot.center().x() - w / 2, plot.top() - 5), m.caption());
    }
}

void paintSymbol(QPainter& p, const QPointF& c, int type) {
    constexpr double r = 4;
    switch (type) {
        case kSymbolBaseMark: {  // a triangle standing on the point
            const QPointF tri[3] = {c, c + QPointF(-r, r * 1.6), c + QPointF(r, r * 1.6)};
            p.drawPolygon(tri, 3);
            break;
        }
        case kSymbolTraceMark:  // a small square
            p.drawRect(QRectF(c.x() - r + 1, c.y() - r + 1, 2 * r - 2, 2 * r - 2));
            break;
        case kSymbolSmithMark:
            p.drawEllipse(c, r, r);
            break;
        default:
            p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
            p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
    }
}

// The pixel vertices of a polyline, reduced to what a one-pixel pen shows. The reduction needs
// the pixel column and the order of the values within it, and a scale mapping never changes that
// order, so it runs on (pixel x, value y) and only the vertices it keeps are mapped vertically.
void polylinePixels(const LayerMappings& maps, const ChartItem& it, std::vector<QPointF>& out) {
    const size_t n = static_cast<size_t>(isLayer(it.layer) ? it.layer : 1);
    const AxisMapping& mx = maps.x[n];
    const AxisMapping& my = maps.y[n];
    PixelPolylineReducer reducer(out);
    for (const QPointF& v : it.points) reducer.add(QPointF(LayerMappings::clampPixel(mx.toPixel(v.x()), 0).x(), v.y()));
    reducer.finish();
    for (QPointF& p : out) p = LayerMappings::clampPixel(p.x(), my.toPixel(p.y()));
}

bool paintsAsPolyline(const ChartModel& m, const ChartItem& it) {
    return it.kind == ItemKind::Polyline && isLayer(it.layer) && m.layerVisible(it.layer) && !it.points.empty();
}

QPen polylinePen(const ChartItem& it, const QColor& colour) {
    QPen pen(colour, 0, toQtPen(it.pen));
    pen.setCosmetic(true);
    return pen;
}

void drawPixels(QPainter& p, const std::vector<QPointF>& pixels) {
    if (pixels.size() == 1)
        p.drawPoint(pixels.front());
    else
        p.drawPolyline(pixels.data(), static_cast<int>(pixels.size()));
}

// A run of polylines painted one after the other: their pixel vertices are mapped (those missing
// from the cache) and painted in a few chunks side by side. The first chunk paints onto the scene,
// each later one onto a transparent image of its own that is then laid over the scene in order, so
// every pixel comes out as painting the run in order gives it (the pens are opaque and drawn without
// smoothing). Returns how many polylines were mapped anew.
int paintPolylineRun(QPainter& p, const ChartModel& m, const ChartModel::FadeThresholds& fade,
                     const LayerMappings& maps, const QRectF& clip, const std::vector<const ChartItem*>& run,
                     PixelCache& cache, PixelCache* kept) {
    const int count = static_cast<int>(run.size());
    const int chunks = chunkCount(count, 8);

    std::vector<const std::vector<QPointF>*> pixels(static_cast<size_t>(count), nullptr);
    std::vector<int> missing;
    for (int i = 0; i < count; ++i) {
        auto found = cache.find(run[static_cast<size_t>(i)]->serial);
        if (found != cache.end())
            pixels[static_cast<size_t>(i)] = &found->second;
        else
            missing.push_back(i);
    }
    std::vector<std::vector<QPointF>> mapped(missing.size());
    if (!missing.empty()) {
        const int mappers = std::min(chunks, static_cast<int>(missing.size()));
        forEachChunk(mappers, [&](int c) {
            const int missed = static_cast<int>(missing.size());
            const auto from = static_cast<size_t>(chunkBegin(missed, mappers, c));
            const auto to = static_cast<size_t>(chunkBegin(missed, mappers, c + 1));
            for (size_t j = from; j < to; ++j) polylinePixels(maps, *run[static_cast<size_t>(missing[j])], mapped[j]);
        });
    }
    for (size_t j = 0; j < missing.size(); ++j) {
        const int i = missing[j];
        pixels[static_cast<size_t>(i)] =
            &cache.insert_or_assign(run[static_cast<size_t>(i)]->serial, std::move(mapped[j])).first->second;
    }
    if (kept) {
        for (int i = 0; i < count; ++i) {
            auto entry = cache.find(run[static_cast<size_t>(i)]->serial);
            pixels[static_cast<size_t>(i)] =
                &kept->insert_or_assign(entry->first, std::move(entry->second)).first->second;
        }
    }

    const QImage* scene = dynamic_cast<const QImage*>(p.device());
    const int parts = scene ? chunks : 1;
    std::vector<QImage> layers(static_cast<size_t>(parts));
    forEachChunk(parts, [&](int c) {
        const int from = chunkBegin(count, parts, c);
        const int to = chunkBegin(count, parts, c + 1);
        QPainter own;
        QPainter* painter = &p;
        if (c > 0) {
            QImage& layer = layers[static_cast<size_t>(c)];
            layer = QImage(scene->size(), QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(scene->devicePixelRatio());
            layer.fill(Qt::transparent);
            own.begin(&layer);
            own.setClipRect(clip);
            painter = &own;
        }
        for (int i = from; i < to; ++i) {
            const ChartItem& item = *run[static_cast<size_t>(i)];
            painter->setPen(polylinePen(item, polylineColour(m, fade, item)));
            drawPixels(*painter, *pixels[static_cast<size_t>(i)]);
        }
    });
    for (int c = 1; c < parts; ++c) p.drawImage(QPointF(0, 0), layers[static_cast<size_t>(c)]);
    return static_cast<int>(missing.size());
}

// Paints the items from index `first` on. With a cache, the pixel vertices of polylines are taken
// from it when present and stored into it otherwise; painting from the first item leaves the cache
// holding exactly the items painted. Returns how many polylines were mapped anew.
// Items are painted in two passes, each in the order of the list: the polylines (traces, limit
// lines), then, after the legend, the symbols and texts (markers and their labels), which so stay on
// top of every trace and of the legend.
enum class ItemPass { Lines, Marks };

int paintItems(QPainter& p, const ChartModel& m, const QRectF& plot, PixelCache* cache, ItemPass pass,
               size_t first = 0) {
    // Runs of at least this many polylines (kept traces of many sweeps) are painted side by side.
    constexpr size_t kParallelRun = 16;
    int mapped = 0;
    const LayerMappings maps(m, plot);
    const ChartModel::FadeThresholds fade = m.fadeThresholds();
    const QRectF clip = plot.adjusted(-0.5, -0.5, 1, 1);
    p.save();
    p.setClipRect(clip);
    std::vector<QPointF> uncached;
    PixelCache kept;
    const bool whole = first == 0;
    const std::vector<ChartItem>& items = m.items();
    for (size_t index = first; index < items.size(); ++index) {
        const ChartItem& it = items[index];
        if ((it.kind == ItemKind::Polyline) != (pass == ItemPass::Lines)) continue;
        if (!isLayer(it.layer) || !m.layerVisible(it.layer) || it.points.empty()) continue;
        if (cache && it.kind == ItemKind::Polyline) {
            std::vector<const ChartItem*> run;
            size_t end = index;
            for (; end < items.size(); ++end) {
                const ChartItem& next = items[end];
                if (paintsAsPolyline(m, next)) run.push_back(&next);
            }
            if (run.size() >= kParallelRun) {
                mapped += paintPolylineRun(p, m, fade, maps, clip, run, *cache, whole ? &kept : nullptr);
                index = end - 1;
                continue;
            }
        }
        const QColor colour = toQColor(it.colour);
        switch (it.kind) {
            case ItemKind::Polyline: {
                p.setPen(polylinePen(it, polylineColour(m, fade, it)));
                const std::vector<QPointF>* pixels = &uncached;
                if (cache) {
                    auto found = cache->find(it.serial);
                    if (found == cache->end()) {
                        polylinePixels(maps, it, uncached);
                        ++mapped;
                        found = cache->emplace(it.serial, uncached).first;
                    }
                    if (whole) found = kept.emplace(it.serial, std::move(found->second)).first;
                    pixels = &found->second;
                } else {
                    polylinePixels(maps, it, uncached);
                }
                drawPixels(p, *pixels);
                break;
            }
            case ItemKind::Symbol:
                p.setPen(QPen(colour, 0));
                p.setBrush(Qt::NoBrush);
                paintSymbol(p, maps.map(it.layer, it.points[0]), it.symbolType);
                break;
            case ItemKind::Text: {
                p.setFont(chartFont(it.textSize));
                const QFontMetrics fm(p.font());
                const QPointF at = maps.map(it.layer, it.points[0]);
                const double w = fm.horizontalAdvance(it.text);
                double x = at.x();
                if (it.align == TextAlign::Centre) x -= w / 2;
                if (it.align == TextAlign::Right) x -= w;
                const double baseline = at.y() + (fm.ascent() - fm.descent()) / 2.0;
                // On a box of the background, so a label stays readable over the traces. The box is
                // no taller than the font's line, so the lines of a marker's label block, which may
                // stand closer than that on a small chart, do not cover one another more than their
                // letters already do.
                if (!it.text.isEmpty())
                    p.fillRect(QRectF(x - 2, baseline - fm.ascent(), w + 4, fm.ascent() + fm.descent()),
                               toQColor(m.chartColor()));
                p.setPen(colour);
                p.drawText(QPointF(x, baseline), it.text);
                break;
            }
        }
    }
    p.restore();
    if (cache && whole) *cache = std::move(kept);
    return mapped;
}

// The legend: one line per curve the model names whose layer is visible and holds a trace (drawn
// or baked), in the colour of its newest trace, with the name and side of its vertical scale; on a
// box of the background in the plot's lower left corner.
void paintLegend(QPainter& p, const ChartModel& m, const QRectF& plot, const std::array<bool, kLayerCount + 1>& baked) {
    if (!m.legendVisible() || m.legendCurves().empty()) return;
    struct Line {
        QString text;
        QColor colour;
    };
    std::vector<Line> lines;
    for (const LegendCurve& curve : m.legendCurves()) {
        if (!isLayer(curve.layer) || !m.layerVisible(curve.layer)) continue;
        std::optional<ColorRef> colour;
        const auto& items = m.items();
        for (auto it = items.rbegin(); it != items.rend() && !colour; ++it)
            if (it->layer == curve.layer && isTraceItem(*it)) colour = it->colour;
        if (!colour && !baked[static_cast<size_t>(curve.layer)]) continue;
        const ScaleSettings& scale = m.effectiveY(curve.layer);
        QString text = curve.name;
        if (!scale.caption.isEmpty() && scale.slot != AxisSlot::None) {
            const bool left = scale.slot == AxisSlot::LeftInner || scale.slot == AxisSlot::LeftOuter;
            text += QStringLiteral(" \u2014 %1 scale, %2")
                        .arg(scale.caption, left ? QStringLiteral("left") : QStringLiteral("right"));
        }
        lines.push_back({text, colour ? toQColor(*colour) : toQColor(m.effectiveY(curve.layer).colour)});
    }
    if (lines.empty()) return;
    p.save();
    p.setClipRect(plot);
    p.setFont(chartFont(7));
    const QFontMetrics fm(p.font());
    constexpr double kPad = 4;
    constexpr double kSwatch = 16;
    double textWidth = 0;
    for (const Line& l : lines) textWidth = std::max<double>(textWidth, fm.horizontalAdvance(l.text));
    const double lineHeight = fm.height();
    const QRectF box(plot.left() + 6, plot.bottom() - 6 - (2 * kPad + lineHeight * double(lines.size())),
                     2 * kPad + kSwatch + 4 + textWidth, 2 * kPad + lineHeight * double(lines.size()));
    p.fillRect(box, toQColor(m.chartColor()));
    p.setPen(QPen(QColor(128, 128, 128), 0));
    p.drawRect(box);
    double y = box.top() + kPad;
    for (const Line& l : lines) {
        const double mid = y + lineHeight / 2;
        p.setPen(QPen(l.colour, 2));
        p.drawLine(QPointF(box.left() + kPad, mid), QPointF(box.left() + kPad + kSwatch, mid));
        p.setPen(l.colour);
        p.drawText(QPointF(box.left() + kPad + kSwatch + 4, y + fm.ascent()), l.text);
        y += lineHeight;
    }
    p.restore();
}

std::array<bool, kLayerCount + 1> noBakedLayers() { return {}; }

}  // namespace

QRect plotRectFor(QSize size, const Margins& m) {
    return QRect(m.left, m.top, std::max(1, size.width() - m.left - m.right),
                 std::max(1, size.height() - m.top - m.bottom));
}

QPointF layerToPixel(const ChartModel& model, const QRectF& plot, int layer, double x, double y) {
    return LayerMappings(model, plot).map(layer, {x, y});
}

QPointF pixelToLayer(const ChartModel& model, const QRectF& plot, int layer, QPointF pixel) {
    const LayerMappings maps(model, plot);
    const size_t n = static_cast<size_t>(isLayer(layer) ? layer : 1);
    return QPointF(maps.x[n].toValue(pixel.x()), maps.y[n].toValue(pixel.y()));
}

void renderChart(QImage& target, const ChartModel& model, const Margins& margins, const QImage& background,
                 const ChartScene* baked) {
    const qreal ratio = target.devicePixelRatio();
    const QSize logical = (QSizeF(target.size()) / ratio).toSize();
    const QRectF plot = plotRectFor(logical, margins);
    QPainter p(&target);
    paintStatic(p, logical, model, plot, background);
    if (baked) baked->paintBaked(p, model, plot);
    paintItems(p, model, plot, nullptr, ItemPass::Lines);
    paintLegend(p, model, plot, baked ? baked->bakedLayers(model) : noBakedLayers());
    paintItems(p, model, plot, nullptr, ItemPass::Marks);
}

void paintCrossHair(QPainter& p, const QRectF& plot, QPointF at, ColorRef colour) {
    p.setClipRect(plot);
    p.setPen(QPen(toQColor(colour), 1, Qt::SolidLine));
    p.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    p.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
}

void ChartScene::invalidate() {
    m_staticKey = {};
    m_pixelKey = {};
    dropBaked();
}

QRect ChartScene::bakeRectFor(const QRect& plot) { return plot.adjusted(-1, -1, 2, 2); }

bool ChartScene::bakedFor(const ChartModel& model) const {
    return m_bakeKey.mapping == model.mappingRevision() && m_bakeKey.chartColour == model.chartColor() &&
           m_bakeKey.clear == model.clearRevision();
}

void ChartScene::dropBaked() {
    bool any = false;
    for (QImage& image : m_baked) {
        any = any || !image.isNull();
        image = QImage();
    }
    if (any) ++m_bakeGeneration;
    m_bakeKey = {};
}

void ChartScene::keepBakedValid(const ChartModel& model, const QRect& plot, QSize size, qreal ratio) {
    const BakeKey key{plot, size, ratio, model.mappingRevision(), model.chartColor(), model.clearRevision()};
    if (key == m_bakeKey) return;
    dropBaked();
    m_bakeKey = key;
}

void ChartScene::bake(const ChartModel& model, const std::vector<ChartItem>& items, const QRect& plotRect, QSize size,
                      qreal ratio) {
    keepBakedValid(model, plotRect, size, ratio);
    if (items.empty()) return;
    const QRectF plot = plotRect;
    const QRect area = bakeRectFor(plotRect);
    const LayerMappings maps(model, plot);
    const QRectF clip = plot.adjusted(-0.5, -0.5, 1, 1);
    std::array<QPainter, kLayerCount + 1> painters;
    std::vector<QPointF> pixels;
    for (const ChartItem& it : items) {
        if (!isLayer(it.layer) || it.points.empty() || it.kind != ItemKind::Polyline) continue;
        const auto n = static_cast<size_t>(it.layer);
        QPainter& p = painters[n];
        if (!p.isActive()) {
            QImage& image = m_baked[n];
            if (image.isNull()) {
                image = QImage(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::transparent);
            }
            p.begin(&image);
            p.translate(-area.topLeft());
            p.setClipRect(clip);
        }
        // Baked traces are always older than the newest sweep.
        const QColor colour = model.fadeOlderSweeps() && isTraceItem(it)
                                  ? blended(it.colour, model.chartColor(), kFadeTowardBackground)
                                  : toQColor(it.colour);
        p.setPen(polylinePen(it, colour));
        polylinePixels(maps, it, pixels);
        drawPixels(p, pixels);
    }
    ++m_bakeGeneration;
}

std::array<bool, kLayerCount + 1> ChartScene::bakedLayers(const ChartModel& model) const {
    std::array<bool, kLayerCount + 1> layers{};
    if (!bakedFor(model)) return layers;
    for (int n = 1; n <= kLayerCount; ++n) layers[static_cast<size_t>(n)] = !m_baked[static_cast<size_t>(n)].isNull();
    return layers;
}

void ChartScene::paintBaked(QPainter& p, const ChartModel& model, const QRectF& plot) const {
    if (!bakedFor(model)) return;
    // The pictures cover the plot with a pixel's border; on a plot of another size they are stretched.
    const QRectF from = bakeRectFor(m_bakeKey.plot);
    const double sx = plot.width() / std::max(1.0, QRectF(m_bakeKey.plot).width());
    const double sy = plot.height() / std::max(1.0, QRectF(m_bakeKey.plot).height());
    const QRectF to(plot.left() + (from.left() - m_bakeKey.plot.left()) * sx,
                    plot.top() + (from.top() - m_bakeKey.plot.top()) * sy, from.width() * sx, from.height() * sy);
    for (int n = 1; n <= kLayerCount; ++n) {
        const QImage& image = m_baked[static_cast<size_t>(n)];
        if (!image.isNull() && model.layerVisible(n)) p.drawImage(to, image);
    }
}

size_t ChartScene::bakedBytes() const {
    size_t bytes = 0;
    for (const QImage& image : m_baked) bytes += static_cast<size_t>(image.sizeInBytes());
    return bytes;
}

const QImage& ChartScene::image(const ChartModel& model, const QRect& plotRect, const QImage& background,
                                qint64 backgroundSerial, QSize size, qreal ratio) {
    const CacheKey staticKey{size, ratio, model.settingsRevision(), 0, backgroundSerial};
    const QRectF plot = plotRect;
    // Pictures of traces that left the model go with a new size, new scales, a new background colour
    // or a cleared chart.
    keepBakedValid(model, plotRect, size, ratio);
    if (!(staticKey == m_staticKey) || m_staticImage.isNull()) {
        m_staticImage = QImage(size * ratio, QImage::Format_RGB32);
        m_staticImage.setDevicePixelRatio(ratio);
        QPainter p(&m_staticImage);
        paintStatic(p, size, model, plot, background);
        ++m_counts.staticImages;
        m_staticKey = staticKey;
        m_sceneKey = {};
    }
    CacheKey sceneKey = staticKey;
    sceneKey.items = model.itemsRevision();
    sceneKey.bake = m_bakeGeneration;
    sceneKey.faded = model.fadeThresholds();
    if (sceneKey == m_sceneKey && !m_sceneImage.isNull()) return m_sceneImage;

    // Pixel vertices stay valid while the size and their layer's mapping stay as they are: a new
    // range of one scale maps only the traces drawn on it anew.
    const CacheKey pixelKey{size, ratio, 0, 0, 0, 0, {}};
    if (!(pixelKey == m_pixelKey)) {
        m_pixelCache.clear();
        m_pixelKey = pixelKey;
        m_pixelLayerScales = {};
    }
    const std::vector<ChartItem>& items = model.items();
    if (m_pixelMappingRevision != model.mappingRevision()) {
        m_pixelMappingRevision = model.mappingRevision();
        std::array<bool, kLayerCount + 1> stale{};
        bool any = false;
        for (int n = 1; n <= kLayerCount; ++n) {
            const auto scales = std::pair(model.effectiveX(n), model.effectiveY(n));
            const auto now = std::tuple(scales.first.low, scales.first.high, scales.first.logarithmic,
                                        scales.second.low, scales.second.high, scales.second.logarithmic);
            auto& stored = m_pixelLayerScales[static_cast<size_t>(n)];
            stale[static_cast<size_t>(n)] = !stored || *stored != now;
            any = any || stale[static_cast<size_t>(n)];
            stored = now;
        }
        if (any)
            for (const ChartItem& it : items)
                if (isLayer(it.layer) && stale[static_cast<size_t>(it.layer)]) m_pixelCache.erase(it.serial);
    }
    // Serials rise along the list, so when the item last painted is still at its place, every item
    // before it is an old one and everything after it is new: only those are painted, over the
    // scene as it is (kept traces accumulating sweep after sweep).
    const bool sameStatic = !m_sceneImage.isNull() && m_sceneKey.size == sceneKey.size &&
                            m_sceneKey.ratio == sceneKey.ratio && m_sceneKey.settings == sceneKey.settings &&
                            m_sceneKey.background == sceneKey.background && m_sceneKey.bake == sceneKey.bake &&
                            m_sceneKey.faded == sceneKey.faded;
    const bool appended = sameStatic && items.size() >= m_scenePainted &&
                          (m_scenePainted == 0 || items[m_scenePainted - 1].serial == m_sceneLastSerial);
    if (appended) {
        QPainter p(&m_sceneImage);
        // New lines may cross the legend and the marks: both are painted again over them.
        m_counts.polylinesMapped += paintItems(p, model, plot, &m_pixelCache, ItemPass::Lines, m_scenePainted);
        paintLegend(p, model, plot, bakedLayers(model));
        paintItems(p, model, plot, nullptr, ItemPass::Marks);
        ++m_counts.sceneAppends;
    } else {
        m_sceneImage = m_staticImage.copy();
        m_sceneImage.setDevicePixelRatio(ratio);
        QPainter p(&m_sceneImage);
        paintBaked(p, model, plot);
        m_counts.polylinesMapped += paintItems(p, model, plot, &m_pixelCache, ItemPass::Lines);
        paintLegend(p, model, plot, bakedLayers(model));
        paintItems(p, model, plot, nullptr, ItemPass::Marks);
        ++m_counts.sceneImages;
    }
    m_scenePainted = items.size();
    m_sceneLastSerial = items.empty() ? 0 : items.back().serial;
    m_sceneKey = sceneKey;
    return m_sceneImage;
}

}  // namespace corvane::chart

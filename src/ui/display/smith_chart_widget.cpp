#include "ui/display/smith_chart_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

#include "display/smith_grid.h"

namespace corvane {

namespace {

constexpr double kLabelPointSize = 7.0;
// Consecutive trace points closer than this on screen are drawn as one: an 8001-point sweep on an
// 800-pixel chart has many, and the line looks the same.
constexpr double kMinSegmentPixels = 0.5;

QPolygonF toPixels(const QList<QPointF>& points, const SmithMapping& mapping) {
    QPolygonF out;
    out.reserve(points.size());
    QPointF last;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = mapping.toPixel(points[i].x(), points[i].y());
        const bool lastPoint = i + 1 == points.size();
        if (!out.isEmpty() && !lastPoint && std::fabs(p.x() - last.x()) < kMinSegmentPixels &&
            std::fabs(p.y() - last.y()) < kMinSegmentPixels)
            continue;
        out.append(p);
        last = p;
    }
    return out;
}

}  // namespace

SmithChartWidget::SmithChartWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// ---- Items --------------------------------------------------------------------------------------

void SmithChartWidget::MoveTo(double re, double im) {
    m_pen = QPointF(re, im);
    m_openPolyline = -1;
}

void SmithChartWidget::DrawTo(double re, double im) {
    const QPointF to(re, im);
    const bool extend = m_openPolyline >= 0 && m_polylines[m_openPolyline].color == m_dataColor &&
                        m_polylines[m_openPolyline].itemClass == m_classDefault;
    if (extend) {
        m_polylines[m_openPolyline].points.append(to);
    } else {
        m_polylines.append(Polyline{m_classDefault, m_dataColor, {m_pen, to}});
        m_openPolyline = static_cast<int>(m_polylines.size() - 1);
    }
    m_pen = to;
}

void SmithChartWidget::MarkAt(double re, double im, int symbolType) {
    m_symbols.append(Symbol{m_classDefault, m_dataColor, symbolType, QPointF(re, im)});
}

void SmithChartWidget::Text(double re, double im, const QString& text, int pointSize, bool leftJustified,
                            double liftInWholeChart) {
    m_texts.append(
        TextItem{m_classDefault, m_dataColor, QPointF(re, im), text, pointSize, leftJustified, liftInWholeChart});
}

QPointF SmithChartWidget::textAnchor(const TextItem& t, const SmithMapping& map) const {
    const QPointF at = map.toPixel(t.pos.x(), t.pos.y());
    if (t.lift == 0) return at;
    const double wholeChartScale = SmithMapping(SmithWindow{}, size(), m_margins).scale();
    return QPointF(at.x(), at.y() - t.lift * wholeChartScale);
}

QPointF SmithChartWidget::textAnchor(int itemClass, const QString& text) const {
    for (const TextItem& t : m_texts)
        if (t.itemClass == itemClass && t.text == text) return textAnchor(t, mapping());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return QPointF(nan, nan);
}

void SmithChartWidget::ClearGraf() {
    m_polylines.clear();
    m_symbols.clear();
    m_texts.clear();
    m_openPolyline = -1;
}

void SmithChartWidget::RemoveItemsByClass(int itemClass) {
    m_polylines.removeIf([=](const Polyline& p) { return p.itemClass == itemClass; });
    m_symbols.removeIf([=](const Symbol& s) { return s.itemClass == itemClass; });
    m_texts.removeIf([=](const TextItem& t) { return t.itemClass == itemClass; });
    m_openPolyline = -1;
}

int SmithChartWidget::itemCount(int itemClass) const {
    int n = 0;
    for (const auto& p : m_polylines) n += p.itemClass == itemClass;
    for (const auto& s : m_symbols) n += s.itemClass == itemClass;
    for (const auto& t : m_texts) n += t.itemClass == itemClass;
    return n;
}

int SmithChartWidget::pointCount(int itemClass) const {
    int n = 0;
    for (const auto& p : m_polylines)
        if (p.itemClass == itemClass) n += static_cast<int>(p.points.size());
    return n;
}

// ---- Window -------------------------------------------------------------------------------------

void SmithChartWidget::SetRange(double lowX, double lowY, double highX, double highY) {
    const SmithWindow w{lowX, lowY, highX, highY};
    if (w == m_window) return;
    m_window = w;
    invalidateGrid();
    emit rangeChanged();
}

void SmithChartWidget::CenterChart() {
    const SmithWindow w = centeredOnOrigin(m_window);
    SetRange(w.lowX, w.lowY, w.highX, w.highY);
}

void SmithChartWidget::setMargins(const SmithMargins& margins) {
    m_margins = margins;
    invalidateGrid();
}

// ---- Cross-hair ---------------------------------------------------------------------------------

void SmithChartWidget::CrossHairSetPos(double re, double im) {
    m_crossHair = QPointF(re, im);
    if (m_crossHairMode != SmithCrossHairMode::Off) update();
}

void SmithChartWidget::setCrossHairMode(SmithCrossHairMode mode) {
    m_crossHairMode = mode;
    update();
}

void SmithChartWidget::setCrossHairColor(const QColor& color) {
    m_crossHairColor = color;
    update();
}

// ---- Colours ------------------------------------------------------------------------------------

void SmithChartWidget::setChartColor(const QColor& c) { m_chartColor = c, invalidateGrid(); }
void SmithChartWidget::setDiagramColor(const QColor& c) { m_diagramColor = c, invalidateGrid(); }
void SmithChartWidget::setFrameColor(const QColor& c) { m_frameColor = c, invalidateGrid(); }
void SmithChartWidget::setGridColLight(const QColor& c) { m_gridLight = c, invalidateGrid(); }
void SmithChartWidget::setGridColDark(const QColor& c) { m_gridDark = c, invalidateGrid(); }

void SmithChartWidget::invalidateGrid() {
    m_gridValid = false;
    update();
}

// ---- Painting -----------------------------------------------------------------------------------

void SmithChartWidget::buildGridImage(qreal dpr) {
    ++m_gridBuilds;
    m_gridImage = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    m_gridImage.setDevicePixelRatio(dpr);
    const SmithMapping map = mapping();
    const QRectF plot = map.plotRect();

    QPainter p(&m_gridImage);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), m_frameColor);
    p.fillRect(plot, m_chartColor);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(plot);

    const QPointF origin = map.toPixel(0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(m_diagramColor);
    p.drawEllipse(origin, map.scale(), map.scale());
    p.setBrush(Qt::NoBrush);

    const SmithGrid grid = buildSmithGrid();
    for (const SmithGridLevel level : {SmithGridLevel::Light, SmithGridLevel::Dark}) {
        QPen pen(level == SmithGridLevel::Light ? m_gridLight : m_gridDark, 0);
        pen.setCosmetic(true);
        p.setPen(pen);
        QPainterPath path;
        for (const SmithGridArc& arc : grid.arcs) {
            if (arc.level != level) continue;
            const QPointF c = map.toPixel(arc.cx, arc.cy);
            const double r = arc.radius * map.scale();
            const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
            path.arcMoveTo(box, arc.startDeg);
            path.arcTo(box, arc.startDeg, arc.spanDeg);
        }
        for (const SmithGridSegment& s : grid.segments) {
            if (s.level != level) continue;
            path.moveTo(map.toPixel(s.re1, s.im1));
            path.lineTo(map.toPixel(s.re2, s.im2));
        }
        p.drawPath(path);
    }

    QFont font = this->font();
    font.setPointSizeF(kLabelPointSize);
    p.setFont(font);
    p.setPen(QColor(0x60, 0x60, 0x60));
    const QFontMetricsF fm(font);
    for (const SmithGridLabel& label : grid.labels) {
        const QPointF at = map.toPixel(label.re, label.im);
        // Above the real axis for the resistance values, outside the circle for the reactances.
        QPointF textPos = at + QPointF(2, -2);
        if (label.im > 0) textPos = at + QPointF(label.re < 0 ? -fm.horizontalAdvance(label.text) - 2 : 2, -3);
        if (label.im < 0)
            textPos = at + QPointF(label.re < 0 ? -fm.horizontalAdvance(label.text) - 2 : 2, fm.ascent() + 2);
        p.drawText(textPos, label.text);
    }

    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(plot.adjusted(-1, -1, 0, 0));
    m_gridValid = true;
}

void SmithChartWidget::paintItems(QPainter& p, const SmithMapping& map) const {
    p.setClipRect(map.plotRect());
    p.setRenderHint(QPainter::Antialiasing);
    for (const Polyline& line : m_polylines) {
        QPen pen(line.color, 0);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawPolyline(toPixels(line.points, map));
    }
    for (const Symbol& s : m_symbols) {
        const QPointF at = map.toPixel(s.pos.x(), s.pos.y());
        p.setPen(QPen(s.color, 1.5));
        if (s.type == kSmithSymbolMarker) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(at.x() - 4, at.y() - 4, 8, 8));
            p.setBrush(s.color);
            p.drawEllipse(at, 1.2, 1.2);
        } else {
            p.setBrush(s.color);
            p.drawEllipse(at, 3, 3);
        }
    }
    p.setBrush(Qt::NoBrush);
    for (const TextItem& t : m_texts) {
        QFont font = this->font();
        font.setPointSize(t.pointSize);
        p.setFont(font);
        p.setPen(t.color);
        const QFontMetricsF fm(font);
        const QPointF at = textAnchor(t, map);
        const double width = fm.horizontalAdvance(t.text);
        const double x = t.leftJustified ? at.x() : at.x() - width / 2;
        p.drawText(QPointF(x, at.y() + (fm.ascent() - fm.descent()) / 2), t.text);
    }
}

void SmithChartWidget::paintCrossHair(QPainter& p, const SmithMapping& map) const {
    if (m_crossHairMode == SmithCrossHairMode::Off) return;
    const QRectF plot = map.plotRect();
    const QPointF at = map.toPixel(m_crossHair.x(), m_crossHair.y());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(plot);
    p.setPen(QPen(m_crossHairColor, 1, Qt::SolidLine));
    p.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    p.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
}

void SmithChartWidget::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    if (!m_gridValid || m_gridImage.devicePixelRatio() != dpr || m_gridImage.size() != size() * dpr)
        buildGridImage(dpr);
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_gridImage);
    const SmithMapping map = mapping();
    paintItems(p, map);
    paintCrossHair(p, map);
}

void SmithChartWidget::resizeEvent(QResizeEvent* event) {
    invalidateGrid();
    QWidget::resizeEvent(event);
}

// ---- Mouse --------------------------------------------------------------------------------------

void SmithChartWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_dragStartPixel = event->position();
    m_dragStartWindow = m_window;
    if (m_mouseAction == SmithMouseAction::DragCrossHair) {
        const QPointF g = mapping().toGamma(event->position());
        CrossHairSetPos(g.x(), g.y());
        emit crossHairMoved(g.x(), g.y());
    }
}

void SmithChartWidget::mouseMoveEvent(QMouseEvent* event) {
    m_mouseInside = true;
    const SmithMapping map = mapping();
    m_lastMouseGamma = map.toGamma(event->position());
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        if (m_mouseAction == SmithMouseAction::Pan) {
            const QPointF d = event->position() - m_dragStartPixel;
            const SmithWindow w = pannedWindow(m_dragStartWindow, d.x(), d.y(), size(), m_margins);
            SetRange(w.lowX, w.lowY, w.highX, w.highY);
        } else if (m_mouseAction == SmithMouseAction::DragCrossHair) {
            CrossHairSetPos(m_lastMouseGamma.x(), m_lastMouseGamma.y());
            emit crossHairMoved(m_lastMouseGamma.x(), m_lastMouseGamma.y());
        }
    }
    if (map.plotRect().contains(event->position())) emit mouseMoveInChart(m_lastMouseGamma.x(), m_lastMouseGamma.y());
}

void SmithChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    emit clicked();
}

void SmithChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void SmithChartWidget::enterEvent(QEnterEvent* event) {
    m_mouseInside = true;
    QWidget::enterEvent(event);
}

void SmithChartWidget::leaveEvent(QEvent* event) {
    m_mouseInside = false;
    QWidget::leaveEvent(event);
}

}  // namespace corvane

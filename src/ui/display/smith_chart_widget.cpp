/*
 * Paints a Smith chart bottom up: a cached grid image, a transparent picture of older polylines,
 * the live items and the cross-hair. The grid is rebuilt in paintEvent after invalidateGrid, or
 * when the size or pixel ratio differs; the picture of older polylines counts only while its key
 * equals the current bakeKey. Window changes, whether by pan, centring or caller, go through
 * SetRange, which reports them with rangeChanged. Mouse positions become points of the reflection
 * coefficient plane through mapping().
 */
#include "ui/display/smith_chart_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <limits>

namespace corvane {

SmithChartWidget::SmithChartWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// ---- Items --------------------------------------------------------------------------------------

double SmithChartWidget::wholeChartScale() const { return SmithMapping(SmithWindow{}, size(), m_margins).scale(); }

// Returns a pair of NaN when no such text exists; test it with std::isnan, since NaN compares
// unequal even to itself.
QPointF SmithChartWidget::textAnchor(int itemClass, const QString& text) const {
    if (const SmithText* t = m_items.findText(itemClass, text))
        return smithTextAnchor(*t, mapping(), wholeChartScale());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return QPointF(nan, nan);
}

// Holds what fixes where a baked pixel lies, plus the clear revision, so clearing items also
// retires the picture of traces that had left the list.
SmithChartWidget::BakeKey SmithChartWidget::bakeKey() const {
    return BakeKey{m_window, size(), m_margins, devicePixelRatioF(), m_items.clearRevision()};
}

// Turns polylines past the limits into pixels: they leave the item list for good and survive only
// in m_baked. Returns how many left; with 0 nothing changes and no repaint is scheduled.
int SmithChartWidget::boundKeptTraces(int itemClass, int sweeps, std::size_t points) {
    const QList<SmithPolyline> old = m_items.takePolylinesPastLimits(itemClass, sweeps, points);
    if (old.isEmpty()) return 0;
    const BakeKey key = bakeKey();
    // A picture made under another key would not line up with the chart, so a new transparent one
    // is begun and the traces baked earlier are given up. With an equal key the new traces are
    // painted over those already there.
    if (m_baked.isNull() || !(m_bakedKey == key)) {
        const qreal dpr = key.dpr;
        m_baked = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        m_baked.setDevicePixelRatio(dpr);
        m_baked.fill(Qt::transparent);
        m_bakedKey = key;
    }
    QPainter p(&m_baked);
    paintSmithPolylines(p, old, mapping());
    update();
    return static_cast<int>(old.size());
}

// ---- Window -------------------------------------------------------------------------------------

void SmithChartWidget::SetRange(double lowX, double lowY, double highX, double highY) {
    const SmithWindow w{lowX, lowY, highX, highY};
    // An unchanged window emits nothing, so an owner that answers rangeChanged by setting the same
    // range does not loop.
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
    // While the cross-hair is off the position is only stored; it shows once a mode is set.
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

void SmithChartWidget::setChartColor(const QColor& c) { m_colors.chart = c, invalidateGrid(); }
// The comma operator stores the colour first and then drops the grid, which has the old colour
// painted in.
void SmithChartWidget::setDiagramColor(const QColor& c) { m_colors.diagram = c, invalidateGrid(); }
void SmithChartWidget::setFrameColor(const QColor& c) { m_colors.frame = c, invalidateGrid(); }
void SmithChartWidget::setGridColLight(const QColor& c) { m_colors.gridLight = c, invalidateGrid(); }
void SmithChartWidget::setGridColDark(const QColor& c) { m_colors.gridDark = c, invalidateGrid(); }

// Only marks the grid; the next paint builds it, so several colour changes in a row cost one
// rebuild.
void SmithChartWidget::invalidateGrid() {
    m_gridValid = false;
    update();
}

// ---- Painting -----------------------------------------------------------------------------------

void SmithChartWidget::buildGridImage(qreal dpr) {
    ++m_gridBuilds;
    // QImage leaves new pixels uninitialised, so paintSmithGrid has to cover the whole area.
    m_gridImage = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    m_gridImage.setDevicePixelRatio(dpr);
    QPainter p(&m_gridImage);
    paintSmithGrid(p, size(), mapping(), m_colors, font());
    m_gridValid = true;
}

void SmithChartWidget::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    // Uses the same rounded product as buildGridImage, so a fractional ratio does not force a
    // rebuild at each paint: 333 pixels at 1.25 are 416 in both places.
    if (!m_gridValid || m_gridImage.devicePixelRatio() != dpr || m_gridImage.size() != size() * dpr)
        buildGridImage(dpr);
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_gridImage);
    if (!m_baked.isNull()) {
        // The picture is dropped at the first mismatch, so returning to the earlier window does
        // not bring its traces back.
        if (m_bakedKey == bakeKey())
            p.drawImage(QPointF(0, 0), m_baked);
        else
            m_baked = QImage();  // drawn for another window, size or traces that were cleared
    }
    const SmithMapping map = mapping();
    // Painted after the baked picture, so live traces lie over older ones.
    paintSmithItems(p, m_items, map, wholeChartScale(), font(), m_colors);
    if (m_crossHairMode != SmithCrossHairMode::Off) paintSmithCrossHair(p, map, m_crossHair, m_crossHairColor);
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
    // Pixel and window of the press are kept together: each pan step is computed from this start
    // rather than from the previous step, so rounding does not add up.
    m_dragStartWindow = m_window;
    if (m_mouseAction == SmithMouseAction::DragCrossHair) {
        const QPointF g = mapping().toGamma(event->position());
        CrossHairSetPos(g.x(), g.y());
        // CrossHairSetPos emits nothing itself, so mouse-driven moves are announced here and in
        // mouseMoveEvent.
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
    // Emitted at every left release, also at the end of a drag and after a double-click, so
    // receivers cannot take it to mean that the pointer stood still.
    emit clicked();
}

// Qt sends this in place of the second press, so no drag begins and the cross-hair stays where the
// first press left it.
void SmithChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // What reads the double-click reads it at the point clicked, whatever moves came before.
    m_lastMouseGamma = mapping().toGamma(event->position());
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void SmithChartWidget::enterEvent(QEnterEvent* event) {
    // Set on entry as well, so the flag holds before the first move arrives.
    m_mouseInside = true;
    QWidget::enterEvent(event);
}

void SmithChartWidget::leaveEvent(QEvent* event) {
    m_mouseInside = false;
    QWidget::leaveEvent(event);
}

}  // namespace corvane

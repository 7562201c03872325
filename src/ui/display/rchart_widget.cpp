/*
 * Puts a chart model on screen and turns mouse input into cross-hair moves, pan reports and
 * positions in layer 1. The widget's paint and the image copy share the picture from scene(), but
 * the cross-hair is added only in paintEvent, so copies do not contain it. The cross-hair is
 * stored in layer-1 values rather than pixels, which lets it follow the scales when they or the
 * size change.
 */
#include "ui/display/rchart_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "display/chart_display_list.h"

namespace corvane::chart {

RChart::RChart(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Leaves at least 40 pixels each way between the default margins.
    setMinimumSize(m_margins.left + m_margins.right + 40, m_margins.top + m_margins.bottom + 40);
}

QRect RChart::plotRect() const { return plotRectFor(size(), m_margins); }

void RChart::setMargins(const Margins& m) {
    m_margins = m;
    m_scene.invalidate();
    update();
}

QPointF RChart::toPixel(int layer, double x, double y) const { return layerToPixel(m_model, plotRect(), layer, x, y); }

QPointF RChart::toValue(int layer, QPointF pixel) const { return pixelToLayer(m_model, plotRect(), layer, pixel); }

QPointF RChart::crossHairPosition() const {
    // A cross-hair dragged to the plot's edge may come back from the value-to-pixel conversion a
    // rounding error outside. The half-pixel tolerance keeps it from jumping to the middle.
    const QRectF plot = QRectF(plotRect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    if (m_crossHair && plot.contains(toPixel(1, m_crossHair->x(), m_crossHair->y()))) return *m_crossHair;
    // The placed point is not forgotten here, so it returns once the scales include it again.
    return toValue(1, QRectF(plotRect()).center());
}

void RChart::setCrossHairVisible(bool visible) {
    m_crossHairVisible = visible;
    update();
}

void RChart::setCrossHairColor(ColorRef c) {
    m_crossHairColour = c;
    update();
}

// Unlike a drag, this does not emit crossHairMoved.
void RChart::setCrossHairPosition(double x, double y) {
    m_crossHair = QPointF(x, y);
    update();
}

// A failed load also removes the image shown before; the result tells whether there is a
// background now.
bool RChart::setBackgroundImage(const QString& fileName) {
    QImage image;
    const bool ok = !fileName.isEmpty() && image.load(fileName);
    m_background = ok ? image.convertToFormat(QImage::Format_RGB32) : QImage();
    // Raised on removal too, so each call hands the scene a serial it has not seen with the
    // earlier background.
    ++m_backgroundSerial;
    update();
    return ok;
}

Status RChart::SaveData(const QString& fileName) const { return saveDisplayListFile(fileName, m_model); }

Status RChart::LoadData(const QString& fileName, bool append) {
    Status loaded = loadDisplayListFile(fileName, m_model, append);
    if (loaded) update();
    return loaded;
}

void RChart::renderInto(QImage& target) const { renderChart(target, m_model, m_margins, m_background, &m_scene); }

int RChart::boundKeptTraces(const KeptTraceLimits& limits) {
    const std::optional<std::uint64_t> cut = keptTracesCut(m_model, limits);
    if (!cut) return 0;
    // The traces leave the model first, so bake receives the remaining model and the removed items
    // separately. It gets the same plot, size and pixel ratio that paintEvent uses.
    const std::vector<ChartItem> old = m_model.takeTracesBefore(*cut);
    m_scene.bake(m_model, old, plotRect(), size(), devicePixelRatioF());
    update();
    return static_cast<int>(old.size());
}

QImage RChart::copyToImage() const {
    const qreal ratio = devicePixelRatioF();
    // scene() returns a reference into the cache; the deep copy stays unchanged when the cache is
    // rebuilt.
    return scene(size(), ratio).copy();
}

bool RChart::CopyToBMP(const QString& fileName) const { return copyToImage().save(fileName, "BMP"); }

const QImage& RChart::scene(QSize size, qreal ratio) const {
    return m_scene.image(m_model, plotRect(), m_background, m_backgroundSerial, size, ratio);
}

void RChart::paintEvent(QPaintEvent*) {
    const QImage& image = scene(size(), devicePixelRatioF());
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image);
    if (m_crossHairVisible) {
        const QPointF at = crossHairPosition();
        paintCrossHair(p, plotRect(), toPixel(1, at.x(), at.y()), m_crossHairColour);
    }
}

void RChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

// A position outside the plot is pulled to its nearest edge: with a plot from 50 to 600, x = 700
// becomes 600. Owners are told after the new position is stored, so they can read it back.
void RChart::moveCrossHairTo(QPoint pos) {
    const QRect plot = plotRect();
    const QPoint clamped(std::clamp(pos.x(), plot.left(), plot.right()),
                         std::clamp(pos.y(), plot.top(), plot.bottom()));
    m_crossHair = toValue(1, clamped);
    update();
    emit crossHairMoved();
}

void RChart::mouseMoveEvent(QMouseEvent* event) {
    m_mouseInside = true;
    const QPoint pos = event->position().toPoint();
    // Mouse tracking delivers moves with no button held, hence the button test in both drag
    // branches.
    if (m_mouseAction == MouseAction::DragCrossHair && m_crossHairVisible && (event->buttons() & Qt::LeftButton))
        moveCrossHairTo(pos);
    if (m_mouseAction == MouseAction::Pan && m_panFrom && (event->buttons() & Qt::LeftButton)) {
        const QRect plot = plotRect();
        const QPointF by = event->position() - *m_panFrom;
        // The start moves along with the pointer, so each report is an increment the owner has to
        // add up: 20 pixels on a plot 400 wide reports 0.05.
        m_panFrom = event->position();
        if (plot.width() > 0 && plot.height() > 0 && !by.isNull())
            emit panDragged(by.x() / plot.width(), by.y() / plot.height());
    }
    // Converted after panDragged, so scales moved by a directly connected slot already count in
    // the reported position.
    const QPointF v = toValue(1, pos);
    emit mouseMoveInChart(plotRect().contains(pos), event->modifiers(), v.x(), v.y());
}

void RChart::mousePressEvent(QMouseEvent* event) {
    m_mouseInside = true;
    if (m_mouseAction == MouseAction::DragCrossHair && m_crossHairVisible && event->button() == Qt::LeftButton)
        moveCrossHairTo(event->position().toPoint());
    // A press in another mode clears the start, so switching to Pan while the button is held does
    // not begin a pan.
    if (event->button() == Qt::LeftButton)
        m_panFrom = m_mouseAction == MouseAction::Pan ? std::optional<QPointF>(event->position()) : std::nullopt;
    QWidget::mousePressEvent(event);
}

void RChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_panFrom.reset();
    QWidget::mouseReleaseEvent(event);
}

void RChart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void RChart::leaveEvent(QEvent* event) {
    m_mouseInside = false;
    QWidget::leaveEvent(event);
}

}  // namespace corvane::chart

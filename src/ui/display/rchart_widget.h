#pragma once

// RChart: the cartesian chart widget. It paints the retained content of a ChartModel (16 layers with
// their scales, polylines, symbols, texts) and offers the chart operations the display code uses:
// layers and joint scales, pen state, items by class, per-layer visibility, a dotted grid along
// chosen scales, min/max search, a cross-hair cursor that the mouse can drag, mouse-move events in
// layer-1 coordinates, a background bitmap, the display-list file and copying itself to an image.
//
// Painting is in passes over cached images (ChartScene, which also draws the chart without a widget);
// the cross-hair is drawn on top at every paint. ShowGraf schedules one (coalesced) repaint; nothing
// repaints by itself.

#include <QImage>
#include <QWidget>
#include <optional>

#include "core/result.h"
#include "display/chart_model.h"
#include "display/chart_painter.h"
#include "display/kept_traces.h"

namespace corvane::chart {

enum class MouseAction { None, DragCrossHair, Pan };

class RChart : public QWidget {
    Q_OBJECT
public:
    explicit RChart(QWidget* parent = nullptr);

    ChartModel& model() { return m_model; }
    const ChartModel& model() const { return m_model; }

    // ---- The operations, in the program's words ----
    void ActiveLayer(int layer) { m_model.setActiveLayer(layer); }
    void DataColor(ColorRef c) { m_model.setDataColor(c); }
    void PenStyle(chart::PenStyle s) { m_model.setPenStyle(s); }
    void ClassDefault(int itemClass) { m_model.setClassDefault(itemClass); }
    void DataTag(int tag) { m_model.setDataTag(tag); }
    void LayerVisible(int layer, bool visible) { m_model.setLayerVisible(layer, visible); }
    void MoveTo(double x, double y) { m_model.moveTo(x, y); }
    void DrawTo(double x, double y) { m_model.drawTo(x, y); }
    void MarkAt(double x, double y, int symbolType) { m_model.markAt(x, y, symbolType); }
    void TextAt(double x, double y, const QString& text) { m_model.textAt(x, y, text); }
    void ClearGraf() { m_model.clearGraf(); }
    void RemoveItemsByClass(int itemClass) { m_model.removeItemsByClass(itemClass); }
    void ShowGraf() { update(); }

    // The plot area in widget coordinates (the margins left around it hold the scales).
    QRect plotRect() const;
    void setMargins(const Margins& m);

    // Maps between a layer's coordinates and widget pixels.
    QPointF toPixel(int layer, double x, double y) const;
    QPointF toValue(int layer, QPointF pixel) const;

    // ---- Cross-hair ----
    void setCrossHairVisible(bool visible);
    bool crossHairVisible() const { return m_crossHairVisible; }
    void setCrossHairColor(ColorRef c);
    // Position in layer-1 coordinates.
    void setCrossHairPosition(double x, double y);
    // Until it is placed (by a drag or setCrossHairPosition), and whenever new ranges of the scales
    // leave the placed point outside the plot, the cross-hair stands in the middle of the plot.
    QPointF crossHairPosition() const;
    void setMouseAction(MouseAction a) { m_mouseAction = a; }
    MouseAction mouseAction() const { return m_mouseAction; }

    // True while the mouse pointer is over the widget (set by mouse moves, cleared on leaving).
    bool mouseInside() const { return m_mouseInside; }

    // ---- Background bitmap; an empty name or an unreadable file removes it ----
    bool setBackgroundImage(const QString& fileName);
    bool hasBackgroundImage() const { return !m_background.isNull(); }

    // ---- Display list file and images ----
    Status SaveData(const QString& fileName) const;
    Status LoadData(const QString& fileName, bool append);
    // The chart as an image of its current size (at the screen's pixel ratio).
    QImage copyToImage() const;
    bool CopyToBMP(const QString& fileName) const;

    // Paints the whole chart into an image of any size (used by the copy and by image export).
    void renderInto(QImage& target) const;

    // Kept traces past the limits leave the model and are baked into the picture of the plot area
    // at the chart's present size (see ChartScene::bake). Returns how many trace items left.
    int boundKeptTraces(const KeptTraceLimits& limits = {});
    // Memory held by the baked pictures of traces.
    size_t bakedBytes() const { return m_scene.bakedBytes(); }

    // How often the cached images were rebuilt (see ChartPaintCounts).
    using PaintCounts = ChartPaintCounts;
    PaintCounts paintCounts() const { return m_scene.counts(); }

signals:
    // Mouse moved: inside the plot area or not, the keyboard modifiers, and the position in the
    // coordinates of layer 1.
    void mouseMoveInChart(bool insidePlot, Qt::KeyboardModifiers modifiers, double x, double y);
    // The user dragged the cross-hair to a new place.
    void crossHairMoved();
    void doubleClicked();
    // With the mouse action Pan, the left button dragged the plot by this fraction of its width and
    // height since the last report (right and down positive). The owner moves the scales it wants.
    void panDragged(double fractionX, double fractionY);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const QImage& scene(QSize size, qreal ratio) const;
    void moveCrossHairTo(QPoint pos);

    ChartModel m_model;
    Margins m_margins;
    QImage m_background;
    qint64 m_backgroundSerial = 0;

    bool m_crossHairVisible = false;
    ColorRef m_crossHairColour = kBlack;
    std::optional<QPointF> m_crossHair;
    MouseAction m_mouseAction = MouseAction::None;
    bool m_mouseInside = false;
    std::optional<QPointF> m_panFrom;  // last mouse position of a pan drag

    // The cached passes (rebuilt lazily while painting, hence mutable).
    mutable ChartScene m_scene;
};

}  // namespace corvane::chart

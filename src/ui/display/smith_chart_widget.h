#pragma once

// The Smith chart `sc`: plots points given as reflection coefficients Γ = re + j·im in a window of
// the Γ plane (kept square in pixels) over the impedance grid.
//
// What is drawn is a retained list of items (SmithItems), each with an item class so that groups
// (the trace, class 200; marker n, class 10 + n) can be removed together. Painting (SmithPainter)
// runs in two passes: the grid is drawn into a cached image that is rebuilt only when the window,
// the size, the pixel ratio or a colour changes; the items and the cross-hair are painted over it.
//
// Mouse: the chart reports the Γ coordinates under the mouse (mouseMoveInChart), and by its mouse
// action pans the window (Pan) or drags the cross-hair (DragCrossHair) while the left button is
// held.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QWidget>

#include "display/smith_geometry.h"
#include "display/smith_items.h"
#include "display/smith_painter.h"

namespace corvane {

enum class SmithCrossHairMode { Off, Both };
enum class SmithMouseAction { None, Pan, DragCrossHair };

class SmithChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit SmithChartWidget(QWidget* parent = nullptr);

    // ---- Items --------------------------------------------------------------------------------
    void MoveTo(double re, double im) { m_items.MoveTo(re, im); }
    void DrawTo(double re, double im) { m_items.DrawTo(re, im); }
    void MarkAt(double re, double im, int symbolType) { m_items.MarkAt(re, im, symbolType); }
    // Text at a point; centred on it horizontally, or starting at it when leftJustified. A lift
    // raises the text above the point by that many units of Γ as the whole chart shows them: a
    // fixed distance on screen, so a label stays beside its point at every zoom.
    void Text(double re, double im, const QString& text, int pointSize, bool leftJustified = false,
              double liftInWholeChart = 0) {
        m_items.Text(re, im, text, pointSize, leftJustified, liftInWholeChart);
    }
    // Where the first text of the class with these words is anchored, in pixels (lift applied);
    // (nan, nan) when there is none.
    QPointF textAnchor(int itemClass, const QString& text) const;
    void setDataColor(const QColor& color) { m_items.setDataColor(color); }
    QColor DataColor() const { return m_items.DataColor(); }
    void setClassDefault(int itemClass) { m_items.setClassDefault(itemClass); }
    int ClassDefault() const { return m_items.ClassDefault(); }
    void ClearGraf() { m_items.ClearGraf(); }
    void RemoveItemsByClass(int itemClass) { m_items.RemoveItemsByClass(itemClass); }
    void ShowGraf() { update(); }
    // Items of one class: polylines count once each, symbols and texts once each.
    int itemCount(int itemClass) const { return m_items.itemCount(itemClass); }
    // Points of all polylines of a class (the trace has one polyline per MoveTo).
    int pointCount(int itemClass) const { return m_items.pointCount(itemClass); }
    const SmithItems& items() const { return m_items; }
    // Kept sweeps: trace polylines of the class past the last 32 or past 64 000 points (whichever is
    // less) leave the items and are baked into a picture laid under them, so memory and repainting
    // stay bounded. The picture goes when the window of the Γ plane, the size, the margins or the
    // pixel ratio change or the traces are cleared; the polylines still held are then all that shows.
    // Returns how many polylines left.
    int boundKeptTraces(int itemClass, int sweeps = 32, std::size_t points = 64'000);
    // Memory held by the baked picture.
    std::size_t bakedBytes() const { return static_cast<std::size_t>(m_baked.sizeInBytes()); }

    // ---- Window of the Γ plane ----------------------------------------------------------------
    void SetRange(double lowX, double lowY, double highX, double highY);
    double RangeLowX() const { return m_window.lowX; }
    double RangeHighX() const { return m_window.highX; }
    double RangeLowY() const { return m_window.lowY; }
    double RangeHighY() const { return m_window.highY; }
    SmithWindow window() const { return m_window; }
    // Moves the window so that its centre is the origin, keeping its size.
    void CenterChart();
    void setMargins(const SmithMargins& margins);
    SmithMargins margins() const { return m_margins; }
    SmithMapping mapping() const { return SmithMapping(m_window, size(), m_margins); }

    // ---- Cross-hair and mouse -----------------------------------------------------------------
    void CrossHairSetPos(double re, double im);
    QPointF crossHairPos() const { return m_crossHair; }
    void setCrossHairMode(SmithCrossHairMode mode);
    SmithCrossHairMode crossHairMode() const { return m_crossHairMode; }
    void setCrossHairColor(const QColor& color);
    void setMouseAction(SmithMouseAction action) { m_mouseAction = action; }
    SmithMouseAction mouseAction() const { return m_mouseAction; }
    // Whether the mouse is over the chart, and the last Γ point it was at.
    bool mouseInside() const { return m_mouseInside; }
    QPointF lastMouseGamma() const { return m_lastMouseGamma; }

    // Normalised resistance and reactance at a point of the Γ plane.
    static double CalcResistance(double re, double im) { return corvane::CalcResistance(re, im); }
    static double CalcReactance(double re, double im) { return corvane::CalcReactance(re, im); }

    // ---- Colours ------------------------------------------------------------------------------
    void setChartColor(const QColor& color);    // the plot area around the diagram
    void setDiagramColor(const QColor& color);  // inside the unit circle
    void setFrameColor(const QColor& color);    // the margins around the plot area
    void setGridColLight(const QColor& color);  // fine grid lines
    void setGridColDark(const QColor& color);   // main grid lines, unit circle, real axis
    QColor chartColor() const { return m_colors.chart; }
    QColor diagramColor() const { return m_colors.diagram; }
    QColor frameColor() const { return m_colors.frame; }
    QColor gridColLight() const { return m_colors.gridLight; }
    QColor gridColDark() const { return m_colors.gridDark; }

    // How often the grid image has been built (it is cached between repaints).
    int gridBuildCount() const { return m_gridBuilds; }

    QSize sizeHint() const override { return QSize(400, 400); }

signals:
    void mouseMoveInChart(double re, double im);
    void crossHairMoved(double re, double im);
    void rangeChanged();
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Pixels per unit of Γ when the whole chart is shown at the present size (for the texts' lift).
    double wholeChartScale() const;
    void invalidateGrid();
    void buildGridImage(qreal dpr);

    SmithItems m_items;

    SmithWindow m_window;
    SmithMargins m_margins;
    QPointF m_crossHair;
    SmithCrossHairMode m_crossHairMode = SmithCrossHairMode::Off;
    QColor m_crossHairColor = Qt::black;
    SmithMouseAction m_mouseAction = SmithMouseAction::None;

    SmithColors m_colors;

    QImage m_gridImage;
    bool m_gridValid = false;
    // What the baked picture of older kept traces was painted for.
    struct BakeKey {
        SmithWindow window;
        QSize size;
        SmithMargins margins;
        qreal dpr = 1;
        std::uint64_t clear = 0;
        bool operator==(const BakeKey&) const = default;
    };
    BakeKey bakeKey() const;
    QImage m_baked;
    BakeKey m_bakedKey;
    int m_gridBuilds = 0;

    bool m_mouseInside = false;
    QPointF m_lastMouseGamma;
    bool m_dragging = false;
    QPointF m_dragStartPixel;
    SmithWindow m_dragStartWindow;
};

}  // namespace corvane

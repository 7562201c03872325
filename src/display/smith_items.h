#pragma once

// What the Smith chart shows besides its grid: a retained list of items, each with an item class so
// that groups (the trace, class 200; marker n, class 10 + n) can be removed together. Polylines are
// built with MoveTo/DrawTo in the data colour, symbols with MarkAt and texts with Text; points are
// reflection coefficients Γ = re + j·im.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace corvane {

// Symbol types: any other number draws a small filled circle.
inline constexpr int kSmithSymbolMarker = 48;  // the Smith marker: a small square with a centre dot

struct SmithPolyline {
    int itemClass = 0;
    QColor color;
    QList<QPointF> points;  // Γ plane
};

struct SmithSymbol {
    int itemClass = 0;
    QColor color;
    int type = 0;
    QPointF pos;
};

struct SmithText {
    int itemClass = 0;
    QColor color;
    QPointF pos;
    QString text;
    int pointSize = 8;
    bool leftJustified = false;
    double lift = 0;  // units of Γ at the whole-chart zoom
};

class SmithItems {
public:
    void MoveTo(double re, double im);
    void DrawTo(double re, double im);
    void MarkAt(double re, double im, int symbolType);
    // Text at a point; centred on it horizontally, or starting at it when leftJustified. A lift
    // raises the text above the point by that many units of Γ as the whole chart shows them.
    void Text(double re, double im, const QString& text, int pointSize, bool leftJustified = false,
              double liftInWholeChart = 0);
    void setDataColor(const QColor& color) { m_dataColor = color; }
    QColor DataColor() const { return m_dataColor; }
    void setClassDefault(int itemClass) { m_classDefault = itemClass; }
    int ClassDefault() const { return m_classDefault; }
    void ClearGraf();
    void RemoveItemsByClass(int itemClass);
    // Items of one class: polylines count once each, symbols and texts once each.
    int itemCount(int itemClass) const;
    // Points of all polylines of a class (the trace has one polyline per MoveTo).
    int pointCount(int itemClass) const;
    // Kept sweeps: the polylines of the class past the last `sweeps` of them or past `points` points
    // together (whichever is less; the newest always stays) leave the list and are given back,
    // oldest first.
    QList<SmithPolyline> takePolylinesPastLimits(int itemClass, int sweeps, std::size_t points);
    // Changes whenever polylines are removed by clearing or by class, so pictures of former traces go.
    std::uint64_t clearRevision() const { return m_clearRevision; }
    // The first text of the class with these words; nullptr when there is none.
    const SmithText* findText(int itemClass, const QString& text) const;

    const QList<SmithPolyline>& polylines() const { return m_polylines; }
    const QList<SmithSymbol>& symbols() const { return m_symbols; }
    const QList<SmithText>& texts() const { return m_texts; }

private:
    QList<SmithPolyline> m_polylines;
    QList<SmithSymbol> m_symbols;
    QList<SmithText> m_texts;
    int m_openPolyline = -1;  // the polyline DrawTo extends, -1 after MoveTo or a removal
    QPointF m_pen;
    QColor m_dataColor = Qt::blue;
    int m_classDefault = 0;
    std::uint64_t m_clearRevision = 1;
};

}  // namespace corvane

/*
 * Keeps the chart's polylines, symbols and texts in three lists, each item stamped with the class
 * and colour in force when it was added. Lines are drawn as with a pen: MoveTo places it, DrawTo
 * draws from there and carries it along. m_openPolyline is an index into m_polylines, so code that
 * removes polylines must reset it.
 */
#include "display/smith_items.h"

namespace corvane {

// Adds no item by itself; the next DrawTo starts a new polyline here.
void SmithItems::MoveTo(double re, double im) {
    m_pen = QPointF(re, im);
    m_openPolyline = -1;
}

void SmithItems::DrawTo(double re, double im) {
    const QPointF to(re, im);
    // A change of colour or class also ends the polyline; the new one begins at m_pen, so the line
    // stays joined.
    const bool extend = m_openPolyline >= 0 && m_polylines[m_openPolyline].color == m_dataColor &&
                        m_polylines[m_openPolyline].itemClass == m_classDefault;
    if (extend) {
        m_polylines[m_openPolyline].points.append(to);
    } else {
        m_polylines.append(SmithPolyline{m_classDefault, m_dataColor, {m_pen, to}});
        m_openPolyline = static_cast<int>(m_polylines.size() - 1);
    }
    m_pen = to;
}

void SmithItems::MarkAt(double re, double im, int symbolType) {
    m_symbols.append(SmithSymbol{m_classDefault, m_dataColor, symbolType, QPointF(re, im)});
}

void SmithItems::Text(double re, double im, const QString& text, int pointSize, bool leftJustified,
                      double liftInWholeChart) {
    m_texts.append(
        SmithText{m_classDefault, m_dataColor, QPointF(re, im), text, pointSize, leftJustified, liftInWholeChart});
}

// The pen, data colour and default class survive.
void SmithItems::ClearGraf() {
    m_polylines.clear();
    m_symbols.clear();
    m_texts.clear();
    m_openPolyline = -1;
    ++m_clearRevision;
}

// Counts from the newest polyline back until one breaks a limit. With sweeps = 2 and three short
// polylines of the class, the oldest is taken.
QList<SmithPolyline> SmithItems::takePolylinesPastLimits(int itemClass, int sweeps, std::size_t points) {
    int held = 0;
    std::size_t total = 0;
    qsizetype cut = -1;  // polylines of the class at this index and before it go
    for (qsizetype i = m_polylines.size(); i-- > 0;) {
        const SmithPolyline& p = m_polylines[i];
        if (p.itemClass != itemClass) continue;
        const auto n = static_cast<std::size_t>(p.points.size());
        // The test on held keeps the newest even if it alone exceeds points.
        if (held > 0 && (held + 1 > sweeps || total + n > points)) {
            cut = i;
            break;
        }
        ++held;
        total += n;
    }
    QList<SmithPolyline> taken;
    if (cut < 0) return taken;
    QList<SmithPolyline> kept;
    // Everything of the class up to cut goes, even a short polyline that would still fit; other
    // classes keep their order.
    for (qsizetype i = 0; i < m_polylines.size(); ++i)
        (i <= cut && m_polylines[i].itemClass == itemClass ? taken : kept).append(std::move(m_polylines[i]));
    m_polylines = std::move(kept);
    // Indices have shifted, so the next DrawTo starts afresh from m_pen. m_clearRevision does not
    // change here.
    m_openPolyline = -1;
    return taken;
}

void SmithItems::RemoveItemsByClass(int itemClass) {
    // Removing only symbols or texts leaves the revision as it was.
    if (m_polylines.removeIf([=](const SmithPolyline& p) { return p.itemClass == itemClass; }) > 0) ++m_clearRevision;
    m_symbols.removeIf([=](const SmithSymbol& s) { return s.itemClass == itemClass; });
    m_texts.removeIf([=](const SmithText& t) { return t.itemClass == itemClass; });
    m_openPolyline = -1;
}

int SmithItems::itemCount(int itemClass) const {
    int n = 0;
    for (const auto& p : m_polylines) n += p.itemClass == itemClass;
    for (const auto& s : m_symbols) n += s.itemClass == itemClass;
    for (const auto& t : m_texts) n += t.itemClass == itemClass;
    return n;
}

int SmithItems::pointCount(int itemClass) const {
    int n = 0;
    for (const auto& p : m_polylines)
        if (p.itemClass == itemClass) n += static_cast<int>(p.points.size());
    return n;
}

// The pointer refers into m_texts, so do not hold it across calls that add or remove texts.
const SmithText* SmithItems::findText(int itemClass, const QString& text) const {
    for (const SmithText& t : m_texts)
        if (t.itemClass == itemClass && t.text == text) return &t;
    return nullptr;
}

}  // namespace corvane

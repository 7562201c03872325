/*
 * Holds coloured texts in a flat list and redraws all of them at every paint, stretching the
 * list's coordinate range over the whole widget with y pointing up. A text takes the class and
 * colour that are current when it is added, so both have to be set beforehand. Adding and removing
 * texts does not repaint; callers finish a batch of changes with ShowGraf.
 */
#include "ui/display/smith_marker_list_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "display/smith_markers.h"

namespace corvane {

SmithMarkerListWidget::SmithMarkerListWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rcMarkersSC"));
}

void SmithMarkerListWidget::Text(double x, double y, const QString& text, int pointSize) {
    m_items.append(Item{m_classDefault, m_dataColor, QPointF(x, y), text, pointSize});
}

void SmithMarkerListWidget::ClearGraf() { m_items.clear(); }

void SmithMarkerListWidget::RemoveItemsByClass(int itemClass) {
    m_items.removeIf([=](const Item& i) { return i.itemClass == itemClass; });
}

void SmithMarkerListWidget::setChartColor(const QColor& color) {
    m_chartColor = color;
    update();
}

int SmithMarkerListWidget::itemCount(int itemClass) const {
    int n = 0;
    for (const Item& i : m_items) n += i.itemClass == itemClass;
    return n;
}

QStringList SmithMarkerListWidget::texts(int itemClass) const {
    QStringList out;
    for (const Item& i : m_items)
        if (i.itemClass == itemClass) out << i.text;
    return out;
}

QPointF SmithMarkerListWidget::textPosition(int itemClass, const QString& text) const {
    for (const Item& i : m_items)
        if (i.itemClass == itemClass && i.text == text) return i.pos;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return QPointF(nan, nan);
}

QFont SmithMarkerListWidget::textFont(int pointSize) const {
    QFont font = this->font();
    font.setPointSize(pointSize);
    // One list line in pixels: a widget 520 high gives 520 * 0.06 / 2.6 = 12. With no height there
    // is nothing to fit, and the font is returned at the size asked.
    const double linePitch = height() * kSmithLabelLine / (kSmithListHighY - kSmithListLowY);
    if (linePitch <= 0) return font;
    // Font heights do not scale exactly with the point size: step down until a line fits.
    double size = pointSize;
    while (QFontMetricsF(font).height() > linePitch && size > 1) {
        // The ratio jumps close to the fitting size, and the minimum step of 0.25 guarantees
        // progress, so the loop ends at a fitting size or at 1 point.
        size = std::max(1.0, std::min(size - 0.25, size * linePitch / QFontMetricsF(font).height()));
        font.setPointSizeF(size);
    }
    return font;
}

void SmithMarkerListWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_chartColor);
    const double sx = width() / (kSmithListHighX - kSmithListLowX);
    const double sy = height() / (kSmithListHighY - kSmithListLowY);
    for (const Item& i : m_items) {
        const QFont font = textFont(i.pointSize);
        p.setFont(font);
        p.setPen(i.color);
        const QFontMetricsF fm(font);
        const double x = (i.pos.x() - kSmithListLowX) * sx;
        const double y = (kSmithListHighY - i.pos.y()) * sy;
        // drawText expects the baseline. With ascent 9 and descent 3 it lies 3 pixels below the
        // item's y, which centres the text there.
        p.drawText(QPointF(x, y + (fm.ascent() - fm.descent()) / 2), i.text);
    }
}

void SmithMarkerListWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace corvane

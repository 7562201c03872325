/*
 * Paints a fixed schematic of a line with an inserted section, using only the widget's size, font
 * and palette. Every paint event works out all positions anew from these, so there is no state to
 * keep in step when the widget is resized. Horizontal places are fractions of the line that
 * remains beside the load box, while vertical ones are pixel offsets from the line's height.
 */
#include "ui/tools/series_section_diagram_widget.h"

#include <QPainter>

namespace corvane {

SeriesSectionDiagramWidget::SeriesSectionDiagramWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgSeriesSection"));
}

void SeriesSectionDiagramWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QFontMetrics fm(font());
    const double w = width(), h = height();
    const double y = h * 0.45;
    const double left = 8, right = w - 8;
    const double loadWidth = std::max(34.0, fm.horizontalAdvance(QStringLiteral("R + jX")) + 10.0);
    const double lineEnd = right - loadWidth;
    // Sections along the line: main line | section Z1 (L2) | main line (L1) | load.
    const double a = left + (lineEnd - left) * 0.30;
    // For a width of 300 and a load box of 60, lineEnd is 232, so a is 75.2 and b is 146.88.
    const double b = left + (lineEnd - left) * 0.62;
    const QPen thin(palette().text().color(), 2);
    const QPen thick(QColor(0xC0, 0x30, 0x30), 7);
    p.setPen(thin);
    p.drawLine(QPointF(left, y), QPointF(a, y));
    p.drawLine(QPointF(b, y), QPointF(lineEnd, y));
    p.setPen(thick);
    p.drawLine(QPointF(a, y), QPointF(b, y));
    p.setPen(thin);
    const QRectF load(lineEnd, y - 16, loadWidth, 32);
    p.drawRect(load);
    p.drawText(load, Qt::AlignCenter, QStringLiteral("R + jX"));

    // Draws with whatever pen is current, so the thin pen must be back in place before the calls
    // or the dimension lines come out thick and red.
    auto label = [&](double x0, double x1, const QString& above, const QString& below) {
        p.drawText(QRectF(x0, y - 12 - fm.height(), x1 - x0, fm.height()), Qt::AlignCenter, above);
        // A dimension line under the section with its length.
        const double dy = y + 14;
        p.drawLine(QPointF(x0, dy - 4), QPointF(x0, dy + 4));
        p.drawLine(QPointF(x1, dy - 4), QPointF(x1, dy + 4));
        p.drawLine(QPointF(x0, dy), QPointF(x1, dy));
        p.drawText(QRectF(x0, dy + 3, x1 - x0, fm.height()), Qt::AlignCenter, below);
    };
    p.drawText(QRectF(left, y - 12 - fm.height(), a - left, fm.height()), Qt::AlignCenter, QStringLiteral("Z0"));
    label(a, b, QStringLiteral("Z1"), QStringLiteral("L2"));
    label(b, lineEnd, QStringLiteral("Z0"), QStringLiteral("L1"));
    p.drawText(QRectF(left, y + 8, a - left, fm.height()), Qt::AlignLeft, QStringLiteral("to TX"));
}

}  // namespace corvane

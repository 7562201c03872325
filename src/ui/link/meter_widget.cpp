/*
 * Paints an analogue meter from scratch on each repaint: face, arc, ticks with labels, title, then
 * the needle. Only the value changes after construction; setValue() stores it and requests a
 * repaint. Scale and needle share the same start angle and sweep, so they stay aligned.
 */
#include "ui/link/meter_widget.h"

#include <QLocale>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace corvane {

namespace {
constexpr double kStartDegrees = 150;  // the lowest value
constexpr double kSweepDegrees = 120;
// Eight steps give nine marks. The number has to be even for a tick to fall on the middle value.
constexpr int kTicks = 8;
}  // namespace

MeterWidget::MeterWidget(const QString& title, double lowest, double highest, QWidget* parent)
    : QWidget(parent), m_title(title), m_lowest(lowest), m_highest(highest), m_value(lowest) {}

void MeterWidget::setValue(double value) {
    m_value = std::clamp(value, m_lowest, m_highest);
    update();
}

double MeterWidget::needleAngle(double value, double lowest, double highest) {
    // Avoids a division by zero on an empty scale; written as a negation, it also catches limits
    // that are NaN.
    if (!(highest > lowest)) return kStartDegrees;
    const double f = std::clamp((value - lowest) / (highest - lowest), 0.0, 1.0);
    // Angles fall as values rise. On a scale of 0 to 180, the value 45 gives f = 0.25 and 150 - 30
    // = 120 degrees.
    return kStartDegrees - f * kSweepDegrees;
}

void MeterWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(palette().mid().color(), 1));
    p.setBrush(QColor(0xFA, 0xF6, 0xE8));
    p.drawRoundedRect(face, 4, 4);

    const QFontMetricsF fm(font());
    // The pivot below the face's middle; the scale's radius fills the width and the height.
    const QPointF pivot(face.center().x(), face.bottom() - fm.height() - 4);
    // The height limit keeps a text line free above the arc for the middle label; the floor of 20
    // keeps the radius positive in a very small widget.
    const double radius = std::max(20.0, std::min(face.width() / 2 - 6, pivot.y() - face.top() - fm.height() - 4));
    const auto at = [&](double degrees, double r) {
        const double a = qDegreesToRadians(degrees);
        // The sine is subtracted because widget y grows downwards while the angles run
        // counter-clockwise.
        return QPointF(pivot.x() + r * std::cos(a), pivot.y() - r * std::sin(a));
    };

    p.setPen(QPen(Qt::black, 1.2));
    const QRectF arc(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
    // drawArc() counts in sixteenths of a degree, counter-clockwise: it starts at the right end,
    // 30 * 16 = 480, and spans 120 * 16 = 1920.
    p.drawArc(arc, qRound((kStartDegrees - kSweepDegrees) * 16), qRound(kSweepDegrees * 16));
    QLocale locale;
    for (int i = 0; i <= kTicks; ++i) {
        const double deg = kStartDegrees - kSweepDegrees * i / kTicks;
        // Ticks 0, 4 and 8 are long and labelled.
        const bool major = i % (kTicks / 2) == 0;
        p.drawLine(at(deg, radius), at(deg, radius - (major ? 8 : 4)));
        if (!major) continue;
        const double v = m_lowest + (m_highest - m_lowest) * i / kTicks;
        const QString label = locale.toString(v, 'g', 4);
        // The middle value above the arc, the end values under the ends of the scale.
        const QPointF c =
            i == kTicks / 2 ? at(deg, radius + fm.height() * 0.6) : at(deg, radius) + QPointF(0, fm.height() * 0.9);
        p.drawText(QRectF(c.x() - 30, c.y() - fm.height() / 2, 60, fm.height()), Qt::AlignCenter, label);
    }
    p.drawText(QRectF(face.left(), pivot.y() + 2, face.width(), fm.height() + 2), Qt::AlignCenter, m_title);

    p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 2));
    p.drawLine(pivot, at(needleAngle(m_value, m_lowest, m_highest), radius - 3));
    // The hub is drawn last to cover the needle's lower end.
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(pivot, 3, 3);
}

}  // namespace corvane

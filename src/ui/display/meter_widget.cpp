/*
 * Paints an analogue meter in two layers: a cached image of the parts that depend on size,
 * settings and full scale, then the needle, hub and figures on top at each repaint. The setters
 * only store state and schedule a repaint; a null image tells the next paint to rebuild the dial.
 * Both layers take their geometry from meterDial for the same widget size, which is why the needle
 * turns about the centre of the scale arc. Needle angles grow clockwise from the vertical and are
 * converted to Qt's convention only when an arc is drawn.
 */
#include "ui/display/meter_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace corvane {

namespace {

QColor toColor(chart::ColorRef c) { return QColor(chart::redOf(c), chart::greenOf(c), chart::blueOf(c)); }

// A Qt arc angle (degrees, counter-clockwise from 3 o'clock) of a needle angle.
double qtAngle(double needleDegrees) { return 90.0 - needleDegrees; }

QRectF circle(QPointF centre, double radius) {
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

// drawArc wants sixteenths of a degree and counts spans counter-clockwise, so a clockwise needle
// span is negated. From -45 to 45 the arc starts at 135 degrees (2160) and spans -90 (-1440).
void arc(QPainter& p, QPointF centre, double radius, double fromNeedle, double toNeedle) {
    const double start = qtAngle(fromNeedle);
    const double span = -(toNeedle - fromNeedle);
    p.drawArc(circle(centre, radius), static_cast<int>(std::lround(start * 16)),
              static_cast<int>(std::lround(span * 16)));
}

// Maps 0 to the left end of the sweep, 0.5 to the vertical and 1 to the right end; 0.25 gives
// minus half of kMeterHalfSweep.
double angleOfFraction(double f) { return -kMeterHalfSweep + 2 * kMeterHalfSweep * f; }

}  // namespace

// With this attribute Qt does not erase the background, so the dial image must cover each pixel,
// including the corners outside the rounded face.
MeterWidget::MeterWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void MeterWidget::setSettings(const MeterSettings& settings) {
    m_settings = settings;
    m_dial = QImage();
    update();
}

void MeterWidget::setValue(double value) {
    // NaN never equals itself, so without the second test setting NaN repeatedly would repaint
    // every time.
    if (value == m_value || (std::isnan(value) && std::isnan(m_value))) return;
    m_value = value;
    update();
}

void MeterWidget::setMaxValue(double maximum) {
    if (maximum == m_settings.scale.maximum) return;
    // Ticks and bands are derived from the scale, so a new full scale makes the dial image stale
    // and moves the needle as well.
    m_settings.scale.maximum = maximum;
    m_dial = QImage();
    update();
}

// The qualifier reaches the free function; the plain name would find this member instead.
double MeterWidget::needleAngle() const { return corvane::needleAngle(m_settings.scale, m_value); }

void MeterWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_dial = QImage();
}

// Works in logical coordinates, so the caller must set the image's pixel ratio before this opens a
// painter on it. The order is back to front: window colour, face, bands, scale, caption.
void MeterWidget::drawDial(QImage& image) const {
    const MeterDial d = meterDial(QSizeF(size()));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres and keeps it whole inside
    // the widget.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(toColor(m_settings.background));
    p.drawRoundedRect(face, 4, 4);

    // The coloured bands just inside the tick arc.
    for (const MeterBandArc& band : meterBandArcs(m_settings)) {
        QPen pen(toColor(band.colour), d.bandWidth);
        // The pen is as wide as the band and runs half a width inside the radius, so its outer
        // edge meets the tick arc. Qt's default square cap would push each band half a pen width
        // into its neighbour.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        arc(p, d.pivot, d.radius - d.bandWidth / 2, angleOfFraction(band.fromFraction),
            angleOfFraction(band.toFraction));
    }

    const QColor scale = toColor(m_settings.scaleColour);
    p.setPen(QPen(scale, 1.2));
    arc(p, d.pivot, d.radius, -kMeterHalfSweep, kMeterHalfSweep);
    QFont labelFont = font();
    // Qt rejects a pixel size of zero, which a very small dial would otherwise round to.
    labelFont.setPixelSize(std::max(1, static_cast<int>(std::lround(d.labelPixels))));
    p.setFont(labelFont);
    const QFontMetricsF fm(labelFont);
    const QLocale locale;
    for (const MeterTick& t : meterTicks(m_settings.scale)) {
        const double a = angleOfFraction(t.fraction);
        const double length = t.major ? d.tickLength : d.tickLength / 2;
        p.setPen(QPen(scale, t.major ? 1.6 : 1.0));
        p.drawLine(meterPoint(d, a, d.radius), meterPoint(d, a, d.radius - length));
        if (!t.major) continue;
        const QString label = meterTickLabel(t.value, locale);
        const QPointF c = meterPoint(d, a, d.labelRadius);
        const QRectF box(c.x() - fm.horizontalAdvance(label) / 2 - 1, c.y() - fm.height() / 2,
                         fm.horizontalAdvance(label) + 2, fm.height());
        p.drawText(box, Qt::AlignCenter, label);
    }

    QFont captionFont = font();
    captionFont.setPixelSize(std::max(1, static_cast<int>(std::lround(d.captionPixels))));
    captionFont.setBold(true);
    p.setFont(captionFont);
    p.setPen(toColor(m_settings.captionColour));
    const QFontMetricsF cm(captionFont);
    p.drawText(QRectF(0, d.captionCentre.y() - cm.height() / 2, width(), cm.height()), Qt::AlignCenter,
               m_settings.caption);
}

void MeterWidget::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // Compared in device pixels: 240 x 170 at a ratio of 1.5 needs 360 x 255, so moving to a
    // screen of another ratio also rebuilds the dial.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_dial.isNull() || m_dial.size() != pixels) {
        m_dial = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_dial.setDevicePixelRatio(ratio);
        drawDial(m_dial);
    }
    QPainter p(this);
    p.drawImage(0, 0, m_dial);
    p.setRenderHint(QPainter::Antialiasing);

    const MeterDial d = meterDial(QSizeF(size()));
    // The needle, from the pivot to just short of the tick arc, and its hub.
    const QPointF tip = meterPoint(d, needleAngle(), d.radius - d.tickLength * 0.3);
    // The floor keeps the needle visible on small meters: a radius of 100 would give 1.2, so 1.5
    // is used.
    p.setPen(QPen(QColor(20, 20, 20), std::max(1.5, d.radius * 0.012), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(d.pivot, tip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    const double hub = std::max(3.0, d.radius * 0.035);
    p.drawEllipse(d.pivot, hub, hub);

    // The value in figures on a patch of the face, so the needle never hides it.
    if (m_settings.valueDecimals >= 0) {
        QFont valueFont = font();
        valueFont.setPixelSize(std::max(1, static_cast<int>(std::lround(d.captionPixels * 0.8))));
        p.setFont(valueFont);
        const QFontMetricsF vm(valueFont);
        const QString text =
            std::isfinite(m_value) ? QLocale().toString(m_value, 'f', m_settings.valueDecimals) : QStringLiteral("-");
        const double w = vm.horizontalAdvance(text) + vm.height() * 0.6;
        const QRectF box(d.valueCentre.x() - w / 2, d.valueCentre.y() - vm.height() / 2, w, vm.height());
        // The pen is still NoPen from the hub, so the patch gets no outline.
        p.setBrush(toColor(m_settings.background));
        p.drawRoundedRect(box, 3, 3);
        p.setPen(toColor(m_settings.scaleColour));
        p.drawText(box, Qt::AlignCenter, text);
    }
}

}  // namespace corvane

#pragma once

// MeterWidget: an analogue panel meter (the SWR, impedance and field strength meters). The dial
// (face, coloured bands, scale arc, ticks and labels, caption) is drawn once into a cached image and
// redrawn only when the size, the settings or the full scale change; the needle (and the value in
// figures, where the settings ask for it) is painted over it. The geometry comes from
// display/meter_geometry.h: this class only paints.

#include <QImage>
#include <QWidget>

#include "display/meter_geometry.h"

namespace corvane {

class MeterWidget : public QWidget {
    Q_OBJECT
public:
    explicit MeterWidget(QWidget* parent = nullptr);

    void setSettings(const MeterSettings& settings);
    const MeterSettings& settings() const { return m_settings; }

    // The value the needle shows; outside the scale it stands at the scale's end.
    void setValue(double value);
    double value() const { return m_value; }
    // The full scale (the high end of the scale).
    void setMaxValue(double maximum);
    double maxValue() const { return m_settings.scale.maximum; }
    // Where the needle points now (degrees from the vertical).
    double needleAngle() const;

    QSize sizeHint() const override { return QSize(240, 170); }
    QSize minimumSizeHint() const override { return QSize(60, 45); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawDial(QImage& image) const;

    MeterSettings m_settings;
    double m_value = 0;
    QImage m_dial;  // cached face, bands, scale and caption; null when it must be redrawn
};

}  // namespace corvane

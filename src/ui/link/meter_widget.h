#pragma once

// An analogue meter (TMeter): a needle over an arc scale from the lowest to the highest value, with
// the title under the arc and the end and middle values at the scale.

#include <QString>
#include <QWidget>

namespace corvane {

class MeterWidget : public QWidget {
    Q_OBJECT
public:
    MeterWidget(const QString& title, double lowest, double highest, QWidget* parent = nullptr);

    // Held to the scale.
    void setValue(double value);
    double value() const { return m_value; }
    QString title() const { return m_title; }
    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }

    // The needle's angle in degrees, 150 (lowest, left) ... 30 (highest, right), counter-clockwise
    // from the positive x axis.
    static double needleAngle(double value, double lowest, double highest);

    QSize sizeHint() const override { return QSize(170, 110); }
    QSize minimumSizeHint() const override { return QSize(120, 80); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    double m_lowest;
    double m_highest;
    double m_value;
};

}  // namespace corvane

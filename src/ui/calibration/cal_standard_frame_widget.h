#pragma once

// One standard's frame of a calibration window: a group box holding the standard's chart (real
// readings in red, imaginary in blue, against the point number), an "I" label in red, a "Q" label in
// navy, the instruction label and the standard's button.

#include <QGroupBox>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace corvane {

// A small line chart of one standard's readings: x from 0 to the last point, y over a set range.
class CalStandardChart : public QWidget {
    Q_OBJECT
public:
    explicit CalStandardChart(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setAxisCaption(const QString& text);
    QString axisCaption() const { return m_axisCaption; }
    void setVerticalRange(double min, double max);
    double verticalMin() const { return m_yMin; }
    double verticalMax() const { return m_yMax; }
    // The readings of points 0 ... n - 1; the horizontal range becomes 0 ... n - 1.
    void setReadings(const QVector<float>& re, const QVector<float>& im);
    // Removes the readings; the horizontal range becomes 0 ... lastPoint (the steps to be measured).
    void clear(int lastPoint = 0);
    int horizontalEnd() const { return m_horizontalEnd; }
    const QVector<float>& realReadings() const { return m_re; }
    const QVector<float>& imaginaryReadings() const { return m_im; }
    int lastPoint() const { return m_re.isEmpty() ? 0 : static_cast<int>(m_re.size() - 1); }

    QSize sizeHint() const override { return {260, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QString m_axisCaption;
    double m_yMin = -1;
    double m_yMax = 1;
    int m_horizontalEnd = 0;
    QVector<float> m_re;
    QVector<float> m_im;
};

class CalStandardFrame : public QGroupBox {
    Q_OBJECT
public:
    CalStandardFrame(const QString& frameCaption, const QString& chartCaption, const QString& instruction,
                     const QString& buttonName, const QString& buttonText, QWidget* parent = nullptr);

    CalStandardChart* chart() const { return m_chart; }
    QPushButton* button() const { return m_button; }
    QLabel* instructionLabel() const { return m_instruction; }

private:
    CalStandardChart* m_chart;
    QLabel* m_instruction;
    QPushButton* m_button;
};

}  // namespace corvane

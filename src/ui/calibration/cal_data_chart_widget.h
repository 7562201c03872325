#pragma once

// The moving calibration's chart "Calibration data": a set's six rows of readings (open, short and
// load, real and imaginary parts) against frequency, each in its colour, with a legend under the plot.

#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>

namespace corvane {

class CalDataChart : public QWidget {
    Q_OBJECT
public:
    struct Trace {
        QString name;
        QColor colour;
        QVector<double> values;  // one per frequency
    };

    explicit CalDataChart(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setFrequencyRange(double low, double high);
    double frequencyLow() const { return m_fLow; }
    double frequencyHigh() const { return m_fHigh; }
    void setVerticalRange(double low, double high);
    double verticalLow() const { return m_yLow; }
    double verticalHigh() const { return m_yHigh; }
    void setData(const QVector<double>& frequencies, const QVector<Trace>& traces);
    // Removes the traces and the caption; the ranges return to their defaults.
    void clear();
    const QVector<Trace>& traces() const { return m_traces; }

    QSize sizeHint() const override { return {420, 300}; }
    QSize minimumSizeHint() const override { return {260, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    double m_fLow = 0;
    double m_fHigh = 1;
    double m_yLow = -1;
    double m_yHigh = 1;
    QVector<double> m_freq;
    QVector<Trace> m_traces;
};

}  // namespace corvane

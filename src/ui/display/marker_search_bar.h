#pragma once

// The searches of a marker window, under its pages: "To minimum" and "To maximum" of the curve
// chosen, and "Bandwidth" around the resonance at a level (the SWR ceiling of an antenna in
// reflection, the dB below the peak of a filter in transmission), with the band's read-out. The bar
// only asks; the program searches the sweep and places the markers of the page shown (the first of
// its two for an extreme, both for a band's edges).

#include <QWidget>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace corvane {

class MarkerSearchBar : public QWidget {
    Q_OBJECT
public:
    // curves: the chart trace table's indices the bar offers, with their captions; reflection: the
    // band is the SWR <= level band (else the band level dB below the peak).
    MarkerSearchBar(std::vector<std::pair<int, QString>> curves, bool reflection, QWidget* parent = nullptr);

    bool reflection() const { return m_reflection; }
    // The curve chosen (a trace table index), and choosing one of those offered.
    int curve() const;
    bool setCurve(int trace);
    // The SWR ceiling (reflection) or the dB below the peak (transmission).
    double level() const;
    void setLevel(double level);
    void setReadout(const QString& text);
    QString readout() const;

    QPushButton* btnToMinimum() const { return m_btnMin; }
    QPushButton* btnToMaximum() const { return m_btnMax; }
    QPushButton* btnBandwidth() const { return m_btnBand; }

signals:
    void toMinimumClicked(int trace);
    void toMaximumClicked(int trace);
    void bandwidthClicked(double level);

private:
    bool m_reflection;
    QComboBox* m_cbCurve = nullptr;
    QDoubleSpinBox* m_nioLevel = nullptr;
    QPushButton* m_btnMin = nullptr;
    QPushButton* m_btnMax = nullptr;
    QPushButton* m_btnBand = nullptr;
    QLabel* m_lblBand = nullptr;
};

}  // namespace corvane

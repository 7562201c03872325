#pragma once

// TfrmLC, caption "L/C values": the inductance or capacitance equivalent to the series reactance at
// the read-out point. It has no handlers of its own; the cartesian read-out and the Smith cursor
// fill it at every update.

#include <QWidget>
#include <optional>

class QLabel;

namespace corvane {

class TfrmLC : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLC(QWidget* parent = nullptr);

    // Reactance x (ohms) at f (MHz): L = x / (2π·f) µH shown when positive, C = −10⁶ / (2π·f·x) pF
    // shown when positive; the inductance field is visible when x ≥ 0, the capacitance field when
    // x ≤ 0.
    void showReactance(double fMHz, double x);
    // The same with the values already computed (a value left empty keeps the field's text).
    void showValues(bool inductanceVisible, bool capacitanceVisible, std::optional<double> inductanceUH,
                    std::optional<double> capacitancePF);

    QLabel* nlL() const { return m_nlL; }
    QLabel* nlC() const { return m_nlC; }
    bool inductanceShown() const;
    bool capacitanceShown() const;

private:
    QLabel* m_nlL = nullptr;
    QLabel* m_nlC = nullptr;
    QWidget* m_rowL = nullptr;
    QWidget* m_rowC = nullptr;
};

}  // namespace corvane

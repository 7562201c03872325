#pragma once

// "Sweep entry" (frmNumEntry): new start, stop, center, span and steps on the left, the pending values
// as read-outs on the right, "&Use" and "&Close". Not modal. The rules are SweepEntry's; this window
// reads its inputs, calls them and shows the read-outs.
//
// A typed value takes effect when its field is left or Enter is pressed (and, for a field still being
// edited, when "&Use" or "&Close" is pressed), so a half-typed number never counts.
//
// Below them, "Average N sweeps" (1 ... 100) sets how many sweeps the running average holds; it
// takes effect with "&Use", and shows the count in use whenever the window opens.

#include <QWidget>
#include <functional>

#include "setup/sweep_entry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace corvane {

class TfrmNumEntry : public QWidget {
    Q_OBJECT

public:
    TfrmNumEntry(Session& session, Messages& messages, QWidget* parent = nullptr);

    // Where a commit goes: the mode button, the chart axis and the sliders. Asked at each commit.
    void setTargetProvider(std::function<SweepEntryTarget()> provider) { m_targetProvider = std::move(provider); }

    // Loads the read-outs from the variables, empties and enables the inputs and shows the window
    // ("&Enter frequency and steps", "Enter frequency", the "s" key).
    void open();
    // Shows the variables in the read-outs (after a calibration set or the extender changed them).
    void refreshReadouts();
    // Reloads the read-outs from the variables and commits them as "&Use" does (the extender switch).
    void refreshAndUse();

    // "&Use" and "&Close".
    void btnUseClick();
    void btnCloseClick();

    // "Average N sweeps": the count in use (shown when the window opens), and the spin box.
    void setAverageSweeps(int n);
    int averageSweeps() const { return m_averageSweeps; }
    QSpinBox* nioAverage() const { return m_nioAverage; }

    const SweepEntry& entry() const { return m_entry; }
    // An input locked by the focus in the other pair: greyed and read-only; a click on it unlocks it
    // and locks the other pair.
    static bool isLocked(const QLineEdit* input);

signals:
    void committed();
    // "&Use" with another count in "Average N sweeps".
    void averageSweepsChanged(int n);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Field { Start, Stop, Center, Span, Steps };
    QLineEdit* makeInput(const QString& name, Field field);
    void applyInput(Field field);
    void applyPendingInputs();
    void resetInputs();
    void showReadouts();
    QLineEdit* input(Field field) const;
    static void setLocked(QLineEdit* input, bool locked);

    Session& m_session;
    Messages& m_messages;
    SweepEntry m_entry;
    std::function<SweepEntryTarget()> m_targetProvider;

    QLineEdit* m_nioStart = nullptr;
    QLineEdit* m_nioStop = nullptr;
    QLineEdit* m_nioCenter = nullptr;
    QLineEdit* m_nioSpan = nullptr;
    QLineEdit* m_nioSteps = nullptr;
    QLabel* m_nlFreqLow = nullptr;
    QLabel* m_nlFreqHigh = nullptr;
    QLabel* m_nlFreqCenter = nullptr;
    QLabel* m_nlSpan = nullptr;
    QLabel* m_nlSteps = nullptr;
    QSpinBox* m_nioAverage = nullptr;
    int m_averageSweeps = 1;
    QPushButton* m_btnUse = nullptr;
    QPushButton* m_btnClose = nullptr;
};

}  // namespace corvane

#pragma once

// "Cable length and velocity calculations" (frmCableLength): a tool window, not modal. "Calculate" in
// "Known velocity factor" sets MeasCableLength and starts a single sweep; "Calculate" in "Known cable
// length" sets MeasVelocity and does the same. While a flag is set, the end of every completed sweep
// runs the calculation (CalcAfterSweep, called by the main window) and narrows the sweep between the
// two phase crossings it used, so repeated sweeps refine the result. Closing the window clears both flags; the
// narrowed range stays. The calculation is runCableCalculations' (tools/cable_length.h).

#include <QWidget>

#include "setup/sweep_entry.h"
#include "tools/cable_length.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace corvane {

class Messages;
class Session;

// What the tool asks of the program.
class CableToolSweeps {
public:
    virtual ~CableToolSweeps() = default;
    // Starts a single sweep as "&Single sweep" does.
    virtual void startSingleSweep() = 0;
    // Where a narrowed range goes (the mode button, the chart axis, the sliders). Asked at each use.
    virtual SweepEntryTarget entryTarget() const = 0;
};

class TfrmCableLength : public QWidget {
    Q_OBJECT
public:
    // "Calculate" starts its sweep through `sweeps`, and a narrowed range goes to its entry target.
    TfrmCableLength(Session& session, Messages& messages, CableToolSweeps& sweeps, QWidget* parent = nullptr);

    void btnCalcLClick();
    void btnCalcVClick();
    // CalcLength and CalcVelocity: the end of a sweep while MeasCableLength or MeasVelocity is set.
    CableCalculationOutcome CalcAfterSweep();

    QDoubleSpinBox* nioVelocity() const { return m_nioVelocity; }
    QDoubleSpinBox* nioCableLength() const { return m_nioCableLength; }
    QLabel* nlLength() const { return m_nlLength; }
    QLabel* nlVelocity() const { return m_nlVelocity; }
    QPushButton* btnCalcL() const { return m_btnCalcL; }
    QPushButton* btnCalcV() const { return m_btnCalcV; }

signals:
    // A calculation found its two crossings and narrowed the sweep.
    void calculated(const CableCalculationOutcome& outcome);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Session& m_session;
    Messages& m_messages;
    CableToolSweeps& m_sweeps;
    QDoubleSpinBox* m_nioVelocity = nullptr;
    QDoubleSpinBox* m_nioCableLength = nullptr;
    QLabel* m_nlLength = nullptr;
    QLabel* m_nlVelocity = nullptr;
    QPushButton* m_btnCalcL = nullptr;
    QPushButton* m_btnCalcV = nullptr;
};

}  // namespace corvane

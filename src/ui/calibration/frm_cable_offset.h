#pragma once

// "Cable offset" (frmCableOffset): a length of cable between the reference plane and the device under
// test. Not modal, always on top. While "Use  cable offset  length" (cbUseCableOffset) is ticked, the
// correction of every sweep removes the cable's round-trip run time from each point, so the Smith
// chart, the traces, the read-outs and every export show the plane at the cable's far end; the group
// of fields is enabled only then. The three fields and the read-out are kept consistent by
// CableOffsetModel; "+" and "-" step the field of the chosen "Adjustment step". Nothing is stored:
// every start begins at 0 m, 0 ns and 0.66.

#include <QWidget>

#include "calibration/cable_offset.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace corvane {

class TfrmCableOffset : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCableOffset(QWidget* parent = nullptr);

    // What the correction passes to CableOffset for the next sweep.
    CableOffsetSettings correctionSettings() const;
    const CableOffsetModel& model() const { return m_model; }

    // The controls, for the program's tests.
    QCheckBox* cbUseCableOffset() const { return m_cbUse; }
    QDoubleSpinBox* nioMechLength() const { return m_nioMechLength; }
    QDoubleSpinBox* nioTid() const { return m_nioTid; }
    QDoubleSpinBox* nioVF() const { return m_nioVF; }
    QLabel* electricalLength() const { return m_numLab2; }
    QGroupBox* gbCableDelay() const { return m_gbCableDelay; }
    QButtonGroup* rgTidStep() const { return m_rgTidStep; }
    QPushButton* plusButton() const { return m_btnPlus; }
    QPushButton* minusButton() const { return m_btnMinus; }

    void cbUseCableOffsetClick();
    void btnPlusClick() { stepSelected(+1); }
    void btnMinusClick() { stepSelected(-1); }

signals:
    // The box or a value changed: the next sweep is corrected with the new settings.
    void settingsChanged();

private:
    void stepSelected(int direction);
    // Writes the model's values into the fields without setting off their handlers.
    void showModel();

    CableOffsetModel m_model;
    QCheckBox* m_cbUse = nullptr;
    QGroupBox* m_gbCableDelay = nullptr;
    QDoubleSpinBox* m_nioMechLength = nullptr;
    QDoubleSpinBox* m_nioTid = nullptr;
    QDoubleSpinBox* m_nioVF = nullptr;
    QLabel* m_numLab2 = nullptr;
    QButtonGroup* m_rgTidStep = nullptr;
    QPushButton* m_btnPlus = nullptr;
    QPushButton* m_btnMinus = nullptr;
};

}  // namespace corvane

#pragma once

// "Simple SOLT module settings" (frmSOLTSetting), modal: the delay and one-way electrical length of
// the open and short standards (frame "OSL Calibration Standard Setup", the load fixed at 50 ohms),
// and the through standard's transmission factor with its attenuation and its delay with its length
// (frame "THRU Calibration Standard Setup"). Each delay and its length follow one another. The open
// and short delays are what the moving calibration's "Delay" button corrects a set for; the through
// values are shown for the user's own reckoning. Nothing is stored between starts.

#include <QDialog>

#include "calibration/solt_settings.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace corvane {

class TfrmSOLTSetting : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSOLTSetting(QWidget* parent = nullptr);

    // The open and short standards' one-way delays.
    SoltStandards standards() const;

    QDoubleSpinBox* nioOpenDelay() const { return m_nioOpenDelay; }
    QDoubleSpinBox* nioOpenLen() const { return m_nioOpenLen; }
    QDoubleSpinBox* nioShortDelay() const { return m_nioShortDelay; }
    QDoubleSpinBox* nioShortLen() const { return m_nioShortLen; }
    QDoubleSpinBox* nioTF() const { return m_nioTF; }
    QDoubleSpinBox* nioTD() const { return m_nioTD; }
    QLabel* nlThruAttn() const { return m_nlThruAttn; }
    QLabel* nlTDLen() const { return m_nlTDLen; }

private:
    void showPair(const DelayLengthPair& pair, QDoubleSpinBox* delay, QDoubleSpinBox* length);
    void showThrough();

    DelayLengthPair m_open{kOpenMaxDelayPs, kOpenMaxLengthMm};
    DelayLengthPair m_short{kShortMaxDelayPs, kShortMaxLengthMm};
    QDoubleSpinBox* m_nioOpenDelay = nullptr;
    QDoubleSpinBox* m_nioOpenLen = nullptr;
    QDoubleSpinBox* m_nioShortDelay = nullptr;
    QDoubleSpinBox* m_nioShortLen = nullptr;
    QDoubleSpinBox* m_nioTF = nullptr;
    QDoubleSpinBox* m_nioTD = nullptr;
    QLabel* m_nlThruAttn = nullptr;
    QLabel* m_nlTDLen = nullptr;
    QPushButton* m_btnClose = nullptr;
};

}  // namespace corvane

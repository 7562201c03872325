#pragma once

// "Calibration - transmission": measures the open (crosstalk, no connection between the ports) and
// through standards into TraCal and saves the set to "CalibTransmission.dat". With the extender the
// readings are words 2k and 2k + 1, as in the reflection window.

#include "ui/calibration/frm_calibration_window.h"

namespace corvane {

class CalStandardFrame;

class TfrmTraCalib : public CalibrationWindow {
    Q_OBJECT
public:
    // Timers run on `clock`; dataFolder: the data folder whose lock guards the set file's changes.
    TfrmTraCalib(Session& session, Messages& messages, Clock& clock, QString calibrationFolder, QString dataFolder,
                 QWidget* parent = nullptr);

    QLineEdit* edtCommentT() const { return commentField(); }
    CalStandardFrame* openFrame() const { return m_open; }
    CalStandardFrame* throughFrame() const { return m_through; }

    void btnTraOpenClick();
    void btnTraThroughClick();
    void btnSaveTraClick() { saveClicked(); }

    void FillrcOpenT();
    void FillrcThroughT();
    void FillCharts() override;

protected:
    void clearCharts() override;
    void onStandardStored(int calSett) override;
    void onMeasuringChanged(bool measuring) override;
    void onLoadReturned() override;

private:
    void measureStandard(int calSett);

    CalStandardFrame* m_open;
    CalStandardFrame* m_through;
};

}  // namespace corvane

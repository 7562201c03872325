#pragma once

// "Calibration - reflection": measures the open, short and load standards into RefCal and saves the
// set to "CalibReflection.dat". The byte count follows every block of bytes that arrives.

#include "ui/calibration/frm_calibration_window.h"

namespace corvane {

class CalStandardFrame;

class TfrmRefCalib : public CalibrationWindow {
    Q_OBJECT
public:
    // Timers run on `clock`; dataFolder: the data folder whose lock guards the set file's changes.
    TfrmRefCalib(Session& session, Messages& messages, Clock& clock, QString calibrationFolder, QString dataFolder,
                 QWidget* parent = nullptr);

    QLineEdit* edtCommentR() const { return commentField(); }
    CalStandardFrame* openFrame() const { return m_open; }
    CalStandardFrame* shortFrame() const { return m_short; }
    CalStandardFrame* loadFrame() const { return m_loadStd; }

    void btnRefOpenClick();
    void btnRefShortClick();
    void btnRefLoadClick();
    void btnSaveRefClick() { saveClicked(); }

    void FillrcOpenR();
    void FillrcShortR();
    void FillrcLoadR();
    void FillCharts() override;

protected:
    void clearCharts() override;
    void onStandardStored(int calSett) override;
    void onMeasuringChanged(bool measuring) override;
    void onLoadReturned() override;

private:
    void measureStandard(int calSett);
    CalStandardFrame* frameOf(int calSett) const;
    void fill(int calSett);

    CalStandardFrame* m_open;
    CalStandardFrame* m_short;
    CalStandardFrame* m_loadStd;
};

}  // namespace corvane

#pragma once

// "Moving calibration" (frmOffset), modal: the last sweep's reflection on a Smith chart (scTrim),
// which "++"/"--" (0.5 ns) and "+"/"-" (0.05 ns) turn by a trial delay, and the active reflection
// set's readings on the chart "Calibration data" (rc). "Adjust calibration" moves the plane of a
// working copy of the set by the trial delay, "Delay" corrects the copy for the offset standards of
// the SOLT settings, and "Write calibration back" stores the copy as a new set and makes it the
// active one. Closing without writing back discards the copy. The logic is MovingCalibration's.
//
// Opened in reflection mode it takes the sweep and the set; in transmission mode it opens without
// data and its set buttons stay disabled.

#include <QDialog>
#include <QString>
#include <functional>

#include "calibration/moving_calibration.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace corvane {

class CalDataChart;
class Messages;
class Session;
class SmithChartWidget;

class TfrmOffset : public QDialog {
    Q_OBJECT
public:
    // dataFolder holds the lock of the set files; calibrationFolder holds the set files.
    TfrmOffset(Session& session, Messages& messages, QString dataFolder, QString calibrationFolder,
               QWidget* parent = nullptr);

    // The open and short delays of the SOLT settings window, for "Delay".
    void setSoltSource(std::function<SoltStandards()> source) { m_solt = std::move(source); }

    // Takes the sweep (or says that one is needed) and the active set, then opens the window with
    // open(): modal, without a nested event loop.
    void openFor(bool reflectionMode);

    // The buttons.
    void btnGetDataClick();
    void tryDelay(Extended seconds);  // "++", "+", "-", "--"
    void btnAdjustClick();
    void Button1Click();  // "Delay"
    void btnWriteBackClick();

    const MovingCalibration& logic() const { return m_logic; }
    SmithChartWidget* scTrim() const { return m_scTrim; }
    CalDataChart* rc() const { return m_rc; }
    QLabel* NumLab1() const { return m_numLab1; }
    QDoubleSpinBox* nioLen() const { return m_nioLen; }

signals:
    // The adjusted copy is the active set now (stored as set `setNumber`).
    void calibrationWrittenBack(const QString& comment, int setNumber);

protected:
    void done(int result) override;

private:
    QPushButton* makeButton(const QString& name, const QString& text, const QString& hint);
    void drawTrial();
    void drawCalibration();
    void showDelay();
    void enableSetButtons(bool on);

    Session& m_session;
    Messages& m_messages;
    QString m_dataFolder;
    QString m_calibrationFolder;
    std::function<SoltStandards()> m_solt;
    MovingCalibration m_logic;

    SmithChartWidget* m_scTrim = nullptr;
    CalDataChart* m_rc = nullptr;
    QLabel* m_numLab1 = nullptr;
    QDoubleSpinBox* m_nioLen = nullptr;
    QPushButton* m_btnAdjust = nullptr;
    QPushButton* m_btnDelay = nullptr;
    QPushButton* m_btnWriteBack = nullptr;
};

}  // namespace corvane

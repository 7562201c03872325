#pragma once

// "DDS calibration" (TfrmDDSCalib): the DDS reference clock by one of three methods, on the tabs
// "Simple" (the clock from the unit's label), "Normal" (a frequency counter reads a test frequency)
// and "Zero beat" (a receiver hears a standard frequency while Up and Down step the tuning word).
// Each "Save" stores the clock through storeDdsClock: the settings file and DDSClockMain together,
// so the next sweep, generator command and calibration use it. Every command to the instrument
// opens the window's own port, waits paDelay, sends, closes the port (the port waits paDelay before
// it opens again). "&Close" sends "99\r" and closes the window; closing it any other way does too.
//
// On show "Default  clock" and " DDS sys. clock" take DDSClockMain; the zero-beat word and clock
// keep their values from one opening to the next. A new "DUT  output" on the Zero beat tab sends the
// standard frequency and makes the zero-beat word the word of that frequency at the default clock.

#include <QDialog>
#include <QString>

#include "link/dds_calibration.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace corvane {

class Clock;
class Messages;
class NumIOWidget;
class SerialTransport;
class Session;
class TfrmHowToCalibrateDDS;
class TfrmHowToCalibrateDDSZeroBeat;
class WindowPort;

class TfrmDDSCalib : public QDialog {
    Q_OBJECT
public:
    // iniPath: the settings file the clock is stored in.
    // The port's waits run on `clock`.
    TfrmDDSCalib(Session& session, Messages& messages, Clock& clock, QString iniPath, QWidget* parent = nullptr);
    ~TfrmDDSCalib() override;

    void setPortName(const QString& name);
    WindowPort& port() { return *m_port; }
    const ZeroBeatTuning& zeroBeat() const { return m_zeroBeat; }

    // ---- Handlers ---------------------------------------------------------------------------
    void btnSaveSimpleClick();
    void btnSetFreqClick();
    void numIOMeasuredFreqChange();
    void btnSaveDDSNormalClick();
    void nioFrequencyChange();
    void btnDDSUpClick();
    void btnDDSDownClick();
    void btnSaveZeroBeatClick();
    void btnCloseClick();

    // ---- Controls ---------------------------------------------------------------------------
    QTabWidget* tabs() const { return m_tabs; }
    NumIOWidget* nioDDSClock() const { return m_nioDDSClock; }
    QPushButton* btnSaveSimple() const { return m_btnSaveSimple; }
    NumIOWidget* numDDSClock() const { return m_numDDSClock; }
    NumIOWidget* numIOCalibFreq() const { return m_numIOCalibFreq; }
    NumIOWidget* numIOMeasuredFreq() const { return m_numIOMeasuredFreq; }
    QLabel* numLabDDSFreq() const { return m_numLabDDSFreq; }
    QPushButton* btnSetFreq() const { return m_btnSetFreq; }
    QPushButton* btnSaveDDSNormal() const { return m_btnSaveNormal; }
    QPushButton* btnHelpNormal() const { return m_btnHelpNormal; }
    NumIOWidget* nioFrequency() const { return m_nioFrequency; }
    NumIOWidget* nioRate() const { return m_nioRate; }
    QLabel* nlFTW() const { return m_nlFTW; }
    QLabel* nlDDSSystemClk() const { return m_nlDDSSystemClk; }
    NumIOWidget* nioDefault() const { return m_nioDefault; }
    QPushButton* btnDDSUp() const { return m_btnUp; }
    QPushButton* btnDDSDown() const { return m_btnDown; }
    QPushButton* btnSaveZeroBeat() const { return m_btnSaveZeroBeat; }
    QPushButton* btnHelpZeroBeat() const { return m_btnHelpZeroBeat; }
    QPushButton* btnClose() const { return m_btnClose; }
    TfrmHowToCalibrateDDS* frmHowToCalibrateDDS() const { return m_help; }
    TfrmHowToCalibrateDDSZeroBeat* frmHowToCalibrateDDSZeroBeat() const { return m_helpZeroBeat; }

    // The clock " DDS sys. clock" shows (Normal tab).
    Extended normalClock() const { return m_normalClock; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QWidget* buildSimple();
    QWidget* buildNormal();
    QWidget* buildZeroBeat();
    NumIOWidget* field(double lowest, double highest, int decimals, double value, const char* name);
    void store(Extended clock);
    void stepZeroBeat(bool up);
    void showZeroBeat();
    void showNormalClock();
    void finishClose();

    Session& m_session;
    Messages& m_messages;
    QString m_iniPath;
    SerialTransport* m_transport;
    WindowPort* m_port;
    ZeroBeatTuning m_zeroBeat;
    Extended m_normalClock = 0;
    bool m_closing = false;

    QTabWidget* m_tabs = nullptr;
    NumIOWidget* m_nioDDSClock = nullptr;
    QPushButton* m_btnSaveSimple = nullptr;
    NumIOWidget* m_numDDSClock = nullptr;
    NumIOWidget* m_numIOCalibFreq = nullptr;
    NumIOWidget* m_numIOMeasuredFreq = nullptr;
    QLabel* m_numLabDDSFreq = nullptr;
    QPushButton* m_btnSetFreq = nullptr;
    QPushButton* m_btnSaveNormal = nullptr;
    QPushButton* m_btnHelpNormal = nullptr;
    NumIOWidget* m_nioFrequency = nullptr;
    NumIOWidget* m_nioRate = nullptr;
    QLabel* m_nlFTW = nullptr;
    QLabel* m_nlDDSSystemClk = nullptr;
    NumIOWidget* m_nioDefault = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
    QPushButton* m_btnSaveZeroBeat = nullptr;
    QPushButton* m_btnHelpZeroBeat = nullptr;
    QPushButton* m_btnClose = nullptr;
    TfrmHowToCalibrateDDS* m_help = nullptr;
    TfrmHowToCalibrateDDSZeroBeat* m_helpZeroBeat = nullptr;
};

}  // namespace corvane

#pragma once

// "Generator" (TfrmGenPro): both DDS outputs at fixed frequencies typed on a keypad, the phase of
// DET against DUT, the output power step and the DET level. Every change is sent at once (SendData)
// on the window's own port, which stays open until "&Close" stops the generator with " 99\r".
//
// The keypad: digits and "." collect the typed text, shown on the display rgOut chooses; "MHz"
// commits it (above 200 MHz: "The generator stops at 200MHz! Please enter a new value.", the output
// keeps its frequency) and sends; "C" clears the entry and blanks the display. The frequencies
// FrqDDS1 (DUT) and FrqDDS2 (DET) live as long as the window; each show empties the entry and
// blanks both displays.
//
// The window is opened with open() (modal, no nested event loop). Closing it in any way stops the
// generator first, as "&Close" does.

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <array>

#include "link/generator.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace corvane {

class Clock;
class Messages;
class MeterWidget;
class SerialTransport;
class Session;
class SevenSegmentWidget;
class WindowPort;

class TfrmGenPro : public QDialog {
    Q_OBJECT
public:
    // The port's waits run on `clock`.
    TfrmGenPro(Session& session, Messages& messages, Clock& clock, QWidget* parent = nullptr);
    ~TfrmGenPro() override;

    // The device of the window's port (the main window's port).
    void setPortName(const QString& name);
    WindowPort& port() { return *m_port; }

    // The command log (Memo3), line by line as SendData wrote it.
    const QStringList& log() const { return m_log; }
    const GeneratorSettings& settings() const { return m_settings; }

    // ---- Handlers ---------------------------------------------------------------------------
    void keypadPress(QChar key);  // btn0 ... btn9, btnDP
    void btnCClick();
    void btnMHzClick();
    void rgPowerClick(int index);
    void tbPhaseChange(int position);
    void tbdbDETChange(int position);
    void tbdBDUTChange(int position);
    void btnCloseClick();
    void SendData();

    // ---- Controls ---------------------------------------------------------------------------
    SevenSegmentWidget* ssDUT() const { return m_ssDUT; }
    SevenSegmentWidget* ssDET() const { return m_ssDET; }
    QRadioButton* rgOutDUT() const { return m_outDUT; }
    QRadioButton* rgOutDET() const { return m_outDET; }
    QLineEdit* numInput() const { return m_numInput; }
    QPushButton* digitButton(int digit) const { return m_digits[digit]; }
    QPushButton* btnDP() const { return m_btnDP; }
    QPushButton* btnMHz() const { return m_btnMHz; }
    QPushButton* btnkHz() const { return m_btnkHz; }
    QPushButton* btnC() const { return m_btnC; }
    QRadioButton* rgPowerItem(int index) const { return m_power[index]; }
    QSlider* tbPhase() const { return m_tbPhase; }
    QSlider* tbdbDET() const { return m_tbdbDET; }
    QSlider* tbdBDUT() const { return m_tbdBDUT; }
    MeterWidget* mPhase() const { return m_mPhase; }
    MeterWidget* mdBDET() const { return m_mdBDET; }
    MeterWidget* mdBDUT() const { return m_mdBDUT; }
    QLabel* nlPhase() const { return m_nlPhase; }
    QLabel* nldBDET() const { return m_nldBDET; }
    QLabel* nldBDUT() const { return m_nldBDUT; }
    QCheckBox* cbChain() const { return m_cbChain; }
    QPlainTextEdit* Memo3() const { return m_memo; }
    QPushButton* btnClose() const { return m_btnClose; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QWidget* buildDisplays();
    QWidget* buildKeypad();
    QWidget* buildPower();
    QWidget* buildLevels();
    SevenSegmentWidget* chosenDisplay() const;
    void showLevel(QLabel* label, double db);
    void onSent(const QStringList& note);
    void finishClose();

    Session& m_session;
    Messages& m_messages;
    SerialTransport* m_transport;
    WindowPort* m_port;
    GeneratorSettings m_settings;
    GeneratorKeypad m_keypad;
    QStringList m_log;
    bool m_closing = false;

    SevenSegmentWidget* m_ssDUT = nullptr;
    SevenSegmentWidget* m_ssDET = nullptr;
    QRadioButton* m_outDUT = nullptr;
    QRadioButton* m_outDET = nullptr;
    QLineEdit* m_numInput = nullptr;
    std::array<QPushButton*, 10> m_digits{};
    QPushButton* m_btnDP = nullptr;
    QPushButton* m_btnMHz = nullptr;
    QPushButton* m_btnkHz = nullptr;
    QPushButton* m_btnC = nullptr;
    std::array<QRadioButton*, kPowerItemCount> m_power{};
    QButtonGroup* m_powerGroup = nullptr;
    QSlider* m_tbPhase = nullptr;
    QSlider* m_tbdbDET = nullptr;
    QSlider* m_tbdBDUT = nullptr;
    MeterWidget* m_mPhase = nullptr;
    MeterWidget* m_mdBDET = nullptr;
    MeterWidget* m_mdBDUT = nullptr;
    QLabel* m_nlPhase = nullptr;
    QLabel* m_nldBDET = nullptr;
    QLabel* m_nldBDUT = nullptr;
    QCheckBox* m_cbChain = nullptr;
    QCheckBox* m_showLog = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPushButton* m_btnClose = nullptr;
};

// The colours of the frequency displays: committed frequencies in yellow, an entry (and the blank
// display) in grey.
inline const QColor kGeneratorDisplayColor(Qt::yellow);
inline const QColor kGeneratorEntryColor(0x80, 0x80, 0x80);

}  // namespace corvane

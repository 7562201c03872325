#pragma once

// The signal generator: the rules of the generator window (TfrmGenPro) and of the simple generator
// (TfrmGen), without widgets.
//
// In generator mode the instrument's two DDS outputs, DUT and DET, run at fixed frequencies. The
// generator command is seven lines (see protocol.h): mode 2, the tuning words of DUT and DET, the
// phase word of DET against DUT, the power code, the amplitude word of DET and that of DUT. " 99\r"
// stops it.
//
// Amplitude words. An output's amplitude word m sets its level 20·log10(m) dB above the word 1; the
// full scale is 60.2 dB, the word 1023 (10^(60.2/20) = 1023.3). A level L dB below full scale
// (L = −60.2 … 0, the DET slider's position / 10) therefore becomes
//     m = round(10^((60.2 + L) / 20)), kept within 1 … 1023,
// so 0 dB sends 1023, −6.0 dB sends 512, −60.2 dB sends 1, and a lower level never sends a larger
// word. The read-out of an output shows its attenuation below full scale, 60.2 − 20·log10(m) (0 when
// that is below 3 dB), plus the offset of the "Power output" step. The DUT output always gets the
// word 512, which reads as 6.0 dB.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/extended.h"

namespace corvane {

inline const QString kGeneratorOverRangeMessage =
    QStringLiteral("The generator stops at 200MHz! Please enter a new value.");
inline const QString kGeneratorFatalMessage =
    QStringLiteral("Fatal error with the USB communication! Is the Corvane connetted?");

constexpr double kGeneratorHighestMHz = 200.0;
constexpr double kAmplitudeFullScaleDb = 60.2;
constexpr int kAmplitudeFullScaleWord = 1023;
constexpr int kDutAmplitudeWord = 512;
// The level sliders run in tenths of a dB.
constexpr int kLevelSliderLowest = -602;
constexpr int kLevelSliderHighest = 0;
constexpr int kPhaseLowestDegrees = -180;
constexpr int kPhaseHighestDegrees = 180;
// Digits of the frequency displays: three before the point, six after it.
constexpr int kGeneratorDisplayDigits = 9;

// ---- "Power output" ----------------------------------------------------------------------------

constexpr int kPowerItemCount = 4;
// "0 dBm", "-6 dBm", "-12 dBm", "-18 dBm".
QStringList powerItems();
// 0, -6, -12, -18 dB for items 0 ... 3 (0 for anything else).
int powerOffsetDb(int powerIndex);
// The log label of the power line: "Power(0dBm): ", "Power(-6dBm): ", ...
QString powerLogLabel(int powerIndex);

// ---- Levels ------------------------------------------------------------------------------------

// The DET amplitude word of a level in dB below full scale (-60.2 ... 0; values outside are held
// to that range).
int detAmplitudeWord(double levelDb);
// What a level read-out shows for an output with amplitude word m (m >= 1).
double levelReadout(int amplitudeWord, int powerIndex);

// ---- SendData ----------------------------------------------------------------------------------

// What the generator window sends.
struct GeneratorSettings {
    Extended FrqDDS1 = 0;  // DUT output, MHz
    Extended FrqDDS2 = 0;  // DET output, MHz
    double phaseDegrees = 0;
    int powerIndex = 0;
    double detLevelDb = 0;
};

struct GeneratorTransmission {
    QList<QByteArray> lines;  // the seven lines
    QStringList log;          // the command log, as the window's log shows it
    double detReadout = 0;    // nldBDET after the send
    double dutReadout = 0;    // nldBDUT after the send
    QString error;            // the lines cannot be formed (no DDS clock, a frequency too large)
    bool ok() const { return error.isEmpty(); }
};

// The seven lines and the log of SendData with the DDS clock in MHz. The log is:
//   "DDSClock: K", "The following lines sent to Corvane:", "Mode:  2\r", "Raw FTW: <raw>",
//   "Freq 1:  <word>\r", "Raw FTW: <raw>", "Freq 2:  <word>\r", "Raw phase: <raw>", "Phase:  <word>\r",
//   "Power(0dBm):  3\r", "ACR1(DDS Q):  <m>\r", "ACR2(DDS I):  512\r"
// with K = 4294.967296 / clock and the raw values in general notation (up to 15 digits).
GeneratorTransmission generatorTransmission(const GeneratorSettings& settings, Extended ddsClockMain);

// ---- Keypad ------------------------------------------------------------------------------------

// Ten characters for the frequency display: the integer part zero-padded to three digits, a point and
// six decimals (7.5 -> "007.500000", .5 -> "000.500000").
QString generatorDisplayText(const QString& typedMHz);
// Nine blanks: the display of an output with nothing typed.
QString blankGeneratorDisplay();

// The text typed on the keypad and its commit with "MHz".
class GeneratorKeypad {
public:
    // A digit or ".". A second point, a seventh decimal or a fifth integer digit is not taken.
    void press(QChar key);
    // "C".
    void clear() { m_typed.clear(); }
    const QString& typed() const { return m_typed; }

    struct Commit {
        bool accepted = false;  // false: above 200 MHz, the output keeps its frequency
        Extended valueMHz = 0;
        QString display;  // generatorDisplayText of the value (accepted commits)
    };
    // "MHz": the typed value (empty text is 0 MHz); the typed text is emptied either way.
    Commit commitMHz();

private:
    QString m_typed;
};

// ---- Simple generator ----------------------------------------------------------------------------

// The simple generator's "ON" and "&Update": 2, the words of both frequencies, phase 0, power code 2,
// amplitude words 512 and 512. An error text instead when a word cannot be formed.
struct SimpleGeneratorCommand {
    QList<QByteArray> lines;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
SimpleGeneratorCommand simpleGeneratorCommand(Extended dutMHz, Extended detMHz, Extended ddsClockMain);

}  // namespace corvane

#pragma once

// The simulated instrument: the instrument's side of the line protocol, with no I/O of its own.
//
// The PC writes lines of a blank, a decimal value and a carriage return (" 1\r"); the instrument
// trims blanks, so the close string "99\r" without the blank is the same command. Commands, by
// their first line:
//
//   0, 1       sweep, transmission / reflection: 5 lines
//                mode; start tuning word; 0; number of points N; step tuning word
//              answer: N points of 8 bytes, four little-endian words w0 w1 w2 w3 with
//                re = (w0 − w2)/2, im = (w1 − w3)/2 (a differential detector: the common-mode
//                level cancels). Point i is at tuning word start + i·step (32-bit wrap-around).
//   6, 7       sweep through the extender, transmission / reflection: 5 lines
//                mode; start in 10 Hz; stop in 10 Hz; N; 0
//              answer: N points of 4 bytes, the words re and im.
//              The calibration window ends this command differently: its fourth line carries two
//              carriage returns (" N\r\r"), i.e. the fifth line is empty. The instrument tells the
//              two apart by that empty line and spaces the points as the sender files them:
//                fifth line " 0": point i at start + i·(stop − start)/N (last point below stop);
//                fifth line empty: point i at start + i·(stop − start)/(N − 1) (last point at stop).
//              Without the extender no such distinction is needed: the step word says it all.
//   2          generator: 7 lines: 2; word DUT; word DET; phase 0...16383; power code; amplitude
//              DET; amplitude DUT. No answer; the outputs run until the stop command.
//   99         stop: the generator outputs stop. No answer. (A sweep command stops them too.)
//   9          firmware query: answer 28 bytes, the firmware text padded with zero bytes.
//   8          battery query: answer 2 bytes, little-endian, volts = value · 6 / 1024.
//   others     ignored (logged).
// Empty lines outside the extender sweep's fifth line are ignored. A line that is not a decimal
// integer (or longer than 32 characters, or a value outside 0 ... 2^32 − 1) abandons the command
// being collected. A sweep with N outside 1 ... kMaxSweepPoints is not answered.
//
// DDS: the instrument's real reference clock is SimConfig::clockMHz (520.0026 MHz by default, a
// little off the nominal 520 MHz the PC assumes), so the real frequency of tuning word W is
// W · clockMHz / 2^32 and every point is slightly off its nominal frequency, as with real hardware.
// The extender takes frequencies, not words; its synthesiser runs from the same clock and is set
// by the firmware as if the clock were kNominalClockMHz, so its frequencies are off by the same
// ratio clockMHz / kNominalClockMHz.
//
// Bench instruments beside it, for the DDS clock calibration: a frequency counter on the DUT output
// (the real output frequency to 1 Hz, as a counter with a one-second gate reads it) and a receiver
// tuned to a chosen frequency, which hears the DUT output as a beat note of |f_out − f_rx|.
//
// Samples come from bridge_model.h with the device of dut_model.h and seeded Gaussian noise of
// SimConfig::noise A/D units (standard deviation of each reading's re and im).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <complex>
#include <cstdint>
#include <optional>

#include "sim/dut_model.h"

namespace corvane {

constexpr double kNominalClockMHz = 520.0;
constexpr double kDefaultSimClockMHz = 520.0026;
constexpr int kMaxSweepPoints = 10000;
constexpr int kFirmwareTextBytes = 28;
constexpr int kBatteryAnswerBytes = 2;

// Faults the instrument can be told to commit. Byte counts < 0 mean "off".
struct SimFaults {
    int stopAfterBytes = -1;   // each answer is cut after this many bytes
    int extraBytes = 0;        // this many extra random bytes are put into each answer ...
    int extraAtByte = -1;      // ... after this many of its bytes (< 0: at its end)
    bool stall = false;        // commands are taken but nothing is answered
    bool garbage = false;      // each answer's bytes are replaced by random bytes (same length) ...
    int garbageFromByte = 0;   // ... from this byte of the answer on
    int closeAfterBytes = -1;  // the line is closed after this many answer bytes in total
    // Each answer stops after this many bytes and the rest follows pauseMs later. The pause is the
    // pseudo-terminal server's (it keeps the time); the instrument's answer is whole.
    int pauseAfterBytes = -1;
    int pauseMs = 0;
};

struct SimConfig {
    QString dut = QString::fromLatin1(kDefaultDut);
    double clockMHz = kDefaultSimClockMHz;  // the DDS's real reference clock
    double noise = 1.5;                     // A/D units, standard deviation; 0 = no noise
    uint32_t seed = 1;                      // the same seed gives the same noise; see freshNoiseSeed()
    QString firmware = QStringLiteral("Corvane simulator fw 1.0");  // first 28 bytes are sent
    double batteryVolts = 4.9;
    SimFaults faults;
};

// A seed of its own for each start of a program. The noise continues from sweep to sweep within one
// instrument, but two instruments with the same seed repeat each other: a calibration measured in one
// run and the same standard swept in the next would read exactly the same samples (Γ = 1 exactly on
// the open, and a division by zero). The programs therefore seed each simulator afresh unless the
// user gives a seed, which repeats that run.
uint32_t freshNoiseSeed();

enum class SweepFraming {
    Normal,               // modes 0/1, or 6/7 ended by " 0"
    ExtenderCalibration,  // modes 6/7 ended by an empty line
};

// Everything about the last sweep answered, so tests can compare what the PC decodes with what the
// instrument meant.
struct SimSweep {
    int mode = -1;
    bool extender = false;
    SweepFraming framing = SweepFraming::Normal;
    QVector<int64_t> lineValues;  // the five values received (the empty fifth line as 0)
    int points = 0;
    QVector<double> nominalFreqMHz;               // frequency the PC intends (nominal 520 MHz clock)
    QVector<double> realFreqMHz;                  // frequency the instrument really measured at
    QVector<std::complex<double>> modelReadings;  // noise-free readings in A/D units (re, im)
    QVector<std::complex<double>> readings;       // exactly what the PC decodes from `words`
    QVector<uint16_t> words;                      // the answer's words before fault injection
};

struct SimGenerator {
    bool running = false;
    uint32_t wordDut = 0;
    uint32_t wordDet = 0;
    int phaseWord = 0;
    int powerCode = 0;
    int amplitudeDet = 0;
    int amplitudeDut = 0;
    double realFreqDutMHz = 0.0;
    double realFreqDetMHz = 0.0;
};

class SimInstrument {
public:
    // A malformed config.dut falls back to the default device; check names from users with
    // parseDut() (or use setConfig()/setDevice(), which refuse them) to report the problem.
    explicit SimInstrument(const SimConfig& config = SimConfig());

    // Sets everything at once; refuses (false, *error) a malformed device name and changes nothing.
    bool setConfig(const SimConfig& config, QString* error);
    const SimConfig& config() const { return m_config; }

    // Switches the device under test (takes effect for the next sweep).
    bool setDevice(const QString& name, QString* error);
    const DutSpec& device() const { return m_dut; }
    // Turns the device under test around (its ports swapped between the DUT and DET connectors):
    // the sweeps then measure its S22 and S12. Off at start; a new device keeps the setting.
    void setMirrored(bool mirrored) { m_mirrored = mirrored; }
    bool mirrored() const { return m_mirrored; }

    void setFaults(const SimFaults& faults) { m_config.faults = faults; }
    void setClockMHz(double clockMHz) { m_config.clockMHz = clockMHz; }
    void setNoise(double noise) { m_config.noise = noise; }
    void setSeed(uint32_t seed);

    // Bytes written by the PC in; the bytes the instrument answers out (often empty). Partial lines
    // are kept until their carriage return arrives.
    QByteArray feed(const QByteArray& bytes);

    // Forgets a half-received command and line (the line was closed, or fell silent mid-command).
    void resetParser();
    bool commandInProgress() const;

    // Set when the close-after fault has cut an answer: the transport must hang up the line.
    bool closeRequested() const { return m_closeRequested; }
    // A new line (reopened port): clears the request and the byte count of the close-after fault.
    void lineReopened();

    // Every complete line received, without its carriage return, as Latin-1 text (" 1", "99", "");
    // in a very long session the oldest lines are dropped (the latest 10000 at least stay).
    const QStringList& receivedLines() const { return m_receivedLines; }
    void clearLog() { m_receivedLines.clear(); }

    const SimSweep& lastSweep() const { return m_lastSweep; }
    // The last answer as the faults made it (before a pause splits it).
    const QByteArray& lastAnswer() const { return m_lastAnswer; }
    int sweepsAnswered() const { return m_sweepsAnswered; }
    const SimGenerator& generator() const { return m_generator; }

    // The real output frequency of tuning word W with the configured clock, in MHz.
    double realFrequencyMHz(uint32_t word) const;
    // The frequency counter on the DUT output: its real frequency in Hz, rounded to 1 Hz; nullopt
    // while the generator is off.
    std::optional<double> counterReadingHz() const;
    // The beat note a receiver tuned to receiverMHz hears from the DUT output, in Hz (not rounded);
    // nullopt while the generator is off.
    std::optional<double> beatHz(double receiverMHz) const;
    // Noise-free reading in A/D units (re, im) of the current device in `mode` (0, 1, 6, 7) at the
    // real frequency fMHz; the value a decoded reading scatters around.
    std::complex<double> modelReading(int mode, double realFreqMHz) const;
    // The words of a sweep answer at the given real frequencies (with noise from the instrument's
    // generator, so successive calls differ unless the noise is 0), and the readings they decode to.
    QVector<uint16_t> sweepWords(int mode, const QVector<double>& realFreqMHz,
                                 QVector<std::complex<double>>* readings = nullptr);

private:
    enum class Pending { None, Sweep, Generator };

    void handleLine(const QByteArray& line, QByteArray* answer);
    void startCommand(int64_t value, QByteArray* answer);
    void finishSweep(SweepFraming framing, QByteArray* answer);
    void finishGenerator();
    QByteArray applyFaults(QByteArray answer);
    double gaussian();
    uint32_t nextRandom();

    SimConfig m_config;
    DutSpec m_dut;
    bool m_mirrored = false;
    QByteArray m_partialLine;
    Pending m_pending = Pending::None;
    QVector<int64_t> m_values;
    QStringList m_receivedLines;
    SimSweep m_lastSweep;
    QByteArray m_lastAnswer;
    int m_sweepsAnswered = 0;
    SimGenerator m_generator;
    uint64_t m_rngState = 0;
    int64_t m_bytesSentOnLine = 0;
    bool m_closeRequested = false;
};

}  // namespace corvane

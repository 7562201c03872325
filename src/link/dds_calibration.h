#pragma once

// The DDS reference clock and its three calibration methods, without widgets (TfrmDDSCalib reads its
// fields and calls these).
//
// Every frequency the program sends is a tuning word 2^32 · f / clock, so the clock DDSClockMain of
// the session is the one place the clock lives: the sweep cycle, the calibration windows, the
// generators and the DDS window read it each time they form a command. storeDdsClock() is the one
// place a new clock is set: it writes "DDS"/"Clock" and DDSClockMain together, so a clock saved by
// any of the three methods is used by the very next sweep, generator command and calibration.
//
//   Simple:    the nominal clock from the unit's label (490 ... 525 MHz).
//   Normal:    the instrument emits a test frequency f, computed with a default clock c; a counter
//              reads the real frequency F. N = round(f · 10^6 · 4294.967296 / c) and the clock is
//              F · 2^32 / N.
//   Zero beat: the instrument emits a standard frequency f into a receiver; Up and Down step the
//              tuning word until the receiver hears zero beat, and the clock is f · 2^32 / word.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "core/extended.h"
#include "core/result.h"

namespace corvane {

class Session;

inline const QString kDdsClockSavedMessage = QStringLiteral("DDS clock parameter saved in the .ini-file!");
inline const QString kDdsSimpleText =
    QStringLiteral("Enter the DDS clock value (see the label on units's back, 500MHz or 520MHz).");

// Fields of the window: ranges, defaults and decimals.
constexpr double kSimpleClockLowestMHz = 490, kSimpleClockHighestMHz = 525, kSimpleClockDefaultMHz = 520;
constexpr int kSimpleClockDecimals = 3;
constexpr double kDefaultClockLowestMHz = 490, kDefaultClockHighestMHz = 600;
constexpr int kClockDecimals = 6;
constexpr double kTestFrequencyLowestMHz = 0.01, kTestFrequencyHighestMHz = 200, kTestFrequencyDefaultMHz = 100;
constexpr double kMeasuredLowestMHz = 0.01, kMeasuredHighestMHz = 201;
constexpr double kStandardLowestMHz = 0.1, kStandardHighestMHz = 200, kStandardDefaultMHz = 1;
constexpr int kStepRateLowest = 1, kStepRateHighest = 1000, kStepRateDefault = 25;
constexpr int kFrequencyDecimals = 6;
// The zero-beat word at first show: the word of 1 MHz at 520 MHz, 8259552.49.
constexpr Extended kInitialZeroBeatWord = 8259552.49L;
constexpr Extended kInitialZeroBeatClockMHz = 520.0L;

// trunc(f · 10^6 · 4294.967296 / c): the word the set-frequency commands send.
std::optional<std::int64_t> ddsSentWord(Extended freqMHz, Extended clockMHz);
// f · 10^6 · 4294.967296 / c, not rounded.
Extended exactTuningWord(Extended freqMHz, Extended clockMHz);

// The Normal method: N = round(f · 10^6 · 4294.967296 / c) (half to even), then F · 2^32 / N.
// nullopt when N is 0 or the clock is not a positive number.
std::optional<Extended> normalMethodClock(Extended measuredMHz, Extended testMHz, Extended defaultClockMHz);
// The Zero beat method: f · 2^32 / word; nullopt for a word of 0 or less.
std::optional<Extended> zeroBeatClock(Extended freqMHz, Extended word);

// The zero-beat tab's tuning word and clock, kept from one opening of the window to the next.
class ZeroBeatTuning {
public:
    // A new standard frequency: the word becomes the exact word of f at the clock c the command used
    // (so Up and Down step from the word the instrument is emitting), the clock becomes f · 2^32 / word.
    void setStandardFrequency(Extended freqMHz, Extended clockMHz);
    // "Up" lowers the word by rate (a lower output, a higher clock), "Down" raises it.
    void up(int rate) { step(-rate); }
    void down(int rate) { step(rate); }

    Extended word() const { return m_word; }
    Extended clockMHz() const { return m_clock; }
    Extended frequencyMHz() const { return m_freq; }
    // The word as sent: rounded to the nearest integer.
    std::int64_t sentWord() const;

private:
    void step(int delta);

    Extended m_freq = 1.0L;
    Extended m_word = kInitialZeroBeatWord;
    Extended m_clock = kInitialZeroBeatClockMHz;
};

// The lines of the DDS window's commands for an entered frequency and clock: the test frequency
// (Normal: power code 2) or the standard frequency (Zero beat: power code 3). An error text instead
// when the word cannot be formed.
Result<QList<QByteArray>> ddsTestFrequencyLines(Extended freqMHz, Extended clockMHz);
Result<QList<QByteArray>> ddsStandardFrequencyLines(Extended freqMHz, Extended clockMHz);

// Writes "DDS"/"Clock" into the settings file and sets DDSClockMain. A clock outside the range the
// settings file accepts (490 ... 600 MHz) is refused, as is a file that cannot be written; either
// way nothing changes and the message says why.
Status storeDdsClock(Session& session, const QString& iniPath, Extended clockMHz);

// The clock as the window and the tool show it: 6 decimals.
QString ddsClockText(Extended clockMHz);

}  // namespace corvane

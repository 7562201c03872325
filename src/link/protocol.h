#pragma once

// The instrument's line protocol: pure encoders and decoders, no I/O.
//
// Wire format
// -----------
// The PC sends ASCII command lines and never reads an acknowledgement. Every line is a blank (0x20),
// a decimal integer and a carriage return (0x0D): the value 1 is the three bytes 20 31 0D. Values
// that the program computes in floating point are truncated towards zero before they are written.
// Two strings break the pattern: the DDS window's close command, the bare "99\r", and the
// calibration windows' extender sweep, whose last line ends with two carriage returns.
//
// A sweep is five lines. Without the frequency extender (mode 0 transmission, 1 reflection):
// mode, start tuning word, 0, number of points, step tuning word. With the extender (mode 6
// transmission, 7 reflection): mode, start and stop frequency in units of 10 Hz, number of points, 0.
// A tuning word is 2^32 * f / clock, truncated; the step is the width divided by the number of
// points, so point i lies at start + i * (stop - start) / points.
//
// The instrument answers with one binary block and no end marker: per point four unsigned 16-bit
// words, low byte first (two words with the extender). Without the extender the reading of a point
// is re = (w0 - w2) / 2, im = (w1 - w3) / 2; with it re = w0, im = w1.
//
// Worked example: reflection, 800 steps, DDS clock 520 MHz, 0.01 ... 200 MHz.
//   sent:     " 1\r 82595\r 0\r 801\r 2062207\r"
//             (start word 0.01 MHz * 2^32 / 520 MHz = 82595.5 -> 82595; step word
//              (199.99 / 801) * 2^32 / 520 = 2062207.1 -> 2062207)
//   received: 801 * 8 = 6408 bytes. If point 0 arrives as 40 9C 30 75 20 4E B8 88, its words are
//             40000, 30000, 20000, 35000 and its reading is re = 10000, im = -2500.
//
// Encoders return their lines or the reason they cannot be formed, the decoder the reason it cannot
// decode; nothing here throws.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "core/extended.h"
#include "core/result.h"
#include "core/session.h"

namespace corvane::protocol {

// Lines to send, or the reason they cannot be formed (a DDS clock of zero, a value out of range).
using CommandLines = Result<QList<QByteArray>>;

// ---- Framing ---------------------------------------------------------------------------------------

// " <value>\r".
QByteArray line(std::int64_t value);

// A floating-point value truncated towards zero; nullopt when it is not finite or does not fit
// 64 bits (a value no instrument could take).
std::optional<std::int64_t> truncateTowardsZero(Extended value);

// ---- Sweep command -----------------------------------------------------------------------------

// 4294.967296 / DDSClockMain, kept in double precision (2^32 / 10^6 / clock[MHz]).
double ddsClockFactor(Extended ddsClockMain);

// Int(f * DDSClock * 1 000 000): the tuning word of f MHz.
std::optional<std::int64_t> startTuningWord(Extended freqMHz, double ddsClock);

// The step word of a sweep: width / points * DDSClock * 1 000 000, rounded to single precision,
// then truncated.
std::optional<std::int64_t> stepTuningWord(Extended freqStart, Extended freqStop, int points, double ddsClock);

// True for the four measurement modes 0, 1, 6, 7.
bool isSweepMode(int mode);
// 8 bytes per point in modes 0 and 1, 4 in modes 6 and 7, 0 for any other mode.
int bytesPerPoint(int mode);
// bytesPerPoint(mode) * (steps + 1): the length of the instrument's answer.
int expectedAnswerLength(int mode, int steps);

// The five lines of a sweep for modes 0, 1, 6, 7; no lines (and no error) for any other mode.
CommandLines sweepCommand(int mode, int steps, Extended freqStart, Extended freqStop, Extended ddsClockMain);

// The calibration windows' sweep. Its step is the width divided by steps (not points), the factor is
// computed once in double precision, and with the extender (modes 6, 7) it is four lines, the last
// being the number of points followed by two carriage returns. No lines for other modes.
CommandLines calibrationSweepCommand(int mode, int steps, Extended calibrationStart, Extended calibrationStop,
                                     Extended ddsClockMain);

// ---- Answer decoding ------------------------------------------------------------------------------

// RawData[i] = tmpRaw[2i] + 256 * tmpRaw[2i+1] for the words held by the first byteCount bytes
// (an odd last byte is left out). byteCount is clamped to the buffer.
void buildRawData(const std::array<std::uint8_t, kRawBytes>& tmpRaw, std::uint32_t byteCount,
                  std::array<std::uint16_t, kRawWords>& rawData);

// (a - b) / 2 of two unsigned words, rounded to single precision: halves occur.
float halfDifference(std::uint16_t a, std::uint16_t b);

// Frequency of point i: (stop - start) / (steps + 1) * i + start, in double precision.
double pointFrequency(Extended sweepStart, Extended sweepStop, int steps, int i);

// Where point i of a sweep lies when the instrument steps by the step word sent: sweepStart + i times
// the word's frequency step (stepWord * clock / 2^32 MHz), in double precision. The step word is a whole
// number, so on a narrow sweep the points lie measurably off pointFrequency (2 kHz in 800 steps: a
// word of 20.6 sent as 20, the middle point 30 Hz off); the sweep cycle files each point here. The
// start keeps the value asked for: its word is off by less than one step of the DDS (0.12 Hz).
double sweptPointFrequency(Extended sweepStart, std::int64_t stepWord, int i, Extended ddsClockMain);

// Fills MeasData.ReIm and MeasData.Freq for points 0 ... steps from RawData. Fails (and changes
// nothing) when the mode is not a sweep mode or steps is outside 0 ... kMaxSteps.
Status decodeSweep(const std::array<std::uint16_t, kRawWords>& rawData, int mode, int steps, Extended sweepStart,
                   Extended sweepStop, MeasDataType& meas);

// ---- Generator, DDS calibration, information --------------------------------------------------

// Mode number of the generator command.
constexpr int kGeneratorMode = 2;
// Amplitude word of an output at full level.
constexpr int kFullAmplitudeWord = 512;

// trunc(f * 1 000 000 * K), K = 4294.967296 / DDSClockMain in extended precision.
std::optional<std::int64_t> generatorTuningWord(Extended freqMHz, Extended ddsClockMain);

// The phase of output 2 against output 1 as a 14-bit word: negative angles get 360 added, then
// degrees * 16384 / 360 rounded to the nearest integer (45 -> 2048, -90 -> 12288).
std::int64_t phaseWord(double degrees);

// Code sent for the "Power output" items 0 dBm, -6, -12, -18 dBm (index 0 ... 3): 3, 1, 2, 0.
// Out-of-range indexes give the 0 dBm code.
int powerCode(int powerIndex);

// The seven generator lines: 2, word of output 1 (DUT), word of output 2 (DET), phase word, power
// code, amplitude word of the DET output, amplitude word of the DUT output.
QList<QByteArray> generatorCommand(std::int64_t wordDut, std::int64_t wordDet, std::int64_t phase, int power,
                                   std::int64_t amplitudeDet, std::int64_t amplitudeDut);

// " 99\r": stops the generator.
QByteArray stopCommand();

// trunc(f * 1 000 000 * 4294.967296 / clock) in extended precision: the DDS window's word.
std::optional<std::int64_t> ddsCalibrationWord(Extended freqMHz, Extended clockMHz);
// The DDS window's commands: both outputs at `word`, phase 0, amplitude words 255. The test frequency
// uses power code 2, the standard frequency and the stepped tuning word power code 3.
QList<QByteArray> ddsTestFrequencyCommand(std::int64_t word);
QList<QByteArray> ddsStandardFrequencyCommand(std::int64_t word);
// "99\r" without the leading blank: the DDS window's close command.
QByteArray ddsCloseCommand();

// " 9\r": asks for the firmware text; the answer is kFirmwareAnswerLength bytes.
QByteArray firmwareQuery();
constexpr int kFirmwareAnswerLength = 28;
// The firmware text: the first 28 bytes as 8-bit characters, ending at the first zero byte.
QString decodeFirmwareText(const QByteArray& answer);

// " 8\r": asks for the battery voltage; the answer is two bytes, low byte first.
QByteArray batteryQuery();
constexpr int kBatteryAnswerLength = 2;
// (b0 + 256 * b1) * 6 / 1024 volts; 0 when fewer than two bytes arrived.
double decodeBatteryVoltage(const QByteArray& answer);

}  // namespace corvane::protocol

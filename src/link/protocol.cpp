/*
 * Converts between the program's values and the instrument's wire format. Frequencies in MHz
 * become DDS tuning words, frequency / clock * 2^32, or units of 10 Hz in the extender modes; a
 * value that does not fit yields an empty optional or a failure. A received sweep goes through
 * buildRawData, which joins bytes into words, and then decodeSweep, which fills the measurement.
 * Nothing here remembers the command sent, so decoding needs the same mode and steps that the
 * command was built with.
 */
#include "link/protocol.h"

#include <algorithm>
#include <cmath>

namespace corvane::protocol {

namespace {

constexpr Extended kTwoPow32PerMega = 4294.967296L;  // 2^32 / 10^6
constexpr Extended kMega = 1000000.0L;

QString badValueText(const char* what) {
    return QStringLiteral("The %1 cannot be sent to the instrument: the value is out of range.")
        .arg(QString::fromLatin1(what));
}

bool validClock(Extended ddsClockMain) { return std::isfinite(ddsClockMain) && ddsClockMain > 0; }

QString clockError() { return QStringLiteral("The DDS clock must be a positive number of MHz."); }

QString stepsError(int steps) {
    return QStringLiteral("The number of steps must be between 0 and %1 (got %2).").arg(kMaxSteps).arg(steps);
}

// The lines after the mode without the extender: start tuning word, 0, number of points, step tuning
// word. The step is the width divided by stepDivisor.
Status appendTuningWords(QList<QByteArray>& lines, Extended freqStart, Extended freqStop, int points, int stepDivisor,
                         Extended ddsClockMain, const char* what) {
    // Must come first, since ddsClockFactor divides by the clock without a check of its own.
    if (!validClock(ddsClockMain)) return Status::failure(clockError());
    const double ddsClock = ddsClockFactor(ddsClockMain);
    const auto start = startTuningWord(freqStart, ddsClock);
    const auto step = stepTuningWord(freqStart, freqStop, stepDivisor, ddsClock);
    // Both words are tested before the first line is appended, so a failure adds nothing to the
    // list.
    if (!start || !step) return Status::failure(badValueText(what));
    lines << line(*start) << line(0) << line(points) << line(*step);
    return Status::success();
}

// The lines after the mode with the extender: start and stop in units of 10 Hz (the points line follows).
Status appendExtenderFrequencies(QList<QByteArray>& lines, Extended freqStart, Extended freqStop, const char* what) {
    // Fractions of 10 Hz are cut: 100 MHz becomes 10000000.
    const auto start10Hz = truncateTowardsZero(freqStart * kMega / 10);
    const auto stop10Hz = truncateTowardsZero(freqStop * kMega / 10);
    if (!start10Hz || !stop10Hz) return Status::failure(badValueText(what));
    lines << line(*start10Hz) << line(*stop10Hz);
    return Status::success();
}

}  // namespace

QByteArray line(std::int64_t value) {
    QByteArray bytes(" ");
    bytes += QByteArray::number(static_cast<qlonglong>(value));
    bytes += '\r';
    return bytes;
}

std::optional<std::int64_t> truncateTowardsZero(Extended value) {
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr Extended kLimit = 9223372036854775808.0L;
    // Casting a floating-point value that does not fit the integer type is undefined behaviour, so
    // NaN, infinities and too large values are sorted out before the cast.
    if (!std::isfinite(value) || value >= kLimit || value <= -kLimit) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(value));
}

// The factor is rounded to double here, while generatorTuningWord stays in Extended, so the two
// paths need not give the same word for one frequency.
double ddsClockFactor(Extended ddsClockMain) { return static_cast<double>(kTwoPow32PerMega / ddsClockMain); }

std::optional<std::int64_t> startTuningWord(Extended freqMHz, double ddsClock) {
    return truncateTowardsZero(freqMHz * static_cast<Extended>(ddsClock) * kMega);
}

std::optional<std::int64_t> stepTuningWord(Extended freqStart, Extended freqStop, int points, double ddsClock) {
    if (points <= 0) return std::nullopt;
    // The detour through float below changes large steps. With a 400 MHz clock, 100 MHz over 20
    // points is exactly 53687091.2, but the nearest float is 53687092, and that is the word sent.
    // Truncating the exact value would give 53687091.
    const Extended exact = (freqStop - freqStart) / points * static_cast<Extended>(ddsClock) * kMega;
    if (!truncateTowardsZero(exact)) return std::nullopt;  // also keeps the float conversion defined
    // The instrument's step word has always been formed from the single-precision value.
    return truncateTowardsZero(static_cast<float>(exact));
}

bool isSweepMode(int mode) {
    return mode == kModeTransmission || mode == kModeReflection || mode == kModeTransmissionExtender ||
           mode == kModeReflectionExtender;
}

// Without the extender a point is four 16-bit words, with it two. Any other mode gives 0, so code
// that divides by this must check isSweepMode first.
int bytesPerPoint(int mode) {
    if (mode == kModeTransmission || mode == kModeReflection) return 8;
    if (mode == kModeTransmissionExtender || mode == kModeReflectionExtender) return 4;
    return 0;
}

int expectedAnswerLength(int mode, int steps) {
    if (steps < 0) return 0;
    // A sweep of n steps has n + 1 points: 1000 steps at 8 bytes a point make 8008 bytes.
    return bytesPerPoint(mode) * (steps + 1);
}

CommandLines sweepCommand(int mode, int steps, Extended freqStart, Extended freqStop, Extended ddsClockMain) {
    // A mode that is no sweep gives an empty list rather than a failure, so a caller has to look
    // at the list as well.
    if (!isSweepMode(mode)) return QList<QByteArray>{};
    if (steps < 0 || steps > kMaxSteps) return CommandLines::failure(stepsError(steps));
    // The width is divided by the points, not the steps, so the last point lies one step before
    // the stop: 0 to 100 MHz with 99 steps runs in 1 MHz steps and ends at 99. pointFrequency
    // relies on the same division.
    const int points = steps + 1;
    QList<QByteArray> lines{line(mode)};
    constexpr const char* kWhat = "sweep frequency";
    if (bytesPerPoint(mode) == 8) {
        if (const Status s = appendTuningWords(lines, freqStart, freqStop, points, points, ddsClockMain, kWhat); !s)
            return CommandLines::failure(s.error());
    } else {
        if (const Status s = appendExtenderFrequencies(lines, freqStart, freqStop, kWhat); !s)
            return CommandLines::failure(s.error());
        // Here the points line comes before the 0; without the extender it comes after it.
        lines << line(points) << line(0);
    }
    return lines;
}

CommandLines calibrationSweepCommand(int mode, int steps, Extended calibrationStart, Extended calibrationStop,
                                     Extended ddsClockMain) {
    if (!isSweepMode(mode)) return QList<QByteArray>{};
    // The receive buffer holds 80001 bytes (10000 points of 8 bytes) and a set holds 10001 points.
    const int maxSteps = std::min(kRawBytes / bytesPerPoint(mode) - 1, kMaxCalPoints);
    // At least one step is needed because steps is the divisor of the step word. At 8 bytes a
    // point the buffer allows 80001 / 8 - 1 = 9999 steps.
    if (steps < 1 || steps > maxSteps)
        return CommandLines::failure(
            QStringLiteral("The number of calibration steps must be between 1 and %1 (got %2).")
                .arg(maxSteps)
                .arg(steps));
    const int points = steps + 1;
    QList<QByteArray> lines{line(mode)};
    constexpr const char* kWhat = "calibration frequency";
    if (bytesPerPoint(mode) == 8) {
        // Width over steps: the last calibration point lies on the stop frequency.
        if (const Status s =
                appendTuningWords(lines, calibrationStart, calibrationStop, points, steps, ddsClockMain, kWhat);
            !s)
            return CommandLines::failure(s.error());
    } else {
        if (const Status s = appendExtenderFrequencies(lines, calibrationStart, calibrationStop, kWhat); !s)
            return CommandLines::failure(s.error());
        // The calibration request with the extender ends with the points line and an extra CR.
        lines << line(points) + '\r';
    }
    return lines;
}

void buildRawData(const std::array<std::uint8_t, kRawBytes>& tmpRaw, std::uint32_t byteCount,
                  std::array<std::uint16_t, kRawWords>& rawData) {
    // The count is held to the size of both arrays. An odd last byte is dropped, and words past
    // the received ones keep their earlier contents.
    const std::uint32_t bytes = std::min<std::uint32_t>(byteCount, kRawBytes);
    const std::uint32_t words = std::min<std::uint32_t>(bytes / 2, kRawWords);
    // The low byte comes first: the bytes 16 and 2 give 16 + 256 * 2 = 528.
    for (std::uint32_t i = 0; i < words; ++i)
        rawData[i] = static_cast<std::uint16_t>(tmpRaw[2 * i] + 256u * tmpRaw[2 * i + 1]);
}

float halfDifference(std::uint16_t a, std::uint16_t b) {
    // Dividing by 2.0 keeps the half: 100 and 103 give -1.5.
    return static_cast<float>((static_cast<int>(a) - static_cast<int>(b)) / 2.0);
}

double pointFrequency(Extended sweepStart, Extended sweepStop, int steps, int i) {
    const double start = static_cast<double>(sweepStart);
    const double stop = static_cast<double>(sweepStop);
    // Nominal frequency, with the same divisor as sweepCommand and without the truncation of the
    // step word.
    return (stop - start) / (steps + 1) * i + start;
}

double sweptPointFrequency(Extended sweepStart, std::int64_t stepWord, int i, Extended ddsClockMain) {
    // Inverts the tuning word formula, so the truncation of the step shows. With a 400 MHz clock
    // the word 1073741 is 0.09999992 MHz, not 0.1, and the difference grows with i.
    const double step = static_cast<double>(static_cast<Extended>(stepWord) * ddsClockMain / 4294967296.0L);
    return static_cast<double>(sweepStart) + step * i;
}

Status decodeSweep(const std::array<std::uint16_t, kRawWords>& rawData, int mode, int steps, Extended sweepStart,
                   Extended sweepStop, MeasDataType& meas) {
    if (!isSweepMode(mode)) return Status::failure(QStringLiteral("Mode %1 is not a sweep mode.").arg(mode));
    // Both checks precede the loop, so a refused call leaves meas unchanged.
    if (steps < 0 || steps > kMaxSteps) return Status::failure(stepsError(steps));
    const bool extender = bytesPerPoint(mode) == 4;
    for (int i = 0; i <= steps; ++i) {
        if (extender) {
            meas.ReIm[0][i] = static_cast<float>(rawData[2 * i]);
            meas.ReIm[1][i] = static_cast<float>(rawData[2 * i + 1]);
        } else {
            // The two pairs are interleaved: words 0 and 2 form the first value, words 1 and 3 the
            // second.
            meas.ReIm[0][i] = halfDifference(rawData[4 * i], rawData[4 * i + 2]);
            meas.ReIm[1][i] = halfDifference(rawData[4 * i + 1], rawData[4 * i + 3]);
        }
        meas.Freq[i] = pointFrequency(sweepStart, sweepStop, steps, i);
    }
    return Status::success();
}

// Checks only that the word fits 64 bits. A negative frequency or one above the clock still gives
// a word, so the caller has to test the 32-bit range.
std::optional<std::int64_t> generatorTuningWord(Extended freqMHz, Extended ddsClockMain) {
    if (!validClock(ddsClockMain)) return std::nullopt;
    const Extended k = kTwoPow32PerMega / ddsClockMain;
    return truncateTowardsZero(freqMHz * kMega * k);
}

// A full turn is 16384 units: 1 degree is 45.51 and gives 46. Only one turn is added to a negative
// angle, so angles below -360 stay negative.
std::int64_t phaseWord(double degrees) {
    double p = degrees;
    if (p < 0) p += 360;
    // Round half to even, like the program's other roundings; integral angles never tie.
    return static_cast<std::int64_t>(std::nearbyint(p * 16384 / 360));
}

int powerCode(int powerIndex) {
    // The codes do not follow the order of the items. An index out of range gets the code of item
    // 0, in step with powerOffsetDb, which reports 0 dB for it.
    constexpr std::array<int, 4> kCodes{3, 1, 2, 0};
    if (powerIndex < 0 || powerIndex >= static_cast<int>(kCodes.size())) return kCodes[0];
    return kCodes[powerIndex];
}

// Writes the values as they come, without range checks; callers test the words first.
QList<QByteArray> generatorCommand(std::int64_t wordDut, std::int64_t wordDet, std::int64_t phase, int power,
                                   std::int64_t amplitudeDet, std::int64_t amplitudeDut) {
    return {line(kGeneratorMode), line(wordDut),      line(wordDet),     line(phase),
            line(power),          line(amplitudeDet), line(amplitudeDut)};
}

QByteArray stopCommand() { return line(99); }

std::optional<std::int64_t> ddsCalibrationWord(Extended freqMHz, Extended clockMHz) {
    if (!validClock(clockMHz)) return std::nullopt;
    // Multiplies by 2^32 before dividing by the clock, whereas generatorTuningWord divides first.
    // Rounding can differ between the two, and truncation can turn that into a difference of one.
    return truncateTowardsZero(freqMHz * kMega * kTwoPow32PerMega / clockMHz);
}

QList<QByteArray> ddsTestFrequencyCommand(std::int64_t word) { return generatorCommand(word, word, 0, 2, 255, 255); }

// Differs from the test command only in the power code: 3 belongs to item 0 in powerCode, 2 to
// item 2.
QList<QByteArray> ddsStandardFrequencyCommand(std::int64_t word) {
    return generatorCommand(word, word, 0, 3, 255, 255);
}

// Has no leading space, unlike the line from stopCommand.
QByteArray ddsCloseCommand() { return QByteArrayLiteral("99\r"); }

QByteArray firmwareQuery() { return line(9); }

QString decodeFirmwareText(const QByteArray& answer) {
    const QByteArray head = answer.left(kFirmwareAnswerLength);
    // The text ends at the first zero byte; without one, the whole head is used.
    const qsizetype zero = head.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? head : head.left(zero));
}

QByteArray batteryQuery() { return line(8); }

double decodeBatteryVoltage(const QByteArray& answer) {
    // A short answer reads as 0.0 V instead of raising an error.
    if (answer.size() < kBatteryAnswerLength) return 0.0;
    // The low byte comes first, and the casts stop bytes above 127 from counting as negative where
    // char is signed. The bytes 0 and 2 give 512, which is 3.0 V.
    const int value = static_cast<std::uint8_t>(answer[0]) + 256 * static_cast<std::uint8_t>(answer[1]);
    return value * 6.0 / 1024.0;
}

}  // namespace corvane::protocol

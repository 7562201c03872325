/*
 * Turns generator settings into the lines of the generator command, and keypad input into a
 * frequency in MHz. Both command builders take their tuning words from
 * protocol::generatorTuningWord and refuse a word outside 32 bits before they form a line, so a
 * result carries either lines or an error. The full builder also fills the log and the level
 * read-outs. The keypad collects text key by key until its commit parses it, checks the limit and
 * empties it.
 */
#include "link/generator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ini_file.h"
#include "link/protocol.h"

namespace corvane {

namespace {

constexpr int kMaxIntegerDigits = 4;  // 2000 is typed to be refused, 20000 is not a frequency
constexpr int kDisplayIntegerDigits = 3;
constexpr int kDisplayDecimals = 6;
constexpr int kSimplePowerCode = 2;
constexpr Extended kTwoPow32PerMega = 4294.967296L;

QString general(Extended value) { return formatLocaleReal(value); }

constexpr std::int64_t kHighestWord = 0xFFFFFFFFLL;  // the DDS takes 32-bit tuning words

// An empty optional means the word could not be computed at all; a negative word comes from a
// negative frequency and is refused too.
bool sendable(const std::optional<std::int64_t>& word) { return word && *word >= 0 && *word <= kHighestWord; }

// A tuning word needs 32 bits: the outputs reach just below the clock frequency.
QString tuningWordError(Extended ddsClockMain) {
    if (!std::isfinite(ddsClockMain) || ddsClockMain <= 0)
        return QStringLiteral("The DDS clock must be a positive number of MHz.");
    return QStringLiteral("The generator frequencies must lie below the DDS clock of %1 MHz.")
        .arg(formatLocaleReal(ddsClockMain));
}

}  // namespace

QStringList powerItems() {
    return {QStringLiteral("0 dBm"), QStringLiteral("-6 dBm"), QStringLiteral("-12 dBm"), QStringLiteral("-18 dBm")};
}

int powerOffsetDb(int powerIndex) {
    constexpr std::array<int, kPowerItemCount> kOffsets{0, -6, -12, -18};
    if (powerIndex < 0 || powerIndex >= kPowerItemCount) return 0;
    return kOffsets[powerIndex];
}

QString powerLogLabel(int powerIndex) { return QStringLiteral("Power(%1dBm): ").arg(powerOffsetDb(powerIndex)); }

int detAmplitudeWord(double levelDb) {
    // The lower bound keeps the exponent from going below zero, so the power is at least 1.
    // Example: -20 dB gives 10^(40.2 / 20) = 102.3, hence the word 102.
    const double level = std::clamp(levelDb, kLevelSliderLowest / 10.0, 0.0);
    const long word = std::lround(std::pow(10.0, (kAmplitudeFullScaleDb + level) / 20.0));
    return static_cast<int>(std::clamp<long>(word, 1, kAmplitudeFullScaleWord));
}

double levelReadout(int amplitudeWord, int powerIndex) {
    // The max keeps the logarithm away from zero. Word 512 gives 60.2 - 54.19 = 6.01 dB; word 1023
    // gives 0.002 dB, which the threshold below turns into 0.
    double a = kAmplitudeFullScaleDb - 20.0 * std::log10(std::max(1, amplitudeWord));
    if (a < 3) a = 0;
    return a + powerOffsetDb(powerIndex);
}

GeneratorTransmission generatorTransmission(const GeneratorSettings& settings, Extended ddsClockMain) {
    GeneratorTransmission out;
    if (!std::isfinite(ddsClockMain) || ddsClockMain <= 0) {
        out.error = tuningWordError(ddsClockMain);
        return out;
    }
    // k is the tuning word per Hz. With a 400 MHz clock it is 10.73741824, so 100 MHz has the raw
    // value 1073741824, a quarter of 2^32. The raw values serve the log only; the words sent are
    // the truncated ones.
    const Extended k = kTwoPow32PerMega / ddsClockMain;
    const Extended raw1 = settings.FrqDDS1 * 1000000.0L * k;
    const Extended raw2 = settings.FrqDDS2 * 1000000.0L * k;
    const std::optional<std::int64_t> word1 = protocol::generatorTuningWord(settings.FrqDDS1, ddsClockMain);
    const std::optional<std::int64_t> word2 = protocol::generatorTuningWord(settings.FrqDDS2, ddsClockMain);
    // This check must stay ahead of the dereferences of word1 and word2 below.
    if (!sendable(word1) || !sendable(word2)) {
        out.error = tuningWordError(ddsClockMain);
        return out;
    }
    // Repeats the wrap in protocol::phaseWord so that the log can show the phase before rounding:
    // -90 degrees becomes 270, which is 12288. A change to one must be made in the other.
    double p = settings.phaseDegrees;
    if (p < 0) p += 360;
    const double rawPhase = p * 16384 / 360;
    const std::int64_t phase = protocol::phaseWord(settings.phaseDegrees);
    const int power = protocol::powerCode(settings.powerIndex);
    const int detWord = detAmplitudeWord(settings.detLevelDb);

    // The frequency words go DUT first, but the amplitude words go DET first. The log below picks
    // the lines by index and depends on this order.
    out.lines = protocol::generatorCommand(*word1, *word2, phase, power, detWord, kDutAmplitudeWord);
    const QList<QByteArray>& l = out.lines;
    const auto sent = [](const char* label, const QByteArray& line) {
        return QString::fromLatin1(label) + QString::fromLatin1(line);
    };
    out.log << QStringLiteral("DDSClock: ") + general(k) << QStringLiteral("The following lines sent to Corvane:")
            << sent("Mode: ", l[0]) << QStringLiteral("Raw FTW: ") + general(raw1) << sent("Freq 1: ", l[1])
            << QStringLiteral("Raw FTW: ") + general(raw2) << sent("Freq 2: ", l[2])
            << QStringLiteral("Raw phase: ") + general(rawPhase) << sent("Phase: ", l[3])
            << powerLogLabel(settings.powerIndex) + QString::fromLatin1(l[4]) << sent("ACR1(DDS Q): ", l[5])
            << sent("ACR2(DDS I): ", l[6]);
    out.detReadout = levelReadout(detWord, settings.powerIndex);
    out.dutReadout = levelReadout(kDutAmplitudeWord, settings.powerIndex);
    return out;
}

QString generatorDisplayText(const QString& typedMHz) {
    // Works on the typed text rather than the parsed number, so surplus decimals are cut, not
    // rounded. Leading zeros go only while more than three integer digits remain: 0050.5 becomes
    // 050.500000.
    const qsizetype point = typedMHz.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? typedMHz : typedMHz.left(point);
    QString decimals = point < 0 ? QString() : typedMHz.mid(point + 1);
    while (whole.size() > kDisplayIntegerDigits && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    whole = whole.rightJustified(kDisplayIntegerDigits, QLatin1Char('0'));
    decimals = decimals.left(kDisplayDecimals).leftJustified(kDisplayDecimals, QLatin1Char('0'));
    return whole + QLatin1Char('.') + decimals;
}

QString blankGeneratorDisplay() { return QString(kGeneratorDisplayDigits, QLatin1Char(' ')); }

void GeneratorKeypad::press(QChar key) {
    const qsizetype point = m_typed.indexOf(QLatin1Char('.'));
    if (key == QLatin1Char('.')) {
        if (point < 0) m_typed += key;
        return;
    }
    // isDigit() also accepts digits of other scripts; the second test leaves only the ASCII ones.
    if (!key.isDigit() || key.unicode() > 127) return;
    if (point >= 0 ? m_typed.size() - point - 1 >= kDisplayDecimals : m_typed.size() >= kMaxIntegerDigits) return;
    m_typed += key;
}

GeneratorKeypad::Commit GeneratorKeypad::commitMHz() {
    const QString text = m_typed;
    // Emptied before the checks, so a refused entry does not linger in front of the next one.
    m_typed.clear();
    Commit c;
    Extended v = 0;
    // No text and a lone point skip the parser and leave v at 0, which is accepted and displayed
    // as 000.000000.
    if (!text.isEmpty() && text != QLatin1String(".") && !parseLocaleReal(text, &v)) return c;
    // Exactly 200 MHz still passes.
    if (v > kGeneratorHighestMHz) return c;
    c.accepted = true;
    c.valueMHz = v;
    c.display = generatorDisplayText(text);
    return c;
}

SimpleGeneratorCommand simpleGeneratorCommand(Extended dutMHz, Extended detMHz, Extended ddsClockMain) {
    SimpleGeneratorCommand out;
    const std::optional<std::int64_t> dut = protocol::generatorTuningWord(dutMHz, ddsClockMain);
    const std::optional<std::int64_t> det = protocol::generatorTuningWord(detMHz, ddsClockMain);
    if (!sendable(dut) || !sendable(det)) {
        out.error = tuningWordError(ddsClockMain);
        return out;
    }
    // Power code 2 is what protocol::powerCode gives for item 2, -12 dBm.
    out.lines = protocol::generatorCommand(*dut, *det, 0, kSimplePowerCode, protocol::kFullAmplitudeWord,
                                           protocol::kFullAmplitudeWord);
    return out;
}

}  // namespace corvane

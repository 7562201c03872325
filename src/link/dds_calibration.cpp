/*
 * Converts between frequencies, tuning words and the reference clock, and stores a newly found
 * clock. The calculations report unusable input as an empty optional, which the command builders
 * turn into an error text. ZeroBeatTuning keeps its frequency, word and clock in step by deriving
 * the clock from the word after each change. storeDdsClock() touches the session only once the
 * settings file has been saved.
 */
#include "link/dds_calibration.h"

#include <QFileInfo>
#include <cmath>

#include "core/data_folder_lock.h"
#include "core/ini_file.h"
#include "core/session.h"
#include "core/startup_settings.h"
#include "link/protocol.h"

namespace corvane {

namespace {

constexpr Extended kTwoPow32 = 4294967296.0L;
constexpr Extended kTwoPow32PerMega = 4294.967296L;

bool validClock(Extended clockMHz) { return std::isfinite(clockMHz) && clockMHz > 0; }

Result<QList<QByteArray>> linesFor(Extended freqMHz, Extended clockMHz, bool standard) {
    const std::optional<std::int64_t> word = ddsSentWord(freqMHz, clockMHz);
    // The word must fit 32 unsigned bits: a frequency equal to the clock would already give 2^32,
    // one too many.
    if (!word || *word < 0 || *word > 0xFFFFFFFFLL)
        return Result<QList<QByteArray>>::failure(
            QStringLiteral("The frequency cannot be sent with a default clock of %1 MHz.").arg(ddsClockText(clockMHz)));
    return standard ? protocol::ddsStandardFrequencyCommand(*word) : protocol::ddsTestFrequencyCommand(*word);
}

}  // namespace

std::optional<std::int64_t> ddsSentWord(Extended freqMHz, Extended clockMHz) {
    return protocol::ddsCalibrationWord(freqMHz, clockMHz);
}

Extended exactTuningWord(Extended freqMHz, Extended clockMHz) {
    return freqMHz * 1000000.0L * kTwoPow32PerMega / clockMHz;
}

std::optional<Extended> normalMethodClock(Extended measuredMHz, Extended testMHz, Extended defaultClockMHz) {
    if (!validClock(defaultClockMHz)) return std::nullopt;
    // A test frequency of 100 MHz at a default clock of 520 MHz gives N = 825955249; a counter
    // reading of 100.01 MHz then yields a clock of about 520.052 MHz.
    const Extended n = std::nearbyint(kTwoPow32PerMega / defaultClockMHz * testMHz * 1000000.0L);
    if (!(n > 0)) return std::nullopt;
    return measuredMHz * kTwoPow32 / n;
}

std::optional<Extended> zeroBeatClock(Extended freqMHz, Extended word) {
    // The negated comparison refuses NaN as well as 0 and negative words.
    if (!(word > 0) || !std::isfinite(word)) return std::nullopt;
    return freqMHz * kTwoPow32 / word;
}

void ZeroBeatTuning::setStandardFrequency(Extended freqMHz, Extended clockMHz) {
    if (!validClock(clockMHz)) return;
    m_freq = freqMHz;
    m_word = exactTuningWord(freqMHz, clockMHz);
    m_clock = zeroBeatClock(m_freq, m_word).value_or(m_clock);
}

// The word keeps its fraction while stepping; only sentWord() rounds. At 1 MHz, Up with rate 25
// takes 8259552.49 to 8259527.49, and the clock rises from 520 to about 520.001574 MHz.
void ZeroBeatTuning::step(int delta) {
    // The word stays at least 1: the clock divides by it.
    m_word = std::max<Extended>(1.0L, m_word + delta);
    m_clock = zeroBeatClock(m_freq, m_word).value_or(m_clock);
}

std::int64_t ZeroBeatTuning::sentWord() const { return static_cast<std::int64_t>(std::nearbyint(m_word)); }

Result<QList<QByteArray>> ddsTestFrequencyLines(Extended freqMHz, Extended clockMHz) {
    return linesFor(freqMHz, clockMHz, false);
}

Result<QList<QByteArray>> ddsStandardFrequencyLines(Extended freqMHz, Extended clockMHz) {
    return linesFor(freqMHz, clockMHz, true);
}

Status storeDdsClock(Session& session, const QString& iniPath, Extended clockMHz) {
    // NaN fails both comparisons and is refused here too.
    if (!(clockMHz >= kDdsClockLowestMHz && clockMHz <= kDdsClockHighestMHz))
        return Status::failure(
            QStringLiteral("The DDS clock %1 MHz lies outside %2 ... %3 MHz and was not saved: check the frequencies.")
                .arg(ddsClockText(clockMHz), formatLocaleReal(kDdsClockLowestMHz),
                     formatLocaleReal(kDdsClockHighestMHz)));
    // The settings file lies in the data folder, whose lock guards its changes.
    Result<DataFolderLock> lock = DataFolderLock::acquire(QFileInfo(iniPath).absolutePath());
    if (!lock) return Status::failure(lock.error());
    // Loaded only under the lock, so no other holder of it can change the file between this read
    // and the save.
    IniFile ini = IniFile::load(iniPath);
    ini.writeReal(QStringLiteral("DDS"), QStringLiteral("Clock"), clockMHz);
    const Status saved = ini.save();
    lock->release();
    if (!saved)
        return Status::failure(
            QStringLiteral("The DDS clock could not be saved to %1: %2").arg(iniPath, saved.error()));
    // The value as stored, so this run and the next start use the very same clock.
    Extended stored = clockMHz;
    // Should the text not parse back, the clock as given stands.
    if (!parseLocaleReal(formatLocaleReal(clockMHz), &stored)) stored = clockMHz;
    session.DDSClockMain = stored;
    return Status::success();
}

QString ddsClockText(Extended clockMHz) { return QString::number(static_cast<double>(clockMHz), 'f', kClockDecimals); }

}  // namespace corvane

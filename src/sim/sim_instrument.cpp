/*
 * Plays the instrument's side of the serial protocol: bytes are cut into lines at carriage
 * returns, lines are gathered into commands, and the binary answer is returned by the same feed()
 * call that completes them. A sweep takes its readings from the device and bridge models, adds
 * noise and packs them into 16-bit words. The configured faults come last and touch only the
 * outgoing bytes, so the recorded sweep keeps what was measured. Noise and fault bytes draw on one
 * random sequence, so the order of the draws is part of what a seed reproduces.
 */
#include "sim/sim_instrument.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "sim/bridge_model.h"

namespace corvane {

namespace {

constexpr int kMaxLineLength = 32;      // a longer line is noise, not a command
constexpr int kMaxLoggedLines = 20000;  // the log keeps the latest lines of a long session
constexpr int kSweepLines = 5;
constexpr int kGeneratorLines = 7;
constexpr double kTwoTo32 = 4294967296.0;

// Modes 0 and 6 measure transmission, 1 and 7 reflection; 6 and 7 are the extender's.
bool isSweepMode(int64_t v) { return v == 0 || v == 1 || v == 6 || v == 7; }
bool isExtenderMode(int mode) { return mode == 6 || mode == 7; }
bool isReflectionMode(int mode) { return mode == 1 || mode == 7; }

// A line's value: plain decimal digits within 0 ... 2^32 − 1, else false.
bool parseValue(const QByteArray& text, int64_t* value) {
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum. Leading zeros count
    // as digits, and a sign is refused.
    if (text.isEmpty() || text.size() > 10) return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > 0xFFFFFFFFLL) return false;
    *value = v;
    return true;
}

// Low byte first: 0x1234 goes out as 34 12.
void appendWord(QByteArray* out, uint16_t w) {
    out->append(char(w & 0xFF));
    out->append(char(w >> 8));
}

// Limits instead of wrapping, so an overdriven reading stays at the end of the range and does not
// jump to the other end.
uint16_t clampWord(double v) { return uint16_t(std::clamp<long long>(std::llround(v), kMinWord, kMaxWord)); }

}  // namespace

uint32_t freshNoiseSeed() {
    std::random_device device;
    // The clock is mixed in where the random device is deterministic.
    return device() ^ uint32_t(QDateTime::currentMSecsSinceEpoch() * 2654435761u);
}

SimInstrument::SimInstrument(const SimConfig& config) {
    QString error;
    if (!setConfig(config, &error)) {
        // A malformed device in the initial configuration falls back to the default device.
        SimConfig fallback = config;
        fallback.dut = QString::fromLatin1(kDefaultDut);
        setConfig(fallback, &error);
    }
}

bool SimInstrument::setConfig(const SimConfig& config, QString* error) {
    DutSpec device;
    // Parsed into a local first: a refused device leaves the configuration, the device and the
    // noise sequence untouched.
    if (!parseDut(config.dut, &device, error)) return false;
    m_config = config;
    m_dut = device;
    setSeed(config.seed);
    return true;
}

bool SimInstrument::setDevice(const QString& name, QString* error) {
    DutSpec device;
    if (!parseDut(name, &device, error)) return false;
    // Unlike setConfig(), this lets the noise sequence run on.
    m_dut = device;
    m_config.dut = device.name;
    return true;
}

void SimInstrument::setSeed(uint32_t seed) {
    m_config.seed = seed;
    m_rngState = 0x9E3779B97F4A7C15ULL ^ seed;
}

uint32_t SimInstrument::nextRandom() {
    // splitmix64: small, fast and the same on every platform, so a seed gives the same noise anywhere.
    uint64_t z = (m_rngState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

// Each call takes two draws, whatever the result, and returns a value of mean 0 and deviation 1.
// As u1 is never below about 2^-32, no value is larger than about 6.7 in size.
double SimInstrument::gaussian() {
    // Box–Muller; u1 is kept away from 0 so the logarithm is finite.
    const double u1 = (double(nextRandom()) + 1.0) / 4294967297.0;
    const double u2 = double(nextRandom()) / 4294967296.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

void SimInstrument::resetParser() {
    m_partialLine.clear();
    m_pending = Pending::None;
    m_values.clear();
}

bool SimInstrument::commandInProgress() const { return m_pending != Pending::None || !m_partialLine.isEmpty(); }

void SimInstrument::lineReopened() {
    // While this flag is set, applyFaults() returns nothing; clearing it lets the instrument
    // answer again. The byte count restarts with it, so closeAfterBytes applies to each line anew.
    m_closeRequested = false;
    m_bytesSentOnLine = 0;
    resetParser();
}

QByteArray SimInstrument::feed(const QByteArray& bytes) {
    QByteArray answer;
    for (char c : bytes) {
        if (c == '\r') {
            const QByteArray line = m_partialLine;
            m_partialLine.clear();
            handleLine(line, &answer);
        } else if (c == '\n') {
            // Line feeds are not part of the framing; a terminal may add them.
        } else if (m_partialLine.size() < kMaxLineLength) {
            m_partialLine.append(c);
        } else {
            // Runaway line: whatever command was being collected is abandoned; the rest of this line
            // is dropped up to its carriage return by marking it with a character no value contains.
            m_pending = Pending::None;
            m_values.clear();
            // The mark also restarts the length count. A very long line comes back here after
            // every 32 further characters and still begins with the mark, so parseValue() refuses
            // it.
            m_partialLine = QByteArray(1, '#');
        }
    }
    return applyFaults(answer);
}

void SimInstrument::handleLine(const QByteArray& line, QByteArray* answer) {
    // Dropping half the log at once spares moving the whole list for each new line.
    if (m_receivedLines.size() >= kMaxLoggedLines) m_receivedLines.remove(0, kMaxLoggedLines / 2);
    m_receivedLines << QString::fromLatin1(line);
    const QByteArray text = line.trimmed();
    if (text.isEmpty()) {
        // The calibration window ends an extender sweep with an empty fifth line.
        if (m_pending == Pending::Sweep && m_values.size() == kSweepLines - 1 && isExtenderMode(int(m_values[0]))) {
            // The zero stands in for the missing fifth value, so finishSweep() finds five entries.
            // In other states an empty line is skipped and the command keeps collecting.
            m_values.append(0);
            finishSweep(SweepFraming::ExtenderCalibration, answer);
        }
        return;
    }
    int64_t value = 0;
    // One bad line discards the whole command; the next valid value is then read as the start of a
    // new one.
    if (!parseValue(text, &value)) {
        m_pending = Pending::None;
        m_values.clear();
        return;
    }
    if (m_pending == Pending::None) {
        startCommand(value, answer);
        return;
    }
    // Inside a command a value is only collected: a 99 here is data and does not stop the
    // generator.
    m_values.append(value);
    if (m_pending == Pending::Sweep && m_values.size() == kSweepLines) {
        finishSweep(SweepFraming::Normal, answer);
    } else if (m_pending == Pending::Generator && m_values.size() == kGeneratorLines) {
        finishGenerator();
    }
}

void SimInstrument::startCommand(int64_t value, QByteArray* answer) {
    m_values.clear();
    if (isSweepMode(value)) {
        m_generator.running = false;  // a sweep takes the DDS over
        m_pending = Pending::Sweep;
        m_values.append(value);
    } else if (value == 2) {
        // Current generator settings stay in force until the seventh line has arrived.
        m_pending = Pending::Generator;
        m_values.append(value);
    } else if (value == 99) {
        m_generator.running = false;
    } else if (value == 9) {
        QByteArray text = m_config.firmware.toLatin1().left(kFirmwareTextBytes);
        text.append(QByteArray(kFirmwareTextBytes - text.size(), '\0'));
        answer->append(text);
    } else if (value == 8) {
        // 4.2 V gives 716.8, rounded to 717, and is sent as CD 02.
        const double counts = std::round(m_config.batteryVolts * 1024.0 / 6.0);
        appendWord(answer, uint16_t(std::clamp(counts, 0.0, 65535.0)));
    }
    // Any other value is not a command of this instrument and is ignored.
}

double SimInstrument::realFrequencyMHz(uint32_t word) const { return double(word) * m_config.clockMHz / kTwoTo32; }

std::optional<double> SimInstrument::counterReadingHz() const {
    if (!m_generator.running) return std::nullopt;
    return std::round(m_generator.realFreqDutMHz * 1e6);
}

std::optional<double> SimInstrument::beatHz(double receiverMHz) const {
    if (!m_generator.running) return std::nullopt;
    // In Hz before the difference: the two frequencies agree to many digits.
    const long double out = static_cast<long double>(m_generator.wordDut) * m_config.clockMHz * 1e6L / kTwoTo32;
    // The sign is dropped: 50 Hz above and 50 Hz below the signal give the same beat.
    return double(std::fabs(out - static_cast<long double>(receiverMHz) * 1e6L));
}

void SimInstrument::finishSweep(SweepFraming framing, QByteArray* answer) {
    // Holds mode, start, stop, point count and step, in that order; plain sweeps use the step,
    // extender sweeps the stop. The command is over from here on, even if the point count is
    // refused and nothing is answered.
    const QVector<int64_t> values = m_values;
    m_pending = Pending::None;
    m_values.clear();

    const int mode = int(values[0]);
    const int64_t points = values[3];
    if (points < 1 || points > kMaxSweepPoints) return;

    SimSweep sweep;
    sweep.mode = mode;
    sweep.extender = isExtenderMode(mode);
    sweep.framing = framing;
    sweep.lineValues = values;
    sweep.points = int(points);
    sweep.nominalFreqMHz.reserve(sweep.points);
    sweep.realFreqMHz.reserve(sweep.points);
    if (!sweep.extender) {
        const uint32_t start = uint32_t(values[1]);
        const uint32_t step = uint32_t(values[4]);
        for (int i = 0; i < sweep.points; ++i) {
            // For example, start 4294967290 and step 10 give 4 as the second word.
            const uint32_t word = start + uint32_t(i) * step;  // the DDS accumulates modulo 2^32
            sweep.nominalFreqMHz << double(word) * kNominalClockMHz / kTwoTo32;
            sweep.realFreqMHz << realFrequencyMHz(word);
        }
    } else {
        // Extender frequencies arrive in units of 10 Hz: 1000000 means 10 MHz.
        const double startMHz = double(values[1]) * 10.0 / 1e6;
        const double stopMHz = double(values[2]) * 10.0 / 1e6;
        // From 10 to 20 MHz with 5 points, calibration steps by 2.5 MHz and ends on 20, while a
        // normal sweep steps by 2 MHz and ends on 18. The lower limit of 1 keeps a single
        // calibration point from dividing by zero.
        const int divisions =
            framing == SweepFraming::ExtenderCalibration ? std::max(1, sweep.points - 1) : sweep.points;
        const double stepMHz = (stopMHz - startMHz) / divisions;
        for (int i = 0; i < sweep.points; ++i) {
            const double nominal = startMHz + i * stepMHz;
            sweep.nominalFreqMHz << nominal;
            // The nominal frequency assumes the nominal clock; a clock that is off shifts the real
            // one by the same ratio.
            sweep.realFreqMHz << nominal * m_config.clockMHz / kNominalClockMHz;
        }
    }
    sweep.modelReadings.reserve(sweep.points);
    for (double f : sweep.realFreqMHz) sweep.modelReadings << modelReading(mode, f);
    sweep.words = sweepWords(mode, sweep.realFreqMHz, &sweep.readings);

    answer->reserve(answer->size() + sweep.words.size() * 2);
    for (uint16_t w : sweep.words) appendWord(answer, w);
    m_lastSweep = sweep;
    ++m_sweepsAnswered;
}

void SimInstrument::finishGenerator() {
    m_generator.running = true;
    // The frequency words come DUT first, but the amplitudes further down come DET first.
    m_generator.wordDut = uint32_t(m_values[1]);
    m_generator.wordDet = uint32_t(m_values[2]);
    m_generator.phaseWord = int(m_values[3]);
    m_generator.powerCode = int(m_values[4]);
    m_generator.amplitudeDet = int(m_values[5]);
    m_generator.amplitudeDut = int(m_values[6]);
    m_generator.realFreqDutMHz = realFrequencyMHz(m_generator.wordDut);
    m_generator.realFreqDetMHz = realFrequencyMHz(m_generator.wordDet);
    m_pending = Pending::None;
    m_values.clear();
}

std::complex<double> SimInstrument::modelReading(int mode, double realFreqMHz) const {
    const bool extender = isExtenderMode(mode);
    const DutSParameters s = dutSParameters(m_dut, realFreqMHz);
    const std::complex<double> m = isReflectionMode(mode)
                                       ? reflectionReading(m_mirrored ? s.s22 : s.s11, realFreqMHz, extender)
                                       : transmissionReading(m_mirrored ? s.s12 : s.s21, realFreqMHz, extender);
    // Extender words carry each part directly and are unsigned, so the reading is moved to a
    // centre value. Plain readings stay signed, because sweepWords() sends them as differences.
    if (extender) return std::complex<double>(kExtenderCenter, kExtenderCenter) + m * kExtenderScale;
    return m * kReadingScale;
}

QVector<uint16_t> SimInstrument::sweepWords(int mode, const QVector<double>& realFreqMHz,
                                            QVector<std::complex<double>>* readings) {
    QVector<uint16_t> words;
    if (readings) readings->clear();
    if (!isSweepMode(mode)) return words;
    const bool extender = isExtenderMode(mode);
    words.reserve(realFreqMHz.size() * (extender ? 2 : 4));
    for (double f : realFreqMHz) {
        const std::complex<double> model = modelReading(mode, f);
        // The real part is drawn before the imaginary one, and draws are made even when the noise
        // is 0, so the random sequence advances by the same amount for each point.
        const double re = model.real() + m_config.noise * gaussian();
        const double im = model.imag() + m_config.noise * gaussian();
        if (extender) {
            const uint16_t wRe = clampWord(re);
            const uint16_t wIm = clampWord(im);
            words << wRe << wIm;
            if (readings) *readings << std::complex<double>(wRe, wIm);
            continue;
        }
        // Differential detector: w0 = level + a, w2 = level − b with a + b = 2·re, so that
        // (w0 − w2)/2 = re in steps of one half; the common level drifts with frequency.
        const long long level = std::llround(kMidWord + detectorDrift(f));
        const long long twiceRe = std::llround(2.0 * re);
        const long long twiceIm = std::llround(2.0 * im);
        // Integer division truncates towards zero, hence the separate negative branch. For re =
        // 10.3, twiceRe is 21 and reLow 10: w0 = level + 11, w2 = level − 10, read back as 10.5.
        // For −10.3, reLow is −11: w0 = level − 10, w2 = level + 11, read back as −10.5.
        const long long reLow = twiceRe >= 0 ? twiceRe / 2 : -((-twiceRe + 1) / 2);  // floor(twiceRe / 2)
        const long long imLow = twiceIm >= 0 ? twiceIm / 2 : -((-twiceIm + 1) / 2);
        const uint16_t w0 = clampWord(double(level + (twiceRe - reLow)));
        const uint16_t w1 = clampWord(double(level + (twiceIm - imLow)));
        const uint16_t w2 = clampWord(double(level - reLow));
        const uint16_t w3 = clampWord(double(level - imLow));
        words << w0 << w1 << w2 << w3;
        // Worked out from the limited words, so it holds what a client can recover, rounding and
        // clipping included.
        if (readings) *readings << std::complex<double>((int(w0) - int(w2)) / 2.0, (int(w1) - int(w3)) / 2.0);
    }
    return words;
}

QByteArray SimInstrument::applyFaults(QByteArray answer) {
    const SimFaults& f = m_config.faults;
    if (answer.isEmpty() || m_closeRequested) return {};
    if (f.stall) return {};
    if (f.garbage) {
        for (qsizetype i = std::max(0, f.garbageFromByte); i < answer.size(); ++i)
            answer[i] = char(nextRandom() & 0xFF);
    }
    // Cutting comes before inserting: an answer of 40 bytes with stopAfterBytes 30 and 2 extra
    // bytes leaves as 32.
    if (f.stopAfterBytes >= 0 && answer.size() > f.stopAfterBytes) answer.truncate(f.stopAfterBytes);
    if (f.extraBytes > 0) {
        QByteArray extra;
        for (int i = 0; i < f.extraBytes; ++i) extra.append(char(nextRandom() & 0xFF));
        const qsizetype at = f.extraAtByte < 0 ? answer.size() : std::min<qsizetype>(f.extraAtByte, answer.size());
        answer.insert(at, extra);
    }
    if (f.closeAfterBytes >= 0) {
        // The limit counts over the whole line, not per answer. With closeAfterBytes 100 and 60
        // bytes already sent, 40 remain: an answer of 30 passes, one of 40 passes whole and
        // requests the close, and a longer one is cut to 40.
        const int64_t room = std::max<int64_t>(0, f.closeAfterBytes - m_bytesSentOnLine);
        if (answer.size() >= room) {
            answer.truncate(qsizetype(room));
            m_closeRequested = true;
        }
    }
    m_bytesSentOnLine += answer.size();
    m_lastAnswer = answer;
    return answer;
}

}  // namespace corvane

#include "tools/sweep_averaging.h"

#include <algorithm>
#include <cstring>

#include "core/session.h"

namespace corvane {

namespace {

// FNV-1a over 64-bit words (the bytes left over one at a time): small, the same on every platform,
// and quick enough to run on every sweep.
class Fingerprint {
public:
    void addBytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, p + i, sizeof word);
            mix(word);
        }
        for (; i < size; ++i) mix(p[i]);
    }
    template <typename T>
    void add(const T& value) {
        addBytes(&value, sizeof value);
    }
    // An Extended by its value (the padding bytes of the 80-bit format hold nothing).
    void addReal(Extended value) { add(static_cast<double>(value)); }
    void addText(const QString& text) {
        add(text.size());
        addBytes(text.constData(), static_cast<size_t>(text.size()) * sizeof(QChar));
    }
    void addPoints(const CalArray& row, int points) {
        addBytes(row.data(), static_cast<size_t>(points) * sizeof(float));
    }
    std::uint64_t value() const { return m_hash; }

private:
    void mix(std::uint64_t v) {
        m_hash ^= v;
        m_hash *= 1099511628211ULL;
    }

    std::uint64_t m_hash = 14695981039346656037ULL;
};

void addHeader(Fingerprint& f, const HeaderTypeCal& h) {
    f.add(h.Mode);
    f.add(h.Steps);
    f.addReal(h.Start);
    f.addReal(h.Stop);
    f.addText(h.Comment);
}

// The points a set holds, within its arrays whatever its header says.
int setPoints(const HeaderTypeCal& h) { return std::clamp(h.Steps + 1, 0, kMaxCalPoints + 1); }

}  // namespace

std::uint64_t calibrationFingerprint(const Session& session, bool reflection) {
    Fingerprint f;
    f.add(reflection);
    if (reflection) {
        const RefCalibType& cal = session.RefCal;
        const int n = setPoints(cal.Header);
        addHeader(f, cal.Header);
        f.addPoints(cal.Freq, n);
        for (const CalReIm* standard : {&cal.OpenReIm, &cal.ShortReIm, &cal.LoadReIm})
            for (const CalArray& row : *standard) f.addPoints(row, n);
    } else {
        const TraCalibType& cal = session.TraCal;
        const int n = setPoints(cal.Header);
        addHeader(f, cal.Header);
        f.addPoints(cal.Freq, n);
        for (const CalReIm* standard : {&cal.OpenReIm, &cal.ThroughReIm})
            for (const CalArray& row : *standard) f.addPoints(row, n);
    }
    return f.value();
}

AveragingKey averagingKeyOf(const Session& session, bool reflection, bool cableOffset, Extended cableDelayNs) {
    AveragingKey key;
    if (reflection)
        key.mode = session.Extender ? kModeReflectionExtender : kModeReflection;
    else
        key.mode = session.Extender ? kModeTransmissionExtender : kModeTransmission;
    key.steps = session.StepsToScan;
    key.start = session.SweepStart;
    key.stop = session.SweepStop;
    key.calibration = calibrationFingerprint(session, reflection);
    key.cableOffset = reflection && cableOffset;
    key.cableDelayNs = key.cableOffset ? cableDelayNs : 0;
    return key;
}

void SweepAverager::setSweeps(int n) {
    m_sweeps = std::clamp(n, kMinSweeps, kMaxSweeps);
    while (count() > m_sweeps) m_history.pop_front();
}

void SweepAverager::restart() { m_history.clear(); }

void SweepAverager::add(const AveragingKey& key, std::span<Extended> re, std::span<Extended> im) {
    const size_t points = std::min(re.size(), im.size());
    if (key != m_key || (!m_history.empty() && m_history.back().size() != 2 * points)) {
        m_history.clear();
        m_key = key;
    }
    std::vector<double> sweep(2 * points);
    for (size_t i = 0; i < points; ++i) {
        sweep[2 * i] = static_cast<double>(re[i]);
        sweep[2 * i + 1] = static_cast<double>(im[i]);
    }
    if (m_sweeps <= 1) {
        // Nothing to average: the sweep stays as corrected, and is the whole history.
        m_history.clear();
        m_history.push_back(std::move(sweep));
        return;
    }
    if (count() >= m_sweeps) m_history.pop_front();
    m_history.push_back(std::move(sweep));
    if (count() == 1) return;

    // The mean is summed afresh from the kept sweeps each time, so no rounding accumulates over a
    // long run of sweeps.
    std::vector<Extended> sum(2 * points, 0);
    for (const std::vector<double>& s : m_history)
        for (size_t j = 0; j < 2 * points; ++j) sum[j] += s[j];
    const Extended k = count();
    for (size_t i = 0; i < points; ++i) {
        re[i] = sum[2 * i] / k;
        im[i] = sum[2 * i + 1] / k;
    }
}

void SweepAverager::filterCorrected(const Session& session, bool reflection, const CableOffsetSettings& cable,
                                    std::span<Extended> re, std::span<Extended> im) {
    add(averagingKeyOf(session, reflection, cable.use, cable.delayNs), re, im);
}

}  // namespace corvane

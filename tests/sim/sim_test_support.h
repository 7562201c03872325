#pragma once

// Small helpers shared by the simulator's tests: the PC's side of the line protocol, written out
// by hand so the tests do not depend on the link code they are meant to check against.

#include <QByteArray>
#include <QVector>
#include <complex>
#include <cstdint>
#include <initializer_list>

namespace corvane::simtest {

// " value\r" lines, back to back.
inline QByteArray lines(std::initializer_list<long long> values) {
    QByteArray out;
    for (long long v : values) out += ' ' + QByteArray::number(v) + '\r';
    return out;
}

// Tuning word of fMHz at the nominal 520 MHz clock, truncated.
inline long long tuningWord(double fMHz) { return static_cast<long long>(fMHz * 1e6 * 4294.967296 / 520.0); }

// The five lines of a normal-mode sweep (mode 0 or 1) of `points` points from startMHz on.
inline QByteArray normalSweep(int mode, double startMHz, double stopMHz, int points) {
    const float step = static_cast<float>((stopMHz - startMHz) / points * 4294.967296 / 520.0 * 1e6);
    return lines({mode, tuningWord(startMHz), 0, points, static_cast<long long>(step)});
}

// The five lines of an extender sweep (mode 6 or 7) as the main window sends it.
inline QByteArray extenderSweep(int mode, double startMHz, double stopMHz, int points) {
    return lines({mode, static_cast<long long>(startMHz * 1e5), static_cast<long long>(stopMHz * 1e5), points, 0});
}

// The calibration window's extender sweep: the fourth line ends with two carriage returns.
inline QByteArray extenderCalibrationSweep(int mode, double startMHz, double stopMHz, int points) {
    return lines({mode, static_cast<long long>(startMHz * 1e5), static_cast<long long>(stopMHz * 1e5), points}) + '\r';
}

inline QVector<uint16_t> wordsOf(const QByteArray& bytes) {
    QVector<uint16_t> words;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        words << uint16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    return words;
}

// The PC's decoding: 8 bytes per point, re = (w0 − w2)/2, im = (w1 − w3)/2; or 4 bytes, re and im.
inline QVector<std::complex<double>> decode(const QByteArray& bytes, bool extender) {
    const QVector<uint16_t> w = wordsOf(bytes);
    QVector<std::complex<double>> out;
    if (extender) {
        for (qsizetype i = 0; i + 1 < w.size(); i += 2) out << std::complex<double>(w[i], w[i + 1]);
    } else {
        for (qsizetype i = 0; i + 3 < w.size(); i += 4)
            out << std::complex<double>((int(w[i]) - int(w[i + 2])) / 2.0, (int(w[i + 1]) - int(w[i + 3])) / 2.0);
    }
    return out;
}

// Three-term one-port correction with ideal open (+1), short (−1) and load (0).
inline std::complex<double> correctOnePort(std::complex<double> mOpen, std::complex<double> mShort,
                                           std::complex<double> mLoad, std::complex<double> m) {
    const std::complex<double> e00 = mLoad;
    const std::complex<double> e11 = (mOpen + mShort - 2.0 * mLoad) / (mOpen - mShort);
    const std::complex<double> tracking = (mOpen - mLoad) * (1.0 - e11);
    const std::complex<double> x = m - e00;
    return x / (tracking + e11 * x);
}

}  // namespace corvane::simtest

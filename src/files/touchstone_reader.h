#pragma once

// Reading Touchstone S-parameter files of one port (".s1p") and two ports (".s2p") in the version
// 1.1 syntax, as circuit simulators, other analyzers and our own writers produce them:
//
//   ! comments start with "!", on a line of their own or after the data
//   # MHz S MA R 50          the option line: frequency unit (Hz, kHz, MHz, GHz), parameter (S),
//                            format (MA magnitude/angle, DB dB/angle, RI real/imaginary) and the
//                            reference resistance, in any order and case; GHz, S, MA and R 50 for
//                            what is left out
//   14.2  0.5  -123.4        one-port point: frequency and S11 as a pair of the format
//   14.2  0.5 -123.4  0.9 10  0.01 80  0.4 20   two-port point: frequency, S11, S21, S12, S22
//
// Blanks and tabs separate the values, lines end in CR LF, LF or CR. A two-port point may also be
// spread over several lines; the noise parameters a two-port file may carry after its points are
// passed over. Angles are in degrees.
//
// The reader refuses, naming the line and the reason: data before the option line, parameters
// other than S, a point with the wrong number of values, a value that is not a number,
// frequencies that do not rise, more points than a sweep holds, frequencies outside the
// instrument's range and a reference resistance that is not positive. Only the first option line
// counts; later ones are passed over as the format says.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <complex>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "core/session.h"

namespace corvane {

// The limits of a file the program reads: the points of the largest sweep, and the instrument's
// frequency range with the extender.
inline constexpr int kMaxTouchstonePoints = kMaxSteps + 1;
inline constexpr double kMinTouchstoneMHz = 0.01;
inline constexpr double kMaxTouchstoneMHz = 1500;
// Far more than a file of 8001 two-port points with comments takes; a larger device is refused
// before it is read.
inline constexpr qint64 kMaxTouchstoneBytes = 64 * 1024 * 1024;

using SParameter = std::complex<double>;

struct TouchstoneData {
    int ports = 1;
    double referenceOhms = 50;  // the values are relative to this resistance, as the file holds them
    std::vector<double> freqMHz;
    std::vector<SParameter> s11;
    std::vector<SParameter> s21;  // two-port files only, as s12 and s22
    std::vector<SParameter> s12;
    std::vector<SParameter> s22;

    int points() const { return static_cast<int>(freqMHz.size()); }
};

// The number of ports a file name's extension gives: 1 for ".s1p", 2 for ".s2p" (any case),
// 0 for any other name.
int touchstonePortsOf(const QString& fileName);

// Reads a whole file of `ports` ports (1 or 2). The bytes form is the entry point for fuzzing:
// any bytes at all give a value or a message, never a crash.
Result<TouchstoneData> readTouchstone(std::string_view bytes, int ports);
Result<TouchstoneData> readTouchstone(const QByteArray& bytes, int ports);
// Reads the device to its end; it must be open for reading.
Result<TouchstoneData> readTouchstone(QIODevice& in, int ports);

}  // namespace corvane

#pragma once

// Touchstone S-parameter files for circuit simulators: one-port ".s1p" files from the sweep held in
// the sweep record, and the two-port ".s2p" file combined from two passes of a reflection and a
// transmission sweep each (the device turned around between the passes).
//
// Every number has 8 decimals and "." whatever the locale; values are separated by four blanks;
// every line ends with CR LF. The caller opens the device for writing and owns the file name.

#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <complex>
#include <vector>

#include "core/session.h"
#include "files/text_output.h"

namespace corvane {

// The comment lines that follow the option line. Line breaks in the user's fields are written as
// blanks, so a field can never end the comment and start a line a simulator would read as data.
struct TouchstoneHeader {
    QString softwareVersion;  // the program's file version
    QString project;
    QString device;
    QString comment;
    QString date;  // today's date in the locale's short format
    QString time;  // the time in the locale's long format
    // Further comment lines after the time, each written as "!" and the note (how the data were
    // processed, such as smoothing); none by default.
    QStringList notes = {};

    // Header with date and time of the moment given, written the locale's way.
    static TouchstoneHeader stamped(const QString& softwareVersion, const QString& project, const QString& device,
                                    const QString& comment, const QDateTime& moment, const QLocale& locale);
};

// What a one-port file holds.
enum class S1pForm {
    S11MagnitudeAngle,  // "# MHz S MA R 50", the corrected reflection coefficient
    S11RealImaginary,   // "# MHz S RI R 50"
    S21MagnitudeAngle,  // "# MHz S MA R 50", the corrected transmission coefficient
};

// One-port file of points 0 ... lastPoint (the step setting StepsToScan): 8 header lines, then
// frequency and the two values of the chosen form per point.
Status writeS1p(QIODevice& out, const TouchstoneHeader& header, const MeasDataType& data, int lastPoint, S1pForm form);

using SValue = std::complex<Extended>;

// The four measurements of a two-port file. freq, s11 and s21 come from the first pass (device
// connected normally), s22 and s12 from the second pass (device mirrored).
struct TwoPortLists {
    std::vector<double> freq;  // MHz
    std::vector<SValue> s11;
    std::vector<SValue> s21;
    std::vector<SValue> s12;
    std::vector<SValue> s22;

    bool firstPassDone() const { return !freq.empty() && s11.size() == freq.size() && s21.size() == freq.size(); }
    bool complete() const { return firstPassDone() && s12.size() == freq.size() && s22.size() == freq.size(); }
};

// Values of points 0 ... lastPoint of the sweep record, for filling the two-port lists after a
// sweep. lastPoint outside 0 ... 8000 gives empty lists.
std::vector<double> sweepFrequencies(const MeasDataType& data, int lastPoint);
std::vector<SValue> reflectionValues(const MeasDataType& data, int lastPoint);    // RhoReIm
std::vector<SValue> transmissionValues(const MeasDataType& data, int lastPoint);  // RHOTra

// Two-port file: 8 header lines and the column title line, then per point the frequency and S11,
// S21, S12, S22 as magnitude and angle. Refused unless both passes hold one value per frequency.
Status writeS2p(QIODevice& out, const TouchstoneHeader& header, const TwoPortLists& lists);

}  // namespace corvane

#pragma once

// Limit lines: for each curve of the cartesian chart a small table of segments, each a frequency
// range with an upper and/or a lower value, and the test of a sweep against them.
//
// A segment's limit is flat: the same value from its start to its stop frequency, both ends
// included. A sloping mask is drawn as several segments. Where segments of one curve overlap, a
// point must keep within each of them. Points outside every segment are not tested.
//
// A point fails when its value lies above an upper or below a lower value, or is not a number.
// The verdict names the first failing point in frequency order over all the curves tested; a
// sweep none of whose points lies in a segment is not a pass (nothing was tested).
//
// The curves are those of the chart's trace table (cartesian_plot.h), in its order: SWR, "RL",
// "Ph RL", "Z", "Ph Z", "R", "X" in reflection, "TL", "Ph TL" in transmission; a sweep is tested
// against the curves of its mode.
//
// The tables are kept in section "Limit lines" of the settings file, each value a key of its own:
//     Test=1                      test every sweep (and draw the limits)
//     TL segments=2               the number of segments of a curve, 0 ... 20
//     TL 1 start=10.2             MHz
//     TL 1 stop=11.2              MHz
//     TL 1 upper=                 empty or missing: no upper value
//     TL 1 lower=-6
// and in limit files (corvane-cli sweep --limits FILE, the window's load and save), one segment
// per line, "." as decimal point, fields separated by commas, an empty field for a missing value,
// "#" starting a comment line:
//     # curve, start MHz, stop MHz, upper, lower
//     TL, 10.2, 11.2, , -6

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/result.h"
#include "core/session.h"
#include "display/cartesian_plot.h"

namespace corvane {

class IniFile;

constexpr int kLimitCurveCount = chart::kCartesianTraceCount;
constexpr int kMaxLimitSegments = 20;
constexpr double kLimitLowestMHz = 0.01;
constexpr double kLimitHighestMHz = 1500.0;
inline const QString kLimitSection = QStringLiteral("Limit lines");

// What a curve's limits are written as and may hold (the range of the window's value fields).
struct LimitCurveInfo {
    const char* key;      // in the settings keys and limit files: "SWR", "RL", "Ph RL", ...
    const char* caption;  // the curve menu's item: "SWR", "Return Loss", "Phase (RL)", ...
    const char* unit;
    bool reflection;
    double lowest;
    double highest;
    int decimals;  // shown in the window
};
const LimitCurveInfo& limitCurve(int curve);  // 0 ... kLimitCurveCount - 1, the trace table's index
// The curve of a key ("TL", "ph tl": letter case and blanks around it do not count); -1 for none.
int limitCurveByKey(const QString& key);

struct LimitSegment {
    double startMHz = 0;
    double stopMHz = 0;
    std::optional<double> upper;
    std::optional<double> lower;
    bool operator==(const LimitSegment&) const = default;
};

struct LimitTables {
    bool test = false;  // test (and draw) after every sweep
    std::array<std::vector<LimitSegment>, kLimitCurveCount> segments;
    bool operator==(const LimitTables&) const = default;
    // Whether any curve has a segment.
    bool any() const;
};

// Empty when the segment is sound: start and stop within 0.01 ... 1500 MHz with start below stop,
// an upper or a lower value (or both) within the curve's range, and the lower not above the upper.
QString checkSegment(int curve, const LimitSegment& segment);

struct LimitFailure {
    int curve = 0;
    int index = 0;  // sweep point
    double fMHz = 0;
    double value = 0;
    double limit = 0;  // the value crossed
    bool upper = false;
};

struct LimitVerdict {
    int testedPoints = 0;  // points that lay in at least one segment of a tested curve
    int failedPoints = 0;  // of those, the points outside a limit (a point counts once per curve)
    std::optional<LimitFailure> first;
    bool passed() const { return testedPoints > 0 && failedPoints == 0; }
    bool tested() const { return testedPoints > 0; }
};

// Tests points 0 ... steps of the sweep against the tables of the curves of the mode.
LimitVerdict checkLimits(const LimitTables& tables, const MeasDataType& meas, int steps, bool reflection);

// "PASS", "FAIL TL at 9.512 MHz" or "No limit applies" (for the status bar).
QString verdictText(const LimitVerdict& verdict, const QLocale& locale = QLocale());
// The same with the failing value and the limit: "FAIL: TL -12.3 dB below -6 dB at 9.512000 MHz".
QString verdictDetail(const LimitVerdict& verdict, const QLocale& locale = QLocale());

// The settings file. Reading checks every value against the range above: a segment with a refused
// value or an unsound combination is left out with a message in *refused; the others are kept.
LimitTables readLimitTables(const IniFile& ini, QStringList* refused = nullptr);
// Replaces the whole section with the tables.
void writeLimitTables(IniFile& ini, const LimitTables& tables);

// Limit files. Reading refuses the whole file at the first bad line, naming the line; the tables
// read have `test` set.
Result<LimitTables> parseLimitFile(const QByteArray& text);
QByteArray limitFileText(const LimitTables& tables);
// The same on disk: a file that cannot be read, or is larger than any limit file (64 kB), is refused
// naming it; writing replaces the file whole or leaves it as it was.
Result<LimitTables> readLimitFile(const QString& path);
Status writeLimitFile(const QString& path, const LimitTables& tables);

}  // namespace corvane

#pragma once

// Smith-chart markers: filling an entry of the marker table `MarkersSC`, the place of its block on
// the marker list beside the chart, the four list lines, and the sweep point nearest to a point of
// the Γ plane (a digit key with the mouse over the chart puts the marker where the user points).
// Pure logic; the Smith view draws what these return.

#include <QList>
#include <QLocale>
#include <QString>

#include "core/session.h"

namespace corvane {

// The marker list's coordinates: x from 0 to 5, y from -1.3 (bottom) to 1.3 (top).
inline constexpr double kSmithListLowX = 0.0;
inline constexpr double kSmithListHighX = 5.0;
inline constexpr double kSmithListLowY = -1.3;
inline constexpr double kSmithListHighY = 1.3;
// First block starts here; each of the four lines of a block is 0.06 below the previous one, so a
// block takes 0.24 and ten blocks fit above the bottom limit.
inline constexpr double kSmithLabelTop = 1.23;
inline constexpr double kSmithLabelLine = 0.06;
inline constexpr int kSmithLinesPerBlock = 4;
inline constexpr double kSmithLabelLimit = -1.0;  // a block starts only above this line
// Item classes of the Smith trace and of marker n (11 ... 20).
inline constexpr int kSmithTraceClass = 200;
inline constexpr int smithMarkerClass(int number) { return 10 + number; }

// Where a digit key's marker takes its values from: "M" the point of the cursor track bar, "F"
// the sweep point nearest to the mouse position on the chart.
enum class SmithMarkerSource { TrackBar, Mouse };

// Fills entry `entry` of the table from sweep point `point` of `meas`: freq, re, im, the
// normalised impedance Z50r + j·Z50i and Zr, Zi = 50 × those. Nr := entry + 1. InUse and atLine
// are left alone. `point` outside 0 ... kMaxSteps fills nothing and returns false.
bool FyllTabEntrySC(MarkSCType& table, int entry, const MeasDataType& meas, int point);

// The sweep point of 0 ... lastPoint whose Γ is nearest to re + j·im (the first of equals);
// -1 when lastPoint is negative. lastPoint is bounded to the arrays.
int nearestSweepPoint(const MeasDataType& meas, int lastPoint, double re, double im);

// One text of a marker block, left-justified at (x, y) of the list's coordinates.
struct SmithListText {
    double x = 0;
    double y = 0;
    QString text;
};

// The list entry of marker `number` from table entry `entry`, starting 0.06 below `top`:
// "(n) Freq:" with freq (3 decimals) "MHz"; "RHO: " with re ±j |im| (3 decimals); "Z50: " with
// Z50r ±j |Z50i| (3 decimals); "Z: " with Zr ±j |Zi| (1 decimal).
QList<SmithListText> smithMarkerListLines(const MarkSCType& table, int entry, int number, double top,
                                          const QLocale& locale);

// "a+jb" or "a-jb" with |b|, both with `decimals` decimals.
QString complexText(double re, double im, int decimals, const QLocale& locale);

// Where the block of entry `entry` goes. An entry in use is redrawn at its own line; a new one
// takes the running line `lblSmithY`, but never above the bottom of a block still in use, so two
// blocks never overlap (after a sweep start sets `lblSmithY` back to the top while kept markers
// remain listed, or after a block higher up was redrawn).
struct SmithBlockPlace {
    bool fits = false;  // false: the list is full, nothing is drawn
    double top = 0;     // the block's lines follow 0.06, 0.12, 0.18, 0.24 below this
};
SmithBlockPlace smithBlockPlace(const MarkSCType& table, int entry, double lblSmithY);

// Places the block of entry `entry` in the table: sets its atLine (for a new entry) and returns
// the list lines; advances `lblSmithY` past a new block. Returns an empty list when the list is
// full (the entry stays filled and not in use). Marks the entry in use when drawn.
QList<SmithListText> placeSmithMarkerBlock(MarkSCType& table, int entry, double& lblSmithY, const QLocale& locale);

}  // namespace corvane

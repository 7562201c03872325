#pragma once

// Cartesian markers: filling a marker's table entry from the read-out texts (FyllTabEntry), and
// planning what placing it draws (PlasserMarker with PlasserMerke, PlasserVerdier and
// PlasserRefXogVerdi): the symbols on the frequency axis and on the traces, and the label block in
// one of the two label columns, whose line counters this code moves. The plan is applied to the chart
// by the display code; nothing here needs a display.

#include <QLocale>
#include <QString>
#include <vector>

#include "core/session.h"
#include "display/chart_readout.h"
#include "display/chart_types.h"

namespace corvane::chart {

// Label columns: "H" is the right-hand column, "V" the left-hand one.
enum class LabelSide { Right, Left };

constexpr int kLabelTopLine = 99;      // first line of both columns
constexpr int kLabelLowestStart = 16;  // a block may start only at this line or above
constexpr int kLabelLineStep = 3;

// The status texts the read-out wrote, panel 0 .. 8.
using PanelStrings = std::array<QString, kStatusPanels>;

// Fills entry k of the table from the panels: Nr := k + 1, f from panel 0, then the values of the
// ticked curves in the order the read-out lists them. Returns false at the first text that holds
// no number; what was stored before it stays, and the entry's InUse flag is not touched.
bool FyllTabEntry(MarkType& markers, int k, const PanelStrings& panels, const CurveSelection& curves, bool reflection,
                  const QLocale& locale = QLocale());

struct MarkerColours {
    ColorRef scale1Y = kRed;   // colour of Scale1Y
    ColorRef scale2Y = kBlue;  // colour of Scale2Y
    ColorRef scale4Y = kFuchsia;
    ColorRef z = kOlive;
    ColorRef phase = 0x333399;
    ColorRef r = 0x00CC33;
    ColorRef x = kFuchsia;
};

struct PlannedSymbol {
    int layer = 0;
    double x = 0;
    double y = 0;
    int type = 0;
    ColorRef colour = kBlack;
};

struct PlannedText {
    int layer = 0;
    double x = 0;
    double y = 0;
    QString text;
    int size = 7;
    TextAlign align = TextAlign::Left;
    ColorRef colour = kBlack;
};

struct MarkerPlan {
    bool draw = false;  // false: the column is full; nothing is drawn and the entry is not in use
    int itemClass = 0;  // every item of the marker carries this class (10 + marker number)
    std::vector<PlannedSymbol> symbols;
    std::vector<PlannedText> texts;
};

// The label lines and symbols of marker entry k (already filled), moving the column's counter
// (LabelLinjeH or LabelLinjeV of the session) and setting atLine and InUse as placement does.
MarkerPlan PlasserMarker(Session& session, int entry, int markerId, LabelSide side, const CurveSelection& curves,
                         bool reflection, const MarkerColours& colours, const QLocale& locale = QLocale());

// Empties the table; both label columns start at the top again.
void clearCartesianMarkers(Session& session);

// The drawn labels have left the chart (the chart was cleared): the entries keep their values but
// no longer hold a place, and both label columns start at the top again, so the next marker is
// drawn at the top instead of below blocks that are no longer there.
void freeLabelColumns(Session& session);

// Second-minus-first differences of a marker pair as the marker windows show them: signed for f,
// RL, phase RL, R, X, TL and phase TL; absolute for SWR and |Z|.
struct MarkerDelta {
    double f = 0, swr = 0, rl = 0, phRl = 0, r = 0, x = 0, z = 0, tl = 0, phTl = 0;
};
MarkerDelta markerDelta(const MarkType& markers, int firstEntry, int secondEntry);

// The frequency of a marker label: the shortest decimal form of f.
QString shortestNumber(double value, const QLocale& locale = QLocale());

}  // namespace corvane::chart

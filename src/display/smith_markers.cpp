/*
 * Turns sweep points into entries of the marker table and stacks their text blocks down the marker
 * list. An entry has to be filled before its block is placed, because the list lines are built
 * from the stored table values, not from the sweep. Placement first finds where the block fits,
 * then records its line and marks the entry in use. The running line held by the caller and the
 * table's InUse and atLine together describe the list.
 */
#include "display/smith_markers.h"

#include <algorithm>
#include <limits>

#include "display/smith_geometry.h"
#include "display/smith_readout.h"

namespace corvane {

namespace {
bool validEntry(int entry) { return entry >= 0 && entry < kMarkerSlots; }
constexpr double kBlockHeight = kSmithLabelLine * kSmithLinesPerBlock;
}  // namespace

bool FyllTabEntrySC(MarkSCType& table, int entry, const MeasDataType& meas, int point) {
    // The upper bound is inclusive: kMaxSteps steps have kMaxSteps + 1 points, counted from 0.
    if (!validEntry(entry) || point < 0 || point > kMaxSteps) return false;
    const double re = static_cast<double>(meas.RhoReIm[0][point]);
    const double im = static_cast<double>(meas.RhoReIm[1][point]);
    table.Nr[entry] = entry + 1;
    table.freq[entry] = meas.Freq[point];
    table.re[entry] = re;
    table.im[entry] = im;
    table.Z50r[entry] = CalcResistance(re, im);
    table.Z50i[entry] = CalcReactance(re, im);
    table.Zr[entry] = 50.0 * table.Z50r[entry];
    table.Zi[entry] = 50.0 * table.Z50i[entry];
    return true;
}

int nearestSweepPoint(const MeasDataType& meas, int lastPoint, double re, double im) {
    lastPoint = std::min(lastPoint, kMaxSteps);
    int best = -1;
    long double bestDistance = std::numeric_limits<long double>::infinity();
    for (int i = 0; i <= lastPoint; ++i) {
        const long double dr = meas.RhoReIm[0][i] - re;
        const long double di = meas.RhoReIm[1][i] - im;
        const long double d = dr * dr + di * di;
        // Strictly less, so the first of equal distances wins. A NaN distance compares false and
        // is passed over; when every distance is NaN the answer stays -1.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

QString complexText(double re, double im, int decimals, const QLocale& locale) {
    // The sign is split off so that it can stand before the j: -25.5 with one decimal becomes
    // "-j25.5".
    const bool negative = im < 0;
    return formatFixed(re, decimals, locale) + (negative ? QStringLiteral("-j") : QStringLiteral("+j")) +
           formatFixed(negative ? -im : im, decimals, locale);
}

QList<SmithListText> smithMarkerListLines(const MarkSCType& table, int entry, int number, double top,
                                          const QLocale& locale) {
    if (!validEntry(entry)) return {};
    constexpr double kLeadX = 0.5;
    constexpr double kHeaderX = 0.2 - 0.095;
    constexpr double kValueX = 1.7;
    const double y1 = top - kSmithLabelLine;
    const double y2 = y1 - kSmithLabelLine;
    const double y3 = y2 - kSmithLabelLine;
    const double y4 = y3 - kSmithLabelLine;
    return {
        {kHeaderX, y1, QStringLiteral("(%1) Freq:").arg(number)},
        {kValueX, y1, formatFixed(table.freq[entry], 3, locale) + QStringLiteral("MHz")},
        {kLeadX, y2, QStringLiteral("RHO: ")},
        {kValueX, y2, complexText(table.re[entry], table.im[entry], 3, locale)},
        {kLeadX, y3, QStringLiteral("Z50: ")},
        {kValueX, y3, complexText(table.Z50r[entry], table.Z50i[entry], 3, locale)},
        {kLeadX, y4, QStringLiteral("Z: ")},
        {kValueX, y4, complexText(table.Zr[entry], table.Zi[entry], 1, locale)},
    };
}

SmithBlockPlace smithBlockPlace(const MarkSCType& table, int entry, double lblSmithY) {
    if (!validEntry(entry)) return {};
    if (table.InUse[entry]) return {true, table.atLine[entry]};
    double top = lblSmithY;
    // A block is 0.24 high, so with one in use at 1.23 a new block starts no higher than 0.99,
    // even when the running line is back at 1.23.
    for (int k = 0; k < kMarkerSlots; ++k)
        if (k != entry && table.InUse[k]) top = std::min(top, table.atLine[k] - kBlockHeight);
    // Starting from 1.23, the tenth block begins at 1.23 - 9 * 0.24 = -0.93 and fits; an eleventh
    // would begin at -1.17 and does not.
    return {top > kSmithLabelLimit, top};
}

QList<SmithListText> placeSmithMarkerBlock(MarkSCType& table, int entry, double& lblSmithY, const QLocale& locale) {
    const SmithBlockPlace place = smithBlockPlace(table, entry, lblSmithY);
    if (!place.fits) return {};
    // Must be read before InUse is set below, or a new block would pass for a redrawn one and the
    // running line would not advance.
    const bool redraw = table.InUse[entry];
    table.atLine[entry] = place.top;
    auto lines = smithMarkerListLines(table, entry, entry + 1, place.top, locale);
    // A redrawn block keeps its place; the running line stays below the lowest block.
    if (!redraw) lblSmithY = place.top - kBlockHeight;
    table.InUse[entry] = true;
    return lines;
}

}  // namespace corvane

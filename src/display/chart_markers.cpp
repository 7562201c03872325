/*
 * Reads a marker's numbers back out of the status panel texts into the marker table, then turns a
 * filled entry into a list of symbols and texts to draw. An entry has to be filled before it is
 * placed, because the plan takes frequency and values from the table alone. Each label column has
 * a line counter in the session that runs downward as blocks are planned. An entry remembers its
 * starting line, and its InUse flag decides whether that line still counts.
 */
#include "display/chart_markers.h"

#include <cmath>

namespace corvane::chart {

namespace {

const QString kPhi = QStringLiteral("\u03A6");
// The ohm sign U+2126 is a different code point from the Greek omega U+03A9, and the two do not
// compare equal in a QString.
const QString kOhm = QStringLiteral("\u2126");

bool validEntry(int k) { return k >= 0 && k < kMarkerSlots; }

}  // namespace

bool FyllTabEntry(MarkType& m, int k, const PanelStrings& p, const CurveSelection& c, bool reflection,
                  const QLocale& locale) {
    if (!validEntry(k)) return false;
    const size_t e = static_cast<size_t>(k);
    m.Nr[e] = k + 1;
    // Stores only when a number was found, so a failed read leaves the field's former value in
    // place.
    auto take = [&](double& field, int panel, const QString& lead, const QString& unit) {
        const std::optional<double> v = numberBetween(p[static_cast<size_t>(panel)], lead, unit, locale);
        if (v) field = *v;
        return v.has_value();
    };
    if (!take(m.f[e], 0, QString(), QStringLiteral("MHz"))) return false;

    // With "Measure/View s11&s21" the read-out shows return loss in panel 1 and transmission loss in
    // panel 2 whatever else is ticked, so those two are all there is to take.
    if (c.keepS11S21)
        return take(m.TL[e], 2, QStringLiteral("TL: "), QStringLiteral("dB")) &&
               take(m.RL[e], 1, QStringLiteral("RL: "), QStringLiteral("dB"));
    // The same panel means different things by mode: panel 1 holds TL here but SWR under
    // reflection, and panel 2 holds phase TL here but RL there.
    if (!reflection) {
        if (c.tl && !take(m.TL[e], 1, QStringLiteral("TL: "), QStringLiteral("dB"))) return false;
        if (c.phaseTL && !take(m.PhTL[e], 2, kPhi + QStringLiteral(" TL: "), QStringLiteral("deg"))) return false;
        return true;
    }
    if (c.swr && !take(m.SWR[e], 1, QStringLiteral("SWR: "), QStringLiteral(":1"))) return false;
    if (c.returnLoss && !take(m.RL[e], 2, QStringLiteral("RL: "), QStringLiteral("dB"))) return false;
    if (c.phaseRL && !take(m.PhRL[e], 3, kPhi + QStringLiteral(" RL: "), QStringLiteral("deg"))) return false;
    if (c.z && !take(m.Z[e], 4, QStringLiteral("Z: "), kOhm)) return false;
    // Phase Z is in panel 7 but is read before R and X in panels 5 and 6, so a failure here leaves
    // those two unread.
    if (c.phaseZ && !take(m.PhZ[e], 7, kPhi + QStringLiteral(" Z: "), QStringLiteral("deg"))) return false;
    if (c.r && !take(m.R[e], 5, QStringLiteral("R: "), kOhm)) return false;
    if (c.x && !take(m.X[e], 6, QStringLiteral("X: "), kOhm)) return false;
    return true;
}

QString shortestNumber(double value, const QLocale& locale) {
    QLocale l = locale;
    // Set on a copy, as the caller's locale is const. Without it an English locale could write
    // 1234.5 as "1,234.5".
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'g', QLocale::FloatingPointShortest);
}

MarkerPlan PlasserMarker(Session& s, int entry, int markerId, LabelSide side, const CurveSelection& c, bool reflection,
                         const MarkerColours& colours, const QLocale& locale) {
    MarkerPlan plan;
    plan.itemClass = markerId;
    if (!validEntry(entry)) return plan;
    const size_t e = static_cast<size_t>(entry);
    MarkType& m = s.Markers;

    // A reference, so each step down is written straight to the session and the next marker on
    // this side starts below this block.
    int& counter = side == LabelSide::Right ? s.LabelLinjeH : s.LabelLinjeV;
    const double headerColumn = side == LabelSide::Right ? 85 : 2;
    const double valueColumn = headerColumn + 3;

    // A marker placed again is redrawn where its block was.
    if (m.InUse[e])
        counter = m.atLine[e];
    else
        m.atLine[e] = counter;
    // InUse is not set on this path, so the atLine just stored has no effect and a later attempt
    // takes the counter afresh.
    if (counter < kLabelLowestStart) return plan;

    plan.draw = true;
    const double f = m.f[e];
    const QString number = QStringLiteral("(%1)").arg(m.Nr[e]);
    plan.symbols.push_back({MarkerLayer, f, 1, kSymbolBaseMark, kBlack});
    plan.texts.push_back({MarkerLayer, f, 4, number, 8, TextAlign::Centre, kBlack});
    // The header ends where the frequency begins (3 % of the plot width after the header column):
    // drawn from the header column, "(10): " is wider than that gap in a window of ordinary size
    // and ran into the frequency.
    plan.texts.push_back(
        {LabelsLayer, headerColumn + 3, double(counter), number + QStringLiteral(": "), 7, TextAlign::Right, kBlack});
    plan.texts.push_back({LabelsLayer, headerColumn + 3, double(counter), shortestNumber(f, locale) + "MHz", 7,
                          TextAlign::Left, kBlack});
    counter -= kLabelLineStep;

    auto valueLine = [&](int decimals, int layer, const QString& lead, const QString& unit, ColorRef colour,
                         double value) {
        plan.symbols.push_back({layer, f, value, kSymbolTraceMark, kBlack});
        plan.texts.push_back({LabelsLayer, valueColumn, double(counter),
                              lead + formatFixed(value, decimals, locale) + unit, 7, TextAlign::Left, colour});
        counter -= kLabelLineStep;
    };
    if (reflection && !c.keepS11S21) {
        if (c.swr) valueLine(2, SWRLayer, "SWR: ", ":1", colours.scale1Y, m.SWR[e]);
        if (c.returnLoss) valueLine(1, RLLayer, "RL: ", " dB", colours.scale2Y, m.RL[e]);
        if (c.phaseRL) valueLine(1, PhaseRLLayer, "Ph: ", " deg ", colours.scale4Y, m.PhRL[e]);
        if (c.z) valueLine(1, ZLayer, "Z: ", " ohm", colours.z, m.Z[e]);
        if (c.phaseZ) valueLine(1, PhaseZLayer, "Ph Z: ", " deg", colours.phase, m.PhZ[e]);
        if (c.r) valueLine(1, RLayer, "R: ", " ohm", colours.r, m.R[e]);
        if (c.x) valueLine(1, XLayer, "X: ", " ohm", colours.x, m.X[e]);
    } else if (!reflection && !c.keepS11S21) {
        if (c.tl) valueLine(1, TLLayer, "TL: ", " dB", colours.scale2Y, m.TL[e]);
        if (c.phaseTL) valueLine(1, PhaseTLLayer, "Ph: ", " deg", colours.scale4Y, m.PhTL[e]);
    }
    if (c.keepS11S21) {
        valueLine(1, RLLayer, "RL: ", " dB", colours.scale2Y, m.RL[e]);
        // RL already has the scale2Y colour here, so TL gets a fixed red instead of the scale2Y it
        // has in transmission mode.
        valueLine(1, TLLayer, "TL: ", " dB", kRed, m.TL[e]);
    }
    m.InUse[e] = true;
    return plan;
}

void clearCartesianMarkers(Session& s) {
    s.Markers = MarkType{};
    s.MarkerNo = 0;
    s.LabelLinjeH = kLabelTopLine;
    s.LabelLinjeV = kLabelTopLine;
}

void freeLabelColumns(Session& s) {
    // atLine keeps its old values, which is harmless: while InUse is false, the next placement
    // overwrites them from the counter.
    s.Markers.InUse.fill(false);
    s.LabelLinjeH = kLabelTopLine;
    s.LabelLinjeV = kLabelTopLine;
}

MarkerDelta markerDelta(const MarkType& m, int a, int b) {
    MarkerDelta d;
    if (!validEntry(a) || !validEntry(b)) return d;
    const size_t i = static_cast<size_t>(a), j = static_cast<size_t>(b);
    // Fields of curves that were not ticked are subtracted too, from whatever the table holds for
    // them.
    d.f = m.f[j] - m.f[i];
    d.swr = std::abs(m.SWR[j] - m.SWR[i]);
    d.rl = m.RL[j] - m.RL[i];
    d.phRl = m.PhRL[j] - m.PhRL[i];
    d.r = m.R[j] - m.R[i];
    d.x = m.X[j] - m.X[i];
    d.z = std::abs(m.Z[j] - m.Z[i]);
    d.tl = m.TL[j] - m.TL[i];
    d.phTl = m.PhTL[j] - m.PhTL[i];
    return d;
}

}  // namespace corvane::chart

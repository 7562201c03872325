/*
 * Holds the constant tables of preset and start-up ranges for the vertical scales, with lookups
 * into them, and the two steps of automatic scaling. For the latter, autoScaleSearch says which
 * layer and value window to search, and autoScaleRange widens the extremes found there. The
 * functions depend only on their arguments and these tables, so they can be called in any order.
 */
#include "display/chart_scale_presets.h"

#include <cmath>
#include <cstring>

namespace corvane::chart {

namespace {

// Rows stand in menu order, which scalePresets passes on unchanged. An object name is only a
// lookup key and need not agree with the range: "N100ohm1" is the 0 to 50 ohm item, and "N100ohm2"
// the 0 to 100 ohm one. Read the limits from the last two columns.
constexpr ScalePreset kPresets[] = {
    {VerticalScale::SWR, "puL1", "MaxscaleSWR201", "Max scale SWR 20", 1, 20},
    {VerticalScale::SWR, "puL1", "MaxscaleSWR501", "Max scale SWR 50", 1, 50},
    {VerticalScale::SWR, "puL1", "MaxscaleSWR1002", "Max scale SWR 100", 1, 100},
    {VerticalScale::RLTL, "puL2", "N5dB80dB1", "+5dB/-80dB", -80, 5},
    {VerticalScale::RLTL, "puL2", "N5dB60dB1", "+5dB/-60dB", -60, 5},
    {VerticalScale::RLTL, "puL2", "N5dB40dB1", "+5dB/-40dB", -40, 5},
    {VerticalScale::RLTL, "puL2", "N5dB20dB1", "+5dB/-20dB", -20, 5},
    {VerticalScale::RLTL, "puL2", "N5dB10dB1", "+5dB/-10dB", -10, 5},
    {VerticalScale::RLTL, "puL2", "N0dB100dB1", "0dB/-100dB", -100, 0},
    {VerticalScale::RLTL, "puL2", "N0dB80dB1", "0dB/-80dB", -80, 0},
    {VerticalScale::RLTL, "puL2", "N0dB60dB1", "0dB/-60dB", -60, 0},
    {VerticalScale::RLTL, "puL2", "N0dB40dB1", "0dB/-40dB", -40, 0},
    {VerticalScale::RLTL, "puL2", "N0dB20dB1", "0dB/-20dB", -20, 0},
    {VerticalScale::RLTL, "puL2", "N0dB10dB1", "0dB/-10dB", -10, 0},
    {VerticalScale::ZRX, "puR1", "N100ohm1", "50 ohm", 0, 50},
    {VerticalScale::ZRX, "puR1", "N100ohm2", "100 ohm", 0, 100},
    {VerticalScale::ZRX, "puR1", "N5001", "500 ohm", 0, 500},
    {VerticalScale::ZRX, "puR1", "N1000ohm1", "1000 ohm", 0, 1000},
    {VerticalScale::ZRX, "puR1", "N10000ohm1", "10000 ohm", 0, 10000},
    {VerticalScale::ZRX, "puR1", "N100000ohm1", "100000 ohm", 0, 100000},
    {VerticalScale::ZRX, "puR1", "N5050ohm1", "50/-50 ohm", -50, 50},
    {VerticalScale::ZRX, "puR1", "N100100ohm1", "100/-100 ohm", -100, 100},
    {VerticalScale::ZRX, "puR1", "N500500ohm1", "500/-500 ohm", -500, 500},
    {VerticalScale::ZRX, "puR1", "N10001000ohm1", "1000/-1000 ohm", -1000, 1000},
    {VerticalScale::ZRX, "puR1", "N20002000ohm1", "2000/-2000 ohm", -2000, 2000},
    // The widest reactance preset is labelled 6000 but spans ±7000 ohms.
    {VerticalScale::ZRX, "puR1", "N600060001", "6000/-6000", -7000, 7000},
    {VerticalScale::Phase, "puR2", "N0180deg1", "0/180 deg", 0, 180},
    {VerticalScale::Phase, "puR2", "N1800deg1", "-180/0 deg", -180, 0},
    {VerticalScale::Phase, "puR2", "N90901", "-90/+90", -90, 90},
    {VerticalScale::Phase, "puR2", "N090deg1", "0/+90 deg", 0, 90},
};

// The first row doubles as the fallback of startRange, so reordering the rows changes that
// fallback.
constexpr StartRange kStartRanges[] = {
    {VerticalScale::SWR, "tbL1", 1, 30},
    {VerticalScale::RLTL, "tbL2", -100, 5},
    {VerticalScale::ZRX, "tbR1", -500, 500},
    {VerticalScale::Phase, "tbR2", -180, 180},
};

}  // namespace

std::span<const ScalePreset> scalePresets() { return kPresets; }

// The match is exact and case-sensitive, and objectName must not be null because strcmp reads it.
// The pointer returned refers to the static table, so it stays valid and must not be freed; an
// unknown name gives nullptr.
const ScalePreset* findPreset(const char* objectName) {
    for (const ScalePreset& p : kPresets)
        if (std::strcmp(p.objectName, objectName) == 0) return &p;
    return nullptr;
}

std::span<const StartRange> startRanges() { return kStartRanges; }

StartRange startRange(VerticalScale s) {
    for (const StartRange& r : kStartRanges)
        if (r.scale == s) return r;
    // Reached only for a value with no row in the table; it yields the SWR range, 1 to 30.
    return kStartRanges[0];
}

AutoScaleSearch autoScaleSearch(AutoScaleKind kind, bool reflection) {
    switch (kind) {
        case AutoScaleKind::SWR:
            return {1, 1, 1100};
        case AutoScaleKind::ReturnLoss:
            // Loss is searched on layer 2 in reflection mode and on layer 8 otherwise; phase
            // switches between layers 4 and 7 in the same way.
            return {reflection ? 2 : 8, -100, 10};
        case AutoScaleKind::R:
            return {5, 0, 5000};
        case AutoScaleKind::X:
            return {6, -5000, 5000};
        case AutoScaleKind::Z:
            return {3, 0, 5000};
        case AutoScaleKind::Phase:
            return {reflection ? 4 : 7, -180, 180};
    }
    // Covers a kind outside the enumerators, using the same search as SWR.
    return {1, 1, 1100};
}

// Extremes of -40 and -10 become -42 and -9.5, and -200 and 300 become -210 and 315. An extreme of
// exactly zero stays at zero, since the margin is proportional to it.
MinMax autoScaleRange(const MinMax& found) {
    return {found.min - std::abs(0.05 * found.min), found.max + std::abs(0.05 * found.max)};
}

}  // namespace corvane::chart

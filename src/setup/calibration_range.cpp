/*
 * Picks the calibration header that belongs to a measuring mode and tests a sweep range against
 * its Start and Stop, with two checks that differ only at the edges.
 */
#include "setup/calibration_range.h"

#include "core/session.h"

namespace corvane {

const HeaderTypeCal* activeCalibrationHeader(const Session& session, ModeButton mode) {
    switch (mode) {
        case ModeButton::Reflection:
            return &session.RefCal.Header;
        case ModeButton::Transmission:
            return &session.TraCal.Header;
        case ModeButton::Generator:
            break;
    }
    return nullptr;
}

bool sweepOutsideCalibration(Extended start, Extended stop, const HeaderTypeCal& cal) {
    return start < cal.Start || start > cal.Stop || stop < cal.Start || stop > cal.Stop;
}

bool entryOutsideCalibration(Extended low, Extended high, const HeaderTypeCal& cal) {
    // An end may touch its own edge but not the opposite one: with a set of 1 to 30, the entry 30
    // to 40 fails on low >= Stop.
    return low < cal.Start || low >= cal.Stop || high <= cal.Start || high > cal.Stop;
}

}  // namespace corvane

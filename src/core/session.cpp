#include "core/session.h"

namespace corvane {

// Field by field: a whole-record temporary would put megabytes on the stack.
void MeasDataType::clear() {
    clearReflection();
    clearTransmission();
}

void MeasDataType::clearReflection() {
    Header = HeaderTypeMeas{};
    ReIm = {};
    Freq = {};
    RhoReIm = {};
    SWR = {};
    RL = {};
    PhaseRL = {};
    R = {};
    X = {};
    Z = {};
    PhaseZ = {};
    RefOpen = {};
    RefShort = {};
    RefLoad = {};
}

void MeasDataType::clearTransmission() {
    Header = HeaderTypeMeas{};
    ReIm = {};
    Freq = {};
    TL = {};
    RHOTra = {};
    PhaseTL = {};
    TraOpen = {};
    TraThrough = {};
}

void Session::resetMarkers() {
    Markers = MarkType{};
    MarkerNo = 0;
    lblSmithY = 1.23;
}

}  // namespace corvane

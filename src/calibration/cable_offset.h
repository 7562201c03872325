#pragma once

// The "Cable offset" window's quantities: a cable between the reference plane and the device under
// test, given as its one-way mechanical length, its round-trip run time and its velocity factor, with
// the one-way electrical length shown beside them. Any one of them typed (or stepped with "+" and
// "-") recomputes the others:
//   run time t or velocity factor VF changed:  L := t · VF · c / 2,   electrical := t · c / 2
//   mechanical length L changed:               t := L / (VF · c / 2), electrical := L / VF
// with c = 299.792 · 10^6 m/s. While the window's box is ticked, the reflection correction rotates
// every point's Γ by the run time (see CableOffset in correction.h), which removes the cable's
// round-trip delay and moves the plane to the cable's far end.
//
// Each field has the range of its control. A recomputed value that would leave its field's range is
// held at the range's end, and the value it was computed from follows it back, so the three fields
// always describe one cable: a run time of 1000 ns with a velocity factor of 1 would be a 150 m cable,
// so the length stays at 100 m and the run time becomes 667.129 ns.

#include <QString>
#include <array>

#include "calibration/correction.h"
#include "core/extended.h"

namespace corvane {

constexpr Extended kCableOffsetLightSpeed = 299.792e6L;  // m/s

// The fields' ranges: "Mechanical length" m, "Run time" ns, "Velocity factor".
constexpr Extended kMaxMechanicalLength = 100;
constexpr Extended kMaxRunTimeNs = 1000;
constexpr Extended kMinVelocityFactor = 0.1L;
constexpr Extended kMaxVelocityFactor = 1;
constexpr Extended kDefaultCableVelocityFactor = 0.66L;

// The adjustment steps of rgTidStep, in its item order: the field the "+" and "-" buttons step and by
// how much (run time in ns, mechanical length in m).
struct CableOffsetStep {
    const char* text;
    bool runTime;  // true: the run time; false: the mechanical length
    Extended amount;
};
inline constexpr std::array<CableOffsetStep, 10> kCableOffsetSteps{{
    {"100 nS", true, 100},
    {"10 nS", true, 10},
    {"1 nS", true, 1},
    {"0.1 nS", true, 0.1L},
    {"0.01 nS", true, 0.01L},
    {"0.001 nS", true, 0.001L},
    {"1 m", false, 1},
    {"10 cm", false, 0.1L},
    {"1 cm", false, 0.01L},
    {"1 mm", false, 0.001L},
}};

class CableOffsetModel {
public:
    Extended runTimeNs() const { return m_runTimeNs; }
    Extended velocityFactor() const { return m_velocityFactor; }
    Extended mechanicalLength() const { return m_mechanicalLength; }
    Extended electricalLength() const { return m_electricalLength; }

    // A field typed by the user: the value is brought into the field's range, then the others follow.
    void setRunTime(Extended ns);
    void setVelocityFactor(Extended vf);
    void setMechanicalLength(Extended metres);
    // "+" (direction +1) or "-" (-1) with step item 0 ... 9 selected; another item does nothing.
    void step(int item, int direction);

    // What the correction receives while the box is ticked (use) or clear.
    CableOffsetSettings settings(bool use) const;

private:
    void fromRunTime();
    void fromMechanicalLength();

    Extended m_runTimeNs = 0;
    Extended m_velocityFactor = kDefaultCableVelocityFactor;
    Extended m_mechanicalLength = 0;
    Extended m_electricalLength = 0;
};

}  // namespace corvane

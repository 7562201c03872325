#pragma once

// The "Simple SOLT module settings" window's arithmetic: the open and short standards' delay and
// one-way electrical length (299.792 mm per ns), the through standard's attenuation and length.
// The open and short delays are what the moving calibration's "Delay" button takes from it.

#include <optional>

#include "core/extended.h"

namespace corvane {

constexpr Extended kMillimetresPerNs = 299.792L;

// One-way electrical length in mm of a delay in pS, and back.
Extended lengthMmFromDelayPs(Extended ps);
Extended delayPsFromLengthMm(Extended mm);
// "=> Attenuation=" of a transmission factor F: -20 log10(F) dB; nothing for F <= 0.
std::optional<Extended> thruAttenuationDb(Extended factor);
// "=> one way electrical length= " of the through standard's delay: delay x 299.792 / 1000 mm.
Extended thruDelayLengthMm(Extended ps);

// A standard's delay (pS) and its length (mm), each within its field's range, kept consistent: a
// recomputed value beyond its range is held at the range's end and the typed one follows it back
// (the open's 500 pS would be 149.9 mm, beyond its 100 mm; the delay then becomes 333.565 pS).
class DelayLengthPair {
public:
    DelayLengthPair(Extended maxDelayPs, Extended maxLengthMm) : m_maxDelay(maxDelayPs), m_maxLength(maxLengthMm) {}
    void setDelay(Extended ps);
    void setLength(Extended mm);
    Extended delayPs() const { return m_delay; }
    Extended lengthMm() const { return m_length; }
    Extended maxDelayPs() const { return m_maxDelay; }
    Extended maxLengthMm() const { return m_maxLength; }

private:
    Extended m_maxDelay;
    Extended m_maxLength;
    Extended m_delay = 0;
    Extended m_length = 0;
};

// Ranges of the window's fields.
constexpr Extended kOpenMaxDelayPs = 500;
constexpr Extended kOpenMaxLengthMm = 100;
constexpr Extended kShortMaxDelayPs = 1000;
constexpr Extended kShortMaxLengthMm = 1000;
constexpr Extended kThruMaxFactor = 100;
constexpr Extended kThruMaxDelayPs = 500;

// The standards' offsets as the moving calibration uses them: one-way delays in pS.
struct SoltStandards {
    Extended openDelayPs = 0;
    Extended shortDelayPs = 0;
};

}  // namespace corvane

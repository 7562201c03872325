#pragma once

// What the bench instruments beside the simulated instrument show, as the "Simulator" menu's bench
// window and corvane-sim's "counter" and "receiver" commands print it:
//
//   "Frequency counter (DUT output): 100.000500 MHz"      or "... : no signal" (generator off)
//   "Receiver at 10.000000 MHz: zero beat"                 the beat note is below 1 Hz
//   "Receiver at 10.000000 MHz: beat note of 50 Hz"        1 Hz ... 3 kHz, rounded to 1 Hz
//   "Receiver at 10.000000 MHz: no beat note (the signal is more than 3 kHz away)"
//   "Receiver at 10.000000 MHz: no signal"                 generator off

#include <QString>

namespace corvane {

class SimInstrument;

constexpr double kZeroBeatHz = 1.0;             // below this a receiver hears no beat
constexpr double kReceiverPassbandHz = 3000.0;  // an SSB receiver's audio passband

QString counterReadoutText(const SimInstrument& instrument);
QString receiverReadoutText(const SimInstrument& instrument, double receiverMHz);
// Whether a receiver at receiverMHz hears zero beat.
bool hearsZeroBeat(const SimInstrument& instrument, double receiverMHz);

}  // namespace corvane

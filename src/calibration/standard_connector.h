#pragma once

// Putting a calibration standard on the instrument's port before it is measured. With real hardware
// the user plugs the standards in and nothing is needed here; the simulated instrument connects its
// own open, short, load, through or isolation, so a calibration window can be used on it as on the
// bench. The calibration windows know only this interface; the program's composition gives them one
// when it runs on the simulator.

#include "core/result.h"

namespace corvane {

class StandardConnector {
public:
    virtual ~StandardConnector() = default;
    // Connects the standard that the calibration sweep of `calSett` measures (the kCalSett* values of
    // cal_acquisition.h). A failure is the user's message; the standard is then not measured.
    virtual Status connectStandard(int calSett) = 0;
    // Connects again the device under test that was there before the first connectStandard() since
    // the last call of this; without a standard connected since, nothing changes.
    virtual void reconnectDeviceUnderTest() = 0;
};

}  // namespace corvane

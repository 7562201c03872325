#pragma once

// The calibration windows' standards on the built-in simulated instrument: each standard's button
// connects the simulator's open, short, load, isolation (ports open) or through before it measures,
// as a user plugs the standard into the instrument, and the device under test that was connected
// before comes back when the window closes (turned around again if it was).

#include <QString>

#include "calibration/standard_connector.h"

namespace corvane {

class SimInstrument;

class SimStandardConnector : public StandardConnector {
public:
    explicit SimStandardConnector(SimInstrument& instrument) : m_instrument(instrument) {}

    Status connectStandard(int calSett) override;
    void reconnectDeviceUnderTest() override;

    // The simulator's device that stands for the standard of `calSett` ("" for an unknown one).
    static QString deviceOf(int calSett);

private:
    SimInstrument& m_instrument;
    bool m_holdsDevice = false;  // a standard is connected in place of m_device
    QString m_device;
    bool m_mirrored = false;
};

}  // namespace corvane

#include "app/desktop/sim_standard_connector.h"

#include "calibration/cal_acquisition.h"
#include "sim/sim_instrument.h"

namespace corvane {

QString SimStandardConnector::deviceOf(int calSett) {
    switch (calSett) {
        case kCalSettRefOpen:
            return QStringLiteral("open");
        case kCalSettRefShort:
            return QStringLiteral("short");
        case kCalSettRefLoad:
            return QStringLiteral("load");
        case kCalSettTraOpen:
            return QStringLiteral("isolation");
        case kCalSettTraThrough:
            return QStringLiteral("through");
        default:
            return {};
    }
}

Status SimStandardConnector::connectStandard(int calSett) {
    const QString standard = deviceOf(calSett);
    if (standard.isEmpty()) return Status::failure(QStringLiteral("Unknown calibration standard %1.").arg(calSett));
    if (!m_holdsDevice) {
        // The configured name, as the user chose it, is what comes back.
        m_device = m_instrument.config().dut;
        m_mirrored = m_instrument.mirrored();
    }
    QString error;
    if (!m_instrument.setDevice(standard, &error)) return Status::failure(error);
    m_holdsDevice = true;
    // A standard has no sides; the device under test is turned around again when it comes back.
    m_instrument.setMirrored(false);
    return Status::success();
}

void SimStandardConnector::reconnectDeviceUnderTest() {
    if (!m_holdsDevice) return;
    m_holdsDevice = false;
    QString ignored;  // the name was accepted when it was connected first
    m_instrument.setDevice(m_device, &ignored);
    m_instrument.setMirrored(m_mirrored);
}

}  // namespace corvane

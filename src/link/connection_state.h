#pragma once

// What the status bar's connection field says about the instrument: its port name (or
// "Simulator") and "connected", "no answer" or "disconnected".
//   disconnected  the device is not there, or its port was lost and has not been opened since
//   no answer     the device is there but the last sweep's answer did not arrive
//   connected     otherwise (the device is there and nothing has gone wrong since it answered)

#include <QString>

namespace corvane {

enum class ConnectionState { Connected, NoAnswer, Disconnected };

inline ConnectionState connectionState(bool devicePresent, bool portLost, bool unanswered) {
    if (!devicePresent || portLost) return ConnectionState::Disconnected;
    return unanswered ? ConnectionState::NoAnswer : ConnectionState::Connected;
}

inline QString connectionFieldText(const QString& device, ConnectionState state) {
    const QString who = device.isEmpty() ? QStringLiteral("No port") : device;
    switch (state) {
        case ConnectionState::Connected:
            return who + QStringLiteral(": connected");
        case ConnectionState::NoAnswer:
            return who + QStringLiteral(": no answer");
        case ConnectionState::Disconnected:
            break;
    }
    return who + QStringLiteral(": disconnected");
}

}  // namespace corvane

#pragma once

// The start-up keys of the settings file: what the main window reads when it is created and what
// SaveSetup writes back on close and on "&Exit".

#include <QString>
#include <array>

#include "core/extended.h"
#include "core/toolbar_layout.h"

namespace corvane {

class IniFile;
class Session;

// The eight trace selections stored under "Curves", in the order of their keys.
enum CurveKey { kCurveSWR, kCurveRL, kCurvePhRL, kCurveZ, kCurveX, kCurveR, kCurveTL, kCurvePhTL, kCurveCount };
const std::array<const char*, kCurveCount>& curveKeyNames();  // "SWR", "RL", "Ph RL", ...

struct StartupSettings {
    int portNumber = 1;
    QString portDevice;  // the serial device's name on this system, next to "Port#"
    int portAssignmentDelay = 300;
    Extended ddsClock = 520.0L;
    int refSet = -1;
    int traSet = -1;
    std::array<bool, kCurveCount> curves{};
    bool showLabelsInChart = false;
    bool extender = false;
    QString mode = QStringLiteral("Reflection");
    ToolbarLayout toolbars = defaultToolbarLayout();
};

// Reads the start-up keys; every missing or malformed value falls back to its default.
StartupSettings readStartupSettings(const IniFile& ini);

// Sets the session's start-up values from the settings (paDelay, DDS clock, set numbers, extender).
void applyStartupSettings(const StartupSettings& s, Session& session);

// What SaveSetup writes, taken from the running program.
struct SetupToSave {
    int refCalibSet = -1;
    int traCalibSet = -1;
    bool transmission = false;
    int paDelay = 300;
    bool extender = false;
    std::array<bool, kCurveCount> curves{};
    bool showLabelsInChart = false;
    ToolbarLayout toolbars = defaultToolbarLayout();
};

// Writes the keys in the program's order. "Port#", "DDS"/"Clock" and the colours are not written here.
void writeSetup(IniFile& ini, const SetupToSave& s);

}  // namespace corvane

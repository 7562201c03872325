#pragma once

// The start-up keys of the settings file: what the main window reads when it is created and what
// SaveSetup writes back on close and on "&Exit".

#include <QString>
#include <QStringList>
#include <array>

#include "core/extended.h"
#include "core/toolbar_layout.h"

namespace corvane {

class IniFile;
class Session;

// The eight trace selections stored under "Curves", in the order of their keys.
enum CurveKey { kCurveSWR, kCurveRL, kCurvePhRL, kCurveZ, kCurveX, kCurveR, kCurveTL, kCurvePhTL, kCurveCount };
const std::array<const char*, kCurveCount>& curveKeyNames();  // "SWR", "RL", "Ph RL", ...

// Ranges of the start-up values, those of the controls that write them: the port window's device list
// and delay field, the clock fields of the DDS calibration window, the set numbers of the calibration
// files (-1: none chosen).
constexpr int kPortNumberLowest = 1;
constexpr int kPortNumberHighest = 256;
constexpr int kPortDelayLowestMs = 5;
constexpr int kPortDelayHighestMs = 2000;
constexpr Extended kDdsClockLowestMHz = 490.0L;
constexpr Extended kDdsClockHighestMHz = 600.0L;
constexpr int kSetNumberLowest = -1;
constexpr int kSetNumberHighest = 99999;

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
    // One message per value that was refused (out of range or malformed) and replaced by its default,
    // naming the key and the value; the program shows them once.
    QStringList refused;
};

// Reads the start-up keys; every missing, malformed or out-of-range value falls back to its default.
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

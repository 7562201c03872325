#pragma once

// The 24 preset frequency ranges: their row names, their keys in section "Preset scan" of the settings
// file with the defaults, the four grids they are shown in, and choosing a range from them.

#include <QString>
#include <QStringList>
#include <array>

#include "core/extended.h"

namespace corvane {

class IniFile;
class Session;

constexpr int kPresetCount = 24;
inline const QString kPresetSection = QStringLiteral("Preset scan");

struct PresetDefinition {
    const char* rowName;  // shown in the grid and in the preset drop-down
    const char* keyName;  // keys "<keyName> start" and "<keyName> end"
    double defaultStart;  // MHz
    double defaultEnd;    // MHz
};

// In table order, range 1 ("160m") to range 24 ("User 3"). Range 15 is labelled "23m" while its keys
// say "23cm": stored files carry those keys, so both are kept as they are.
const std::array<PresetDefinition, kPresetCount>& presetDefinitions();

QString presetStartKey(int index);  // index 0 ... 23
QString presetEndKey(int index);

struct PresetGridDefinition {
    const char* objectName;  // ntedHF, ntedVHF, ntedUHF, ntedOther
    const char* label;       // "HF bands", ...
    int firstRange;          // index of its first row in the table
    int rowCount;
};
const std::array<PresetGridDefinition, 4>& presetGrids();

// The values Ps1s, Ps1e ... Ps24s, Ps24e (MHz).
struct PresetRanges {
    std::array<Extended, kPresetCount> start{};
    std::array<Extended, kPresetCount> end{};
};

PresetRanges defaultPresetRanges();
// A preset is a sweep range: each value lies within the instrument's frequencies, the extender's
// included (the range of the sweep entry's fields).
constexpr Extended kPresetLowestMHz = 0.01L;
constexpr Extended kPresetHighestMHz = 1500.0L;
// Reads all 48 keys; a missing, unreadable or out-of-range key gives its default, and each refused
// value adds a message to *refused (when given).
PresetRanges readPresetRanges(const IniFile& ini, QStringList* refused = nullptr);
// Writes all 48 keys under the names they are read from.
void writePresetRanges(IniFile& ini, const PresetRanges& ranges);

// Makes the range from the start of range `first` to the end of range `last` the sweep range (the
// center and the full-width span with it). The steps, the limits and the calibration are left alone.
void choosePresetRange(Session& session, const PresetRanges& ranges, int first, int last);

}  // namespace corvane

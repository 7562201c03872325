/*
 * Holds the fixed table of preset ranges and moves their values between that table, the settings
 * file and the session. The index into the table ties everything together: it selects the
 * defaults, builds the two key names, addresses the start and end arrays and marks where each grid
 * begins. Reading starts from the defaults and overwrites them key by key, and choosing a preset
 * hands one start and one end to setSweepRange.
 */
#include "setup/freq_presets.h"

#include "core/ini_file.h"
#include "core/settings_reader.h"
#include "setup/sweep_limits.h"

namespace corvane {

const std::array<PresetDefinition, kPresetCount>& presetDefinitions() {
    // The order is part of the contract: grids and PresetRanges refer to rows by position, so a
    // row moved or inserted here shifts them too.
    static const std::array<PresetDefinition, kPresetCount> defs{{
        {"160m", "160m", 1.75, 2.05},
        {"80m", "80m", 3.0, 4.3},
        {"60m", "60m", 4.5, 6.0},
        {"40m", "40m", 6.5, 8.0},
        {"30m", "30m", 9.5, 10.7},
        {"20m", "20m", 13.5, 14.9},
        {"17m", "17m", 17.5, 18.7},
        {"15m", "15m", 20.5, 22.0},
        {"12m", "12m", 24.3, 25.5},
        {"10m", "10m", 27.5, 30.5},
        {"6m", "6m", 49.5, 52.5},
        {"4m", "4m", 69.5, 70.7},
        {"2m", "2m", 143.5, 146.5},
        {"70cm", "70cm", 430.0, 440.0},
        {"23m", "23cm", 1250.0, 1325.0},
        {"LF", "LF", 0.01, 0.3},
        {"MF", "MF", 0.3, 3.0},
        {"HF", "HF", 3.0, 30.0},
        {"VHF", "VHF", 50.0, 200.0},
        {"UHF 1", "UHF 1", 400.0, 500.0},
        {"UHF 2", "UHF 2", 1250.0, 1325.0},
        {"User 1", "User 1", 0.01, 200.0},
        {"User 2", "User 2", 0.01, 200.0},
        {"User 3", "User 3", 0.01, 200.0},
    }};
    return defs;
}

QString presetStartKey(int index) {
    // at() throws std::out_of_range for an index outside 0 to 23 instead of reading past the
    // table.
    return QString::fromLatin1(presetDefinitions().at(index).keyName) + QStringLiteral(" start");
}

QString presetEndKey(int index) {
    return QString::fromLatin1(presetDefinitions().at(index).keyName) + QStringLiteral(" end");
}

const std::array<PresetGridDefinition, 4>& presetGrids() {
    // The grids must cover the table without gap or overlap: 0 + 10 = 10, 10 + 3 = 13, 13 + 2 =
    // 15, 15 + 9 = 24, which is kPresetCount.
    static const std::array<PresetGridDefinition, 4> grids{{
        {"ntedHF", "HF bands", 0, 10},
        {"ntedVHF", "VHF bands", 10, 3},
        {"ntedUHF", "UHF bands", 13, 2},
        {"ntedOther", "Other combinations", 15, 9},
    }};
    return grids;
}

PresetRanges defaultPresetRanges() {
    PresetRanges r;
    for (int i = 0; i < kPresetCount; ++i) {
        r.start[i] = presetDefinitions()[i].defaultStart;
        r.end[i] = presetDefinitions()[i].defaultEnd;
    }
    return r;
}

PresetRanges readPresetRanges(const IniFile& ini, QStringList* refused) {
    PresetRanges r = defaultPresetRanges();
    SettingsReader reader(ini, refused);
    for (int i = 0; i < kPresetCount; ++i) {
        // r.start[i] still holds the default at this point and is passed as the fallback, so a
        // refused key leaves it unchanged.
        r.start[i] =
            reader.readReal(kPresetSection, presetStartKey(i), r.start[i], kPresetLowestMHz, kPresetHighestMHz);
        r.end[i] = reader.readReal(kPresetSection, presetEndKey(i), r.end[i], kPresetLowestMHz, kPresetHighestMHz);
    }
    return r;
}

void writePresetRanges(IniFile& ini, const PresetRanges& ranges) {
    for (int i = 0; i < kPresetCount; ++i) {
        ini.writeReal(kPresetSection, presetStartKey(i), ranges.start[i]);
        ini.writeReal(kPresetSection, presetEndKey(i), ranges.end[i]);
    }
}

void choosePresetRange(Session& session, const PresetRanges& ranges, int first, int last) {
    // first and last may be different rows: 0 and 9 give 1.75 to 30.5 MHz with the defaults. Their
    // order is not checked here.
    setSweepRange(session, ranges.start.at(first), ranges.end.at(last));
}

}  // namespace corvane

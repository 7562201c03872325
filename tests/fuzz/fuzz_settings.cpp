// Fuzz target: the settings file. Any bytes load; a load and a save change nothing; every value the
// program reads at start-up comes out in its range or as the default; what the program writes back
// from it reads again as the same values with nothing refused.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "calibration/cal_files.h"
#include "calibration/remembered_set.h"
#include "core/ini_file.h"
#include "core/session.h"
#include "core/startup_settings.h"
#include "core/toolbar_layout.h"
#include "fuzz/fuzz_check.h"
#include "setup/freq_presets.h"
#include "tools/limit_lines.h"

namespace {

using namespace corvane;

// Both ends of each range are allowed. It runs on the values as read, before they are applied to
// the session, so a value out of range is caught at the reader.
void checkInRange(const StartupSettings& s) {
    CORVANE_FUZZ_CHECK(s.portNumber >= kPortNumberLowest && s.portNumber <= kPortNumberHighest);
    CORVANE_FUZZ_CHECK(s.portAssignmentDelay >= kPortDelayLowestMs && s.portAssignmentDelay <= kPortDelayHighestMs);
    CORVANE_FUZZ_CHECK(s.ddsClock >= kDdsClockLowestMHz && s.ddsClock <= kDdsClockHighestMHz);
    CORVANE_FUZZ_CHECK(s.refSet >= kSetNumberLowest && s.refSet <= kSetNumberHighest);
    CORVANE_FUZZ_CHECK(s.traSet >= kSetNumberLowest && s.traSet <= kSetNumberHighest);
    for (const ToolbarState& t : s.toolbars) {
        CORVANE_FUZZ_CHECK(t.x >= 0 && t.x <= kToolbarPositionHighest);
        CORVANE_FUZZ_CHECK(t.y >= 0 && t.y <= kToolbarPositionHighest);
    }
}

// Most inputs hold no readable identity, which is a valid outcome and ends the check. One that
// parses must survive being formatted and parsed again, with the number compared on its own beside
// sameSet.
void checkIdentity(const IniFile& ini, CalKind kind) {
    const auto identity = parseIdentity(ini.value(kCalibrationSection, rememberedIdentityKey(kind)));
    if (!identity) return;
    const auto again = parseIdentity(formatIdentity(*identity));
    CORVANE_FUZZ_CHECK(again.has_value());
    CORVANE_FUZZ_CHECK(again->number == identity->number && again->sameSet(*identity));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Created once and kept for the whole process, so what one input applies is still there when
    // the next one starts.
    static const std::unique_ptr<Session> session = Session::create();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniFile ini;
    ini.parseBytes(bytes);
    // Has to come before writeSetup, which changes the settings; until then the bytes must come
    // back exactly as they were loaded, malformed lines included.
    CORVANE_FUZZ_CHECK(ini.toBytes() == bytes);
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section)) {
            CORVANE_FUZZ_CHECK(ini.contains(section, key));
            (void)ini.value(section, key);
        }

    const StartupSettings read = readStartupSettings(ini);
    checkInRange(read);
    applyStartupSettings(read, *session);
    // The list only collects what the two readers turn down. Its content is not checked, because
    // arbitrary bytes may well hold entries to refuse.
    QStringList refused;
    (void)readPresetRanges(ini, &refused);
    (void)readLimitTables(ini, &refused);
    checkIdentity(ini, CalKind::Reflection);
    checkIdentity(ini, CalKind::Transmission);

    // What the program saves from these settings, it reads back as saved.
    SetupToSave save;
    // Takes the values already read rather than the raw text, so a setting that fell back to its
    // default is saved as that default.
    save.refCalibSet = read.refSet;
    save.traCalibSet = read.traSet;
    // The mode is text when read but a flag when saved: any text other than exactly "Transmission"
    // is saved as false. The mode is not among the values compared below.
    save.transmission = read.mode == QLatin1String("Transmission");
    save.paDelay = read.portAssignmentDelay;
    save.extender = read.extender;
    save.curves = read.curves;
    save.showLabelsInChart = read.showLabelsInChart;
    save.toolbars = read.toolbars;
    // Writes into the loaded settings rather than an empty file, so the saved values have to hold
    // up among whatever sections and keys the input brought along.
    writeSetup(ini, save);
    IniFile saved;
    // Goes through the bytes into a fresh object, so the comparison covers writing and parsing and
    // not just the values held in memory.
    saved.parseBytes(ini.toBytes());
    const StartupSettings back = readStartupSettings(saved);
    // Compares only values handed over in save; the port number and the DDS clock are not part of
    // it.
    CORVANE_FUZZ_CHECK(back.refSet == read.refSet && back.traSet == read.traSet);
    CORVANE_FUZZ_CHECK(back.portAssignmentDelay == read.portAssignmentDelay);
    CORVANE_FUZZ_CHECK(back.extender == read.extender && back.curves == read.curves);
    CORVANE_FUZZ_CHECK(back.showLabelsInChart == read.showLabelsInChart);
    for (int i = 0; i < kToolbarCount; ++i) {
        CORVANE_FUZZ_CHECK(back.toolbars[i].visible == read.toolbars[i].visible);
        CORVANE_FUZZ_CHECK(back.toolbars[i].x == read.toolbars[i].x && back.toolbars[i].y == read.toolbars[i].y);
    }
    return 0;
}

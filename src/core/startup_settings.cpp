/*
 * Carries the start-up keys between the settings file and the running program. On the way in,
 * readStartupSettings starts from the defaults of StartupSettings and replaces them with checked
 * values, and applyStartupSettings copies the part that Session holds. On the way out, writeSetup
 * stores a separate SetupToSave under the same section and key names, so a key renamed on one side
 * must be renamed on the other.
 */
#include "core/startup_settings.h"

#include "core/ini_file.h"
#include "core/session.h"
#include "core/settings_reader.h"

namespace corvane {

namespace {
const QString kCommunication = QStringLiteral("Communication");
const QString kCalibration = QStringLiteral("Calibration");
const QString kCurves = QStringLiteral("Curves");
const QString kExtender = QStringLiteral("Extender");
const QString kVnaMode = QStringLiteral("VNA mode");

QString curveKey(int i) { return QString::fromLatin1(curveKeyNames()[i]); }
}  // namespace

// The position in this list is the CurveKey value, 2 for "Ph RL", and the index into the curves
// arrays. Reordering one without the other would store a curve under another curve's key.
const std::array<const char*, kCurveCount>& curveKeyNames() {
    static const std::array<const char*, kCurveCount> names{"SWR", "RL", "Ph RL", "Z", "X", "R", "TL", "Ph TL"};
    return names;
}

StartupSettings readStartupSettings(const IniFile& ini) {
    StartupSettings s;
    // The reader and readToolbarLayout below both add their messages to s.refused. The fields
    // passed as fallbacks still hold their defaults at that point.
    SettingsReader r(ini, &s.refused);
    s.portNumber =
        r.readInt(kCommunication, QStringLiteral("Port#"), s.portNumber, kPortNumberLowest, kPortNumberHighest);
    s.portDevice = r.readText(kCommunication, QStringLiteral("Port device"), QString());
    s.portAssignmentDelay = r.readInt(kCommunication, QStringLiteral("Port assignment delay"), s.portAssignmentDelay,
                                      kPortDelayLowestMs, kPortDelayHighestMs);
    // The clock divides every tuning word: one far off 520 MHz would make every sweep fail.
    s.ddsClock =
        r.readReal(QStringLiteral("DDS"), QStringLiteral("Clock"), s.ddsClock, kDdsClockLowestMHz, kDdsClockHighestMHz);
    s.refSet = r.readInt(kCalibration, QStringLiteral("Ref set #"), s.refSet, kSetNumberLowest, kSetNumberHighest);
    s.traSet = r.readInt(kCalibration, QStringLiteral("Tra set #"), s.traSet, kSetNumberLowest, kSetNumberHighest);
    for (int i = 0; i < kCurveCount; ++i) s.curves[i] = r.readBool(kCurves, curveKey(i), false);
    s.showLabelsInChart = r.readBool(kCurves, QStringLiteral("Show labels in chart"), false);
    s.extender = r.readBool(kExtender, QStringLiteral("Connected"), false);
    // Any other text than the two modes leaves the mode switches as they are (see FormCreate).
    s.mode = r.readText(kVnaMode, QStringLiteral("Mode"), QStringLiteral("Reflection"));
    s.toolbars = readToolbarLayout(ini, &s.refused);
    return s;
}

// Both pairs of set numbers in the session start out equal. The port, curves, mode and toolbars
// are not copied here.
void applyStartupSettings(const StartupSettings& s, Session& session) {
    session.paDelay = s.portAssignmentDelay;
    session.DDSClockMain = s.ddsClock;
    session.RefCalibSet = s.refSet;
    session.TraCalibSet = s.traSet;
    session.CalSetRef = s.refSet;
    session.CalSetTra = s.traSet;
    session.Extender = s.extender;
}

void writeSetup(IniFile& ini, const SetupToSave& s) {
    ini.writeInt(kCalibration, QStringLiteral("Ref set #"), s.refCalibSet);
    ini.setValue(kVnaMode, QStringLiteral("Mode"),
                 s.transmission ? QStringLiteral("Transmission") : QStringLiteral("Reflection"));
    ini.writeInt(kCommunication, QStringLiteral("Port assignment delay"), s.paDelay);
    ini.writeBool(kExtender, QStringLiteral("Connected"), s.extender);
    // "Tra set #" is written between these curves and the last two, hence two lists. A curve added
    // to CurveKey is read by the loop in readStartupSettings at once, but has to be added to one
    // of these lists to be written.
    for (int i : {kCurveSWR, kCurveRL, kCurvePhRL, kCurveZ, kCurveX, kCurveR})
        ini.writeBool(kCurves, curveKey(i), s.curves[i]);
    ini.writeInt(kCalibration, QStringLiteral("Tra set #"), s.traCalibSet);
    for (int i : {kCurveTL, kCurvePhTL}) ini.writeBool(kCurves, curveKey(i), s.curves[i]);
    ini.writeBool(kCurves, QStringLiteral("Show labels in chart"), s.showLabelsInChart);
    writeToolbarLayout(ini, s.toolbars);
}

}  // namespace corvane

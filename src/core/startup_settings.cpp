#include "core/startup_settings.h"

#include "core/ini_file.h"
#include "core/session.h"

namespace corvane {

namespace {
const QString kCommunication = QStringLiteral("Communication");
const QString kCalibration = QStringLiteral("Calibration");
const QString kCurves = QStringLiteral("Curves");
const QString kExtender = QStringLiteral("Extender");
const QString kVnaMode = QStringLiteral("VNA mode");

QString curveKey(int i) { return QString::fromLatin1(curveKeyNames()[i]); }
}  // namespace

const std::array<const char*, kCurveCount>& curveKeyNames() {
    static const std::array<const char*, kCurveCount> names{"SWR", "RL", "Ph RL", "Z", "X", "R", "TL", "Ph TL"};
    return names;
}

StartupSettings readStartupSettings(const IniFile& ini) {
    StartupSettings s;
    s.portNumber = ini.readInt(kCommunication, QStringLiteral("Port#"), s.portNumber);
    s.portDevice = ini.value(kCommunication, QStringLiteral("Port device")).trimmed();
    s.portAssignmentDelay = ini.readInt(kCommunication, QStringLiteral("Port assignment delay"), s.portAssignmentDelay);
    if (s.portAssignmentDelay < 0) s.portAssignmentDelay = 300;
    s.ddsClock = ini.readReal(QStringLiteral("DDS"), QStringLiteral("Clock"), s.ddsClock);
    if (!(s.ddsClock > 0)) s.ddsClock = 520.0L;  // a clock of zero would divide by zero in every tuning word
    s.refSet = ini.readInt(kCalibration, QStringLiteral("Ref set #"), s.refSet);
    s.traSet = ini.readInt(kCalibration, QStringLiteral("Tra set #"), s.traSet);
    for (int i = 0; i < kCurveCount; ++i) s.curves[i] = ini.readBool(kCurves, curveKey(i), false);
    s.showLabelsInChart = ini.readBool(kCurves, QStringLiteral("Show labels in chart"), false);
    s.extender = ini.readBool(kExtender, QStringLiteral("Connected"), false);
    s.mode = ini.value(kVnaMode, QStringLiteral("Mode"), QStringLiteral("Reflection")).trimmed();
    s.toolbars = readToolbarLayout(ini);
    return s;
}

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
    for (int i : {kCurveSWR, kCurveRL, kCurvePhRL, kCurveZ, kCurveX, kCurveR})
        ini.writeBool(kCurves, curveKey(i), s.curves[i]);
    ini.writeInt(kCalibration, QStringLiteral("Tra set #"), s.traCalibSet);
    for (int i : {kCurveTL, kCurvePhTL}) ini.writeBool(kCurves, curveKey(i), s.curves[i]);
    ini.writeBool(kCurves, QStringLiteral("Show labels in chart"), s.showLabelsInChart);
    writeToolbarLayout(ini, s.toolbars);
}

}  // namespace corvane

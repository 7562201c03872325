/*
 * Measures the open, short and load standards on the simulated instrument and makes them the
 * active reflection set when no reflection set file exists. One sweep command is built and fed to
 * the instrument once per standard; each answer goes as raw bytes into a scratch session, where
 * storeCalibrationSweep turns it into readings. The finished set is appended to the file first and
 * copied into the caller's session last, so a failed append leaves that session as it was.
 */
#include "calibration/sim_auto_calibration.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "calibration/cal_acquisition.h"
#include "calibration/cal_files.h"
#include "link/protocol.h"
#include "sim/pty_simulator.h"
#include "sim/sim_instrument.h"

namespace corvane {

namespace {

SimCalOutcome fail(QString* error, const QString& text) {
    if (error) *error = text;
    return SimCalOutcome::Failed;
}

}  // namespace

SimCalOutcome calibrateSimulatorIfNeeded(Session& session, const AppPaths& paths, SimInstrument& instrument,
                                         QString* error) {
    const QString filePath = calFilePath(paths.calibrationDir(), CalKind::Reflection);
    // Only the file's existence is tested, not what it holds.
    if (QFileInfo::exists(filePath)) return SimCalOutcome::NotNeeded;

    // Read before the first setDevice call, because the loop replaces the connected device with
    // the standards.
    const QString deviceBefore = instrument.device().name;
    const int mode = calibrationMode(CalKind::Reflection, false);
    const protocol::CommandLines command = protocol::calibrationSweepCommand(
        mode, kSimulatorCalSteps, kSimulatorCalStart, kSimulatorCalStop, session.DDSClockMain);
    if (!command.ok()) return fail(error, command.error);
    const QByteArray request = command.lines.join();
    const std::uint32_t expected = expectedCalibrationBytes(kSimulatorCalSteps, false);

    // Measured into a copy: a failure half-way leaves the active set untouched.
    auto scratch = Session::create();
    scratch->CalibrationStart = kSimulatorCalStart;
    scratch->CalibrationStop = kSimulatorCalStop;
    // Starts from the active set, so whatever the three sweeps and the header lines below do not
    // overwrite is carried into the new set.
    scratch->RefCal = session.RefCal;

    const struct {
        int calSett;
        const char* device;
    } standards[] = {{kCalSettRefOpen, "open"}, {kCalSettRefShort, "short"}, {kCalSettRefLoad, "load"}};
    // Errors in the loop are kept here and end it with a break instead of a return, so that
    // setDevice(deviceBefore) is still reached after a failure.
    QString problem;
    for (const auto& standard : standards) {
        QString deviceError;
        if (!instrument.setDevice(QString::fromLatin1(standard.device), &deviceError)) {
            problem = deviceError;
            break;
        }
        const QByteArray answer = instrument.feed(request);
        // Checked before the copy, so that a short answer is not stored as if it were a whole
        // sweep.
        if (static_cast<std::uint32_t>(answer.size()) != expected) {
            problem = QStringLiteral("The simulated instrument answered the %1 calibration sweep with %2 of %3 bytes.")
                          .arg(QString::fromLatin1(standard.device))
                          .arg(answer.size())
                          .arg(expected);
            break;
        }
        std::memcpy(scratch->tmpRaw.data(), answer.constData(), static_cast<size_t>(answer.size()));
        scratch->AntallMottatteTegn = expected;
        problem = storeCalibrationSweep(*scratch, standard.calSett, kSimulatorCalSteps, false, expected);
        if (!problem.isEmpty()) break;
    }
    QString restoreError;
    instrument.setDevice(deviceBefore, &restoreError);
    if (!problem.isEmpty()) return fail(error, problem);

    HeaderTypeCal& header = scratch->RefCal.Header;
    header.Comment = kSimulatorCalComment;
    header.Mode = mode;
    header.Steps = kSimulatorCalSteps;
    header.Start = kSimulatorCalStart;
    header.Stop = kSimulatorCalStop;
    header.Deleted = false;
    paths.createFolders();
    const AppendResult appended = appendRefSet(filePath, scratch->RefCal);
    if (!appended.ok) return fail(error, appended.error);

    session.RefCal = scratch->RefCal;
    session.CalibStepsR = kSimulatorCalSteps;
    return SimCalOutcome::Calibrated;
}

SimCalOutcome calibrateSimulatorIfNeeded(Session& session, const AppPaths& paths, PtySimulator& simulator,
                                         QString* error) {
    return calibrateSimulatorIfNeeded(session, paths, simulator.instrument(), error);
}

}  // namespace corvane

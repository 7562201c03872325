/*
 * Measures and stores a calibration set on the simulated instrument when a mode has no set file
 * yet. Both public functions end in calibrateKind, which takes its standards, session record and
 * append function from RefSide or TraSide. Each standard's answer goes into a scratch session, the
 * finished record is appended to the file under the data folder's lock, and only then does it
 * replace the caller's record. A failure on the way therefore leaves the caller's session as it
 * was.
 */
#include "app/desktop/sim_auto_calibration.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "calibration/cal_acquisition.h"
#include "calibration/cal_files.h"
#include "core/data_folder_lock.h"
#include "link/protocol.h"
#include "sim/pty_simulator.h"
#include "sim/sim_instrument.h"

namespace corvane {

namespace {

// Ties the number under which storeCalibrationSweep files a sweep to the device that is connected
// while it is measured.
struct Standard {
    int calSett;
    const char* device;  // the simulator's device that stands for it
};

// What differs between the two kinds of set: the standards, the record and the file's append.
struct RefSide {
    static constexpr CalKind kind = CalKind::Reflection;
    static constexpr Standard standards[] = {
        {kCalSettRefOpen, "open"}, {kCalSettRefShort, "short"}, {kCalSettRefLoad, "load"}};
    static RefCalibType& record(Session& s) { return s.RefCal; }
    static int& steps(Session& s) { return s.CalibStepsR; }
    static Result<AppendedSet> append(const DataFolderLock& held, const QString& path, const RefCalibType& cal) {
        return appendRefSet(held, path, cal);
    }
};

struct TraSide {
    static constexpr CalKind kind = CalKind::Transmission;
    static constexpr Standard standards[] = {{kCalSettTraOpen, "isolation"}, {kCalSettTraThrough, "through"}};
    static TraCalibType& record(Session& s) { return s.TraCal; }
    static int& steps(Session& s) { return s.CalibStepsT; }
    static Result<AppendedSet> append(const DataFolderLock& held, const QString& path, const TraCalibType& cal) {
        return appendTraSet(held, path, cal);
    }
};

// Side has only static members, so the kind is settled at compile time: RefSide leads to three
// sweeps, TraSide to two.
template <typename Side>
Result<SimCalOutcome> calibrateKind(Session& session, const AppPaths& paths, SimInstrument& instrument) {
    using Outcome = Result<SimCalOutcome>;
    const QString filePath = calFilePath(paths.calibrationDir(), Side::kind);
    // Existence alone decides; the file is not opened, so its contents play no part here.
    if (QFileInfo::exists(filePath)) return SimCalOutcome::NotNeeded;

    const int mode = calibrationMode(Side::kind, false);
    const protocol::CommandLines command = protocol::calibrationSweepCommand(
        mode, kSimulatorCalSteps, kSimulatorCalStart, kSimulatorCalStop, session.DDSClockMain);
    if (!command) return Outcome::failure(command.error());
    const QByteArray request = command->join();
    const std::uint32_t expected = expectedCalibrationBytes(kSimulatorCalSteps, false);

    // Measured into a copy: a failure half-way leaves the active set untouched.
    auto scratch = Session::create();
    scratch->CalibrationStart = kSimulatorCalStart;
    scratch->CalibrationStop = kSimulatorCalStop;
    // The scratch record starts from the active one, so whatever the sweeps and the header lines
    // below do not set is carried over.
    Side::record(*scratch) = Side::record(session);

    const QString deviceBefore = instrument.device().name;
    // Failures in the loop set this text and break instead of returning, so that the device under
    // test is put back on every path.
    QString problem;
    for (const Standard& standard : Side::standards) {
        QString deviceError;
        if (!instrument.setDevice(QString::fromLatin1(standard.device), &deviceError)) {
            problem = deviceError;
            break;
        }
        const QByteArray answer = instrument.feed(request);
        // The length is checked before the copy because a short answer would leave the previous
        // standard's bytes at the end of tmpRaw, and they would be stored as readings of this one.
        if (static_cast<std::uint32_t>(answer.size()) != expected) {
            problem = QStringLiteral("The simulated instrument answered the %1 calibration sweep with %2 of %3 bytes.")
                          .arg(QString::fromLatin1(standard.device))
                          .arg(answer.size())
                          .arg(expected);
            break;
        }
        std::memcpy(scratch->tmpRaw.data(), answer.constData(), static_cast<size_t>(answer.size()));
        scratch->AntallMottatteTegn = expected;
        const Status stored = storeCalibrationSweep(*scratch, standard.calSett, kSimulatorCalSteps, false, expected);
        if (!stored) {
            problem = stored.error();
            break;
        }
    }
    QString restoreError;
    instrument.setDevice(deviceBefore, &restoreError);
    if (!problem.isEmpty()) return Outcome::failure(problem);

    HeaderTypeCal& header = Side::record(*scratch).Header;
    header.Comment = kSimulatorCalComment;
    header.Mode = mode;
    header.Steps = kSimulatorCalSteps;
    header.Start = kSimulatorCalStart;
    header.Stop = kSimulatorCalStop;
    header.Deleted = false;
    // The folders come first, since the lock is taken on the data folder and the set file is
    // written after that.
    paths.createFolders();
    const Result<DataFolderLock> lock = DataFolderLock::acquire(paths.dataDir());
    if (!lock) return Outcome::failure(lock.error());
    const Result<AppendedSet> appended = Side::append(*lock, filePath, Side::record(*scratch));
    if (!appended) return Outcome::failure(appended.error());

    Side::record(session) = Side::record(*scratch);
    Side::steps(session) = kSimulatorCalSteps;
    return SimCalOutcome::Calibrated;
}

}  // namespace

Result<SimCalOutcome> calibrateSimulatorIfNeeded(Session& session, const AppPaths& paths, SimInstrument& instrument,
                                                 CalKind kind) {
    return kind == CalKind::Reflection ? calibrateKind<RefSide>(session, paths, instrument)
                                       : calibrateKind<TraSide>(session, paths, instrument);
}

Result<SimCalOutcome> calibrateSimulatorIfNeeded(Session& session, const AppPaths& paths, PtySimulator& simulator,
                                                 CalKind kind) {
    return calibrateSimulatorIfNeeded(session, paths, simulator.instrument(), kind);
}

}  // namespace corvane

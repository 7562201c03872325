/*
 * Measures a two-port device in both directions and writes the four S-parameters as one Touchstone
 * file. Each pass is a reflection and a transmission sweep: the first yields S11 and S21, the
 * second, with the device turned around, S22 and S12. Output target, calibration and range are
 * checked before the first sweep. The values gather in memory and are written only after both
 * passes complete, so a run that stops earlier writes no file.
 */
#include "app/cli/cli_s2p.h"

#include <QDateTime>
#include <QLocale>

#include "app/cli/cli_output.h"
#include "app/cli/cli_sweep.h"
#include "core/version.h"
#include "files/file_output.h"
#include "files/output_file.h"
#include "files/touchstone_writer.h"
#include "setup/calibration_range.h"
#include "setup/sweep_limits.h"
#include "sim/pty_simulator.h"

namespace corvane {

namespace {

const QString kMirrorMessage = QStringLiteral("Please remember to \"mirror\" the device under test before continuing!");

// One pass: a reflection sweep, then a transmission sweep over the same range.
int runPass(CliRuntime& rt, std::vector<SValue>& reflection, std::vector<SValue>& transmission,
            std::vector<double>* freq) {
    Session& s = rt.session();
    const CliSweepResult r = runOneSweep(rt, ModeButton::Reflection);
    if (r != CliSweepResult::Completed) return exitCodeOf(r);
    // Taken before the next sweep, because the transmission data arrive in the same s.MeasData.
    reflection = reflectionValues(s.MeasData, s.StepsToScan);
    // Only the first pass asks for the frequencies; the second covers the same range and passes
    // null.
    if (freq) *freq = sweepFrequencies(s.MeasData, s.StepsToScan);
    const CliSweepResult t = runOneSweep(rt, ModeButton::Transmission);
    if (t != CliSweepResult::Completed) return exitCodeOf(t);
    transmission = transmissionValues(s.MeasData, s.StepsToScan);
    return kExitOk;
}

}  // namespace

int runS2pCommand(CliRuntime& rt) {
    const CliOptions& o = rt.options();
    // Both passes (and the mirroring between them) would be lost to a file that cannot be written.
    if (const Result<OutputKind> kind = outputKindOf(o.out, DashName::StandardOutput); !kind) {
        rt.messages().show(kind.error(), MessageKind::Error);
        return kExitFile;
    }
    if (const int code = prepareSweepCalibration(rt, true, true)) return code;
    Session& s = rt.session();

    // Both sweeps of a pass must lie inside their sets; refuse before anything is sent.
    for (const ModeButton mode : {ModeButton::Reflection, ModeButton::Transmission}) {
        const HeaderTypeCal* cal = activeCalibrationHeader(s, mode);
        // A mode without a calibration header has no range to compare with and passes this check.
        if (cal && sweepOutsideCalibration(s.SweepStart, s.SweepStop, *cal)) {
            rt.messages().show(kOutsideCalibrationMessage, MessageKind::Warning);
            return kExitCalibration;
        }
    }

    TwoPortLists lists;
    if (const int code = runPass(rt, lists.s11, lists.s21, &lists.freq)) return code;
    if (PtySimulator* sim = rt.simulator()) {
        // The simulated device is turned around for the second pass, as a user turns a real one.
        rt.error(kMirrorMessage + QStringLiteral(" (The simulator turns its device around itself.)"));
        sim->instrument().setMirrored(true);
    } else {
        // Only the arrival of a line counts; its text is not looked at.
        const std::optional<QString> answer = rt.ask(kMirrorMessage + QStringLiteral(" Press Enter when it is."));
        // Tested before the answer, since ask returns nullopt both for an interruption and for the
        // end of input, and the two need different exit codes.
        if (rt.interrupted()) return kExitInterrupted;
        if (!answer) {
            rt.error(QStringLiteral("Stopped before the second pass: no file was written."));
            return kExitUsage;
        }
    }
    // With the device turned, reflection is seen at port 2 and transmission runs from port 2 to
    // port 1, hence s22 and s12.
    const int second = runPass(rt, lists.s22, lists.s12, nullptr);
    // Undone before the result is examined, so the simulator is turned back after a failed pass as
    // well.
    if (PtySimulator* sim = rt.simulator()) sim->instrument().setMirrored(false);
    if (second) return second;

    const TouchstoneHeader header = TouchstoneHeader::stamped(VersionInfo::fileVersion(), o.project, o.device,
                                                              o.comment, QDateTime::currentDateTime(), QLocale());
    const Status written = writeFileFormatted(
        o.out, [&](QIODevice& d) { return writeS2p(d, header, lists); }, DashName::StandardOutput);
    if (!written.ok()) {
        rt.messages().show(written.error(), MessageKind::Error);
        return kExitFile;
    }
    // The texts go in through a single arg call, so a "%1" inside the file name is not mistaken
    // for a place marker.
    rt.print(QStringLiteral("%1 points, %2 ... %3 MHz written to %4")
                 .arg(lists.freq.size())
                 .arg(QLocale::c().toString(static_cast<double>(s.SweepStart), 'g', 9),
                      QLocale::c().toString(static_cast<double>(s.SweepStop), 'g', 9), o.out));
    return kExitOk;
}

}  // namespace corvane

/*
 * Runs calibrated sweeps for the command line and turns each result into files, a printed line and
 * an exit code. runSweepCommand refuses unusable output names and a bad limit file first, then has
 * prepareSweepCalibration load the sets and fix the range and step count, and only then calls
 * runOneSweep, as often as averaging asks. The Session is the state they share: a completed sweep
 * is in its MeasData, which the file writers, the summary and the limit check all read. A step
 * that fails shows its reason and hands back a code that ends the run, so later steps can count on
 * the earlier ones.
 */
#include "app/cli/cli_sweep.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/cli/cli_analysis.h"
#include "app/cli/cli_output.h"
#include "calibration/cal_files.h"
#include "calibration/cal_startup.h"
#include "calibration/correction.h"
#include "core/version.h"
#include "files/csv_export.h"
#include "files/file_output.h"
#include "files/output_file.h"
#include "files/touchstone_writer.h"
#include "link/sweep_control.h"
#include "link/sweep_cycle.h"
#include "math/cpx_math.h"
#include "setup/sweep_limits.h"
#include "tools/limit_lines.h"
#include "tools/sweep_averaging.h"
#include "tools/time_domain.h"
#include "tools/time_domain_csv.h"

namespace corvane {

namespace {

// What the start-up load did with one mode's set, as this run sees it.
struct StartupSet {
    bool needed;          // the run measures in this mode
    bool chosenByOption;  // --set replaces the remembered set of this mode
    bool fromFile;        // the start-up read the remembered set from the file
    CalKind kind;
    int remembered;  // the remembered set number (-1: the first set)
};

// The messages of the start-up load that concern the sets this run uses. A remembered set that cannot
// be a calibration set, that the existing file does not hold, or that is no longer in it, ends the
// run: its sweeps would be corrected with the built-in default set instead.
int forwardStartupMessages(CliRuntime& rt, const QStringList& shown, const StartupSet& ref, const StartupSet& tra) {
    const QString calDir = rt.paths().calibrationDir();
    int exitCode = kExitOk;
    for (const StartupSet* set : {&ref, &tra}) {
        // A mode the run does not measure in, or whose set --set replaces, cannot spoil the
        // result, so its start-up messages are dropped.
        if (!set->needed || set->chosenByOption) continue;
        const bool reflection = set->kind == CalKind::Reflection;
        const QString path = calFilePath(calDir, set->kind);
        // The recorded messages are plain texts, so the ones that matter are recognised by
        // building the expected wording here and comparing whole strings.
        const QString unusable = unusableSetMessage(path, reflection);
        const QString gone = rememberedSetNotFoundMessage(path, set->kind, rt.remembered().of(set->kind).comment);
        const QLatin1String noFile(reflection ? kNoRefFileMessage : kNoTraFileMessage);
        bool reported = false;
        for (const QString& text : shown) {
            if (text != noFile && text != unusable && text != gone) continue;
            rt.messages().show(text, MessageKind::Warning);
            // A missing file is only a warning and leaves the exit code alone; the other two texts
            // mean that the remembered set is lost and end the run.
            if (text != noFile) {
                exitCode = kExitCalibration;
                reported = true;
            }
        }
        // Catches what no message covered: the file is there, the set was not read from it, and
        // nothing above has explained why.
        if (!set->fromFile && !reported && QFileInfo(path).isFile()) {
            // A remembered -1 stands for the first set, whose number is 0, so the message names
            // set 0 and not set -1.
            const int n = std::max(0, set->remembered);
            rt.messages().show(QStringLiteral("%1 holds %2 calibration sets: there is no set %3.")
                                   .arg(path)
                                   .arg(countSets(path, set->kind))
                                   .arg(n),
                               MessageKind::Error);
            exitCode = kExitCalibration;
        }
    }
    // Printed after the loop, so the advice appears once even when the sets of both modes are
    // unusable.
    if (exitCode != kExitOk)
        rt.error(QStringLiteral("Nothing was measured: choose a set with --set N or \"corvane-cli cal use N\"."));
    return exitCode;
}

// --set N for the sweep's mode.
int loadChosenSet(CliRuntime& rt, bool reflection, int n) {
    Session& s = rt.session();
    const CalKind kind = reflection ? CalKind::Reflection : CalKind::Transmission;
    const QString path = calFilePath(rt.paths().calibrationDir(), kind);
    // The set is loaded into the Session over the one from start-up. A failed load returns before
    // the set number, step count and range below are touched.
    if (const Status loaded = reflection ? LoadCalibRef(path, n, s.RefCal) : LoadcalibTra(path, n, s.TraCal); !loaded) {
        rt.messages().show(loaded.error(), MessageKind::Error);
        return kExitCalibration;
    }
    const HeaderTypeCal& h = reflection ? s.RefCal.Header : s.TraCal.Header;
    (reflection ? s.RefCalibSet : s.TraCalibSet) = n;
    (reflection ? s.CalibStepsR : s.CalibStepsT) = h.Steps;
    // This range is provisional: prepareSweepCalibration sets it again once --start and --stop
    // have been considered.
    setSweepRange(s, h.Start, h.Stop);
    return kExitOk;
}

// The reference points into the Session, so it shows whichever set is loaded when it is read, not
// the one present at the call.
const HeaderTypeCal& activeHeader(const Session& s, bool reflection) {
    return reflection ? s.RefCal.Header : s.TraCal.Header;
}

}  // namespace

// The order matters: the start-up load comes first, its messages are judged, --set then replaces
// one mode's set, and only after that is the header read for the default range.
int prepareSweepCalibration(CliRuntime& rt, bool needReflection, bool needTransmission) {
    const CliOptions& o = rt.options();
    Session& s = rt.session();
    const bool reflection = o.mode == CliMode::Reflection;

    // Start-up messages are collected instead of shown, because forwardStartupMessages passes on
    // only those about sets this run uses.
    RecordingMessages startup;
    const CalStartupOutcome loaded =
        loadCalibrationAtStartup(s, startup, rt.paths().calibrationDir(), reflection, rt.remembered());
    applyCalibrationOnFirstShow(s, reflection, !reflection);
    // --set counts only for the sweep's own mode. In reflection mode with --set 2, refSet is
    // marked as chosen while traSet still depends on its remembered set.
    const StartupSet refSet{needReflection, o.set && reflection, loaded.refFromFile, CalKind::Reflection, s.CalSetRef};
    const StartupSet traSet{needTransmission, o.set && !reflection, loaded.traFromFile, CalKind::Transmission,
                            s.CalSetTra};
    // This form relies on kExitOk being 0: any other code ends the run.
    if (const int code = forwardStartupMessages(rt, startup.shown, refSet, traSet)) return code;
    if (o.set) {
        if (const int code = loadChosenSet(rt, reflection, *o.set)) return code;
    }

    // The desktop program's extender switch warns when a user's set was taken in the other
    // configuration (the built-in default sets have been announced already).
    const FreqLimits& lim = frequencyLimits(s.Extender);
    // A set counts as the user's own if it was read from the file at start-up or chosen with
    // --set; a --set that failed to load has already returned above.
    const bool refFromFile = loaded.refFromFile || (o.set && reflection);
    const bool traFromFile = loaded.traFromFile || (o.set && !reflection);
    if (needReflection && refFromFile && s.RefCal.Header.Mode != lim.reflectionMode)
        rt.messages().show(s.Extender ? kWrongRefSetExtender : kWrongRefSetPlain, MessageKind::Warning);
    if (needTransmission && traFromFile && s.TraCal.Header.Mode != lim.transmissionMode)
        rt.messages().show(s.Extender ? kWrongTraSetExtender : kWrongTraSetPlain, MessageKind::Warning);

    // Read only after --set has been applied, so the default range is that of the chosen set.
    const HeaderTypeCal& cal = activeHeader(s, reflection);
    // Each end falls back on its own: with --start alone, the stop frequency still comes from the
    // set.
    const double start = o.start.value_or(static_cast<double>(cal.Start));
    const double stop = o.stop.value_or(static_cast<double>(cal.Stop));
    const int steps = o.steps.value_or(800);
    if (const QString problem = checkSweepRange(start, stop, steps, s.Extender); !problem.isEmpty()) {
        rt.error(problem);
        // A range taken from the set that the instrument cannot sweep is the set's fault.
        return o.start && o.stop ? kExitUsage : kExitCalibration;
    }
    setSweepRange(s, start, stop);
    s.StepsToScan = steps;
    return kExitOk;
}

// A refused range and a failed correction share one exit code; only their messages tell them
// apart.
int exitCodeOf(CliSweepResult result) {
    switch (result) {
        case CliSweepResult::Completed:
            return kExitOk;
        case CliSweepResult::OutsideCalibration:
            return kExitCalibration;
        case CliSweepResult::InstrumentFailed:
            return kExitInstrument;
        case CliSweepResult::CalibrationFailed:
            return kExitCalibration;
        case CliSweepResult::Interrupted:
            return kExitInterrupted;
    }
    // Reached only by a value outside the enumeration. Leaving out a default label lets compilers
    // warn when a new enumerator is not handled.
    return kExitInstrument;
}

// Makes one blocking call out of the cycle's signals: the handlers fill local variables, the click
// starts the sweep, and the event loop runs until the end is signalled.
CliSweepResult runOneSweep(CliRuntime& rt, ModeButton mode) {
    SweepControl& control = rt.sweepControl();
    SweepCycle& cycle = rt.sweepCycle();
    control.setModeButton(mode);

    bool completed = false;
    bool ended = false;
    std::optional<QString> failure;
    // Context object of the three connections. It is declared after the variables the handlers
    // capture, so on every return it is destroyed before them and cuts the connections; a later
    // signal cannot write to variables that are gone.
    QObject guard;
    // The handlers are connected before the click, since a failure can be signalled while the
    // click is still being handled.
    QObject::connect(&cycle, &SweepCycle::sweepCompleted, &guard, [&] { completed = true; });
    QObject::connect(&cycle, &SweepCycle::sweepFailed, &guard, [&](const QString& message) { failure = message; });
    // The sweep is over once its message, if any, has been written: a lost port's message comes from
    // the event loop, after the failure itself.
    QObject::connect(&cycle, &SweepCycle::sweepEnded, &guard, [&] {
        ended = true;
        rt.recheck();
    });

    const SweepRequest request = control.tbSingleSweepClick();
    if (request == SweepRequest::OutsideCalibration) return CliSweepResult::OutsideCalibration;
    // If the failure was already signalled during the click, no second error is printed; the code
    // goes on to wait for the end of the sweep.
    if (request != SweepRequest::Sent && !failure) {
        rt.error(QStringLiteral("The sweep could not be started."));
        return CliSweepResult::InstrumentFailed;
    }
    if (!rt.runUntil([&] { return ended; })) return CliSweepResult::Interrupted;
    if (completed) return CliSweepResult::Completed;
    // The failure arrives only as text, so a division by zero in the correction is told from an
    // instrument fault by comparing it with that error's fixed wording.
    return *failure == QLatin1String(CpxDivError::kText) ? CliSweepResult::CalibrationFailed
                                                         : CliSweepResult::InstrumentFailed;
}

namespace {

// The running average in the correction path of the run's sweeps, for as long as it lives.
class AveragerInUse {
public:
    // Only the filter's address is handed over, so the filter must outlive this object.
    // runSweepCommand declares the averager first, which makes it the later of the two to be
    // destroyed.
    AveragerInUse(CliRuntime& rt, CorrectedSweepFilter& filter) : m_rt(rt) { m_rt.setCorrectedSweepFilter(&filter); }
    // Unhooks the filter on every way out of the command, including the early returns in the
    // middle of a series.
    ~AveragerInUse() { m_rt.setCorrectedSweepFilter(nullptr); }
    // A copy would unhook the filter at its own end while the original was still in use.
    AveragerInUse(const AveragerInUse&) = delete;
    AveragerInUse& operator=(const AveragerInUse&) = delete;

private:
    CliRuntime& m_rt;
};

// Writes the files of sweep `index` of `count`; their kinds and names go to `written`.
int writeSweepFiles(CliRuntime& rt, const CliChartRenderer& renderChart, int index,
                    std::vector<std::pair<QString, QString>>& written, const LimitTables* limits) {
    const CliOptions& o = rt.options();
    Session& s = rt.session();
    const bool reflection = o.mode == CliMode::Reflection;
    const MeasDataType& meas = s.MeasData;
    const int last = s.StepsToScan;
    const QLocale locale;

    // Numbers the name, writes the file and records it only on success, so the list printed as
    // JSON never names a file whose writing failed. On failure the error has been shown and the
    // caller just returns kExitFile.
    auto write = [&](const QString& kind, const QString& name, const std::function<Status(QIODevice&)>& f) {
        const QString path = numberedFileName(name, index, o.count);
        const Status r = writeFileFormatted(path, f, DashName::StandardOutput);
        if (!r.ok()) {
            rt.messages().show(r.error(), MessageKind::Error);
            return false;
        }
        written.emplace_back(kind, path);
        return true;
    };

    if (!o.s1p.isEmpty()) {
        const TouchstoneHeader header = TouchstoneHeader::stamped(VersionInfo::fileVersion(), o.project, o.device,
                                                                  o.comment, QDateTime::currentDateTime(), locale);
        // In transmission mode the real/imaginary option is not consulted: the form is S21
        // magnitude and angle either way.
        const S1pForm form = !reflection ? S1pForm::S21MagnitudeAngle
                             : o.ri      ? S1pForm::S11RealImaginary
                                         : S1pForm::S11MagnitudeAngle;
        if (!write(QStringLiteral("s1p"), o.s1p, [&](QIODevice& d) { return writeS1p(d, header, meas, last, form); }))
            return kExitFile;
    }
    if (!o.csv.isEmpty()) {
        const CsvSeparators sep = CsvSeparators::forLocale(locale);
        const bool ok = write(QStringLiteral("csv"), o.csv, [&](QIODevice& d) {
            // The Rho and Rxz layouts return from here; All leaves the switch for the export
            // below, whose columns depend on the mode.
            switch (o.layout) {
                case CliCsvLayout::Rho:
                    return ExportRHO(d, meas, last, sep);
                case CliCsvLayout::Rxz:
                    return ExportXRZ(d, meas, last, sep);
                case CliCsvLayout::All:
                    break;
            }
            return ExportAll(d, meas, last, reflection ? AllDataLayout::Reflection : AllDataLayout::Transmission, sep);
        });
        if (!ok) return kExitFile;
    }
    if (!o.zplot.isEmpty()) {
        if (!write(QStringLiteral("zplot"), o.zplot, [&](QIODevice& d) { return RefExport2Zplot(d, meas); }))
            return kExitFile;
    }
    if (!o.tdr.isEmpty()) {
        // Two failures end in the same place: a sweep without corrected reflection becomes a
        // failed response, so the check below handles it like a failed computation.
        const std::optional<ReflectionSweep> sweep = correctedReflection(meas);
        Result<TimeDomainResponse> response =
            sweep ? computeTimeDomain(*sweep, TimeDomainSettings{o.tdrWindow, o.tdrPadding})
                  : Result<TimeDomainResponse>::failure(QStringLiteral("The sweep holds no corrected reflection."));
        // The response is checked before the file is written, so a failed computation does not
        // produce a time-domain file.
        if (!response) {
            rt.messages().show(QStringLiteral("The time domain cannot be computed: %1").arg(response.error()),
                               MessageKind::Error);
            return kExitFile;
        }
        // Neither case stops the file from being written. The uncertainty at 0 Hz is looked at
        // only when the low-pass response exists.
        if (!response->lowPassAvailable())
            rt.messages().show(QStringLiteral("%1 The low-pass columns of %2 are empty.")
                                   .arg(response->grid.reason, numberedFileName(o.tdr, index, o.count)),
                               MessageKind::Warning);
        else if (response->dcUncertainty > kDcUncertaintyWarning)
            rt.messages().show(QStringLiteral("The step response's level at 0 Hz is uncertain by about %1: a longer "
                                              "range (a smaller step) makes it exact.")
                                   .arg(response->dcUncertainty, 0, 'f', 2),
                               MessageKind::Warning);
        const CsvSeparators sep = CsvSeparators::forLocale(locale);
        if (!write(QStringLiteral("tdr"), o.tdr,
                   [&](QIODevice& d) { return writeTimeDomainCsv(d, *response, o.tdrVelocityFactor, sep); }))
            return kExitFile;
    }
    if (!o.png.isEmpty()) {
        CliChartRequest request;
        request.path = numberedFileName(o.png, index, o.count);
        request.width = o.pngWidth;
        request.height = o.pngHeight;
        request.reflection = reflection;
        request.curves = rt.startup().curves;
        request.caption = activeHeader(s, reflection).Comment;
        request.limits = limits;
        // The drawing function comes from the caller and may be empty; asking for an image then
        // gives an error and kExitFile.
        const QString problem =
            renderChart ? renderChart(s, request) : QStringLiteral("Chart images cannot be drawn by this program.");
        if (!problem.isEmpty()) {
            rt.messages().show(problem, MessageKind::Error);
            return kExitFile;
        }
        // The image does not go through the write helper, so it is added to the list by hand,
        // under its numbered name.
        written.emplace_back(QStringLiteral("png"), request.path);
    }
    return kExitOk;
}

}  // namespace

int runSweepCommand(CliRuntime& rt, const CliChartRenderer& renderChart) {
    const CliOptions& o = rt.options();
    const bool reflection = o.mode == CliMode::Reflection;
    // A file that could not be written is refused before the sweep whose data it would hold.
    for (const QString& output : {o.s1p, o.csv, o.zplot, o.png, o.tdr}) {
        if (output.isEmpty()) continue;
        // Only the name of the first sweep is tested, on behalf of the whole series.
        if (const Result<OutputKind> kind =
                outputKindOf(numberedFileName(output, 1, o.count), DashName::StandardOutput);
            !kind) {
            rt.messages().show(kind.error(), MessageKind::Error);
            return kExitFile;
        }
    }
    // The limit file is read before anything is measured.
    std::optional<LimitTables> limits;
    if (!o.limits.isEmpty()) {
        Result<LimitTables> read = readLimitFile(o.limits);
        if (!read) {
            rt.messages().show(read.error(), MessageKind::Error);
            return kExitUsage;
        }
        limits = std::move(*read);
    }
    // A plain sweep needs just its own mode's set, so trouble with the other mode's remembered set
    // does not stop it.
    if (const int code = prepareSweepCalibration(rt, reflection, !reflection)) return code;
    Session& s = rt.session();
    // Each result is the average of --average sweeps, taken afresh for each result.
    SweepAverager averager;
    averager.setSweeps(o.average);
    const AveragerInUse inUse(rt, averager);
    // Stays true once any result has failed its limits; the series still runs to its end and the
    // verdict shows in the final exit code.
    bool limitsFailed = false;

    QElapsedTimer sinceStart;
    for (int index = 1; index <= o.count; ++index) {
        // The first sweep skips the wait, as the timer has not been started yet.
        if (index > 1) {
            // Sweeps start every interval; one that took longer is followed at once.
            const qint64 due = static_cast<qint64>(std::llround(o.intervalSeconds * 1000.0)) - sinceStart.elapsed();
            // With an interval of 5 s and a previous result that took 3.2 s, 5000 - 3200 leaves
            // 1800 ms to wait; after 6 s the difference is -1000 and the sweep starts at once. A
            // wait cut short ends the run as interrupted.
            if (due > 0 && !rt.wait(static_cast<int>(due))) return kExitInterrupted;
        }
        // Started before the first averaged pass, so the interval runs from start to start and
        // includes averaging, file writing and printing.
        sinceStart.start();
        averager.restart();
        for (int k = 0; k < o.average; ++k) {
            const CliSweepResult result =
                runOneSweep(rt, reflection ? ModeButton::Reflection : ModeButton::Transmission);
            // One failed pass gives up the whole run; files of earlier results stay as written.
            if (result != CliSweepResult::Completed) return exitCodeOf(result);
        }

        std::vector<std::pair<QString, QString>> written;
        // The files come before the printout because the JSON lists the ones that were written.
        if (const int code = writeSweepFiles(rt, renderChart, index, written, limits ? &*limits : nullptr)) return code;
        const SweepSummary summary =
            summarizeSweep(s.MeasData, s.StepsToScan, reflection, s.Extender, s.SweepStart, s.SweepStop);
        std::optional<LimitVerdict> verdict;
        if (limits) {
            verdict = checkLimits(*limits, s.MeasData, s.StepsToScan, reflection);
            limitsFailed = limitsFailed || !verdict->passed();
        }
        if (o.json) {
            const QByteArray json =
                sweepJson(index, summary, s.MeasData, s.StepsToScan, activeHeader(s, reflection).Comment, written);
            rt.print(QString::fromUtf8(jsonWithAnalysis(json, averager.count(), verdict)));
        } else {
            rt.print(summaryLine(summary));
            if (verdict) rt.print(limitsLine(*verdict));
        }
    }
    // Reached only when every sweep and file succeeded, so a limit failure never hides an
    // instrument, calibration or file error.
    return limitsFailed ? kExitLimits : kExitOk;
}

}  // namespace corvane

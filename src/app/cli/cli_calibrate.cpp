/*
 * Measures calibration standards into a new set, and lists, shows, selects, deletes and purges the
 * sets already on file. The calibrate command fills the session's readings standard by standard,
 * from a person at the prompt or from the simulator, and appends them to the set file only when
 * they are complete. The cal command works from the headers read out of that file and from the set
 * number remembered in the settings. Code that writes to the set file or the settings first takes
 * the data folder's lock; measuring and listing do without it.
 */
#include "app/cli/cli_calibrate.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <optional>
#include <span>

#include "app/cli/cli_output.h"
#include "calibration/cal_acquisition.h"
#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "calibration/cal_save.h"
#include "calibration/cal_startup.h"
#include "calibration/remembered_set.h"
#include "core/data_folder_lock.h"
#include "link/serial_transport.h"
#include "setup/sweep_limits.h"
#include "sim/pty_simulator.h"

namespace corvane {

namespace {

// One step of the calibration: calSett selects the reading to take, instruction prompts a person,
// and simulatorDevice is what the simulator is switched to instead.
struct Standard {
    int calSett;
    const char* chartCaption;  // "OPEN", as the calibration window's chart names it
    const char* instruction;   // the window's instruction label
    const char* simulatorDevice;
};

// The standards are asked for and measured in the order of these rows.
constexpr Standard kReflectionStandards[] = {
    {kCalSettRefOpen, "OPEN", "The \"OPEN\" calibration standard is connected to DUT", "open"},
    {kCalSettRefShort, "SHORT", "The \"SHORT\" calibration standard is connected to DUT", "short"},
    {kCalSettRefLoad, "LOAD", "The \"LOAD\" calibration standard is connected to DUT", "load"},
};
constexpr Standard kTransmissionStandards[] = {
    {kCalSettTraOpen, "OPEN", "\"No connection between DUT and DET\"", "isolation"},
    {kCalSettTraThrough, "THROUGH", "\"A short coax cable to be connected between DUT and DET\"", "through"},
};

// Every mode other than Reflection counts as transmission here.
CalKind kindOf(const CliOptions& o) {
    return o.mode == CliMode::Reflection ? CalKind::Reflection : CalKind::Transmission;
}

// At most 12 significant digits with "." as decimal point in any locale: 10.55 prints as "10.55",
// without the tail of its binary form.
QString cNumber(Extended v) { return QLocale::c().toString(static_cast<double>(v), 'g', 12); }

// An empty answer is a no, which matches the "[y/N]" prompt.
bool isYes(const QString& answer) {
    const QString a = answer.trimmed().toLower();
    return a == QLatin1String("y") || a == QLatin1String("yes");
}

// Measures one standard; kExitOk when its readings are stored.
int measureStandard(CliRuntime& rt, CalibrationAcquisition& acq, const Standard& standard) {
    bool stored = false;
    std::optional<QString> failure;
    // Context of both connections, whose lambdas write to the locals above. Declared after them,
    // it is destroyed first, so no signal from the longer-lived acquisition can reach a variable
    // that is gone.
    QObject guard;
    QObject::connect(&acq, &CalibrationAcquisition::standardStored, &guard, [&](int) { stored = true; });
    QObject::connect(&acq, &CalibrationAcquisition::measurementFailed, &guard,
                     [&](int, const QString& message) { failure = message; });
    // The connections have to stand before this call, or a result signalled at once would be
    // missed and the wait below would not end.
    acq.measure(standard.calSett);
    if (!rt.runUntil([&] { return stored || failure.has_value(); })) return kExitInterrupted;
    if (!stored) return kExitInstrument;  // the message has been shown
    // Progress goes through rt.error; this command keeps rt.print for the one line that names the
    // saved set.
    rt.error(QStringLiteral("%1 measured.").arg(QLatin1String(standard.chartCaption)));
    return kExitOk;
}

// Why the set could not be appended to its file, found before any standard is measured; empty when
// nothing stands in the way.
QString saveObstacle(const QString& calibrationFolder, const QString& file) {
    const QFileInfo folder(calibrationFolder);
    if (!folder.isDir() || !folder.isWritable())
        return QStringLiteral("The calibration folder \"%1\" is missing or cannot be written: nothing was measured.")
            .arg(QDir::cleanPath(calibrationFolder));
    const QFileInfo set(file);
    // A set file that does not exist yet is no obstacle; only something else under its name, such
    // as a folder, is.
    if (set.exists() && !set.isFile())
        return QStringLiteral("\"%1\" is not a calibration set file: nothing was measured.").arg(file);
    return QString();
}

}  // namespace

// Works in a fixed order: check the target, open the port, measure each standard, close the port,
// confirm, save. A failure or interrupt on the way returns before anything is written to the set
// file.
int runCalibrateCommand(CliRuntime& rt) {
    const CliOptions& o = rt.options();
    Session& s = rt.session();
    const CalKind kind = kindOf(o);
    // The standards take the user's time: a set that could not be saved is refused before them.
    if (const QString obstacle =
            saveObstacle(rt.paths().calibrationDir(), calFilePath(rt.paths().calibrationDir(), kind));
        !obstacle.isEmpty()) {
        rt.messages().show(obstacle, MessageKind::Error);
        return kExitFile;
    }
    // Start, stop and steps are dereferenced without a test, so the parsed options must hold all
    // three by now.
    setSweepRange(s, *o.start, *o.stop);
    s.StepsToScan = *o.steps;
    beginCalibration(s, kind);

    CalibrationAcquisition acq(s, rt.messages(), rt.transport(), Clock::system(), kind);
    acq.setPortName(rt.portName());
    acq.openPort();
    // Both phases end the wait: a port that cannot be opened leaves the acquisition Closed, and
    // waiting for Ready alone would go on until an interrupt.
    if (!rt.runUntil([&] {
            return acq.phase() == CalibrationAcquisition::Phase::Ready ||
                   acq.phase() == CalibrationAcquisition::Phase::Closed;
        }))
        return kExitInterrupted;
    if (acq.phase() != CalibrationAcquisition::Phase::Ready) return kExitInstrument;  // the port's error was shown

    // The two arrays differ in length and so in type; the explicit spans give both branches of the
    // choice one type.
    const std::span<const Standard> standards = kind == CalKind::Reflection
                                                    ? std::span<const Standard>(kReflectionStandards)
                                                    : std::span<const Standard>(kTransmissionStandards);
    PtySimulator* sim = rt.simulator();
    // Kept so that the simulator gets its own device back after the last standard.
    const QString deviceBefore = sim ? sim->instrument().device().name : QString();
    for (const Standard& standard : standards) {
        // The simulator changes its device by itself, so only a real instrument needs the prompt
        // and the wait for Enter.
        if (sim) {
            QString problem;
            if (!sim->instrument().setDevice(QString::fromLatin1(standard.simulatorDevice), &problem)) {
                rt.error(problem);
                return kExitInstrument;
            }
        } else {
            const std::optional<QString> answer =
                rt.ask(QStringLiteral("%1? Press Enter to measure it.").arg(QLatin1String(standard.instruction)));
            // Tested before the empty answer, so that an interrupt at the prompt is not taken for
            // the end of input.
            if (rt.interrupted()) return kExitInterrupted;
            if (!answer) break;  // no more input: the standards left are missing, and the save says so
        }
        if (const int code = measureStandard(rt, acq, standard)) return code;
    }
    if (sim) {
        QString ignored;
        sim->instrument().setDevice(deviceBefore, &ignored);
    }
    // From here on only the session's readings are needed, so the port is not held while the
    // question below waits for an answer.
    acq.closePort();

    const QString file = calFilePath(rt.paths().calibrationDir(), kind);
    const bool complete = standardsComplete(s, kind);
    // The question is put only for a set that can be saved; an incomplete one goes straight to its
    // error below, with or without --yes.
    if (complete && !o.yes) {
        const std::optional<QString> answer =
            rt.ask(QStringLiteral("Append the calibration set \"%1\" to %2? [y/N]").arg(o.comment, file));
        if (rt.interrupted()) return kExitInterrupted;
        // End of input counts as a no: nothing is appended without a clear yes.
        if (!answer || !isYes(*answer)) {
            rt.error(QStringLiteral("The calibration set was not saved."));
            return kExitUsage;
        }
    }
    if (!complete) {
        rt.messages().show(kind == CalKind::Reflection ? kRefSaveIncompleteMessage : kTraSaveIncompleteMessage,
                           MessageKind::Error);
        return kExitCalibration;
    }
    // Starts as a failure only to have a value; both branches below replace it.
    Result<SavedCalibration> saved = Result<SavedCalibration>::failure(QString());
    // The lock is declared in the if itself because the else branch still needs it: both save
    // functions demand a held lock as an argument.
    if (Result<DataFolderLock> lock = DataFolderLock::acquire(rt.paths().dataDir()); !lock)
        saved = Result<SavedCalibration>::failure(lock.error());
    else
        saved = kind == CalKind::Reflection ? saveRefCalibration(s, *lock, rt.paths().calibrationDir(), o.comment)
                                            : saveTraCalibration(s, *lock, rt.paths().calibrationDir(), o.comment);
    if (!saved) {
        rt.messages().show(saved.error(), MessageKind::Error);
        return kExitFile;
    }
    // A successful save can still carry a message for the user, shown before the result line.
    if (!saved->message.isEmpty()) rt.messages().show(saved->message, MessageKind::Information);
    rt.print(QStringLiteral("set %1: %2").arg(saved->append.setNumber).arg(printableText(saved->comment)));
    return kExitOk;
}

// ---- cal -----------------------------------------------------------------------------------------

namespace {

// A mode outside the four known ones is shown by its number, so a set with an odd header can still
// be listed.
QString modeName(int mode) {
    switch (mode) {
        case kModeReflection:
            return QStringLiteral("reflection");
        case kModeReflectionExtender:
            return QStringLiteral("reflection+extender");
        case kModeTransmission:
            return QStringLiteral("transmission");
        case kModeTransmissionExtender:
            return QStringLiteral("transmission+extender");
        default:
            return QStringLiteral("mode %1").arg(mode);
    }
}

// The number of the set in use, as start-up found it; none (-2) when the remembered set is gone.
int setInUse(const CliRuntime& rt, CalKind kind) {
    if (rt.remembered().of(kind).state == RememberedState::NotFound) return -2;
    // A negative start-up number stands for the first set, so -1 becomes 0 and that set gets the
    // mark in the list.
    return std::max(0, kind == CalKind::Reflection ? rt.startup().refSet : rt.startup().traSet);
}

// Remembers set `number` (with its identity) in the settings file.
int saveSetNumber(CliRuntime& rt, CalKind kind, int number) {
    // Taken before the settings are loaded, so that load, change and save are one step and no
    // other holder of the lock can have its changes overwritten by an older copy.
    Result<DataFolderLock> lock = DataFolderLock::acquire(rt.paths().dataDir());
    if (!lock) {
        rt.messages().show(lock.error(), MessageKind::Error);
        return kExitFile;
    }
    IniFile ini = IniFile::load(rt.iniPath());
    writeRememberedSet(ini, kind, number, rt.paths().calibrationDir());
    if (const Status saved = ini.save(); !saved) {
        rt.messages().show(QStringLiteral("The settings could not be saved to %1: %2").arg(rt.iniPath(), saved.error()),
                           MessageKind::Error);
        return kExitFile;
    }
    return kExitOk;
}

// Matches the number stored in the header and not the position in the list; the result is a copy,
// or empty when no header has that number.
std::optional<CalSetHeader> findSet(const std::vector<CalSetHeader>& headers, int n) {
    for (const CalSetHeader& h : headers)
        if (h.number == n) return h;
    return std::nullopt;
}

// The count is that of the headers read, which includes sets marked as deleted.
int missingSet(CliRuntime& rt, const QString& file, int count, int n) {
    rt.messages().show(QStringLiteral("%1 holds %2 calibration sets: there is no set %3.").arg(file).arg(count).arg(n),
                       MessageKind::Error);
    return kExitCalibration;
}

// Deletes (when comment is given: marks every set with that comment) and purges, under the data
// folder's lock. A purge renumbers the sets after the dropped ones: the stored set number follows its
// set, and falls back to the first set (-1) when its set was dropped.
int deleteAndPurge(CliRuntime& rt, CalKind kind, const QString& file, const std::optional<QString>& comment) {
    Result<DataFolderLock> lock = DataFolderLock::acquire(rt.paths().dataDir());
    if (!lock) {
        rt.messages().show(lock.error(), MessageKind::Error);
        return kExitFile;
    }
    // Without a comment nothing new is marked, and the purge removes just what was marked before.
    // Marking and purging share one lock, so nobody else can change the file between them.
    if (comment) {
        if (const Status marked = markDeleted(*lock, file, kind, *comment); !marked) {
            rt.messages().show(marked.error(), MessageKind::Error);
            return kExitFile;
        }
    }
    const Result<FollowedPurge> purged = purgeFollowingRememberedSet(*lock, rt.paths(), kind);
    // Nothing below touches the files, so the lock is given up before any message is shown.
    lock->release();
    if (!purged) {
        rt.messages().show(purged.error(), MessageKind::Error);
        return kExitFile;
    }
    rt.print(QStringLiteral("%1 of %2 sets removed").arg(purged->removed).arg(purged->setsBefore));
    // A negative number before the purge means that no particular set was remembered, so there is
    // no change to report. With set 3 remembered and set 1 dropped, the number becomes 2 and the
    // user is told; with set 3 itself dropped, it turns negative and the first set takes over.
    if (purged->rememberedBefore >= 0 && purged->rememberedNow != purged->rememberedBefore) {
        if (purged->rememberedNow < 0)
            rt.error(QStringLiteral("The set in use (%1) was removed: the first set will be used.")
                         .arg(purged->rememberedBefore));
        else
            rt.error(QStringLiteral("The set in use is now set %1.").arg(purged->rememberedNow));
    }
    return kExitOk;
}

}  // namespace

// Runs one action on the set file of the chosen kind. The headers are read once, without the lock,
// and serve every action; Use, Delete and Purge take the lock later, in the helpers that write.
int runCalCommand(CliRuntime& rt) {
    const CliOptions& o = rt.options();
    const CalKind kind = kindOf(o);
    const QString file = calFilePath(rt.paths().calibrationDir(), kind);
    const std::vector<CalSetHeader> headers = readHeaders(file, kind);
    const QFileInfo info(file);
    // A folder or the like under the set file's name stops every action, purging included.
    if (info.exists() && !info.isFile()) {
        rt.messages().show(QStringLiteral("\"%1\" is not a calibration set file.").arg(file), MessageKind::Error);
        return kExitCalibration;
    }
    // A missing file is an error for all actions but Purge, which goes on to deleteAndPurge.
    if (!info.exists() && o.calAction != CliCalAction::Purge) {
        rt.messages().show(kind == CalKind::Reflection ? QStringLiteral("No reflection calbration files found!")
                                                       : QStringLiteral("No transmission calbration files found!"),
                           MessageKind::Error);
        return kExitCalibration;
    }
    const int inUse = setInUse(rt, kind);

    switch (o.calAction) {
        case CliCalAction::List:
            // An empty file is not a failure: the note goes through rt.error, no set line is
            // printed and the exit code is kExitOk.
            if (headers.empty()) rt.error(QStringLiteral("%1 holds no calibration set.").arg(file));
            for (const CalSetHeader& h : headers) {
                const bool usable = h.usable;
                QString state = h.header.Deleted ? QStringLiteral("  (deleted)") : QString();
                // Appended, not assigned: a set can be both deleted and damaged, and then shows
                // both words.
                if (!usable) state += QStringLiteral("  (damaged)");
                // A deleted set 2 in use reads "* 2  reflection  800 steps  1 ... 30 MHz  my cable
                // (deleted)". The last four values go in with a single arg call, so a "%8" inside
                // a user's comment stays text and is not filled with the state.
                rt.print(
                    QStringLiteral("%1%2  %3  %4 steps  %5 ... %6 MHz  %7%8")
                        .arg(h.number == inUse ? QStringLiteral("* ") : QStringLiteral("  "))
                        .arg(h.number)
                        .arg(modeName(h.header.Mode))
                        .arg(h.header.Steps)
                        .arg(cNumber(h.header.Start), cNumber(h.header.Stop), printableText(h.header.Comment), state));
            }
            return kExitOk;
        case CliCalAction::Show: {
            const std::optional<CalSetHeader> h = findSet(headers, o.calSet);
            if (!h) return missingSet(rt, file, static_cast<int>(headers.size()), o.calSet);
            rt.print(QStringLiteral("set: %1").arg(h->number));
            rt.print(QStringLiteral("comment: %1").arg(printableText(h->header.Comment)));
            rt.print(QStringLiteral("mode: %1 (%2)").arg(h->header.Mode).arg(modeName(h->header.Mode)));
            rt.print(QStringLiteral("steps: %1").arg(h->header.Steps));
            rt.print(QStringLiteral("start: %1 MHz").arg(cNumber(h->header.Start)));
            rt.print(QStringLiteral("stop: %1 MHz").arg(cNumber(h->header.Stop)));
            rt.print(
                QStringLiteral("deleted: %1").arg(h->header.Deleted ? QStringLiteral("yes") : QStringLiteral("no")));
            rt.print(
                QStringLiteral("in use: %1").arg(h->number == inUse ? QStringLiteral("yes") : QStringLiteral("no")));
            // A damaged set still has its header printed in full; the error and the exit code come
            // after it.
            if (!h->usable) {
                rt.messages().show(unusableSetMessage(file, kind == CalKind::Reflection), MessageKind::Error);
                return kExitCalibration;
            }
            return kExitOk;
        }
        case CliCalAction::Use: {
            const std::optional<CalSetHeader> h = findSet(headers, o.calSet);
            if (!h) return missingSet(rt, file, static_cast<int>(headers.size()), o.calSet);
            // When both apply, "deleted" is the reason given.
            if (h->header.Deleted || !h->usable) {
                rt.messages().show(
                    QStringLiteral("Set %1 of %2 is %3 and cannot be used.")
                        .arg(o.calSet)
                        .arg(file, h->header.Deleted ? QStringLiteral("deleted") : QStringLiteral("damaged")),
                    MessageKind::Error);
                return kExitCalibration;
            }
            // The number is confirmed to the user only after the settings have been saved.
            if (const int code = saveSetNumber(rt, kind, o.calSet)) return code;
            rt.print(QStringLiteral("set %1 in use: %2").arg(o.calSet).arg(printableText(h->header.Comment)));
            return kExitOk;
        }
        case CliCalAction::Delete: {
            // The whole comment must match, case included, and sets already marked as deleted
            // count too.
            int matches = 0;
            for (const CalSetHeader& h : headers) matches += h.header.Comment == o.calComment ? 1 : 0;
            // Stops a mistyped comment here: going on would still purge the sets marked earlier,
            // though nothing matched.
            if (matches == 0) {
                rt.messages().show(
                    QStringLiteral("No calibration set in %1 has the comment \"%2\".").arg(file, o.calComment),
                    MessageKind::Error);
                return kExitCalibration;
            }
            return deleteAndPurge(rt, kind, file, o.calComment);
        }
        case CliCalAction::Purge:
            // No comment is passed, so no further set gets marked.
            return deleteAndPurge(rt, kind, file, std::nullopt);
    }
    // Reached only by an action that none of the cases handles.
    return kExitUsage;
}

}  // namespace corvane

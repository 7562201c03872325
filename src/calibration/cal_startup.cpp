/*
 * Brings both calibration sets into the session in three steps, which must run in order. The first
 * settles which set numbers are meant and returns what it found; the second takes that result and
 * fills RefCal and TraCal from their files or with the default sets; the third reads the headers
 * of those sets for the steps, comments and range to show. The set numbers in the session link the
 * steps: the first may change them, the second loads by them, and the third treats a negative one
 * as no choice.
 */
#include "calibration/cal_startup.h"

#include <QFileInfo>

#include "calibration/default_cal_sets.h"

namespace corvane {

namespace {

// Returns true when the set came from the file.
template <typename Record, typename Load, typename Install>
bool loadOne(const QString& path, CalKind kind, int setNumber, const RememberedSet& remembered, Record& cal,
             int& calibSteps, Messages& messages, Load load, Install installDefault) {
    // Each way out of this function leaves a set in cal: the one read from the file or the default
    // one.
    if (!QFileInfo(path).isFile()) {
        calibSteps = DefaultCalibSteps;
        installDefault(cal);
        messages.show(QString::fromLatin1(kind == CalKind::Reflection ? kNoRefFileMessage : kNoTraFileMessage));
        return false;
    }
    // Set before the checks below, so a present file gives CalibSteps even when the default set
    // ends up installed.
    calibSteps = CalibSteps;
    // Another set under the remembered number would correct every sweep wrongly.
    if (remembered.state == RememberedState::NotFound) {
        installDefault(cal);
        messages.show(rememberedSetNotFoundMessage(path, kind, remembered.comment), MessageKind::Warning);
        return false;
    }
    // A number that names no record keeps the default set without a word.
    if (!holdsSet(path, kind, setNumber)) {
        installDefault(cal);
        return false;
    }
    // The default set is installed after the failed load, not before it, so it has the last word
    // on cal.
    if (const Status loaded = load(path, setNumber, cal); !loaded) {
        installDefault(cal);
        messages.show(loaded.error(), MessageKind::Warning);
        return false;
    }
    return true;
}

}  // namespace

RememberedSets prepareCalibrationAtStartup(Session& session, const IniFile& settings, const AppPaths& paths) {
    // The lock lives only for the if statement below, so it is released before the remembered sets
    // are looked up.
    const QString calibrationFolder = paths.calibrationDir();
    // A lock another program holds means it is writing: its "tmp.dat" is no leftover.
    if (Result<DataFolderLock> lock = DataFolderLock::acquire(paths.dataDir(), 0); lock && lock->held())
        removeStaleTemporary(*lock, calibrationFolder);

    RememberedSets remembered;
    for (const CalKind kind : {CalKind::Reflection, CalKind::Transmission}) {
        const bool reflection = kind == CalKind::Reflection;
        RememberedSet& set = reflection ? remembered.ref : remembered.tra;
        set = resolveRememberedSet(calibrationFolder, kind, reflection ? session.CalSetRef : session.CalSetTra,
                                   settings.value(kCalibrationSection, rememberedIdentityKey(kind)));
        // Only a moved set changes the session. One that was not found keeps its old number here,
        // and its state goes back to the caller so that loadOne can refuse that number.
        if (set.state != RememberedState::Moved) continue;
        (reflection ? session.CalSetRef : session.CalSetTra) = set.number;
        (reflection ? session.RefCalibSet : session.TraCalibSet) = set.number;
    }
    return remembered;
}

CalStartupOutcome loadCalibrationAtStartup(Session& session, Messages& messages, const QString& calibrationFolder,
                                           bool reflectionMode, const RememberedSets& remembered) {
    CalStartupOutcome outcome;
    outcome.refFromFile =
        loadOne(calFilePath(calibrationFolder, CalKind::Reflection), CalKind::Reflection, session.CalSetRef,
                remembered.ref, session.RefCal, session.CalibStepsR, messages, LoadCalibRef, DefaultRefCalib);
    outcome.traFromFile =
        loadOne(calFilePath(calibrationFolder, CalKind::Transmission), CalKind::Transmission, session.CalSetTra,
                remembered.tra, session.TraCal, session.CalibStepsT, messages, LoadcalibTra, DefaultTraCalib);
    // Read after both loads, so the range fits whichever set was installed, the default one
    // included. Centre and span are not set here but in takeRange.
    const HeaderTypeCal& h = reflectionMode ? session.RefCal.Header : session.TraCal.Header;
    session.SweepStart = h.Start;
    session.SweepStop = h.Stop;
    outcome.axisStart = h.Start;
    outcome.axisStop = h.Stop;
    return outcome;
}

CalFirstShowOutcome applyCalibrationOnFirstShow(Session& session, bool reflectionDown, bool transmissionDown) {
    CalFirstShowOutcome outcome;
    auto takeRange = [&](const HeaderTypeCal& h) {
        session.SweepStart = h.Start;
        session.SweepStop = h.Stop;
        // A set from 0.01 to 200 gives a span of 199.99 and a centre of 0.01 + 99.995 = 100.005.
        session.SweepCenter = h.Start + (h.Stop - h.Start) / 2;
        session.SweepSpan = h.Stop - h.Start;
        outcome.setAxisAndCaption = true;
        outcome.axisStart = h.Start;
        outcome.axisStop = h.Stop;
        outcome.chartCaption = h.Comment;
    };
    if (session.CalSetRef >= 0) {
        outcome.refChosen = true;
        outcome.refComment = session.RefCal.Header.Comment;
        // Replaces the value loadOne chose with the steps of the set really in use: if the default
        // set stood in for one in a present file, CalibSteps gives way to DefaultCalibSteps here.
        session.CalibStepsR = session.RefCal.Header.Steps;
        outcome.showSweepEntry = true;
        if (reflectionDown) takeRange(session.RefCal.Header);
    }
    if (session.CalSetTra >= 0) {
        outcome.traChosen = true;
        outcome.traComment = session.TraCal.Header.Comment;
        session.CalibStepsT = session.TraCal.Header.Steps;
        outcome.showSweepEntry = true;
        // Runs after the reflection branch, so with both flags true and both sets chosen the
        // transmission range and caption win.
        if (transmissionDown) takeRange(session.TraCal.Header);
    }
    return outcome;
}

}  // namespace corvane

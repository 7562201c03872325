/*
 * Appends the active reflection or transmission set to that mode's calibration file. Both public
 * saves take the same path: the standards' flags are checked first, appendStamped then writes the
 * set with a fresh header, and the flags are cleared only once the append has succeeded. The
 * header fields come from the session, so its mode and sweep range must still be those of the
 * measurement when a save is called.
 */
#include "calibration/cal_save.h"

#include <utility>

#include "calibration/cal_record.h"

namespace corvane {

namespace {

void stampHeader(HeaderTypeCal& header, const Session& session, const QString& comment, int steps) {
    header.Mode = session.Mode;
    // The comment goes through its byte form and back, so the set in memory carries the text as
    // cut, not as typed.
    header.Comment = QString::fromLatin1(commentBytes(comment));
    header.Steps = steps;
    header.Start = session.SweepStart;
    header.Stop = session.SweepStop;
    header.Deleted = false;
}

// Stamps the set's header and appends the set to its file. The header is stamped on a copy first: a
// failed append leaves the active set as it was.
template <typename Record, typename Append>
Result<AppendedSet> appendStamped(Session& session, const DataFolderLock& held, Record& cal, int steps,
                                  const QString& comment, const QString& path, Append append) {
    HeaderTypeCal header = cal.Header;
    stampHeader(header, session, comment, steps);
    // After this swap cal carries the new header and the local variable the old one, so a second
    // swap is all it takes to undo the stamp.
    std::swap(header, cal.Header);
    Result<AppendedSet> appended = append(held, path, cal);
    if (!appended) std::swap(header, cal.Header);
    return appended;
}

}  // namespace

bool standardsComplete(const Session& session, CalKind kind) {
    return kind == CalKind::Reflection ? session.OpenR && session.ShortR && session.LoadR
                                       : session.OpenT && session.ThroughT;
}

Result<SavedCalibration> saveRefCalibration(Session& session, const DataFolderLock& held,
                                            const QString& calibrationFolder, const QString& comment) {
    // Checked before the header is touched, so a refused save has nothing to roll back.
    if (!standardsComplete(session, CalKind::Reflection))
        return Result<SavedCalibration>::failure(kRefSaveIncompleteMessage);
    const Result<AppendedSet> appended =
        appendStamped(session, held, session.RefCal, session.CalibStepsR, comment,
                      calFilePath(calibrationFolder, CalKind::Reflection), appendRefSet);
    if (!appended) return Result<SavedCalibration>::failure(appended.error());
    // The next reflection save needs all three standards measured again, so the same measurement
    // is not appended twice. The transmission flags are left alone.
    session.OpenR = session.ShortR = session.LoadR = false;
    return SavedCalibration{*appended, session.RefCal.Header.Comment, kRefSavedMessage};
}

Result<SavedCalibration> saveTraCalibration(Session& session, const DataFolderLock& held,
                                            const QString& calibrationFolder, const QString& comment) {
    if (!standardsComplete(session, CalKind::Transmission))
        return Result<SavedCalibration>::failure(kTraSaveIncompleteMessage);
    // The path and the append function must be of the same kind as the set passed with them.
    const Result<AppendedSet> appended =
        appendStamped(session, held, session.TraCal, session.CalibStepsT, comment,
                      calFilePath(calibrationFolder, CalKind::Transmission), appendTraSet);
    if (!appended) return Result<SavedCalibration>::failure(appended.error());
    session.OpenT = session.ThroughT = false;
    // Only the set that creates the file is announced.
    return SavedCalibration{*appended, session.TraCal.Header.Comment,
                            appended->createdFile ? kTraSavedMessage : QString()};
}

}  // namespace corvane

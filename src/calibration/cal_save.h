#pragma once

// Saving a measured calibration set: the standards' flags are checked, the active set's header is
// stamped (Mode, the comment cut to 255 Latin-1 bytes, Steps, SweepStart, SweepStop, not deleted),
// the set is appended to its file and the flags are cleared.

#include <QString>

#include "calibration/cal_files.h"
#include "core/result.h"
#include "core/session.h"

namespace corvane {

inline const QString kRefSaveIncompleteMessage =
    QStringLiteral("All three calibrations for reflection mode must be done before saving!");
inline const QString kTraSaveIncompleteMessage =
    QStringLiteral("Both calibrations for transmission mode must be done before saving!");
inline const QString kRefSavedMessage = QStringLiteral("User defined calibration file successfully saved!");
inline const QString kTraSavedMessage = QStringLiteral("Calibration file successfully saved!");

// Every standard of the kind has been measured (OpenR, ShortR and LoadR; OpenT and ThroughT): a save
// that fails with complete standards failed on the file.
bool standardsComplete(const Session& session, CalKind kind);

struct SavedCalibration {
    AppendedSet append;
    QString comment;  // the comment as stored (for the chart caption)
    QString message;  // what to show ("" = nothing: a transmission set added to an existing file)
};

// On a failure nothing is written, the flags stay and the active set is as it was; the message is the
// incomplete-standards text or the file's error.
// The set file is changed under the data folder's lock, which the caller holds.
Result<SavedCalibration> saveRefCalibration(Session& session, const DataFolderLock& held,
                                            const QString& calibrationFolder, const QString& comment);
Result<SavedCalibration> saveTraCalibration(Session& session, const DataFolderLock& held,
                                            const QString& calibrationFolder, const QString& comment);

}  // namespace corvane

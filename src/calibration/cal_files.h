#pragma once

// The calibration set files "CalibReflection.dat" and "CalibTransmission.dat" in the "Calibration"
// folder: fixed-size records back to back, set n at byte n x record size, a trailing partial record
// is no set. Sets are appended, flagged as deleted in place, and dropped by a purge.
//
// Every write goes to the temporary file "tmp.dat" in the same folder, is flushed to the disk and then
// renamed over the set file, so an interrupted write never loses a set. Writes are made under the
// data folder's lock (they take the held DataFolderLock), so two writers never interleave; a "tmp.dat"
// found while the lock is held is what a write that was cut off left behind (removeStaleTemporary).
// A file that cannot be opened counts as holding no sets; a record that cannot be a calibration set
// (isUsableRecord: its header, or a reading or frequency that is no number) is never listed and never
// made active.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/data_folder_lock.h"
#include "core/result.h"
#include "core/session.h"

namespace corvane {

enum class CalKind { Reflection, Transmission };

inline constexpr const char* kRefCalFileName = "CalibReflection.dat";
inline constexpr const char* kTraCalFileName = "CalibTransmission.dat";
inline constexpr const char* kPurgeTempFileName = "tmp.dat";

QString calFileName(CalKind kind);
QString calFilePath(const QString& calibrationFolder, CalKind kind);
qsizetype calRecordSize(CalKind kind);

// Number of whole records in a set file (0 when it is missing or cannot be opened).
int countSets(const QString& filePath, CalKind kind);

// One record's header and its number in the file.
struct CalSetHeader {
    int number = 0;
    HeaderTypeCal header;
    bool usable = false;  // the record can be a calibration set (isUsableRecord)
};
// Headers of every whole record, in file order, deleted ones included, each with whether its record
// can be a calibration set (the whole record is read for that).
std::vector<CalSetHeader> readHeaders(const QString& filePath, CalKind kind);

// The file opens and holds set n (a negative n: set 0).
bool holdsSet(const QString& filePath, CalKind kind, int n);

// Reads set n into the record. A negative n reads set 0, as the set number -1 stored before any set
// was chosen stands for "the first set". On a failure the record is unchanged and the message says
// why: "No reflection calbration files found!" (or transmission) when the file is missing or cannot be
// opened, "FILE holds N calibration sets: there is no set n." when it holds fewer sets, and
// unusableSetMessage when the record cannot be a calibration set.
Status LoadCalibRef(const QString& filePath, int n, RefCalibType& cal);
Status LoadcalibTra(const QString& filePath, int n, TraCalibType& cal);

// The message shown when a set of a file cannot be a calibration set.
QString unusableSetMessage(const QString& filePath, bool reflection);

// Comments of the live, usable sets in file order: reflection sets of Mode 7 with the extender,
// Mode 1 without; transmission sets of every mode.
QStringList listRefSets(const QString& filePath, bool extender);
QStringList listTraSets(const QString& filePath);

// What "Use set" made active, for the windows to show.
struct UseSetOutcome {
    int matches = 0;     // records applied; 0 = nothing changed
    int setNumber = -1;  // number of the record that ended active
    QString comment;     // its comment: the chart caption and the calibration window's comment
    Extended start = 0;  // its range: the chart's frequency axis
    Extended stop = 0;
};
// Applies, in file order, every record whose non-empty comment occurs inside selectedText (deleted
// records and all modes included, unusable records left out): the record becomes RefCal / TraCal, its
// number RefCalibSet / TraCalibSet, its Steps CalibStepsR / CalibStepsT, its range the sweep range
// (SweepCenter the middle, SweepSpan the full width). The last match ends active.
UseSetOutcome useRefSet(Session& session, const QString& filePath, const QString& selectedText);
UseSetOutcome useTraSet(Session& session, const QString& filePath, const QString& selectedText);

// Flags as deleted every record whose comment equals comment exactly. A missing file is left alone.
Status markDeleted(const DataFolderLock& held, const QString& filePath, CalKind kind, const QString& comment);

// Drops the records flagged as deleted: the live records are written to "tmp.dat" in the same folder,
// flushed, and "tmp.dat" is renamed over the set file; with no live record left the set file is
// removed. The records pass through a buffer of their own, so the active sets in memory are not
// touched. checkpoint, when given, runs after "tmp.dat" is complete and before it replaces the set
// file; returning false stops there (the set file is then as it was).
Status purgeSets(const DataFolderLock& held, const QString& calibrationFolder, CalKind kind,
                 const std::function<bool()>& checkpoint = {});

struct AppendedSet {
    int setNumber = -1;        // number of the new set
    bool createdFile = false;  // the file did not exist before
};
// Adds the record as the new last set (after the last whole record).
Result<AppendedSet> appendRefSet(const DataFolderLock& held, const QString& filePath, const RefCalibType& cal);
Result<AppendedSet> appendTraSet(const DataFolderLock& held, const QString& filePath, const TraCalibType& cal);

// Removes the "tmp.dat" an interrupted write left in the calibration folder; true when there was one.
// Run at start-up, before the sets are read.
bool removeStaleTemporary(const DataFolderLock& held, const QString& calibrationFolder);

}  // namespace corvane

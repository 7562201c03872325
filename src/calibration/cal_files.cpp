/*
 * Keeps calibration sets as numbered fixed-size records in one file per kind: reads, lists and
 * activates them, and rewrites the file to append, flag or drop sets. Readers open the file afresh
 * on each call, step through whole records and hand the bytes to the decoders. Append, flag and
 * purge share one path: writeTemp builds the full new content beside the set file, then commitTemp
 * renames it into place. A set's number is just its position, so it holds until a purge moves
 * later records down. Activating a set also changes the session's sweep range.
 */
#include "calibration/cal_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "calibration/cal_record.h"

namespace corvane {

namespace {

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

// Goes through UTF-16, so a folder name with non-ASCII characters does not depend on the narrow
// character encoding of the platform.
std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// Reads one whole record at set number n; empty when the file has no such record.
QByteArray readRecordBytes(QFile& file, qsizetype size, int n) {
    // Integer division counts whole records only. With 280328-byte records, a file of 600000 bytes
    // gives 2, so n = 0 and 1 pass and n = 2 is refused. Callers pass n >= 0.
    if (file.size() / size <= n) return {};
    if (!file.seek(static_cast<qint64>(n) * size)) return {};
    QByteArray bytes = file.read(size);
    // A short read gives the same empty result as a set that is not there, so callers need a
    // single test.
    return bytes.size() == size ? bytes : QByteArray();
}

// Shared by both kinds; `decode` must belong to the same kind as `kind`, because the record size
// and the offsets it reads go together. `cal` is not touched until the last step.
template <typename Record, typename Decode>
Status loadSet(const QString& filePath, CalKind kind, int n, Record& cal, Decode decode) {
    const bool reflection = kind == CalKind::Reflection;
    const qsizetype size = calRecordSize(kind);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(reflection ? QStringLiteral("No reflection calbration files found!")
                                          : QStringLiteral("No transmission calbration files found!"));
    const QByteArray bytes = readRecordBytes(file, size, n < 0 ? 0 : n);
    // Sets count from 0 while the message gives a total: asking for n = 2 in a file of two sets
    // reports that it holds 2 sets and has no set 2.
    if (bytes.isEmpty())
        return Status::failure(QStringLiteral("%1 holds %2 calibration sets: there is no set %3.")
                                   .arg(filePath)
                                   .arg(file.size() / size)
                                   .arg(n));
    // Must come before decode, which checks nothing and would overwrite the caller's record with
    // damaged values.
    if (!isUsableRecord(bytes.constData(), size)) return Status::failure(unusableSetMessage(filePath, reflection));
    decode(bytes.constData(), cal);
    return Status::success();
}

// flush() hands Qt's own buffer to the operating system and, on Unix, fsync then pushes that to
// the device. In the other order, bytes still in Qt's buffer would be missed.
bool syncToDisk(QFile& file) {
    if (!file.flush()) return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

// Matching is by substring: the selected text "Long cable 5" picks both a set named "cable" and
// one named "Long cable". The scan does not stop at the first hit, so the later record in the file
// overwrites the earlier one in `cal` and in the outcome.
template <typename Record, typename Decode>
UseSetOutcome useSet(const QString& filePath, CalKind kind, const QString& selectedText, Record& cal, Decode decode) {
    UseSetOutcome outcome;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return outcome;
    const qsizetype size = calRecordSize(kind);
    const int count = static_cast<int>(file.size() / size);
    for (int n = 0; n < count; ++n) {
        const QByteArray bytes = readRecordBytes(file, size, n);
        if (bytes.isEmpty()) break;
        const HeaderTypeCal header = decodeHeader(bytes.constData());
        // Every string contains the empty string, so without the first test a set with no comment
        // would match any selection.
        if (header.Comment.isEmpty() || !selectedText.contains(header.Comment)) continue;
        // Placed after the comment test, so the long arrays are scanned for matching records only.
        if (!isUsableRecord(bytes.constData(), size)) continue;
        // `cal` is written exactly when matches goes up, which lets callers take matches == 0 as
        // "nothing changed".
        decode(bytes.constData(), cal);
        ++outcome.matches;
        outcome.setNumber = n;
        outcome.comment = header.Comment;
        outcome.start = header.Start;
        outcome.stop = header.Stop;
    }
    return outcome;
}

// Called only with a matched outcome, whose record passed isUsableRecord, so start < stop and the
// span is positive. A range of 10 to 30 gives center 20 and span 20.
void applyRange(Session& session, const UseSetOutcome& outcome) {
    session.SweepStart = outcome.start;
    session.SweepStop = outcome.stop;
    session.SweepCenter = outcome.start + (outcome.stop - outcome.start) / 2;
    session.SweepSpan = outcome.stop - outcome.start;
}

// Copies the whole records of `in` to `out` one at a time (a set file can be large; it is never held
// in memory whole), passing each through `edit` when given; a trailing partial record follows when
// keepTail is set. False when a read or write fails.
bool copyRecords(QFile& in, QFile& out, qsizetype size, bool keepTail,
                 const std::function<void(char* record)>& edit = {}) {
    // Reading starts at the current position of `in`, so the caller must pass a file that is still
    // at its beginning.
    const qint64 whole = in.size() / size;
    for (qint64 n = 0; n < whole; ++n) {
        QByteArray record = in.read(size);
        if (record.size() != size) return false;
        // The edit works on the buffer in place and must keep its length; the file being read is
        // not altered.
        if (edit) edit(record.data());
        if (out.write(record) != size) return false;
    }
    if (!keepTail) return true;
    // What is left is shorter than one record, so reading it in one go stays small.
    const QByteArray tail = in.readAll();
    return out.write(tail) == tail.size();
}

// Makes a rename in the folder survive a power cut (best effort: not every file system allows it).
void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    // A rename changes the folder's entry rather than the file's content, so the folder needs an
    // fsync of its own.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

// Every write that replaces a set file goes through the one temporary file "tmp.dat" beside it, under
// the data folder's lock: one that is found while the lock is held was left by a write that never
// finished.
QString tempPathBeside(const QString& setPath) {
    // Staying in the same folder keeps both names on one file system, which the rename in
    // commitTemp relies on.
    return QFileInfo(setPath).absoluteDir().filePath(QString::fromLatin1(kPurgeTempFileName));
}

// Writes "tmp.dat" anew: `fill` writes the content (false when it fails; `why` then says why, or the
// temporary file's own error does), which is then flushed to the disk. On a failure "tmp.dat" is gone.
Status writeTemp(const QString& tmpPath, const std::function<bool(QFile& tmp, QString& why)>& fill) {
    QFile tmp(tmpPath);
    QString why;
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = tmp.errorString();
    } else if (!fill(tmp, why)) {
        // A reason given by `fill`, such as a read error on the source file, takes precedence; an
        // empty one means the temporary file itself failed.
        if (why.isEmpty()) why = tmp.errorString();
    } else if (!syncToDisk(tmp)) {
        why = tmp.errorString();
    } else {
        // Closed here so that commitTemp renames a finished file that has no open handle from this
        // function.
        tmp.close();
        return Status::success();
    }
    tmp.close();
    QFile::remove(tmpPath);
    return Status::failure(why);
}

// Renames the complete "tmp.dat" over the set file.
Status commitTemp(const QString& tmpPath, const QString& setPath) {
    std::error_code ec;
    // Replaces an existing target, which QFile::rename refuses to do. The error_code form reports
    // a failure through `ec` instead of throwing.
    std::filesystem::rename(fsPath(tmpPath), fsPath(setPath), ec);
    if (ec) {
        QFile::remove(tmpPath);
        return Status::failure(QString::fromStdString(ec.message()));
    }
    syncFolder(QFileInfo(setPath).absolutePath());
    return Status::success();
}

// Appending rewrites the whole file: old whole records first, then the new one. The set file keeps
// its old content until the rename, so a failure at any earlier step costs no existing set.
Result<AppendedSet> appendRecord(const QString& filePath, CalKind kind, const QByteArray& record) {
    AppendedSet result;
    const qsizetype size = calRecordSize(kind);
    QFile old(filePath);
    result.createdFile = !old.exists();
    // An existing file that cannot be opened has to stop the append. Going on would skip the copy
    // below, and the rename would then replace all old sets with the new one alone.
    if (!result.createdFile && !old.open(QIODevice::ReadOnly)) {
        return Result<AppendedSet>::failure(
            QStringLiteral("The calibration set could not be saved: \"%1\" cannot be read (%2).")
                .arg(shownPath(filePath), old.errorString()));
    }
    const QString tmpPath = tempPathBeside(filePath);
    // A trailing partial record is no set: the new set goes after the last whole record.
    Status written = writeTemp(tmpPath, [&](QFile& tmp, QString& why) {
        if (old.isOpen() && !copyRecords(old, tmp, size, false)) {
            // Tells a read failure from a write failure: with no error on the old file, `why`
            // stays empty and writeTemp reports the temporary file's error.
            if (old.error() != QFileDevice::NoError) why = old.errorString();
            return false;
        }
        return tmp.write(record) == record.size();
    });
    if (written) written = commitTemp(tmpPath, filePath);
    if (!written) {
        return Result<AppendedSet>::failure(QStringLiteral("The calibration set could not be saved to \"%1\": %2")
                                                .arg(shownPath(filePath), written.error()));
    }
    // The count of whole records before the append is the zero-based number of the new set: two
    // whole records plus a partial one give set 2.
    result.setNumber = old.isOpen() ? static_cast<int>(old.size() / size) : 0;
    return result;
}

}  // namespace

QString calFileName(CalKind kind) {
    return QString::fromLatin1(kind == CalKind::Reflection ? kRefCalFileName : kTraCalFileName);
}

QString calFilePath(const QString& calibrationFolder, CalKind kind) {
    return QDir(calibrationFolder).filePath(calFileName(kind));
}

qsizetype calRecordSize(CalKind kind) { return kind == CalKind::Reflection ? kRefRecordSize : kTraRecordSize; }

// Works from the file size alone, so deleted and unusable records are counted too.
int countSets(const QString& filePath, CalKind kind) {
    const QFileInfo info(filePath);
    if (!info.isFile()) return 0;
    return static_cast<int>(info.size() / calRecordSize(kind));
}

std::vector<CalSetHeader> readHeaders(const QString& filePath, CalKind kind) {
    std::vector<CalSetHeader> headers;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return headers;
    const qsizetype size = calRecordSize(kind);
    const int count = static_cast<int>(file.size() / size);
    for (int n = 0; n < count; ++n) {
        const QByteArray bytes = file.read(size);
        // A failed read ends the list but keeps the headers gathered so far.
        if (bytes.size() != size) break;
        headers.push_back({n, decodeHeader(bytes.constData()), isUsableRecord(bytes.constData(), size)});
    }
    return headers;
}

// Looks at the size only. A true result does not mean the set will load, since loadSet also checks
// its content. In a file of two sets, n = 1 is held and n = 2 is not.
bool holdsSet(const QString& filePath, CalKind kind, int n) {
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) && file.size() / calRecordSize(kind) > std::max(n, 0);
}

// Fills `cal` only; unlike useRefSet, it does not update a session's set number, steps or sweep
// range.
Status LoadCalibRef(const QString& filePath, int n, RefCalibType& cal) {
    return loadSet(filePath, CalKind::Reflection, n, cal, decodeRefRecord);
}

Status LoadcalibTra(const QString& filePath, int n, TraCalibType& cal) {
    return loadSet(filePath, CalKind::Transmission, n, cal, decodeTraRecord);
}

// Only builds the text and loads nothing itself. The two-argument arg() fills both places in one
// pass, so a "%2" inside the path is left as it is.
QString unusableSetMessage(const QString& filePath, bool reflection) {
    return QStringLiteral(
               "The calibration file \"%1\" holds a set that is not a valid calibration set. "
               "Default %2 mode calibration set is loaded.")
        .arg(QDir::toNativeSeparators(filePath),
             reflection ? QStringLiteral("Reflection") : QStringLiteral("Transmission"));
}

QStringList listRefSets(const QString& filePath, bool extender) {
    QStringList list;
    const int wantedMode = extender ? kModeReflectionExtender : kModeReflection;
    for (const auto& entry : readHeaders(filePath, CalKind::Reflection)) {
        const HeaderTypeCal& h = entry.header;
        // Sets that share a comment each get an entry, so a list position is not a set number.
        if (!h.Deleted && h.Mode == wantedMode && entry.usable) list.append(h.Comment);
    }
    return list;
}

QStringList listTraSets(const QString& filePath) {
    QStringList list;
    for (const auto& entry : readHeaders(filePath, CalKind::Transmission)) {
        const HeaderTypeCal& h = entry.header;
        if (!h.Deleted && entry.usable) list.append(h.Comment);
    }
    return list;
}

UseSetOutcome useRefSet(Session& session, const QString& filePath, const QString& selectedText) {
    const UseSetOutcome outcome = useSet(filePath, CalKind::Reflection, selectedText, session.RefCal, decodeRefRecord);
    // useSet has already decoded into session.RefCal. The number, steps and range follow only on a
    // match, so these fields keep describing the same record.
    if (outcome.matches > 0) {
        session.RefCalibSet = outcome.setNumber;
        session.CalibStepsR = session.RefCal.Header.Steps;
        applyRange(session, outcome);
    }
    return outcome;
}

UseSetOutcome useTraSet(Session& session, const QString& filePath, const QString& selectedText) {
    const UseSetOutcome outcome =
        useSet(filePath, CalKind::Transmission, selectedText, session.TraCal, decodeTraRecord);
    // The sweep fields are shared with reflection, so whichever kind was activated last decides
    // the sweep range.
    if (outcome.matches > 0) {
        session.TraCalibSet = outcome.setNumber;
        session.CalibStepsT = session.TraCal.Header.Steps;
        applyRange(session, outcome);
    }
    return outcome;
}

Status markDeleted(const DataFolderLock& /*held*/, const QString& filePath, CalKind kind, const QString& comment) {
    QFile in(filePath);
    if (!in.exists()) return Status::success();
    if (!in.open(QIODevice::ReadOnly)) {
        return Status::failure(QStringLiteral("The calibration set could not be deleted: \"%1\" cannot be read (%2).")
                                   .arg(shownPath(filePath), in.errorString()));
    }
    // Uses its own file handle, so `in` stays at offset 0, where copyRecords has to begin. When no
    // comment matches, the file is not rewritten.
    const std::vector<CalSetHeader> headers = readHeaders(filePath, kind);
    if (std::none_of(headers.begin(), headers.end(),
                     [&](const CalSetHeader& h) { return h.header.Comment == comment; }))
        return Status::success();
    const auto mark = [&](char* record) {
        // `comment` has to be the text as decoded from the file, as the list functions return it,
        // because storing can shorten it or replace characters. Only the flag byte changes.
        if (decodeHeader(record).Comment == comment) record[kDeletedOffset] = 1;
    };
    const QString tmpPath = tempPathBeside(filePath);
    Status written = writeTemp(tmpPath, [&](QFile& tmp, QString& why) {
        // The partial tail is kept here, so the rewritten file has the same length as before.
        if (copyRecords(in, tmp, calRecordSize(kind), true, mark)) return true;
        if (in.error() != QFileDevice::NoError) why = in.errorString();
        return false;
    });
    if (written) written = commitTemp(tmpPath, filePath);
    if (!written) {
        return Status::failure(QStringLiteral("The calibration set could not be deleted in \"%1\": %2")
                                   .arg(shownPath(filePath), written.error()));
    }
    return Status::success();
}

// Later sets move down as flagged ones are dropped: with sets 0, 1 and 2 and set 1 flagged, old
// set 2 becomes set 1, so a number stored earlier may then name another set. A partial tail is not
// carried over, while unusable records without the flag are.
Status purgeSets(const DataFolderLock& /*held*/, const QString& calibrationFolder, CalKind kind,
                 const std::function<bool()>& checkpoint) {
    const QString setPath = calFilePath(calibrationFolder, kind);
    const QString tmpPath = tempPathBeside(setPath);
    QFile in(setPath);
    if (!in.exists()) return Status::success();
    auto failure = [&](const QString& why) {
        QFile::remove(tmpPath);
        return Status::failure(
            QStringLiteral("The calibration sets in \"%1\" could not be cleaned up: %2").arg(shownPath(setPath), why));
    };
    if (!in.open(QIODevice::ReadOnly)) return failure(in.errorString());

    const qsizetype size = calRecordSize(kind);
    const int count = static_cast<int>(in.size() / size);
    int live = 0;
    const Status written = writeTemp(tmpPath, [&](QFile& tmp, QString& why) {
        for (int n = 0; n < count; ++n) {
            const QByteArray record = in.read(size);  // a record buffer of its own
            if (record.size() != size) {
                why = in.errorString();
                return false;
            }
            if (recordIsDeleted(record.constData())) continue;
            if (tmp.write(record) != size) return false;
            ++live;
        }
        return true;
    });
    in.close();
    if (!written) return failure(written.error());

    // Stopping here counts as success and leaves the complete "tmp.dat" in the folder; the next
    // writeTemp truncates it, or removeStaleTemporary deletes it.
    if (checkpoint && !checkpoint()) return Status::success();
    // Also reached when the file holds no whole record at all, since the loop then never runs.
    if (live == 0) {
        QFile::remove(tmpPath);
        if (!QFile::remove(setPath)) return failure(QStringLiteral("the emptied file cannot be removed"));
        syncFolder(calibrationFolder);
        return Status::success();
    }
    if (const Status committed = commitTemp(tmpPath, setPath); !committed) return failure(committed.error());
    return Status::success();
}

bool removeStaleTemporary(const DataFolderLock& /*held*/, const QString& calibrationFolder) {
    const QString tmpPath = QDir(calibrationFolder).filePath(QString::fromLatin1(kPurgeTempFileName));
    // The result is false both when there is no such file and when it cannot be removed.
    return QFileInfo(tmpPath).isFile() && QFile::remove(tmpPath);
}

// The lock parameter is not used in the body; it makes a caller present a held lock before it can
// write. The record is encoded in full before the set file is opened.
Result<AppendedSet> appendRefSet(const DataFolderLock& /*held*/, const QString& filePath, const RefCalibType& cal) {
    return appendRecord(filePath, CalKind::Reflection, encodeRefRecord(cal));
}

Result<AppendedSet> appendTraSet(const DataFolderLock& /*held*/, const QString& filePath, const TraCalibType& cal) {
    return appendRecord(filePath, CalKind::Transmission, encodeTraRecord(cal));
}

}  // namespace corvane

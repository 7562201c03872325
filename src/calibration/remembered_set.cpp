/*
 * Keeps the settings pointing at the same calibration set when set numbers shift. Next to the
 * number it stores an identity made of header fields and a checksum; resolveRememberedSet()
 * compares that with the record now at the number and, if they differ, searches the file.
 * purgeFollowingRememberedSet() builds on this: it saves a current identity, purges the file, then
 * saves the new number. The write helpers change only the IniFile in memory, and saveSettings()
 * puts it on disk.
 */
#include "calibration/remembered_set.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "calibration/cal_record.h"

namespace corvane {

namespace {

// 17 significant digits tell any two doubles apart, and the C locale keeps the text the same under
// every user locale, so start and stop can be compared as strings.
QString rangeText(Extended value) { return QLocale::c().toString(static_cast<double>(value), 'g', 17); }

SetIdentity identityOfRecord(QByteArray record, int number) {
    const HeaderTypeCal header = decodeHeader(record.constData());
    // The deleted flag is cleared before hashing, so marking a set as deleted or restoring it does
    // not change its checksum. record is passed by value, and the caller's bytes, which findRecord
    // still tests for the flag, are unaffected.
    record[kDeletedOffset] = 0;
    SetIdentity id;
    id.number = number;
    id.mode = header.Mode;
    id.steps = header.Steps;
    id.start = rangeText(header.Start);
    id.stop = rangeText(header.Stop);
    id.comment = header.Comment;
    id.checksum = QString::fromLatin1(QCryptographicHash::hash(record, QCryptographicHash::Sha1).toHex());
    return id;
}

// The number of the record that is the identified set: the first live one, else the first deleted
// one; nothing when no record is.
std::optional<int> findRecord(const QString& filePath, CalKind kind, const SetIdentity& wanted) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qsizetype size = calRecordSize(kind);
    // Integer division leaves out an incomplete record at the end of the file.
    const int count = static_cast<int>(file.size() / size);
    std::optional<int> deleted;
    for (int n = 0; n < count; ++n) {
        const QByteArray record = file.read(size);
        if (record.size() != size) break;
        if (!identityOfRecord(record, n).sameSet(wanted)) continue;
        if (!recordIsDeleted(record.constData())) return n;
        // A deleted match is only kept in reserve while the search goes on: with matches at 2
        // (deleted) and 5 (live) the answer is 5.
        if (!deleted) deleted = n;
    }
    return deleted;
}

Status saveSettings(const IniFile& ini) {
    if (const Status saved = ini.save(); !saved)
        return Status::failure(
            QStringLiteral("The settings could not be saved to %1: %2").arg(ini.path(), saved.error()));
    return Status::success();
}

}  // namespace

QString rememberedSetKey(CalKind kind) {
    return kind == CalKind::Reflection ? QStringLiteral("Ref set #") : QStringLiteral("Tra set #");
}

QString rememberedIdentityKey(CalKind kind) {
    return kind == CalKind::Reflection ? QStringLiteral("Ref set identity") : QStringLiteral("Tra set identity");
}

// The number is left out on purpose of the comparison: a set that has moved within the file is
// still the same set.
bool SetIdentity::sameSet(const SetIdentity& other) const {
    return checksum == other.checksum && mode == other.mode && steps == other.steps && start == other.start &&
           stop == other.stop && comment == other.comment;
}

std::optional<SetIdentity> identityOfSet(const QString& filePath, CalKind kind, int n) {
    if (n < 0) return std::nullopt;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qsizetype size = calRecordSize(kind);
    // Numbers start at 0, so a file of three records has no set 3. The size is checked first
    // because seek() alone may accept a position past the end.
    if (file.size() / size <= n || !file.seek(static_cast<qint64>(n) * size)) return std::nullopt;
    const QByteArray record = file.read(size);
    if (record.size() != size) return std::nullopt;
    return identityOfRecord(record, n);
}

// Percent-encoding turns a semicolon in the comment into %3B, so the text has exactly the seven
// fields that parseIdentity() demands. The order of the fields must match there.
QString formatIdentity(const SetIdentity& id) {
    return QStringList{QString::number(id.number),
                       QString::number(id.mode),
                       QString::number(id.steps),
                       id.start,
                       id.stop,
                       QString::fromLatin1(id.comment.toLatin1().toPercentEncoding()),
                       id.checksum}
        .join(QLatin1Char(';'));
}

std::optional<SetIdentity> parseIdentity(const QString& text) {
    const QStringList fields = text.trimmed().split(QLatin1Char(';'));
    if (fields.size() != 7) return std::nullopt;
    SetIdentity id;
    bool numberOk = false, modeOk = false, stepsOk = false;
    id.number = fields[0].toInt(&numberOk);
    id.mode = fields[1].toInt(&modeOk);
    id.steps = fields[2].toInt(&stepsOk);
    id.start = fields[3];
    id.stop = fields[4];
    id.comment = QString::fromLatin1(QByteArray::fromPercentEncoding(fields[5].toLatin1()));
    id.checksum = fields[6];
    // 40 is the length of a SHA-1 in hexadecimal. Only the length is checked; a wrong digit simply
    // makes sameSet() fail later.
    if (!numberOk || !modeOk || !stepsOk || id.number < 0 || id.checksum.size() != 40) return std::nullopt;
    return id;
}

// Reads the record as it is in the file at this moment, so after a purge it must be called with
// the new number. If there is no such record, as for -1, an empty identity is stored;
// parseIdentity() rejects it, and the number then stands by itself.
void writeRememberedIdentity(IniFile& ini, CalKind kind, int number, const QString& calibrationFolder) {
    const std::optional<SetIdentity> id = identityOfSet(calFilePath(calibrationFolder, kind), kind, number);
    ini.setValue(kCalibrationSection, rememberedIdentityKey(kind), id ? formatIdentity(*id) : QString());
}

void writeRememberedSet(IniFile& ini, CalKind kind, int number, const QString& calibrationFolder) {
    ini.writeInt(kCalibrationSection, rememberedSetKey(kind), number);
    writeRememberedIdentity(ini, kind, number, calibrationFolder);
}

RememberedSet resolveRememberedSet(const QString& calibrationFolder, CalKind kind, int storedNumber,
                                   const QString& identityText) {
    RememberedSet result;
    result.number = storedNumber;
    const std::optional<SetIdentity> wanted = parseIdentity(identityText);
    // Without an identity of this very number (none written, or the number changed since) the number
    // stands as it is.
    if (storedNumber < 0 || !wanted || wanted->number != storedNumber) return result;
    const QString filePath = calFilePath(calibrationFolder, kind);
    if (!QFileInfo(filePath).isFile()) return result;  // start-up reports the missing file
    result.comment = wanted->comment;
    // The usual case ends here after reading a single record; the search through the whole file
    // runs only when the record at the number differs. A set merely marked as deleted still
    // matches.
    if (const std::optional<SetIdentity> there = identityOfSet(filePath, kind, storedNumber);
        there && there->sameSet(*wanted))
        return result;
    if (const std::optional<int> found = findRecord(filePath, kind, *wanted)) {
        result.state = RememberedState::Moved;
        result.number = *found;
        return result;
    }
    // number still holds the stored value here, so callers must look at state before using it.
    result.state = RememberedState::NotFound;
    return result;
}

QString rememberedSetNotFoundMessage(const QString& filePath, CalKind kind, const QString& comment) {
    const QString mode = kind == CalKind::Reflection ? QStringLiteral("Reflection") : QStringLiteral("Transmission");
    // The three-argument arg() replaces all markers in one pass, so a comment that itself contains
    // %3 is shown as it is.
    return QStringLiteral(
               "The remembered %1 calibration set \"%2\" was not found in \"%3\". Default %1 mode calibration set "
               "is loaded.")
        .arg(mode, comment, QDir::toNativeSeparators(filePath));
}

Result<FollowedPurge> purgeFollowingRememberedSet(const DataFolderLock& held, const AppPaths& paths, CalKind kind,
                                                  const std::function<bool()>& betweenWrites) {
    using Outcome = Result<FollowedPurge>;
    const QString calibrationFolder = paths.calibrationDir();
    const QString filePath = calFilePath(calibrationFolder, kind);
    FollowedPurge report;

    IniFile ini = IniFile::load(paths.iniPath());
    const int stored = ini.readInt(kCalibrationSection, rememberedSetKey(kind), -1);
    const QString storedIdentity = ini.value(kCalibrationSection, rememberedIdentityKey(kind));
    const RememberedSet remembered = resolveRememberedSet(calibrationFolder, kind, stored, storedIdentity);
    // Taken before the purge, because the new number is worked out from the old numbering and the
    // old deleted flags.
    const std::vector<CalSetHeader> before = readHeaders(filePath, kind);
    report.setsBefore = static_cast<int>(before.size());
    for (const CalSetHeader& h : before) report.removed += h.header.Deleted ? 1 : 0;

    // The set to follow; none for "the first set", a number past the end or a set that is gone.
    const int follow = remembered.state == RememberedState::NotFound ? -1 : remembered.number;
    const bool following = follow >= 0 && follow < report.setsBefore;
    if (following) {
        const std::optional<SetIdentity> current = identityOfSet(filePath, kind, follow);
        const std::optional<SetIdentity> written = parseIdentity(storedIdentity);
        const bool upToDate =
            stored == follow && current && written && written->number == follow && written->sameSet(*current);
        // The identity must be on disk before the records move. If the run ends between the purge
        // and the second save, the settings hold the old number with a matching identity, and
        // resolveRememberedSet() can find the set at its new place. Nothing is written when number
        // and identity already agree with the file.
        if (!upToDate) {
            writeRememberedSet(ini, kind, follow, calibrationFolder);
            if (const Status saved = saveSettings(ini); !saved) return Outcome::failure(saved.error());
        }
    }

    // If the purge fails, the settings saved above still describe the set by its old number.
    if (const Status purged = purgeSets(held, calibrationFolder, kind); !purged)
        return Outcome::failure(purged.error());
    if (!following) return report;

    int dropped = 0;
    for (const CalSetHeader& h : before)
        if (h.number < follow && h.header.Deleted) ++dropped;
    report.rememberedBefore = follow;
    // Each deleted set in front moves the followed one down by one: with sets 1 and 3 deleted, set
    // 4 becomes 2. If the followed set is itself deleted, the purge removes it and the number
    // becomes -1.
    report.rememberedNow = before[static_cast<size_t>(follow)].header.Deleted ? -1 : follow - dropped;
    // With the number unchanged, the identity on disk still fits and a second save is not needed.
    if (report.rememberedNow == follow) return report;

    // A callback returning false ends the work between the two saves. The report then gives the
    // new number while the settings still hold the old one with its identity.
    if (betweenWrites && !betweenWrites()) return report;
    writeRememberedSet(ini, kind, report.rememberedNow, calibrationFolder);
    if (const Status saved = saveSettings(ini); !saved) return Outcome::failure(saved.error());
    return report;
}

}  // namespace corvane

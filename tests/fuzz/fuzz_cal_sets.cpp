// Fuzz target: the calibration record codec and the set files. The first byte chooses the file
// (bit 0: transmission instead of reflection) and whether the rest is zero-padded to whole records
// (bit 1), so that short inputs reach full records; the rest is the set file. Every reader takes
// any file; a record decodes and encodes to the same bytes; a purge keeps exactly the live records.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "calibration/remembered_set.h"
#include "core/data_folder_lock.h"
#include "core/session.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace corvane;

struct Scratch {
    QTemporaryDir folder;
    std::unique_ptr<Session> session = Session::create();
    std::unique_ptr<RefCalibType> ref = std::make_unique<RefCalibType>();
    std::unique_ptr<TraCalibType> tra = std::make_unique<TraCalibType>();
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

QByteArray encoded(CalKind kind, const char* record) {
    Scratch& s = scratch();
    if (kind == CalKind::Reflection) {
        decodeRefRecord(record, *s.ref);
        return encodeRefRecord(*s.ref);
    }
    decodeTraRecord(record, *s.tra);
    return encodeTraRecord(*s.tra);
}

// Decoding and encoding settle after one pass: whatever a record holds, its encoded form is stable.
void checkCodec(CalKind kind, const char* record) {
    const QByteArray once = encoded(kind, record);
    CORVANE_FUZZ_CHECK(once.size() == calRecordSize(kind));
    CORVANE_FUZZ_CHECK(encoded(kind, once.constData()) == once);
    const HeaderTypeCal header = decodeHeader(record);
    CORVANE_FUZZ_CHECK(isUsableRecord(record, calRecordSize(kind)) == isUsableRecord(once.constData(), once.size()));
    if (isUsableCalibration(header)) {
        CORVANE_FUZZ_CHECK(header.Steps >= 0 && header.Steps <= kMaxUsableSteps);
        CORVANE_FUZZ_CHECK(std::isfinite(header.Start) && std::isfinite(header.Stop) && header.Start < header.Stop);
    }
}

void checkReaders(CalKind kind, const QString& path, const QByteArray& file) {
    Scratch& s = scratch();
    const qsizetype recordSize = calRecordSize(kind);
    const int count = countSets(path, kind);
    CORVANE_FUZZ_CHECK(count == file.size() / recordSize);
    const std::vector<CalSetHeader> headers = readHeaders(path, kind);
    CORVANE_FUZZ_CHECK(static_cast<int>(headers.size()) == count);
    int live = 0;
    for (const CalSetHeader& h : headers) {
        const char* record = file.constData() + h.number * recordSize;
        checkCodec(kind, record);
        CORVANE_FUZZ_CHECK(h.usable == isUsableRecord(record, recordSize));
        const Status loaded =
            kind == CalKind::Reflection ? LoadCalibRef(path, h.number, *s.ref) : LoadcalibTra(path, h.number, *s.tra);
        CORVANE_FUZZ_CHECK(loaded.ok() == h.usable);
        (void)identityOfSet(path, kind, h.number);
        if (!h.header.Deleted) ++live;
    }
    CORVANE_FUZZ_CHECK(!holdsSet(path, kind, count));

    // Every listed set can be used, and what it makes active is a range the sweep can take.
    const QStringList listed =
        kind == CalKind::Reflection ? listRefSets(path, false) + listRefSets(path, true) : listTraSets(path);
    for (const QString& comment : listed) {
        if (comment.isEmpty()) continue;
        const UseSetOutcome used =
            kind == CalKind::Reflection ? useRefSet(*s.session, path, comment) : useTraSet(*s.session, path, comment);
        CORVANE_FUZZ_CHECK(used.matches > 0);
        CORVANE_FUZZ_CHECK(used.start < used.stop);
    }

    // A purge keeps exactly the live records, in order.
    Result<DataFolderLock> lock = DataFolderLock::acquire(s.folder.path(), 0);
    CORVANE_FUZZ_CHECK(lock.ok());
    CORVANE_FUZZ_CHECK(purgeSets(*lock, s.folder.path(), kind).ok());
    CORVANE_FUZZ_CHECK(countSets(path, kind) == live);
    const std::vector<CalSetHeader> after = readHeaders(path, kind);
    auto kept = headers.begin();
    for (const CalSetHeader& h : after) {
        while (kept->header.Deleted) ++kept;
        CORVANE_FUZZ_CHECK(h.header.Comment == kept->header.Comment && h.header.Steps == kept->header.Steps);
        CORVANE_FUZZ_CHECK(!h.header.Deleted);
        ++kept;
    }
    CORVANE_FUZZ_CHECK(!QFile::exists(s.folder.filePath(QString::fromLatin1(kPurgeTempFileName))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scratch& s = scratch();
    CORVANE_FUZZ_CHECK(s.folder.isValid());
    fuzz::FuzzInput in(data, size);
    const std::uint8_t choice = in.byte();
    const CalKind kind = (choice & 1) ? CalKind::Transmission : CalKind::Reflection;
    QByteArray file = in.rest();
    const qsizetype recordSize = calRecordSize(kind);
    // Two records show every relation between records; more only slow the search down.
    if (file.size() > 2 * recordSize) file.truncate(2 * recordSize);
    if ((choice & 2) && file.size() % recordSize != 0) file.append(recordSize - file.size() % recordSize, '\0');

    const QString path = calFilePath(s.folder.path(), kind);
    QFile::remove(calFilePath(s.folder.path(), CalKind::Reflection));
    QFile::remove(calFilePath(s.folder.path(), CalKind::Transmission));
    {
        QFile out(path);
        CORVANE_FUZZ_CHECK(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    }
    checkReaders(kind, path, file);
    return 0;
}

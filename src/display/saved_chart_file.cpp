/*
 * Turns chart items into a sealed block of bytes and back, and moves that block to and from disk.
 * Saving serialises the items, puts the header in front and passes the result to writeOutputFile.
 * Loading limits the file size, reads the file whole, has readSavedChart check kind, length and
 * checksum in that order, and only then parses the list.
 */
#include "display/saved_chart_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

#include "core/native_path.h"
#include "display/chart_display_list.h"
#include "files/output_file.h"

namespace corvane::chart {

namespace {

constexpr char kMagic[] = "CVSAVED1";
// One less than the array's size, so the terminating zero stays out of the file.
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kHashSize = 32;
// 8 + 8 + 32 = 48, the offset at which the display list starts.
constexpr qsizetype kHeaderSize = kMagicSize + 8 + kHashSize;

QByteArray sha256(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

}  // namespace

QByteArray savedChartBytes(const std::vector<ChartItem>& items) {
    QBuffer list;
    list.open(QIODevice::WriteOnly);
    // A buffer in memory takes every byte, so the write cannot fail.
    [[maybe_unused]] const Status written = writeDisplayList(list, items);
    const QByteArray& payload = list.data();
    QByteArray out(kMagic, kMagicSize);
    char length[8];
    qToBigEndian(static_cast<quint64>(payload.size()), length);
    out.append(length, sizeof length);
    out.append(sha256(payload));
    out.append(payload);
    return out;
}

Result<std::vector<ChartItem>> readSavedChart(const QByteArray& bytes) {
    using R = Result<std::vector<ChartItem>>;
    if (bytes.size() < kMagicSize || bytes.left(kMagicSize) != QByteArrayView(kMagic, kMagicSize))
        return R::failure(QStringLiteral("It is not a file of saved chart data."));
    // Must precede the read of the length at offset 8. It also keeps the subtraction below from
    // going negative, which the unsigned cast would turn into a huge count.
    if (bytes.size() < kHeaderSize) return R::failure(QStringLiteral("It is cut short."));
    const quint64 length = qFromBigEndian<quint64>(bytes.constData() + kMagicSize);
    const quint64 held = static_cast<quint64>(bytes.size() - kHeaderSize);
    // Compared unsigned, so a stored length with its top bit set counts as too long. Past both
    // tests length equals held, and the cast to qsizetype fits: a file of 148 bytes must state
    // 100.
    if (length > held)
        return R::failure(
            QStringLiteral("It is cut short: it holds %1 of the %2 bytes of its drawing.").arg(held).arg(length));
    if (length < held) return R::failure(QStringLiteral("It holds %1 bytes more than its drawing.").arg(held - length));
    const QByteArrayView payload(bytes.constData() + kHeaderSize, static_cast<qsizetype>(length));
    if (sha256(payload) != bytes.mid(kMagicSize + 8, kHashSize))
        return R::failure(QStringLiteral("It is damaged: its drawing does not match its checksum."));
    // QBuffer works on a QByteArray, not a view; the copy has to outlive the buffer.
    QByteArray copy = payload.toByteArray();
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    Result<std::vector<ChartItem>> list = readDisplayList(in);
    if (!list) return R::failure(list.error());
    return std::move(list).value();
}

Status saveChartFile(const QString& path, const ChartModel& model) {
    return writeOutputFile(path, savedChartBytes(model.items()));
}

Status loadChartFile(const QString& path, ChartModel& model) {
    const QString shown = shownPath(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("The file %1 could not be read: %2").arg(shown, file.errorString()));
    if (file.size() > kMaxSavedChartBytes)
        return Status::failure(QStringLiteral("The file %1 is far larger than any saved chart data.").arg(shown));
    const QByteArray bytes = file.readAll();
    // readAll has no error result of its own, so without this test a failed read would be reported
    // as a file cut short.
    if (file.error() != QFileDevice::NoError)
        return Status::failure(QStringLiteral("The file %1 could not be read: %2").arg(shown, file.errorString()));
    Result<std::vector<ChartItem>> items = readSavedChart(bytes);
    if (!items) return Status::failure(QStringLiteral("The file %1 cannot be loaded. %2").arg(shown, items.error()));
    // The only step that changes the model; each failure has returned before it.
    model.replaceItems(std::move(items.value()));
    return Status::success();
}

}  // namespace corvane::chart

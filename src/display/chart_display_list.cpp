/*
 * Serialises a list of chart items to a device and back, with two wrappers that tie this to a file
 * path and a ChartModel. The format carries no field tags, so writer and reader must handle the
 * same fields with the same widths in the same order. The reader checks an item's header values
 * before it allocates its points. Items reach the model only once the whole list has parsed, which
 * is why a failed load changes nothing.
 */
#include "display/chart_display_list.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace corvane::chart {

namespace {

// Separate characters rather than a string literal: there is no terminating zero, so sizeof is
// exactly the number of bytes written and compared.
constexpr char kMagic[8] = {'C', 'V', 'C', 'H', 'A', 'R', 'T', '1'};
// Set on both streams, so the encoding does not follow the Qt version the program is built with.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

QString notAChartFile() { return QStringLiteral("The file is not a saved chart or it is damaged."); }

}  // namespace

Status writeDisplayList(QIODevice& out, const std::vector<ChartItem>& items) {
    QDataStream s(&out);
    s.setVersion(kStreamVersion);
    s.writeRawData(kMagic, sizeof kMagic);
    s << static_cast<quint32>(items.size());
    for (const ChartItem& it : items) {
        // The casts fix each field's width in the file whatever the platform's int is. The text is
        // cut to the length the reader accepts, since one longer text would make it refuse the
        // whole file.
        s << static_cast<quint8>(it.kind) << static_cast<qint32>(it.layer) << static_cast<qint32>(it.itemClass)
          << static_cast<qint32>(it.dataTag) << static_cast<quint32>(it.colour) << static_cast<quint8>(it.pen)
          << static_cast<qint32>(it.symbolType) << static_cast<qint32>(it.textSize) << static_cast<quint8>(it.align)
          << it.text.left(kMaxTextLength) << static_cast<quint32>(it.points.size());
        for (const QPointF& p : it.points) s << p.x() << p.y();
    }
    // A stream keeps its first error and ignores later writes, so this one test covers the header
    // and every item.
    if (s.status() != QDataStream::Ok)
        return Status::failure(QStringLiteral("The chart could not be written: %1").arg(out.errorString()));
    return Status::success();
}

Result<std::vector<ChartItem>> readDisplayList(QIODevice& in) {
    using Items = Result<std::vector<ChartItem>>;
    QDataStream s(&in);
    s.setVersion(kStreamVersion);
    char magic[sizeof kMagic] = {};
    if (s.readRawData(magic, sizeof magic) != static_cast<int>(sizeof magic) ||
        !std::equal(std::begin(magic), std::end(magic), std::begin(kMagic))) {
        return Items::failure(notAChartFile());
    }
    quint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count > static_cast<quint32>(kMaxDisplayListItems)) {
        return Items::failure(notAChartFile());
    }
    std::vector<ChartItem> items;
    // The count comes from the file, so at most 100000 entries are reserved ahead; a longer list
    // grows as its items are really read.
    items.reserve(std::min<quint32>(count, 100000));
    for (quint32 i = 0; i < count; ++i) {
        quint8 kind = 0, pen = 0, align = 0;
        qint32 layer = 0, cls = 0, tag = 0, symbol = 0, textSize = 0;
        quint32 colour = 0, points = 0;
        ChartItem it;
        s >> kind >> layer >> cls >> tag >> colour >> pen >> symbol >> textSize >> align >> it.text >> points;
        // These tests must come before the enum casts and the resize below. Text, Dashed and Right
        // serve as the highest valid values, so an enumerator added after one of them is refused
        // until its bound is moved. Three points need 48 bytes: with 40 left the item is refused
        // before memory is taken. A sequential device cannot tell how much is left, so there a
        // cut-off list shows up in the status test after the points.
        if (s.status() != QDataStream::Ok || kind > static_cast<quint8>(ItemKind::Text) || !isLayer(layer) ||
            pen > static_cast<quint8>(PenStyle::Dashed) || align > static_cast<quint8>(TextAlign::Right) ||
            textSize < 1 || textSize > 200 || it.text.size() > kMaxTextLength ||
            points > static_cast<quint32>(kMaxPointsPerItem) || points == 0 ||
            // Each point takes 16 bytes: a count larger than what is left cannot be right.
            (in.isSequential() ? false : static_cast<qint64>(points) * 16 > in.bytesAvailable())) {
            return Items::failure(notAChartFile());
        }
        it.kind = static_cast<ItemKind>(kind);
        it.layer = layer;
        it.itemClass = cls;
        it.dataTag = tag;
        // Drops the unused top byte: 0xFF0000FF becomes 0x000000FF.
        it.colour = colour & 0x00FFFFFFu;
        it.pen = static_cast<PenStyle>(pen);
        it.symbolType = symbol;
        it.textSize = textSize;
        it.align = static_cast<TextAlign>(align);
        it.points.resize(points);
        for (QPointF& p : it.points) {
            double x = 0, y = 0;
            s >> x >> y;
            p = QPointF(x, y);
        }
        if (s.status() != QDataStream::Ok) {
            return Items::failure(notAChartFile());
        }
        items.push_back(std::move(it));
    }
    return items;
}

Status saveDisplayListFile(const QString& path, const ChartModel& model) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString()));
    if (Status written = writeDisplayList(file, model.items()); !written) {
        file.cancelWriting();
        return written;
    }
    // Until the commit the data sits in a temporary file and an existing file at the path keeps
    // its contents.
    if (!file.commit())
        return Status::failure(QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString()));
    return Status::success();
}

Status loadDisplayListFile(const QString& path, ChartModel& model, bool append) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("The file %1 could not be read: %2").arg(path, file.errorString()));
    Result<std::vector<ChartItem>> items = readDisplayList(file);
    if (!items) return statusOf(items);
    if (append)
        model.appendItems(std::move(items).value());
    else
        model.replaceItems(std::move(items).value());
    return Status::success();
}

}  // namespace corvane::chart

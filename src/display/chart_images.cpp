/*
 * Joins two pictures into one bitmap and writes pictures to files. Saving goes from the file name
 * to a format, then to an encoded copy in memory, and only finished bytes are passed to
 * writeOutputFile, so a failed encoding never reaches the destination. TmpBitmap keeps its image
 * between calls and grows it as needed until it is cleared; SettSammenBilder runs that whole cycle
 * on a local one.
 */
#include "display/chart_images.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <cmath>

#include "core/native_path.h"
#include "files/output_file.h"

namespace corvane::chart {

namespace {

constexpr int kListOverlap = 5;  // the marker list lies this far over the chart's right edge
constexpr int kListDrop = 4;     // and this far below its top

// An empty part fails too: "5," reports '' as the invalid value.
Result<int> integerOf(const QString& part) {
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok) return Result<int>::failure(QStringLiteral("'%1' is not a valid integer value").arg(part));
    return value;
}

}  // namespace

Result<QPoint> StrToCoord(const QString& text) {
    // Only the first comma splits, so "1,2,3" fails on the part "2,3". The test below covers both
    // no comma (-1) and a leading one (0).
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma <= 0) return Result<QPoint>::failure(QStringLiteral("Invalid input value for coordinate"));
    const Result<int> x = integerOf(text.left(comma).trimmed());
    if (!x) return Result<QPoint>::failure(x.error());
    const Result<int> y = integerOf(text.mid(comma + 1).trimmed());
    if (!y) return Result<QPoint>::failure(y.error());
    return QPoint(x.value(), y.value());
}

QByteArray pictureFormatOf(const QString& fileName) {
    // Only the text after the last dot counts: "a.b.PNG" gives PNG.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg")) return QByteArrayLiteral("JPEG");
    if (suffix == QLatin1String("png")) return QByteArrayLiteral("PNG");
    if (suffix == QLatin1String("ico")) return QByteArrayLiteral("ICO");
    if (suffix == QLatin1String("bmp") || suffix.isEmpty()) return QByteArrayLiteral("BMP");
    return {};
}

Status savePicture(const QImage& picture, const QString& fileName) {
    const QByteArray format = pictureFormatOf(fileName);
    if (format.isEmpty()) return Status::failure(QStringLiteral("Unsupported format"));
    return savePictureAs(picture, fileName, format);
}

Status savePictureAs(const QImage& picture, const QString& fileName, const QByteArray& format, DashName dash) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // The encoder runs last in this condition, so it is not called for a null picture or an empty
    // format.
    if (picture.isNull() || format.isEmpty() || !picture.save(&encoded, format.constData()))
        return Status::failure(QStringLiteral("Cannot write %1: the picture could not be encoded as %2.")
                                   .arg(shownPath(fileName), QString::fromLatin1(format)));
    return writeOutputFile(fileName, encoded.data(), dash);
}

void TmpBitmap::CombineImage(QPoint topLeft, const QImage& first, const QImage& second) {
    const qreal ratio = first.isNull() ? 1.0 : first.devicePixelRatio();
    // Sizes are in device pixels. At 0,0 a 400 × 300 chart with a 150 × 280 list needs 550 × 300.
    // The height comes from the first picture alone.
    const QSize need(topLeft.x() + first.width() + second.width(), topLeft.y() + first.height());
    if (m_image.isNull() || m_image.width() < need.width() || m_image.height() < need.height()) {
        // Each dimension takes the larger value, so a 600 × 200 bitmap that needs 550 × 300
        // becomes 600 × 300. A new QImage has undefined pixels, hence the fill before the old
        // content is copied in.
        QImage grown(need.expandedTo(m_image.size()), QImage::Format_RGB32);
        grown.fill(Qt::white);
        if (!m_image.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, m_image);
        }
        m_image = grown;
    }
    QPainter p(&m_image);
    // Drawn pixel for pixel: the pictures' own pixel ratios must not rescale them here.
    QImage a = first;
    QImage b = second;
    // Changing the ratio detaches these copies, so the callers' pictures keep theirs.
    a.setDevicePixelRatio(1);
    b.setDevicePixelRatio(1);
    p.drawImage(topLeft, a);
    // For a first picture 400 pixels wide with ratio 2 at 0,0, the list lands at 390,8. It is
    // drawn second and so covers the chart where they overlap.
    const QPoint listAt = topLeft + QPoint(first.width() - static_cast<int>(std::lround(kListOverlap * ratio)),
                                           static_cast<int>(std::lround(kListDrop * ratio)));
    p.drawImage(listAt, b);
}

Status TmpBitmap::SaveTempBitmap(const QString& fileName) const {
    if (!exists()) return Status::failure(QStringLiteral("There is no temporary image to save"));
    return savePicture(m_image, fileName);
}

QImage SettSammenBilder(const QImage& smithChart, const QImage& markerList) {
    TmpBitmap bitmap;
    bitmap.ClearTmpBitmap();
    const QPoint at = StrToCoord(QStringLiteral("0,0")).valueOr(QPoint(0, 0));
    bitmap.CombineImage(at, smithChart, markerList);
    // Shares the pixels by reference count, so clearing the bitmap below does not take them away.
    QImage picture = bitmap.image();
    // CombineImage worked in raw pixels at ratio 1; the chart's ratio is put back so the result
    // shows at the chart's logical size.
    picture.setDevicePixelRatio(smithChart.isNull() ? 1.0 : smithChart.devicePixelRatio());
    bitmap.ClearTmpBitmap();
    return picture;
}

}  // namespace corvane::chart

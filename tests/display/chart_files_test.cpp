// The saved-data file of the cartesian chart and the pictures of the charts: what is written comes
// back exactly, and every damaged file is refused before the chart sees any of it.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include "display/chart_display_list.h"
#include "display/chart_images.h"
#include "display/saved_chart_file.h"
#include "support/qt_test_env.h"

namespace corvane::chart {
namespace {

// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of the object, so it must not be deleted here.
const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

// Builds three items: a polyline on layer 1 with class 1, then a symbol and a text on layer 11
// with class 12. The setters come before the drawing calls because they apply to what is added
// afterwards. The text holds a non-ASCII letter so that the encoding is tested too. Other tests
// rely on the count of three.
ChartModel drawing() {
    ChartModel m;
    m.setActiveLayer(1);
    m.setClassDefault(1);
    m.setDataTag(1);
    m.setDataColor(kRed);
    const double xs[] = {1, 2, 3, 4};
    const double ys[] = {1.5, 3.0, 1.1, 2.0};
    m.addPolyline(xs, ys);
    m.setActiveLayer(11);
    m.setClassDefault(12);
    m.markAt(2.5, 1, kSymbolBaseMark);
    m.textAt(2.5, 4, QStringLiteral("(2) \u03A6"));
    return m;
}

// Writes the items to bytes in memory, reads them back and compares them one by one.
TEST(SavedChartFile, ADrawingComesBackExactly) {
    const ChartModel m = drawing();
    const Result<std::vector<ChartItem>> back = readSavedChart(savedChartBytes(m.items()));
    ASSERT_TRUE(back) << back.error().toStdString();
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(back->size(), m.items().size());
    for (size_t i = 0; i < back->size(); ++i) {
        EXPECT_EQ((*back)[i].points, m.items()[i].points);
        EXPECT_EQ((*back)[i].text, m.items()[i].text);
        EXPECT_EQ((*back)[i].colour, m.items()[i].colour);
        EXPECT_EQ((*back)[i].itemClass, m.items()[i].itemClass);
    }
    // A drawing without items is valid content, unlike an empty file, which is refused in the next
    // test.
    EXPECT_TRUE(readSavedChart(savedChartBytes({})));
}

TEST(SavedChartFile, EveryCutEveryFlippedBitAndEveryForeignFileIsRefused) {
    const QByteArray good = savedChartBytes(drawing().items());
    // Tries all lengths from zero to one byte less than the full file, so a cut in the header, in
    // the checksum or in the drawing is noticed.
    for (qsizetype n = 0; n < good.size(); ++n)
        ASSERT_FALSE(readSavedChart(good.left(n))) << "cut to " << n << " bytes";
    // Flips one bit at a time over the whole file. This includes the signature, the length and the
    // stored checksum, not just the drawing they protect.
    for (qsizetype at = 0; at < good.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray flipped = good;
            flipped[at] = char(flipped[at] ^ (1 << bit));
            ASSERT_FALSE(readSavedChart(flipped)) << "byte " << at << " bit " << bit;
        }
    EXPECT_FALSE(readSavedChart(good + QByteArray(1, '\0')));

    // A display list of the old, unsealed kind, other files, and a sealed list that claims absurd
    // counts (the checksum fits, the content does not).
    QBuffer bare;
    bare.open(QIODevice::WriteOnly);
    // The list is written without the seal, so its own signature comes first and the reader must
    // turn it down at once.
    ASSERT_TRUE(writeDisplayList(bare, drawing().items()));
    QBuffer absurd;
    absurd.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeDisplayList(absurd, drawing().items()));
    // Starts from a valid list and changes only the count, so that the count is the sole reason
    // for refusal.
    QByteArray claims = absurd.data();
    // Byte 8 is the highest byte of the big-endian count that follows the eight-byte signature.
    // The three items become 0x7F000003, which is 2130706435, and the reader must refuse that.
    claims[8] = char(0x7F);  // two billion items
    // Puts a correct seal around the bad list by hand. The layout is eight bytes of signature,
    // eight bytes of big-endian content length, 32 bytes of SHA-256 over the content, then the
    // content itself. If the seal did not match, the file would be refused for its checksum and
    // the check of the count would never be reached.
    const QByteArray sealedClaims = [&] {
        // The signature is borrowed from a sealed empty drawing, so it is not repeated in this
        // test.
        QByteArray sealed = savedChartBytes({});
        sealed.truncate(8);
        char length[8];
        qToBigEndian(quint64(claims.size()), length);
        sealed.append(length, 8);
        sealed.append(QCryptographicHash::hash(claims, QCryptographicHash::Sha256));
        return sealed + claims;
    }();
    // Each kind of damage has its own message, so the table checks the reason as well as the
    // refusal. The 20-byte case keeps the signature, the length and four bytes of the checksum,
    // and therefore counts as cut short, not as a foreign file.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "not a file of saved chart data"},
        {"a bare display list", bare.data(), "not a file of saved chart data"},
        {"a bitmap", QByteArrayLiteral("BM6\0\0\0\0\0\0\0"), "not a file of saved chart data"},
        {"header only", good.left(20), "cut short"},
        {"drawing cut", good.left(good.size() - 1), "cut short"},
        {"a byte too many", good + "x", "more than its drawing"},
        {"absurd item count", sealedClaims, "not a saved chart or it is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<std::vector<ChartItem>> r = readSavedChart(c.bytes);
        // The error text may be read only once the result is known to have failed, so this check
        // ends the test.
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().contains(QString::fromLatin1(c.reason))) << r.error().toStdString();
    }
}

TEST(SavedChartFile, LoadingReplacesTheDrawingOrLeavesItAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SavedFile.dat"));
    // Saves three items. The model that loads them holds one polyline of its own, so a count of
    // three afterwards shows replacement; appending would give four.
    ASSERT_TRUE(saveChartFile(path, drawing()));
    ChartModel other;
    other.setActiveLayer(2);
    const double xs[] = {5, 6};
    const double ys[] = {0, 1};
    other.addPolyline(xs, ys);
    ASSERT_TRUE(loadChartFile(path, other));
    EXPECT_EQ(other.items().size(), 3u);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The third byte from the end belongs to the drawing, not to the header. The length still
    // fits, and the checksum is what reveals the change.
    bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 1);
    // Reading left the position at the end of the file. Without going back, the changed bytes
    // would be appended instead of written over the old ones.
    f.seek(0);
    f.write(bytes);
    // Closing flushes the buffered bytes, so the load below sees the damage on disk.
    f.close();
    ChartModel kept = drawing();
    const Status refused = loadChartFile(path, kept);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(path)) << refused.error().toStdString();
    EXPECT_TRUE(refused.error().contains(QStringLiteral("checksum")));
    // A refused load must leave the model as it was, so its three items are still there.
    EXPECT_EQ(kept.items().size(), 3u);

    const Status missing = loadChartFile(dir.filePath(QStringLiteral("none.dat")), kept);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().contains(QStringLiteral("none.dat")));
    // The parent folder does not exist and is not created on saving. The error names the path, as
    // it does for a missing file.
    const Status unwritable = saveChartFile(dir.filePath(QStringLiteral("no/folder.dat")), kept);
    ASSERT_FALSE(unwritable);
    EXPECT_TRUE(unwritable.error().contains(QStringLiteral("no/folder.dat")));
}

// The text is split at its first comma and spaces around the numbers are ignored. That is why
// "5,6,7" complains about '6,7', the whole remainder. A missing comma, or one in first place,
// gives the general message, while an empty second part is reported as a bad number.
TEST(ChartImages, StrToCoordReadsTwoIntegers) {
    const struct {
        const char* text;
        bool ok;
        QPoint point;
        const char* message;
    } cases[] = {
        {"0,0", true, {0, 0}, ""},
        {"12 , 7", true, {12, 7}, ""},
        {" -3,40 ", true, {-3, 40}, ""},
        {"5,6,7", false, {}, "'6,7' is not a valid integer value"},
        {",7", false, {}, "Invalid input value for coordinate"},
        {"12 7", false, {}, "Invalid input value for coordinate"},
        {"", false, {}, "Invalid input value for coordinate"},
        {"x,7", false, {}, "'x' is not a valid integer value"},
        {"1,", false, {}, "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const Result<QPoint> r = StrToCoord(QString::fromLatin1(c.text));
        // Stops at a mismatch, since value() belongs to a success and error() to a failure.
        ASSERT_EQ(r.ok(), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(r.value(), c.point) << c.text;
        else
            EXPECT_EQ(r.error(), QString::fromLatin1(c.message)) << c.text;
    }
}

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(ChartImages, TheMarkerListLiesOverTheChartsRightEdge) {
    const QImage chart = filled(QSize(100, 80), Qt::blue);
    const QImage list = filled(QSize(40, 72), Qt::green);
    // The result is as wide as both images together, 100 + 40 = 140, and as high as the taller
    // one. The list is drawn 5 pixels in from the chart's right edge and 4 down, so it covers
    // columns 95 to 134 and rows 4 to 75. What neither image covers stays white.
    const QImage both = SettSammenBilder(chart, list);
    ASSERT_EQ(both.size(), QSize(140, 80));
    EXPECT_EQ(both.pixelColor(94, 40), QColor(Qt::blue));    // left of the list
    EXPECT_EQ(both.pixelColor(95, 4), QColor(Qt::green));    // its top-left corner
    EXPECT_EQ(both.pixelColor(95, 3), QColor(Qt::blue));     // above it the chart
    EXPECT_EQ(both.pixelColor(134, 75), QColor(Qt::green));  // its bottom-right corner
    EXPECT_EQ(both.pixelColor(135, 40), QColor(Qt::white));  // the strip beyond it
    EXPECT_EQ(both.pixelColor(120, 77), QColor(Qt::white));  // below it

    // With the screen's pixel ratio the offsets are in logical pixels.
    QImage sharp = filled(QSize(200, 160), Qt::blue);
    // At a ratio of 2 the offsets of 5 and 4 become 10 and 8 device pixels. The list therefore
    // starts at column 200 - 10 = 190 and row 8, while the size of the result is still counted in
    // device pixels.
    sharp.setDevicePixelRatio(2);
    const QImage sharpBoth = SettSammenBilder(sharp, filled(QSize(80, 144), Qt::green));
    EXPECT_EQ(sharpBoth.size(), QSize(280, 160));
    EXPECT_EQ(sharpBoth.pixelColor(190, 8), QColor(Qt::green));
    EXPECT_EQ(sharpBoth.pixelColor(189, 8), QColor(Qt::blue));
    EXPECT_EQ(sharpBoth.pixelColor(190, 7), QColor(Qt::blue));
}

TEST(ChartImages, TheTemporaryBitmapGrowsAndIsSavedInTheFormatOfItsName) {
    QTemporaryDir dir;
    TmpBitmap bitmap;
    // Nothing has been combined yet, so saving must report that instead of writing an empty
    // picture.
    const Status none = bitmap.SaveTempBitmap(dir.filePath(QStringLiteral("x.png")));
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), QStringLiteral("There is no temporary image to save"));

    // The two pictures are set side by side: 60 + 20 wide and 50 high, the height of the taller
    // one.
    bitmap.CombineImage(QPoint(0, 0), filled(QSize(60, 50), Qt::red), filled(QSize(20, 10), Qt::green));
    EXPECT_EQ(bitmap.image().size(), QSize(80, 50));
    // A smaller pair never shrinks it; a larger one enlarges it.
    bitmap.CombineImage(QPoint(0, 0), filled(QSize(10, 10), Qt::red), filled(QSize(5, 5), Qt::green));
    EXPECT_EQ(bitmap.image().size(), QSize(80, 50));
    // The position counts towards the size needed: 10 + 80 = 90 wide and 20 + 50 = 70 high.
    bitmap.CombineImage(QPoint(10, 20), filled(QSize(60, 50), Qt::red), filled(QSize(20, 10), Qt::green));
    EXPECT_EQ(bitmap.image().size(), QSize(90, 70));

    const struct {
        const char* name;
        const char* format;
    } files[] = {{"a.png", "PNG"}, {"b.BMP", "BMP"}, {"c", "BMP"}, {"d.JPG", "JPEG"}, {"e.ico", "ICO"}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The ending is compared without regard to case, and a name without an ending falls back
        // to BMP.
        EXPECT_EQ(pictureFormatOf(QString::fromLatin1(f.name)), QByteArray(f.format));
        QTemporaryDir small;
        const QString path = small.filePath(QString::fromLatin1(f.name));
        TmpBitmap icon;  // an icon holds at most 256 × 256 pixels; all fit this one
        icon.CombineImage(QPoint(0, 0), filled(QSize(40, 30), Qt::red), filled(QSize(20, 20), Qt::green));
        const Status saved = icon.SaveTempBitmap(path);
        ASSERT_TRUE(saved) << saved.error().toStdString();
        QImage back;
        ASSERT_TRUE(back.load(path, f.format));
        // The size read back is that of the pair, 40 + 20 wide and 30 high.
        EXPECT_EQ(back.size(), QSize(60, 30));
    }
    EXPECT_TRUE(pictureFormatOf(QStringLiteral("f.gif")).isEmpty());
    const Status gif = bitmap.SaveTempBitmap(dir.filePath(QStringLiteral("f.gif")));
    ASSERT_FALSE(gif);
    EXPECT_EQ(gif.error(), QStringLiteral("Unsupported format"));
    // The format is checked before anything is written, so a refused name leaves no file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("f.gif"))));
    bitmap.ClearTmpBitmap();
    EXPECT_FALSE(bitmap.exists());

    const Status blocked = savePicture(filled(QSize(4, 4), Qt::red), dir.filePath(QStringLiteral("no/p.png")));
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().contains(QStringLiteral("no/p.png")));
}

}  // namespace
}  // namespace corvane::chart

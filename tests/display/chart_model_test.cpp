/*
 * Checks the model that holds a chart's layers and drawn items, and the format in which those
 * items are saved. Drawing calls take the layer, class, colour and text settings in force at that
 * moment, so the setters must come before them. The items can then be removed by class, searched
 * for their extremes, or written to a device and read back. Loading either replaces the drawing or
 * adds to it, and a refused file must leave the model untouched.
 */
#include "display/chart_model.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "display/chart_display_list.h"

using namespace corvane::chart;
using corvane::Result;
using corvane::Status;

namespace {

// A model with one polyline on layer 1 (class 1), a symbol and a text on layer 11 (class 12).
ChartModel sampleModel() {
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
    m.setDataColor(kBlack);
    m.markAt(2.5, 1, kSymbolBaseMark);
    m.setTextSize(7);
    m.setTextAlign(TextAlign::Left);
    m.textAt(2.5, 4, QStringLiteral("(2) \u03A6"));
    return m;
}

}  // namespace

TEST(ChartModel, JointLayersFollowTheControllingScale) {
    ChartModel m;
    m.setRangeY(3, -500, 500);
    m.setJointY(5, 3);
    m.setJointY(6, 5);  // a chain ends at the layer with a scale of its own
    // Layer 6 points to 5 and 5 points to 3, so the search goes two steps before it finds the
    // scale to use.
    EXPECT_EQ(m.effectiveYLayer(6), 3);
    EXPECT_DOUBLE_EQ(m.effectiveY(6).low, -500);
    m.setJointY(3, 6);  // a loop must not hang
    // Layers 3, 5 and 6 now point at each other in a ring. Which layer is returned is left open;
    // the call must end and give a valid one.
    EXPECT_TRUE(isLayer(m.effectiveYLayer(6)));
    // Zero removes the link, so the layer uses its own scale again.
    m.setJointY(5, 0);
    EXPECT_EQ(m.effectiveYLayer(5), 5);
}

TEST(ChartModel, DrawToExtendsOnePolylineUntilThePenChanges) {
    ChartModel m;
    m.moveTo(0, 0);
    m.drawTo(1, 1);
    m.drawTo(2, 0);
    ASSERT_EQ(m.items().size(), 1u);
    // The first call makes an item from (0,0) to (1,1) and the second adds its end point to it,
    // which gives three points in one polyline.
    EXPECT_EQ(m.items()[0].points.size(), 3u);
    // An item has a single colour, so a new one must be started for the line that follows.
    m.setDataColor(kBlue);
    m.drawTo(3, 1);
    ASSERT_EQ(m.items().size(), 2u);
    EXPECT_EQ(m.items()[1].points.front(), QPointF(2, 0));  // continues from the pen position
    EXPECT_EQ(m.items()[1].colour, kBlue);
}

TEST(ChartModel, RemoveByClassKeepsOtherItemsAndClearGrafRemovesAll) {
    ChartModel m = sampleModel();
    const auto before = m.itemsRevision();
    // The symbol and the text both have class 12 and go together, while the polyline with class 1
    // stays.
    m.removeItemsByClass(12);
    ASSERT_EQ(m.items().size(), 1u);
    EXPECT_EQ(m.items()[0].itemClass, 1);
    EXPECT_GT(m.itemsRevision(), before);
    m.clearGraf();
    EXPECT_TRUE(m.items().empty());
}

TEST(ChartModel, MinMaxSearchInsideTheWindowOnly) {
    ChartModel m = sampleModel();
    // The arguments are the layer, the horizontal window and then the vertical window.
    auto all = m.minMaxSearch(1, 0, 10, 1, 1100);
    ASSERT_TRUE(all);
    EXPECT_DOUBLE_EQ(all->min, 1.1);
    EXPECT_DOUBLE_EQ(all->max, 3.0);
    auto part = m.minMaxSearch(1, 3.5, 10, 1, 1100);  // only the point at x = 4
    ASSERT_TRUE(part);
    // Only the stored points count, not the lines between them. The line from (3, 1.1) to (4, 2.0)
    // passes 1.55 at x = 3.5, yet the minimum is 2.0.
    EXPECT_DOUBLE_EQ(part->min, 2.0);
    EXPECT_DOUBLE_EQ(part->max, 2.0);
    // An empty result says that no point was found, which differs from a range of zero width.
    EXPECT_FALSE(m.minMaxSearch(1, 0, 10, 10, 20));     // nothing in the vertical window
    EXPECT_FALSE(m.minMaxSearch(2, 0, 10, -100, 100));  // an empty layer
}

TEST(ChartModel, GridFollowsTheLayerActiveWhenItIsSwitchedOn) {
    ChartModel m;
    m.setActiveLayer(12);
    m.setGridStyle(GridStyle::Dotted);
    m.setActiveLayer(1);
    // Switching on the grid records the active layer, so choosing layer 1 later does not move it.
    EXPECT_EQ(m.gridLayer(), 12);
}

TEST(ChartDisplayList, RoundTripKeepsEveryItemField) {
    const ChartModel m = sampleModel();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(writeDisplayList(buffer, m.items()).ok());
    // Writing left the position at the end of the buffer, where there would be nothing to read.
    buffer.seek(0);
    const Result<std::vector<ChartItem>> r = readDisplayList(buffer);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    ASSERT_EQ(r->size(), m.items().size());
    for (size_t i = 0; i < r->size(); ++i) {
        const ChartItem& a = m.items()[i];
        const ChartItem& b = (*r)[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.layer, b.layer);
        EXPECT_EQ(a.itemClass, b.itemClass);
        EXPECT_EQ(a.dataTag, b.dataTag);
        EXPECT_EQ(a.colour, b.colour);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.symbolType, b.symbolType);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.textSize, b.textSize);
        EXPECT_EQ(a.align, b.align);
    }
}

TEST(ChartDisplayList, DamagedFilesAreRefusedAndLeaveTheChartAlone) {
    QBuffer good;
    good.open(QIODevice::ReadWrite);
    ASSERT_TRUE(writeDisplayList(good, sampleModel().items()).ok());
    const QByteArray bytes = good.data();

    QByteArray badLayer = bytes;
    // The offset skips eight bytes of signature, four of count and one for the kind of item, then
    // goes to the last of the layer's four bytes. The layer becomes 99, which is out of range,
    // while the rest stays readable.
    badLayer[8 + 4 + 1 + 3] = char(99);  // first item's layer (low byte of the big-endian qint32)
    QByteArray hugeCount = bytes;
    hugeCount[8] = char(0x7F);
    const QByteArray cases[] = {QByteArray(), QByteArray("not a chart at all"), bytes.left(bytes.size() - 5), badLayer,
                                hugeCount};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QByteArray& data : cases) {
        const QString path = dir.filePath("bad.dat");
        QFile f(path);
        // Opening for writing empties the file, so nothing of the previous case remains under the
        // same name.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        f.close();
        // A new model for each case, so that damage done by one refused file cannot be blamed on
        // the next.
        ChartModel m = sampleModel();
        const Status loaded = loadDisplayListFile(path, m, false);
        EXPECT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error(), "The file is not a saved chart or it is damaged.");
        EXPECT_EQ(m.items().size(), 3u);
    }
}

TEST(ChartDisplayList, SaveThenLoadReplacesOrAppends) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SavedFile.dat");
    ASSERT_TRUE(saveDisplayListFile(path, sampleModel()).ok());
    ChartModel m = sampleModel();
    // True adds the three loaded items to the three present, making six. False drops all six
    // first, which leaves three.
    ASSERT_TRUE(loadDisplayListFile(path, m, true).ok());
    EXPECT_EQ(m.items().size(), 6u);
    ASSERT_TRUE(loadDisplayListFile(path, m, false).ok());
    EXPECT_EQ(m.items().size(), 3u);
}

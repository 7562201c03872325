// The chart widget on the offscreen platform: where items land in the painted image, joint scales,
// the grid, clipping, the cross-hair and mouse events, the background bitmap, the display-list file
// and images at a device pixel ratio of 2.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "ui/display/rchart_widget.h"

using namespace corvane::chart;
using corvane::Status;

namespace {

// A 400 x 300 chart whose layer 1 runs 0 ... 10 on both axes, with a white background.
std::unique_ptr<RChart> makeChart() {
    auto c = std::make_unique<RChart>();
    c->resize(400, 300);
    ChartModel& m = c->model();
    for (int n = 2; n <= kLayerCount; ++n) m.setJointX(n, 1);
    m.setRangeX(1, 0, 10);
    m.setRangeY(1, 0, 10);
    m.setChartColor(0xFFFFFF);
    return c;
}

QColor pixelAt(const QImage& image, QPointF p) { return image.pixelColor(p.toPoint()); }

// True when a pixel of the colour lies within `radius` pixels of p.
bool colourNear(const QImage& image, QPointF p, const QColor& colour, int radius = 1) {
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) {
            const QPoint q = p.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(q) && image.pixelColor(q) == colour) return true;
        }
    return false;
}

void addLine(ChartModel& m, int layer, ColorRef colour, std::vector<QPointF> points) {
    m.setActiveLayer(layer);
    m.setDataColor(colour);
    m.addPolyline(std::move(points));
}

}  // namespace

class ChartWidgetTest : public QObject {
    Q_OBJECT
private slots:
    void tracesLandWhereTheScalesSay() {
        auto c = makeChart();
        addLine(c->model(), 1, kRed, {{0, 5}, {10, 5}});
        const QImage image = c->copyToImage();
        QVERIFY(colourNear(image, c->toPixel(1, 5, 5), Qt::red));
        QVERIFY(!colourNear(image, c->toPixel(1, 5, 8), Qt::red, 3));
        // The same value on a logarithmic 1 ... 100 scale sits in the middle of the plot.
        c->model().editLayer(1, [](LayerSettings& l) {
            l.y.low = 1;
            l.y.high = 100;
            l.y.logarithmic = true;
        });
        c->model().clearGraf();
        addLine(c->model(), 1, kBlue, {{0, 10}, {10, 10}});
        const QRect plot = c->plotRect();
        QVERIFY(colourNear(c->copyToImage(), QPointF(plot.center().x(), plot.top() + plot.height() / 2.0), Qt::blue));
    }

    void jointLayersDrawOnTheControllingScale() {
        auto c = makeChart();
        c->model().setRangeY(3, -500, 500);
        c->model().setRangeY(5, 0, 1);  // the layer's own range is not used while it is joined
        c->model().setJointY(5, 3);
        addLine(c->model(), 5, kGreen, {{0, 250}, {10, 250}});
        const QRect plot = c->plotRect();
        const double y = plot.bottom() - 0.75 * (plot.bottom() - plot.top());
        QVERIFY(colourNear(c->copyToImage(), QPointF(plot.center().x(), y), QColor(0, 0x80, 0)));
    }

    void hiddenLayersAndClippingLeaveNothing() {
        auto c = makeChart();
        addLine(c->model(), 2, kRed, {{0, 5}, {10, 5}});
        c->model().setLayerVisible(2, false);
        QVERIFY(!colourNear(c->copyToImage(), c->toPixel(2, 5, 5), Qt::red, 3));
        c->model().setLayerVisible(2, true);
        QVERIFY(colourNear(c->copyToImage(), c->toPixel(2, 5, 5), Qt::red));
        // Far outside the range, and not a number: clipped to the plot, nothing drawn in the margin.
        c->model().clearGraf();
        addLine(c->model(), 1, kRed, {{5, 1e300}, {5, -1e300}, {6, std::nan("")}, {7, 5}});
        const QImage image = c->copyToImage();
        const QRect plot = c->plotRect();
        QCOMPARE(pixelAt(image, QPointF(c->toPixel(1, 5, 0).x(), plot.top() - 5)), QColor(Qt::white));
        QVERIFY(colourNear(image, c->toPixel(1, 5, 5), Qt::red));
    }

    void dottedGridAlongTheGridLayer() {
        auto c = makeChart();
        ChartModel& m = c->model();
        m.setRangeY(12, 0, 100);
        m.setActiveLayer(12);
        m.setGridColor(kBlue);
        m.setGridDx(2.5);
        m.setGridDy(25);
        m.setGridStyle(GridStyle::Dotted);
        const QImage image = c->copyToImage();
        // A vertical line at x = 5 MHz and a horizontal one at 75 % of the grid layer's scale.
        const QPointF vertical = c->toPixel(1, 5, 3);
        const QPointF horizontal = c->toPixel(12, 3.3, 75);
        QVERIFY(colourNear(image, vertical, Qt::blue, 2));
        QVERIFY(colourNear(image, horizontal, Qt::blue, 2));
        QVERIFY(!colourNear(image, c->toPixel(1, 6.2, 4.4), Qt::blue, 2));
        m.setGridStyle(GridStyle::None);
        QVERIFY(!colourNear(c->copyToImage(), vertical, Qt::blue, 2));
    }

    void symbolsAndTextsArePainted() {
        auto c = makeChart();
        ChartModel& m = c->model();
        m.setActiveLayer(1);
        m.setDataColor(kRed);
        m.markAt(3, 3, kSymbolTraceMark);
        m.setDataColor(kBlue);
        m.setTextSize(12);
        m.textAt(7, 7, QStringLiteral("WWW"));
        const QImage image = c->copyToImage();
        QVERIFY(colourNear(image, c->toPixel(1, 3, 3), Qt::red, 4));
        QVERIFY(colourNear(image, c->toPixel(1, 7, 7), Qt::blue, 6));
    }

    void mouseMovesReportLayerOneCoordinates() {
        auto c = makeChart();
        c->show();
        QSignalSpy spy(c.get(), &RChart::mouseMoveInChart);
        const QPointF at = c->toPixel(1, 2.5, 7.5);
        QTest::mouseMove(c.get(), at.toPoint());
        QMouseEvent inside(QEvent::MouseMove, at, c->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c.get(), &inside);
        QVERIFY(!spy.isEmpty());
        QList<QVariant> last = spy.takeLast();
        QVERIFY(last.at(0).toBool());
        QVERIFY(qAbs(last.at(2).toDouble() - 2.5) < 0.05);
        QVERIFY(qAbs(last.at(3).toDouble() - 7.5) < 0.05);
        QVERIFY(c->mouseInside());
        const QPointF margin(10, 10);
        QMouseEvent outside(QEvent::MouseMove, margin, c->mapToGlobal(margin), Qt::NoButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(c.get(), &outside);
        QVERIFY(!spy.takeLast().at(0).toBool());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(c.get(), &leave);
        QVERIFY(!c->mouseInside());
    }

    void crossHairIsDraggedWithinThePlot() {
        auto c = makeChart();
        c->show();
        c->setCrossHairVisible(true);
        QSignalSpy moved(c.get(), &RChart::crossHairMoved);
        QTest::mousePress(c.get(), Qt::LeftButton, {}, c->toPixel(1, 4, 4).toPoint());
        QCOMPARE(moved.count(), 0);  // mouse action none: the cross-hair stays
        c->setMouseAction(MouseAction::DragCrossHair);
        QTest::mousePress(c.get(), Qt::LeftButton, {}, c->toPixel(1, 4, 4).toPoint());
        QCOMPARE(moved.count(), 1);
        QVERIFY(qAbs(c->crossHairPosition().x() - 4) < 0.05);
        const QPointF far(1000, 1000);
        QMouseEvent drag(QEvent::MouseMove, far, c->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c.get(), &drag);
        QCOMPARE(moved.count(), 2);
        QVERIFY(qAbs(c->crossHairPosition().x() - 10) < 0.05);  // held at the plot's edge
        QVERIFY(qAbs(c->crossHairPosition().y() - 0) < 0.05);
        // The lines are painted over the chart.
        QImage shot = c->grab().toImage();
        const QPointF centre = c->toPixel(1, 10, 5);
        QVERIFY(colourNear(shot, centre, Qt::black, 1));
    }

    void backgroundBitmapFillsThePlot() {
        QTemporaryDir dir;
        QImage bmp(20, 20, QImage::Format_RGB32);
        bmp.fill(QColor(0, 200, 0));
        const QString path = dir.filePath("back.bmp");
        QVERIFY(bmp.save(path, "BMP"));
        auto c = makeChart();
        QVERIFY(c->setBackgroundImage(path));
        QCOMPARE(pixelAt(c->copyToImage(), c->toPixel(1, 3.3, 6.6)), QColor(0, 200, 0));
        QVERIFY(!c->setBackgroundImage(dir.filePath("missing.bmp")));
        QVERIFY(!c->hasBackgroundImage());
        QCOMPARE(pixelAt(c->copyToImage(), c->toPixel(1, 3.3, 6.6)), QColor(Qt::white));
    }

    void displayListFileAndBitmapCopy() {
        QTemporaryDir dir;
        auto c = makeChart();
        addLine(c->model(), 1, kRed, {{0, 5}, {10, 5}});
        const QString saved = dir.filePath("SavedFile.dat");
        QVERIFY(c->SaveData(saved).ok());
        auto other = makeChart();
        QVERIFY(other->LoadData(saved, false).ok());
        QVERIFY(colourNear(other->copyToImage(), other->toPixel(1, 5, 5), Qt::red));
        const Status missing = other->LoadData(dir.filePath("none.dat"), false);
        QVERIFY(!missing.ok());
        QVERIFY(missing.error().startsWith(QStringLiteral("The file ") + dir.filePath("none.dat")));
        QCOMPARE(other->model().items().size(), size_t(1));
        const QString bmp = dir.filePath("rc.bmp");
        QVERIFY(c->CopyToBMP(bmp));
        QImage read(bmp);
        QCOMPARE(read.size(), QSize(400, 300));
    }

    void scalesAndGridAreCachedBetweenRepaints() {
        auto c = makeChart();
        addLine(c->model(), 1, kRed, {{0, 5}, {10, 5}});
        addLine(c->model(), 2, kBlue, {{0, 2}, {10, 2}});
        c->copyToImage();
        const RChart::PaintCounts first = c->paintCounts();
        QCOMPARE(first.staticImages, 1);
        QCOMPARE(first.polylinesMapped, 2);
        c->copyToImage();  // nothing changed: nothing is drawn again
        QCOMPARE(c->paintCounts().sceneImages, first.sceneImages);
        // A new trace: the scales stay cached and only the new polyline is mapped.
        addLine(c->model(), 1, kGreen, {{0, 7}, {10, 7}});
        const QImage image = c->copyToImage();
        QCOMPARE(c->paintCounts().staticImages, 1);
        QCOMPARE(c->paintCounts().polylinesMapped, 3);
        QCOMPARE(c->paintCounts().sceneImages, first.sceneImages);  // painted over the scene as it was
        QCOMPARE(c->paintCounts().sceneAppends, 1);
        QVERIFY(colourNear(image, c->toPixel(1, 5, 5), Qt::red));  // the cached ones are still painted
        QVERIFY(colourNear(image, c->toPixel(1, 5, 7), QColor(0, 0x80, 0)));
        // Removing an item draws the scene anew, without it, from the cached pixels.
        c->model().setClassDefault(7);
        addLine(c->model(), 1, kBlue, {{0, 9}, {10, 9}});
        QVERIFY(colourNear(c->copyToImage(), c->toPixel(1, 5, 9), Qt::blue));
        c->model().removeItemsByClass(7);
        QVERIFY(!colourNear(c->copyToImage(), c->toPixel(1, 5, 9), Qt::blue, 2));
        QCOMPARE(c->paintCounts().sceneImages, first.sceneImages + 1);
        QCOMPARE(c->paintCounts().polylinesMapped, 4);
        // Switching the grid redraws the scales but keeps the traces' pixels.
        c->model().setActiveLayer(12);
        c->model().setGridStyle(GridStyle::Dotted);
        c->model().setLayerVisible(2, false);
        c->copyToImage();
        QCOMPARE(c->paintCounts().staticImages, 2);
        QCOMPARE(c->paintCounts().polylinesMapped, 4);
        c->model().setLayerVisible(2, true);
        // A new range: the scales are drawn again and the traces on that scale mapped again.
        c->model().setRangeY(1, 0, 20);
        const QImage rescaled = c->copyToImage();
        QCOMPARE(c->paintCounts().staticImages, 3);
        QCOMPARE(c->paintCounts().polylinesMapped, 7);
        QVERIFY(colourNear(rescaled, c->toPixel(1, 5, 5), Qt::red));
        // A new range of one scale maps only the traces drawn on it anew.
        c->model().setRangeY(2, 0, 50);
        const QImage second = c->copyToImage();
        QCOMPARE(c->paintCounts().polylinesMapped, 8);
        QVERIFY(colourNear(second, c->toPixel(2, 5, 2), Qt::blue));
        QVERIFY(colourNear(second, c->toPixel(1, 5, 5), Qt::red));
        c->resize(500, 300);
        c->copyToImage();
        QCOMPARE(c->paintCounts().staticImages, 5);
        QCOMPARE(c->paintCounts().polylinesMapped, 11);
    }

    void manyKeptTracesPaintAsInOrder() {
        // Eighty crossing traces in many colours and pens, with markers and a text between them: the
        // scene (where long runs of traces are painted side by side) equals a plain render in order.
        auto c = makeChart();
        ChartModel& m = c->model();
        for (int t = 0; t < 80; ++t) {
            std::vector<QPointF> points;
            for (int i = 0; i <= 400; ++i) points.emplace_back(i / 40.0, 5 + 4 * std::sin(i / 25.0 + t * 0.3));
            m.setPenStyle(t % 5 == 0 ? PenStyle::Dashed : t % 7 == 0 ? PenStyle::Dotted : PenStyle::Solid);
            addLine(m, 1 + t % 3, colorRef(40 * (t % 6), 255 - 30 * (t % 8), 20 * (t % 12)), points);
            if (t == 20) {
                m.setDataColor(kBlack);
                m.markAt(5, 5, 25);
                m.textAt(5, 6, QStringLiteral("(1)"));
            }
        }
        m.setLayerVisible(3, false);  // hidden traces inside a run
        const QImage scene = c->copyToImage();
        QImage plain(scene.size(), QImage::Format_RGB32);
        c->renderInto(plain);
        QCOMPARE(scene.convertToFormat(QImage::Format_RGB32), plain);
        // And again from the cached pixels after a change that keeps the mapping.
        m.setLayerVisible(3, true);
        QImage plainAgain(scene.size(), QImage::Format_RGB32);
        c->renderInto(plainAgain);
        QCOMPARE(c->copyToImage().convertToFormat(QImage::Format_RGB32), plainAgain);
        // Every trace's pixels cached: the scene is painted again from them alone.
        m.setLayerVisible(16, false);
        QCOMPARE(c->copyToImage().convertToFormat(QImage::Format_RGB32), plainAgain);
    }

    void rendersAtDevicePixelRatioTwo() {
        auto c = makeChart();
        addLine(c->model(), 1, kRed, {{0, 5}, {10, 5}});
        QImage target(800, 600, QImage::Format_RGB32);
        target.setDevicePixelRatio(2);
        c->renderInto(target);
        const QPointF logical = c->toPixel(1, 5, 5);
        QVERIFY(colourNear(target, logical * 2, Qt::red, 2));
    }
};

QTEST_MAIN(ChartWidgetTest)
#include "chart_widget_test.moc"

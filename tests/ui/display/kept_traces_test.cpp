// Kept traces on the cartesian view, on the offscreen platform: sweep after sweep the data the chart
// holds stays within its limits while the picture still shows the oldest traces (lighter than the
// newest), clearing and new scales drop the picture of traces whose data is gone, the legend, labels
// on a box of the background and phase traces that break where the phase wraps.

#include "display/kept_traces.h"

#include <QDir>
#include <QtTest>
#include <cmath>
#include <random>

#include "chart_test_host.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/smith_chart_widget.h"

using namespace corvane;
using namespace corvane::testing;
using corvane::chart::ChartItem;

namespace {

constexpr chart::ColorRef kChartColour = chart::kPaleYellow;

QColor toColour(chart::ColorRef c) { return QColor(chart::redOf(c), chart::greenOf(c), chart::blueOf(c)); }

// True when a pixel of the colour lies within `radius` pixels of p.
bool colourNear(const QImage& image, QPointF p, const QColor& colour, int radius = 1) {
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) {
            const QPoint q = p.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(q) && image.pixelColor(q) == colour) return true;
        }
    return false;
}

// The colour of the pixel nearest p (within one pixel) that is not the background; the background
// when there is none. A one-pixel line lands on the row its value rounds to, give or take one.
QColor paintedNear(const QImage& image, QPointF p, const QColor& background) {
    for (const QPoint d : {QPoint(0, 0), QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)}) {
        const QPoint q = p.toPoint() + d;
        if (image.rect().contains(q) && image.pixelColor(q) != background) return image.pixelColor(q);
    }
    return background;
}

// Pixels of the colour inside the rectangle.
int pixelsOf(const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

// Nearly black pixels inside the rectangle (text is drawn smoothed).
int darkPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y).lightness() < 60;
    return n;
}

// A colour further from the background than `faded` is from it, in the same direction: the newest
// trace is painted in the full colour, older ones in a mix toward the background.
bool lighterThan(const QColor& faded, const QColor& full, const QColor& background) {
    auto distance = [&background](const QColor& c) {
        return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
               std::abs(c.blue() - background.blue());
    };
    return faded != background && distance(faded) < distance(full);
}

}  // namespace

class KeptTracesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Session> s;
    std::unique_ptr<FakeCartesianHost> host;
    std::unique_ptr<CartesianView> view;

    chart::RChart* rc() { return view->rc(); }
    chart::ChartModel& model() { return rc()->model(); }
    QAction* act(const char* name) { return host->action(QString::fromLatin1(name)); }

    // A sweep whose return loss is flat at `db` and whose phase is `phase(i)`, drawn as after a sweep.
    template <typename Phase>
    void sweepAt(double db, Phase phase) {
        for (int i = 0; i <= s->StepsToScan; ++i) {
            s->MeasData.RL[size_t(i)] = db;
            s->MeasData.PhaseRL[size_t(i)] = phase(i);
        }
        view->drawAfterSweep(host->sweepPlan(*s));
    }
    void sweepAt(double db) {
        sweepAt(db, [](int) { return 0.0; });
    }
    size_t tracePoints() {
        size_t n = 0;
        for (const ChartItem& it : model().items()) n += chart::isTraceItem(it) ? it.points.size() : 0;
        return n;
    }
    int traceItems() {
        int n = 0;
        for (const ChartItem& it : model().items()) n += chart::isTraceItem(it);
        return n;
    }
    QPointF rlPixel(double f, double db) { return rc()->toPixel(RLLayer, f, db); }
    QColor blue() { return toColour(chart::ColorRef(s->ColRL_TL)); }

private slots:
    void init() {
        s = Session::create();
        fillSweep(*s);
        s->FirstSweepDone = true;
        s->ColRL_TL = 0xFF0000;  // blue
        s->ColPhase = 0x0000C0;  // dark red
        host = std::make_unique<FakeCartesianHost>();
        view = std::make_unique<CartesianView>(*s, *host);
        view->install();
        view->setFrequencyRange(1, 2);
        view->setChartColor(int(kChartColour));
        host->windowWidget()->resize(1000, 600);
        host->windowWidget()->show();
        rc()->resize(800, 500);
        act("puReturnLoss")->setChecked(true);
        act("puKeepTraces")->setChecked(true);
        view->ShowScales();
    }
    void cleanup() {
        view.reset();
        host.reset();
        s.reset();
    }

    // After many more sweeps than the limit the chart holds at most 32 sweeps as data, its pictures
    // stay the same size, and the first sweep is still on the chart, lighter than the newest.
    void manySweepsKeepDataBoundedAndThePictureWhole() {
        sweepAt(-20);  // the oldest, far from all later ones
        for (int k = 0; k < 40; ++k) sweepAt(-80);
        QCOMPARE(traceItems(), 32);
        const size_t bytes = rc()->bakedBytes();
        QVERIFY(bytes > 0);
        for (int k = 0; k < 200; ++k) sweepAt(-60 - (k % 10));
        QCOMPARE(traceItems(), 32);
        QCOMPARE(rc()->bakedBytes(), bytes);
        QVERIFY(tracePoints() <= chart::KeptTraceLimits{}.points);

        sweepAt(-40);
        const QImage image = rc()->copyToImage();
        const QColor background = toColour(kChartColour);
        QVERIFY(colourNear(image, rlPixel(1.5, -40), blue()));  // the newest in its own colour
        const QColor oldest = paintedNear(image, rlPixel(1.5, -20), background);
        QVERIFY2(lighterThan(oldest, blue(), background), qPrintable(oldest.name()));
        const QColor older = paintedNear(image, rlPixel(1.5, -80), background);
        QVERIFY2(lighterThan(older, blue(), background), qPrintable(older.name()));
        // The copy at another size shows the baked traces too.
        QImage big(1600, 1000, QImage::Format_RGB32);
        rc()->renderInto(big);
        const QRect plot = chart::plotRectFor(big.size(), chart::Margins{});
        const QPointF bigOldest = chart::layerToPixel(model(), plot, RLLayer, 1.5, -20);
        QVERIFY(colourNear(big, bigOldest, oldest, 2));
    }

    // A sweep of many points keeps fewer sweeps: 64 000 points at the most, the newest always.
    void pointLimitTakesOverForLongSweeps() {
        fillSweep(*s);
        s->StepsToScan = 8000;
        for (int i = 0; i <= 8000; ++i) s->MeasData.Freq[size_t(i)] = 1 + i / 8000.0;
        for (int k = 0; k < 12; ++k) sweepAt(-30);
        QCOMPARE(traceItems(), 7);  // 7 x 8001 points fit, 8 do not
        QVERIFY(tracePoints() <= 64'000);
    }

    // Clearing takes the baked picture with it; new scales and a new size drop it too, as the traces
    // cannot be drawn anew from data that is gone, while the traces still held are drawn on the new
    // scale.
    void clearingRescalingAndResizingDropTheBakedPicture() {
        struct Case {
            const char* name;
            std::function<void()> change;
        };
        const std::vector<Case> cases = {
            {"Clear graph", [this] { act("Refreshgraph1")->trigger(); }},
            {"new range", [this] { model().setRangeY(RLLayer, -120, 20); }},
            {"resize", [this] { rc()->resize(700, 450); }},
            {"background colour", [this] { view->setChartColor(0xFFFFFF); }},
        };
        for (const Case& c : cases) {
            act("Refreshgraph1")->trigger();
            rc()->resize(800, 500);
            view->setChartColor(int(kChartColour));
            model().setRangeY(RLLayer, -100, 5);
            sweepAt(-20);
            for (int k = 0; k < 40; ++k) sweepAt(-80);
            QVERIFY2(rc()->bakedBytes() > 0, c.name);
            c.change();
            const QImage image = rc()->copyToImage();
            QVERIFY2(rc()->bakedBytes() == 0, c.name);
            const QColor background = image.pixelColor(rlPixel(1.3, 0).toPoint());
            QVERIFY2(!colourNear(image, rlPixel(1.5, -20), blue(), 0), c.name);
            QVERIFY2(paintedNear(image, rlPixel(1.5, -20), background) == background, c.name);
            const bool cleared = QByteArray(c.name) == "Clear graph";
            QCOMPARE(traceItems(), cleared ? 0 : 32);
            if (!cleared) {
                // The newest traces still held show where the new scale puts them.
                QVERIFY2(paintedNear(image, rlPixel(1.5, -80), background) != background, c.name);
            }
        }
    }

    // Without "Keep traces" a sweep replaces the last; with it, only the newest is in full colour.
    void olderSweepsAreLighterOnlyWhileKept() {
        act("puKeepTraces")->setChecked(false);
        sweepAt(-20);
        QImage image = rc()->copyToImage();
        QVERIFY(colourNear(image, rlPixel(1.5, -20), blue()));
        act("puKeepTraces")->setChecked(true);
        sweepAt(-20);
        sweepAt(-50);
        image = rc()->copyToImage();
        QVERIFY(colourNear(image, rlPixel(1.5, -50), blue()));
        QVERIFY(!colourNear(image, rlPixel(1.5, -20), blue(), 2));
        const QColor background = toColour(kChartColour);
        QVERIFY(lighterThan(paintedNear(image, rlPixel(1.5, -20), background), blue(), background));
    }

    // The legend names each shown curve in its colour and goes with "&Legend" unticked.
    void legendFollowsItsMenuItem() {
        QAction* legend = view->ownAction(QStringLiteral("puLegend"));
        QVERIFY(legend);
        QVERIFY(legend->isChecked());
        QVERIFY(host->menu(QStringLiteral("puCartesian"))->actions().contains(legend));
        act("puKeepTraces")->setChecked(false);
        sweepAt(-10);  // far above the legend in the lower left corner
        const QRect plot = rc()->plotRect();
        const QRect corner(plot.left() + 2, plot.bottom() - 60, 260, 58);
        QVERIFY(pixelsOf(rc()->copyToImage(), corner, blue()) > 20);
        legend->trigger();
        QVERIFY(!legend->isChecked());
        QCOMPARE(pixelsOf(rc()->copyToImage(), corner, blue()), 0);
        legend->trigger();
        QVERIFY(pixelsOf(rc()->copyToImage(), corner, blue()) > 20);
        // A marker's number in the legend's corner is drawn over the legend.
        chart::ChartModel& m = model();
        m.setActiveLayer(LabelsLayer);
        m.setClassDefault(12);
        m.setDataColor(chart::kBlack);
        const QPointF at = rc()->toValue(LabelsLayer, QPointF(corner.left() + 40, corner.bottom() - 12));
        m.textAt(at.x(), at.y(), QStringLiteral("(2)"));
        const QRect number(corner.left() + 28, corner.bottom() - 22, 24, 20);
        QVERIFY(darkPixels(rc()->copyToImage(), number) > 5);  // painted over the chart as it was
        legend->trigger();
        legend->trigger();
        QVERIFY(darkPixels(rc()->copyToImage(), number) > 5);  // the whole chart painted anew
        m.removeItemsByClass(12);
        // An unticked curve leaves the legend.
        act("puReturnLoss")->trigger();
        QCOMPARE(pixelsOf(rc()->copyToImage(), corner, blue()), 0);
    }

    // A phase that wraps from +175 to -175 degrees breaks the trace: nothing is drawn between the
    // two ends, where a stroke across the scale would be.
    void phaseTraceBreaksWhereThePhaseWraps() {
        act("puKeepTraces")->setChecked(false);
        act("puReturnLoss")->setChecked(false);
        act("puPhaseRL")->setChecked(true);
        view->ShowScales();
        sweepAt(0, [](int i) { return i <= 50 ? 170.0 + i * 0.1 : -175.0 + (i - 50) * 0.1; });
        int pieces = 0;
        for (const ChartItem& it : model().items()) pieces += it.layer == PhaseRLLayer;
        QCOMPARE(pieces, 2);
        const QImage image = rc()->copyToImage();
        const QColor phase = toColour(chart::ColorRef(s->ColPhase));
        const double fWrap = (s->MeasData.Freq[50] + s->MeasData.Freq[51]) / 2;
        QVERIFY(colourNear(image, rc()->toPixel(PhaseRLLayer, 1.2, 172), phase));
        QVERIFY(colourNear(image, rc()->toPixel(PhaseRLLayer, 1.8, -172), phase, 2));
        for (const double deg : {-120.0, -60.0, 0.0, 60.0, 120.0})
            QVERIFY2(!colourNear(image, rc()->toPixel(PhaseRLLayer, fWrap, deg), phase, 2),
                     qPrintable(QString::number(deg)));
        // A phase that only turns steadily stays one line.
        sweepAt(0, [](int i) { return -150.0 + 3 * i; });
        pieces = 0;
        for (const ChartItem& it : model().items()) pieces += it.layer == PhaseRLLayer;
        QCOMPARE(pieces, 1);
    }

    // A marker label lies on a box of the background: the trace under it does not show through.
    void markerLabelsSitOnABoxOfTheBackground() {
        act("puKeepTraces")->setChecked(false);
        sweepAt(-50);
        chart::ChartModel& m = model();
        m.setActiveLayer(LabelsLayer);
        m.setClassDefault(11);
        m.setDataColor(chart::kBlack);
        m.setTextAlign(chart::TextAlign::Centre);
        // A label across the trace.
        const QPointF onTrace = rlPixel(1.5, -50);
        const QPointF label = rc()->toValue(LabelsLayer, onTrace);
        m.textAt(label.x(), label.y(), QStringLiteral("SWR: 1.25:1"));
        const QImage image = rc()->copyToImage();
        const QRect box(int(onTrace.x()) - 15, int(onTrace.y()) - 2, 30, 5);
        QCOMPARE(pixelsOf(image, box, blue()), 0);
        QVERIFY(pixelsOf(image, box, toColour(kChartColour)) > 0);
        QVERIFY(colourNear(image, rlPixel(1.1, -50), blue()));  // the trace beside the label is there
    }

    // The Smith chart's kept traces: at most 32 sweeps as data, the older ones still on the picture
    // until the window of the plane changes or the traces are cleared.
    void smithKeptTracesAreBoundedToo() {
        SmithChartWidget sc;
        sc.resize(500, 500);
        sc.show();
        constexpr int kTrace = 200;
        const QColor colour(0, 0, 255);
        // One circle of radius r around the origin per sweep.
        auto sweepCircle = [&](double r) {
            sc.setDataColor(colour);
            sc.setClassDefault(kTrace);
            sc.MoveTo(r, 0);
            for (int i = 1; i <= 400; ++i) sc.DrawTo(r * std::cos(i * M_PI / 200), r * std::sin(i * M_PI / 200));
            sc.boundKeptTraces(kTrace);
        };
        auto onCircle = [&](const QImage& image, double r) {
            const QPointF at = sc.mapping().toPixel(0, r);
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = image.pixelColor(at.toPoint() + QPoint(0, dy));
                if (c.blue() > 200 && c.red() < 120) return true;
            }
            return false;
        };
        sweepCircle(0.9);  // the oldest
        for (int k = 0; k < 100; ++k) sweepCircle(0.3);
        QCOMPARE(sc.itemCount(kTrace), 32);
        QVERIFY(sc.bakedBytes() > 0);
        QVERIFY(onCircle(sc.grab().toImage(), 0.9));
        QVERIFY(onCircle(sc.grab().toImage(), 0.3));
        sc.SetRange(-1.1, -1.1, 1.1, 1.1);  // zoomed: the picture cannot follow
        QImage image = sc.grab().toImage();
        QVERIFY(!onCircle(image, 0.9));
        QVERIFY(onCircle(image, 0.3));
        sweepCircle(0.9);
        for (int k = 0; k < 40; ++k) sweepCircle(0.3);
        QVERIFY(onCircle(sc.grab().toImage(), 0.9));
        sc.ClearGraf();
        sweepCircle(0.3);
        image = sc.grab().toImage();
        QVERIFY(!onCircle(image, 0.9));
        QVERIFY(onCircle(image, 0.3));
    }

    // A Smith marker label lies on a box of the diagram's colour over the trace.
    void smithLabelsSitOnABox() {
        SmithChartWidget sc;
        sc.resize(400, 400);
        sc.show();
        sc.setDataColor(QColor(0, 0, 255));
        sc.setClassDefault(200);
        sc.MoveTo(-0.9, 0.3);
        sc.DrawTo(0.9, 0.3);
        sc.setDataColor(Qt::black);
        sc.setClassDefault(11);
        sc.Text(0.2, 0.3, QStringLiteral("(1) 14.2MHz"), 8);
        const QImage image = sc.grab().toImage();
        auto blueIn = [&](const QRect& r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    n += c.blue() > 200 && c.red() < 100 && c.green() < 100;
                }
            return n;
        };
        const QPoint at = sc.mapping().toPixel(0.2, 0.3).toPoint();
        QCOMPARE(blueIn(QRect(at.x() - 15, at.y() - 1, 30, 3)), 0);
        const QPoint beside = sc.mapping().toPixel(-0.6, 0.3).toPoint();
        QVERIFY(blueIn(QRect(beside.x() - 15, beside.y() - 1, 30, 3)) > 10);
    }

    // The picture a user sees after a while of kept, noisy sweeps of an antenna: SWR, return loss and
    // its wrapping phase, two markers, the legend. Saved beside the other screenshots.
    void pictureOfKeptNoisySweepsWithMarkers() {
        s->StepsToScan = 400;
        s->MeasData.Header.Steps = 400;
        s->ColSWR = 255;
        s->ColPhase = 3355545;
        for (int i = 0; i <= 400; ++i) s->MeasData.Freq[size_t(i)] = 7 + 14.0 * i / 400;
        view->setFrequencyRange(7, 21);
        view->setScaleColor(chart::VerticalScale::SWR, s->ColSWR);
        view->setScaleColor(chart::VerticalScale::RLTL, s->ColRL_TL);
        view->setScaleColor(chart::VerticalScale::Phase, s->ColPhase);
        for (const char* c : {"puSWR", "puReturnLoss", "puPhaseRL"}) act(c)->setChecked(true);
        view->ShowScales();
        view->ownAction(QStringLiteral("MaxscaleSWR201"))->trigger();
        view->ownAction(QStringLiteral("N0dB40dB1"))->trigger();
        std::mt19937 noise(7);
        std::normal_distribution<double> db(0, 0.4);
        for (int k = 0; k < 60; ++k) {
            const double f0 = 14.2 + 0.01 * (k % 12);
            for (int i = 0; i <= 400; ++i) {
                const double f = s->MeasData.Freq[size_t(i)];
                const double x = (f - f0) / 0.9;
                const double rl = -25 / (1 + x * x) - 0.5 + db(noise);
                const double gamma = std::pow(10, std::min(rl, -0.01) / 20);
                s->MeasData.RL[size_t(i)] = rl;
                s->MeasData.SWR[size_t(i)] = (1 + gamma) / (1 - gamma);
                // A line of some length in front of the antenna turns the phase several times.
                const double turns = std::remainder(-(f - 7) * 80 + 40 * std::atan(x) / M_PI * 4, 360.0);
                s->MeasData.PhaseRL[size_t(i)] = turns + db(noise) * 4;
            }
            view->drawAfterSweep(host->sweepPlan(*s));
        }
        QVERIFY(rc()->bakedBytes() > 0);
        moveMouse(rc(), QRectF(rc()->plotRect()).center());
        view->rcMouseMoveInChart(true, 14.2, 0);
        host->type('1');
        view->rcMouseMoveInChart(true, 12.0, 0);
        host->type('6');
        QVERIFY(s->Markers.InUse[0]);
        QImage image(1000, 600, QImage::Format_RGB32);
        rc()->resize(1000, 600);
        rc()->renderInto(image);
        const QString dir = QStringLiteral(CORVANE_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        QVERIFY(image.save(dir + QStringLiteral("/cartesian-kept-traces.png")));
    }
};

QTEST_MAIN(KeptTracesTest)
#include "kept_traces_test.moc"

// The cartesian chart and the Smith view as a user meets them: the whole program (GuiApp) on the
// simulated instrument, a real sweep through the serial stack, commands given through the main
// window's actions, keys typed into the focused control and mouse moves over the chart. The program's
// timers run on a manual clock, moved on whenever the simulator's line is at rest.

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/smith_markers.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "support/fake_main_actions.h"
#include "ui/display/frm_lc.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_marker_list_widget.h"

using namespace corvane;

namespace {

// The program started on a simulated series RLC (22 ohms, 2 µH, 120 pF), its window shown and
// active so that typed keys reach the keyboard table.
struct RunningProgram {
    QTemporaryDir dir;
    RecordingMessages messages;
    testing::ProgramOnManualClock program{dir.path(), messages, true, QStringLiteral("rlc:22,2,120")};
    GuiApp* app = program.app.get();

    explicit RunningProgram(QSize size = QSize(1000, 700)) {
        main().resize(size);
        main().show();
        QApplication::setActiveWindow(&main());
    }
    TfrmMain& main() { return *app->mainWindow(); }
    Session& session() { return app->session(); }
    QAction* act(MainActionMember command) { return main().actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        QAction* a = corvane::testing::commandNamed(main().actions(), name);
        return a ? a : main().findChild<QAction*>(QString::fromLatin1(name));
    }
    chart::RChart* rc() { return main().findChild<chart::RChart*>(QStringLiteral("rc")); }

    bool sweep() {
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        act(&MainActions::Singlesweep1)->trigger();
        return program.drive->runUntil([&] { return done.count() > 0; });
    }
    // The mouse over the plot at a fraction of its width, as the read-out sees it.
    void pointAt(double fraction) {
        const QRect plot = rc()->plotRect();
        const QPointF pos(plot.left() + plot.width() * fraction, plot.center().y());
        QMouseEvent move(QEvent::MouseMove, pos, rc()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(rc(), &move);
    }
    void type(char key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main();
        QTest::keyClick(target, key);
    }
    int itemsOfClass(int itemClass) {
        int n = 0;
        for (const auto& item : rc()->model().items()) n += item.itemClass == itemClass;
        return n;
    }
};

const char* const kAllReflectionCurves[] = {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puPhaseZ", "puR", "puX"};

}  // namespace

class DisplayAppTest : public QObject {
    Q_OBJECT

private slots:
    void aClearedChartTakesNewMarkersAtTheTop_data() {
        QTest::addColumn<QStringList>("clearing");
        QTest::newRow("Clear graph") << QStringList{"Refreshgraph1"};
        QTest::newRow("Keep traces ticked and unticked") << QStringList{"puKeepTraces", "puKeepTraces"};
    }
    void aClearedChartTakesNewMarkersAtTheTop() {
        QFETCH(QStringList, clearing);
        RunningProgram p;
        for (const char* curve : kAllReflectionCurves)
            if (!p.act(curve)->isChecked()) p.act(curve)->trigger();
        QVERIFY(p.sweep());
        // Four seven-line blocks fill the right-hand column.
        for (int n = 1; n <= 4; ++n) {
            p.pointAt(0.1 * n);
            p.type(char('0' + n));
        }
        QVERIFY(p.session().Markers.InUse[3]);
        QCOMPARE(p.session().LabelLinjeH, 3);

        const double firstFrequency = p.session().Markers.f[0];
        for (const QString& command : clearing) p.act(qPrintable(command))->trigger();
        QVERIFY(p.rc()->model().items().empty());
        QCOMPARE(p.session().Markers.f[0], firstFrequency);  // the values stay in the table

        // The chart is empty: the next marker is drawn at the top of its column.
        p.pointAt(0.5);
        p.type('5');
        QVERIFY(p.session().Markers.InUse[4]);
        QCOMPARE(p.session().Markers.atLine[4], 99);
        QVERIFY(p.itemsOfClass(15) > 0);
        // And a marker placed again after the clearing starts a block of its own below it.
        p.pointAt(0.2);
        p.type('1');
        QCOMPARE(p.session().Markers.atLine[0], 75);
        QVERIFY(p.itemsOfClass(11) > 0);
    }

    void theCursorLinesAreOnExactlyWhileTheirItemIsTicked() {
        RunningProgram p;
        QAction* item = p.act(&MainActions::rcCurOnOff);
        chart::RChart* rc = p.rc();
        // At start the item is ticked (no continuous sweeping) and the lines are shown.
        QVERIFY(item->isChecked());
        QVERIFY(rc->crossHairVisible());
        item->trigger();
        QVERIFY(!rc->crossHairVisible());
        item->trigger();
        QVERIFY(rc->crossHairVisible());
        // A tick set by another command (continuous sweeping unticks it) moves the lines with it.
        item->setChecked(false);
        QVERIFY(!rc->crossHairVisible());
        item->setChecked(true);
        QVERIFY(rc->crossHairVisible());

        // Shown, the lines stand in the plot and follow a drag.
        QVERIFY(p.sweep());
        const QRect plot = rc->plotRect();
        const QPointF centre = rc->crossHairPosition();
        QVERIFY(centre.x() > rc->model().layer(1).x.low && centre.x() < rc->model().layer(1).x.high);
        const QPoint at(plot.left() + plot.width() / 4, plot.center().y());
        QTest::mousePress(rc, Qt::LeftButton, {}, at);
        QTest::mouseRelease(rc, Qt::LeftButton, {}, at);
        const double quarter =
            rc->model().layer(1).x.low + (rc->model().layer(1).x.high - rc->model().layer(1).x.low) / 4;
        QVERIFY2(qAbs(rc->crossHairPosition().x() - quarter) < 1.0,
                 qPrintable(QString::number(rc->crossHairPosition().x())));
        // A new sweep range without that frequency brings the lines back into the plot.
        rc->model().setRangeX(1, 100, 150);
        QVERIFY(plot.contains(rc->toPixel(1, rc->crossHairPosition().x(), rc->crossHairPosition().y()).toPoint()));
        QVERIFY(rc->crossHairPosition().x() >= 100 && rc->crossHairPosition().x() <= 150);
    }

    void panningDragsTheCartesianScalesAndTheCursorLinesComeBackAfterwards() {
        RunningProgram p;
        QVERIFY(p.sweep());
        chart::RChart* rc = p.rc();
        const chart::ChartModel& m = rc->model();
        const double f0 = m.layer(1).x.low, f1 = m.layer(1).x.high;
        const double rl0 = m.layer(RLLayer).y.low, rl1 = m.layer(RLLayer).y.high;
        const auto labels = std::pair(m.layer(LabelsLayer).y.low, m.layer(LabelsLayer).y.high);
        const QRect plot = rc->plotRect();
        const QPoint from = plot.center();
        const QPoint to = from + QPoint(plot.width() / 10, plot.height() / 4);
        auto drag = [&] {
            QTest::mousePress(rc, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), rc->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(rc, &move);
            QTest::mouseRelease(rc, Qt::LeftButton, {}, to);
        };

        p.act(&MainActions::tbPan)->trigger();
        QVERIFY(p.act(&MainActions::tbPan)->isChecked());
        auto cursorOnScreen = [&] {
            const QPointF at = rc->crossHairPosition();
            return rc->toPixel(1, at.x(), at.y()).toPoint();
        };
        const QPoint cursorBefore = cursorOnScreen();
        drag();
        // A tenth of the width to the right shows a tenth of the span lower; a quarter of the height
        // down shows a quarter of each vertical range higher.
        const double dx = (f1 - f0) * (plot.width() / 10) / plot.width();
        QVERIFY2(qAbs(m.layer(1).x.low - (f0 - dx)) < 1e-6 * (f1 - f0), qPrintable(QString::number(m.layer(1).x.low)));
        const double dy = (rl1 - rl0) * (plot.height() / 4) / plot.height();
        QVERIFY(qAbs(m.layer(RLLayer).y.low - (rl0 + dy)) < 1e-6 * (rl1 - rl0));
        QCOMPARE(std::pair(m.layer(LabelsLayer).y.low, m.layer(LabelsLayer).y.high), labels);
        QVERIFY((cursorOnScreen() - cursorBefore).manhattanLength() <= 2);  // panning leaves the cursor lines

        // Released, the mouse drags the cursor lines again and the scales stay.
        p.act(&MainActions::tbPan)->trigger();
        const double panned = m.layer(1).x.low;
        drag();
        QCOMPARE(m.layer(1).x.low, panned);
        QVERIFY((cursorOnScreen() - to).manhattanLength() <= 2);
    }

    void transmissionWithS11AndS21HidesThePhaseScale() {
        RunningProgram p;
        QSlider* tbSc = p.main().findChild<QSlider*>(QStringLiteral("tbSc"));
        QVERIFY(tbSc && tbSc->isEnabled());
        if (!p.act(&MainActions::puPhaseRL)->isChecked()) p.act(&MainActions::puPhaseRL)->trigger();
        QVERIFY(p.rc()->model().layer(PhaseRLLayer).y.visible);
        // "Measure/View s11&s21": the Smith chart's cursor slider rests in both modes.
        p.act(&MainActions::puKeeps11s21)->trigger();
        QVERIFY(!tbSc->isEnabled());
        p.act(&MainActions::tbTra)->trigger();
        QVERIFY(!p.rc()->model().layer(PhaseRLLayer).y.visible);
        QVERIFY(!tbSc->isEnabled());
        // Without it the slider works again and the ticked phase keeps its scale in transmission.
        p.act(&MainActions::tbRef)->trigger();
        p.act(&MainActions::puKeeps11s21)->trigger();
        QVERIFY(tbSc->isEnabled());
        p.act(&MainActions::tbTra)->trigger();
        QVERIFY(p.rc()->model().layer(PhaseRLLayer).y.visible);
        QVERIFY(tbSc->isEnabled());
    }

    void theSmithMarkerListStaysReadableInASmallWindow_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("640 x 480") << QSize(640, 480);
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1280 x 1000") << QSize(1280, 1000);
    }
    void theSmithMarkerListStaysReadableInASmallWindow() {
        QFETCH(QSize, window);
        RunningProgram p(window);
        QVERIFY(p.sweep());
        p.act(&MainActions::tbSmith)->trigger();
        auto* tbSc = p.main().findChild<QSlider*>(QStringLiteral("tbSc"));
        auto* list = p.main().findChild<SmithMarkerListWidget*>(QStringLiteral("rcMarkersSC"));
        QVERIFY(tbSc && list);
        tbSc->setFocus();
        for (int n = 1; n <= 10; ++n) {
            tbSc->setValue(70 * n);
            p.type(char('0' + n % 10));
        }
        QCOMPARE(list->texts(20).size(), 8);  // all ten blocks listed
        // One list line is 0.06 of the list's 2.6 high range: its texts must fit in it.
        const double linePitch = list->height() * kSmithLabelLine / (kSmithListHighY - kSmithListLowY);
        QVERIFY2(QFontMetricsF(list->textFont(7)).height() <= linePitch + 1e-9,
                 qPrintable(QStringLiteral("%1 px lines").arg(linePitch)));
        // Where there is room the texts keep their size.
        if (QFontMetricsF(list->font()).height() * 1.2 < linePitch) QCOMPARE(list->textFont(7).pointSize(), 7);
    }

    void aSmithMarkerKeepsItsNumberBesideItAtEveryZoom() {
        RunningProgram p;
        QVERIFY(p.sweep());
        p.act(&MainActions::tbSmith)->trigger();
        auto* tbSc = p.main().findChild<QSlider*>(QStringLiteral("tbSc"));
        auto* zoom = p.main().findChild<QSlider*>(QStringLiteral("tbSmithZoom"));
        auto* sc = p.main().findChild<SmithChartWidget*>(QStringLiteral("sc"));
        QVERIFY(tbSc && zoom && sc);
        tbSc->setFocus();
        tbSc->setValue(40);
        p.type('1');
        QVERIFY(p.session().MarkersSC.InUse[0]);
        const double re = p.session().MarkersSC.re[0];
        const double im = p.session().MarkersSC.im[0];
        // From the symbol to the number's anchor, in pixels.
        auto numberFromSymbol = [&] {
            return sc->textAnchor(smithMarkerClass(1), QStringLiteral("(1)")) - sc->mapping().toPixel(re, im);
        };
        const QPointF whole = numberFromSymbol();
        QCOMPARE(whole.x(), 0.0);
        QVERIFY(whole.y() < -5);  // above the symbol
        // Zoomed in around the marker, the number stays as far above its symbol on screen.
        sc->SetRange(re - 1.2, im - 1.2, re + 1.2, im + 1.2);
        for (int position : {60, 20, 5}) {
            zoom->setValue(position);
            const QPointF zoomed = numberFromSymbol();
            QVERIFY2(qAbs(zoomed.x()) < 1e-6 && qAbs(zoomed.y() - whole.y()) < 0.5,
                     qPrintable(QStringLiteral("position %1: %2").arg(position).arg(zoomed.y())));
        }
    }

    void theLcWindowShowsOneLineHighFieldsWhicheverIsShown() {
        RunningProgram p;
        if (!p.act(&MainActions::puX)->isChecked()) p.act(&MainActions::puX)->trigger();
        QVERIFY(p.sweep());
        p.act(&MainActions::tbLC)->trigger();
        auto* lc = p.main().findChild<TfrmLC*>();
        QVERIFY(lc && lc->isVisible());
        // Below the series resonance (about 10 MHz) X is capacitive, above it inductive.
        for (double fraction : {0.01, 0.5}) {
            p.pointAt(fraction);
            QCOMPARE(lc->capacitanceShown(), fraction < 0.05);
            QCOMPARE(lc->inductanceShown(), fraction > 0.05);
            lc->layout()->activate();
            QLabel* shown = fraction < 0.05 ? lc->nlC() : lc->nlL();
            QVERIFY2(shown->height() <= shown->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 px high").arg(shown->height())));
        }
    }

    void aClearedSmithChartListsNewMarkersAtTheTop_data() {
        QTest::addColumn<QStringList>("clearing");
        QTest::newRow("Keep traces unticked") << QStringList{"smith_keeptraces"};
        QTest::newRow("to transmission and back") << QStringList{"tbTra", "tbRef", "tbSmith"};
    }
    void aClearedSmithChartListsNewMarkersAtTheTop() {
        QFETCH(QStringList, clearing);
        RunningProgram p;
        QVERIFY(p.sweep());
        p.act(&MainActions::tbSmith)->trigger();
        p.act(&MainActions::smith_keeptraces)->trigger();
        auto* tbSc = p.main().findChild<QSlider*>(QStringLiteral("tbSc"));
        auto* sc = p.main().findChild<SmithChartWidget*>(QStringLiteral("sc"));
        auto* list = p.main().findChild<SmithMarkerListWidget*>(QStringLiteral("rcMarkersSC"));
        tbSc->setFocus();
        tbSc->setValue(100);
        p.type('1');
        QVERIFY(sc->itemCount(smithMarkerClass(1)) > 0);
        QCOMPARE(list->texts(smithMarkerClass(1)).size(), 8);

        for (const QString& command : clearing) p.act(qPrintable(command))->trigger();
        QCOMPARE(sc->itemCount(smithMarkerClass(1)), 0);
        QCOMPARE(list->texts(smithMarkerClass(1)).size(), 0);
        // The next marker is listed at the top again, not below the block that went.
        tbSc->setFocus();
        tbSc->setValue(200);
        p.type('2');
        QVERIFY(qAbs(list->textPosition(smithMarkerClass(2), QStringLiteral("(2) Freq:")).y() -
                     (kSmithLabelTop - kSmithLabelLine)) < 1e-9);
    }
};

QTEST_MAIN(DisplayAppTest)
#include "display_app_test.moc"

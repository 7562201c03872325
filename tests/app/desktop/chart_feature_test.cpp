// The cartesian feature on the real main window: its commands become visible and work, the chart
// is the "cartesian" view, the digit keys reach keyboard step 3, and "Show values in chart" goes
// through the settings file.

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_cartesian_feature.h"
#include "core/app_paths.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/frm_marker.h"
#include "ui/display/rchart_widget.h"

using namespace corvane;

class ChartFeatureTest : public QObject {
    Q_OBJECT
private slots:
    void installsOnTheMainWindow() {
        QTemporaryDir dir;
        {
            IniFile ini(AppPaths::inDirectory(dir.path()).iniPath());
            ini.writeBool("Curves", "SWR", true);
            ini.writeBool("Curves", "Show labels in chart", true);
            QVERIFY(ini.save().ok());
        }
        auto s = Session::create();
        RecordingMessages messages;
        TfrmMain main(*s, messages, AppPaths::inDirectory(dir.path()));
        auto* feature = new CartesianFeature(main);
        feature->install();
        main.FormCreate();
        main.show();
        CartesianView& view = feature->view();

        QCOMPARE(main.currentView(), QString("cartesian"));
        QVERIFY(main.actions().puSWR->isVisible());
        QVERIFY(main.actions().puSWR->isChecked());
        QVERIFY(view.rc()->model().layer(SWRLayer).y.visible);  // ShowScales ran with the stored curves
        QVERIFY(view.frmMarker()->valuesInChart());
        QVERIFY(main.findChild<QAction*>("puGridSWR"));  // the grid items are found by name
        QVERIFY(main.menu("Curves1")->actions().contains(main.actions().puSWR));
        QCOMPARE(main.menu("puL1")->actions().size(), 4);   // three presets and "Auto scale"
        QCOMPARE(main.menu("puR1")->actions().size(), 15);  // twelve presets and the three automatic items
        QCOMPARE(main.menu("puGrid")->actions().size(), 9);
        QCOMPARE(view.frequencyLow(), 0.01);
        QCOMPARE(view.frequencyHigh(), 200.0);

        // A sweep's worth of data, then a digit typed with the mouse over the chart.
        s->StepsToScan = 100;
        s->MeasData.Header.Steps = 100;
        for (int i = 0; i <= 100; ++i) {
            s->MeasData.Freq[size_t(i)] = 1 + i * 0.01;
            s->MeasData.SWR[size_t(i)] = 1.5;
        }
        s->FirstSweepDone = true;
        view.setFrequencyRange(1, 2);
        DisplayPlan plan;
        plan.ran = plan.clearChart = true;
        plan.traces = {TraceKind::SWR};
        view.drawAfterSweep(plan);
        const QPointF at = view.rc()->toPixel(1, 1.5, 1.5);
        QMouseEvent move(QEvent::MouseMove, at, view.rc()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.rc(), &move);
        QVERIFY(main.statusPanel(1)->text().startsWith("SWR: "));
        QTest::keyClick(&main, Qt::Key_3, Qt::NoModifier);
        QVERIFY(s->Markers.InUse[2]);

        main.actions().Clearmarkers2->trigger();
        QVERIFY(!s->Markers.InUse[2]);

        view.frmMarker()->cbValuesInChart()->setChecked(false);
        QVERIFY(main.SaveSetup());
        QVERIFY(!IniFile::load(main.paths().iniPath()).readBool("Curves", "Show labels in chart", true));
    }
};

QTEST_MAIN(ChartFeatureTest)
#include "chart_feature_test.moc"

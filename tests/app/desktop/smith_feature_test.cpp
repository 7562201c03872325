// The Smith feature installed in the real main window (with the cartesian feature beside it, whose
// L/C window the Smith cursor feeds), on the offscreen platform.

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_cartesian_feature.h"
#include "app/desktop/gui_smith_feature.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/smith_markers.h"
#include "ui/display/frm_lc.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_marker_list_widget.h"
#include "ui/display/smith_view.h"

using namespace corvane;

namespace {

struct Start {
    explicit Start(const QString& dir) : session(Session::create()) {
        main = std::make_unique<TfrmMain>(*session, messages, AppPaths::inDirectory(dir));
        cartesian = new CartesianFeature(*main);
        cartesian->install();
        smith = new SmithFeature(*main);
        smith->install();
        main->FormCreate();
        main->FormShow();
        main->show();
    }
    // A reflection sweep of 200 steps: Γ on the circle of 25 Ω (r = 0.5), reactance from
    // capacitive to inductive.
    void sweep() {
        session->StepsToScan = 200;
        for (int i = 0; i <= 200; ++i) {
            const double x = (i - 100) / 50.0;  // normalised reactance -2 ... 2
            const double dr = 1.5, di = x;      // z + 1
            const double nr = -0.5, ni = x;     // z - 1
            const double d = dr * dr + di * di;
            session->MeasData.Freq[i] = 5.0 + 0.05 * i;
            session->MeasData.RhoReIm[0][i] = (nr * dr + ni * di) / d;
            session->MeasData.RhoReIm[1][i] = (ni * dr - nr * di) / d;
        }
        session->FirstSweepDone = true;
    }
    std::unique_ptr<Session> session;
    RecordingMessages messages;
    std::unique_ptr<TfrmMain> main;
    CartesianFeature* cartesian = nullptr;
    SmithFeature* smith = nullptr;
};

}  // namespace

class SmithFeatureTest : public QObject {
    Q_OBJECT

private slots:
    void smithViewInTheMainWindow() {
        QTemporaryDir dir;
        Start s(dir.path());
        QVERIFY(QTest::qWaitForWindowExposed(s.main.get()));
        SmithView& view = s.smith->view();
        QVERIFY(s.main->actions().tbSmith->isVisible());
        QCOMPARE(view.sc()->chartColor(), QColor(0xFF, 0xFF, 0xC0));  // ColC 0xC0FFFF is BBGGRR

        s.sweep();
        s.main->actions().tbSmith->trigger();
        QCOMPARE(s.main->currentView(), QStringLiteral("smith"));
        QCOMPARE(view.panel()->tbSc()->maximum(), 200);
        QCOMPARE(view.sc()->pointCount(kSmithTraceClass), 202);
        QVERIFY(view.sc()->width() == view.sc()->height());

        // Cursor at an inductive point: the L/C window shows only the inductance.
        TfrmLC* lc = s.main->findChild<TfrmLC*>();
        QVERIFY(lc);
        view.panel()->tbSc()->setValue(150);  // x = 1: Xs = 50 Ω at 12.5 MHz
        QVERIFY(s.main->statusPanel(2)->text().startsWith(QStringLiteral("Xs:50.0")));
        QVERIFY(lc->inductanceShown() && !lc->capacitanceShown());
        QCOMPARE(lc->nlL()->text(), QLocale().toString(50.0 / (2 * M_PI * 12.5), 'f', 3));
        view.panel()->tbSc()->setValue(25);  // x = -1.5: capacitive
        QVERIFY(!lc->inductanceShown() && lc->capacitanceShown());

        // The digit key goes through the main window's keyboard table (steps 4 and 5).
        QTest::keyClick(s.main.get(), Qt::Key_2, Qt::NoModifier);
        QCOMPARE(view.rcMarkersSC()->itemCount(smithMarkerClass(2)), 8);
        QCOMPARE(s.session->MarkersSC.freq[1], s.session->MeasData.Freq[25]);

        // The redraw after the next sweep replaces trace and markers.
        DisplayPlan plan;
        plan.ran = plan.drawSmith = plan.clearSmith = true;
        view.displayAfterSweep(plan);
        QCOMPARE(view.rcMarkersSC()->itemCount(smithMarkerClass(2)), 0);
        QCOMPARE(view.sc()->itemCount(kSmithTraceClass), 1);

        // Transmission mode: the menu item leaves the cartesian chart on screen.
        s.main->actions().tbCartesian->trigger();
        s.main->actions().tbTra->setChecked(true);
        s.session->StepsToScan = 150;
        s.main->actions().Smith1->trigger();
        QCOMPARE(s.main->currentView(), QStringLiteral("cartesian"));
        QCOMPARE(view.panel()->tbSc()->maximum(), 150);
    }
};

QTEST_MAIN(SmithFeatureTest)
#include "smith_feature_test.moc"

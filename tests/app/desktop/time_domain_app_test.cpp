// The time-domain view in the whole program: the simulated instrument on a pseudo-terminal behind the
// real serial stack (the program's timers on a manual clock), lines of known length as the device, and
// the view used through the View menu, its harmonic sweep, the mouse and the cable tool's velocity
// factor; with the picture for the manual.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "program_on_device.h"
#include "setup/sweep_entry.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "ui/display/rchart_widget.h"
#include "ui/setup/frm_num_entry.h"
#include "ui/tools/frm_cable_length.h"
#include "ui/tools/time_domain_view.h"

using namespace corvane;

namespace {

struct Program : testing::ProgramOnDevice {
    using ProgramOnDevice::ProgramOnDevice;

    TimeDomainView& view() { return *main().findChild<TimeDomainView*>(); }
    // The range entered, and the entry window closed again.
    void enterRange(double start, double stop, int steps) { ProgramOnDevice::enterRange(start, stop, steps)->close(); }
    // The number in front of " m" after the caption of a read-out ("Distance to fault: 5.00 m ...").
    static double metres(const QLabel* label) {
        const QString text = label->text();
        return QLocale().toDouble(
            text.mid(text.indexOf(QLatin1Char(':')) + 1).trimmed().section(QLatin1Char(' '), 0, 0));
    }
};

void enter(QDoubleSpinBox* field, double value) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QLocale().toString(value, 'f', field->decimals()));
    QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

class TimeDomainAppTest : public QObject {
    Q_OBJECT

private slots:
    void theViewIsOneOfTheViews() {
        Program p(QStringLiteral("open"));
        QAction* button = p.act(&MainActions::tbTimeDomain);
        QAction* item = p.act(&MainActions::Timedomain1);
        QVERIFY(button->isVisible() && item->isVisible());
        QCOMPARE(item->text(), QStringLiteral("&Time domain"));
        QVERIFY(p.main().toolbar(QStringLiteral("tbView"))->actions().contains(button));
        item->trigger();
        QCOMPARE(p.main().currentView(), QStringLiteral("timedomain"));
        QVERIFY(button->isChecked() && item->isChecked());
        QVERIFY(!p.act(&MainActions::tbCartesian)->isChecked());
        QVERIFY(p.view().lblShown()->text().contains(QStringLiteral("No corrected reflection sweep")));
        // Another view's button takes its place; the menu item follows.
        p.act(&MainActions::tbCartesian)->trigger();
        QCOMPARE(p.main().currentView(), QStringLiteral("cartesian"));
        QVERIFY(!button->isChecked() && !item->isChecked());
        // The menu item switched off brings the cartesian chart back.
        item->trigger();
        QCOMPARE(p.main().currentView(), QStringLiteral("timedomain"));
        item->trigger();
        QCOMPARE(p.main().currentView(), QStringLiteral("cartesian"));
        QVERIFY(p.act(&MainActions::tbCartesian)->isChecked());
        // Reflection only: in transmission the commands wait, and the view gives way to the chart.
        button->trigger();
        p.act(&MainActions::ransmission2)->trigger();
        QCOMPARE(p.main().currentView(), QStringLiteral("cartesian"));
        QVERIFY(!button->isEnabled() && !item->isEnabled());
        p.act(&MainActions::Reflection2)->trigger();
        QVERIFY(button->isEnabled() && item->isEnabled());
    }

    // The open end of 5 m of line: the harmonic sweep of the view, a single sweep, and the read-out.
    // Then a sweep off the grid: band-pass, with the reason.
    void theOpenEndOfFiveMetres() {
        Program p(QStringLiteral("line:5,0.66,50,open"));
        p.act(&MainActions::Timedomain1)->trigger();
        TimeDomainView& v = p.view();
        // The velocity factor comes from the cable tool.
        p.act(&MainActions::tbToolCableLength1)->trigger();
        auto* tool = p.main().findChild<TfrmCableLength*>();
        enter(tool->nioVelocity(), 0.7);
        QCOMPARE(v.velocityFactor(), 0.7);
        enter(tool->nioVelocity(), 0.66);
        QCOMPARE(v.velocityFactor(), 0.66);
        tool->close();
        QCOMPARE(p.main().currentView(), QStringLiteral("timedomain"));

        enter(v.nioMaxDistance(), 50);
        enter(v.nioResolution(), 0.5);
        QVERIFY(v.plan());
        QVERIFY(p.waitForSweep([&] { QTest::mouseClick(v.btnSetSweep(), Qt::LeftButton); }));
        QCOMPARE(static_cast<double>(p.session().SweepStart), static_cast<double>(v.plan()->start));
        QCOMPARE(p.session().StepsToScan, v.plan()->steps);
        QVERIFY(v.response() && v.response()->lowPassAvailable());
        QCOMPARE(v.trace().shown, TdResponseKind::LowPassStep);
        QVERIFY2(std::fabs(Program::metres(v.lblFault()) - 5) <= 0.05, qPrintable(v.lblFault()->text()));
        v.cbResponse()->setCurrentIndex(2);
        QVERIFY2(std::fabs(Program::metres(v.lblFault()) - 5) <= 0.05, qPrintable(v.lblFault()->text()));
        v.cbResponse()->setCurrentIndex(0);
        QVERIFY(p.messages.shown.isEmpty() || p.messages.shown == QStringList{kDataLossMessage});

        p.enterRange(10, 190, 400);
        QVERIFY(p.sweep());
        QCOMPARE(v.trace().shown, TdResponseKind::BandPassImpulse);
        QVERIFY(v.lblShown()->text().contains(QStringLiteral("not available")));
        QVERIFY2(std::fabs(Program::metres(v.lblFault()) - 5) <= 0.05, qPrintable(v.lblFault()->text()));
    }

    // 3 m of 75 ohm line ended in 50 ohm: the marker on the section reads 75 ohm; the picture of the
    // view for the manual.
    void aSeventyFiveOhmSectionAndThePicture() {
        Program p(QStringLiteral("line:3,0.66,75,load"));
        p.main().resize(1000, 700);
        p.act(&MainActions::Timedomain1)->trigger();
        TimeDomainView& v = p.view();
        enter(v.nioMaxDistance(), 20);
        enter(v.nioResolution(), 0.5);
        QVERIFY(p.waitForSweep([&] { QTest::mouseClick(v.btnSetSweep(), Qt::LeftButton); }));
        QCOMPARE(v.trace().shown, TdResponseKind::LowPassStep);
        QCoreApplication::processEvents();
        for (const double m : {0.8, 1.5, 2.2}) {
            const QPoint at = v.chart()->toPixel(1, m, 60).toPoint();
            QTest::mouseClick(v.chart(), Qt::LeftButton, Qt::NoModifier, at);
            const double ohms = stepImpedance(v.response()->lowPassStep[static_cast<size_t>(v.markerIndex())]);
            QVERIFY2(std::fabs(ohms - 75) <= 3, qPrintable(v.lblMarker()->text()));
        }
        const QPoint after = v.chart()->toPixel(1, 6, 60).toPoint();
        QTest::mouseClick(v.chart(), Qt::LeftButton, Qt::NoModifier, after);
        QVERIFY2(std::fabs(stepImpedance(v.response()->lowPassStep[static_cast<size_t>(v.markerIndex())]) - 50) <= 3,
                 qPrintable(v.lblMarker()->text()));
        QTest::mouseClick(v.chart(), Qt::LeftButton, Qt::NoModifier, v.chart()->toPixel(1, 1.5, 60).toPoint());
        QVERIFY(QDir().mkpath(QStringLiteral(CORVANE_DOCS_DIR)));
        QVERIFY(p.main().grab().save(QStringLiteral(CORVANE_DOCS_DIR "/time-domain.png")));
        p.main().resize(640, 480);
        QCoreApplication::processEvents();
        QVERIFY(p.main().grab().save(QStringLiteral(CORVANE_DOCS_DIR "/time-domain-small.png")));
    }
};

QTEST_MAIN(TimeDomainAppTest)
#include "time_domain_app_test.moc"

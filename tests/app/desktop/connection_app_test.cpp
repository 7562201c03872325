// The status bar of the whole program on the simulated instrument: the connection field at its right
// through a lost and returning instrument (a pseudo-terminal that goes away mid-sweep gives one
// message, the field says "disconnected", then "connected" when it is back), and the read-out panels
// sized to their texts at the default window size, with the main window's picture.
//
// With CORVANE_SHOTS=<folder> set, the main window is saved there as a PNG for looking at.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/gui_cartesian_feature.h"
#include "app/desktop/gui_smith_feature.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/elided_label.h"
#include "ui/display/single_freq_panel.h"
#include "ui/display/smith_view.h"

using namespace corvane;

class ConnectionAppTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    RecordingMessages messages;
    std::unique_ptr<testing::ProgramOnManualClock> program;
    GuiApp* app = nullptr;

    TfrmMain& main() { return *app->mainWindow(); }
    QLabel* connectionField() { return main().findChild<QLabel*>(QStringLiteral("StatusConnection")); }
    bool sweepOnce() {
        QSignalSpy ended(app->sweepCycle(), &SweepCycle::sweepEnded);
        main().actions().Singlesweep1->trigger();
        return program->drive->runUntil([&] { return ended.count() > 0; });
    }
    static void shot(QWidget* w, const QString& name) {
        const QString folder = qEnvironmentVariable("CORVANE_SHOTS");
        if (!folder.isEmpty()) QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        messages.clear();
        GuiOptions o = testing::ProgramOnManualClock::optionsFor(dir->path(), true, QStringLiteral("antenna:14.2"));
        o.simulatorLinkPath = dir->filePath(QStringLiteral("corvane-tty"));
        program = std::make_unique<testing::ProgramOnManualClock>(o, messages);
        app = program->app.get();
        QVERIFY(app->mainWindow() && program->drive);
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        app->session().paDelay = 10;
        messages.clear();
    }
    void cleanup() {
        app = nullptr;
        program.reset();
        dir.reset();
    }

    void aLostInstrumentIsOneMessageAndTheFieldFollowsIt() {
        QVERIFY(connectionField());
        QCOMPARE(connectionField()->text(), QStringLiteral("Simulator: connected"));
        QVERIFY(sweepOnce());

        // The line goes mid-sweep and the node with it.
        PtySimulator& sim = *app->simulator();
        SimFaults cut;
        cut.closeAfterBytes = 3000;
        sim.instrument().setFaults(cut);
        QVERIFY(sweepOnce());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].contains(QStringLiteral("was lost")), qPrintable(messages.shown[0]));
        QCOMPARE(connectionField()->text(), QStringLiteral("Simulator: disconnected"));
        QVERIFY(QFile::remove(sim.linkPath()));
        // Ten seconds of the device list's polls while it is away: no message more.
        QVERIFY(program->drive->advance(10000));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(connectionField()->text(), QStringLiteral("Simulator: disconnected"));
        shot(&main(), "main-instrument-lost");

        sim.instrument().setFaults(SimFaults());
        QString error;
        QVERIFY2(sim.reopen(&error), qPrintable(error));
        QVERIFY(program->drive->runUntil([&] { return messages.shown.size() == 2; }, 5000));
        QCOMPARE(messages.shown.last(), sim.clientPath() + kPortReopenedSuffix);
        QCOMPARE(connectionField()->text(), QStringLiteral("Simulator: connected"));
        QVERIFY(program->drive->advance(5000));
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(sweepOnce());
        QCOMPARE(messages.shown.size(), 2);
    }

    // With no instrument and no set files: the default sets in use and the chosen port not there.
    void withoutAnInstrumentOrSetsTheFieldsSaySo() {
        QTemporaryDir empty;
        RecordingMessages startMessages;
        GuiOptions o;
        o.dataDir = empty.path();
        o.port = empty.filePath(QStringLiteral("ttyUSB9"));
        testing::ProgramOnManualClock bare(o, startMessages);
        TfrmMain& w = *bare->mainWindow();
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StatusCalibration"))->text(),
                 QStringLiteral("Calibration: default set"));
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("StatusCalibration"))->isVisible());
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StatusConnection"))->text(),
                 o.port + QStringLiteral(": disconnected"));
        w.actions().tbTra->trigger();
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StatusCalibration"))->text(),
                 QStringLiteral("Calibration: default set"));
        shot(&w, "main-no-instrument");
    }

    // At the first start's size every read-out of a reflection sweep is whole, and the two fields at
    // the right beside them; a window too narrow elides a read-out and shows it whole as a tooltip.
    void readOutsFitAtTheDefaultSizeAndAreElidedBelowIt() {
        QCOMPARE(main().size(), QSize(TfrmMain::kDefaultWidth, TfrmMain::kDefaultHeight));
        for (const char* curve : {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puPhaseZ", "puR", "puX"})
            if (!corvane::testing::commandNamed(main().actions(), curve)->isChecked())
                corvane::testing::commandNamed(main().actions(), curve)->trigger();
        QVERIFY(sweepOnce());
        // The mouse over the whole chart, point by point: each panel grows to the widest text it shows.
        CartesianView& chart = main().findChild<CartesianFeature*>()->view();
        for (double f = 0.01; f < 200; f += 0.25) chart.rcMouseMoveInChart(true, f, 0);
        for (int i = 0; i < 8; ++i) QVERIFY(!main().statusPanel(i)->text().isEmpty());
        QApplication::processEvents();
        QList<QLabel*> fields;
        for (int i = 0; i < 9; ++i) fields << main().statusPanel(i);
        fields << main().findChild<QLabel*>(QStringLiteral("StatusCalibration")) << connectionField();
        const auto noFieldElided = [&] {
            main().grab();
            for (QLabel* f : fields) {
                auto* label = qobject_cast<ElidedLabel*>(f);
                if (!label || label->isElided()) {
                    qWarning() << f->objectName() << f->text() << "is cut short";
                    return false;
                }
            }
            return true;
        };
        QVERIFY(noFieldElided());
        shot(&main(), "main-read-outs-default-size");

        // The single-frequency view writes all nine panels: every point of the sweep.
        main().actions().tbSingleFreqView->trigger();
        auto* slider = main().findChild<SingleFreqPanel*>(QStringLiteral("pnlSingleFreq"))->tbMFJ();
        for (int at = slider->minimum(); at <= slider->maximum(); at += 5) slider->setValue(at);
        QVERIFY(!main().statusPanel(8)->text().isEmpty());
        QApplication::processEvents();
        shot(&main(), "main-read-outs-single-frequency");
        QVERIFY(noFieldElided());

        // The Smith chart's mouse read-out over the whole chart.
        main().actions().tbSmith->trigger();
        SmithView& smith = main().findChild<SmithFeature*>()->view();
        for (double re = -0.99; re < 1; re += 0.03)
            for (double im = -0.99; im < 1; im += 0.03)
                if (re * re + im * im < 0.995) smith.scMouseMoveInChart(re, im);
        QApplication::processEvents();
        shot(&main(), "main-read-outs-smith");
        QVERIFY(noFieldElided());
        main().actions().tbCartesian->trigger();
        for (double f = 0.01; f < 200; f += 0.25) chart.rcMouseMoveInChart(true, f, 0);

        main().resize(700, 480);
        QApplication::processEvents();
        main().grab();
        bool anyElided = false;
        for (QLabel* f : fields) {
            auto* label = qobject_cast<ElidedLabel*>(f);
            if (label->isElided()) {
                anyElided = true;
                QCOMPARE(label->toolTip(), label->text());
            }
        }
        QVERIFY(anyElided);
        shot(&main(), "main-read-outs-narrow");
    }
};

QTEST_MAIN(ConnectionAppTest)
#include "connection_app_test.moc"

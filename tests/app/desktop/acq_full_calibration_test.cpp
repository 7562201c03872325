// A whole calibration as a user takes it: ToolButton22 in reflection mode closes the main port and
// opens the reflection calibration window; open, short and load are measured on the simulated
// instrument through the real serial port; the set is saved, made active with "Use set" in the load
// window, the window closed (the main port comes back); then a sweep of the simulator's 50 ohm load
// through the main sweep cycle, corrected with the new set, reads a return loss better than 40 dB
// at every point.

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_calibration_feature.h"
#include "calibration/cal_acquisition.h"
#include "calibration/cal_files.h"
#include "calibration/cal_save.h"
#include "calibration/correction.h"
#include "core/app_paths.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/serial_transport.h"
#include "link/sweep_cycle.h"
#include "sim/pty_simulator.h"
#include "support/manual_clock.h"
#include "support/pty_drive.h"
#include "ui/calibration/cal_standard_frame_widget.h"
#include "ui/calibration/frm_load_cal_r.h"
#include "ui/calibration/frm_load_cal_t.h"
#include "ui/calibration/frm_ref_calib.h"

using namespace corvane;
using corvane::testing::ManualClock;
using corvane::testing::PtyDrive;

class AcqFullCalibrationTest : public QObject {
    Q_OBJECT
private slots:
    void calibrateThenSweepTheLoad();
    void transmissionModeOpensTheTransmissionWindow();
};

void AcqFullCalibrationTest::calibrateThenSweepTheLoad() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const AppPaths paths = AppPaths::inDirectory(dir.path());
    paths.createFolders();
    auto session = Session::create();
    RecordingMessages messages;
    ManualClock clock;
    PtyOptions options;
    options.clock = &clock;
    PtySimulator sim(SimConfig(), options);
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));

    TfrmMain main(*session, messages, paths);
    main.FormCreate();
    session->paDelay = 30;
    session->SweepStart = 0.01L;
    session->SweepStop = 200;
    session->StepsToScan = 2000;

    // The main port and its sweep cycle, as the link feature holds them.
    SerialTransport mainPort;
    SweepCycle cycle(*session, messages, mainPort, clock);
    QObject::connect(&cycle, &SweepCycle::sweepDecoded, [&](DecodedSweep*) {
        SweepEndInput in;
        in.reflectionDown = true;
        in.reflection.ReturnLoss = true;
        QVERIFY(correctSweep(*session, in).ok());
    });
    cycle.setPortName(sim.clientPath());
    QVERIFY(mainPort.open(sim.clientPath()).ok());
    int closes = 0;
    int reopens = 0;
    MainPortAccess access;
    access.portName = [&] { return cycle.portName(); };
    access.sweepInFlight = [&] { return cycle.busy(); };
    access.closePort = [&] {
        ++closes;
        cycle.releasePort();
    };
    access.reopenPort = [&] {
        ++reopens;
        QVERIFY(cycle.reclaimPort().ok());
    };

    auto* feature = new GuiCalibrationFeature(main, clock, access);
    PtyDrive drive(clock, sim, mainPort);
    drive.addClient(*feature->frmRefCalib()->findChild<SerialTransport*>());
    auto* loadWindow = new TfrmLoadcalR(*session, messages, paths.calibrationDir(), paths.dataDir(), &main);
    QVERIFY(loadWindow->installedDefaultSet());
    feature->setLoadWindows(loadWindow, nullptr);
    QString caption;
    int refreshes = 0;
    feature->setViewHooks({[&](const QString& c) { caption = c; }, [&] { ++refreshes; }});
    feature->install();
    QAction* button = main.actions().ToolButton22;
    QVERIFY(button && button->isVisible());
    QVERIFY(main.actions().Reflection1->isVisible());

    button->trigger();
    QCOMPARE(closes, 1);
    QVERIFY(!mainPort.isOpen());
    QVERIFY(cycle.portHeldElsewhere());
    TfrmRefCalib* window = feature->frmRefCalib();
    QVERIFY(drive.runUntil([&] { return window->isVisible(); }));
    QVERIFY(drive.runUntil([&] { return window->acquisition().phase() == CalibrationAcquisition::Phase::Ready; }));
    QCOMPARE(window->windowTitle(), QStringLiteral("Calibration - reflection"));
    QVERIFY(window->loadButton()->isVisible());

    const struct {
        const char* device;
        QPushButton* button;
        bool* flag;
    } standards[] = {{"open", window->openFrame()->button(), &session->OpenR},
                     {"short", window->shortFrame()->button(), &session->ShortR},
                     {"load", window->loadFrame()->button(), &session->LoadR}};
    for (const auto& s : standards) {
        QVERIFY(sim.instrument().setDevice(QString::fromLatin1(s.device), &error));
        s.button->click();
        QVERIFY(drive.runUntil([&] { return *s.flag; }));
    }
    QVERIFY(messages.shown.isEmpty());
    window->edtCommentR()->setText(QStringLiteral("Bench calibration"));
    window->saveButton()->click();
    QCOMPARE(messages.shown, QStringList{kRefSavedMessage});
    QCOMPARE(caption, QStringLiteral("Bench calibration"));

    // "Use set" in the load window makes the saved set active.
    window->edtCommentR()->setText(QStringLiteral("edited"));
    window->loadButton()->click();
    QVERIFY(drive.runUntil([&] { return loadWindow->isVisible(); }));
    QCOMPARE(loadWindow->lbRefCalSets()->count(), 1);
    loadWindow->lbRefCalSets()->setCurrentRow(0);
    loadWindow->tbAcceptR()->click();
    QVERIFY(drive.runUntil([&] { return !loadWindow->isVisible(); }));
    QCOMPARE(session->RefCalibSet, 0);
    QCOMPARE(session->CalibStepsR, 2000);
    QCOMPARE(session->RefCal.Header.Comment, QStringLiteral("Bench calibration"));
    QCOMPARE(window->edtCommentR()->text(), QStringLiteral("Bench calibration"));
    QVERIFY(window->isVisible());  // the reflection window stays open
    QCOMPARE(window->openFrame()->chart()->lastPoint(), 2000);

    QSignalSpy finished(feature, &GuiCalibrationFeature::calibrationFinished);
    window->closeButton()->click();
    QVERIFY(!window->isVisible());
    QVERIFY(drive.runUntil([&] { return finished.count() == 1; }));
    QCOMPARE(reopens, 1);
    QCOMPARE(refreshes, 1);
    QVERIFY(mainPort.isOpen());
    QVERIFY(!cycle.portHeldElsewhere());
    QCOMPARE(feature->stage(), GuiCalibrationFeature::Stage::Idle);

    // A sweep of the 50 ohm load with the new set.
    QVERIFY(sim.instrument().setDevice(QStringLiteral("load"), &error));
    session->StepsToScan = 800;
    QSignalSpy completed(&cycle, &SweepCycle::sweepCompleted);
    QCOMPARE(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    QVERIFY(drive.runUntil([&] { return completed.count() == 1; }));
    QCOMPARE(messages.shown.size(), 1);
    Extended worst = -1000;
    for (int i = 0; i <= 800; ++i) worst = std::max(worst, session->MeasData.RL[i]);
    QVERIFY2(worst < -40, qPrintable(QStringLiteral("worst return loss %1 dB").arg(double(worst))));

    // Without the calibration the same sweep is far from a match (the bridge is visibly imperfect).
    session->RefCal.LoadReIm[0].fill(0);
    session->RefCal.LoadReIm[1].fill(0);
    QCOMPARE(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    QVERIFY(drive.runUntil([&] { return completed.count() == 2; }));
    worst = -1000;
    for (int i = 0; i <= 800; ++i) worst = std::max(worst, session->MeasData.RL[i]);
    QVERIFY(worst > -40);
}

void AcqFullCalibrationTest::transmissionModeOpensTheTransmissionWindow() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const AppPaths paths = AppPaths::inDirectory(dir.path());
    auto session = Session::create();
    RecordingMessages messages;
    ManualClock clock;  // outlives the window's timers
    TfrmMain main(*session, messages, paths);
    main.FormCreate();
    session->paDelay = 10;
    bool busy = true;
    int closes = 0;
    MainPortAccess access;
    access.sweepInFlight = [&] { return busy; };
    access.closePort = [&] { ++closes; };
    // No instrument here: the events of the windows, then the clock on to its next timer.
    const auto runUntil = [&](const std::function<bool()>& done) {
        for (int step = 0; step < 1000 && !done(); ++step) {
            QCoreApplication::processEvents();
            if (!done()) clock.advanceToNext(60000);
        }
        return done();
    };
    auto* feature = new GuiCalibrationFeature(main, clock, access);
    QVERIFY(!feature->frmTraCalib()->loadButton()->isVisible());  // hidden until a set list is connected
    auto* list = new TfrmLoadCalT(*session, messages, paths.calibrationDir(), paths.dataDir(), &main);
    feature->setLoadWindows(nullptr, list);
    feature->install();
    main.actions().tbTra->setChecked(true);
    QVERIFY(main.isTransmissionMode());

    // Refused while a sweep is in flight.
    main.actions().Reflection1->trigger();
    QCOMPARE(feature->stage(), GuiCalibrationFeature::Stage::Idle);
    QCOMPARE(closes, 0);

    busy = false;
    main.actions().Reflection1->trigger();
    QVERIFY(runUntil([&] { return feature->frmTraCalib()->isVisible(); }));
    QVERIFY(!feature->frmRefCalib()->isVisible());
    QCOMPARE(feature->frmTraCalib()->windowTitle(), QStringLiteral("Calibration - transmission"));
    QVERIFY(feature->frmTraCalib()->loadButton()->isVisible());
    QVERIFY(!feature->frmRefCalib()->loadButton()->isVisible());
    // A second command while the window is open does nothing.
    main.actions().ToolButton22->trigger();
    QCOMPARE(closes, 1);
    // No device: the port error is shown, the window stays usable and closes normally.
    QVERIFY(runUntil([&] { return !messages.shown.isEmpty(); }));
    // "&Load" opens the transmission set list; the calibration window closes when the list returns.
    feature->frmTraCalib()->loadButton()->click();
    QVERIFY(runUntil([&] { return list->isVisible(); }));
    QVERIFY(feature->frmTraCalib()->isVisible());
    list->tbCloseT()->click();
    QVERIFY(runUntil([&] { return !feature->frmTraCalib()->isVisible(); }));
    QVERIFY(runUntil([&] { return feature->stage() == GuiCalibrationFeature::Stage::Idle; }));
}

QTEST_MAIN(AcqFullCalibrationTest)
#include "acq_full_calibration_test.moc"

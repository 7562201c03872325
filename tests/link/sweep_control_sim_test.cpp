// Sweep control against the simulated instrument on a pseudo-terminal, through the real serial port
// and the real sweep cycle; their timers on a manual clock moved on whenever the line is at rest.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/session.h"
#include "link/serial_transport.h"
#include "link/sweep_control.h"
#include "link/sweep_cycle.h"
#include "setup/sweep_limits.h"
#include "sim/pty_simulator.h"
#include "support/manual_clock.h"
#include "support/pty_drive.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::ManualClock;
using corvane::testing::PtyDrive;

// The options carry a pointer to the clock, so the clock has to outlive the simulator; the fixture
// declares it ahead of the simulator.
PtyOptions onClock(ManualClock& clock) {
    PtyOptions options;
    options.clock = &clock;
    return options;
}

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

// Members are built from top to bottom and destroyed in reverse. The clock and the session are
// passed into the cycle, and the transport into the cycle and the drive, so they have to stand
// above them.
class SweepControlSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim.start(&error)) << error.toStdString();
        session->paDelay = 10;
        session->StepsToScan = 100;
        session->RefCal.Header.Mode = 1;
        session->RefCal.Header.Start = 0.01L;
        session->RefCal.Header.Stop = 200;
        // Inside the 0.01 to 200 calibration set just above, so a start passes the range check.
        // The 100 steps mean 101 points.
        setSweepRange(*session, 1, 30);
        cycle.setPortName(sim.clientPath());
        connect();
    }

    // Turns the cycle's signals into counters the tests can compare. This fixture sets no hooks,
    // so the mode button is given to the control directly.
    void connect() {
        control.setModeButton(ModeButton::Reflection);
        // Every start is checked for overlap with the sweep before it.
        QObject::connect(&cycle, &SweepCycle::sweepStarted, [this] {
            // At a start every earlier sweep must have completed, so the two counts are equal
            // until the increment. A sweep that failed would also leave them apart.
            if (completed != started) overlapped = true;
            ++started;
        });
        QObject::connect(&cycle, &SweepCycle::sweepCompleted, [this] { ++completed; });
        QObject::connect(&cycle, &SweepCycle::sweepFailed, [this](const QString& m) { failures << m; });
    }

    ManualClock clock;
    PtySimulator sim{SimConfig(), onClock(clock)};
    std::unique_ptr<Session> session = Session::create();
    RecordingMessages messages;
    SerialTransport transport;
    SweepCycle cycle{*session, messages, transport, clock};
    SweepControl control{*session, messages, cycle};
    PtyDrive drive{clock, sim, transport};
    int started = 0;
    int completed = 0;
    bool overlapped = false;
    QStringList failures;
};

TEST_F(SweepControlSimTest, ContinuousSweepingRunsSweepAfterSweepAndStopsAfterTheRunningOne) {
    control.tbRunClick(true);
    EXPECT_EQ(control.runTimer().interval(), SweepControl::runTimerInterval(100));
    ASSERT_TRUE(drive.runUntil([&] { return completed >= 20; })) << "completed " << completed;
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('|')).toStdString();

    // Switch off while a sweep is in flight: it is allowed to finish, and no further one starts.
    ASSERT_TRUE(drive.runUntil([&] { return cycle.busy(); }));
    control.tbRunClick(false);
    // Counts the running sweep too, so completed has to catch up with exactly this number.
    const int inFlight = started;
    ASSERT_TRUE(drive.runUntil([&] { return !cycle.busy(); }));
    EXPECT_EQ(completed, inFlight);
    // Three intervals would be time for further ticks if the timer still ran.
    ASSERT_TRUE(drive.advance(3 * SweepControl::runTimerInterval(100)));
    EXPECT_EQ(started, inFlight);
    EXPECT_EQ(sim.instrument().sweepsAnswered(), started);
    // Each sweep command is five lines, so 21 sweeps leave 105 lines. More would mean a stray
    // command, fewer a lost line.
    EXPECT_EQ(sim.instrument().receivedLines().size(), 5 * started);
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(SweepControlSimTest, RangeOutsideTheCalibrationSendsNoLine) {
    session->RefCal.Header.Start = 1;
    session->RefCal.Header.Stop = 100;
    // 0.5 lies below the calibrated start of 1, so the click resets the range to the whole
    // calibration, 1 to 100, and sends nothing.
    setSweepRange(*session, 0.5L, 50);
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::OutsideCalibration);
    EXPECT_EQ(messages.shown, QStringList{kOutsideCalibrationMessage});
    EXPECT_DOUBLE_EQ(static_cast<double>(session->SweepStart), 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(session->SweepStop), 100);
    // A command would go out only after the port delay, so time has to pass before its absence
    // shows anything.
    ASSERT_TRUE(drive.advance(1000));
    EXPECT_TRUE(sim.instrument().receivedLines().isEmpty());
    EXPECT_EQ(sim.bytesReceived(), 0);

    // the reset range is the one the next sweep uses
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::Sent);
    ASSERT_TRUE(drive.runUntil([&] { return completed == 1; }));
    ASSERT_EQ(sim.instrument().lastSweep().points, 101);
    EXPECT_NEAR(sim.instrument().lastSweep().nominalFreqMHz.front(), 1.0, 1e-6);
}

TEST_F(SweepControlSimTest, GeneratorButtonDownSendsNothing) {
    control.setModeButton(ModeButton::Generator);
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::GeneratorMode);
    control.tbRunClick(true);
    // Time for four ticks: continuous sweeping is switched on in this mode, but no tick may reach
    // the line.
    ASSERT_TRUE(drive.advance(4 * SweepControl::runTimerInterval(100)));
    control.tbRunClick(false);
    EXPECT_EQ(sim.bytesReceived(), 0);
    EXPECT_EQ(started, 0);
}

TEST_F(SweepControlSimTest, ExtenderSweepUsesModeSeven) {
    session->RefCal.Header.Mode = 7;
    session->RefCal.Header.Start = 10;
    session->RefCal.Header.Stop = 1500;
    // The switch sets the sweep range to 10 to 1500 and the steps to 800. That range equals the
    // calibration given above, so no message appears, and the 50 steps have to be set after the
    // click to last.
    control.tbFreqExtenderClick(true);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
    session->StepsToScan = 50;
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::Sent);
    ASSERT_TRUE(drive.runUntil([&] { return completed == 1; }));
    EXPECT_EQ(sim.instrument().lastSweep().mode, 7);
    EXPECT_EQ(sim.instrument().receivedLines().first(), QStringLiteral(" 7"));
    EXPECT_EQ(sim.instrument().lastSweep().points, 51);
}

}  // namespace
}  // namespace corvane

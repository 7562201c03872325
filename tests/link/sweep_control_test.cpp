/*
 * Drives the sweep button, the run timer and the extender switch of SweepControl with a real
 * SweepCycle behind them, an in-memory port and a manual clock. A click reads the mode and the
 * chart axis through hooks into the fixture, is checked against the busy flags and the calibration
 * and, if accepted, starts the cycle, whose command lines end up in the transport. The fixture
 * turns each five-line command into one record. Nothing moves by itself: a test has to advance the
 * clock for a command to go out and deliver an answer for the sweep to complete.
 */
#include "link/sweep_control.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <vector>

#include "core/messages.h"
#include "core/session.h"
#include "link/protocol.h"
#include "link/sweep_cycle.h"
#include "setup/sweep_limits.h"
#include "support/manual_clock.h"
#include "support/memory_transport.h"

namespace corvane {
namespace {

double v(Extended x) { return static_cast<double>(x); }

// A sweep as it reached the line: its mode and size from the command, its range as the session had it.
struct SentSweep {
    int mode;
    // The command carries points, one more than the steps: 801 on the line is 800 here.
    int steps;
    double start, stop;
};

using corvane::testing::ManualClock;
using corvane::testing::MemoryTransport;

class SweepControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        session->RefCal.Header.Mode = 1;
        session->RefCal.Header.Start = 0.01L;
        session->RefCal.Header.Stop = 200;
        session->TraCal.Header.Mode = 0;
        session->TraCal.Header.Start = 0.01L;
        session->TraCal.Header.Stop = 200;
        SweepControlHooks h;
        // The hooks read the fixture's fields at each call, so a test steers the control by
        // assigning mode, chart or axis between clicks.
        h.modeButton = [this] { return mode; };
        h.frequencyAxis = [this]() -> std::optional<FreqAxisRange> {
            if (!chart) return std::nullopt;
            return axis;
        };
        // Writes into the same field the getter reads, so a range the control resets is what its
        // next click sees.
        h.setFrequencyAxis = [this](Extended low, Extended high) { axis = {low, high}; };
        h.setCaption = [this](const QString& c) { caption = c; };
        h.stepsChanged = [this](int steps) { stepsShown = steps; };
        control.setHooks(h);
        // A sweep that starts (and with it the memory indicators going out) comes only from a request
        // that passed the checks.
        QObject::connect(&cycle, &SweepCycle::sweepStarted, [this] { ++sweepsStarted; });

        session->paDelay = 0;
        cycle.setPortName(QStringLiteral("/dev/ttyTEST0"));
        transport.onSend = [this](const QByteArray&) {
            if (transport.sent.size() % 5 != 0) return;
            const QList<QByteArray> command = transport.sent.mid(transport.sent.size() - 5);
            sent.push_back({command[0].trimmed().toInt(), command[3].trimmed().toInt() - 1, v(session->SweepStart),
                            v(session->SweepStop)});
        };
    }

    // Lets the sweep that was started go out on the line and come back.
    void finishSweep() {
        clock.advance(0);  // the command goes out once the port delay (0 here) has passed
        ASSERT_FALSE(sent.empty());
        // These tests need an answer of the right length, not its contents, so it is filled with
        // zeros and sized for the mode and steps last sent.
        transport.deliver(QByteArray(protocol::expectedAnswerLength(sent.back().mode, sent.back().steps), '\0'));
        clock.advance(SweepCycle::kComTimerIntervalMs);
        ASSERT_FALSE(cycle.busy());
    }

    std::unique_ptr<Session> session = Session::create();
    RecordingMessages messages;
    MemoryTransport transport;
    ManualClock clock;
    SweepCycle cycle{*session, messages, transport, clock};
    SweepControl control{*session, messages, cycle};
    ModeButton mode = ModeButton::Reflection;
    bool chart = true;
    FreqAxisRange axis{0.01L, 200};
    std::vector<SentSweep> sent;
    int sweepsStarted = 0;
    QString caption;
    int stepsShown = -1;
};

TEST_F(SweepControlTest, RangeOutsideTheCalibrationIsResetAndNothingIsSent) {
    session->RefCal.Header.Start = 1;
    session->RefCal.Header.Stop = 100;
    // 0.5 is below the calibrated 1, so the range becomes 1 to 100 with a span of 99, although the
    // upper end of 50 was inside.
    axis = {0.5L, 50};
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::OutsideCalibration);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(messages.shown, QStringList{kOutsideCalibrationMessage});
    EXPECT_DOUBLE_EQ(v(session->SweepStart), 1);
    EXPECT_DOUBLE_EQ(v(session->SweepStop), 100);
    EXPECT_DOUBLE_EQ(v(session->SweepSpan), 99);
    EXPECT_EQ(sweepsStarted, 0);
    // the chart follows, so the next request sweeps the calibrated range
    EXPECT_DOUBLE_EQ(v(axis.low), 1);
    EXPECT_DOUBLE_EQ(v(axis.high), 100);
    messages.clear();
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::Sent);
    finishSweep();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[0].start, 1);
    EXPECT_DOUBLE_EQ(sent[0].stop, 100);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SweepControlTest, TransmissionChecksAgainstTheTransmissionSet) {
    session->RefCal.Header.Start = 1;  // not the set in use
    session->TraCal.Header.Start = 5;
    session->TraCal.Header.Stop = 60;
    mode = ModeButton::Transmission;
    // 70 exceeds the transmission set's 60, while the reflection set, 1 to 200, would have let 10
    // to 70 through. A check against the wrong set would therefore send.
    axis = {10, 70};
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::OutsideCalibration);
    EXPECT_DOUBLE_EQ(v(session->SweepStart), 5);
    EXPECT_DOUBLE_EQ(v(session->SweepStop), 60);
}

TEST_F(SweepControlTest, ModeAndExtenderChooseTheInstrumentMode) {
    struct Case {
        ModeButton mode;
        bool extender;
        int instrumentMode;
    };
    const Case cases[] = {
        {ModeButton::Reflection, false, 1},
        {ModeButton::Transmission, false, 0},
        {ModeButton::Reflection, true, 7},
        {ModeButton::Transmission, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instrumentMode);
        sent.clear();
        session->Extender = c.extender;
        session->RefCal.Header.Stop = session->TraCal.Header.Stop = 1500;
        mode = c.mode;
        axis = {12.5L, 144};
        session->StepsToScan = 321;
        session->lblSmithY = 5;
        EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::Sent);
        finishSweep();
        // No sweep is running at this second call: the bytes it delivers belong to nothing, and
        // the single record checked next shows that no further command followed.
        finishSweep();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mode, c.instrumentMode);
        EXPECT_EQ(sent[0].steps, 321);
        // the chart's axis is the range that is swept
        EXPECT_DOUBLE_EQ(sent[0].start, 12.5);
        EXPECT_DOUBLE_EQ(sent[0].stop, 144);
        EXPECT_DOUBLE_EQ(v(session->SweepStart), 12.5);
        EXPECT_DOUBLE_EQ(session->lblSmithY, 1.23);
    }
    EXPECT_EQ(sweepsStarted, 4);
}

TEST_F(SweepControlTest, WithoutAChartTheVariablesAreTheRange) {
    chart = false;
    // The axis field still holds 0.01 to 200, so 3 to 30 in the record proves that the session's
    // range was used.
    setSweepRange(*session, 3, 30);
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::Sent);
    finishSweep();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[0].start, 3);
    EXPECT_DOUBLE_EQ(sent[0].stop, 30);
}

TEST_F(SweepControlTest, GeneratorModeAndBusyFlagsSendNothing) {
    mode = ModeButton::Generator;
    session->lblSmithY = 5;
    EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::GeneratorMode);
    EXPECT_DOUBLE_EQ(session->lblSmithY, 1.23);
    EXPECT_TRUE(sent.empty());

    mode = ModeButton::Reflection;
    // busy with a range that is outside the calibration: ignored silently, the range left alone
    session->RefCal.Header.Start = 1;
    axis = {0.5L, 50};
    // Each flag alone has to be enough, so all three are cleared and one is set in each round,
    // through a pointer to member. The timer tick has to be ignored in the same way as the click.
    for (bool Session::*flag : {&Session::Measuring, &Session::GettingData, &Session::DisplayData}) {
        session->Measuring = session->GettingData = session->DisplayData = false;
        (*session).*flag = true;
        EXPECT_EQ(control.tbSingleSweepClick(), SweepRequest::Busy);
        control.RunTimerTimer();
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_DOUBLE_EQ(v(session->SweepStart), 0.01);
    EXPECT_EQ(sweepsStarted, 0);
}

TEST_F(SweepControlTest, RunTimerIntervalFollowsTheSteps) {
    // About 0.7 ms per step, in whole milliseconds. Ten times 557 would be 5570, so the 5565 for
    // 8000 steps is not built from a rounded value for fewer steps.
    EXPECT_EQ(SweepControl::runTimerInterval(1000), 696);
    EXPECT_EQ(SweepControl::runTimerInterval(800), 557);
    EXPECT_EQ(SweepControl::runTimerInterval(8000), 5565);

    QSignalSpy changed(&control, &SweepControl::continuousChanged);
    session->StepsToScan = 1000;
    control.tbRunClick(true);
    EXPECT_TRUE(control.isContinuous());
    EXPECT_EQ(control.runTimer().interval(), 696);
    control.tbRunClick(false);
    EXPECT_FALSE(control.isContinuous());
    ASSERT_EQ(changed.size(), 2);
    EXPECT_TRUE(changed[0][0].toBool());
    EXPECT_FALSE(changed[1][0].toBool());
}

TEST_F(SweepControlTest, ContinuousSweepingFollowsEachSweepAtOnceAndAFailureSwitchesItOff) {
    session->StepsToScan = 100;
    control.tbRunClick(true);
    const int interval = SweepControl::runTimerInterval(100);
    // One millisecond short of the interval: switching on starts the timer, but no sweep before
    // its first tick.
    clock.advance(interval - 1);
    EXPECT_TRUE(sent.empty());
    clock.advance(1);
    clock.advance(0);  // the first tick's command goes out (port delay 0 here)
    ASSERT_EQ(sent.size(), 1u);
    // The whole answer in: the next sweep's command follows without waiting for a tick.
    transport.deliver(QByteArray(protocol::expectedAnswerLength(sent.back().mode, sent.back().steps), '\0'));
    clock.advance(0);
    ASSERT_EQ(sent.size(), 2u);
    // A tick that finds that sweep in flight does nothing.
    clock.advance(interval);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_TRUE(control.isContinuous());

    // That sweep's answer never comes: continuous sweeping stops, so the message is shown once.
    QSignalSpy changed(&control, &SweepControl::continuousChanged);
    clock.advance(cycle.silenceTimeout());
    EXPECT_FALSE(control.isContinuous());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed[0][0].toBool());
    // Ten further intervals would show a timer left running, as a third command or a second
    // message.
    clock.advance(10 * interval);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(messages.shown, QStringList{kNoAnswerMessage});
}

TEST_F(SweepControlTest, ExtenderSwitchSetsLimitsCaptionAndWarnsAboutTheSetMode) {
    struct Case {
        bool extender;
        ModeButton mode;
        int refMode, traMode;
        QString message;  // empty: none
    };
    // Reflection wants a set of mode 7 with the extender and 1 without it, transmission 6 and 0.
    // The other set may mismatch silently: in the second row tra mode 0 is wrong for the extender,
    // yet reflection is selected and no message comes. Generator mode checks neither set.
    const Case cases[] = {
        {true, ModeButton::Reflection, 1, 0, kWrongRefSetExtender},   {true, ModeButton::Reflection, 7, 0, {}},
        {true, ModeButton::Transmission, 7, 0, kWrongTraSetExtender}, {true, ModeButton::Transmission, 1, 6, {}},
        {false, ModeButton::Reflection, 7, 6, kWrongRefSetPlain},     {false, ModeButton::Reflection, 1, 6, {}},
        {false, ModeButton::Transmission, 1, 6, kWrongTraSetPlain},   {false, ModeButton::Generator, 7, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "extender " << c.extender << " ref " << c.refMode << " tra " << c.traMode);
        messages.clear();
        mode = c.mode;
        session->RefCal.Header.Mode = c.refMode;
        session->TraCal.Header.Mode = c.traMode;
        // Wide enough for both ranges the switch sets, so a calibration warning cannot mix with
        // the message about the set mode.
        session->RefCal.Header.Start = session->TraCal.Header.Start = 0.01L;
        session->RefCal.Header.Stop = session->TraCal.Header.Stop = 1500;
        session->StepsToScan = 123;
        stepsShown = -1;
        QSignalSpy changed(&control, &SweepControl::extenderChanged);
        control.tbFreqExtenderClick(c.extender);
        EXPECT_EQ(session->Extender, c.extender);
        const double low = c.extender ? 10 : 0.01, high = c.extender ? 1500 : 200;
        EXPECT_DOUBLE_EQ(v(session->SweepStart), low);
        EXPECT_DOUBLE_EQ(v(session->SweepStop), high);
        EXPECT_DOUBLE_EQ(v(session->SweepSpan), high - low);
        EXPECT_DOUBLE_EQ(v(axis.low), low);
        EXPECT_DOUBLE_EQ(v(axis.high), high);
        EXPECT_EQ(session->StepsToScan, 800);
        EXPECT_EQ(stepsShown, 800);
        EXPECT_TRUE(caption.startsWith(c.extender ? kExtenderCaptionPrefix : kPlainCaptionPrefix + QLatin1Char('1')))
            << caption.toStdString();
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // One signal per click, also when the switch was already in that position, as in the
        // second to fourth rows.
        EXPECT_EQ(changed.size(), 1);
    }
}

TEST_F(SweepControlTest, ExtenderSwitchReappliesTheEntryWithItsCalibrationWarning) {
    // After a first sweep the "&Use" of the switch checks the new range against the set in use.
    session->FirstSweepDone = true;
    session->RefCal.Header.Mode = 7;
    session->RefCal.Header.Start = 100;
    session->RefCal.Header.Stop = 1000;
    control.tbFreqExtenderClick(true);
    EXPECT_EQ(messages.shown, QStringList{kOutsideCalibrationMessage});
    // The set's mode 7 fits the extender, so the range is the sole complaint: 10 to 1500 exceeds
    // 100 to 1000. Here the range keeps its new start of 10, unlike a sweep click, which would
    // reset it to the set's limits.
    EXPECT_DOUBLE_EQ(v(session->SweepStart), 10);
}

}  // namespace
}  // namespace corvane

// The application object has to exist before the tests run, because Qt's event handling depends on
// it. The outcome of the tests becomes the exit code.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

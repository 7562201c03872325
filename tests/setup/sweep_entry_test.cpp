/*
 * Checks how a typed sweep range becomes the session's. Changes to start, stop, center or span are
 * clamped and kept in SweepEntry, which derives the other two figures; the session gets them when
 * commit() accepts the range, writes it and calls the target's functions. A step count differs: a
 * valid one reaches the session as soon as it is typed. load() copies the session's values into
 * the entry, so the tests call it after changing the range, step count or extender there.
 */
#include "setup/sweep_entry.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/session.h"
#include "setup/sweep_limits.h"

namespace corvane {
namespace {

class SweepEntryTest : public ::testing::Test {
protected:
    // The range is the widest one without the extender. load() comes last, as it takes over what
    // the session holds at that moment.
    void SetUp() override {
        setSweepRange(*session, 0.01L, 200.0L);
        session->StepsToScan = 800;
        entry.load();
    }
    // The callbacks store into the fixture through this, so a test can see whether commit() called
    // them and with what.
    SweepEntryTarget target(ModeButton mode = ModeButton::Reflection) {
        SweepEntryTarget t;
        t.mode = mode;
        t.setFrequencyAxis = [this](Extended low, Extended high) {
            axisLow = low;
            axisHigh = high;
        };
        t.stepsCommitted = [this](int steps) { slidersSteps = steps; };
        return t;
    }
    double v(Extended x) { return static_cast<double>(x); }

    std::unique_ptr<Session> session = Session::create();
    RecordingMessages messages;
    SweepEntry entry{*session, messages};
    // -1 is no possible frequency or count, so finding it after a commit means that the callback
    // was not called.
    Extended axisLow = -1, axisHigh = -1;
    int slidersSteps = -1;
};

TEST_F(SweepEntryTest, LoadShowsTheVariablesAsTheyAre) {
    // Half of the true span of 199.99; load() must not work it out again from start and stop.
    session->SweepSpan = 99.995L;  // a span stored by someone else is shown unchanged
    entry.load();
    EXPECT_DOUBLE_EQ(v(entry.values().low), 0.01);
    EXPECT_DOUBLE_EQ(v(entry.values().high), 200);
    EXPECT_DOUBLE_EQ(v(entry.values().span), 99.995);
    EXPECT_EQ(entry.values().steps, 800);
}

TEST_F(SweepEntryTest, StartAndStopGiveCenterAndSpan) {
    entry.startChanged(1);
    entry.stopChanged(30);
    EXPECT_DOUBLE_EQ(v(entry.values().center), 15.5);
    EXPECT_DOUBLE_EQ(v(entry.values().span), 29);
    ASSERT_TRUE(entry.commit(target()));
    EXPECT_DOUBLE_EQ(v(session->SweepStart), 1);
    EXPECT_DOUBLE_EQ(v(session->SweepStop), 30);
    EXPECT_DOUBLE_EQ(v(session->SweepCenter), 15.5);
    EXPECT_DOUBLE_EQ(v(session->SweepSpan), 29);
    EXPECT_DOUBLE_EQ(v(axisLow), 1);
    EXPECT_DOUBLE_EQ(v(axisHigh), 30);
    EXPECT_EQ(slidersSteps, 800);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SweepEntryTest, CenterThenSpanGiveStartAndStop) {
    entry.centerChanged(100);
    entry.spanChanged(10);
    // The span is laid evenly around the center: 100 - 5 and 100 + 5.
    EXPECT_DOUBLE_EQ(v(entry.values().low), 95);
    EXPECT_DOUBLE_EQ(v(entry.values().high), 105);
    ASSERT_TRUE(entry.commit(target()));
    EXPECT_DOUBLE_EQ(v(session->SweepStart), 95);
    EXPECT_DOUBLE_EQ(v(session->SweepStop), 105);
    EXPECT_DOUBLE_EQ(v(session->SweepSpan), 10);
}

TEST_F(SweepEntryTest, LimitRuleClampsEachEnd) {
    struct Case {
        bool extender;
        bool isStart;
        double typed;
        double wantLow, wantHigh;
    };
    // A start of 250 without the extender drops to 0.01, the bottom of the range, and not to the
    // nearer 200; a stop of 300 is cut to 200.
    const Case cases[] = {
        {false, true, 250, 0.01, 200},
        {false, false, 300, 0.01, 200},
        {true, true, 5, 10, 200},
        {true, false, 2000, 0.01, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "extender " << c.extender << " typed " << c.typed);
        session->Extender = c.extender;
        entry.load();
        if (c.isStart)
            entry.startChanged(c.typed);
        else
            entry.stopChanged(c.typed);
        // with the extender the untouched start of 0.01 is clamped as well
        const double wantLow = c.extender && !c.isStart ? 10 : c.wantLow;
        EXPECT_DOUBLE_EQ(v(entry.values().low), wantLow);
        EXPECT_DOUBLE_EQ(v(entry.values().high), c.wantHigh);
    }
}

TEST_F(SweepEntryTest, ClampedCommitKeepsCenterAndSpanConsistent) {
    session->Extender = true;
    entry.load();
    entry.stopChanged(2000);
    ASSERT_TRUE(entry.commit(target()));
    EXPECT_DOUBLE_EQ(v(session->SweepStart), 10);
    EXPECT_DOUBLE_EQ(v(session->SweepStop), 1500);
    // Taken from the clamped ends, (10 + 1500) / 2 = 755 and 1500 - 10 = 1490, not from the 0.01
    // and 2000 that were entered.
    EXPECT_DOUBLE_EQ(v(session->SweepCenter), 755);
    EXPECT_DOUBLE_EQ(v(session->SweepSpan), 1490);
}

TEST_F(SweepEntryTest, StopNotAboveStartIsRefused) {
    entry.startChanged(50);
    entry.stopChanged(20);
    // commit() refuses the pair before it writes anything: the session keeps 0.01 to 200 and the
    // axis callback stays uncalled.
    EXPECT_FALSE(entry.commit(target()));
    EXPECT_EQ(messages.shown, QStringList{kStopNotAboveStartMessage});
    EXPECT_DOUBLE_EQ(v(session->SweepStart), 0.01);
    EXPECT_DOUBLE_EQ(v(session->SweepStop), 200);
    EXPECT_DOUBLE_EQ(v(axisLow), -1);
}

TEST(SweepEntryInputTest, TypedFrequenciesAreBroughtIntoTheInputsRangeAndDecimals) {
    // Bounds and decimals belong to the input: 1.23456 becomes 1.235 in the start and stop input,
    // which has three decimals, and 0.00051 becomes 0.0005 in the span input, which has four.
    const struct {
        Extended typed;
        EntryInputRange range;
        double shown;
    } cases[] = {
        {2000.0L, kStartStopInput, 1500.0}, {0.001L, kStartStopInput, 0.01}, {1.23456L, kStartStopInput, 1.235},
        {14.2L, kStartStopInput, 14.2},     {-5.0L, kCenterInput, 0.01},     {100.00004L, kCenterInput, 100.0},
        {0.0001L, kSpanInput, 0.0005},      {0.00051L, kSpanInput, 0.0005},  {29.0L, kSpanInput, 29.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(fitToInput(c.typed, c.range)), c.shown, 1e-12) << static_cast<double>(c.typed);
}

TEST_F(SweepEntryTest, StepsRules) {
    struct Case {
        double typed;
        StepsInput result;
        int wantSteps;
        QString message;
    };
    // The count is rounded before it is judged: 1234.6 gives 1235, and 0.3 gives 0 and is refused
    // as not positive. 8000 is still taken, and a refused count leaves 800 in place.
    const Case cases[] = {
        {500, StepsInput::Taken, 500, {}},
        {1234.6, StepsInput::Taken, 1235, {}},
        {8000, StepsInput::Taken, 8000, {}},
        {0, StepsInput::NotPositive, 800, kStepsNotPositiveMessage},
        {-5, StepsInput::NotPositive, 800, kStepsNotPositiveMessage},
        {0.3, StepsInput::NotPositive, 800, kStepsNotPositiveMessage},
        {9000, StepsInput::TooMany, 800, kStepsTooManyMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The case before may have written its count into the session at once, so 800 has to be
        // put back before load().
        session->StepsToScan = 800;
        entry.load();
        messages.clear();
        EXPECT_EQ(entry.stepsChanged(c.typed), c.result);
        // a valid count reaches StepsToScan at once, without "&Use"
        EXPECT_EQ(session->StepsToScan, c.wantSteps);
        EXPECT_EQ(entry.values().steps, c.wantSteps);
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

TEST_F(SweepEntryTest, FewStepsWarnAtCommit) {
    // Too few steps pass without a message while typing and warn at commit(), which still goes
    // through. 100 steps no longer warn.
    entry.stepsChanged(50);
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_TRUE(entry.commit(target()));
    EXPECT_EQ(messages.shown, QStringList{kDataLossMessage});
    EXPECT_EQ(session->StepsToScan, 50);
    EXPECT_EQ(slidersSteps, 50);

    messages.clear();
    entry.stepsChanged(100);
    ASSERT_TRUE(entry.commit(target()));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SweepEntryTest, CalibrationRangeWarningOnlyAfterAFirstSweep) {
    session->RefCal.Header.Start = 1;
    session->RefCal.Header.Stop = 30;
    struct Case {
        double low, high;
        bool firstSweepDone;
        bool warns;
    };
    const Case cases[] = {
        {1, 30, true, false}, {0.5, 30, true, true}, {1, 31, true, true}, {30, 40, true, true}, {0.5, 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " ... " << c.high << " first " << c.firstSweepDone);
        session->FirstSweepDone = c.firstSweepDone;
        // Each case commits its range, so the next one has to start from the full range again.
        setSweepRange(*session, 0.01L, 200.0L);
        entry.load();
        messages.clear();
        entry.startChanged(c.low);
        entry.stopChanged(c.high);
        ASSERT_TRUE(entry.commit(target()));
        EXPECT_EQ(messages.shown.contains(kOutsideCalibrationMessage), c.warns);
        // a warning only: the range is committed either way
        EXPECT_DOUBLE_EQ(v(session->SweepStart), c.low);
        EXPECT_DOUBLE_EQ(v(session->SweepStop), c.high);
    }
}

TEST_F(SweepEntryTest, CalibrationCheckFollowsTheModeButton) {
    session->FirstSweepDone = true;
    session->RefCal.Header.Start = 1;
    session->RefCal.Header.Stop = 30;
    // The transmission set covers 0.5 to 30 and the reflection set starts at 1, so the same entry
    // warns in reflection mode only. Generator mode has no calibration set to compare with.
    session->TraCal.Header.Start = 0.01L;
    session->TraCal.Header.Stop = 200;
    entry.startChanged(0.5);
    entry.stopChanged(30);
    ASSERT_TRUE(entry.commit(target(ModeButton::Transmission)));
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_TRUE(entry.commit(target(ModeButton::Generator)));
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_TRUE(entry.commit(target(ModeButton::Reflection)));
    EXPECT_EQ(messages.shown, QStringList{kOutsideCalibrationMessage});
}

}  // namespace
}  // namespace corvane

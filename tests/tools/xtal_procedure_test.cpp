// The five steps as a chain: which step runs next, what the sweep steps ask for and restore, what a
// failed evaluation reports, the table lines and "Ref #", and that nothing runs during a sweep. The
// sweeps are noise-free sweeps of a simulated crystal, "measured" when the procedure asks for a sweep.

#include "tools/xtal_procedure.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "core/messages.h"
#include "core/session.h"
#include "tools/xtal_model_sweep.h"

using namespace corvane;

namespace {

struct Bench : XtalSweeps {
    std::unique_ptr<Session> session = Session::create();
    RecordingMessages messages;
    QString device = QStringLiteral("xtal:10,20,15,5");
    bool sweepAccepted = true;
    bool reflection = true;
    int sweeps = 0, chartClears = 0;
    Extended axisLow = 0, axisHigh = 0;
    std::unique_ptr<XtalProcedure> xtal;

    Bench() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        session->StepsToScan = 800;
        session->SweepStart = 9.998L;
        session->SweepStop = 10.002L;
        xtal = std::make_unique<XtalProcedure>(*session, messages, *this);
    }
    bool startSweep() override {
        if (!sweepAccepted) return false;
        ++sweeps;
        const auto m = corvane::testing::modelSweep({device, static_cast<double>(session->SweepStart),
                                                     static_cast<double>(session->SweepStop), session->StepsToScan});
        session->MeasData = *m;
        return true;
    }
    bool reflectionSelected() const override { return reflection; }
    void setFrequencyAxis(Extended lo, Extended hi) override {
        axisLow = lo;
        axisHigh = hi;
    }
    void clearChart() override { ++chartClears; }
    void runAllSteps() {
        EXPECT_TRUE(xtal->btnS1Click());
        EXPECT_TRUE(xtal->btnS2Click());
        EXPECT_TRUE(xtal->btnS3Click());
        EXPECT_TRUE(xtal->btnS4Click());
        EXPECT_TRUE(xtal->btnS5Click());
    }
};

}  // namespace

TEST(XtalProcedure, FiveStepsMeasureACrystalAndAddItsLine) {
    Bench b;
    EXPECT_EQ(b.xtal->tableLines(), QStringList{QStringLiteral("Sample #,fs,Rm,Cm,Lm,Q,fa,C0")});
    EXPECT_EQ(b.xtal->enabledStep(), 1);
    ASSERT_TRUE(b.xtal->btnS1Click());
    EXPECT_EQ(b.sweeps, 1);
    EXPECT_EQ(b.xtal->enabledStep(), 2);
    ASSERT_TRUE(b.xtal->btnS2Click());
    EXPECT_EQ(b.xtal->enabledStep(), 3);
    const XtalFields& f = b.xtal->fields();
    EXPECT_NEAR(static_cast<double>(f.rm), 20, 0.05);
    EXPECT_EQ(f.rm, f.rs);
    EXPECT_NEAR(static_cast<double>(f.fsHz), 1e7, 30);

    // Step 3: fs ... fs * 1.004 in the variables and on the chart axis; the user's range is kept.
    ASSERT_TRUE(b.xtal->btnS3Click());
    EXPECT_EQ(b.session->SweepStart, f.fsHz / 1e6L);
    EXPECT_EQ(b.session->SweepStop, f.fsHz * 1.004L / 1e6L);
    EXPECT_EQ(b.axisLow, b.session->SweepStart);
    EXPECT_EQ(b.axisHigh, b.session->SweepStop);
    ASSERT_TRUE(b.xtal->btnS4Click());
    EXPECT_EQ(b.sweeps, 2);
    ASSERT_TRUE(b.xtal->btnS5Click());
    EXPECT_EQ(b.xtal->enabledStep(), 1);
    EXPECT_NEAR(static_cast<double>(f.faHz), 10015000, 100);
    EXPECT_NEAR(static_cast<double>(f.c0PF), 5, 0.15);
    // The user's range is back, on the chart too, and the chart is cleared for the next crystal.
    EXPECT_EQ(b.session->SweepStart, 9.998L);
    EXPECT_EQ(b.session->SweepStop, 10.002L);
    EXPECT_EQ(b.axisLow, 9.998L);
    EXPECT_EQ(b.axisHigh, 10.002L);
    EXPECT_EQ(b.chartClears, 1);

    ASSERT_EQ(b.xtal->tableLines().size(), 2);
    const QStringList fields = b.xtal->tableLines()[1].split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields[0], QStringLiteral("1"));
    EXPECT_EQ(fields[1], QString::number(static_cast<double>(f.fsHz), 'f', 3));
    EXPECT_EQ(fields[5], QString::number(static_cast<double>(f.q), 'f', 1));
    EXPECT_EQ(b.xtal->sampleNumber(), 2);
    EXPECT_TRUE(b.messages.shown.isEmpty());

    // A second crystal adds a second line with its number; opening the window again starts over.
    b.device = QStringLiteral("xtal:8,12,20,4");
    b.session->SweepStart = 7.998L;
    b.session->SweepStop = 8.002L;
    b.runAllSteps();
    ASSERT_EQ(b.xtal->tableLines().size(), 3);
    EXPECT_TRUE(b.xtal->tableLines()[2].startsWith(QStringLiteral("2,79999")));
    b.xtal->reset();
    EXPECT_EQ(b.xtal->sampleNumber(), 1);
    EXPECT_EQ(b.xtal->tableLines().size(), 1);
    EXPECT_EQ(b.xtal->enabledStep(), 1);
    EXPECT_EQ(b.xtal->fields().fsHz, 0);
}

TEST(XtalProcedure, OnlyTheEnabledStepRunsAndNothingRunsDuringASweep) {
    Bench b;
    EXPECT_FALSE(b.xtal->btnS2Click());
    EXPECT_FALSE(b.xtal->btnS5Click());
    EXPECT_EQ(b.xtal->enabledStep(), 1);
    for (bool Session::*flag : {&Session::Measuring, &Session::GettingData, &Session::DisplayData}) {
        b.session.get()->*flag = true;
        EXPECT_FALSE(b.xtal->btnS1Click());
        b.session.get()->*flag = false;
    }
    EXPECT_EQ(b.sweeps, 0);
    ASSERT_TRUE(b.xtal->btnS1Click());
    b.session->Measuring = true;
    const XtalFields before = b.xtal->fields();
    EXPECT_FALSE(b.xtal->btnS2Click());
    EXPECT_EQ(b.xtal->enabledStep(), 2);
    EXPECT_EQ(b.xtal->fields().fsHz, before.fsHz);
    b.session->Measuring = false;
    EXPECT_TRUE(b.xtal->btnS2Click());
}

TEST(XtalProcedure, ARefusedSweepLeavesTheStepEnabled) {
    Bench b;
    b.sweepAccepted = false;
    EXPECT_TRUE(b.xtal->btnS1Click());
    EXPECT_EQ(b.xtal->enabledStep(), 1);
    b.sweepAccepted = true;
    ASSERT_TRUE(b.xtal->btnS1Click());
    ASSERT_TRUE(b.xtal->btnS2Click());
    ASSERT_TRUE(b.xtal->btnS3Click());
    b.sweepAccepted = false;
    EXPECT_TRUE(b.xtal->btnS4Click());
    EXPECT_EQ(b.xtal->enabledStep(), 4);
}

TEST(XtalProcedure, FailedEvaluationsReturnToStepOneWithTheirMessage) {
    struct Case {
        const char* what;
        QString device;
        double start, stop;
        bool reflection;
        QString message;
    };
    const Case cases[] = {
        // A 60-ohm resistor keeps the phase at 0: no 3 dB point.
        {"no 3 dB points", QStringLiteral("r:60"), 9.998, 10.002, true, kXtal3dBNotFound},
        {"measured in transmission mode", QStringLiteral("xtal:10,20,15,5"), 9.998, 10.002, false,
         kXtalNeedsReflection},
        // A series circuit of 60 ohms: the phase passes -45 and +45 degrees but, with R above 50 ohms,
        // never jumps across 180.
        {"series resonance not found", QStringLiteral("rlc:60,20,12.665"), 9.5, 10.5, true, kXtalSeriesNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.device = c.device;
        b.reflection = c.reflection;
        b.session->SweepStart = c.start;
        b.session->SweepStop = c.stop;
        ASSERT_TRUE(b.xtal->btnS1Click());
        ASSERT_TRUE(b.xtal->btnS2Click());
        EXPECT_EQ(b.messages.shown, QStringList{c.message});
        EXPECT_EQ(b.xtal->enabledStep(), 1);
        EXPECT_EQ(b.xtal->fields().fsHz, 0);
    }
}

TEST(XtalProcedure, NoZeroCrossingOfTheReactance) {
    Bench b;
    ASSERT_TRUE(b.xtal->btnS1Click());
    ASSERT_TRUE(b.xtal->btnS2Click());
    ASSERT_TRUE(b.xtal->btnS3Click());
    b.device = QStringLiteral("r:10");  // nothing passes 0 on the second sweep
    ASSERT_TRUE(b.xtal->btnS4Click());
    ASSERT_TRUE(b.xtal->btnS5Click());
    EXPECT_EQ(b.messages.shown, QStringList{kXtalXNotFound});
    EXPECT_EQ(b.xtal->enabledStep(), 1);
    EXPECT_EQ(b.xtal->tableLines().size(), 1);
    EXPECT_EQ(b.xtal->sampleNumber(), 1);
    EXPECT_EQ(b.session->SweepStart, 9.998L);  // the range is restored all the same
    EXPECT_EQ(b.chartClears, 0);
}

TEST(XtalProcedure, RsDoubleClickedBecomesRm) {
    Bench b;
    b.runAllSteps();
    const Extended rs = b.xtal->fields().rs;
    ASSERT_NE(rs, 0);
    ASSERT_TRUE(b.xtal->btnS1Click());  // clears Rm but not Rs
    EXPECT_EQ(b.xtal->fields().rm, 0);
    b.xtal->numLabXtalRsDblClick();
    EXPECT_EQ(b.xtal->fields().rm, rs);
}

TEST(XtalProcedure, RefNumberStaysWithinItsRange) {
    Bench b;
    b.xtal->setSampleNumber(999);
    b.runAllSteps();
    EXPECT_EQ(b.xtal->sampleNumber(), 999);
    EXPECT_TRUE(b.xtal->tableLines().last().startsWith(QStringLiteral("999,")));
    b.xtal->setSampleNumber(0);
    EXPECT_EQ(b.xtal->sampleNumber(), 1);
}

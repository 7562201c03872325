// The cable offset's three fields, the SOLT settings' arithmetic, and the moving calibration: its
// trial rotation, the plane move of a working copy through the bridge model, and the write back.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <complex>
#include <csignal>
#include <memory>

#include "calibration/cable_offset.h"
#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "calibration/moving_calibration.h"
#include "calibration/solt_settings.h"
#include "math/measurement_math.h"
#include "support/cal_test_support.h"

namespace corvane {
namespace {

using Cx = std::complex<double>;
constexpr double kPiD = 3.14159265358979323846;

// ---- Cable offset -------------------------------------------------------------------------------

TEST(CableOffsetModel, TheThreeFieldsFollowWhicheverWasTyped) {
    // Each case starts from a new model, applies its setters in order and lists the state expected
    // afterwards. The order matters, because a setter recomputes the other fields from the
    // velocity factor in force at that moment.
    struct Case {
        const char* what;
        std::function<void(CableOffsetModel&)> type;
        double runTime, mechanical, electrical, vf;
    } cases[] = {
        {"run time 10 ns, VF 0.66", [](CableOffsetModel& m) { m.setRunTime(10); }, 10, 0.98931, 1.49896, 0.66},
        {"length 1 m, VF 0.5",
         [](CableOffsetModel& m) {
             // The length is taken at the factor set just before: 1 m / 0.5 is 2 m electrical, and
             // 2 / 0.149896 m per ns gives 13.3426 ns. The 0.149896 is half the speed of light,
             // since the run time covers both ways.
             m.setVelocityFactor(0.5L);
             m.setMechanicalLength(1);
         },
         13.3426, 1, 2, 0.5},
        {"VF changed keeps the run time",
         [](CableOffsetModel& m) {
             // The run time is the field that stays when the factor changes; the mechanical length
             // moves from 0.98931 to 1.49896 m.
             m.setRunTime(10);
             m.setVelocityFactor(1);
         },
         10, 1.49896, 1.49896, 1},
        {"run time beyond the length's range",
         [](CableOffsetModel& m) {
             // 1000 ns would need 149.896 m. The length stops at 100 m and the run time is then
             // brought back to match, 100 / 0.149896 = 667.13 ns, so the fields never disagree.
             m.setVelocityFactor(1);
             m.setRunTime(1000);
         },
         667.1292, 100, 100, 1},
        {"length beyond the run time's range",
         [](CableOffsetModel& m) {
             // The limit works the other way too: 100 m at factor 0.1 would take about 6671 ns, so
             // the time stops at 1000 ns and the length falls to 14.9896 m. The electrical length
             // is not held to 100 m.
             m.setVelocityFactor(0.1L);
             m.setMechanicalLength(100);
         },
         1000, 14.9896, 149.896, 0.1},
        {"negative and out-of-range input",
         [](CableOffsetModel& m) {
             m.setVelocityFactor(7);
             m.setMechanicalLength(-3);
         },
         0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        CableOffsetModel m;
        c.type(m);
        EXPECT_NEAR(static_cast<double>(m.runTimeNs()), c.runTime, 1e-4) << c.what;
        EXPECT_NEAR(static_cast<double>(m.mechanicalLength()), c.mechanical, 1e-5) << c.what;
        EXPECT_NEAR(static_cast<double>(m.electricalLength()), c.electrical, 1e-5) << c.what;
        EXPECT_NEAR(static_cast<double>(m.velocityFactor()), c.vf, 1e-12) << c.what;
    }
}

TEST(CableOffsetModel, PlusAndMinusStepTheSelectedFieldAndRecomputeTheOthers) {
    CableOffsetModel m;
    m.setMechanicalLength(1);
    const Extended t0 = m.runTimeNs();
    // The first argument is an index into kCableOffsetSteps and the second the direction. 1 m at
    // factor 0.66 is about 10.108 ns, so 1.01 m becomes about 10.209 ns.
    m.step(8, +1);  // "1 cm"
    EXPECT_NEAR(static_cast<double>(m.mechanicalLength()), 1.01, 1e-12);
    EXPECT_NEAR(static_cast<double>(m.runTimeNs()), static_cast<double>(t0 * 1.01L), 1e-9);
    // A time step leads and the length follows: 10.209 - 1 = 9.209 ns, which is about 0.911 m.
    m.step(2, -1);  // "1 nS" down
    EXPECT_NEAR(static_cast<double>(m.runTimeNs()), static_cast<double>(t0 * 1.01L - 1), 1e-9);
    EXPECT_NEAR(static_cast<double>(m.mechanicalLength()), static_cast<double>((t0 * 1.01L - 1) * 0.66L * 0.149896L),
                1e-9);
    m.step(0, -1);  // 100 ns down stops at zero
    EXPECT_EQ(m.runTimeNs(), 0);
    EXPECT_EQ(m.mechanicalLength(), 0);
    m.step(10, +1);  // no such item
    EXPECT_EQ(m.runTimeNs(), 0);

    const QStringList texts{"100 nS", "10 nS", "1 nS", "0.1 nS", "0.01 nS", "0.001 nS", "1 m", "10 cm", "1 cm", "1 mm"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(QString::fromLatin1(kCableOffsetSteps[i].text), texts[i]);
        CableOffsetModel fresh;
        fresh.step(i, +1);
        // Items 0 to 5 step the run time and 6 to 9 the mechanical length. A new model starts at
        // zero, so one step up leaves exactly the item's amount in that field.
        const double stepped = static_cast<double>(i < 6 ? fresh.runTimeNs() : fresh.mechanicalLength());
        EXPECT_NEAR(stepped, static_cast<double>(kCableOffsetSteps[i].amount), 1e-15) << texts[i].toStdString();
    }
    const CableOffsetSettings off = m.settings(false);
    EXPECT_FALSE(off.use);
    m.setRunTime(1);
    const CableOffsetSettings on = m.settings(true);
    EXPECT_TRUE(on.use);
    EXPECT_EQ(on.delayNs, 1);
    EXPECT_EQ(on.velocityFactor, m.velocityFactor());
    EXPECT_EQ(on.mechanicalLength, m.mechanicalLength());
}

// ---- SOLT settings ------------------------------------------------------------------------------

TEST(SoltSettings, DelaysLengthsAndAttenuation) {
    // These delays are one way, so the full speed of light applies, 0.299792 mm per ps, not the
    // half used for the cable offset.
    EXPECT_NEAR(static_cast<double>(lengthMmFromDelayPs(100)), 29.9792, 1e-9);
    EXPECT_NEAR(static_cast<double>(delayPsFromLengthMm(29.9792L)), 100, 1e-9);
    EXPECT_NEAR(static_cast<double>(*thruAttenuationDb(0.5L)), 6.0206, 1e-4);
    EXPECT_NEAR(static_cast<double>(*thruAttenuationDb(1)), 0, 1e-15);
    // A logarithm needs a positive argument, so zero and negative factors give an empty optional,
    // which callers must test before dereferencing.
    EXPECT_FALSE(thruAttenuationDb(0));
    EXPECT_FALSE(thruAttenuationDb(-2));
    EXPECT_NEAR(static_cast<double>(thruDelayLengthMm(100)), 29.9792, 1e-9);

    DelayLengthPair open(kOpenMaxDelayPs, kOpenMaxLengthMm);
    open.setDelay(100);
    EXPECT_NEAR(static_cast<double>(open.lengthMm()), 29.9792, 1e-9);
    open.setDelay(500);  // 149.9 mm is beyond the length's 100 mm
    EXPECT_EQ(open.lengthMm(), 100);
    EXPECT_NEAR(static_cast<double>(open.delayPs()), 333.565, 1e-3);
    open.setLength(-1);
    EXPECT_EQ(open.delayPs(), 0);
    DelayLengthPair shortStd(kShortMaxDelayPs, kShortMaxLengthMm);
    // Whichever field hits its limit pulls the other back. Here the delay stops at 1000 ps and the
    // typed 1000 mm becomes 299.792 mm.
    shortStd.setLength(1000);  // 3335.6 pS is beyond the delay's 1000 pS
    EXPECT_EQ(shortStd.delayPs(), 1000);
    EXPECT_NEAR(static_cast<double>(shortStd.lengthMm()), 299.792, 1e-9);
}

// ---- Moving calibration ---------------------------------------------------------------------------

// A bridge with the errors of a real one: directivity, source match and tracking that change with
// frequency.
struct TestBridge {
    static Cx e00(double f) { return std::polar(0.03 + 0.0002 * f, 0.5 - 0.005 * f); }
    static Cx e11(double f) { return std::polar(0.05 + 0.0003 * f, 1.2 - 0.009 * f); }
    static Cx tracking(double f) { return std::polar(0.9 - 0.0005 * f, -0.015 * f); }
    // The usual one-port error model: directivity adds to the reflection, tracking scales it and
    // source match feeds it back. A reflection of 0 reads 16000 * e00 alone. The factor is common
    // to all readings and cancels in the correction.
    static Cx reading(Cx gamma, double f) { return 16000.0 * (e00(f) + tracking(f) * gamma / (1.0 - e11(f) * gamma)); }
};

TComplex tc(Cx z) { return Cpx(z.real(), z.imag()); }
Cx cx(const TComplex& z) { return {static_cast<double>(z.re), static_cast<double>(z.im)}; }

// A set over 1 ... 200 MHz measured on TestBridge with standards of the given reflection.
std::unique_ptr<RefCalibType> measuredSet(const std::function<Cx(double f, int standard)>& standardGamma) {
    auto cal = std::make_unique<RefCalibType>();
    cal->Header.Comment = QStringLiteral("bench");
    cal->Header.Mode = kModeReflection;
    cal->Header.Steps = 199;
    cal->Header.Start = 1;
    cal->Header.Stop = 200;
    // The order of the rows must match the standard index handed to standardGamma: 0 open, 1
    // short, 2 load.
    CalReIm* rows[3] = {&cal->OpenReIm, &cal->ShortReIm, &cal->LoadReIm};
    for (int k = 0; k <= 199; ++k) {
        const double f = 1 + k;
        cal->Freq[k] = static_cast<float>(f);
        for (int s = 0; s < 3; ++s) {
            // The readings are rounded to float when stored, so values corrected from this set can
            // only be compared within a tolerance.
            const Cx m = TestBridge::reading(standardGamma(f, s), f);
            (*rows[s])[0][k] = static_cast<float>(m.real());
            (*rows[s])[1][k] = static_cast<float>(m.imag());
        }
    }
    return cal;
}

Cx idealStandard(double, int s) { return s == 0 ? Cx(1) : s == 1 ? Cx(-1) : Cx(0); }

// What the set corrects a device of reflection gamma to at calibration point k.
Cx corrected(const RefCalibType& cal, int k, Cx gamma) {
    const double f = cal.Freq[k];
    // The device is always read on the unchanged TestBridge; only the set used for correcting
    // differs. Any change in the result therefore comes from what was done to the set.
    return cx(FindRHO(Cpx(cal.OpenReIm[0][k], cal.OpenReIm[1][k]), Cpx(cal.ShortReIm[0][k], cal.ShortReIm[1][k]),
                      Cpx(cal.LoadReIm[0][k], cal.LoadReIm[1][k]), tc(TestBridge::reading(gamma, f))));
}

// Taking the angle of the quotient keeps the difference within -180 to 180 degrees. 5 ns at 200
// MHz is a full turn, and subtracting plain angles could give 360 where the two directions agree.
double degreesBetween(Cx a, Cx b) { return std::arg(a / b) * 180 / kPiD; }

TEST(MovingCalibration, AdjustingMovesThePlaneByTheDelayOnABridgeWithErrors) {
    const auto set = measuredSet(idealStandard);
    for (const double delayNs : {0.5, 1.0, 2.0, 5.0, -1.5}) {
        MovingCalibration mc;
        // All changes go to the copy, so the one measured set can serve every delay in the loop.
        mc.takeCopy(*set);
        mc.tryDelay(static_cast<Extended>(delayNs) * 1e-9L);
        ASSERT_TRUE(mc.adjustCalibration().ok());
        const RefCalibType& adjusted = mc.copy();
        for (const int k : {0, 9, 49, 99, 199}) {
            const double f = adjusted.Freq[k];
            // For 1 ns at 100 MHz this is 360 * 1e-9 * 100e6 = 36 degrees; the last factor turns
            // MHz into Hz.
            const double turn = 360.0 * delayNs * 1e-9 * f * 1e6;
            for (const Cx dut : {Cx(1), Cx(-1), Cx(0.3, -0.4), std::polar(1.0, 2.0)}) {
                // The device as seen through a cable of that round-trip delay, at the new plane.
                const Cx throughCable = dut * std::polar(1.0, -turn * kPiD / 180);
                // The cable turns the device back by 36 degrees in that example and the adjusted
                // set turns it forward by the same, so the device itself must come out.
                EXPECT_LT(std::abs(corrected(adjusted, k, throughCable) - dut), 2e-4) << delayNs << " ns at " << f;
            }
            // And a device at the old plane turns by the delay, as the trial showed it.
            EXPECT_NEAR(degreesBetween(corrected(adjusted, k, Cx(1)), std::polar(1.0, turn * kPiD / 180)), 0, 0.02);
        }
        EXPECT_EQ(adjusted.Header.Comment, QStringLiteral("bench Calibration plane adjustment: "));
    }
}

TEST(MovingCalibration, AZeroDelayChangesOnlyTheCommentAndTheCommentStaysWithin255) {
    const auto set = measuredSet(idealStandard);
    MovingCalibration mc;
    mc.takeCopy(*set);
    ASSERT_TRUE(mc.adjustCalibration().ok());
    // Exact equality is asked for: with no delay the readings must not pass through the bridge
    // arithmetic and pick up rounding.
    EXPECT_EQ(mc.copy().OpenReIm, set->OpenReIm);
    EXPECT_EQ(mc.copy().ShortReIm, set->ShortReIm);
    EXPECT_EQ(mc.copy().LoadReIm, set->LoadReIm);
    EXPECT_EQ(mc.copy().Header.Comment, set->Header.Comment + kPlaneAdjustmentComment);

    set->Header.Comment = QString(250, QLatin1Char('c'));
    // A new copy replaces the adjusted one together with its lengthened comment. The 250
    // characters leave room for 5 more, so the added text is cut to " Cali".
    mc.takeCopy(*set);
    ASSERT_TRUE(mc.adjustCalibration().ok());
    EXPECT_EQ(mc.copy().Header.Comment, QString(250, QLatin1Char('c')) + QStringLiteral(" Cali"));
}

TEST(MovingCalibration, TheDelayButtonMakesOffsetStandardsIdealAndLeavesTheLoad) {
    const SoltStandards standards{35.0L, 12.0L};  // pS, one way
    const auto set = measuredSet([&](double f, int s) {
        const double w = 2 * kPiD * f * 1e6;
        // The wave passes the offset twice, hence the 2. At 200 MHz 35 ps one way turn the open by
        // 2 * 360 * 200e6 * 35e-12 = 5.04 degrees.
        if (s == 0) return std::polar(1.0, -2 * w * 35e-12);
        if (s == 1) return -std::polar(1.0, -2 * w * 12e-12);
        return Cx(0);
    });
    MovingCalibration mc;
    mc.takeCopy(*set);
    ASSERT_TRUE(mc.correctForStandards(standards).ok());
    // The load has no offset to remove, so its readings must be identical, not merely close.
    EXPECT_EQ(mc.copy().LoadReIm[0][5], set->LoadReIm[0][5]);
    for (const int k : {0, 99, 199})
        for (const Cx dut : {Cx(1), Cx(-1), Cx(0.2, 0.5)})
            EXPECT_LT(std::abs(corrected(mc.copy(), k, dut) - dut), 2e-4) << k;
    EXPECT_TRUE(mc.copy().Header.Comment.endsWith(kPlaneAdjustmentComment));
    // Without offsets the readings stay as they were, to float precision.
    MovingCalibration plain;
    plain.takeCopy(*set);
    ASSERT_TRUE(plain.correctForStandards(SoltStandards{}).ok());
    // The readings are recomputed even without offsets, so they match only to rounding; 0.05 is
    // small against the bridge's scale of 16000.
    EXPECT_NEAR(plain.copy().OpenReIm[0][50], set->OpenReIm[0][50], 0.05);
}

TEST(MovingCalibration, ASetWhoseStandardsDefineNoBridgeIsRefusedAndKept) {
    auto empty = std::make_unique<RefCalibType>();
    empty->Header.Comment = QStringLiteral("zero");
    empty->Header.Steps = 10;
    for (int k = 0; k <= 10; ++k) empty->Freq[k] = static_cast<float>(1 + k);
    MovingCalibration mc;
    mc.takeCopy(*empty);
    // A delay other than zero forces the readings to change, which needs the bridge terms, and
    // those cannot be solved from three equal standards.
    mc.tryDelay(1e-9L);
    const Status s = mc.adjustCalibration();
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.error().contains(QStringLiteral("1 MHz"))) << s.error().toStdString();
    // The refusal must come before the copy is marked: without the added text nobody can take it
    // for an adjusted set.
    EXPECT_EQ(mc.copy().Header.Comment, QStringLiteral("zero"));
    MovingCalibration none;
    EXPECT_FALSE(none.adjustCalibration().ok());
    EXPECT_FALSE(none.correctForStandards({}).ok());
}

TEST(MovingCalibration, TheTrialTurnsThePointsOfTheLastSweep) {
    auto session = Session::create();
    MovingCalibration mc;
    EXPECT_FALSE(mc.takeSweep(*session));  // no sweep yet
    EXPECT_TRUE(mc.points().empty());
    session->FirstSweepDone = true;
    MeasDataType& m = session->MeasData;
    // Steps is the last index, so 2 means three points.
    m.Header.Steps = 2;
    const double freq[] = {10, 50, 100};
    for (int i = 0; i < 3; ++i) {
        m.Freq[i] = freq[i];
        m.RhoReIm[0][i] = 0.5L;
        m.RhoReIm[1][i] = 0;
    }
    ASSERT_TRUE(mc.takeSweep(*session));
    ASSERT_EQ(mc.points().size(), 3u);
    mc.tryDelay(kTrialBigStep);  // "++"
    // The big step is 0.5 ns: 360 * 0.5e-9 * 100e6 = 18 degrees at 100 MHz, and a tenth of that at
    // 10 MHz.
    EXPECT_NEAR(static_cast<double>(mc.points()[2].RhoPol.phi) * 180 / kPiD, 18, 1e-9);
    EXPECT_NEAR(static_cast<double>(mc.points()[0].RhoPol.phi) * 180 / kPiD, 1.8, 1e-9);
    EXPECT_NEAR(static_cast<double>(mc.points()[2].RhoPol.r), 0.5, 1e-15);
    // The delay covers both ways, so the cable length is half of it times the speed in the cable,
    // about 49.5 mm here.
    EXPECT_NEAR(static_cast<double>(mc.delayAsLength()), 0.5e-9 * 2.99792e8 * 0.66 / 2, 1e-12);
    mc.tryDelay(kTrialSmallStep);   // "+"
    mc.tryDelay(-kTrialSmallStep);  // "-"
    EXPECT_NEAR(static_cast<double>(mc.points()[2].RhoPol.phi) * 180 / kPiD, 18, 1e-9);
    // "Get data" takes the sweep again, turned by the delay tried so far.
    ASSERT_TRUE(mc.takeSweep(*session));
    EXPECT_NEAR(static_cast<double>(mc.points()[1].RhoPol.phi) * 180 / kPiD, 9, 1e-9);
    mc.tryDelay(-kTrialBigStep);
    EXPECT_NEAR(static_cast<double>(mc.points()[1].RhoPol.phi), 0, 1e-15);
}

TEST(MovingCalibration, TheChartRangeReachesTenPercentBeyondTheReadings) {
    MovingCalibration mc;
    EXPECT_EQ(mc.readingsRange().min, -kCalDataChartLimit);
    EXPECT_EQ(mc.readingsRange().max, kCalDataChartLimit);
    auto cal = std::make_unique<RefCalibType>();
    cal->Header.Steps = 3;
    cal->OpenReIm[0] = {};
    cal->OpenReIm[0][1] = -1000;
    cal->ShortReIm[1][3] = 2000;
    cal->LoadReIm[0][4] = 1e6;  // past Steps: not drawn
    mc.takeCopy(*cal);
    // The limits move outward by a tenth of the extreme readings, -1000 and 2000, over both parts
    // of all three standards up to index 3.
    EXPECT_DOUBLE_EQ(mc.readingsRange().min, -1100);
    EXPECT_DOUBLE_EQ(mc.readingsRange().max, 2200);
    for (CalReIm* rows : {&cal->OpenReIm, &cal->ShortReIm, &cal->LoadReIm})
        for (CalArray& row : *rows) row.fill(500);
    mc.takeCopy(*cal);  // all readings alike and positive: the range still holds them
    // A positive minimum has to go down, 500 - 50 = 450. Multiplying it by 1.1, as suits a
    // negative one, would give 550 and shut the readings out.
    EXPECT_DOUBLE_EQ(mc.readingsRange().min, 450);
    EXPECT_DOUBLE_EQ(mc.readingsRange().max, 550);
}

class WriteBack : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        session = Session::create();
        path = calFilePath(dir.path(), CalKind::Reflection);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(
                appendRefSet(testing::lockFor(dir.path()), path, *testing::makeRefSet(QString("s%1").arg(i), i)).ok());
        // The active set equals the second record in the file, index 1, so session and file agree
        // before a test begins.
        session->RefCal = *testing::makeRefSet(QStringLiteral("s1"), 1);
        session->RefCalibSet = 1;
    }
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    QString path;
};

TEST_F(WriteBack, TheAdjustedCopyIsAppendedAndBecomesTheActiveSet) {
    MovingCalibration mc;
    EXPECT_FALSE(mc.writeBack(*session, testing::lockFor(dir.path()), path).ok());  // no copy taken
    mc.takeCopy(session->RefCal);
    ASSERT_TRUE(mc.adjustCalibration().ok());
    const Result<int> r = mc.writeBack(*session, testing::lockFor(dir.path()), path);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    // Indices count from zero, so the set appended after two others is number 2.
    EXPECT_EQ(*r, 2);
    EXPECT_EQ(session->RefCalibSet, 2);
    EXPECT_EQ(session->RefCal.Header.Comment, QStringLiteral("s1 Calibration plane adjustment: "));
    EXPECT_EQ(listRefSets(path, false), QStringList({"s0", "s1", "s1 Calibration plane adjustment: "}));
    auto stored = std::make_unique<RefCalibType>();
    ASSERT_TRUE(LoadCalibRef(path, 2, *stored).ok());
    // Comparing the encoded records covers every stored field, so the active set is exactly what a
    // later load from the file would give.
    EXPECT_EQ(encodeRefRecord(*stored), encodeRefRecord(session->RefCal));
}

// Writes beyond the current size of every file fail while this lives (a full disk, also for root).
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error instead. It has to be in place before the limit drops.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered; the hard one stays, so the destructor can raise it again
        // without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the old handler is never active while writes are still
        // restricted.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(WriteBack, AFailedWriteLeavesTheFileAndTheActiveSetAsTheyWere) {
    const QByteArray fileBefore = testing::fileBytes(path);
    const QByteArray activeBefore = encodeRefRecord(session->RefCal);
    MovingCalibration mc;
    mc.takeCopy(session->RefCal);
    mc.tryDelay(2e-9L);
    ASSERT_TRUE(mc.adjustCalibration().ok());
    // The result is declared outside the block because it is examined only after the limit has
    // been lifted.
    Result<int> r = Result<int>::failure(QString());
    {
        // The limit is the present file size, so the existing content still fits but a file with
        // one more set does not. It holds for the whole process, hence the narrow scope.
        FileSizeLimit full(static_cast<rlim_t>(fileBefore.size()));
        r = mc.writeBack(*session, testing::lockFor(dir.path()), path);
    }
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error().contains(QStringLiteral("CalibReflection.dat"))) << r.error().toStdString();
    EXPECT_EQ(testing::fileBytes(path), fileBefore);
    EXPECT_EQ(encodeRefRecord(session->RefCal), activeBefore);
    EXPECT_EQ(session->RefCalibSet, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"CalibReflection.dat"}));  // no leftovers
    // With room again the same copy goes in.
    EXPECT_TRUE(mc.writeBack(*session, testing::lockFor(dir.path()), path).ok());
    // Two sets from the fixture plus one: the failed attempt added nothing.
    EXPECT_EQ(countSets(path, CalKind::Reflection), 3);
}

}  // namespace
}  // namespace corvane

// The five memories, and Touchstone files turned into sweep records that recall like a stored sweep.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cmath>

#include "files/memory_slots.h"
#include "files/touchstone_memory.h"
#include "files/touchstone_writer.h"
#include "math/measurement_math.h"

namespace corvane {
namespace {

using Complex = std::complex<double>;

TEST(MemorySlots, StoreKeepsTheSweepWithTheRangeOnScreen) {
    auto session = Session::create();
    MeasDataType& m = session->MeasData;
    m.Header.Mode = kModeReflection;
    m.Header.Steps = 300;
    m.Header.Start = 1;
    m.Header.Stop = 30;
    m.Header.ShowSWR = true;
    m.SWR[300] = 2.5;
    // This point lies far beyond Steps = 300. Storing must copy the whole record, not just the
    // points of the current sweep.
    m.TraThrough[1][9999] = 0.25;

    MemorySlots memories;
    EXPECT_EQ(memories.firstEmpty(), 0);
    // Slots count from 0, so 2 is the third memory. The range 10 to 20 replaces Start and Stop in
    // the stored copy, while the live record keeps its 1 to 30.
    memories.store(2, m, 10, 20);
    ASSERT_TRUE(memories.holds(2));
    const MeasDataType& kept = *memories.record(2);
    EXPECT_EQ(kept.Header.Start, 10);
    EXPECT_EQ(kept.Header.Stop, 20);
    EXPECT_EQ(kept.Header.Steps, 300);
    EXPECT_TRUE(kept.Header.ShowSWR);
    EXPECT_EQ(kept.SWR[300], 2.5);
    EXPECT_EQ(kept.TraThrough[1][9999], 0.25);
    // A copy: the live record goes on without it.
    m.SWR[300] = 9;
    EXPECT_EQ(memories.record(2)->SWR[300], 2.5);
    EXPECT_EQ(m.Header.Start, 1);

    memories.store(0, m, 1, 2);
    // Slot 2 is still taken from above. The answer is the lowest free slot, so it goes to 1 now
    // and back to 0 once slot 0 is cleared.
    EXPECT_EQ(memories.firstEmpty(), 1);
    memories.clear(0);
    EXPECT_FALSE(memories.holds(0));
    EXPECT_EQ(memories.record(0), nullptr);
    EXPECT_EQ(memories.firstEmpty(), 0);
    // put() takes over a finished record, where store() copies a live one. Slot 2 is occupied at
    // this point and is simply filled again. With no slot left, firstEmpty() gives -1, which
    // callers must check before using it as a slot number.
    for (int i = 0; i < kMemorySlots; ++i) memories.put(i, std::make_unique<MeasDataType>());
    EXPECT_EQ(memories.firstEmpty(), -1);
    memories.clearAll();
    EXPECT_EQ(memories.firstEmpty(), 0);
    // Numbers outside M1 ... M5 hold nothing and change nothing.
    memories.store(5, m, 1, 2);
    memories.store(-1, m, 1, 2);
    EXPECT_FALSE(memories.holds(5));
    EXPECT_EQ(memories.record(-1), nullptr);
}

TEST(MemorySlots, TheRecordsModeSaysHowItIsShown) {
    // The extender variants are shown like their plain modes. Generator and an unknown number such
    // as -3 call for no particular display and leave the current one.
    const std::pair<int, RecallMode> cases[] = {
        {kModeTransmission, RecallMode::Transmission}, {kModeTransmissionExtender, RecallMode::Transmission},
        {kModeReflection, RecallMode::Reflection},     {kModeReflectionExtender, RecallMode::Reflection},
        {kModeGenerator, RecallMode::Current},         {-3, RecallMode::Current},
    };
    for (const auto& [mode, shown] : cases) EXPECT_EQ(recallModeOf(mode), shown) << mode;
}

// SWR and X belong to reflection, PhTL to transmission. Asking for both kinds lets the tests see
// that a loaded record switches on just the curves that fit its own mode.
MemoryCurves someCurves() {
    MemoryCurves c;
    c.SWR = true;
    c.X = true;
    c.PhTL = true;
    return c;
}

// Loads a file's text and hands the record to the caller, or null after noting a failure. EXPECT
// is used because ASSERT cannot return from a function with a result, so callers should check the
// pointer before using it.
std::unique_ptr<MeasDataType> recordOf(const QByteArray& text, const char* name) {
    Result<std::unique_ptr<MeasDataType>> r = touchstoneMemoryFromBytes(text, QString::fromLatin1(name), someCurves());
    EXPECT_TRUE(r) << r.error().toStdString();
    return r ? std::move(r.value()) : nullptr;
}

TEST(TouchstoneMemory, AOnePortFileIsAReflectionSweepWithEverythingDerived) {
    // 100 Ω at 50 Ω: Γ = 1/3; 25 Ω: Γ = −1/3; 50 + j50 Ω: Γ = (0.2, 0.4).
    const auto record = recordOf(
        "! three points\n# MHz S RI R 50\n3.5 0.333333333333333 0\n7 -0.333333333333333 0\n"
        "14 0.2 0.4\n",
        "three.s1p");
    ASSERT_TRUE(record);
    const MeasDataType& m = *record;
    EXPECT_EQ(m.Header.Mode, kModeReflection);
    // Three points give Steps = 2, the index of the last one. Start and Stop are taken from the
    // first and last frequencies.
    EXPECT_EQ(m.Header.Steps, 2);
    EXPECT_EQ(m.Header.Start, 3.5);
    EXPECT_EQ(m.Header.Stop, 14);
    EXPECT_TRUE(m.Header.ShowSWR && m.Header.ShowX);
    // PhTL was requested but has no place in a reflection record; RL and TL were not requested.
    EXPECT_FALSE(m.Header.ShowRL || m.Header.ShowTL || m.Header.ShowPhTL);
    EXPECT_EQ(m.Freq[1], 7);
    // Γ = 1/3 gives (1 + 1/3)/(1 - 1/3) = 2.
    EXPECT_NEAR(double(m.SWR[0]), 2, 1e-12);
    EXPECT_NEAR(double(m.R[0]), 100, 1e-10);
    EXPECT_NEAR(double(m.R[1]), 25, 1e-10);
    // Return loss is kept as a negative number here: 20·log10(1/3) is about -9.54 dB. The negative
    // real Γ has to come out at +180 degrees, not -180.
    EXPECT_NEAR(double(m.RL[1]), 20 * std::log10(1.0 / 3), 1e-10);
    EXPECT_NEAR(double(m.PhaseRL[1]), 180, 1e-10);
    EXPECT_NEAR(double(m.R[2]), 50, 1e-10);
    EXPECT_NEAR(double(m.X[2]), 50, 1e-10);
    EXPECT_NEAR(double(m.Z[2]), 50 * std::sqrt(2.0), 1e-10);
    EXPECT_NEAR(double(m.PhaseZ[2]), 45, 1e-10);
    EXPECT_EQ(m.TL[0], 0);
}

TEST(TouchstoneMemory, ValuesAgainstAnotherResistanceAreConvertedTo50Ohms) {
    // A 100 Ω resistor against 75 Ω reads (100 − 75)/(100 + 75); against 50 Ω it is 1/3.
    const auto one = recordOf("# MHz S RI R 75\n1 0.142857142857143 0\n2 0 0\n", "r100.s1p");
    ASSERT_TRUE(one);
    // 1/7 against 75 Ω is 75·(1 + 1/7)/(1 - 1/7) = 100 Ω, and against 50 Ω that is (100 - 50)/(100
    // + 50) = 1/3.
    EXPECT_NEAR(double(one->RhoReIm[0][0]), 1.0 / 3, 1e-12);
    EXPECT_NEAR(double(one->R[0]), 100, 1e-9);
    EXPECT_NEAR(double(one->R[1]), 75, 1e-9);  // matched to 75 Ω is 75 Ω

    // A resistor Rs from the line to ground between the ports: Γ = −Z/(2Rs + Z), T = 2Rs/(2Rs + Z)
    // against either Z. The file holds it against 75 Ω; converted it must read as against 50 Ω.
    const auto shunt = [](double rs, double z) { return std::pair(-z / (2 * rs + z), 2 * rs / (2 * rs + z)); };
    const auto [g75, t75] = shunt(30, 75);
    TouchstoneData at75;
    at75.ports = 2;
    at75.referenceOhms = 75;
    at75.freqMHz = {10};
    at75.s11 = {g75};
    at75.s21 = {t75};
    at75.s12 = {t75};
    at75.s22 = {g75};
    const Result<TouchstoneData> at50 = renormalizedTo50Ohms(at75);
    ASSERT_TRUE(at50);
    // With Rs = 30 the file's values are Γ = -75/135 and T = 60/135. Converted, they must be Γ =
    // -50/110 and T = 60/110, so returning the input unchanged would fail.
    const auto [g50, t50] = shunt(30, 50);
    EXPECT_EQ(at50->referenceOhms, 50);
    EXPECT_LT(std::abs(at50->s11[0] - Complex(g50)), 1e-12);
    EXPECT_LT(std::abs(at50->s21[0] - Complex(t50)), 1e-12);
    EXPECT_LT(std::abs(at50->s12[0] - Complex(t50)), 1e-12);
    EXPECT_LT(std::abs(at50->s22[0] - Complex(g50)), 1e-12);
    // A through of no length is a through against any resistance.
    at75.s11 = {0};
    at75.s21 = {1};
    at75.s12 = {1};
    at75.s22 = {0};
    const Result<TouchstoneData> through = renormalizedTo50Ohms(at75);
    ASSERT_TRUE(through);
    EXPECT_LT(std::abs(through->s21[0] - Complex(1)), 1e-12);
    EXPECT_LT(std::abs(through->s12[0] - Complex(1)), 1e-12);
    EXPECT_LT(std::abs(through->s11[0]), 1e-12);
    EXPECT_LT(std::abs(through->s22[0]), 1e-12);
}

// Any two-port, also one that is neither reciprocal nor symmetric, checked against the way through
// its impedance matrix: Z = R (I + S)(I − S)⁻¹, then S50 = (Z − 50 I)(Z + 50 I)⁻¹.
TEST(TouchstoneMemory, TwoPortConversionAgreesWithTheImpedanceMatrix) {
    using M = std::array<Complex, 4>;  // [a, b; c, d]
    const auto mul = [](const M& x, const M& y) {
        return M{x[0] * y[0] + x[1] * y[2], x[0] * y[1] + x[1] * y[3], x[2] * y[0] + x[3] * y[2],
                 x[2] * y[1] + x[3] * y[3]};
    };
    // Divides by the determinant without checking it, so the test's matrices must be invertible.
    const auto inv = [](const M& x) {
        const Complex det = x[0] * x[3] - x[1] * x[2];
        return M{x[3] / det, -x[1] / det, -x[2] / det, x[0] / det};
    };
    // Adds k to the diagonal alone, which is x + kI; plus(z, -50) is therefore Z - 50 I.
    const auto plus = [](const M& x, Complex k) { return M{x[0] + k, x[1], x[2], x[3] + k}; };
    const auto scaled = [](const M& x, double k) { return M{x[0] * k, x[1] * k, x[2] * k, x[3] * k}; };
    // The order is S11, S12, S21, S22. The four values differ, so mixing up the two transmission
    // directions or the two ports shows.
    const M s{Complex(0.1, 0.05), Complex(0.2, -0.1), Complex(0.5, 0.3), Complex(-0.3, 0.2)};
    // One resistance below 50 Ω and two above it, so the conversion is tried in both directions.
    for (const double r : {25.0, 75.0, 300.0}) {
        TouchstoneData data;
        data.ports = 2;
        data.referenceOhms = r;
        data.freqMHz = {10};
        data.s11 = {s[0]};
        data.s12 = {s[1]};
        data.s21 = {s[2]};
        data.s22 = {s[3]};
        const M minusS{1.0 - s[0], -s[1], -s[2], 1.0 - s[3]};
        // Both factors are built from the same S and therefore commute, so the order of this
        // product does not matter. The same holds for the product of the two Z terms below.
        const M z = scaled(mul(plus(s, 1), inv(minusS)), r);
        const M want = mul(plus(z, -50), inv(plus(z, 50)));
        const Result<TouchstoneData> got = renormalizedTo50Ohms(data);
        ASSERT_TRUE(got);
        EXPECT_LT(std::abs(got->s11[0] - want[0]), 1e-12) << r;
        EXPECT_LT(std::abs(got->s12[0] - want[1]), 1e-12) << r;
        EXPECT_LT(std::abs(got->s21[0] - want[2]), 1e-12) << r;
        EXPECT_LT(std::abs(got->s22[0] - want[3]), 1e-12) << r;
    }
}

TEST(TouchstoneMemory, TransmissionFilesAreTransmissionSweeps) {
    auto session = Session::create();
    MeasDataType& m = session->MeasData;
    for (int i = 0; i <= 20; ++i) {
        m.Freq[i] = 1 + i;
        m.RHOTra[0][i] = 0.5;
        m.RHOTra[1][i] = -0.5;
        // A reflection value that must not leak into the transmission file. The recalled record is
        // checked for 0 in this place further down.
        m.RhoReIm[0][i] = 0.9;
    }
    // Our own one-port S21 file says so in its header and comes back as transmission.
    QBuffer s21;
    s21.open(QIODevice::WriteOnly);
    const TouchstoneHeader header =
        TouchstoneHeader::stamped("1.0", "", "", "", QDateTime::currentDateTime(), QLocale::c());
    ASSERT_TRUE(writeS1p(s21, header, m, 20, S1pForm::S21MagnitudeAngle));
    EXPECT_TRUE(isOneWayTransmissionFile(s21.data()));
    // The upper-case extension must be accepted like the lower-case one.
    const auto record = recordOf(s21.data(), "through.S1P");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Header.Mode, kModeTransmission);
    EXPECT_TRUE(record->Header.ShowPhTL);
    EXPECT_FALSE(record->Header.ShowSWR);
    // |0.5 - 0.5j| is √0.5, about -3.01 dB, at -45 degrees. The tolerance is wider than in the
    // other tests because the values went through text in the file.
    EXPECT_NEAR(double(record->TL[5]), 20 * std::log10(std::sqrt(0.5)), 1e-7);
    EXPECT_NEAR(double(record->PhaseTL[5]), -45, 1e-7);
    EXPECT_EQ(record->RhoReIm[0][5], 0);

    // The S11 file of the same sweep is reflection.
    QBuffer s11;
    s11.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeS1p(s11, header, m, 20, S1pForm::S11MagnitudeAngle));
    EXPECT_FALSE(isOneWayTransmissionFile(s11.data()));
    EXPECT_EQ(recordOf(s11.data(), "a.s1p")->Header.Mode, kModeReflection);

    // A two-port file gives its S21.
    const auto two = recordOf("# GHz S DB R 50\n0.1 -20 0 -6 30 -6 30 -3 0\n0.2 -20 0 -6 60 -6 60 -3 0\n", "pad.s2p");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->Header.Mode, kModeTransmission);
    EXPECT_EQ(two->Freq[1], 200);
    EXPECT_NEAR(double(two->TL[1]), -6, 1e-9);
    EXPECT_NEAR(double(two->PhaseTL[1]), 60, 1e-9);
}

TEST(TouchstoneMemory, BadFilesAreRefusedWithTheirReason) {
    const struct {
        const char* what;
        const char* name;
        QByteArray text;
        const char* reason;
    } cases[] = {
        {"not a Touchstone name", "antenna.csv", "# MHz S RI R 50\n1 0 0\n", "Only .s1p and .s2p files"},
        {"a reader error", "bad.s1p", "# MHz S RI R 50\n1 0 0\n1 0 0\n", "Line 3: "},
        {"too many points", "many.s1p",
         [] {
             QByteArray t = "# MHz S RI R 50\n";
             // Runs to kMaxSteps + 1 inclusive, which makes kMaxSteps + 2 points, one more than a
             // record may hold. The frequencies keep rising, so that the count is what gets
             // refused and not a repeated frequency as in the case before.
             for (int i = 0; i <= kMaxSteps + 1; ++i) t += QByteArray::number(1 + i * 0.1) + " 0 0\n";
             return t;
         }(),
         "more than 8001 points"},
        {"an infinite impedance", "open.s1p", "# MHz S RI R 50\n1 1 0\n", "exactly 1"},
        {"a two-port file named as one-port", "pad.s1p", "# MHz S RI R 50\n1 0 0 1 0 1 0 0 0\n", "Line 2: "},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message. A failing ASSERT still ends the whole test, so the
        // cases after it would not run.
        SCOPED_TRACE(c.what);
        const Result<std::unique_ptr<MeasDataType>> r =
            touchstoneMemoryFromBytes(c.text, QString::fromLatin1(c.name), MemoryCurves{});
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().contains(QString::fromLatin1(c.reason))) << r.error().toStdString();
    }
}

TEST(TouchstoneMemory, FilesAreNamedInTheirMessages) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.s1p"));
    const Result<std::unique_ptr<MeasDataType>> none = loadTouchstoneMemory(missing, MemoryCurves{});
    ASSERT_FALSE(none);
    EXPECT_TRUE(none.error().contains(missing)) << none.error().toStdString();

    const QString bad = dir.filePath(QStringLiteral("bad.s2p"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# MHz S MA R 50\n1 2 3\n");
    // Closing flushes the text to disk before the loader opens the file by its name.
    f.close();
    const Result<std::unique_ptr<MeasDataType>> refused = loadTouchstoneMemory(bad, MemoryCurves{});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(bad)) << refused.error().toStdString();
    EXPECT_TRUE(refused.error().contains(QStringLiteral("Line 2: "))) << refused.error().toStdString();
}

}  // namespace
}  // namespace corvane

// Device names of the simulated instrument and the physics behind each device.

#include "sim/dut_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace corvane {
namespace {

using Cpx = std::complex<double>;

// Expected outcome of parsing text. values holds the numbers in the order they are written, with
// unused places at 0; the far end of a line is not among them, so line:12.5,0.66,75,short leaves
// the fourth place 0.
struct ValidName {
    const char* text;
    DutKind kind;
    std::array<double, 4> values;
};

TEST(DutParse, AcceptsEveryFormWithItsValues) {
    const ValidName cases[] = {
        {"open", DutKind::Open, {0, 0, 0, 0}},
        {"short", DutKind::Short, {0, 0, 0, 0}},
        {"load", DutKind::Load, {0, 0, 0, 0}},
        {"through", DutKind::Through, {0, 0, 0, 0}},
        {"isolation", DutKind::Isolation, {0, 0, 0, 0}},
        {"r:100", DutKind::Resistor, {100, 0, 0, 0}},
        {" R:0.5 ", DutKind::Resistor, {0.5, 0, 0, 0}},
        {"rlc:10,1.5,220", DutKind::SeriesRlc, {10, 1.5, 220, 0}},
        {"prlc:1000,2.5,100", DutKind::ParallelRlc, {1000, 2.5, 100, 0}},
        {"line:12.5,0.66,75,short", DutKind::Line, {12.5, 0.66, 75, 0}},
        {"xtal:10,15,20,4", DutKind::Crystal, {10, 15, 20, 4}},
        {"antenna:14.2", DutKind::Antenna, {14.2, 0, 0, 0}},
        {"filter:10.7,1", DutKind::Filter, {10.7, 1, 0, 0}},
        {"atten:20", DutKind::Attenuator, {20, 0, 0, 0}},
        {"attmis:6,25,100", DutKind::AttenuatorMismatch, {6, 25, 100, 0}},
    };
    for (const ValidName& c : cases) {
        SCOPED_TRACE(c.text);
        DutSpec device;
        QString error;
        ASSERT_TRUE(parseDut(QString::fromLatin1(c.text), &device, &error)) << error.toStdString();
        EXPECT_EQ(device.kind, c.kind);
        for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(device.values[i], c.values[i]);
        // The name is stored trimmed and in lower case, so R:0.5 with blanks around it becomes
        // r:0.5.
        EXPECT_EQ(device.name, QString::fromLatin1(c.text).trimmed().toLower());
    }
}

TEST(DutParse, ReadsTheFarEndOfALine) {
    const std::pair<const char*, LineEnd> cases[] = {
        {"line:1,0.66,50,open", LineEnd::Open},
        {"line:1,0.66,50,short", LineEnd::Short},
        {"line:1,0.66,50,load", LineEnd::Load},
    };
    for (const auto& [text, end] : cases) {
        DutSpec device;
        ASSERT_TRUE(parseDut(QString::fromLatin1(text), &device, nullptr)) << text;
        EXPECT_EQ(device.lineEnd, end) << text;
    }
}

TEST(DutParse, RefusesMalformedNamesWithTheListOfForms) {
    const char* cases[] = {
        "",
        "   ",
        "resistor:50",
        "r",
        "r:",
        "r:abc",
        "r:-5",
        "r:nan",
        "r:1,2",
        "rlc:1,2",
        "rlc:1,2,3,4",
        "prlc:-1,0,0",
        "open:1",
        "through:",
        "line:1,0.66,50,middle",
        "line:1,1.5,50,open",
        "line:1,0.66,0,open",
        "line:-1,0.66,50,open",
        "xtal:0,10,20,4",
        "xtal:10,10,0,4",
        "antenna:0",
        "antenna:",
        "filter:10,0",
        "filter:10",
        "atten:-3",
        "atten:200",
        "r:100x",
    };
    // A device other than the default, so that a failed parse that resets its output would be
    // noticed as well as one that fills it in half.
    DutSpec before;
    ASSERT_TRUE(parseDut(QStringLiteral("r:33"), &before, nullptr));
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        DutSpec device = before;
        QString error;
        EXPECT_FALSE(parseDut(QString::fromLatin1(text), &device, &error));
        EXPECT_EQ(device.name, before.name);
        EXPECT_EQ(device.kind, before.kind);
        for (const char* form : {"open", "r:OHMS", "rlc:R,L_uH,C_pF", "prlc:R,L_uH,C_pF", "line:LENGTH_m,VF,Z0,END",
                                 "xtal:FS_MHz,RM,CM_fF,C0_pF", "antenna:F0_MHz", "filter:F0_MHz,BW_MHz", "atten:DB"})
            EXPECT_TRUE(error.contains(QString::fromLatin1(form))) << error.toStdString();
    }
}

TEST(DutParse, RefusesValuesThatAreNotFiniteOrNotPhysicalNamingTheValue) {
    // The second text need only occur somewhere in the message, so some cases give a fragment.
    // Values that are not finite have a wording of their own: nan and -inf get that one, 1e300 the
    // one about the limits.
    const std::pair<const char*, const char*> cases[] = {
        {"line:1e308,1,50,open", "\"line\": the length must lie within 0 ... 100000 m, not 1e+308."},
        {"line:1,0.66,1e308,open", "\"line\": Z0 must lie within 1 ... 10000 ohm"},
        {"line:1,0,50,open", "\"line\": the velocity factor must be above 0 and at most 1"},
        {"line:1,1.01,50,open", "the velocity factor"},
        {"line:1,nan,50,open", "\"line\": the velocity factor \"nan\" is not a finite number."},
        {"r:-5", "\"r\": the resistance must lie within 0 ... 1e+12 ohm, not -5."},
        {"r:inf", "the resistance \"inf\" is not a finite number."},
        {"r:1e300", "the resistance must lie within"},
        {"rlc:1,1e300,1", "\"rlc\": the inductance"},
        {"rlc:1,1,-1", "\"rlc\": the capacitance"},
        {"prlc:1,1,1e300", "\"prlc\": the capacitance"},
        {"xtal:10,15,0,4", "\"xtal\": Cm must lie within 0.001 ... 1000000 fF, not 0."},
        {"xtal:10,15,-20,4", "\"xtal\": Cm"},
        {"xtal:1e-300,15,20,4", "\"xtal\": the series resonance"},
        {"xtal:10,15,20,-inf", "\"xtal\": C0 \"-inf\" is not a finite number."},
        {"antenna:1e300", "\"antenna\": the resonance"},
        {"filter:1e-300,1", "\"filter\": the centre"},
        {"filter:10,1e-300", "\"filter\": the bandwidth"},
        {"atten:nan", "\"atten\": the attenuation \"nan\""},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        DutSpec device;
        QString error;
        EXPECT_FALSE(parseDut(QString::fromLatin1(text), &device, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(message))) << error.toStdString();
        EXPECT_EQ(device.name, QString::fromLatin1(kDefaultDut));  // unchanged
    }
}

TEST(DutParse, EveryExampleParsesAndTheDefaultIsTheAntenna) {
    for (const QString& name : dutExamples()) {
        DutSpec device;
        QString error;
        EXPECT_TRUE(parseDut(name, &device, &error)) << name.toStdString() << ": " << error.toStdString();
    }
    DutSpec device;
    ASSERT_TRUE(parseDut(QString::fromLatin1(kDefaultDut), &device, nullptr));
    EXPECT_EQ(device.kind, DutKind::Antenna);
    EXPECT_DOUBLE_EQ(device.values[0], 14.2);
}

// Parses a name that must be valid. A function returning a value cannot use ASSERT_TRUE, so a bad
// name is reported and the test goes on with the default device.
DutSpec dut(const char* text) {
    DutSpec device;
    EXPECT_TRUE(parseDut(QString::fromLatin1(text), &device, nullptr)) << text;
    return device;
}

void expectNear(Cpx actual, Cpx expected, double tolerance, const char* what) {
    EXPECT_LT(std::abs(actual - expected), tolerance) << what << ": got " << actual.real() << "+j" << actual.imag()
                                                      << ", expected " << expected.real() << "+j" << expected.imag();
}

TEST(DutPhysics, KnownValuesOfEachDevice) {
    // From 1 / (2π√(LC)) for 1 µH and 100 pF. There the two reactances cancel in rlc:50,1,100 and
    // leave 50 ohm, hence no reflection.
    const double seriesResonance = 1.0 / (2 * std::numbers::pi * std::sqrt(1e-6 * 100e-12)) / 1e6;  // 15.915 MHz
    const double quarterWave = 0.66 * 299792458.0 / (4 * 10.0) / 1e6;  // 10 m, VF 0.66: 4.947 MHz
    struct Case {
        const char* device;
        double fMHz;
        Cpx reflection;
        Cpx transmission;
        // Largest distance allowed, tight where the expected value is exact and wider where it
        // leaves out the line's loss or the crystal's C0.
        double tolerance;
    };
    // One-port devices reflect (Z - 50) / (Z + 50) and transmit nothing: r:100 gives 50 / 150 =
    // 1/3, the antenna's 40 ohm at resonance -10 / 90. A value of 0 in rlc and prlc leaves the
    // part out: rlc:25,0,0 is a bare 25 ohm, -25 / 75 = -1/3, and prlc:0,0,0 an open end. The
    // attenuator passes 10^(-20/20) = 0.1, and the crystal lies in series between the ports, so
    // its 15 ohm pass 100 / (100 + 15).
    const Case cases[] = {
        {"open", 50, 1.0, 0.0, 1e-12},
        {"short", 50, -1.0, 0.0, 1e-12},
        {"load", 50, 0.0, 0.0, 1e-12},
        {"through", 50, 0.0, 1.0, 1e-12},
        {"isolation", 50, 1.0, 0.0, 1e-12},
        {"r:100", 3, 1.0 / 3.0, 0.0, 1e-12},
        {"r:0", 3, -1.0, 0.0, 1e-12},
        {"atten:20", 100, 0.0, 0.1, 1e-12},
        {"rlc:50,1,100", seriesResonance, 0.0, 0.0, 1e-9},
        {"rlc:25,0,0", 1, -1.0 / 3.0, 0.0, 1e-12},
        {"prlc:100,1,100", seriesResonance, 1.0 / 3.0, 0.0, 1e-9},
        {"prlc:0,0,0", 1, 1.0, 0.0, 1e-12},
        // A quarter-wave line inverts its far end and, between the ports, delays by 90° (the loss
        // of 10 m of coax stays below 3 % there and back).
        {"line:10,0.66,50,open", quarterWave, -1.0, Cpx(0, -1), 0.03},
        {"line:10,0.66,50,short", quarterWave, 1.0, Cpx(0, -1), 0.03},
        {"line:10,0.66,50,load", 33, 0.0, std::polar(1.0, -2 * std::numbers::pi * 33e6 * 10 / (0.66 * 299792458.0)),
         0.05},
        // A quarter-wave 75 Ω line transforms 50 Ω into 112.5 Ω; between 50 Ω ports S21 = 2/(j·(1.5 + 2/3)).
        {"line:10,0.66,75,load", quarterWave, (112.5 - 50) / (112.5 + 50), Cpx(0, -2 / (1.5 + 2.0 / 3.0)), 0.03},
        // Crystal at series resonance: Rm (C0's 4 kΩ beside it hardly counts).
        {"xtal:10,15,20,4", 10, (15.0 - 50) / (15.0 + 50), 100.0 / 115.0, 0.01},
        {"antenna:14.2", 14.2, (40.0 - 50) / (40.0 + 50), 0.0, 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const DutSpec device = dut(c.device);
        expectNear(dutReflection(device, c.fMHz), c.reflection, c.tolerance, "reflection");
        expectNear(dutTransmission(device, c.fMHz), c.transmission, c.tolerance, "transmission");
    }
}

TEST(DutPhysics, ALineTurnsThePhaseWithItsElectricalLength) {
    // 10 m at VF 0.66: the round trip at 1 MHz is 2·10/(0.66·c) = 101.1 ns, i.e. 36.4° of phase.
    const DutSpec device = dut("line:10,0.66,50,open");
    // An open end reflects with +1, so the phase is that of the delay alone. At -36.4° it stays
    // well inside the -180° to 180° that std::arg returns, so nothing has to be unwrapped.
    const double expected = -360.0 * 1e6 * 2 * 10 / (0.66 * 299792458.0);
    EXPECT_NEAR(std::arg(dutReflection(device, 1.0)) * 180 / std::numbers::pi, expected, 0.01);
    // Through the ports the same line delays by half as much.
    EXPECT_NEAR(std::arg(dutTransmission(device, 1.0)) * 180 / std::numbers::pi, expected / 2, 0.01);
}

TEST(DutPhysics, FilterPassesItsBandAndStopsOutsideIt) {
    const DutSpec device = dut("filter:10.7,1");
    EXPECT_GT(std::abs(dutTransmission(device, 10.7)), 0.85);
    EXPECT_LT(std::abs(dutReflection(device, 10.7)), 0.2);
    // Three resonators: 18 dB per octave of bandwidth away from the band edge.
    EXPECT_LT(std::abs(dutTransmission(device, 13.7)), 0.05);
    EXPECT_LT(std::abs(dutTransmission(device, 7.7)), 0.05);
    // With f0 as the geometric mean of the edges, the upper one lies at √(10.7² + 0.25) + 0.5 =
    // 11.212, just above the 11.2 tested, and loss lowers the value too; the tolerance covers
    // both.
    EXPECT_NEAR(std::abs(dutTransmission(device, 10.7 + 0.5)), std::sqrt(0.5), 0.12);  // about −3 dB at the edge
}

TEST(DutPhysics, FilterHasTheBandwidthItIsNamedFor) {
    // The points 3 dB below the transmission at the centre, found by scanning in 1 kHz steps.
    for (const char* name : {"filter:10.7,0.5", "filter:10.7,1", "filter:14,2", "filter:100,1", "filter:3.5,0.02"}) {
        const DutSpec device = dut(name);
        const double f0 = device.values[0];
        const double bw = device.values[1];
        // Taken relative to the centre, so the filter's loss in its band does not move the edges.
        const double edge = std::abs(dutTransmission(device, f0)) / std::sqrt(2.0);
        // Scales with the bandwidth: 1 kHz for filter:14,2 and 10 Hz for filter:3.5,0.02, so each
        // edge is about 1000 steps from the centre.
        const double step = bw / 2000;
        // Both edges are walked outwards from the centre up to the last point that is still at or
        // above edge. The loops end only if the transmission drops below it on both sides.
        double low = f0, high = f0;
        while (std::abs(dutTransmission(device, low - step)) >= edge) low -= step;
        while (std::abs(dutTransmission(device, high + step)) >= edge) high += step;
        // Each edge falls short of the true one by less than a step, two steps in all.
        EXPECT_NEAR(high - low, bw, 2 * step) << name;
        // A band-pass is symmetric in the logarithm of frequency: f0 is the edges' geometric mean.
        EXPECT_NEAR(std::sqrt(high * low), f0, 0.0002 * f0) << name;
    }
}

TEST(DutPhysics, AntennaIsBestMatchedAtItsResonance) {
    const DutSpec device = dut("antenna:7.1");
    // The match is best here but not perfect: in the table of known values antenna:14.2 has 40 ohm
    // at its resonance, which leaves a reflection of 1/9.
    const double atResonance = std::abs(dutReflection(device, 7.1));
    EXPECT_LT(atResonance, std::abs(dutReflection(device, 6.9)));
    EXPECT_LT(atResonance, std::abs(dutReflection(device, 7.3)));
    EXPECT_GT(std::abs(dutReflection(device, 3.5)), 0.9);
    // Below resonance capacitive, above it inductive.
    EXPECT_LT(std::arg(dutReflection(device, 6.9)), 0.0);
    EXPECT_GT(std::arg(dutReflection(device, 7.3)), 0.0);
}

TEST(DutPhysics, EveryDeviceIsPassiveOverBothBands) {
    for (const QString& name : dutExamples()) {
        const DutSpec device = dut(name.toLatin1().constData());
        // Starts at 0 Hz, where a formula with 1/(ωC) or 1/(ωL) would divide by zero. The ASSERTs
        // end the test at the first bad one of some 4000 points per device.
        for (double f = 0.0; f <= 1500.0; f += 0.37) {
            const Cpx g = dutReflection(device, f);
            const Cpx t = dutTransmission(device, f);
            ASSERT_TRUE(std::isfinite(g.real()) && std::isfinite(g.imag()) && std::isfinite(t.real()) &&
                        std::isfinite(t.imag()))
                << name.toStdString() << " at " << f;
            // A passive device cannot send back or pass on more than it receives; 1e-9 leaves room
            // for rounding.
            ASSERT_LE(std::abs(g), 1.0 + 1e-9) << name.toStdString() << " at " << f;
            ASSERT_LE(std::abs(t), 1.0 + 1e-9) << name.toStdString() << " at " << f;
        }
    }
}

TEST(DutPhysics, DevicesAtTheEdgesOfTheirRangesStayFiniteAndPassive) {
    // Extreme values that parseDut still accepts, where intermediate results are most likely to
    // overflow or divide by zero. line:100000,0.000001,1,short takes 100000 / (1e-6 · c), about
    // 334 s, for one pass, a phase of some 3e12 radians at 1500 MHz.
    const char* edges[] = {
        "r:0",
        "r:1e12",
        "rlc:1e12,1e9,1e12",
        "rlc:0,0,0",
        "rlc:0,1e9,0.000001",
        "prlc:1e12,1e9,1e12",
        "prlc:0.000001,0.000001,0",
        "line:100000,1,10000,open",
        "line:100000,0.000001,1,short",
        "line:0,1,1,load",
        "xtal:0.001,0,0.001,1000000",
        "xtal:10000,1e9,1000000,0",
        "antenna:0.001",
        "antenna:10000",
        "filter:0.001,10000",
        "filter:10000,0.000001",
        "atten:120",
        "attmis:0,0.000001,0",
        "attmis:120,1e12,1e12",
        "attmis:0,0,0",
    };
    for (const char* name : edges) {
        SCOPED_TRACE(name);
        const DutSpec device = dut(name);
        for (double f = 0.0; f <= 1500.0; f += 7.3) {
            const Cpx g = dutReflection(device, f);
            const Cpx t = dutTransmission(device, f);
            ASSERT_TRUE(std::isfinite(g.real()) && std::isfinite(g.imag()) && std::isfinite(t.real()) &&
                        std::isfinite(t.imag()))
                << " at " << f;
            ASSERT_LE(std::abs(g), 1.0 + 1e-9) << " at " << f;
            ASSERT_LE(std::abs(t), 1.0 + 1e-9) << " at " << f;
        }
    }
}

// The attenuator followed by a mismatch, worked out independently as a chain of ABCD matrices:
// the matched attenuator (A = D = (1 + a²)/2a, B = 50 (1 − a²)/2a, C = (1 − a²)/(2a · 50)) and the shunt
// admittance Y at its second port.
TEST(DutPhysics, TheAttenuatorWithAMismatchDiffersFromItsMirrorImage) {
    struct Abcd {
        Cpx a, b, c, d;
    };
    // Converts to S11, S21, S12, S22 in that order for 50 ohm at both ports. S12 carries the
    // determinant ad - bc, which is 1 for a reciprocal chain and makes it equal to S21.
    const auto sParameters = [](const Abcd& m) {
        const double z0 = 50;
        const Cpx den = m.a + m.b / z0 + m.c * z0 + m.d;
        return std::array<Cpx, 4>{(m.a + m.b / z0 - m.c * z0 - m.d) / den, 2.0 / den,
                                  2.0 * (m.a * m.d - m.b * m.c) / den, (-m.a + m.b / z0 - m.c * z0 + m.d) / den};
    };
    struct Case {
        const char* device;
        double db, ohms, pF;
    };
    const Case cases[] = {{"attmis:6,25,100", 6, 25, 100}, {"attmis:10,0,47", 10, 0, 47}, {"attmis:3,75,0", 3, 75, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const DutSpec device = dut(c.device);
        for (double f : {0.1, 3.5, 14.2, 50.0, 144.0}) {
            // Amplitude ratio, hence 20 and not 10: 6 dB gives 0.501.
            const double a = std::pow(10.0, -c.db / 20);
            const Abcd pad{(1 + a * a) / (2 * a), 50 * (1 - a * a) / (2 * a), (1 - a * a) / (2 * a * 50),
                           (1 + a * a) / (2 * a)};
            // Admittance of the capacitor, jωC, with MHz and pF brought to SI units; the resistor
            // adds its conductance. 0 ohm stands for no resistor, as in attmis:10,0,47, and would
            // otherwise divide by zero.
            Cpx y(0, 2 * std::numbers::pi * f * 1e6 * c.pF * 1e-12);
            if (c.ohms > 0) y += 1 / c.ohms;
            // The pad times the matrix of a shunt admittance, [1 0; y 1]. The order matters: the
            // other way round the mismatch would sit at the first port, and S11 and S22 would
            // trade places.
            const Abcd chain{pad.a + pad.b * y, pad.b, pad.c + pad.d * y, pad.d};
            const std::array<Cpx, 4> want = sParameters(chain);  // S11, S21, S12, S22
            const DutSParameters got = dutSParameters(device, f);
            expectNear(got.s11, want[0], 1e-12, "S11");
            expectNear(got.s21, want[1], 1e-12, "S21");
            expectNear(got.s12, want[2], 1e-12, "S12");
            expectNear(got.s22, want[3], 1e-12, "S22");
            expectNear(dutReflection(device, f), want[0], 1e-12, "reflection");
            expectNear(dutTransmission(device, f), want[1], 1e-12, "transmission");
            // A resistor mismatches plainly; a small capacitor alone hardly does at low frequencies.
            if (c.ohms > 0) {
                // Without the capacitor, 25 ohm across 50 reflects -0.5. S22 sees that directly,
                // while S11 sees it after two passes through the pad, 0.251 · -0.5 = -0.126 at 6
                // dB.
                EXPECT_GT(std::abs(got.s22 - got.s11), 0.05) << f;
            }
        }
    }
    // Every other device is the same both ways round.
    for (const QString& name : dutExamples()) {
        const DutSpec device = dut(name.toLatin1().constData());
        if (device.kind == DutKind::AttenuatorMismatch) continue;
        const DutSParameters p = dutSParameters(device, 14.2);
        // Compared exactly, so the second port has to return the same value, not one that was
        // computed another way and differs by rounding.
        EXPECT_EQ(p.s22, p.s11) << name.toStdString();
        EXPECT_EQ(p.s12, p.s21) << name.toStdString();
    }
}

}  // namespace
}  // namespace corvane

// The simulated instrument's physical model: words inside the A/D range for every device, error
// terms that a calibration removes, the real DDS clock and the seeded noise.

#include <gtest/gtest.h>

#include <algorithm>

#include "sim/bridge_model.h"
#include "sim/sim_instrument.h"
#include "sim_test_support.h"

namespace corvane {
namespace {

using namespace simtest;
using Cpx = std::complex<double>;

// Builds a fresh instrument for one device string. Settings not passed here keep the SimConfig
// defaults, including the clock of 520.0026 MHz that the frequency comparisons below have to allow
// for. The fixed default seed makes a run's noise repeatable.
SimInstrument instrumentWith(const QString& device, double noise = 1.5, uint32_t seed = 7) {
    SimConfig config;
    config.dut = device;
    config.noise = noise;
    config.seed = seed;
    return SimInstrument(config);
}

// start and stop are in MHz, and both word limits are inclusive.
struct Band {
    int mode;
    double start, stop;
    int lowest, highest;  // the word range the model documents for this band
};

constexpr Band kBands[] = {
    {1, 0.01, 200, 13000, 52500},
    {0, 0.01, 200, 13000, 52500},
    {7, 10, 1500, 31000, 32800},
    {6, 10, 1500, 31000, 32800},
};

// The two sweep forms encode frequency differently: modes 0 and 1 send a start tuning word and a
// step, modes 6 and 7 send start and stop in units of 10 Hz, so 10 MHz goes out as 1000000.
QByteArray sweepCommand(const Band& b, int points) {
    return b.mode >= 6 ? extenderSweep(b.mode, b.start, b.stop, points) : normalSweep(b.mode, b.start, b.stop, points);
}

TEST(SimModel, WordsStayInsideTheAdRangeForEveryDevice) {
    QStringList devices = dutExamples();
    // The resistor extremes drive the reflection to both ends, about -1 for 0 ohms and +1 for 1e9
    // ohms.
    devices << QStringLiteral("r:0") << QStringLiteral("r:1e9") << QStringLiteral("line:100,0.5,300,short")
            << QStringLiteral("xtal:1,0,1,100") << QStringLiteral("atten:0");
    for (const QString& device : devices) {
        // One instrument serves all four bands, so the limits must also hold after a change of
        // mode.
        SimInstrument sim = instrumentWith(device, 5.0);  // generous noise
        for (const Band& band : kBands) {
            const QByteArray answer = sim.feed(sweepCommand(band, 2001));
            // A normal point is four 16-bit words and an extender point two, so 2001 points give
            // 16008 or 8004 bytes. This must stop the test on an empty answer, because lo and hi
            // are dereferenced below.
            ASSERT_EQ(answer.size(), (band.mode >= 6 ? 4 : 8) * 2001) << device.toStdString();
            const QVector<uint16_t> words = wordsOf(answer);
            const auto [lo, hi] = std::minmax_element(words.begin(), words.end());
            EXPECT_GE(*lo, band.lowest) << device.toStdString() << " mode " << band.mode;
            EXPECT_LE(*hi, band.highest) << device.toStdString() << " mode " << band.mode;
            // Never pushed against the clamp that guards the converter's ends.
            EXPECT_GT(*lo, kMinWord);
            EXPECT_LT(*hi, kMaxWord);
        }
    }
}

// Sweeps the standards and the device with the same command and corrects the device's readings.
QVector<Cpx> correctedSweep(const QString& device, const QByteArray& command, bool extender, QVector<double>* freqs) {
    // Each call sweeps a new instrument whose noise is seeded from the device name, so the
    // standards and the device do not share one noise sequence that would partly cancel in the
    // correction.
    auto measure = [&](const QString& name) {
        SimInstrument sim = instrumentWith(name, 1.5, qHash(name));
        const QVector<Cpx> r = decode(sim.feed(command), extender);
        if (freqs) *freqs = sim.lastSweep().realFreqMHz;
        return r;
    };
    const QVector<Cpx> open = measure(QStringLiteral("open"));
    const QVector<Cpx> shortR = measure(QStringLiteral("short"));
    const QVector<Cpx> load = measure(QStringLiteral("load"));
    // Measured last because every call overwrites freqs; what remains are the device's own
    // frequencies.
    const QVector<Cpx> m = measure(device);
    QVector<Cpx> gamma;
    // Works point by point and relies on all four sweeps having the same length. With open 1000,
    // short -1000 and load 0, the source match term is 0 and the tracking 1000, so a reading of
    // 333 becomes 0.333.
    for (qsizetype i = 0; i < m.size(); ++i) gamma << correctOnePort(open[i], shortR[i], load[i], m[i]);
    return gamma;
}

TEST(SimModel, OpenShortLoadCalibrationRecovers100Ohms) {
    struct Case {
        QByteArray command;
        bool extender;
        double tolerance;  // noise and the coarser extender converter
    };
    const Case cases[] = {
        {normalSweep(1, 0.01, 200, 400), false, 0.002},
        {extenderSweep(7, 10, 1500, 400), true, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        const QVector<Cpx> gamma = correctedSweep(QStringLiteral("r:100"), c.command, c.extender, nullptr);
        // Without this check an empty result would pass the loop below untested.
        ASSERT_EQ(gamma.size(), 400);
        // 100 ohms against a 50 ohm reference reflects (100 - 50) / (100 + 50) = 1/3, with no
        // imaginary part.
        for (const Cpx& g : gamma) ASSERT_LT(std::abs(g - 1.0 / 3.0), c.tolerance) << g.real() << "+j" << g.imag();
    }
}

TEST(SimModel, CalibratedReadingsFollowTheDeviceWhileRawOnesDoNot) {
    // An antenna swept across its resonance: corrected Γ matches the device at the real frequency
    // of each point; the raw reading, scaled, is far from it.
    const QByteArray command = normalSweep(1, 10, 20, 200);
    QVector<double> freqs;
    const QVector<Cpx> gamma = correctedSweep(QStringLiteral("antenna:14.2"), command, false, &freqs);
    DutSpec antenna;
    ASSERT_TRUE(parseDut(QStringLiteral("antenna:14.2"), &antenna, nullptr));
    double worstRaw = 0;
    SimInstrument sim = instrumentWith(QStringLiteral("antenna:14.2"), 0.0);
    for (qsizetype i = 0; i < gamma.size(); ++i) {
        // The truth is taken at the real frequency, not the requested one: at 14.2 MHz the default
        // clock shifts the output by about 71 Hz.
        const Cpx truth = dutReflection(antenna, freqs[i]);
        ASSERT_LT(std::abs(gamma[i] - truth), 0.003) << "at " << freqs[i];
        // Dividing by the reading scale puts the raw value in the same units as the reflection.
        // The maximum is kept, so one clearly wrong point is enough to show that the correction
        // matters.
        worstRaw = std::max(worstRaw, std::abs(sim.modelReading(1, freqs[i]) / kReadingScale - truth));
    }
    EXPECT_GT(worstRaw, 0.05);
}

TEST(SimModel, OpenThroughCalibrationRecoversTransmission) {
    DutSpec filter;
    ASSERT_TRUE(parseDut(QStringLiteral("filter:10.7,1"), &filter, nullptr));
    struct Case {
        const char* device;
        QByteArray command;
        bool extender;
        double tolerance;
    };
    const Case cases[] = {
        {"atten:20", normalSweep(0, 1, 200, 300), false, 0.001},
        {"filter:10.7,1", normalSweep(0, 5, 16, 300), false, 0.001},
        {"atten:6", extenderSweep(6, 10, 1500, 300), true, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        auto measure = [&](const char* name, QVector<double>* freqs) {
            SimInstrument sim = instrumentWith(QString::fromLatin1(name));
            const QVector<Cpx> r = decode(sim.feed(c.command), c.extender);
            if (freqs) *freqs = sim.lastSweep().realFreqMHz;
            return r;
        };
        const QVector<Cpx> open = measure("isolation", nullptr);
        const QVector<Cpx> through = measure("through", nullptr);
        QVector<double> freqs;
        const QVector<Cpx> m = measure(c.device, &freqs);
        DutSpec device;
        ASSERT_TRUE(parseDut(QString::fromLatin1(c.device), &device, nullptr));
        for (qsizetype i = 0; i < m.size(); ++i) {
            // Subtracting the isolation reading removes leakage, and dividing by the through
            // removes the path's own response. With isolation 20, through 1020 and device 120, the
            // result is 100 / 1000 = 0.1, or -20 dB.
            const Cpx s21 = (m[i] - open[i]) / (through[i] - open[i]);
            ASSERT_LT(std::abs(s21 - dutTransmission(device, freqs[i])), c.tolerance) << "at " << freqs[i];
        }
    }
}

TEST(SimModel, TheDdsRunsOnItsRealClock) {
    for (double clock : {520.0026, 519.99, 520.0}) {
        SCOPED_TRACE(clock);
        SimInstrument sim = instrumentWith(QStringLiteral("load"));
        // The clock has to be set before the sweep whose frequencies are checked.
        sim.setClockMHz(clock);
        sim.feed(normalSweep(1, 100, 101, 10));
        const SimSweep& s = sim.lastSweep();
        ASSERT_EQ(s.points, 10);
        for (int i = 0; i < s.points; ++i) {
            // Tuning words assume 520 MHz, so the output scales with the real clock: 100 MHz
            // requested at 520.0026 comes out as 100.0005 MHz.
            EXPECT_NEAR(s.realFreqMHz[i], s.nominalFreqMHz[i] * clock / 520.0, 1e-9);
            // The step is the span divided by the number of points, so the last point is 100.9
            // MHz, not 101. One tuning word is about 0.12 Hz, and the truncated step's loss adds
            // up with i.
            EXPECT_NEAR(s.nominalFreqMHz[i], 100.0 + i * 0.1, 1e-6);  // within a tuning-word step
        }
        sim.feed(extenderSweep(7, 1000, 1100, 10));
        // Point 3 of 10 from 1000 to 1100 MHz is nominally 1030 MHz. The tolerance of 1 mHz leaves
        // no room for tuning-word rounding in extender mode.
        EXPECT_NEAR(sim.lastSweep().realFreqMHz[3], 1030.0 * clock / 520.0, 1e-9);
    }
    // The default clock is off the nominal one, as a real unit's is.
    EXPECT_DOUBLE_EQ(SimConfig().clockMHz, 520.0026);
}

TEST(SimModel, NoiseIsSeededAndScattersAroundTheModel) {
    const QByteArray command = normalSweep(1, 1, 30, 500);
    SimInstrument a = instrumentWith(QStringLiteral("r:75"), 2.0, 11);
    SimInstrument b = instrumentWith(QStringLiteral("r:75"), 2.0, 11);
    SimInstrument c = instrumentWith(QStringLiteral("r:75"), 2.0, 12);
    const QByteArray answerA = a.feed(command);
    // Equal seeds must give identical bytes, and a different seed must not.
    EXPECT_EQ(answerA, b.feed(command));
    EXPECT_NE(answerA, c.feed(command));

    // Decoded readings scatter around the noise-free model with the configured spread.
    const SimSweep& s = a.lastSweep();
    double sum = 0, sumSq = 0;
    for (int i = 0; i < s.points; ++i) {
        const double d = s.readings[i].real() - s.modelReadings[i].real();
        sum += d;
        sumSq += d * d;
    }
    const double mean = sum / s.points;
    // Variance as the mean square minus the squared mean: differences of 1 and 3 give 5 - 4 = 1.
    // Over 500 points the standard error is about 0.09 for the mean and 0.06 for the spread, well
    // inside the tolerances below.
    const double spread = std::sqrt(sumSq / s.points - mean * mean);
    EXPECT_NEAR(mean, 0.0, 0.4);
    EXPECT_NEAR(spread, 2.0, 0.3);

    // Without noise a reading is the model rounded to the converter's half step.
    SimInstrument quiet = instrumentWith(QStringLiteral("r:75"), 0.0);
    // A normal reading is half the difference of two words, so it moves in steps of 0.5. The bound
    // below allows 0.5 each for the real and imaginary parts, about 0.707 together.
    quiet.feed(command);
    for (int i = 0; i < quiet.lastSweep().points; ++i)
        ASSERT_LE(std::abs(quiet.lastSweep().readings[i] - quiet.lastSweep().modelReadings[i]), 0.5 * std::sqrt(2.0));
}

}  // namespace
}  // namespace corvane

// FindRHO against an independent implementation: scikit-rf's one-port calibration with ideal open,
// short and load standards, run by Debian's python3.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <complex>
#include <random>
#include <vector>

#include "math/measurement_math.h"

namespace corvane {
namespace {

// One calibration set plus the reading of the device under test. The order open, short, load, dut
// is also the column order of the file handed to Python.
struct Readings {
    std::complex<double> open, shortR, load, dut;
};

// Readings of a bridge with random directivity, source match and tracking, in A/D units.
std::vector<Readings> randomReadings(int count) {
    std::mt19937_64 rng(20261230);
    std::uniform_real_distribution<double> u(-1, 1);
    auto c = [&](double scale) { return std::complex<double>(u(rng), u(rng)) * scale; };
    std::vector<Readings> all;
    for (int i = 0; i < count; ++i) {
        // The tracking's real part stays between 1000 and 31000, so open and short never read
        // alike. |e11| is at most about 0.42, which keeps 1 - e11·g away from zero for |g| up to
        // 1.
        const auto e00 = c(2000), e11 = c(0.3), tracking = c(15000) + 16000.0;
        auto measure = [&](std::complex<double> g) { return e00 + tracking * g / (1.0 - e11 * g); };
        std::complex<double> g = c(1);
        // c(1) fills a square whose corners lie outside the unit circle. Such a g is scaled to
        // magnitude 1/1.01, about 0.99, as with 0.9+0.9j.
        if (std::abs(g) > 1) g /= std::abs(g) * 1.01;
        all.push_back({measure(1), measure(-1), measure(0), measure(g)});
    }
    // An open reading that is the exact negative of the short reading.
    all.push_back({{9000, 1500}, {-9000, -1500}, {120, -40}, {2500, 3000}});
    all.push_back({{1, 0}, {-1, 0}, {0, 0}, {0.25, -0.5}});  // the ideal bridge
    return all;
}

TEST(SkrfInterop, FindRHOAgreesWithScikitRfOnePortCalibration) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto readings = randomReadings(500);
    const QString in = dir.filePath("readings.txt"), out = dir.filePath("gamma.txt");
    {
        // Leaving this block destroys the stream and then the file, which flushes the text to disk
        // before Python opens it.
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream s(&f);
        // 17 significant digits bring a double back unchanged, so both sides calibrate from
        // identical readings.
        s.setRealNumberPrecision(17);
        for (const auto& r : readings)
            s << r.open.real() << ' ' << r.open.imag() << ' ' << r.shortR.real() << ' ' << r.shortR.imag() << ' '
              << r.load.real() << ' ' << r.load.imag() << ' ' << r.dut.real() << ' ' << r.dut.imag() << '\n';
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CORVANE_SKRF_ONE_PORT_SCRIPT), in, out});
    // False if Python could not start or is still running after two minutes.
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream s(&f);
    double maxError = 0;
    for (const auto& r : readings) {
        // Results are matched to readings by position alone; a short or malformed output file
        // shows up in the stream status.
        double re = 0, im = 0;
        s >> re >> im;
        ASSERT_EQ(s.status(), QTextStream::Ok);
        auto cpx = [](std::complex<double> z) { return Cpx(z.real(), z.imag()); };
        const TComplex g = FindRHO(cpx(r.open), cpx(r.shortR), cpx(r.load), cpx(r.dut));
        const double error =
            std::abs(std::complex<double>(static_cast<double>(g.re) - re, static_cast<double>(g.im) - im));
        // An absolute limit suffices because the Γ values here have magnitudes of about 1 or less.
        EXPECT_LE(error, 1e-9) << "readings " << r.dut << " against skrf " << re << "," << im;
        maxError = std::max(maxError, error);
    }
    RecordProperty("max_abs_error", std::to_string(maxError));
}

}  // namespace
}  // namespace corvane

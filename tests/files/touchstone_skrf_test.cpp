// scikit-rf, an independent Touchstone reader, must read every file the writers produce and find
// the values of the sweep in it.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <complex>

#include "files/touchstone_writer.h"

namespace corvane {
namespace {

// The largest distance accepted between a value written and the value read back. Rounding to 8
// decimals moves a number by at most 0.5e-8, so the real and imaginary parts together are off by
// about 0.71e-8 at worst, which stays below this limit.
constexpr double kTolerance = 1e-8;
// Counts steps, not points: indices 0 to 100 are all filled and written, which makes 101 points.
constexpr int kSteps = 100;

// What scikit-rf understood of a file.
struct SkrfReading {
    int ports = 0;
    double z0Min = 0, z0Max = 0;
    std::vector<double> freqHz;
    std::vector<std::vector<std::complex<double>>> s;  // per frequency: S11 (, S21, S12, S22)
};

// Runs the script in a Python process and parses what it prints: one head line of five fields, of
// which fields 1, 3 and 4 are used, then one line per frequency. The checks are EXPECT and not
// ASSERT because ASSERT needs a function returning void, so after a failure the caller still gets
// a partly filled reading.
SkrfReading readWithSkrf(const QString& path) {
    SkrfReading reading;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CORVANE_SKRF_SCRIPT), path});
    // The limit is in milliseconds, so two minutes. A process that could not be started gives
    // false as well.
    const bool finished = python.waitForFinished(120000);
    const QByteArray errors = python.readAllStandardError();
    EXPECT_TRUE(finished) << "scikit-rf did not finish";
    EXPECT_EQ(python.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(python.exitCode(), 0) << errors.toStdString();
    // Skipping empty parts keeps the newline at the end of the output from counting as one more
    // point.
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Without this return, lines[0] below would index an empty list.
    if (lines.isEmpty()) {
        ADD_FAILURE() << "no output from scikit-rf: " << errors.toStdString();
        return reading;
    }
    const QStringList head = lines[0].split(' ');
    EXPECT_EQ(head.size(), 5) << lines[0].toStdString();
    // value() yields an empty string for a missing field, which converts to 0, so a short head
    // line fails the checks instead of reading out of range.
    reading.ports = head.value(1).toInt();
    reading.z0Min = head.value(3).toDouble();
    reading.z0Max = head.value(4).toDouble();
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QStringList fields = lines[k].split(' ');
        // A frequency plus two numbers per parameter: 3 fields for one port, 9 for two ports.
        EXPECT_EQ(fields.size(), 1 + 2 * reading.ports * reading.ports) << lines[k].toStdString();
        reading.freqHz.push_back(fields.value(0).toDouble());
        std::vector<std::complex<double>> values;
        for (qsizetype f = 1; f + 1 < fields.size(); f += 2)
            values.emplace_back(fields[f].toDouble(), fields[f + 1].toDouble());
        reading.s.push_back(std::move(values));
    }
    return reading;
}

// Expected contents per point: frequency in MHz and S11 (, S21, S12, S22).
struct Expected {
    // In MHz as in the sweep record, while SkrfReading holds Hz; expectSameValues converts.
    std::vector<double> freqMHz;
    std::vector<std::vector<SValue>> s;
};

// An ASSERT that fails in here ends only this helper, and the calling test goes on with its next
// file. The trace adds the file name to each failure message.
void expectSameValues(const SkrfReading& reading, const Expected& expected, int ports, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(reading.ports, ports);
    EXPECT_EQ(reading.z0Min, 50.0);
    EXPECT_EQ(reading.z0Max, 50.0);
    // Both sizes must agree before the loop, which indexes the reading with positions taken from
    // the expected lists.
    ASSERT_EQ(reading.freqHz.size(), expected.freqMHz.size());
    ASSERT_EQ(reading.s.size(), expected.s.size());
    for (std::size_t k = 0; k < expected.freqMHz.size(); ++k) {
        EXPECT_NEAR(reading.freqHz[k] / 1e6, expected.freqMHz[k], kTolerance) << "point " << k;
        ASSERT_EQ(reading.s[k].size(), expected.s[k].size());
        for (std::size_t p = 0; p < expected.s[k].size(); ++p) {
            const std::complex<double> want(static_cast<double>(expected.s[k][p].real()),
                                            static_cast<double>(expected.s[k][p].imag()));
            // The absolute value of the complex difference bounds the errors of both parts at
            // once, and needs no special case for angles that wrap at 180 degrees.
            EXPECT_LT(std::abs(reading.s[k][p] - want), kTolerance)
                << "point " << k << " parameter " << p << ": read " << reading.s[k][p] << ", written " << want;
        }
    }
}

class SkrfInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test writes into a
        // missing folder.
        ASSERT_TRUE(dir.isValid());
        // A sweep 1 ... 200 MHz of a series RLC load (rho around the whole Smith chart) and a
        // low-pass transmission path, both with phases of every quadrant.
        MeasDataType& m = session->MeasData;
        for (int i = 0; i <= kSteps; ++i) {
            // The last point, i = 100, lies at 1 + 100 * 1.99 = 200 MHz.
            const Extended f = 1.0L + i * 1.99L;
            m.Freq[i] = static_cast<double>(f);
            const Extended w = 2 * 3.14159265358979323846L * f * 1e6L;
            // 27 ohms in series with 1.2 uH and 47 pF. Resonance is near 21.2 MHz, between points
            // 10 and 11, so the imaginary part is negative below it and positive above it.
            const std::complex<Extended> z(27.0L, w * 1.2e-6L - 1.0L / (w * 47e-12L));
            const std::complex<Extended> rho = (z - 50.0L) / (z + 50.0L);
            m.RhoReIm[0][i] = rho.real();
            m.RhoReIm[1][i] = rho.imag();
            // A first-order low pass with its corner at 40 MHz, where the magnitude is 0.707 and
            // the phase -45 degrees.
            const std::complex<Extended> s21 = 1.0L / (1.0L + std::complex<Extended>(0, f / 40.0L));
            // The delay turns the phase by -f/15 radians and leaves the magnitude alone. At 200
            // MHz that is -13.3 radians, more than two full turns.
            const std::complex<Extended> delayed = s21 * std::polar(1.0L, -f / 15.0L);
            m.RHOTra[0][i] = delayed.real();
            m.RHOTra[1][i] = delayed.imag();
        }
        header = TouchstoneHeader::stamped("1.0.0.0", "Interop", "RLC; test", "scikit-rf reads this",
                                           QDateTime(QDate(2026, 12, 30), QTime(4, 30)),
                                           QLocale(QLocale::German, QLocale::Germany));
    }

    // The file is closed when it goes out of scope at the return, so its contents are flushed
    // before another process opens the path.
    QString write(const QString& name, const std::function<Status(QIODevice&)>& writer) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const Status result = writer(file);
        EXPECT_TRUE(result) << result.error().toStdString();
        return path;
    }

    Expected onePort(bool transmission) const {
        Expected e;
        e.freqMHz = sweepFrequencies(session->MeasData, kSteps);
        for (SValue v : transmission ? transmissionValues(session->MeasData, kSteps)
                                     : reflectionValues(session->MeasData, kSteps)) {
            e.s.push_back({v});
        }
        return e;
    }

    std::unique_ptr<Session> session = Session::create();
    TouchstoneHeader header;
    // Removes the folder and the files in it when the fixture is destroyed at the end of each
    // test.
    QTemporaryDir dir;
};

// The magnitude/angle and the real/imaginary file of S11 are held against the same complex values,
// so the reader has to convert both notations to one result. The S21 file also reads as one port,
// with the transmission in the only parameter slot.
TEST_F(SkrfInteropTest, ReadsEveryOnePortForm) {
    const struct {
        S1pForm form;
        const char* name;
        bool transmission;
    } forms[] = {
        {S1pForm::S11MagnitudeAngle, "s11_ma.s1p", false},
        {S1pForm::S11RealImaginary, "s11_ri.s1p", false},
        {S1pForm::S21MagnitudeAngle, "s21_ma.s1p", true},
    };
    for (const auto& f : forms) {
        const QString path =
            write(f.name, [&](QIODevice& out) { return writeS1p(out, header, session->MeasData, kSteps, f.form); });
        expectSameValues(readWithSkrf(path), onePort(f.transmission), 1, f.name);
    }
}

TEST_F(SkrfInteropTest, ReadsTheTwoPortFileInTouchstoneOrder) {
    // First pass: S11 and S21; second pass with the device mirrored: its reflection is S22, its
    // transmission S12. The second pass gets values of its own so any swap of columns shows.
    TwoPortLists lists;
    lists.freq = sweepFrequencies(session->MeasData, kSteps);
    lists.s11 = reflectionValues(session->MeasData, kSteps);
    lists.s21 = transmissionValues(session->MeasData, kSteps);
    for (std::size_t i = 0; i < lists.freq.size(); ++i) {
        // Scaled to 80 % and turned by 2 radians, so S22 differs from S11 in both magnitude and
        // angle.
        lists.s22.push_back(lists.s11[i] * std::polar(0.8L, 2.0L));
        lists.s12.push_back(std::conj(lists.s21[i]) * 0.5L);
    }
    const QString path = write("dut.s2p", [&](QIODevice& out) { return writeS2p(out, header, lists); });

    Expected e;
    e.freqMHz = lists.freq;
    for (std::size_t i = 0; i < lists.freq.size(); ++i)
        e.s.push_back({lists.s11[i], lists.s21[i], lists.s12[i], lists.s22[i]});
    expectSameValues(readWithSkrf(path), e, 2, "dut.s2p");
}

}  // namespace
}  // namespace corvane

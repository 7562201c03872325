// The Touchstone reader on files others write: our own writers, and scikit-rf, an independent
// implementation, in every form and frequency unit it writes.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "files/touchstone_reader.h"
#include "files/touchstone_writer.h"

namespace corvane {
namespace {

// Well below the 1e-8 step of the written decimals, so a value that is one step off fails.
constexpr double kTolerance = 1e-9;
// Counts the steps, not the points: indexes run from 0 to kSteps inclusive, which gives 201
// points.
constexpr int kSteps = 200;

// Values on the grid of 8 decimals the writers print, so that what is written is exact.
Extended onGrid(Extended v) { return std::round(v * 1e8L) / 1e8L; }

// std::polar takes radians, hence the conversion. It works in Extended, so the rounding to double
// happens only at the comparison.
SValue fromPolarDegrees(Extended magnitude, Extended degrees) {
    return std::polar(magnitude, degrees * std::numbers::pi_v<Extended> / 180);
}

// Writes a known sweep into memory, reads it back and compares. The expected values stay in the
// fixture, apart from the session that the writers take their data from.
class WriterRoundTrip : public ::testing::Test {
protected:
    // Only the frequencies go into the session here. Each test places the S-parameters where the
    // writer it calls looks for them.
    void SetUp() override {
        // A sweep 0.01 ... 1500 MHz whose magnitudes and angles (for the MA files) or real and
        // imaginary parts (for the RI file) lie on the grid, angles in every quadrant.
        MeasDataType& m = session->MeasData;
        for (int i = 0; i <= kSteps; ++i) {
            // The first point is set apart because i * 7.5 would give 0 MHz there; the last, 200 *
            // 7.5, is 1500 MHz.
            m.Freq[i] = static_cast<double>(onGrid(i == 0 ? 0.01L : i * 7.5L));
            magnitude.push_back(onGrid(0.999L * std::fabs(std::sin(i * 0.37L))));
            // Runs from -179.5 to 174.5 degrees, so no angle passes 180 and has to be wrapped.
            degrees.push_back(onGrid(-179.5L + i * 1.77L));
        }
    }

    // Pairs each magnitude with the angle `shift` places further on, starting over at the end.
    // Lists made with different shifts have equal magnitudes but different angles, so a reader or
    // writer that mixes up two parameters is caught. With shift 5 the first angle is -179.5 + 5 *
    // 1.77 = -170.65 degrees.
    std::vector<SValue> gridPolar(int shift) const {
        std::vector<SValue> values;
        for (std::size_t i = 0; i < magnitude.size(); ++i)
            values.push_back(fromPolarDegrees(magnitude[i], degrees[(i + shift) % degrees.size()]));
        return values;
    }

    // Runs a writer on a memory buffer and returns its bytes. It uses EXPECT rather than ASSERT
    // because ASSERT can only be used in functions that return void; after a failed write the
    // caller still gets whatever was written.
    static QByteArray written(const std::function<Status(QIODevice&)>& write) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const Status result = write(buffer);
        EXPECT_TRUE(result) << result.error().toStdString();
        return buffer.data();
    }

    // Compares the distance in the complex plane, which covers both parts at once and doesn't
    // depend on how an angle is expressed. The size check stops this helper before it could index
    // past the end, but the calling test goes on.
    static void expectNear(const std::vector<SParameter>& read, const std::vector<SValue>& want, const char* what) {
        ASSERT_EQ(read.size(), want.size()) << what;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const SParameter w(static_cast<double>(want[i].real()), static_cast<double>(want[i].imag()));
            EXPECT_LT(std::abs(read[i] - w), kTolerance) << what << " point " << i << ": " << read[i] << " vs " << w;
        }
    }

    // Here too the count is asserted first, since the loop indexes the read frequencies up to
    // kSteps.
    void expectFrequencies(const TouchstoneData& data) const {
        ASSERT_EQ(data.points(), kSteps + 1);
        for (int i = 0; i <= kSteps; ++i) EXPECT_NEAR(data.freqMHz[i], session->MeasData.Freq[i], kTolerance);
    }

    std::unique_ptr<Session> session = Session::create();
    std::vector<Extended> magnitude, degrees;
    const TouchstoneHeader header{"1.0.0.7", "Round trip", "Dipole", "", "30.12.26", "14:05:09"};
};

TEST_F(WriterRoundTrip, ReadsEveryOnePortFormOfOurWriter) {
    MeasDataType& m = session->MeasData;
    const std::vector<SValue> rho = gridPolar(0), s21 = gridPolar(17);
    // Both arrays are filled with different data before any file is written, so a form that takes
    // its values from the wrong one doesn't match.
    for (int i = 0; i <= kSteps; ++i) {
        m.RhoReIm[0][i] = rho[i].real(), m.RhoReIm[1][i] = rho[i].imag();
        m.RHOTra[0][i] = s21[i].real(), m.RHOTra[1][i] = s21[i].imag();
    }
    // The angle forms come first because the block after the loop overwrites RhoReIm with other
    // values.
    for (const auto& [form, want] : {std::pair{S1pForm::S11MagnitudeAngle, rho}, {S1pForm::S21MagnitudeAngle, s21}}) {
        const Result<TouchstoneData> read =
            readTouchstone(written([&](QIODevice& out) { return writeS1p(out, header, m, kSteps, form); }), 1);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read->referenceOhms, 50);
        expectFrequencies(*read);
        expectNear(read->s11, want, "magnitude and angle");
    }

    // Real and imaginary parts on the grid themselves.
    std::vector<SValue> ri;
    // Parts computed from a magnitude and an angle lie between the grid points. Printed with 8
    // decimals they could be off by 5e-9, more than the tolerance, so they are rounded before they
    // are stored and compared.
    for (int i = 0; i <= kSteps; ++i) {
        ri.emplace_back(onGrid(rho[i].real()), onGrid(rho[i].imag()));
        m.RhoReIm[0][i] = ri.back().real(), m.RhoReIm[1][i] = ri.back().imag();
    }
    const Result<TouchstoneData> read = readTouchstone(
        written([&](QIODevice& out) { return writeS1p(out, header, m, kSteps, S1pForm::S11RealImaginary); }), 1);
    ASSERT_TRUE(read) << read.error().toStdString();
    expectFrequencies(*read);
    expectNear(read->s11, ri, "real and imaginary");
}

// Four different shifts make the lists distinguishable, so swapped S21 and S12 columns would fail
// even though all magnitudes agree.
TEST_F(WriterRoundTrip, ReadsOurTwoPortFileInTouchstoneOrder) {
    TwoPortLists lists;
    lists.freq = sweepFrequencies(session->MeasData, kSteps);
    lists.s11 = gridPolar(0);
    lists.s21 = gridPolar(5);
    lists.s12 = gridPolar(11);
    lists.s22 = gridPolar(23);
    const Result<TouchstoneData> read =
        readTouchstone(written([&](QIODevice& out) { return writeS2p(out, header, lists); }), 2);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->ports, 2);
    expectFrequencies(*read);
    expectNear(read->s11, lists.s11, "S11");
    expectNear(read->s21, lists.s21, "S21");
    expectNear(read->s12, lists.s12, "S12");
    expectNear(read->s22, lists.s22, "S22");
}

// What scikit-rf wrote: per file its name, ports, reference and the values it holds.
struct SkrfFile {
    QString name;
    int ports = 0;
    double z0 = 0;
    std::vector<double> freqHz;
    std::vector<std::vector<SParameter>> s;  // per point: S11 (, S21, S12, S22)
};

// Runs the script with the target folder as its argument and parses its standard output. A line
// starting with "file" opens a new entry, and the lines after it are points of that entry: a
// frequency, then pairs of real and imaginary part. Failures are recorded but don't stop the
// function, so the caller has to check the number of files.
std::vector<SkrfFile> writeWithSkrf(const QString& folder) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CORVANE_SKRF_WRITE_SCRIPT), folder});
    // Waits up to two minutes, as starting Python and its libraries can be slow.
    const bool finished = python.waitForFinished(120000);
    const QByteArray errors = python.readAllStandardError();
    EXPECT_TRUE(finished) << "scikit-rf did not finish";
    EXPECT_EQ(python.exitCode(), 0) << errors.toStdString();
    std::vector<SkrfFile> files;
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ');
        if (fields.value(0) == QLatin1String("file")) {
            // Name, ports and reference are the fields 1, 3 and 5; the ones between are passed
            // over. value() gives an empty string for a missing field, so a short line yields
            // zeros instead of an index out of range.
            files.push_back({fields.value(1), fields.value(3).toInt(), fields.value(5).toDouble(), {}, {}});
            continue;
        }
        // back() on an empty vector is undefined, so a point without a file line ends the parsing.
        if (files.empty()) {
            ADD_FAILURE() << "values before a file line: " << line.toStdString();
            break;
        }
        SkrfFile& file = files.back();
        // One frequency and two numbers per parameter: 3 fields for one port, 9 for two.
        EXPECT_EQ(fields.size(), 1 + 2 * file.ports * file.ports) << line.toStdString();
        file.freqHz.push_back(fields.value(0).toDouble());
        std::vector<SParameter> values;
        // The f + 1 condition leaves out an odd last field instead of reading past the list.
        for (qsizetype f = 1; f + 1 < fields.size(); f += 2)
            values.emplace_back(fields[f].toDouble(), fields[f + 1].toDouble());
        file.s.push_back(std::move(values));
    }
    return files;
}

TEST(SkrfFiles, ReadsEveryFormAndUnitScikitRfWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<SkrfFile> files = writeWithSkrf(dir.path());
    // Also keeps the test from passing with nothing checked when the script failed and the list is
    // empty.
    ASSERT_EQ(files.size(), 24u);  // 1 and 2 ports, RI MA DB, Hz kHz MHz GHz
    for (const SkrfFile& want : files) {
        SCOPED_TRACE(want.name.toStdString());
        QFile file(dir.filePath(want.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const Result<TouchstoneData> read = readTouchstone(file, touchstonePortsOf(want.name));
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read->ports, want.ports);
        EXPECT_EQ(read->referenceOhms, want.z0);
        ASSERT_EQ(read->points(), static_cast<int>(want.freqHz.size()));
        for (std::size_t k = 0; k < want.freqHz.size(); ++k) {
            // The script reports Hz and the reader gives MHz. The tolerance grows with the
            // frequency, because values up to GHz size can't be held to one absolute limit.
            EXPECT_NEAR(read->freqMHz[k], want.freqHz[k] / 1e6, kTolerance * read->freqMHz[k]) << "point " << k;
            // Puts the reader's separate lists into the order of SkrfFile::s, so one loop can
            // compare them.
            const std::vector<SParameter> got =
                want.ports == 1 ? std::vector<SParameter>{read->s11[k]}
                                : std::vector<SParameter>{read->s11[k], read->s21[k], read->s12[k], read->s22[k]};
            ASSERT_EQ(got.size(), want.s[k].size());
            for (std::size_t p = 0; p < got.size(); ++p) {
                EXPECT_LT(std::abs(got[p] - want.s[k][p]), kTolerance)
                    << "point " << k << " parameter " << p << ": " << got[p] << " instead of " << want.s[k][p];
            }
        }
    }
}

}  // namespace
}  // namespace corvane

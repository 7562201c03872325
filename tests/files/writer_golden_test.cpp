// The writers' files, byte for byte, for sweeps full of awkward values. The golden files beside
// this test were written by the writers before their number formatting was made fast; any change
// of a single byte in any writer's output fails here.
//
// To write the files of the current code into a folder instead (only when a format is meant to
// change): CORVANE_WRITE_GOLDEN=/some/folder files_writer_golden_test

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <functional>
#include <limits>

#include "files/awkward_values.h"
#include "files/csv_export.h"
#include "files/touchstone_writer.h"

namespace corvane {
namespace {

using testing::awkwardFiniteValues;
using testing::awkwardValues;

// The decimal separator comes first, then the one between fields. The two have to differ, which is
// why the decimal comma goes with a semicolon.
constexpr CsvSeparators kPoint{QLatin1Char('.'), QLatin1Char(',')};
constexpr CsvSeparators kComma{QLatin1Char(','), QLatin1Char(';')};
// The Arabic decimal separator, which a locale may hand us: two bytes in UTF-8.
constexpr CsvSeparators kArabic{QChar(0x066B), QLatin1Char(',')};

// A value list spread over the record: array number `column` starts `column * 7` places further on,
// so every array sees every value and a row mixes different ones.
class Spread {
public:
    // The list must not be empty: lastPoint() would be -1 and at() would take a remainder by zero.
    explicit Spread(std::vector<Extended> values) : m_values(std::move(values)) {}
    int lastPoint() const { return static_cast<int>(m_values.size()) - 1; }
    // The index wraps around the end of the list. With 20 values, for example, column 3 starts at
    // 21 % 20 = 1.
    Extended at(int column, int i) const { return m_values[(i + column * 7) % m_values.size()]; }

private:
    std::vector<Extended> m_values;
};

// Anything that is not finite as a double, including a long double too large for it, becomes
// 1e300, whatever its sign.
double asFiniteDouble(Extended v) {
    const double d = static_cast<double>(v);
    return std::isfinite(d) ? d : 1e300;
}

// Columns are handed out in the order of the calls: 0 to the frequencies, 1 and 2 to RhoReIm, 3
// and 4 to RHOTra, 5 to 14 to the reference arrays and 15 to 23 to the derived ones. The golden
// files depend on this order, so an array added in the middle would shift the values of those
// after it.
void fill(MeasDataType& m, const Spread& spread, bool finiteFrequencies) {
    int column = 0;
    auto next = [&] { return column++; };
    const int last = spread.lastPoint();
    // files() reads this back as the last point to write, so every value of the list is used.
    m.Header.Steps = last;
    auto arrayOf = [&](auto& array) {
        const int c = next();
        for (int i = 0; i <= last; ++i) array[i] = spread.at(c, i);
    };
    const int freqColumn = next();
    for (int i = 0; i <= last; ++i) {
        const Extended v = spread.at(freqColumn, i);
        // For the CSV session the plain cast lets infinities and NaN through to the frequencies.
        m.Freq[i] = finiteFrequencies ? asFiniteDouble(v) : static_cast<double>(v);
    }
    for (auto* reIm : {&m.RhoReIm, &m.RHOTra}) {
        arrayOf((*reIm)[0]);
        arrayOf((*reIm)[1]);
    }
    for (auto* reIm : {&m.RefOpen, &m.RefShort, &m.RefLoad, &m.TraOpen, &m.TraThrough}) {
        arrayOf((*reIm)[0]);
        arrayOf((*reIm)[1]);
    }
    for (auto* array : {&m.SWR, &m.RL, &m.PhaseRL, &m.R, &m.X, &m.Z, &m.PhaseZ, &m.TL, &m.PhaseTL}) arrayOf(*array);
}

TouchstoneHeader goldenHeader() {
    // The project text is UTF-8 with letters outside ASCII. Its literal is split before the "e"
    // because a hex escape takes in every hex digit that follows, and "e" is one.
    return {QStringLiteral("1.0.0.7"),
            QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                              "e \xce\xa9"),
            QStringLiteral("Balun\r\nline two"),
            QStringLiteral("ties; and \"quotes\""),
            QStringLiteral("30.12.26"),
            QStringLiteral("14:05:09")};
}

struct GoldenFile {
    const char* name;
    std::function<Status(QIODevice&)> write;
};

class WriterGoldenTest : public ::testing::Test {
protected:
    // The Touchstone writers refuse values that are not finite, so they get a session of their
    // own, while the CSV writers run on the full set of awkward values.
    void SetUp() override {
        fill(finite->MeasData, Spread(awkwardFiniteValues()), true);
        fill(any->MeasData, Spread(awkwardValues()), false);
        const Spread spread(awkwardFiniteValues());
        for (int i = 0; i <= spread.lastPoint(); ++i) {
            // The columns match those of fill(): 0 for the frequency, 1 and 2 for S11, 3 and 4 for
            // S21. S12 and S22 continue with 5 to 8.
            lists.freq.push_back(asFiniteDouble(spread.at(0, i)));
            lists.s11.emplace_back(spread.at(1, i), spread.at(2, i));
            lists.s21.emplace_back(spread.at(3, i), spread.at(4, i));
            lists.s12.emplace_back(spread.at(5, i), spread.at(6, i));
            lists.s22.emplace_back(spread.at(7, i), spread.at(8, i));
        }
    }

    // The callbacks refer to the sessions and lists of the fixture, so they may run only while it
    // exists. The header is local to this function and is therefore captured by value.
    std::vector<GoldenFile> files() const {
        const MeasDataType& f = finite->MeasData;
        const MeasDataType& a = any->MeasData;
        const int fLast = f.Header.Steps;
        const int aLast = a.Header.Steps;
        const TouchstoneHeader h = goldenHeader();
        return {
            {"s11_ma.s1p",
             [&f, fLast, h](QIODevice& o) { return writeS1p(o, h, f, fLast, S1pForm::S11MagnitudeAngle); }},
            {"s11_ri.s1p",
             [&f, fLast, h](QIODevice& o) { return writeS1p(o, h, f, fLast, S1pForm::S11RealImaginary); }},
            {"s21_ma.s1p",
             [&f, fLast, h](QIODevice& o) { return writeS1p(o, h, f, fLast, S1pForm::S21MagnitudeAngle); }},
            {"two_port.s2p", [this, h](QIODevice& o) { return writeS2p(o, h, lists); }},
            {"rho_point.csv", [&a, aLast](QIODevice& o) { return ExportRHO(o, a, aLast, kPoint); }},
            {"rho_comma.csv", [&a, aLast](QIODevice& o) { return ExportRHO(o, a, aLast, kComma); }},
            {"rho_arabic.csv", [&a, aLast](QIODevice& o) { return ExportRHO(o, a, aLast, kArabic); }},
            {"rxz_point.csv", [&a, aLast](QIODevice& o) { return ExportXRZ(o, a, aLast, kPoint); }},
            {"rxz_comma.csv", [&a, aLast](QIODevice& o) { return ExportXRZ(o, a, aLast, kComma); }},
            {"all_reflection.csv",
             [&a, aLast](QIODevice& o) { return ExportAll(o, a, aLast, AllDataLayout::Reflection, kComma); }},
            {"all_transmission.csv",
             [&a, aLast](QIODevice& o) { return ExportAll(o, a, aLast, AllDataLayout::Transmission, kPoint); }},
            {"zplot.csv", [&a](QIODevice& o) { return RefExport2Zplot(o, a); }},
        };
    }

    std::unique_ptr<Session> finite = Session::create();
    std::unique_ptr<Session> any = Session::create();
    TwoPortLists lists;
};

// A refused write is reported here but does not stop the test; the bytes written so far are still
// returned.
QByteArray written(const GoldenFile& file) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const Status result = file.write(buffer);
    EXPECT_TRUE(result) << file.name << ": " << result.error().toStdString();
    return buffer.data();
}

// Line number (from 1) and both texts of the first line that differs, for a readable failure.
std::string firstDifference(const QByteArray& want, const QByteArray& got) {
    const QList<QByteArray> a = want.split('\n');
    const QList<QByteArray> b = got.split('\n');
    // Runs to the end of the longer file. value() gives an empty line past the end of the shorter
    // one, so surplus lines show up as differences.
    for (qsizetype k = 0; k < std::max(a.size(), b.size()); ++k) {
        const QByteArray x = a.value(k), y = b.value(k);
        if (x != y)
            return "line " + std::to_string(k + 1) + "\n  golden: " + x.toStdString() +
                   "\n  now:    " + y.toStdString();
    }
    // Also reached when the texts differ only by a newline at the very end, since a missing line
    // and an empty one compare equal.
    return "no line differs";
}

TEST_F(WriterGoldenTest, EveryWriterWritesTheGoldenBytes) {
    // An empty variable counts the same as one that is not set.
    const QByteArray target = qgetenv("CORVANE_WRITE_GOLDEN");
    for (const GoldenFile& file : files()) {
        const QByteArray now = written(file);
        if (!target.isEmpty()) {
            // Creates missing parent folders too, and does no harm if the folder exists.
            QDir().mkpath(QString::fromLocal8Bit(target));
            QFile out(QDir(QString::fromLocal8Bit(target)).filePath(QLatin1String(file.name)));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_EQ(out.write(now), now.size());
            // In this mode nothing is compared, so a passing run says only that the files were
            // written.
            continue;
        }
        QFile golden(QDir(QStringLiteral(CORVANE_GOLDEN_DIR)).filePath(QLatin1String(file.name)));
        // A golden file that cannot be opened ends the test at once, while differing bytes below
        // let the remaining files be checked.
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << file.name;
        const QByteArray want = golden.readAll();
        // Comparing to a bool keeps GoogleTest from printing both files in full; the message shows
        // just the first differing line.
        EXPECT_TRUE(now == want) << file.name << ": " << firstDifference(want, now);
    }
}

}  // namespace
}  // namespace corvane

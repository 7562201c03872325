/*
 * Runs the CSV and Zplot exporters on a small sweep in memory and compares the resulting lines
 * with literal text. The fixture fills the first points of a session's record and opens a buffer;
 * a test adds the values it needs, exports, and splits the bytes into lines. Point counts are
 * inclusive last indexes, so a file has lastPoint + 2 lines: the header and points 0 to lastPoint.
 * Other tests pass bad counts and unusable devices and expect a failed Status.
 */
#include "files/csv_export.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "files/text_lines.h"

namespace corvane {
namespace {

using testing::crlfLines;

constexpr CsvSeparators kPoint{QLatin1Char('.'), QLatin1Char(',')};
// A decimal comma needs another field separator, or "14,2" would read as two fields.
constexpr CsvSeparators kComma{QLatin1Char(','), QLatin1Char(';')};

// Device that accepts the open but fails every write, like a full disk.
class FailingDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};

class CsvExportTest : public ::testing::Test {
protected:
    // The first index of RhoReIm picks the real (0) or imaginary (1) part, the second the point.
    // Point 2 gets a frequency and nothing else, and the tests rely on its other values being
    // zero: its line reads "14.4,0,0".
    void SetUp() override {
        buffer.open(QIODevice::WriteOnly);
        MeasDataType& m = session->MeasData;
        m.Freq[0] = 14.2;
        m.RhoReIm[0][0] = 0.5L;
        m.RhoReIm[1][0] = -0.25L;
        m.Freq[1] = 14.3;
        m.RhoReIm[0][1] = -0.000312L;
        m.RhoReIm[1][1] = 1.5e-6L;
        m.Freq[2] = 14.4;
    }

    // Fields of data line `line` (0 = the header) of what was written.
    QStringList fields(int line, QChar separator) const {
        return crlfLines(buffer.data()).value(line).split(separator);
    }

    std::unique_ptr<Session> session = Session::create();
    QBuffer buffer;
};

TEST_F(CsvExportTest, RhoFileFollowsTheDecimalSeparator) {
    // The 2 is the last point, not a count, so three data lines follow the header. Small values
    // show both notations: -0.000312 stays in plain decimals, while 1.5e-6 turns into "1.5E-6".
    ASSERT_TRUE(ExportRHO(buffer, session->MeasData, 2, kComma));
    EXPECT_EQ(crlfLines(buffer.data()),
              QStringList({"Freq;Re;Im", "14,2;0,5;-0,25", "14,3;-0,000312;1,5E-6", "14,4;0;0"}));

    QBuffer point;
    point.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ExportRHO(point, session->MeasData, 2, kPoint));
    EXPECT_EQ(crlfLines(point.data()),
              QStringList({"Freq,Re,Im", "14.2,0.5,-0.25", "14.3,-0.000312,1.5E-6", "14.4,0,0"}));
}

TEST_F(CsvExportTest, RXFileHasNoZColumnAndRoundsToDoublePrecision) {
    // An extended value just above a rounding boundary at 15 digits whose nearest double lies below it.
    session->MeasData.R[0] = 1.6220705675907350035L;
    session->MeasData.X[0] = -50.0L;
    ASSERT_TRUE(ExportXRZ(buffer, session->MeasData, 0, kPoint));
    // The exporter's text ends in 073 because the value goes through double, which lies just below
    // the rounding boundary. Formatting the extended value directly, as the next check does,
    // rounds up to 074. Dropping the step through double would change the file.
    EXPECT_EQ(crlfLines(buffer.data()), QStringList({"Freq,R,X", "14.2,1.62207056759073,-50"}));
    EXPECT_EQ(formatGeneral(session->MeasData.R[0], QLatin1Char('.')), QLatin1String("1.62207056759074"));
}

TEST_F(CsvExportTest, AllDataLayoutsNameAndOrderEveryArray) {
    // Each array gets its own value at point 1, so a swapped column shows up.
    MeasDataType& m = session->MeasData;
    // Reflection values equal their column number, counted from 1. The transmission arrays below
    // hold 100 plus their column number, so a value from the wrong set stands out as well as a
    // swapped column.
    m.Freq[1] = 1;
    m.RhoReIm[0][1] = 2, m.RhoReIm[1][1] = 3;
    m.RefOpen[0][1] = 4, m.RefOpen[1][1] = 5;
    m.RefShort[0][1] = 6, m.RefShort[1][1] = 7;
    m.RefLoad[0][1] = 8, m.RefLoad[1][1] = 9;
    m.SWR[1] = 10, m.R[1] = 11, m.X[1] = 12, m.Z[1] = 13, m.PhaseZ[1] = 14, m.RL[1] = 15, m.PhaseRL[1] = 16;
    m.RHOTra[0][1] = 102, m.RHOTra[1][1] = 103;
    m.TraOpen[0][1] = 104, m.TraOpen[1][1] = 105;
    m.TraThrough[0][1] = 106, m.TraThrough[1][1] = 107;
    m.TL[1] = 108, m.PhaseTL[1] = 109;

    const int lastPoint = 5;
    ASSERT_TRUE(ExportAll(buffer, m, lastPoint, AllDataLayout::Reflection, kComma));
    const QStringList reflection = crlfLines(buffer.data());
    ASSERT_EQ(reflection.size(), lastPoint + 2);
    EXPECT_EQ(reflection[0],
              "Freq;RHORe;RHOIm;RefOpenRe;RefOpenIm;RefShortRe;RefShortIm;RefLoadRe;RefLoadIm;SWR;R;X;Z;PhaseZ;RL;"
              "PhaseRL");
    for (const QString& line : reflection) EXPECT_EQ(line.split(';').size(), 16) << line.toStdString();
    // Index 2 is point 1, since index 0 is the header and index 1 is point 0.
    EXPECT_EQ(reflection[2], "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16");

    QBuffer transmission;
    transmission.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ExportAll(transmission, m, lastPoint, AllDataLayout::Transmission, kPoint));
    const QStringList lines = crlfLines(transmission.data());
    ASSERT_EQ(lines.size(), lastPoint + 2);
    EXPECT_EQ(lines[0],
              "Freq,TransmissionRHORe,TransmissionRHOIm,TraOpenRe,TraOpenIm,TraThroughRe,TraThroughIm,TL,"
              "PhaseTL");
    for (const QString& line : lines) EXPECT_EQ(line.split(',').size(), 9) << line.toStdString();
    EXPECT_EQ(lines[2], "1,102,103,104,105,106,107,108,109");
}

TEST_F(CsvExportTest, WritesPointsZeroToLastPointOfTheLargestSweep) {
    // kMaxSteps is itself a valid index, so the largest sweep has kMaxSteps + 1 points. A loop
    // that stopped one short would lose this 200.
    session->MeasData.Freq[kMaxSteps] = 200;
    ASSERT_TRUE(ExportRHO(buffer, session->MeasData, kMaxSteps, kPoint));
    const QStringList lines = crlfLines(buffer.data());
    ASSERT_EQ(lines.size(), kMaxSteps + 2);
    EXPECT_EQ(lines.last(), "200,0,0");
}

TEST_F(CsvExportTest, RefusesAStepCountOutsideTheRecordAndWritesNothing) {
    // The two values just outside the accepted range 0 to kMaxSteps.
    for (int lastPoint : {-1, kMaxSteps + 1}) {
        const Status rho = ExportRHO(buffer, session->MeasData, lastPoint, kPoint);
        EXPECT_FALSE(rho);
        EXPECT_FALSE(rho.error().isEmpty());
        EXPECT_FALSE(ExportXRZ(buffer, session->MeasData, lastPoint, kPoint));
        EXPECT_FALSE(ExportAll(buffer, session->MeasData, lastPoint, AllDataLayout::Reflection, kPoint));
    }
    // This exporter takes no last point but reads Steps from the record, so the bad count has to
    // be planted there. The buffer is checked once after all the calls, so even a lone header
    // written by one of them would fail the test.
    session->MeasData.Header.Steps = kMaxSteps + 1;
    EXPECT_FALSE(RefExport2Zplot(buffer, session->MeasData));
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(CsvExportTest, WriteFailuresAreReported) {
    FailingDevice full;
    full.open(QIODevice::WriteOnly);
    // The device opens normally and fails at the write, so its own error string has to find its
    // way into the returned Status.
    const Status onFullDisk = ExportRHO(full, session->MeasData, 2, kPoint);
    ASSERT_FALSE(onFullDisk);
    EXPECT_TRUE(onFullDisk.error().contains("No space left on device")) << onFullDisk.error().toStdString();

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(RefExport2Zplot(readOnly, session->MeasData));
    QBuffer closed;
    EXPECT_FALSE(ExportAll(closed, session->MeasData, 2, AllDataLayout::Transmission, kPoint));
}

TEST_F(CsvExportTest, ZplotFileHasHertzPositiveReturnLossAndPointsToTheRecordsSteps) {
    MeasDataType& m = session->MeasData;
    m.Header.Steps = 3;
    m.RL[0] = -12.5L;
    m.PhaseRL[0] = -45.3L;
    m.RL[1] = 3.25L;  // a positive return loss stays as it is
    m.Freq[3] = 14.5;
    m.RL[3] = -20.5L;
    m.Freq[4] = 99;  // beyond Steps: not written
    const QLocale before;
    // German writes a decimal comma, which would break this comma-separated file. The old default
    // is put back before the first assertion, because a failing ASSERT leaves the test at once and
    // would pass the German locale on to later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // must not matter
    const Status result = RefExport2Zplot(buffer, m);
    QLocale::setDefault(before);
    ASSERT_TRUE(result);

    const QStringList lines = crlfLines(buffer.data());
    ASSERT_EQ(lines.size(), 1 + m.Header.Steps + 1);
    EXPECT_EQ(lines[0], "Frequency(Hz),Return Loss(dB),Phase(deg)");
    // 14.2 MHz becomes 14200000 Hz and a return loss of -12.5 dB loses its sign, while the phase
    // keeps its own.
    EXPECT_EQ(lines[1], "     14200000.0000000,     12.5000000000000,    -45.3000000000000");
    EXPECT_EQ(lines[2], "     14300000.0000000,     3.25000000000000,     0.00000000000000");
    EXPECT_EQ(lines[4], "     14500000.0000000,     20.5000000000000,     0.00000000000000");
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList values = lines[i].split(',');
        ASSERT_EQ(values.size(), 3) << lines[i].toStdString();
        // Splitting keeps the leading blanks, so the size covers the padding as well as the
        // digits.
        for (const QString& v : values) EXPECT_EQ(v.size(), kZplotFieldWidth) << lines[i].toStdString();
    }
}

}  // namespace
}  // namespace corvane

/*
 * Feeds the Touchstone reader small texts held in memory and checks either the points it returns
 * or the line and reason it gives for a refusal. Good and bad inputs sit in two tables, and adding
 * a case means adding a row. Expected frequencies are in MHz whatever unit the text uses, and
 * expected parameters are complex numbers, so different spellings of the same data share one
 * expectation. Devices and file names are tested apart, since they add conditions that a plain
 * text doesn't have: being open, having a size, and carrying the port count in the extension.
 */
#include "files/touchstone_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <string>

namespace corvane {
namespace {

// Absolute for the S-parameters; for frequencies expectPoints multiplies it by the value.
constexpr double kTolerance = 1e-9;

// Gives the expected value for a magnitude and angle as they stand in a file, with the degrees
// turned into the radians std::polar takes.
SParameter polarDegrees(double magnitude, double degrees) {
    return std::polar(magnitude, degrees * std::numbers::pi / 180);
}

// An expected point: one parameter for a one-port file, four for a two-port file.
struct Point {
    double freqMHz;
    std::vector<SParameter> s;  // S11 (, S21, S12, S22)
};

// All sizes are asserted before anything is indexed. A failed assertion returns from this helper
// only, so in a table loop the next row still runs.
void expectPoints(const TouchstoneData& data, const std::vector<Point>& points) {
    ASSERT_EQ(data.points(), static_cast<int>(points.size()));
    ASSERT_EQ(data.s11.size(), points.size());
    // For a one-port file the other three lists must be empty, not filled with zeros.
    const std::size_t otherSize = data.ports == 2 ? points.size() : 0;
    ASSERT_EQ(data.s21.size(), otherSize);
    ASSERT_EQ(data.s12.size(), otherSize);
    ASSERT_EQ(data.s22.size(), otherSize);
    for (std::size_t k = 0; k < points.size(); ++k) {
        // At 14.2 MHz this allows a difference of 1.42e-8, and at 1500 MHz 1.5e-6.
        EXPECT_NEAR(data.freqMHz[k], points[k].freqMHz, kTolerance * points[k].freqMHz) << "point " << k;
        // Gathers the separate lists in the order S11, S21, S12, S22, in which a two-port line
        // holds them.
        const std::vector<SParameter> read =
            data.ports == 1 ? std::vector<SParameter>{data.s11[k]}
                            : std::vector<SParameter>{data.s11[k], data.s21[k], data.s12[k], data.s22[k]};
        ASSERT_EQ(read.size(), points[k].s.size()) << "point " << k;
        for (std::size_t p = 0; p < read.size(); ++p) {
            // The distance between complex numbers treats 180 and -180 degrees as the same value,
            // which a comparison of angles would not.
            EXPECT_LT(std::abs(read[p] - points[k].s[p]), kTolerance)
                << "point " << k << " parameter " << p << ": " << read[p] << " instead of " << points[k].s[p];
        }
    }
}

// A text the reader must accept, with what it must make of it. `what` only names the row in
// failure messages.
struct GoodFile {
    const char* what;
    int ports;
    std::string text;
    double referenceOhms;
    std::vector<Point> points;
};

// Most rows spell the same few points in another way: 14200000 Hz, 14200 kHz and 0.0142 GHz are
// all 14.2 MHz, and -6.0206 dB is a magnitude of 0.5. In the row with noise parameters the
// frequency falls back from 1.2 to 1 on a line of 5 values; that ends the points, and the noise
// lines must not show up in the result.
TEST(TouchstoneReader, ReadsEveryUnitFormatAndLayout) {
    const SParameter a = polarDegrees(0.5, -30), b = polarDegrees(0.25, 120);
    const GoodFile files[] = {
        {"MHz, magnitude and angle",
         1,
         "# MHz S MA R 50\n14.2 0.5 -30\n14.3 0.25 120\n",
         50,
         {{14.2, {a}}, {14.3, {b}}}},
        {"Hz", 1, "# Hz S MA R 50\n14200000 0.5 -30\n", 50, {{14.2, {a}}}},
        {"kHz", 1, "# kHz S MA R 50\n14200 0.5 -30\n", 50, {{14.2, {a}}}},
        {"GHz", 1, "# GHz S MA R 50\n0.0142 0.5 -30\n", 50, {{14.2, {a}}}},
        {"defaults: GHz, S, MA, R 50", 1, "#\n0.0142 0.5 -30\n", 50, {{14.2, {a}}}},
        {"real and imaginary",
         1,
         "# MHz S RI R 50\n1 0.3 -0.4\n2 -0.5 0\n",
         50,
         {{1, {{0.3, -0.4}}}, {2, {{-0.5, 0}}}}},
        {"dB and angle",
         1,
         "# MHz S DB R 50\n1 -6.020599913279624 -30\n2 0 180\n",
         50,
         {{1, {a}}, {2, {polarDegrees(1, 180)}}}},
        {"options in any order and case, other resistance",
         1,
         "# ri R 75 s khz\n100 0.1 0.2\n",
         75,
         {{0.1, {{0.1, 0.2}}}}},
        {"comments everywhere",
         1,
         "! made by hand\n!\n# MHz S MA R 50 ! the option line\n! between\n14.2 0.5 -30 ! trailing\n!end\n",
         50,
         {{14.2, {a}}}},
        {"tabs, runs of blanks, blank lines, no final line end",
         1,
         "\t# \tMHz  S\tMA R\t50  \n\n   \n  14.2\t\t0.5    -30   \n\t\n14.3 0.25 120",
         50,
         {{14.2, {a}}, {14.3, {b}}}},
        {"CR LF", 1, "# MHz S MA R 50\r\n14.2 0.5 -30\r\n14.3 0.25 120\r\n", 50, {{14.2, {a}}, {14.3, {b}}}},
        {"CR alone and mixed line ends",
         1,
         "# MHz S MA R 50\r14.2 0.5 -30\n\r\n14.3 0.25 120\r",
         50,
         {{14.2, {a}}, {14.3, {b}}}},
        {"byte order mark", 1, "\xEF\xBB\xBF# MHz S MA R 50\n14.2 0.5 -30\n", 50, {{14.2, {a}}}},
        {"number forms",
         1,
         "# MHz S RI R 50\n+1.42E+01 .5 -2.5e-1\n1.5e1 +0 -0.\n",
         50,
         {{14.2, {{0.5, -0.25}}}, {15, {{0, 0}}}}},
        {"later option lines are passed over",
         1,
         "# MHz S RI R 50\n1 0.5 0\n# GHz S MA R 75\n2 0 0.5\n",
         50,
         {{1, {{0.5, 0}}}, {2, {{0, 0.5}}}}},
        {"range ends in other units", 1, "# Hz S RI\n10000 0 0\n1500000000 0 0\n", 50, {{0.01, {0}}, {1500, {0}}}},
        {"range ends in GHz", 1, "# GHz S RI\n0.00001 0 0\n1.5 0 0\n", 50, {{0.01, {0}}, {1500, {0}}}},
        {"two ports on one line",
         2,
         "# MHz S RI R 50\n10 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n",
         50,
         {{10, {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}, {0.7, 0.8}}}}},
        {"two ports spread over lines",
         2,
         "# MHz S RI R 50\n10 0.1 0.2 0.3 0.4\n 0.5 0.6 0.7 0.8\n11\n0.1 0.2 ! S11\n0.3 0.4 0.5 0.6 0.7 0.8\n",
         50,
         {{10, {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}, {0.7, 0.8}}},
          {11, {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}, {0.7, 0.8}}}}},
        {"two ports with noise parameters after the points",
         2,
         "# GHz S MA R 50\n1 0.5 -30 0.25 120 0.5 -30 0.25 120\n1.2 0.5 -30 0.25 120 0.5 -30 0.25 120\n"
         "! noise parameters\n1 1.5 0.3 45 0.2\n1.2 1.6 0.31 50 0.21\n",
         50,
         {{1000, {a, b, a, b}}, {1200, {a, b, a, b}}}},
    };
    for (const GoodFile& f : files) {
        SCOPED_TRACE(f.what);
        // The explicit string_view picks the overload for text in memory, apart from the one that
        // takes a device.
        const Result<TouchstoneData> read = readTouchstone(std::string_view(f.text), f.ports);
        // Has to be an ASSERT, since the lines below use *read. A refused file therefore ends the
        // test and the later rows don't run.
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read->ports, f.ports);
        EXPECT_EQ(read->referenceOhms, f.referenceOhms);
        expectPoints(*read, f.points);
    }
}

// A one-port file of `points` points from 1 MHz in steps of 0.1 MHz.
std::string manyPoints(int points) {
    std::string text = "# MHz S RI R 50\r\n";
    // Computed from k each time instead of adding 0.1 repeatedly, so errors don't build up.
    // to_string prints 6 decimals, enough to keep the steps apart and rising.
    for (int k = 0; k < points; ++k) text += std::to_string(1 + k * 0.1) + " 0.5 -0.5\r\n";
    return text;
}

// The upper limit itself must still be accepted; the table of bad files holds the case with one
// point more. The last frequency is 1 + 8000 * 0.1 = 801 MHz.
TEST(TouchstoneReader, ReadsTheLargestSweep) {
    const Result<TouchstoneData> read = readTouchstone(std::string_view(manyPoints(kMaxTouchstonePoints)), 1);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->points(), 8001);
    EXPECT_NEAR(read->freqMHz.back(), 801, 1e-9);
}

// A text the reader must refuse, with the line its message must name, counted from 1.
struct BadFile {
    const char* what;
    int ports;
    std::string text;
    int line;
    const char* reason;  // a part of the message
};

TEST(TouchstoneReader, RefusesBadFilesNamingTheLine) {
    const std::string one = "# MHz S RI R 50\n";
    const BadFile files[] = {
        {"empty", 1, "", 1, "empty"},
        {"only comments and blanks", 1, "! nothing\n\n  \n! here\n", 4, "neither an option line nor data"},
        {"option line and no data", 1, "! a\n# MHz S MA R 50\n! b\n", 3, "no data points"},
        {"data before the option line", 1, "! first\n14.2 0.5 -30\n# MHz S MA R 50\n", 2, "before the option line"},
        {"no option line at all", 1, "1 0.5 0\r\n2 0.5 0\r\n", 1, "before the option line"},
        {"admittance parameters", 1, "# MHz Y MA R 50\n14.2 0.5 -30\n", 1, "Y-parameters"},
        {"impedance parameters", 2, "! z\n# mhz z ri r 50\n", 2, "Z-parameters"},
        {"unknown option", 1, "# MHz S MA R 50 X\n", 1, "\"X\" is not an option"},
        {"resistance missing", 1, "# MHz S MA R\n", 1, "followed by the reference resistance"},
        {"resistance not a number", 1, "# MHz S MA R fifty\n", 1, "followed by the reference resistance"},
        {"resistance zero", 1, "# MHz S MA R 0\n", 1, "not positive"},
        {"resistance negative", 1, "# MHz S MA R -50\n", 1, "not positive"},
        {"two values for one port", 1, one + "1 0.5 0\n2 0.5\n", 3, "2 values where a one-port point has 3"},
        {"four values for one port", 1, one + "1 0.5 0 0\n", 2, "4 values where a one-port point has 3"},
        {"three values for two ports at the end", 2, one + "1 0.1 0.2\n", 2, "cut short: 3 of its 9 values"},
        {"ten values for two ports", 2, one + "1 2 3 4 5 6 7 8 9 10\n", 2, "10 values where a two-port point has 9"},
        {"a continued point with too many values", 2, one + "1 2 3 4 5\n6 7 8 9 10\n", 3,
         "5 values continue a point that needs only 4 more"},
        {"a word for a number", 1, one + "1 0.5 0\n2 abc 0\n", 3, "\"abc\" is not a number"},
        {"a number with a tail", 1, one + "1 0.5 0\n2 0.5x 0\n", 3, "\"0.5x\" is not a number"},
        {"not a number", 1, one + "1 nan 0\n", 2, "\"nan\" is not a number"},
        {"infinity", 1, one + "1 0 -inf\n", 2, "\"-inf\" is not a number"},
        {"a number beyond any double", 1, one + "1 1e999 0\n", 2, "\"1e999\" is not a number"},
        {"a comma for the decimal point", 1, one + "1 0,5 0\n", 2, "\"0,5\" is not a number"},
        {"falling frequency", 1, one + "1 0 0\n3 0 0\n2 0 0\n", 4, "does not rise"},
        {"repeated frequency", 1, one + "1 0 0\n1 0 0\n", 3, "does not rise"},
        {"falling frequency in a two-port file", 2, one + "2 1 2 3 4 5 6 7 8\n1 1 2 3 4 5 6 7 8\n", 3, "does not rise"},
        {"below the range", 1, "# Hz S RI R 50\n9999 0 0\n", 2, "outside the instrument's range"},
        {"above the range", 1, "# GHz S RI R 50\n1.4 0 0\n1.6 0 0\n", 3, "outside the instrument's range"},
        {"zero frequency", 1, one + "0 0 0\n", 2, "outside the instrument's range"},
        {"negative frequency", 1, one + "-1 0 0\n", 2, "outside the instrument's range"},
        {"more points than a sweep", 1, manyPoints(kMaxTouchstonePoints + 1), kMaxTouchstonePoints + 2,
         "more than 8001 points"},
        {"version 2 keywords", 2, "! v2\n[Version] 2.0\n# GHz S MA R 50\n", 2, "version 2"},
        {"a noise line of the wrong size", 2,
         one + "2 1 2 3 4 5 6 7 8\n3 1 2 3 4 5 6 7 8\n1 1.5 0.3 45 0.2\n2 1.5 0.3 45\n", 5,
         "4 values where a noise parameter line has 5"},
        {"line numbers count CR LF once", 1, "# MHz S RI R 50\r\n1 0 0\r\n\r\n2 x 0\r\n", 4, "\"x\" is not a number"},
    };
    for (const BadFile& f : files) {
        SCOPED_TRACE(f.what);
        const Result<TouchstoneData> read = readTouchstone(std::string_view(f.text), f.ports);
        // error() is read below, so a file that is wrongly accepted must stop the test here.
        ASSERT_FALSE(read);
        const std::string message = read.error().toStdString();
        EXPECT_EQ(message.rfind("Line " + std::to_string(f.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(f.reason), std::string::npos) << message;
    }
    // Neither one nor two ports: refused even though the text itself is a good one-port file.
    EXPECT_FALSE(readTouchstone(std::string_view(one + "1 0 0\n"), 3));
}

// A device whose size claims more than any Touchstone file; nothing is read from it.
class HugeDevice : public QIODevice {
public:
    // Opened at once, so that a refusal comes from the size and not from a closed device.
    HugeDevice() { open(QIODevice::ReadOnly); }
    // 2 to the power of 40 bytes, claimed without holding any of them.
    qint64 size() const override { return qint64{1} << 40; }
    qint64 bytesRead = 0;

protected:
    // Never reports an end: it fills whatever is asked for with blanks and counts it, so bytesRead
    // shows whether the reader touched the device at all.
    qint64 readData(char* data, qint64 max) override {
        std::fill(data, data + max, ' ');
        bytesRead += max;
        return max;
    }
    // QIODevice declares this pure virtual, so it must exist; -1 reports an error.
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(TouchstoneReader, ReadsFromDevices) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("antenna.S1P")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# MHz S RI R 50\r\n7.1 0.2 -0.1\r\n");
    // Closing writes out the buffered bytes and lets the same object be opened again for reading,
    // from the start.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The port count comes from the name here, and the extension is in capitals on purpose.
    const Result<TouchstoneData> read = readTouchstone(file, touchstonePortsOf(file.fileName()));
    ASSERT_TRUE(read) << read.error().toStdString();
    expectPoints(*read, {{7.1, {{0.2, -0.1}}}});

    // Never opened, so there is nothing to read from, and the reader must report that as an error.
    QBuffer closed;
    EXPECT_FALSE(readTouchstone(closed, 1));
    HugeDevice huge;
    const Result<TouchstoneData> refused = readTouchstone(huge, 1);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains("larger than")) << refused.error().toStdString();
    // The size alone must be enough to refuse. Any count above 0 would mean that data was read
    // before the check.
    EXPECT_EQ(huge.bytesRead, 0);
}

// The extension counts in either case and behind any folder. 0 stands for a name that gives no
// supported port count; "s1p" without a dot is a bare name, not an extension.
TEST(TouchstoneReader, PortsFollowTheExtension) {
    EXPECT_EQ(touchstonePortsOf(QStringLiteral("/data/dipole.s1p")), 1);
    EXPECT_EQ(touchstonePortsOf(QStringLiteral("FILTER.S2P")), 2);
    EXPECT_EQ(touchstonePortsOf(QStringLiteral("amp.s3p")), 0);
    EXPECT_EQ(touchstonePortsOf(QStringLiteral("s1p")), 0);
    EXPECT_EQ(touchstonePortsOf(QStringLiteral("notes.txt")), 0);
}

}  // namespace
}  // namespace corvane

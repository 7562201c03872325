/*
 * Checks the text of the one-port and two-port Touchstone files down to single digits and blanks.
 * Sweep values go into a session's record or into TwoPortLists, a writer puts them into a QBuffer
 * in memory, and parseTouchstone splits the bytes into header and data lines for comparison with
 * literal strings. Further tests cover the input the writers refuse, where the buffer has to stay
 * empty, and the helpers that copy a sweep record into lists. The header carries a fixed version,
 * date and time, so the expected lines do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

#include "files/touchstone_text.h"
#include "files/touchstone_writer.h"

namespace corvane {
namespace {

using testing::parseTouchstone;
using testing::TouchstoneText;

// The braces fill TouchstoneHeader by position: version, project, device, comment, date, time. A
// change in the order of its members would silently mix up these strings.
TouchstoneHeader header(QString project = {}, QString device = {}, QString comment = {}) {
    return {QStringLiteral("1.0.0.7"), project, device, comment, QStringLiteral("30.12.26"),
            QStringLiteral("14:05:09")};
}

// Every data line: numbers with exactly 8 decimals and "." separated by exactly four blanks.
void expectTouchstoneNumbers(const TouchstoneText& file, int numbersPerLine) {
    // The pattern rejects "nan", "inf", exponents, a plus sign and a decimal comma. It is static
    // so that it is built only once for all calls.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+\\.[0-9]{8}$"));
    EXPECT_TRUE(file.numbersParsed);
    for (const QString& line : file.dataLines) {
        // A gap of three blanks leaves two numbers in one field and spoils the count; a gap of
        // five leaves a blank in front of a number, which the pattern rejects.
        const QStringList fields = line.split(QStringLiteral("    "));
        ASSERT_EQ(fields.size(), numbersPerLine) << line.toStdString();
        for (const QString& f : fields) EXPECT_TRUE(number.match(f).hasMatch()) << line.toStdString();
    }
}

class TouchstoneTest : public ::testing::Test {
protected:
    // A sweep of `steps` steps from 1 MHz with distinct reflection and transmission values.
    void fillSweep(int steps) {
        MeasDataType& m = session->MeasData;
        // Fills steps + 1 points, since the last index counts too. With 100 steps the last
        // frequency is 1 + 100 * 0.5 = 51 MHz.
        for (int i = 0; i <= steps; ++i) {
            m.Freq[i] = 1.0 + i * 0.5;
            // Reflection moves on a circle of radius 0.5: its magnitude stays the same while its
            // angle falls by 0.1 radian per point.
            m.RhoReIm[0][i] = 0.5L * std::cos(i * 0.1L);
            m.RhoReIm[1][i] = -0.5L * std::sin(i * 0.1L);
            m.RHOTra[0][i] = 0.9L - i * 0.001L;
            m.RHOTra[1][i] = 0.01L * i;
        }
    }

    // lastPoint is the index of the last point written, so 0 still gives one data line. The call
    // expects the writer to succeed; tests of refused input call writeS1p themselves.
    QByteArray written(S1pForm form, int lastPoint, const TouchstoneHeader& h = header()) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const Status result = writeS1p(buffer, h, session->MeasData, lastPoint, form);
        EXPECT_TRUE(result) << result.error().toStdString();
        return buffer.data();
    }

    // GoogleTest builds a new fixture for each test, so values set in one test do not reach the
    // next.
    std::unique_ptr<Session> session = Session::create();
};

// The cases sit on the axes, where a plain quotient of the parts would lose the half plane or
// divide by zero, and at the origin, where the angle has to come out as 0. For 0.3 + 0.4i the
// magnitude is sqrt(0.09 + 0.16) = 0.5 and the angle atan2(0.4, 0.3) = 53.13010235 degrees.
TEST_F(TouchstoneTest, MagnitudeAndAngleOfReflectionCoefficients) {
    const struct {
        Extended re, im;
        const char* magnitude;
        const char* angle;
    } cases[] = {
        {-0.5L, 0.0L, "0.50000000", "180.00000000"}, {0.0L, -0.5L, "0.50000000", "-90.00000000"},
        {0.3L, 0.4L, "0.50000000", "53.13010235"},   {1.0L, 0.0L, "1.00000000", "0.00000000"},
        {0.0L, 0.0L, "0.00000000", "0.00000000"},
    };
    for (const auto& c : cases) {
        session->MeasData.Freq[0] = 14.2;
        session->MeasData.RhoReIm[0][0] = c.re;
        session->MeasData.RhoReIm[1][0] = c.im;
        const TouchstoneText file = parseTouchstone(written(S1pForm::S11MagnitudeAngle, 0));
        ASSERT_EQ(file.dataLines.size(), 1);
        // The form of arg() with two strings replaces both markers in one pass.
        EXPECT_EQ(file.dataLines[0], QStringLiteral("14.20000000    %1    %2").arg(c.magnitude, c.angle));
    }
}

// The option line follows the number format (MA or RI), while the kind line follows the parameter:
// the S21 form says 2-port although each line still holds a single parameter.
TEST_F(TouchstoneTest, OnePortFilesHaveEightHeaderLinesAndOneLinePerPoint) {
    fillSweep(100);
    const struct {
        S1pForm form;
        const char* optionLine;
        const char* kindLine;
    } forms[] = {
        {S1pForm::S11MagnitudeAngle, "# MHz S MA R 50", "!1-port, 1-way S-parameterfile generated with"},
        {S1pForm::S11RealImaginary, "# MHz S RI R 50", "!1-port, 1-way S-parameterfile generated with"},
        {S1pForm::S21MagnitudeAngle, "# MHz S MA R 50", "!2-port, 1-way S-parameterfile generated with"},
    };
    for (const auto& f : forms) {
        const TouchstoneText file = parseTouchstone(written(f.form, 100));
        // Empty user fields keep their line with the label and the two blanks after the colon, so
        // the header has eight lines whatever the user entered.
        EXPECT_EQ(file.headerLines,
                  QStringList({f.optionLine, f.kindLine, "!Corvane  - Software version 1.0.0.7", "!Project  :  ",
                               "!Device   :  ", "!Comment  :  ", "!Date     :  30.12.26", "!Time     :  14:05:09"}));
        ASSERT_EQ(file.dataLines.size(), 101);
        expectTouchstoneNumbers(file, 3);
        EXPECT_EQ(file.dataLines[100].section(' ', 0, 0), "51.00000000");
    }
}

// Point 2, at 1 + 2 * 0.5 = 2 MHz, gets reflection and transmission values far apart, so a form
// that reads the wrong array or uses the wrong notation fails.
TEST_F(TouchstoneTest, EachFormWritesItsOwnValues) {
    fillSweep(3);
    MeasDataType& m = session->MeasData;
    m.RhoReIm[0][2] = -0.125L, m.RhoReIm[1][2] = 0.25L;
    m.RHOTra[0][2] = 0.0L, m.RHOTra[1][2] = 0.75L;
    EXPECT_EQ(parseTouchstone(written(S1pForm::S11RealImaginary, 3)).dataLines[2],
              "2.00000000    -0.12500000    0.25000000");
    // Magnitude sqrt(0.125² + 0.25²) = 0.27950850. The negative real part puts the angle in the
    // second quadrant, at 116.565 degrees.
    EXPECT_EQ(parseTouchstone(written(S1pForm::S11MagnitudeAngle, 3)).dataLines[2],
              "2.00000000    0.27950850    116.56505118");
    EXPECT_EQ(parseTouchstone(written(S1pForm::S21MagnitudeAngle, 3)).dataLines[2],
              "2.00000000    0.75000000    90.00000000");
}

// A line break left in a field would put the rest of it on a line without "!", which a reader
// takes for data. CR LF together becomes one blank, not two.
TEST_F(TouchstoneTest, UserFieldsStayOnTheirCommentLine) {
    fillSweep(1);
    const TouchstoneText file =
        parseTouchstone(written(S1pForm::S11MagnitudeAngle, 1, header("Dipole 40 m", "Balun\r\nline two", "a\nb")));
    ASSERT_EQ(file.headerLines.size(), 8);
    EXPECT_EQ(file.headerLines[3], "!Project  :  Dipole 40 m");
    EXPECT_EQ(file.headerLines[4], "!Device   :  Balun line two");
    EXPECT_EQ(file.headerLines[5], "!Comment  :  a b");
    // One step gives two points; a piece of a header field that slipped into the data would raise
    // this count.
    EXPECT_EQ(file.dataLines.size(), 2);
}

// One moment is stamped for two locales, which differ in the order of day and month and in the 24
// or 12 hour clock. Only the start of the time is compared, because the locale may add more after
// the seconds, such as AM or PM.
TEST(TouchstoneHeader, DateAndTimeFollowTheLocale) {
    const QDateTime moment(QDate(2026, 12, 30), QTime(14, 5, 9));
    const TouchstoneHeader german =
        TouchstoneHeader::stamped("1.0.0.7", "P", "D", "C", moment, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.date, "30.12.26");
    EXPECT_TRUE(german.time.startsWith("14:05:09")) << german.time.toStdString();
    const TouchstoneHeader english =
        TouchstoneHeader::stamped("1.0.0.7", "P", "D", "C", moment, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.date, "12/30/26");
    EXPECT_TRUE(english.time.startsWith("2:05:09")) << english.time.toStdString();
    EXPECT_EQ(english.project, "P");
    EXPECT_EQ(english.device, "D");
    EXPECT_EQ(english.comment, "C");
}

TEST_F(TouchstoneTest, NumbersKeepThePointWhateverTheLocale) {
    fillSweep(100);
    // A default constructed QLocale takes the current default, which is put back below. The
    // default holds for the whole process, so leaving German set would affect later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German writes a decimal comma, so the file has to be produced while that default is in
    // force; the checks can wait until it is restored.
    const QByteArray text = written(S1pForm::S11MagnitudeAngle, 100);
    QLocale::setDefault(before);
    expectTouchstoneNumbers(parseTouchstone(text), 3);
}

TEST_F(TouchstoneTest, RefusesNumbersASimulatorCannotRead) {
    fillSweep(4);
    // Only the imaginary part of point 3 is broken, inside the written range 0 to 4.
    session->MeasData.RhoReIm[1][3] = std::nanl("");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const Status result = writeS1p(buffer, header(), session->MeasData, 4, S1pForm::S11RealImaginary);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().contains("point 3")) << result.error().toStdString();
    // Point 3 comes after three good points, so an empty buffer shows that the values are checked
    // before the first byte goes out.
    EXPECT_TRUE(buffer.data().isEmpty());
    // The transmission file does not hold the broken reflection value.
    EXPECT_TRUE(writeS1p(buffer, header(), session->MeasData, 4, S1pForm::S21MagnitudeAngle));
    // A last point beyond kMaxSteps is refused too, whatever the values are.
    EXPECT_FALSE(writeS1p(buffer, header(), session->MeasData, kMaxSteps + 1, S1pForm::S21MagnitudeAngle));
}

// Two passes of 100 steps; the values of each list differ so a swapped pair shows up.
TwoPortLists twoPasses() {
    // Each value lies on an axis of its own, so magnitudes and angles are round: S11 0.1 at 0
    // degrees, S21 0.2 at 90, S12 0.3 at 180 and S22 0.4 at -90.
    TwoPortLists lists;
    for (int i = 0; i <= 100; ++i) {
        lists.freq.push_back(10.0 + i);
        lists.s11.emplace_back(0.1L, 0.0L);
        lists.s21.emplace_back(0.0L, 0.2L);
        lists.s12.emplace_back(-0.3L, 0.0L);
        lists.s22.emplace_back(0.0L, -0.4L);
    }
    return lists;
}

// The two-port header has a ninth line with the column titles. Each data line holds the frequency
// and four pairs of magnitude and angle, with S21 ahead of S12.
TEST(TwoPortFile, HeaderTitleAndNineNumbersPerPointInTouchstoneOrder) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeS2p(buffer, header("Filter", "BPF 7 MHz", "second try"), twoPasses()));
    const TouchstoneText file = parseTouchstone(buffer.data());
    EXPECT_EQ(file.headerLines,
              QStringList({"# MHz S MA R 50", "!2-port S-parameterfile generated with",
                           "!Corvane  - Software version 1.0.0.7", "!Project  :  Filter", "!Device   :  BPF 7 MHz",
                           "!Comment  :  second try", "!Date     :  30.12.26", "!Time     :  14:05:09",
                           "!Frequency     magS11        angS11         magS21        angS21          magS12        "
                           "angS12         magS22        angS22"}));
    ASSERT_EQ(file.dataLines.size(), 101);
    expectTouchstoneNumbers(file, 9);
    EXPECT_EQ(file.dataLines[0],
              "10.00000000    0.10000000    0.00000000    0.20000000    90.00000000    0.30000000    180.00000000    "
              "0.40000000    -90.00000000");
}

// A last point of 2 gives three elements. The fractions are exact in binary, so they can be
// compared without a tolerance.
TEST(TwoPortFile, FillsListsFromTheSweepRecord) {
    auto session = Session::create();
    MeasDataType& m = session->MeasData;
    m.Freq[2] = 3.5;
    m.RhoReIm[0][2] = 0.25L, m.RhoReIm[1][2] = -0.5L;
    m.RHOTra[0][2] = 0.75L, m.RHOTra[1][2] = 0.125L;
    const std::vector<double> freq = sweepFrequencies(m, 2);
    const std::vector<SValue> rho = reflectionValues(m, 2);
    const std::vector<SValue> tra = transmissionValues(m, 2);
    ASSERT_EQ(freq.size(), 3u);
    ASSERT_EQ(rho.size(), 3u);
    ASSERT_EQ(tra.size(), 3u);
    EXPECT_EQ(freq[2], 3.5);
    EXPECT_EQ(rho[2], SValue(0.25L, -0.5L));
    EXPECT_EQ(tra[2], SValue(0.75L, 0.125L));
    // A last point outside the record, below 0 or above kMaxSteps, gives an empty list and not a
    // shortened one.
    EXPECT_TRUE(sweepFrequencies(m, -1).empty());
    EXPECT_TRUE(reflectionValues(m, kMaxSteps + 1).empty());
}

// Four ways to be unfit: no data, no second pass, a second pass one point short (100 values
// against 101), and full lists with an infinite value at point 7. Each has to be refused with a
// message and without output.
TEST(TwoPortFile, RefusedUntilBothPassesHoldEveryPoint) {
    TwoPortLists nothing;
    TwoPortLists firstOnly = twoPasses();
    firstOnly.s12.clear();
    firstOnly.s22.clear();
    TwoPortLists shorterSecondPass = twoPasses();
    shorterSecondPass.s12.pop_back();
    shorterSecondPass.s22.pop_back();
    TwoPortLists notANumber = twoPasses();
    notANumber.s22[7] = SValue(std::numeric_limits<Extended>::infinity(), 0);
    for (const TwoPortLists* lists : {&nothing, &firstOnly, &shorterSecondPass, &notANumber}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const Status result = writeS2p(buffer, header(), *lists);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error().isEmpty());
        EXPECT_TRUE(buffer.data().isEmpty());
    }
    // With S12 and S22 empty the first pass counts as done, yet the set is not complete, so the
    // two states are told apart.
    EXPECT_FALSE(firstOnly.complete());
    EXPECT_TRUE(firstOnly.firstPassDone());
}

}  // namespace
}  // namespace corvane

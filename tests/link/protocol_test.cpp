/*
 * Checks both directions of the device protocol: the decimal text lines that commands turn into,
 * and the decoding of the byte answers. On the way out, frequencies and a clock become 32-bit
 * tuning words, and the expected lines are spelled out as literal numbers. On the way back,
 * buildRawData pairs the received bytes into words in RawData, and decodeSweep then turns those
 * words into readings and frequencies in MeasData, so the first must run before the second. The
 * decoding tests share a fixture that owns a Session with these buffers. Refusals are tested
 * beside accepted values, and two tests feed random answers.
 */
#include "link/protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace corvane {
namespace {

using protocol::CommandLines;

// Frames each value by hand instead of through protocol::line, so a framing mistake there cannot
// slip into the expected lines as well.
QList<QByteArray> lines(std::initializer_list<const char*> values) {
    QList<QByteArray> out;
    for (const char* v : values) out << QByteArray(" ") + v + "\r";
    return out;
}

// ---- Framing ----------------------------------------------------------------------------------------

TEST(LineFraming, BlankDecimalCarriageReturn) {
    EXPECT_EQ(protocol::line(1), QByteArray("\x20\x31\x0D"));
    EXPECT_EQ(protocol::line(0), QByteArray(" 0\r"));
    EXPECT_EQ(protocol::line(-42), QByteArray(" -42\r"));
    // 4294967295 is 2^32 - 1, the largest 32-bit word. It does not fit a signed 32-bit integer, so
    // the argument has to be wider or the line would go out negative.
    EXPECT_EQ(protocol::line(4294967295LL), QByteArray(" 4294967295\r"));
}

TEST(LineFraming, TruncationIsTowardsZeroAndRefusesWhatCannotBeSent) {
    EXPECT_EQ(protocol::truncateTowardsZero(82595.99L), 82595);
    EXPECT_EQ(protocol::truncateTowardsZero(-3.7L), -3);
    // Tells truncation from rounding down, which would give -1 here.
    EXPECT_EQ(protocol::truncateTowardsZero(-0.2L), 0);
    EXPECT_FALSE(protocol::truncateTowardsZero(std::numeric_limits<Extended>::infinity()));
    EXPECT_FALSE(protocol::truncateTowardsZero(std::numeric_limits<Extended>::quiet_NaN()));
    // 1e30 is finite but far beyond the 64-bit integer range (about 9.2e18), where a plain cast
    // would be undefined behaviour. It has to be refused like infinity and NaN.
    EXPECT_FALSE(protocol::truncateTowardsZero(1e30L));
}

// ---- Sweep command ------------------------------------------------------------------------------------

struct SweepCase {
    // Becomes the suffix of the generated test name, so it must be unique within the table and
    // hold just letters, digits and underscores.
    const char* name;
    int mode;
    int steps;
    Extended start, stop, clock;
    QList<QByteArray> expected;
    // In bytes: steps + 1 points, at 8 bytes each in modes 0 and 1 and 4 bytes each in modes 6 and
    // 7. With 800 steps that is 801 * 8 = 6408 or 801 * 4 = 3204.
    int answerLength;
};

class SweepCommandTable : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepCommandTable, SendsTheExpectedLinesAndExpectsTheAnswerLength) {
    const SweepCase& c = GetParam();
    const CommandLines cmd = protocol::sweepCommand(c.mode, c.steps, c.start, c.stop, c.clock);
    // Must stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(cmd.ok()) << cmd.error().toStdString();
    EXPECT_EQ(*cmd, c.expected);
    EXPECT_EQ(protocol::expectedAnswerLength(c.mode, c.steps), c.answerLength);
}

// Modes 0 and 1 send mode, start word, 0, point count and step word. A start word is start / clock
// * 2^32, so 10 at clock 400 gives 107374182.4, sent as 107374182. Modes 6 and 7 send start and
// stop times 100000 instead, so 0.01 becomes 1000 and 200 becomes 20000000, then the point count
// and a closing 0. The step is the width divided by the points, not by the steps, which is why a
// single point with 0 steps is valid.
INSTANTIATE_TEST_SUITE_P(
    Modes, SweepCommandTable,
    ::testing::Values(
        // Start word 82595.5 truncated; step 2062207.1 through single precision, truncated.
        SweepCase{"reflection", 1, 800, 0.01L, 200.0L, 520.0L, lines({"1", "82595", "0", "801", "2062207"}), 6408},
        SweepCase{"transmission", 0, 800, 0.01L, 200.0L, 520.0L, lines({"0", "82595", "0", "801", "2062207"}), 6408},
        SweepCase{"reflection_extender", 7, 800, 0.01L, 200.0L, 520.0L, lines({"7", "1000", "20000000", "801", "0"}),
                  3204},
        SweepCase{"transmission_extender", 6, 800, 10.0L, 1500.0L, 520.0L,
                  lines({"6", "1000000", "150000000", "801", "0"}), 3204},
        // Step 99 / 100 * 2^32 / 400 = 10630044.06.
        SweepCase{"clock400", 1, 99, 1.0L, 100.0L, 400.0L, lines({"1", "10737418", "0", "100", "10630044"}), 800},
        SweepCase{"single_point", 1, 0, 10.0L, 10.0L, 400.0L, lines({"1", "107374182", "0", "1", "0"}), 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepCommand, StepWordIsRoundedToSinglePrecisionBeforeTruncation) {
    // 199.99 MHz over 101 parts at 400 MHz is exactly 21261151.23; its float is 21261152, one more
    // than the truncated exact value.
    const double k = protocol::ddsClockFactor(400.0L);
    // Between 2^24 and 2^25 neighbouring floats are 2 apart, so 21261151.23 has to become 21261150
    // or 21261152 and lands on the nearer, higher one. Computing in double throughout would send a
    // word one lower.
    EXPECT_EQ(protocol::stepTuningWord(0.01L, 200.0L, 101, k), 21261152);
    EXPECT_EQ(protocol::stepTuningWord(0.01L, 200.0L, 102, k), 21052708);  // float 21052708.0 lies below
    // The third argument is the divisor of the width, so zero parts have no step word.
    EXPECT_FALSE(protocol::stepTuningWord(0.01L, 200.0L, 0, k));
}

// An empty list with ok() set means there is nothing to send. Callers can tell this from a
// refusal, which has ok() false and an error text.
TEST(SweepCommand, OtherModesSendNothingAndAreNotErrors) {
    for (int mode : {2, 3, 5, 8, 99, -1}) {
        const CommandLines cmd = protocol::sweepCommand(mode, 800, 0.01L, 200.0L, 520.0L);
        EXPECT_TRUE(cmd.ok()) << mode;
        EXPECT_TRUE(cmd->isEmpty()) << mode;
        EXPECT_EQ(protocol::expectedAnswerLength(mode, 800), 0) << mode;
    }
}

TEST(SweepCommand, RefusesValuesThatCannotFormAWord) {
    EXPECT_FALSE(protocol::sweepCommand(1, 800, 0.01L, 200.0L, 0.0L).ok());
    EXPECT_FALSE(protocol::sweepCommand(1, 800, 0.01L, 200.0L, -520.0L).ok());
    EXPECT_FALSE(protocol::sweepCommand(1, kMaxSteps + 1, 0.01L, 200.0L, 520.0L).ok());
    EXPECT_FALSE(protocol::sweepCommand(0, -1, 0.01L, 200.0L, 520.0L).ok());
    // The extender modes do not need the clock for their words, but an infinite start still cannot
    // be truncated to an integer.
    EXPECT_FALSE(protocol::sweepCommand(7, 800, std::numeric_limits<Extended>::infinity(), 200.0L, 520.0L).ok());
    const CommandLines refused = protocol::sweepCommand(1, 800, 0.01L, 200.0L, 0.0L);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error().isEmpty());
}

// ---- Calibration sweep ----------------------------------------------------------------------------

struct CalCase {
    const char* name;
    int mode;
    int steps;
    Extended start, stop, clock;
    QList<QByteArray> expected;
};

class CalibrationCommandTable : public ::testing::TestWithParam<CalCase> {};

TEST_P(CalibrationCommandTable, SendsTheExpectedLines) {
    const CalCase& c = GetParam();
    const CommandLines cmd = protocol::calibrationSweepCommand(c.mode, c.steps, c.start, c.stop, c.clock);
    ASSERT_TRUE(cmd.ok()) << cmd.error().toStdString();
    EXPECT_EQ(*cmd, c.expected);
}

// The step here is the width divided by the steps, while the line before it still sends steps + 1.
// In float_step, 199.99 is divided by 101 although 102 points are requested; sweepCommand would
// divide by 102. The extender case has four lines instead of five: no closing 0, and a second
// carriage return on the last line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationCommandTable,
    ::testing::Values(
        // Exact step 21261151.23, its float 21261152.
        CalCase{"float_step", 1, 101, 0.01L, 200.0L, 400.0L, lines({"1", "107374", "0", "102", "21261152"})},
        CalCase{"start10", 0, 100, 10.0L, 20.0L, 400.0L, lines({"0", "107374182", "0", "101", "1073741"})},
        CalCase{"one_to_thirty", 1, 100, 1.0L, 30.0L, 400.0L, lines({"1", "10737418", "0", "101", "3113851"})},
        CalCase{"steps2000", 1, 2000, 0.01L, 200.0L, 520.0L, lines({"1", "82595", "0", "2001", "825913"})},
        CalCase{"extender", 7, 2000, 10.0L, 1500.0L, 520.0L,
                QList<QByteArray>{" 7\r", " 1000000\r", " 150000000\r", " 2001\r\r"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalibrationCommand, AnswerLengthsOfTwoThousandSteps) {
    EXPECT_EQ(protocol::expectedAnswerLength(1, 2000), 16008);
    EXPECT_EQ(protocol::expectedAnswerLength(7, 2000), 8004);
}

// In mode 1, 9999 steps are 10000 points and 80000 bytes; one more step would need 80008. Zero
// steps are refused because the step is divided by the step count, unlike in sweepCommand. Mode 7
// needs half the bytes per point, and its limit lies at 10000 steps.
TEST(CalibrationCommand, RefusesStepCountsTheBufferCannotHold) {
    EXPECT_TRUE(protocol::calibrationSweepCommand(1, 9999, 1.0L, 2.0L, 520.0L).ok());
    EXPECT_FALSE(protocol::calibrationSweepCommand(1, 10000, 1.0L, 2.0L, 520.0L).ok());
    EXPECT_FALSE(protocol::calibrationSweepCommand(1, 0, 1.0L, 2.0L, 520.0L).ok());
    EXPECT_TRUE(protocol::calibrationSweepCommand(7, 10000, 10.0L, 20.0L, 520.0L).ok());
    EXPECT_FALSE(protocol::calibrationSweepCommand(7, 10001, 10.0L, 20.0L, 520.0L).ok());
    EXPECT_TRUE(protocol::calibrationSweepCommand(2, 100, 1.0L, 2.0L, 520.0L)->isEmpty());
}

// ---- Decoding -----------------------------------------------------------------------------------

struct DecodeFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so no test sees another's buffers. Several
    // tests count on entries they did not write still being zero.
    std::unique_ptr<Session> session = Session::create();

    // Stores words as the device sends them, low byte first: 40000 is 0x9C40 and goes in as 0x40,
    // 0x9C. The byte count, not the word count, ends up in AntallMottatteTegn, ready to be passed
    // to buildRawData.
    void put(std::initializer_list<std::uint16_t> words) {
        std::uint32_t at = 0;
        for (std::uint16_t w : words) {
            session->tmpRaw[at++] = static_cast<std::uint8_t>(w & 0xFF);
            session->tmpRaw[at++] = static_cast<std::uint8_t>(w >> 8);
        }
        session->AntallMottatteTegn = at;
    }
};

TEST_F(DecodeFixture, WordsAreLittleEndianUnsigned) {
    session->tmpRaw[0] = 0x34;
    session->tmpRaw[1] = 0x12;
    session->tmpRaw[2] = 0x34;
    session->tmpRaw[3] = 0x00;
    session->tmpRaw[4] = 0xFF;
    session->tmpRaw[5] = 0xFF;
    session->tmpRaw[6] = 0x77;  // odd last byte: no word
    // A marker: seven bytes make three whole words, so the fourth entry must keep its old value.
    session->RawData[3] = 4242;
    protocol::buildRawData(session->tmpRaw, 7, session->RawData);
    EXPECT_EQ(session->RawData[0], 0x1234);
    EXPECT_EQ(session->RawData[1], 0x0034);
    EXPECT_EQ(session->RawData[2], 0xFFFF);
    EXPECT_EQ(session->RawData[3], 4242);
}

TEST_F(DecodeFixture, FullBufferFillsWithoutOverrun) {
    session->tmpRaw.fill(0x01);
    // The count claims far more than the buffer holds, so buildRawData has to limit it to the
    // buffer size itself.
    protocol::buildRawData(session->tmpRaw, 1000000, session->RawData);
    EXPECT_EQ(session->RawData[kRawBytes / 2 - 1], 0x0101);
    EXPECT_EQ(session->RawData[kRawWords - 1], 0);  // the 40001st word would need byte 80001
}

// A point is four words, and the pairs are interleaved: real is (w0 - w2) / 2 and imaginary is (w1
// - w3) / 2. The first point gives (40000 - 20000) / 2 = 10000 and (30000 - 35000) / 2 = -2500.
// The subtraction needs more than 16 bits, since 65535 - 0 must come out as 32767.5 and not wrap
// to a negative value.
TEST_F(DecodeFixture, NormalModeTakesSignedHalfDifferencesOfUnsignedWords) {
    put({40000, 30000, 20000, 35000,  //
         100, 0, 300, 0,              //
         5, 65535, 2, 0});
    protocol::buildRawData(session->tmpRaw, session->AntallMottatteTegn, session->RawData);
    ASSERT_TRUE(protocol::decodeSweep(session->RawData, 1, 2, 0.01L, 200.0L, session->MeasData).ok());
    const auto& re = session->MeasData.ReIm[0];
    const auto& im = session->MeasData.ReIm[1];
    EXPECT_EQ(re[0], 10000.0);
    EXPECT_EQ(im[0], -2500.0);
    EXPECT_EQ(re[1], -100.0);
    EXPECT_EQ(re[2], 1.5);
    EXPECT_EQ(im[2], 32767.5);
}

// A point is two words here, real then imaginary, with no difference and no halving. 65535 must
// stay positive.
TEST_F(DecodeFixture, ExtenderModeTakesWordsDirectly) {
    put({32000, 65535, 31400, 1});
    protocol::buildRawData(session->tmpRaw, session->AntallMottatteTegn, session->RawData);
    ASSERT_TRUE(protocol::decodeSweep(session->RawData, 6, 1, 10.0L, 1500.0L, session->MeasData).ok());
    EXPECT_EQ(session->MeasData.ReIm[0][0], 32000.0);
    EXPECT_EQ(session->MeasData.ReIm[1][0], 65535.0);
    EXPECT_EQ(session->MeasData.ReIm[0][1], 31400.0);
    EXPECT_EQ(session->MeasData.ReIm[1][1], 1.0);
}

// With 800 steps the width 199.99 is divided by 801, about 0.2497, so the last point lies near
// 199.75. Entry 801 is past the sweep and must stay untouched.
TEST_F(DecodeFixture, FrequencyOfEachPointIsWidthOverPoints) {
    ASSERT_TRUE(protocol::decodeSweep(session->RawData, 1, 800, 0.01L, 200.0L, session->MeasData).ok());
    const double step = (200.0 - 0.01) / 801;
    EXPECT_DOUBLE_EQ(session->MeasData.Freq[0], 0.01);
    EXPECT_DOUBLE_EQ(session->MeasData.Freq[1], 0.01 + step);
    EXPECT_DOUBLE_EQ(session->MeasData.Freq[800], 0.01 + 800 * step);
    EXPECT_LT(session->MeasData.Freq[800], 200.0);  // one step below the stop frequency
    EXPECT_EQ(session->MeasData.Freq[801], 0.0);
}

TEST_F(DecodeFixture, LargestSweepFillsItsPointsAndNothingBeyond) {
    session->tmpRaw.fill(0x02);
    protocol::buildRawData(session->tmpRaw, 8 * (kMaxSteps + 1), session->RawData);
    ASSERT_TRUE(protocol::decodeSweep(session->RawData, 0, kMaxSteps, 0.01L, 200.0L, session->MeasData).ok());
    EXPECT_EQ(session->MeasData.ReIm[0][kMaxSteps], 0.0);  // equal words: zero difference
    EXPECT_GT(session->MeasData.Freq[kMaxSteps], 199.9);
}

// Mode and steps must be checked before the first write, so that a refused answer leaves the
// previous readings whole.
TEST_F(DecodeFixture, RefusesBadModeAndStepsWithoutTouchingTheRecord) {
    session->MeasData.ReIm[0][0] = 7.0;
    EXPECT_FALSE(protocol::decodeSweep(session->RawData, 2, 10, 1, 2, session->MeasData).ok());
    EXPECT_FALSE(protocol::decodeSweep(session->RawData, 1, kMaxSteps + 1, 1, 2, session->MeasData).ok());
    EXPECT_FALSE(protocol::decodeSweep(session->RawData, 1, -1, 1, 2, session->MeasData).ok());
    EXPECT_EQ(session->MeasData.ReIm[0][0], 7.0);
}

// ---- Generator, DDS, information ------------------------------------------------------------------

TEST(GeneratorCommand, TuningWordsPhaseAndPower) {
    EXPECT_EQ(protocol::generatorTuningWord(10.0L, 400.0L), 107374182);
    EXPECT_EQ(protocol::generatorTuningWord(1.0L, 520.0L), 8259552);
    EXPECT_FALSE(protocol::generatorTuningWord(1.0L, 0.0L));

    // A full turn is 16384, so 45 degrees is 2048. Negative angles wrap into the turn: -90 becomes
    // 270, which is 12288. Unlike the tuning words, the phase is rounded: 1 degree is 45.51 and
    // gives 46.
    struct {
        double degrees;
        std::int64_t word;
    } const phases[] = {{0, 0}, {45, 2048}, {90, 4096}, {180, 8192}, {-90, 12288}, {-180, 8192}, {1, 46}};
    for (const auto& p : phases) EXPECT_EQ(protocol::phaseWord(p.degrees), p.word) << p.degrees;

    // 0 and 3 change places while 1 and 2 keep their values, so this is a mapping and not a plain
    // 3 - n.
    EXPECT_EQ(protocol::powerCode(0), 3);
    EXPECT_EQ(protocol::powerCode(1), 1);
    EXPECT_EQ(protocol::powerCode(2), 2);
    EXPECT_EQ(protocol::powerCode(3), 0);
}

TEST(GeneratorCommand, SevenLinesInOrderAndTheStopLine) {
    const auto word = protocol::generatorTuningWord(10.0L, 400.0L);
    ASSERT_TRUE(word);
    // The command is a leading 2 followed by the six arguments in the order given. Phase -90 shows
    // up as 12288 and power choice 3 as code 0.
    EXPECT_EQ(protocol::generatorCommand(*word, 0, protocol::phaseWord(-90), protocol::powerCode(3), 1023, 512),
              lines({"2", "107374182", "0", "12288", "0", "1023", "512"}));
    EXPECT_EQ(protocol::stopCommand(), QByteArray(" 99\r"));
}

TEST(DdsCommand, WordsLinesAndClose) {
    // 100 MHz at 520 MHz: 825955249.23 truncated.
    EXPECT_EQ(protocol::ddsCalibrationWord(100.0L, 520.0L), 825955249);
    EXPECT_EQ(protocol::ddsCalibrationWord(1.0L, 520.0L), 8259552);
    EXPECT_FALSE(protocol::ddsCalibrationWord(1.0L, 0.0L));
    // The tuning word goes out twice. Apart from that word, this command and the standard
    // frequency one differ in the fifth line alone, 2 here and 3 there.
    EXPECT_EQ(protocol::ddsTestFrequencyCommand(825955249),
              lines({"2", "825955249", "825955249", "0", "2", "255", "255"}));
    EXPECT_EQ(protocol::ddsStandardFrequencyCommand(8259527),
              lines({"2", "8259527", "8259527", "0", "3", "255", "255"}));
    // Has no leading blank, unlike stopCommand, which sends the same number as " 99\r".
    EXPECT_EQ(protocol::ddsCloseCommand(), QByteArray("99\r"));
}

TEST(InformationQueries, FirmwareText) {
    EXPECT_EQ(protocol::firmwareQuery(), QByteArray("\x20\x39\x0D"));
    // The explicit length of 19 keeps the bytes after the zero in the array; without it the array
    // would end at the zero and the cut would not be tested.
    EXPECT_EQ(protocol::decodeFirmwareText(QByteArray("CV-1 fw 2.3\0garbage", 19)), QStringLiteral("CV-1 fw 2.3"));
    EXPECT_EQ(protocol::decodeFirmwareText(QByteArray(40, 'A')), QString(28, QLatin1Char('A')));
    EXPECT_EQ(protocol::decodeFirmwareText(QByteArray()), QString());
    // The text is read as Latin-1, one character per byte. These two bytes are not valid UTF-8.
    EXPECT_EQ(protocol::decodeFirmwareText(QByteArray("\xE6\xF8", 2)), QStringLiteral("\u00E6\u00F8"));
}

TEST(InformationQueries, BatteryVoltage) {
    EXPECT_EQ(protocol::batteryQuery(), QByteArray("\x20\x38\x0D"));
    // The word is low byte first and scaled by 6 / 1024: 0x0200 is 512, giving 3.0, and 0x03FF is
    // 1023, giving 5.994. Fewer than two bytes give 0.
    EXPECT_DOUBLE_EQ(protocol::decodeBatteryVoltage(QByteArray("\x00\x02", 2)), 3.0);
    EXPECT_NEAR(protocol::decodeBatteryVoltage(QByteArray("\xFF\x03", 2)), 5.994, 0.0005);
    EXPECT_DOUBLE_EQ(protocol::decodeBatteryVoltage(QByteArray("\x05", 1)), 0.0);
    EXPECT_DOUBLE_EQ(protocol::decodeBatteryVoltage(QByteArray()), 0.0);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Random answers of every length, modes and step counts, good and bad: decoding never reads or writes
// outside its buffers (the sanitizer build watches), a refused sweep changes nothing, and an accepted
// one yields readings the words can form, at frequencies inside the sweep.
TEST_F(DecodeFixture, RandomAnswersDecodeWithinTheirBoundsOrChangeNothing) {
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(20261230);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        const int mode = pick(-1, 8);
        // A quarter of the rounds sit around zero and a quarter around kMaxSteps, where off-by-one
        // mistakes show; the rest spread over the valid range.
        const int steps = round % 4 == 0   ? pick(-3, 3)
                          : round % 4 == 1 ? pick(kMaxSteps - 2, kMaxSteps + 2)
                                           : pick(0, kMaxSteps);
        // May exceed the buffer by up to 100. The fill loop caps its own writes, but buildRawData
        // gets the uncapped count.
        const std::uint32_t received = static_cast<std::uint32_t>(pick(0, kRawBytes + 100));
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(received, kRawBytes); ++i)
            session->tmpRaw[i] = static_cast<std::uint8_t>(pick(0, 255));
        protocol::buildRawData(session->tmpRaw, received, session->RawData);

        session->MeasData.ReIm[0][0] = -123456.0f;  // a marker no answer can decode to
        const Status decoded = protocol::decodeSweep(session->RawData, mode, steps, 1.0L, 31.0L, session->MeasData);
        const bool accepted = protocol::isSweepMode(mode) && steps >= 0 && steps <= kMaxSteps;
        ASSERT_EQ(decoded.ok(), accepted) << "mode " << mode << ", steps " << steps;
        if (!accepted) {
            EXPECT_EQ(session->MeasData.ReIm[0][0], -123456.0f);
            continue;
        }
        const bool extender = protocol::bytesPerPoint(mode) == 4;
        // Half the difference of two 16-bit words spans (0 - 65535) / 2 to (65535 - 0) / 2. The
        // bounds hold even when the sweep needs more words than arrived, because the remaining
        // entries are zero or words from earlier rounds.
        const float low = extender ? 0.0f : -32767.5f;
        const float high = extender ? 65535.0f : 32767.5f;
        for (int i = 0; i <= steps; ++i) {
            for (int row = 0; row < 2; ++row) {
                ASSERT_GE(session->MeasData.ReIm[row][i], low) << i;
                ASSERT_LE(session->MeasData.ReIm[row][i], high) << i;
            }
            ASSERT_GE(session->MeasData.Freq[i], 1.0) << i;
            // Strictly below the stop: the last point is 1 + 30 * steps / (steps + 1).
            ASSERT_LT(session->MeasData.Freq[i], 31.0) << i;
        }
    }
}

TEST(InformationQueries, RandomAnswersOfAnyLengthStayWithinTheirForms) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        QByteArray answer(std::uniform_int_distribution<int>(0, 100)(random), Qt::Uninitialized);
        for (char& c : answer) c = static_cast<char>(random());
        EXPECT_LE(protocol::decodeFirmwareText(answer).size(), protocol::kFirmwareAnswerLength);
        const double volts = protocol::decodeBatteryVoltage(answer);
        EXPECT_GE(volts, 0.0);
        // Any 16-bit word can occur here, not just readings up to 1023, so the bound is the scale
        // applied to 65536, which is 384.
        EXPECT_LT(volts, 65536 * 6.0 / 1024.0);
    }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(SweepPoints, FiledWhereTheStepWordSentPutsThem) {
    // 2 kHz around 10 MHz in 800 steps: the step word 20.62 goes out as 20.
    const protocol::CommandLines c = protocol::sweepCommand(1, 800, 9.999L, 10.001L, 520.0L);
    ASSERT_TRUE(c.ok());
    const auto stepWord = protocol::stepTuningWord(9.999L, 10.001L, 801, protocol::ddsClockFactor(520.0L));
    ASSERT_TRUE(stepWord);
    EXPECT_EQ(*stepWord, 20);
    EXPECT_EQ((*c)[1], QByteArray(" 82587265\r"));
    EXPECT_EQ((*c)[4], QByteArray(" 20\r"));
    // The step the device really makes, about 2.42 Hz, against about 2.50 Hz from dividing the
    // width by 801. Over 400 points that is 968.6 Hz against 998.8 Hz, the gap checked at the end;
    // the factor 1e6 there turns MHz into Hz.
    const double step = 20 * 520 / 4294967296.0;
    // Point 0 is the requested start itself, not the value of the truncated start word.
    EXPECT_EQ(protocol::sweptPointFrequency(9.999L, *stepWord, 0, 520.0L), 9.999);
    EXPECT_DOUBLE_EQ(protocol::sweptPointFrequency(9.999L, *stepWord, 400, 520.0L), 9.999 + 400 * step);
    // 30 Hz below where the width divided by the points would put the middle point.
    EXPECT_NEAR((protocol::pointFrequency(9.999L, 10.001L, 800, 400) -
                 protocol::sweptPointFrequency(9.999L, *stepWord, 400, 520.0L)) *
                    1e6,
                30.1, 0.2);
}

}  // namespace
}  // namespace corvane

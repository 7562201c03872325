// The generator's rules: the DET amplitude word and the level read-outs, SendData's lines and log,
// the keypad and its display text, the simple generator's command.

#include "link/generator.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "support/qt_test_env.h"

namespace corvane {
namespace {

// Checks the generator's arithmetic and text building without a serial port. A level in dB becomes
// an amplitude word, the words and the power item go into the seven lines of a transmission, and
// the read-outs are worked back from the same words. The keypad tests follow typed characters to a
// committed value in MHz and its display text. This fixture makes the C locale Qt's default before
// the log test, whose expected strings have decimal points; the setting is process-wide and stays
// in force for tests that run later.
struct CLocale : ::testing::Test {
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST(GeneratorLevels, DetWordIsFullScaleAtZeroAndNeverLargerForALowerLevel) {
    EXPECT_EQ(detAmplitudeWord(0.0), 1023);
    EXPECT_EQ(detAmplitudeWord(-6.0), 513);  // 10^(54.2/20) = 512.9
    // 60.2 - 20 leaves 40.2 dB, and 10^(40.2/20) = 102.3 is rounded to 102.
    EXPECT_EQ(detAmplitudeWord(-20.0), 102);
    EXPECT_EQ(detAmplitudeWord(-60.2), 1);
    EXPECT_EQ(detAmplitudeWord(5.0), 1023);  // held to full scale
    EXPECT_EQ(detAmplitudeWord(-99.0), 1);   // and to the lowest level
    int previous = detAmplitudeWord(0.0);
    // Slider positions are tenths of a dB. One step below zero already has to leave full scale:
    // 10^(60.1/20) is about 1012, not 1023.
    for (int position = -1; position >= kLevelSliderLowest; --position) {
        const int word = detAmplitudeWord(position / 10.0);
        ASSERT_LE(word, previous) << position;
        ASSERT_LT(word, kAmplitudeFullScaleWord) << position;
        ASSERT_GE(word, 1) << position;
        previous = word;
    }
}

TEST(GeneratorLevels, ReadoutShowsTheAttenuationOfTheWordPlusThePowerOffset) {
    struct Case {
        int word;
        int power;
        double shown;
    };
    // The read-out is 60.2 - 20 log10(word) plus the power offset: word 512 gives 60.2 - 54.186 =
    // 6.014, and power item 3 takes 18 off that. The cut to 0 comes before the offset, so 1023
    // with item 1 shows -6.
    const Case cases[] = {
        {512, 0, 6.014},    // the DUT output: about 6.0 dB
        {512, 3, -11.986},  // with "-18 dBm"
        {1023, 0, 0.0},     // below 3 dB reads 0
        {1023, 1, -6.0},    // ... plus the offset
        {102, 0, 20.027},  {1, 2, 60.2 - 12},
    };
    for (const Case& c : cases) EXPECT_NEAR(levelReadout(c.word, c.power), c.shown, 0.001) << c.word << " " << c.power;
    // The read-out of the word a level sends shows that level's attenuation, as closely as a whole word
    // can: within 20 log10(1 + 0.5 / m).
    for (double level : {-6.0, -20.0, -40.0, -55.0}) {
        // The tolerance has to grow as the word shrinks: -55 dB gives 1.82, sent as 2, which reads
        // back as 54.18 dB.
        const int m = detAmplitudeWord(level);
        EXPECT_NEAR(levelReadout(m, 0), -level, 20 * std::log10(1 + 0.5 / m)) << level;
    }
}

TEST(GeneratorPower, ItemsCodesAndLabels) {
    EXPECT_EQ(powerItems(), (QStringList{"0 dBm", "-6 dBm", "-12 dBm", "-18 dBm"}));
    EXPECT_EQ(powerLogLabel(0), QStringLiteral("Power(0dBm): "));
    EXPECT_EQ(powerLogLabel(3), QStringLiteral("Power(-18dBm): "));
    EXPECT_EQ(powerOffsetDb(2), -12);
}

TEST_F(CLocale, SendDataLinesAndLog) {
    GeneratorSettings s;
    s.FrqDDS1 = 10;
    s.FrqDDS2 = 7.5;
    s.phaseDegrees = -90;
    s.powerIndex = 3;
    s.detLevelDb = -6;
    const GeneratorTransmission t = generatorTransmission(s, 400);
    ASSERT_TRUE(t.ok()) << t.error.toStdString();
    // Tuning words are truncated, not rounded: 7.5 MHz at a 400 MHz clock is 80530636.8 and goes
    // out as 80530636. The phase of -90 degrees counts as 270, and 270/360 of 16384 is 12288.
    EXPECT_EQ(t.lines,
              (QList<QByteArray>{" 2\r", " 107374182\r", " 80530636\r", " 12288\r", " 0\r", " 513\r", " 512\r"}));
    // The logged DDSClock is tuning words per hertz, 2^32 / 400000000 = 10.73741824, not the clock
    // frequency itself.
    EXPECT_EQ(t.log, (QStringList{"DDSClock: 10.73741824", "The following lines sent to Corvane:", "Mode:  2\r",
                                  "Raw FTW: 107374182.4", "Freq 1:  107374182\r", "Raw FTW: 80530636.8",
                                  "Freq 2:  80530636\r", "Raw phase: 12288", "Phase:  12288\r", "Power(-18dBm):  0\r",
                                  "ACR1(DDS Q):  513\r", "ACR2(DDS I):  512\r"}));
    // Both read-outs include the -18 dB of power item 3; the DET one starts from word 513, the DUT
    // one from word 512.
    EXPECT_NEAR(t.detReadout, 60.2 - 20 * std::log10(513.0) - 18, 0.001);
    EXPECT_NEAR(t.dutReadout, 6.014 - 18, 0.001);
}

TEST(GeneratorSendData, PhaseWordsAndPowerCodes) {
    struct Case {
        double degrees;
        const char* line;
    };
    // A full turn is 16384 steps, so 45 degrees is 2048. Negative angles wrap round, which makes
    // 180 and -180 the same word.
    const Case phases[] = {{45, " 2048\r"},   {90, " 4096\r"},   {180, " 8192\r"},
                           {-90, " 12288\r"}, {-180, " 8192\r"}, {0, " 0\r"}};
    for (const Case& c : phases) {
        GeneratorSettings s;
        s.phaseDegrees = c.degrees;
        EXPECT_EQ(generatorTransmission(s, 520).lines[3], QByteArray(c.line)) << c.degrees;
    }
    // The power code sent is not the item's index: items 0 and 3 send 3 and 0, while 1 and 2 send
    // their own number.
    const char* codes[] = {" 3\r", " 1\r", " 2\r", " 0\r"};
    for (int i = 0; i < kPowerItemCount; ++i) {
        GeneratorSettings s;
        s.powerIndex = i;
        EXPECT_EQ(generatorTransmission(s, 520).lines[4], QByteArray(codes[i])) << i;
    }
}

TEST(GeneratorSendData, RefusesAClockThatFormsNoWord) {
    GeneratorSettings s;
    s.FrqDDS1 = 10;
    EXPECT_FALSE(generatorTransmission(s, 0).ok());
    EXPECT_FALSE(generatorTransmission(s, -5).ok());
    EXPECT_FALSE(generatorTransmission(s, 5).ok());  // 10 MHz needs more than 32 bits at 5 MHz
}

TEST(GeneratorKeypad, DisplayTextOfTheTypedValue) {
    EXPECT_EQ(generatorDisplayText("7.5"), QStringLiteral("007.500000"));
    EXPECT_EQ(generatorDisplayText("150"), QStringLiteral("150.000000"));
    EXPECT_EQ(generatorDisplayText(".5"), QStringLiteral("000.500000"));
    // Surplus leading zeros go and the seventh decimal is cut off; rounding would have ended in
    // 457.
    EXPECT_EQ(generatorDisplayText("0012.1234567"), QStringLiteral("012.123456"));
    EXPECT_EQ(generatorDisplayText(""), QStringLiteral("000.000000"));
    EXPECT_EQ(blankGeneratorDisplay(), QString(9, QLatin1Char(' ')));
}

TEST(GeneratorKeypad, TypingCommittingAndRefusingAbove200MHz) {
    GeneratorKeypad k;
    // Only the extra point is ignored; the 3 after it still counts, giving 12.53.
    for (QChar c : QStringLiteral("12.5.3")) k.press(c);  // the second point is not taken
    EXPECT_EQ(k.typed(), QStringLiteral("12.53"));
    GeneratorKeypad::Commit c = k.commitMHz();
    EXPECT_TRUE(c.accepted);
    EXPECT_NEAR(static_cast<double>(c.valueMHz), 12.53, 1e-12);
    EXPECT_EQ(c.display, QStringLiteral("012.530000"));
    EXPECT_TRUE(k.typed().isEmpty());

    for (QChar ch : QStringLiteral("201")) k.press(ch);
    c = k.commitMHz();
    EXPECT_FALSE(c.accepted);
    // A refused commit empties the typed text just as an accepted one does, so the next entry
    // starts afresh.
    EXPECT_TRUE(k.typed().isEmpty());

    // The limit itself is still accepted.
    for (QChar ch : QStringLiteral("200")) k.press(ch);
    EXPECT_TRUE(k.commitMHz().accepted);

    for (QChar ch : QStringLiteral("1.12345678")) k.press(ch);  // six decimals at most
    EXPECT_EQ(k.typed(), QStringLiteral("1.123456"));
    // Nothing was committed here, so the old digits must be cleared before the next entry.
    k.clear();
    for (QChar ch : QStringLiteral("123456")) k.press(ch);  // four integer digits at most
    EXPECT_EQ(k.typed(), QStringLiteral("1234"));
    // The keypad lets 1234 be typed; the 200 MHz limit is applied at the commit.
    EXPECT_FALSE(k.commitMHz().accepted);
}

TEST(SimpleGenerator, SevenLinesWithPowerTwoAndFullAmplitudes) {
    const SimpleGeneratorCommand c = simpleGeneratorCommand(10, 20, 400);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.lines, (QList<QByteArray>{" 2\r", " 107374182\r", " 214748364\r", " 0\r", " 2\r", " 512\r", " 512\r"}));
    // 1500 MHz is a valid entry, but no 32-bit word reaches it at 520 MHz.
    EXPECT_FALSE(simpleGeneratorCommand(1500, 10, 520).ok());
    // 500 MHz at 520 MHz needs about 4129776246, which fits 32 bits unsigned but would overflow a
    // signed int.
    EXPECT_TRUE(simpleGeneratorCommand(500, 10, 520).ok());
}

}  // namespace
}  // namespace corvane

/*
 * Pins down the exact text that the number formatters give for known values, and which field
 * separator goes with which decimal separator. The tests for the formats walk through tables of a
 * value and its expected text, so a change in rounding, padding, sign or exponent shows as a plain
 * text difference. The expected texts are written out by hand rather than computed, which keeps
 * them independent of the formatters. One test changes the default locale of the whole process and
 * has to put it back, since later tests run in the same process.
 */
#include "files/number_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "files/text_lines.h"

namespace corvane {
namespace {

// One value with both expected texts. Integers and exponent forms without a fraction have the same
// text twice, because no separator appears in them.
struct GeneralCase {
    Extended value;
    const char* point;  // expected with "." as the decimal separator
    const char* comma;  // expected with ","
};

TEST(FormatGeneral, ShortestFormWith15SignificantDigits) {
    const GeneralCase cases[] = {
        {14.2L, "14.2", "14,2"},
        {50.0L, "50", "50"},
        {-0.000312L, "-0.000312", "-0,000312"},
        {-0.25L, "-0.25", "-0,25"},
        {0.0L, "0", "0"},
        {-0.0L, "0", "0"},
        {1.0L / 3.0L, "0.333333333333333", "0,333333333333333"},
        {2.0L / 3.0L, "0.666666666666667", "0,666666666666667"},
        {0.1, "0.1", "0,1"},  // the double nearest 0.1 is not 0.1, but is at 15 digits
        {123456789012345.0L, "123456789012345", "123456789012345"},
        // Exponent form below 1E-4 and beyond 15 integer digits; no "+", no leading zeros.
        {0.0001L, "0.0001", "0,0001"},
        {0.00001L, "1E-5", "1E-5"},
        {1.5e-6L, "1.5E-6", "1,5E-6"},
        {-2.5e-300L, "-2.5E-300", "-2,5E-300"},
        {1e20L, "1E20", "1E20"},
        {1234567890123456.0L, "1.23456789012346E15", "1,23456789012346E15"},
        {999999999999999.9L, "1E15", "1E15"},  // rounding to 15 digits carries into a 16th integer digit
        {std::numeric_limits<Extended>::quiet_NaN(), "NAN", "NAN"},
        {-std::numeric_limits<Extended>::infinity(), "-INF", "-INF"},
        {std::numeric_limits<Extended>::infinity(), "INF", "INF"},
    };
    for (const GeneralCase& c : cases) {
        // The expected text is streamed into the failure message, as it is what tells the table
        // rows apart.
        EXPECT_EQ(formatGeneral(c.value, QLatin1Char('.')), QLatin1String(c.point)) << c.point;
        EXPECT_EQ(formatGeneral(c.value, QLatin1Char(',')), QLatin1String(c.comma)) << c.comma;
    }
}

TEST(CsvSeparators, SemicolonSeparatesFieldsWhereTheDecimalSeparatorIsAComma) {
    EXPECT_EQ(CsvSeparators::forDecimal(QLatin1Char(',')).field, QLatin1Char(';'));
    EXPECT_EQ(CsvSeparators::forDecimal(QLatin1Char('.')).field, QLatin1Char(','));

    // A locale with a decimal comma must not also use the comma between fields: 14,2 would then
    // read as two fields.
    const CsvSeparators german = CsvSeparators::forLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.decimal, QLatin1Char(','));
    EXPECT_EQ(german.field, QLatin1Char(';'));
    const CsvSeparators english = CsvSeparators::forLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.decimal, QLatin1Char('.'));
    EXPECT_EQ(english.field, QLatin1Char(','));
}

// The number of decimals follows from the integer digits: 20.5 has 2 of them, so 13 decimals
// follow, which makes 16 characters and 5 leading blanks. For 0.0001 the leading zeros don't count
// as significant, so 18 decimals are needed and one blank is left.
TEST(FormatZplot, FifteenSignificantDigitsRightAlignedIn21Characters) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {14200000.0, "     14200000.0000000"},  {20.5, "     20.5000000000000"},
        {-45.3, "    -45.3000000000000"},       {12.5, "     12.5000000000000"},
        {0.0, "     0.00000000000000"},         {0.5, "    0.500000000000000"},
        {0.0001, " 0.000100000000000000"},      {123456789012345.0, "      123456789012345"},
        {1e17, "   100000000000000000"},        {0.00001, " 1.00000000000000E-05"},
        {-0.00001234, "-1.23400000000000E-05"}, {1e21, " 1.00000000000000E+21"},
    };
    for (const auto& c : cases) {
        const QString text = formatZplot(c.value);
        EXPECT_EQ(text, QLatin1String(c.text)) << c.text;
        // Checks the width against the constant, so the table and kZplotFieldWidth cannot drift
        // apart unnoticed.
        EXPECT_EQ(text.size(), kZplotFieldWidth) << c.text;
    }
}

TEST(FormatTouchstone, EightDecimalsWithPoint) {
    const struct {
        Extended value;
        const char* text;
    } cases[] = {
        {14.2L, "14.20000000"},       {0.5L, "0.50000000"},
        {-123.456L, "-123.45600000"}, {1500.0L, "1500.00000000"},
        {0.0L, "0.00000000"},         {-0.0L, "0.00000000"},
        {-1e-12L, "0.00000000"},  // a sign before nothing but zeros says nothing
        {0.123456786L, "0.12345679"}, {0.123456784L, "0.12345678"},
        {-180.0L, "-180.00000000"},   {123456789012.25L, "123456789012.25000000"},  // no thousands separators
    };
    for (const auto& c : cases) EXPECT_EQ(formatTouchstone(c.value), QLatin1String(c.text)) << c.text;
}

TEST(FormatTouchstone, IgnoresTheProgramLocale) {
    // A default-constructed QLocale takes the current default, so this must come before setDefault
    // to have the old one to restore.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatTouchstone(14.2L), QLatin1String("14.20000000"));
    EXPECT_EQ(formatZplot(20.5), QLatin1String("     20.5000000000000"));
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace corvane

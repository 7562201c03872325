/*
 * Turns a floating point value into text in three formats by way of std::to_chars. Two of them
 * first round to 15 significant digits and then choose between fixed and exponent notation from
 * the rounded exponent, so a carry out of the top digit is already accounted for. The third asks
 * for fixed decimals directly and only tidies the sign. NaN and infinities are taken out first in
 * all three, because the digit handling expects a finite number.
 */
#pragma once

// The number formats of the export files written the straightforward way: every value through
// std::to_chars in its own format, the texts assembled as QString. This is how the writers
// formatted numbers before they got their own digit generation; the tests keep it as the oracle
// that the fast formatting must match character for character.

#include <QChar>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/extended.h"

namespace corvane::testing {

namespace reference_detail {

// A decimal in scientific form, with the point implied after the first digit: 14.2 at 15 digits is
// "142000000000000" with exponent 1.
struct RoundedDecimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// Lets to_chars do the rounding and then takes its text apart. The value must be finite, since
// "inf" or "nan" holds no digits to collect. Scientific format prints one digit before the point,
// hence significant - 1 decimals.
inline RoundedDecimal roundToSignificant(Extended value, int significant) {
    char buffer[64];
    // One byte of the buffer is held back for the terminator, which the loop below and atoi rely
    // on.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, significant - 1).ptr;
    *end = '\0';
    RoundedDecimal result;
    const char* p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') result.digits.push_back(*p);
    }
    // atoi accepts the sign and leading zeros that to_chars writes, so "e-06" gives -6.
    if (*p == 'e') result.exponent = std::atoi(p + 1);
    // Negative zero loses its sign here, so callers never print "-0".
    if (result.isZero()) {
        result.negative = false;
        result.exponent = 0;
    }
    return result;
}

// NaN is tested first: it compares false with 0 and would otherwise come out as "INF".
inline QString nonFiniteText(Extended value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Lays the digits out around the point without rounding again, so the caller must ask for enough
// decimals to show them. With digits "312", exponent -4 and 6 decimals, integerDigits is -3, the
// decimals take indexes -3 to 2, and the text is 0.000312.
inline QString fixedFromDigits(const RoundedDecimal& d, int decimals, QChar separator) {
    const int integerDigits = d.exponent + 1;
    // Positions outside the digits are zeros on both sides: before the first they are leading
    // zeros of a small number, after the last they fill up a large one.
    auto digitAt = [&d](int index) -> QChar {
        if (index < 0 || index >= static_cast<int>(d.digits.size())) return QLatin1Char('0');
        return QLatin1Char(d.digits[static_cast<std::size_t>(index)]);
    };
    QString text;
    if (d.negative) text += QLatin1Char('-');
    if (integerDigits <= 0) {
        text += QLatin1Char('0');
    } else {
        for (int i = 0; i < integerDigits; ++i) text += digitAt(i);
    }
    if (decimals > 0) {
        text += separator;
        for (int k = 0; k < decimals; ++k) text += digitAt(integerDigits + k);
    }
    return text;
}

}  // namespace reference_detail

// Trailing zeros are dropped before the layout is chosen. 50 leaves the digit "5" with exponent 1,
// needs no decimals, and gets its zero back from fixedFromDigits.
inline QString referenceGeneral(Extended value, QChar decimalSeparator) {
    using namespace reference_detail;
    if (!std::isfinite(value)) return nonFiniteText(value);
    constexpr int kPrecision = 15;
    RoundedDecimal d = roundToSignificant(value, kPrecision);
    if (d.isZero()) return QStringLiteral("0");
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const int significant = static_cast<int>(d.digits.size());

    // Tests the exponent after rounding: 999999999999999.9 has become 1 with exponent 15 and is
    // written 1E15.
    if (d.exponent < -4 || d.exponent >= kPrecision) {
        QString text;
        if (d.negative) text += QLatin1Char('-');
        text += QLatin1Char(d.digits[0]);
        if (significant > 1) {
            text += decimalSeparator;
            text += QString::fromLatin1(d.digits.data() + 1, significant - 1);
        }
        text += QLatin1Char('E');
        text += QString::number(d.exponent);
        return text;
    }
    const int decimals = std::max(0, significant - (d.exponent + 1));
    return fixedFromDigits(d, decimals, decimalSeparator);
}

inline QString referenceZplot(double value) {
    using namespace reference_detail;
    constexpr int kWidth = 21;
    if (!std::isfinite(value)) return nonFiniteText(value).rightJustified(kWidth);
    constexpr int kPrecision = 15;
    const RoundedDecimal d = roundToSignificant(value, kPrecision);
    if (d.isZero()) return fixedFromDigits(d, kPrecision - 1, QLatin1Char('.')).rightJustified(kWidth);

    const int integerDigits = d.exponent + 1;
    // Keeps fixed notation within 21 characters, sign included. At integerDigits -3 it takes "0.",
    // 18 decimals and a sign, which is exactly 21; at 20 it takes 20 digits and a sign.
    if (integerDigits < -3 || integerDigits > 20) {
        QString text = d.negative ? QStringLiteral("-") : QStringLiteral(" ");
        text += QLatin1Char(d.digits[0]);
        text += QLatin1Char('.');
        text += QString::fromLatin1(d.digits.data() + 1, kPrecision - 1);
        text += QLatin1Char('E');
        text += d.exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        // Pads the exponent to two digits, so 1E-5 is written E-05.
        text += QString::number(std::abs(d.exponent)).rightJustified(2, QLatin1Char('0'));
        return text.rightJustified(kWidth);
    }
    // From 15 integer digits on there are no decimals and no point; further integer places are
    // filled with zeros.
    const int decimals = std::max(0, kPrecision - integerDigits);
    return fixedFromDigits(d, decimals, QLatin1Char('.')).rightJustified(kWidth);
}

inline QString referenceTouchstone(Extended value) {
    using namespace reference_detail;
    if (!std::isfinite(value)) return nonFiniteText(value);
    char buffer[128];
    // Room for 119 integer digits, the point and 8 decimals. A longer number makes to_chars report
    // an error, and the scientific form is used instead.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
    if (error != std::errc()) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 8).ptr;
    }
    std::string text(buffer, end);
    // Removes the sign when rounding left only zeros: -1e-12 prints as -0.00000000 and becomes
    // 0.00000000.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace corvane::testing

#include "files/number_format.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/decimal_rounding.h"

namespace corvane {

namespace {

constexpr int kSignificant = 15;  // digits of the general and the Zplot format
constexpr int kTouchstoneDecimals = 8;
constexpr std::uint64_t kTouchstoneScale = 100000000;  // 10^kTouchstoneDecimals

// A finite value rounded to 15 significant digits: value = sign * d0.d1d2...d14 * 10^exponent.
// The digits are followed by zeros, so a fixed-point layout of up to 20 integer digits can copy
// runs of them in fixed-size pieces.
struct RoundedDecimal {
    static constexpr int kPadded = 48;
    bool negative = false;
    bool zero = false;
    char digits[kPadded];
    int exponent = 0;
};

// "00" "01" ... "99".
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int k = 0; k < 100; ++k) {
        pairs[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
        pairs[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
    }
    return pairs;
}();

// Writes the last `count` (even) decimal digits of value, leading zeros included.
void putDigitPairs(char* out, std::uint32_t value, int count) {
    for (int k = count - 2; k >= 0; k -= 2) {
        std::memcpy(out + k, &kDigitPairs[2 * (value % 100)], 2);
        value /= 100;
    }
}

// The 15 digits of a number 10^14 ... 10^15 - 1.
void put15Digits(char* out, std::uint64_t value) {
    const auto high = static_cast<std::uint32_t>(value / 100000000);  // 7 digits
    const auto low = static_cast<std::uint32_t>(value % 100000000);   // 8 digits
    out[0] = static_cast<char>('0' + high / 1000000);
    putDigitPairs(out + 1, high % 1000000, 6);
    putDigitPairs(out + 7, low, 8);
}

// A finite value rounded to 15 digits: from its bits where it can be, else through to_chars.
template <typename Real>
RoundedDecimal roundTo15Digits(const Real& value, const BinaryValue& binary) {
    RoundedDecimal result;
    std::memset(result.digits, '0', RoundedDecimal::kPadded);
    if (binary.kind == BinaryValue::Kind::Zero) {  // no "-0"
        result.zero = true;
        return result;
    }
    result.negative = binary.negative;
    if (SignificantDigits fast; roundToSignificant(binary, kSignificant, fast)) {
        put15Digits(result.digits, fast.digits);
        result.exponent = fast.exponent;
        return result;
    }
    // Magnitudes beyond any sweep's: the exponent form of to_chars is correctly rounded from the
    // binary value and independent of the C locale; its digits and exponent are taken apart.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<Extended>(value),
                                   std::chars_format::scientific, kSignificant - 1)
                         .ptr;
    *end = '\0';
    int count = 0;
    const char* p = buffer;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9' && count < kSignificant) result.digits[count++] = *p;
    }
    if (*p == 'e') result.exponent = std::atoi(p + 1);
    return result;
}

// Copies a run of at most kRun digits with one fixed-size copy (no library call for a few bytes);
// the bytes after the run are overwritten by what follows or lie beyond the text's end.
constexpr std::size_t kRun = 24;
static_assert(20 + kRun <= RoundedDecimal::kPadded, "a run may start after 20 integer digits");
char* putRun(char* out, const char* from, int count) {
    std::memcpy(out, from, kRun);
    return out + count;
}

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

bool finite(const BinaryValue& b) { return b.kind == BinaryValue::Kind::Zero || b.kind == BinaryValue::Kind::Finite; }

char* putNonFinite(char* out, const BinaryValue& b) {
    if (b.kind == BinaryValue::Kind::NotANumber) return put(out, "NAN");
    return put(out, b.negative ? std::string_view("-INF") : std::string_view("INF"));
}

// Digits laid out as fixed point: `decimals` digits after the separator (none and no separator when
// 0), zeros where the 15 digits end before the last place. At most 20 integer digits, and at most
// 15 digits after the leading zeros of the fraction.
char* putFixed(char* out, const RoundedDecimal& d, int decimals, std::string_view separator) {
    const int integerDigits = d.exponent + 1;
    if (d.negative) *out++ = '-';
    if (integerDigits <= 0) {
        *out++ = '0';
        if (decimals > 0) {
            out = put(out, separator);
            const int leadingZeros = std::min(-integerDigits, decimals);
            std::memset(out, '0', 4);  // the fixed forms have at most 3 such zeros
            if (leadingZeros > 4) std::memset(out, '0', static_cast<std::size_t>(leadingZeros));
            out += leadingZeros;
            out = putRun(out, d.digits, decimals - leadingZeros);
        }
        return out;
    }
    out = putRun(out, d.digits, integerDigits);
    if (decimals > 0) {
        out = put(out, separator);
        out = putRun(out, d.digits + integerDigits, decimals);
    }
    return out;
}

// The text the general conversion gives for values too large for the fast fixed form.
char* putTouchstoneSlow(char* out, Extended value) {
    char buffer[128];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
    if (error != std::errc()) {
        // Only magnitudes far beyond anything a sweep produces; keep the value readable.
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 8).ptr;
    }
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string_view::npos) return put(out, text.substr(1));
    return put(out, text);
}

}  // namespace

Utf8Separator::Utf8Separator(QChar separator) {
    const QByteArray utf8 = QString(separator).toUtf8();
    m_size = std::min(static_cast<std::size_t>(utf8.size()), sizeof m_bytes);
    std::memcpy(m_bytes, utf8.constData(), m_size);
}

namespace {

template <typename Real>
char* putGeneralOf(char* out, const Real& value, const Utf8Separator& decimalSeparator) {
    const BinaryValue binary = BinaryValue::of(value);
    if (!finite(binary)) return putNonFinite(out, binary);
    const RoundedDecimal d = roundTo15Digits(value, binary);
    if (d.zero) return put(out, "0");
    int significant = kSignificant;  // without trailing zeros
    while (significant > 1 && d.digits[significant - 1] == '0') --significant;

    if (d.exponent < -4 || d.exponent >= kSignificant) {
        if (d.negative) *out++ = '-';
        *out++ = d.digits[0];
        if (significant > 1) {
            out = put(out, decimalSeparator.bytes());
            out = putRun(out, d.digits + 1, significant - 1);
        }
        *out++ = 'E';
        return std::to_chars(out, out + 8, d.exponent).ptr;  // "-" only when negative, no leading zeros
    }
    const int decimals = std::max(0, significant - (d.exponent + 1));
    return putFixed(out, d, decimals, decimalSeparator.bytes());
}

template <typename Real>
char* putTouchstoneOf(char* out, const Real& value) {
    const BinaryValue binary = BinaryValue::of(value);
    if (!finite(binary)) return putNonFinite(out, binary);
    std::uint64_t scaled = 0;
    if (!roundToDecimals(binary, kTouchstoneDecimals, scaled)) return putTouchstoneSlow(out, value);
    if (binary.negative && scaled != 0) *out++ = '-';  // never "-0.00000000"
    const std::uint64_t integerPart = scaled / kTouchstoneScale;
    if (integerPart < 10) {
        *out++ = static_cast<char>('0' + integerPart);
    } else {
        out = std::to_chars(out, out + 24, integerPart).ptr;
    }
    *out++ = '.';
    putDigitPairs(out, static_cast<std::uint32_t>(scaled % kTouchstoneScale), kTouchstoneDecimals);
    return out + kTouchstoneDecimals;
}

}  // namespace

char* putGeneral(char* out, const Extended& value, const Utf8Separator& decimalSeparator) {
    return putGeneralOf(out, value, decimalSeparator);
}

char* putGeneral(char* out, double value, const Utf8Separator& decimalSeparator) {
    return putGeneralOf(out, value, decimalSeparator);
}

char* putTouchstone(char* out, const Extended& value) { return putTouchstoneOf(out, value); }

char* putTouchstone(char* out, double value) { return putTouchstoneOf(out, value); }

char* putZplot(char* out, double value) {
    char text[kMaxNumberBytes];
    char* end = text;
    const BinaryValue binary = BinaryValue::of(value);
    if (!finite(binary)) {
        end = putNonFinite(text, binary);
    } else {
        const RoundedDecimal d = roundTo15Digits(value, binary);
        const int integerDigits = d.exponent + 1;
        if (d.zero) {
            end = putFixed(text, d, kSignificant - 1, ".");
        } else if (integerDigits < -3 || integerDigits > 20) {
            *end++ = d.negative ? '-' : ' ';
            *end++ = d.digits[0];
            *end++ = '.';
            end = putRun(end, d.digits + 1, kSignificant - 1);
            *end++ = 'E';
            *end++ = d.exponent < 0 ? '-' : '+';
            const int magnitude = std::abs(d.exponent);
            if (magnitude < 10) *end++ = '0';  // at least two exponent digits
            end = std::to_chars(end, end + 8, magnitude).ptr;
        } else {
            end = putFixed(text, d, std::max(0, kSignificant - integerDigits), ".");
        }
    }
    const auto length = static_cast<int>(end - text);
    if (length < kZplotFieldWidth) {  // right-aligned; a longer text is not cut
        std::memset(out, ' ', kZplotFieldWidth);
        out += kZplotFieldWidth - length;
    }
    return put(out, std::string_view(text, static_cast<std::size_t>(length)));
}

CsvSeparators CsvSeparators::forDecimal(QChar decimalSeparator) {
    return {decimalSeparator, decimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',')};
}

CsvSeparators CsvSeparators::forLocale(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return forDecimal(point.isEmpty() ? QLatin1Char('.') : point.at(0));
}

QString formatGeneral(Extended value, QChar decimalSeparator) {
    char text[kMaxNumberBytes];
    const char* end = putGeneral(text, value, Utf8Separator(decimalSeparator));
    return QString::fromUtf8(text, end - text);
}

QString formatZplot(double value) {
    char text[kMaxNumberBytes];
    const char* end = putZplot(text, value);
    return QString::fromLatin1(text, end - text);
}

QString formatTouchstone(Extended value) {
    char text[kMaxNumberBytes];
    const char* end = putTouchstone(text, value);
    return QString::fromLatin1(text, end - text);
}

}  // namespace corvane

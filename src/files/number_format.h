#pragma once

// Number texts of the export files. Three fixed formats:
//  - general: shortest form with at most 15 significant digits and the user's decimal separator
//    (spreadsheet CSV files);
//  - Zplot: 15 significant digits, right-aligned in 21 characters, always "." (Zplot workbook);
//  - Touchstone: fixed point with 8 decimals, always "." (circuit simulators).

#include <QChar>
#include <QLocale>
#include <QString>
#include <string_view>

#include "core/extended.h"

namespace corvane {

// Decimal and field separator of the locale-dependent CSV files: the field separator is ";" where
// the decimal separator is "," (so a number's comma is not taken for a field break), "," otherwise.
struct CsvSeparators {
    QChar decimal;
    QChar field;

    static CsvSeparators forDecimal(QChar decimalSeparator);
    static CsvSeparators forLocale(const QLocale& locale);
};

// Shortest text of the value with at most 15 significant digits: no trailing zeros, no decimal
// separator for whole numbers, a leading "-" for negatives. Exponent form ("1.5E-6", "1E20") when
// the decimal exponent is below -4 or the value has more than 15 integer digits.
// Not-a-number and infinities are written "NAN", "INF" and "-INF".
QString formatGeneral(Extended value, QChar decimalSeparator);

// Width of every number of the Zplot file.
inline constexpr int kZplotFieldWidth = 21;

// Fixed point with 15 significant digits, right-aligned with blanks in 21 characters, "." as the
// decimal separator; zero has 14 decimals; values below 0.0001 or with more than 20 integer digits
// in the exponent form " d.ddddddddddddddE+xx" (the first character is the sign or a blank).
QString formatZplot(double value);

// Fixed point with exactly 8 decimals and "." as the decimal separator, whatever the locale; a
// leading "-" for negatives (but never "-0.00000000").
QString formatTouchstone(Extended value);

// The same formats written as bytes into a caller's buffer, for the file writers: each writes the
// UTF-8 text of one value at `out` and answers the end of what it wrote. `out` must have room for
// kMaxNumberBytes bytes (a writer may use that room as scratch beyond the end it answers). The
// overloads for doubles read the double itself; an extended value is passed by reference so
// that one held in an array is read where it lies.
inline constexpr int kMaxNumberBytes = 160;

// A decimal separator as its UTF-8 bytes.
class Utf8Separator {
public:
    explicit Utf8Separator(QChar separator);
    std::string_view bytes() const { return {m_bytes, m_size}; }

private:
    char m_bytes[8] = {};
    std::size_t m_size = 0;
};

char* putGeneral(char* out, const Extended& value, const Utf8Separator& decimalSeparator);
char* putGeneral(char* out, double value, const Utf8Separator& decimalSeparator);
char* putZplot(char* out, double value);
char* putTouchstone(char* out, const Extended& value);
char* putTouchstone(char* out, double value);

}  // namespace corvane

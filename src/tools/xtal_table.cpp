/*
 * Formats measured crystals as delimited text; the header and every line take their separator from
 * the same function, so they agree as long as the same locale is passed.
 */
#include "tools/xtal_table.h"

#include "display/chart_readout.h"

namespace corvane {

namespace {

QString fixed(Extended value, int decimals, const QLocale& locale) {
    return chart::formatFixed(static_cast<double>(value), decimals, locale);
}

}  // namespace

// A decimal comma would otherwise split a number in two: with ";" the Q and Rm values of such a
// locale, like 12,500, stay one field.
QChar xtalFieldSeparator(const QLocale& locale) {
    return locale.decimalPoint() == QLatin1String(".") ? QLatin1Char(',') : QLatin1Char(';');
}

QString xtalTableHeader(const QLocale& locale) {
    return QStringList{QStringLiteral("Sample #"), QStringLiteral("fs"), QStringLiteral("Rm"), QStringLiteral("Cm"),
                       QStringLiteral("Lm"),       QStringLiteral("Q"),  QStringLiteral("fa"), QStringLiteral("C0")}
        .join(xtalFieldSeparator(locale));
}

// The order of the fields must match xtalTableHeader, since nothing else ties a value to its
// column.
QString xtalTableLine(const XtalRecord& r, const QLocale& locale) {
    return QStringList{r.sample,
                       fixed(r.fsHz, 3, locale),
                       fixed(r.rm, 3, locale),
                       fixed(r.cmFF, 3, locale),
                       fixed(r.lmMH, 3, locale),
                       fixed(r.q, 1, locale),
                       fixed(r.faHz, 3, locale),
                       fixed(r.c0PF, 3, locale)}
        .join(xtalFieldSeparator(locale));
}

// An empty list gives empty bytes. Characters outside Latin-1 do not survive the conversion.
QByteArray xtalTableBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace corvane

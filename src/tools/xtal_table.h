#pragma once

// The table of measured crystals: a header line and one line per crystal, fields separated by ","
// when the locale writes decimals with "." and by ";" otherwise, numbers in fixed-point notation with
// the locale's decimal separator. Saved as 8-bit text with CR LF after every line.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/extended.h"

namespace corvane {

// One measured crystal, in the units of the table: fs and fa in Hz, Rm in ohms, Cm in fF, Lm in mH,
// C0 in pF.
struct XtalRecord {
    QString sample;  // the text of "Ref #"
    Extended fsHz = 0;
    Extended rm = 0;
    Extended cmFF = 0;
    Extended lmMH = 0;
    Extended q = 0;
    Extended faHz = 0;
    Extended c0PF = 0;
};

QChar xtalFieldSeparator(const QLocale& locale);
// "Sample #", "fs", "Rm", "Cm", "Lm", "Q", "fa", "C0".
QString xtalTableHeader(const QLocale& locale);
// The sample text, then fs, Rm, Cm, Lm with 3 decimals, Q with 1, fa and C0 with 3.
QString xtalTableLine(const XtalRecord& record, const QLocale& locale);
// The lines as the saved file holds them.
QByteArray xtalTableBytes(const QStringList& lines);

}  // namespace corvane

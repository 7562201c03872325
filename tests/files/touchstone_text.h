#pragma once

// A small reader of the Touchstone files our writer produces, for checking their content in tests:
// option line, comment lines and the numbers of each data line.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "files/text_lines.h"

namespace corvane::testing {

struct TouchstoneText {
    QStringList headerLines;  // the option line ("#") and every comment line ("!") before the data
    QStringList dataLines;
    std::vector<std::vector<double>> rows;  // numbers of each data line
    bool numbersParsed = true;              // every field of every data line was a number
};

inline TouchstoneText parseTouchstone(const QByteArray& text) {
    TouchstoneText result;
    for (const QString& line : crlfLines(text)) {
        if (result.dataLines.isEmpty() && (line.startsWith('#') || line.startsWith('!'))) {
            result.headerLines.append(line);
            continue;
        }
        result.dataLines.append(line);
        std::vector<double> numbers;
        for (const QString& field : line.split(QStringLiteral("    "))) {
            bool ok = false;
            numbers.push_back(field.toDouble(&ok));
            result.numbersParsed = result.numbersParsed && ok;
        }
        result.rows.push_back(std::move(numbers));
    }
    return result;
}

}  // namespace corvane::testing

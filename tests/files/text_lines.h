#pragma once

// Test helpers for the text files the writers produce: split into CR LF lines, checking that no
// line ends any other way.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace corvane::testing {

// Lines of a text that must end every line, the last one too, with CR LF. Adds a test failure for
// a missing final CR LF or a line feed without carriage return (or the other way round).
inline QStringList crlfLines(const QByteArray& text) {
    EXPECT_TRUE(text.endsWith("\r\n")) << "text does not end with CR LF";
    EXPECT_EQ(text.count('\n'), text.count("\r\n")) << "line feed without carriage return";
    EXPECT_EQ(text.count('\r'), text.count("\r\n")) << "carriage return without line feed";
    QStringList lines = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace corvane::testing

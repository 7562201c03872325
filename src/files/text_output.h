#pragma once

// Writing the text of a file format to a device, and the line end every text file uses.

#include <QByteArray>
#include <QIODevice>

#include "core/result.h"

namespace corvane {

// Writes the whole text to the device, which must be open for writing. A short or failed write is
// reported with the device's own error text.
Status writeText(QIODevice& device, const QByteArray& text);
Status writeBytes(QIODevice& device, const char* bytes, qint64 size);

// Line end of every text file the program writes.
inline constexpr char kCrLf[] = "\r\n";

}  // namespace corvane

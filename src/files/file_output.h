#pragma once

// Writing a file the program makes (an export, a saved chart, a picture): the whole content is
// formatted into memory first and then written through writeOutputFile, so a failure leaves an
// older file of that name as it was, a device or FIFO is written to rather than replaced, a file
// name that is not UTF-8 is kept, and the failure is named in one message ("Cannot write PATH:
// reason").

#include <QBuffer>
#include <QString>

#include "core/native_path.h"
#include "core/result.h"
#include "files/output_file.h"

namespace corvane {

// `format` writes the content to the device it is given and answers an outcome with ok() and
// error() (the writers' result types). `dash` says whether "-" is standard output.
template <typename Format>
Status writeFileFormatted(const QString& path, Format&& format, DashName dash = DashName::File) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto formatted = format(buffer);
    if (!formatted.ok())
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(shownPath(path), formatted.error()));
    return writeOutputFile(path, buffer.data(), dash);
}

}  // namespace corvane

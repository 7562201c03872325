/*
 * Pushes a block of bytes to an open device until it is all accepted and turns the outcome into a
 * WriteResult; the text variant only hands on its buffer and length.
 */
#include "files/write_result.h"

namespace corvane {

WriteResult writeText(QIODevice& device, const QByteArray& text) {
    return writeBytes(device, text.constData(), text.size());
}

WriteResult writeBytes(QIODevice& device, const char* bytes, qint64 size) {
    if (!device.isOpen() || !device.isWritable()) {
        return WriteResult::failure(QStringLiteral("The file is not open for writing."));
    }
    qint64 done = 0;
    while (done < size) {
        const qint64 n = device.write(bytes + done, size - done);
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (n <= 0) {
            const QString reason = device.errorString();
            return WriteResult::failure(QStringLiteral("The file could not be written: %1").arg(reason));
        }
        done += n;
    }
    return WriteResult::success();
}

}  // namespace corvane

/*
 * Hands a block of bytes to an open QIODevice in as many writes as the device needs, and turns a
 * refused or stalled write into a failed Status.
 */
#include "files/text_output.h"

namespace corvane {

Status writeText(QIODevice& device, const QByteArray& text) {
    return writeBytes(device, text.constData(), text.size());
}

Status writeBytes(QIODevice& device, const char* bytes, qint64 size) {
    if (!device.isOpen() || !device.isWritable()) {
        return Status::failure(QStringLiteral("The file is not open for writing."));
    }
    qint64 done = 0;
    while (done < size) {
        const qint64 n = device.write(bytes + done, size - done);
        // Zero ends the loop too: a device that takes nothing would otherwise be asked again
        // forever.
        if (n <= 0) {
            const QString reason = device.errorString();
            return Status::failure(QStringLiteral("The file could not be written: %1").arg(reason));
        }
        done += n;
    }
    return Status::success();
}

}  // namespace corvane

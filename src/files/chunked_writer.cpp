/*
 * Collects text in a buffer and passes it to the device whenever the next piece does not fit. The
 * first failure is kept and stops further writing, so callers can go on formatting and check the
 * outcome once, in finish().
 */
#include "files/chunked_writer.h"

#include <algorithm>
#include <cstring>

namespace corvane {

ChunkedWriter::ChunkedWriter(QIODevice& device) : m_device(device), m_chunk(kChunkBytes) {
    if (!device.isOpen() || !device.isWritable()) {
        m_result = Status::failure(QStringLiteral("The file is not open for writing."));
    }
}

char* ChunkedWriter::room(std::size_t bytes) {
    if (m_chunk.size() - m_used < bytes) {
        flush();
        // Resizing may move the buffer, so pointers from earlier calls must not be used after this
        // one.
        if (m_chunk.size() < bytes) m_chunk.resize(bytes);
    }
    return m_chunk.data() + m_used;
}

void ChunkedWriter::append(std::string_view text) {
    while (!text.empty()) {
        // Pieces no larger than a chunk keep the buffer from growing for long texts.
        const std::size_t part = std::min(text.size(), kChunkBytes);
        char* at = room(part);
        std::memcpy(at, text.data(), part);
        commit(at + part);
        text.remove_prefix(part);
    }
}

void ChunkedWriter::flush() {
    // After a failure the rest is dropped: the caller discards the file anyway.
    if (m_result.ok() && m_used > 0) m_result = writeBytes(m_device, m_chunk.data(), static_cast<qint64>(m_used));
    m_used = 0;
}

Status ChunkedWriter::finish() {
    flush();
    return m_result;
}

}  // namespace corvane

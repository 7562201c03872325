#pragma once

// Streams the bytes of a text file to a device in chunks of fixed size: the writers format into
// the chunk and each full chunk goes to the device, so a file of megabytes needs neither megabytes
// of memory nor a copy of the whole text.

#include <QIODevice>
#include <cstddef>
#include <string_view>
#include <vector>

#include "files/text_output.h"

namespace corvane {

class ChunkedWriter {
public:
    // The device must be open for writing; finish() reports it when it is not.
    explicit ChunkedWriter(QIODevice& device);

    // Room for `bytes` more bytes: write them at the pointer answered, then pass the end of what
    // was written to commit().
    char* room(std::size_t bytes);
    void commit(const char* end) { m_used = static_cast<std::size_t>(end - m_chunk.data()); }

    void append(std::string_view text);

    // Writes what is left and answers the outcome: the first failure of the device, if any.
    [[nodiscard]] Status finish();

    static constexpr std::size_t kChunkBytes = 64 * 1024;

private:
    void flush();

    QIODevice& m_device;
    std::vector<char> m_chunk;
    std::size_t m_used = 0;
    Status m_result = Status::success();
};

}  // namespace corvane

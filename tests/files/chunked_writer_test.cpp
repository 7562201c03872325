/*
 * Checks that a writer which gathers text in chunks puts the same bytes on a QIODevice as plain
 * string concatenation, and that trouble with the device comes out as a failed Status. The tests
 * build a writer over a device, feed it and then call finish(), whose result stands for the whole
 * run. Look at the device's contents after finish(), as the tests here do.
 */
#include "files/chunked_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <string>

namespace corvane {
namespace {

// Takes the first `capacity` bytes, then fails every write like a full disk.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // A write that crosses the limit is shortened, not refused: with 100 bytes left, a request
        // for 500 takes 100, and the next request gets -1 and the error text.
        const qint64 n = std::min(size, m_capacity - written.size());
        if (n <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        written.append(data, n);
        return n;
    }

private:
    qint64 m_capacity;
};

// Text of several chunks, written in pieces of every size through both ways in, so pieces
// straddle every chunk boundary.
TEST(ChunkedWriter, WritesTheSameBytesAsOneStringAcrossChunks) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ChunkedWriter writer(buffer);
    std::string expected;
    for (int k = 0; expected.size() < 5 * ChunkedWriter::kChunkBytes; ++k) {
        const std::string piece(static_cast<std::size_t>(k % 300), static_cast<char>('a' + k % 26));
        if (k % 2) {
            writer.append(piece);
        } else {
            // Ten bytes more than needed are asked for. commit() gets the end of what was really
            // filled, so the spare bytes must not show up in the output.
            char* at = writer.room(piece.size() + 10);
            std::copy(piece.begin(), piece.end(), at);
            writer.commit(at + piece.size());
        }
        expected += piece;
    }
    writer.append(std::string(3 * ChunkedWriter::kChunkBytes + 7, 'z'));  // longer than a chunk
    expected += std::string(3 * ChunkedWriter::kChunkBytes + 7, 'z');
    ASSERT_TRUE(writer.finish());
    EXPECT_EQ(buffer.data().toStdString(), expected);
}

TEST(ChunkedWriter, ReportsADeviceThatFailsAfterTheFirstChunks) {
    FillingDevice device(ChunkedWriter::kChunkBytes + 100);
    ChunkedWriter writer(device);
    // 4000 lines of 25 bytes make 100000 bytes. Nothing is checked inside the loop, so the failure
    // has to be remembered until finish().
    for (int k = 0; k < 4000; ++k) writer.append("one line of a long file\r\n");
    const Status result = writer.finish();
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().contains("No space left on device")) << result.error().toStdString();
    EXPECT_EQ(device.written.size(), ChunkedWriter::kChunkBytes + 100);
}

TEST(ChunkedWriter, RefusesADeviceNotOpenForWriting) {
    QBuffer closed;
    ChunkedWriter toClosed(closed);
    toClosed.append("text");
    EXPECT_FALSE(toClosed.finish());

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    ChunkedWriter toReadOnly(readOnly);
    EXPECT_FALSE(toReadOnly.finish());  // even with nothing to write
}

}  // namespace
}  // namespace corvane

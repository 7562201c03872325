#pragma once

// Outcome of writing a file format to a device: either success or the message to show the user.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <utility>

namespace corvane {

class WriteResult {
public:
    static WriteResult success() { return WriteResult(QString()); }
    static WriteResult failure(const QString& message) {
        return WriteResult(message.isEmpty() ? "Write failed" : message);
    }

    bool ok() const { return m_error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    // Empty when ok().
    const QString& error() const { return m_error; }

private:
    explicit WriteResult(QString error) : m_error(std::move(error)) {}
    QString m_error;
};

// Writes the whole text to the device, which must be open for writing. A short or failed write is
// reported with the device's own error text.
WriteResult writeText(QIODevice& device, const QByteArray& text);
WriteResult writeBytes(QIODevice& device, const char* bytes, qint64 size);

// Line end of every text file the program writes.
inline constexpr char kCrLf[] = "\r\n";

}  // namespace corvane

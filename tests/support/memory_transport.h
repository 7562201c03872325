#pragma once

// A link transport in memory for tests: it records the lines sent, lets the test deliver bytes and
// failures as a port would, and can refuse to open.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "link/link_transport.h"

namespace corvane::testing {

// A pipe in memory: records what is sent, lets the test deliver bytes and failures.
class MemoryTransport : public LinkTransport {
public:
    Status open(const QString& name) override {
        ++opens;
        if (!openError.isEmpty()) return Status::failure(openError);
        m_open = true;
        m_name = name;
        return Status::success();
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString portName() const override { return m_name; }
    Status sendLine(const QByteArray& line) override {
        if (!m_open) return Status::failure(QStringLiteral("not open"));
        sent << line;
        if (onSend) onSend(line);
        return Status::success();
    }
    void deliver(const QByteArray& bytes) { emit received(bytes); }
    void fail(const QString& text) {
        m_open = false;
        emit failed(text);
    }

    QList<QByteArray> sent;
    QString openError;
    int opens = 0;
    std::function<void(const QByteArray&)> onSend;

private:
    bool m_open = false;
    QString m_name;
};

}  // namespace corvane::testing

#pragma once

// Reads a fuzz input from the front: small numbers that steer a target, then the bytes that remain.
// Past the end every read gives zero, so any input at all is a valid script.

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace corvane::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_at >= m_size; }
    std::size_t remaining() const { return m_size - m_at; }

    std::uint8_t byte() { return empty() ? 0 : m_data[m_at++]; }
    std::uint16_t word() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }
    // Up to count bytes (fewer at the end of the input).
    QByteArray bytes(std::size_t count) {
        const std::size_t n = std::min(count, remaining());
        QByteArray out(reinterpret_cast<const char*>(m_data + m_at), static_cast<qsizetype>(n));
        m_at += n;
        return out;
    }
    QByteArray rest() { return bytes(remaining()); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace corvane::fuzz

#pragma once

// The outcome of a call that can fail for a reason the user should read: either a value or the
// message to show. Every fallible engine call (files, calibration sets, answer decoding, exports)
// returns one, so a caller cannot ignore a failure by accident and every failure carries its text.
//
//     Result<CalSet> r = readSet(file);
//     if (!r) { messages.show(r.error()); return; }
//     use(r.value());
//
// Result<void> (or the alias Status) carries no value, only success or the message.

#include <QString>
#include <optional>
#include <utility>

namespace corvane {

template <typename T>
class [[nodiscard]] Result {
public:
    // Implicit from a value, so `return value;` works in a function returning Result<T>.
    Result(T value) : m_value(std::move(value)) {}  // NOLINT(google-explicit-constructor)

    static Result failure(QString message) { return Result(FailureTag{}, std::move(message)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only valid when ok().
    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }
    const T& operator*() const& { return *m_value; }
    T& operator*() & { return *m_value; }

    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }

    // The user's message; empty when ok().
    const QString& error() const { return m_error; }

private:
    struct FailureTag {};
    Result(FailureTag, QString message)
        : m_error(message.isEmpty() ? QStringLiteral("Operation failed") : std::move(message)) {}

    std::optional<T> m_value;
    QString m_error;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;

    static Result success() { return Result(); }
    static Result failure(QString message) {
        Result r;
        r.m_error = message.isEmpty() ? QStringLiteral("Operation failed") : std::move(message);
        return r;
    }

    bool ok() const { return m_error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

private:
    QString m_error;
};

using Status = Result<void>;

// Turns any result into a Status, keeping only its message: for callers that need not the value.
template <typename T>
Status statusOf(const Result<T>& r) {
    return r ? Status::success() : Status::failure(r.error());
}

}  // namespace corvane

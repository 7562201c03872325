#pragma once

// A clock that stands still until the test moves it. Timers on it fire only inside advance(), each at
// its own due time (the clock reads that time while its slots run), in the order they fall due;
// timers due at the same moment fire in the order they were started. A timer started by a slot fires
// in the same advance() when it falls due before its end.

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/clock.h"

namespace corvane::testing {

class ManualClock : public Clock {
public:
    ManualClock() = default;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    qint64 nowMs() const override { return m_now; }

    std::unique_ptr<Alarm> createAlarm(std::function<void()> callback) override {
        return std::make_unique<ManualAlarm>(*this, std::move(callback));
    }

    // Moves the time on by ms, firing every timer that falls due on the way.
    void advance(qint64 ms) {
        const qint64 end = m_now + std::max<qint64>(0, ms);
        while (ManualAlarm* next = nextDue(end)) {
            m_now = next->due;
            next->fire();
        }
        m_now = end;
    }

    // The time until the next timer falls due; nullopt when none is running.
    std::optional<qint64> untilNext() const {
        const ManualAlarm* next = nextDue(std::numeric_limits<qint64>::max());
        if (!next) return std::nullopt;
        return next->due - m_now;
    }

    // Moves on to the next timer that falls due within limitMs and fires it (with any other due at the
    // same moment); false, having moved limitMs on, when none does.
    bool advanceToNext(qint64 limitMs = std::numeric_limits<qint64>::max() / 4) {
        const std::optional<qint64> wait = untilNext();
        if (!wait || *wait > limitMs) {
            advance(limitMs);
            return false;
        }
        advance(*wait);
        return true;
    }

    int runningTimers() const {
        return static_cast<int>(std::count_if(m_alarms.begin(), m_alarms.end(), [](auto* a) { return a->isArmed; }));
    }

private:
    struct ManualAlarm : Alarm {
        ManualAlarm(ManualClock& clock, std::function<void()> callback) : clock(clock), callback(std::move(callback)) {
            clock.m_alarms.push_back(this);
        }
        ~ManualAlarm() override { std::erase(clock.m_alarms, this); }
        void arm(int ms, bool repeat) override {
            period = std::max(0, ms);
            repeating = repeat;
            due = clock.m_now + period;
            order = ++clock.m_armed;
            isArmed = true;
        }
        void disarm() override { isArmed = false; }
        bool armed() const override { return isArmed; }
        void fire() {
            if (repeating) {
                // A repeating timer of 0 ms would never let the time move on.
                due += std::max(1, period);
                order = ++clock.m_armed;
            } else {
                isArmed = false;
            }
            callback();  // may destroy this alarm
        }

        ManualClock& clock;
        std::function<void()> callback;
        qint64 due = 0;
        quint64 order = 0;
        int period = 0;
        bool repeating = false;
        bool isArmed = false;
    };

    ManualAlarm* nextDue(qint64 end) const {
        ManualAlarm* best = nullptr;
        for (ManualAlarm* a : m_alarms) {
            if (!a->isArmed || a->due > end) continue;
            if (!best || a->due < best->due || (a->due == best->due && a->order < best->order)) best = a;
        }
        return best;
    }

    qint64 m_now = 1000000;  // far from zero: a stopwatch never reads a negative start
    quint64 m_armed = 0;
    std::vector<ManualAlarm*> m_alarms;
};

}  // namespace corvane::testing

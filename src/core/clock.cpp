/*
 * Implements the clock interface on Qt's timers and builds Timer on top of it: start arms the
 * alarm that the clock made, and the alarm's callback emits timeout.
 */
#include "core/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace corvane {

namespace {

class SystemAlarm : public Clock::Alarm {
public:
    explicit SystemAlarm(std::function<void()> callback) {
        QObject::connect(&m_timer, &QTimer::timeout, std::move(callback));
    }
    void arm(int ms, bool repeating) override {
        m_timer.setSingleShot(!repeating);
        m_timer.start(ms);
    }
    void disarm() override { m_timer.stop(); }
    bool armed() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock : public Clock {
public:
    SystemClock() { m_since.start(); }
    qint64 nowMs() const override { return m_since.elapsed(); }
    std::unique_ptr<Alarm> createAlarm(std::function<void()> callback) override {
        return std::make_unique<SystemAlarm>(std::move(callback));
    }

private:
    QElapsedTimer m_since;
};

}  // namespace

Clock& Clock::system() {
    // Made on the first call, so nowMs counts from then.
    static SystemClock clock;
    return clock;
}

Timer::Timer(Clock& clock, QObject* parent) : QObject(parent) {
    // The callback may hold this because the timer owns the alarm, and destroying an alarm disarms
    // it.
    m_alarm = clock.createAlarm([this] { emit timeout(); });
}

Timer::~Timer() = default;

// Interval and mode are read here, so changing them on a running timer takes effect at the next
// start.
void Timer::start() { m_alarm->arm(m_interval, !m_singleShot); }

void Timer::start(int ms) {
    setInterval(ms);
    start();
}

void Timer::stop() { m_alarm->disarm(); }

bool Timer::isActive() const { return m_alarm->armed(); }

}  // namespace corvane

#pragma once

// Time for engine code. Every wait of the engine (the sweep cycle's ComTimer and port delay, the answer
// receiver's time-outs, the calibration windows' poll, continuous sweeping, the device watcher) runs
// on a Timer and measures with a Stopwatch, both on a Clock handed in when the program is put
// together. The programs pass Clock::system(): QTimer and QElapsedTimer on the calling thread's event
// loop, as if those were used directly. Tests pass a clock they move on themselves
// (tests/support/manual_clock.h), so no test waits for real time to pass.
//
//     Timer silence(clock);
//     silence.setSingleShot(true);
//     connect(&silence, &Timer::timeout, this, &Receiver::onSilence);
//     silence.start(3000);

#include <QObject>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace corvane {

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a steady clock; only the difference of two readings means anything.
    virtual qint64 nowMs() const = 0;

    // One pending call: after arm(ms) the callback runs once ms later (and every ms after that when
    // repeating), until disarmed or armed anew. Destroying an alarm disarms it.
    class Alarm {
    public:
        virtual ~Alarm() = default;
        virtual void arm(int ms, bool repeating) = 0;
        virtual void disarm() = 0;
        virtual bool armed() const = 0;
    };
    virtual std::unique_ptr<Alarm> createAlarm(std::function<void()> callback) = 0;

    // The running program's clock.
    static Clock& system();
};

// A timer on a clock, used like QTimer: an interval, single-shot or repeating, `timeout` on expiry.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(Clock& clock, QObject* parent = nullptr);
    ~Timer() override;

    void setInterval(int ms) { m_interval = ms < 0 ? 0 : ms; }
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }

    // (Re)starts the timer: the first timeout comes interval() ms from now.
    void start();
    // Sets the interval, then starts.
    void start(int ms);
    void stop();
    bool isActive() const;

signals:
    void timeout();

private:
    int m_interval = 0;
    bool m_singleShot = false;
    std::unique_ptr<Clock::Alarm> m_alarm;
};

// Time since a moment, like QElapsedTimer, on a clock.
class Stopwatch {
public:
    explicit Stopwatch(const Clock& clock) : m_clock(&clock) {}

    void start() {
        m_start = m_clock->nowMs();
        m_valid = true;
    }
    void invalidate() { m_valid = false; }
    bool isValid() const { return m_valid; }
    // Milliseconds since start(); only meaningful while valid.
    qint64 elapsed() const { return m_clock->nowMs() - m_start; }

private:
    const Clock* m_clock;
    qint64 m_start = 0;
    bool m_valid = false;
};

}  // namespace corvane

// Timers and stopwatches on a clock: the manual clock the tests move themselves, and the system
// clock the programs run on.

#include "core/clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>

#include "support/manual_clock.h"

namespace corvane {
namespace {

using corvane::testing::ManualClock;

// Tracks two timers from t0. The first advance stops at 9, short of the 10 ms period, so nothing
// fires. The next runs on to 35, yet each slot reads its own due time from the clock (10, 20, 25,
// 30) rather than 35. The repeating timer is then due at 40, hence 5 ms until the next.
TEST(ManualClockTimers, FireAtTheirDueTimesInOrderAndSeeThatTime) {
    ManualClock clock;
    const qint64 t0 = clock.nowMs();
    QStringList fired;
    Timer once(clock);
    once.setSingleShot(true);
    Timer every(clock);
    QObject::connect(&once, &Timer::timeout, [&] { fired << QStringLiteral("once@%1").arg(clock.nowMs() - t0); });
    QObject::connect(&every, &Timer::timeout, [&] { fired << QStringLiteral("every@%1").arg(clock.nowMs() - t0); });
    once.start(25);
    every.start(10);
    clock.advance(9);
    EXPECT_TRUE(fired.isEmpty());
    clock.advance(26);
    EXPECT_EQ(fired, (QStringList{"every@10", "every@20", "once@25", "every@30"}));
    EXPECT_FALSE(once.isActive());
    EXPECT_TRUE(every.isActive());
    EXPECT_EQ(clock.nowMs() - t0, 35);
    EXPECT_EQ(clock.untilNext(), 5);

    // Restarting puts the due time off; stopping ends it.
    fired.clear();
    // The clock stands at 35, so the first start(10) would fall due at 45. The restart at 40 moves
    // that to 50, and the clock has to reach 50 exactly before the slot runs. With the single shot
    // spent and the other timer stopped, nothing is pending and untilNext() has no value.
    every.stop();
    once.start(10);
    clock.advance(5);
    once.start(10);
    clock.advance(9);
    EXPECT_TRUE(fired.isEmpty());
    clock.advance(1);
    EXPECT_EQ(fired, QStringList{"once@50"});
    EXPECT_EQ(clock.untilNext(), std::nullopt);
}

TEST(ManualClockTimers, ATimerStartedOrDestroyedByASlotIsHonouredInTheSameAdvance) {
    ManualClock clock;
    int chained = 0;
    auto later = std::make_unique<Timer>(clock);
    later->setSingleShot(true);
    Timer first(clock);
    first.setSingleShot(true);
    Timer second(clock);
    second.setSingleShot(true);
    QObject::connect(&first, &Timer::timeout, [&] {
        second.start(5);
        later.reset();  // gone before it falls due
    });
    QObject::connect(&second, &Timer::timeout, [&] { ++chained; });
    first.start(0);
    later->start(3);
    // Advancing by 0 still fires what is due now. The slot of first starts second for 5 ms and
    // destroys later, which was due at 3, so one timer is left running and advanceToNext() goes
    // straight to 5.
    clock.advance(0);
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(clock.runningTimers(), 1);
    EXPECT_TRUE(clock.advanceToNext());
    EXPECT_EQ(chained, 1);
    EXPECT_FALSE(clock.advanceToNext(1000));
}

TEST(ClockStopwatch, MeasuresOnItsClock) {
    ManualClock clock;
    Stopwatch watch(clock);
    EXPECT_FALSE(watch.isValid());
    watch.start();
    clock.advance(1234);
    EXPECT_TRUE(watch.isValid());
    EXPECT_EQ(watch.elapsed(), 1234);
    watch.invalidate();
    EXPECT_FALSE(watch.isValid());
}

TEST(SystemClock, ItsTimersFireFromTheEventLoop) {
    int argc = 1;
    char name[] = "clock_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Timer timer(Clock::system());
    timer.setSingleShot(true);
    bool fired = false;
    QObject::connect(&timer, &Timer::timeout, [&] { fired = true; });
    timer.start(0);
    EXPECT_TRUE(timer.isActive());
    EXPECT_FALSE(fired);  // not from start() itself
    // The time limit uses QElapsedTimer, so it does not depend on the clock under test.
    QElapsedTimer guard;
    guard.start();
    while (!fired && guard.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(timer.isActive());
    const Stopwatch since(Clock::system());
    EXPECT_GE(Clock::system().nowMs(), 0);
    EXPECT_FALSE(since.isValid());
}

}  // namespace
}  // namespace corvane

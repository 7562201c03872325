/*
 * Follows sweeps through SweepCycle: start, port delay, five command lines, the counted answer,
 * decoding and the hand-over to the correction, and the ways these stages can fail. The transport
 * is in memory and the clock is manual, so a test can answer, fall silent or break the port at an
 * exact millisecond. Measuring, GettingData and DisplayData in the session are the shared state: a
 * start is refused while one of them is set, so the tests check that they are clear after success
 * and failure alike. The fixture counts the cycle's signals and lets a test supply the correction.
 */
#include "link/sweep_cycle.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <limits>

#include "core/messages.h"
#include "core/session.h"
#include "link/link_transport.h"
#include "link/protocol.h"
#include "support/manual_clock.h"
#include "support/memory_transport.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::ManualClock;
using corvane::testing::MemoryTransport;

// Some messages are shown from Qt's event loop, so a Qt application has to exist while the tests
// run; googletest owns the environment after this call.
const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

// Bytes of an answer whose words are all `word`, or a ramp when word < 0.
QByteArray answer(int bytes, int word = -1) {
    // Words go low byte first: 31000 is 0x7918 and becomes 0x18, 0x79. With an odd length the last
    // byte stays zero, since the loop writes whole pairs.
    QByteArray out(bytes, '\0');
    for (int i = 0; i + 1 < bytes; i += 2) {
        // The ramp counts words, not bytes, and wraps at 65536 so that each value fits two bytes.
        const int w = word >= 0 ? word : (i / 2) % 65536;
        out[i] = static_cast<char>(w & 0xFF);
        out[i + 1] = static_cast<char>(w >> 8);
    }
    return out;
}

struct SweepCycleTest : ::testing::Test {
    std::unique_ptr<Session> session = Session::create();
    RecordingMessages messages;
    MemoryTransport transport;
    ManualClock clock;
    SweepCycle cycle{*session, messages, transport, clock};
    int decoded = 0, started = 0, ended = 0;
    // What the correction makes of each decoded sweep; by default it takes it.
    std::function<void(DecodedSweep*)> correction;

    void SetUp() override {
        // With no port delay the command goes out on the first advance of the clock, even by 0.
        // Tests about the delay set their own value before starting.
        session->paDelay = 0;
        cycle.setPortName(QStringLiteral("/dev/ttyTEST0"));
        cycle.setSilenceTimeout(200);
        QObject::connect(&cycle, &SweepCycle::sweepDecoded, [this](DecodedSweep* sweep) {
            ++decoded;
            if (correction) correction(sweep);
        });
        QObject::connect(&cycle, &SweepCycle::sweepStarted, [this] { ++started; });
        QObject::connect(&cycle, &SweepCycle::sweepEnded, [this] { ++ended; });
    }

    // Any of the three flags blocks a start, so a way out of a sweep that left one set would lock
    // out the next.
    bool flagsClear() const { return !session->Measuring && !session->GettingData && !session->DisplayData; }

    // Starts a sweep and lets the paDelay wait pass until the command is out.
    void startAndSend(int mode) {
        ASSERT_EQ(cycle.startSweep(mode), SweepCycle::StartOutcome::Started);
        clock.advance(session->paDelay);
        ASSERT_EQ(cycle.phase(), SweepCycle::Phase::Receiving);
    }

    // The rest of the answer, then the event loop's turn that decodes it.
    void completeWith(const QByteArray& bytes) {
        QSignalSpy done(&cycle, &SweepCycle::sweepCompleted);
        transport.deliver(bytes);
        EXPECT_EQ(done.count(), 0);  // decoded from the event loop, not inside the receive event
        clock.advance(SweepCycle::kComTimerIntervalMs);
        ASSERT_EQ(done.count(), 1);
    }
};

TEST_F(SweepCycleTest, SendsTheCommandAfterThePortDelayThenDecodesAndHandsOver) {
    session->paDelay = 150;
    ASSERT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    EXPECT_TRUE(session->Measuring);
    EXPECT_TRUE(session->DisplayData);
    EXPECT_EQ(cycle.phase(), SweepCycle::Phase::PortDelay);
    clock.advance(149);
    EXPECT_TRUE(transport.sent.isEmpty());  // the wait runs on a timer: nothing yet

    clock.advance(1);
    // Mode, start word, 0, points and step word. The frequency words are MHz times 2^32 / 520, cut
    // to whole numbers: 0.01 gives 82595.5 and so 82595. The 800 steps go out as 801 points.
    EXPECT_EQ(transport.sent, (QList<QByteArray>{" 1\r", " 82595\r", " 0\r", " 801\r", " 2062207\r"}));

    // Arrives in uneven chunks; the progress follows the count on each tick.
    QSignalSpy progress(&cycle, &SweepCycle::progressChanged);
    // 801 points of four two-byte words make 6408 bytes.
    const QByteArray bytes = answer(6408);
    transport.deliver(bytes.left(1000));
    transport.deliver(bytes.mid(1000, 2204));
    EXPECT_TRUE(session->Measuring);
    EXPECT_TRUE(session->FirstSweepDone);
    // Half the answer is in, 3204 of 6408 bytes, but progress is worked out on the timer tick, so
    // it is still 0 here and 50 after it.
    EXPECT_EQ(cycle.progress(), 0);
    clock.advance(SweepCycle::kComTimerIntervalMs);
    EXPECT_EQ(cycle.progress(), 50);
    completeWith(bytes.mid(3204));

    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(cycle.progress(), 0);
    EXPECT_EQ(session->AntallMottatteTegn, 6408u);
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(session->MeasData.Header.Steps, 800);
    EXPECT_EQ(session->MeasData.Header.Mode, 1);
    // Ramp words 0,1,2,3 in point 0: re = (0 - 2) / 2, im = (1 - 3) / 2; point 800 likewise.
    EXPECT_EQ(session->MeasData.ReIm[0][0], -1.0);
    EXPECT_EQ(session->MeasData.ReIm[1][800], -1.0);
    // Points lie at the start plus the steps of the step word sent, 2062207 (from 2062207.1): 24 Hz
    // below 0.01 + 800 * 199.99 / 801 at the last point.
    EXPECT_EQ(session->MeasData.Freq[0], 0.01);
    EXPECT_DOUBLE_EQ(session->MeasData.Freq[800], 0.01 + 800 * (2062207 * 520 / 4294967296.0));
    EXPECT_NEAR(session->MeasData.Freq[800], 0.01 + 800 * (199.99 / 801), 30e-6);
    EXPECT_TRUE(progress.count() >= 2);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Sweeps back to back: decoded as soon as the answer is in, and the next one's command out at once
// on the open port; after a sweep that failed, the line gets the port delay again.
TEST_F(SweepCycleTest, ASweepAfterACompletedOneGoesOutAtOnceAfterAFailedOneWaitsThePortDelay) {
    session->paDelay = 150;
    const int bytes = protocol::expectedAnswerLength(kModeReflection, session->StepsToScan);
    startAndSend(kModeReflection);
    QSignalSpy done(&cycle, &SweepCycle::sweepCompleted);
    transport.deliver(answer(bytes));
    clock.advance(0);
    ASSERT_EQ(done.count(), 1);  // no ComTimer tick waited for

    const qsizetype sentBefore = transport.sent.size();
    ASSERT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    // paDelay is 150, yet 0 ms is enough here: after a completed sweep the delay is left out.
    clock.advance(0);
    EXPECT_EQ(cycle.phase(), SweepCycle::Phase::Receiving);
    EXPECT_EQ(transport.sent.size(), sentBefore + 5);

    // This answer never comes; the sweep after it waits the port delay.
    clock.advance(cycle.silenceTimeout());
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(messages.shown, QStringList{kNoAnswerMessage});
    ASSERT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    clock.advance(149);
    EXPECT_EQ(cycle.phase(), SweepCycle::Phase::PortDelay);
    clock.advance(1);
    EXPECT_EQ(cycle.phase(), SweepCycle::Phase::Receiving);
    transport.deliver(answer(bytes));
    clock.advance(0);
    EXPECT_EQ(done.count(), 2);
}

TEST_F(SweepCycleTest, TheDecodedSweepIsHandedOverWithTheFlagsOfTheHandOff) {
    // Each starts at the opposite of what is expected, so a handler that does not run fails the
    // checks too.
    bool displayDuring = false, gettingDuring = false, measuringDuring = true;
    int modeSeen = -1;
    correction = [&](DecodedSweep* sweep) {
        displayDuring = session->DisplayData;
        gettingDuring = session->GettingData;
        measuringDuring = session->Measuring;
        // The header is filled before the hand-over, so a correction can go by
        // MeasData.Header.Mode.
        modeSeen = session->MeasData.Header.Mode;
        EXPECT_FALSE(sweep->failed());
    };
    startAndSend(kModeTransmissionExtender);
    EXPECT_EQ(transport.sent, (QList<QByteArray>{" 6\r", " 1000\r", " 20000000\r", " 801\r", " 0\r"}));
    // Mode 6 answers with two words a point, 801 * 4 = 3204 bytes, and they are stored as they
    // come: 31000 stays 31000, where mode 1 takes halved differences.
    completeWith(answer(3204, 31000));

    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(modeSeen, kModeTransmissionExtender);
    EXPECT_TRUE(displayDuring);
    EXPECT_TRUE(gettingDuring);
    EXPECT_FALSE(measuringDuring);
    EXPECT_EQ(session->MeasData.ReIm[0][800], 31000.0);
    EXPECT_TRUE(flagsClear());
}

TEST_F(SweepCycleTest, BytesBeyondTheExpectedLengthAreDiscarded) {
    startAndSend(kModeReflectionExtender);
    QByteArray bytes = answer(3204, 1000);
    bytes += answer(500, 0xFFFF);  // one chunk passing the expected length
    completeWith(bytes);
    EXPECT_EQ(session->AntallMottatteTegn, 3204u);
    EXPECT_EQ(cycle.discardedBytes(), 500);
    EXPECT_EQ(session->MeasData.ReIm[1][800], 1000.0);
    // Point 801 is the first past the sweep. A surplus 0xFFFF word stored by mistake would show up
    // here.
    EXPECT_EQ(session->MeasData.ReIm[0][801], 0.0);

    transport.deliver(answer(64, 7));  // after completion: not part of any sweep
    EXPECT_EQ(cycle.discardedBytes(), 564);
    EXPECT_TRUE(flagsClear());
}

TEST_F(SweepCycleTest, AnAnswerThatStopsEndsTheSweepOnceAndTheNextSweepWorks) {
    QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
    startAndSend(kModeReflection);
    transport.deliver(answer(3000));
    clock.advance(SweepCycle::kComTimerIntervalMs);
    // 3000 of 6408 is 46.8 percent, shown as 47.
    EXPECT_EQ(cycle.progress(), 47);
    clock.advance(99);  // 199 ms after the last byte
    EXPECT_EQ(failed.count(), 0);
    clock.advance(1);
    ASSERT_EQ(failed.count(), 1);

    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(cycle.progress(), 0);
    EXPECT_EQ(cycle.phase(), SweepCycle::Phase::Idle);
    EXPECT_EQ(messages.shown, QStringList{kNoAnswerMessage});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(decoded, 0);

    // The late rest of that answer is thrown away, also while the next sweep waits to send.
    transport.deliver(answer(3408));
    // The 100 ms delay is longer than the quiet time the cycle waits for, so the stray bytes at
    // its beginning do not put off the command.
    session->paDelay = 100;
    ASSERT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    transport.deliver(answer(100));
    EXPECT_EQ(session->AntallMottatteTegn, 0u);
    clock.advance(100);
    ASSERT_EQ(cycle.phase(), SweepCycle::Phase::Receiving);
    completeWith(answer(6408, 5));
    // Words that are all 5 give (5 - 5) / 2 = 0, whereas the ramp words of the late rest would
    // give -1.
    EXPECT_EQ(session->MeasData.ReIm[0][0], 0.0);
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(SweepCycleTest, ASweepThatFailsOnTheWayLeavesTheLastSweepsData) {
    startAndSend(kModeReflection);
    completeWith(answer(6408, 5));
    session->MeasData.SWR[10] = 2.5L;  // what the correction made of it
    const float reading = session->MeasData.ReIm[0][10];
    const double freq = session->MeasData.Freq[10];

    // Steps and mode now differ from those of the sweep on show, so a failed sweep that wrote its
    // header early would be caught by the checks for 800 and kModeReflection.
    session->StepsToScan = 100;
    const struct {
        const char* what;
        std::function<void()> fail;
    } failures[] = {
        {"answer stops",
         [&] {
             transport.deliver(answer(300));
             clock.advance(200);
         }},
        {"port lost", [&] { transport.fail(QStringLiteral("/dev/ttyTEST0: Input/output error")); }},
    };
    for (const auto& f : failures) {
        QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
        startAndSend(kModeTransmission);
        f.fail();
        ASSERT_EQ(failed.count(), 1) << f.what;
        EXPECT_TRUE(flagsClear()) << f.what;
        EXPECT_EQ(session->MeasData.SWR[10], 2.5L) << f.what;
        EXPECT_EQ(session->MeasData.ReIm[0][10], reading) << f.what;
        EXPECT_EQ(session->MeasData.Freq[10], freq) << f.what;
        EXPECT_EQ(session->MeasData.Header.Steps, 800) << f.what;
        EXPECT_EQ(session->MeasData.Header.Mode, kModeReflection) << f.what;
    }
}

TEST_F(SweepCycleTest, TheCommandWaitsForTheRestOfAnEarlierAnswerAndGivesUpOnALineThatNeverQuietens) {
    // The tail of an earlier answer still trickles in when the next sweep is due: 50 bytes every 10 ms.
    int trickles = 0;
    // After the chunk delivered by hand at 0 ms, the twelve timed ones end at 120 ms. The line
    // then has to be quiet for 30 ms, so the command goes out at 150.
    int lastTrickle = 12;
    Timer trickle(clock);
    QObject::connect(&trickle, &Timer::timeout, [&] {
        if (trickles++ < lastTrickle) transport.deliver(QByteArray(50, '\x55'));
    });
    ASSERT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    transport.deliver(QByteArray(50, '\x55'));
    trickle.start(10);
    clock.advance(120 + AnswerReceiver::kQuietLineMs - 1);  // the last trickle came 29 ms ago
    EXPECT_TRUE(transport.sent.isEmpty());
    EXPECT_EQ(cycle.phase(), SweepCycle::Phase::PortDelay);
    clock.advance(1);
    ASSERT_EQ(cycle.phase(), SweepCycle::Phase::Receiving);
    EXPECT_EQ(transport.sent.size(), 5);
    completeWith(answer(6408, 5));
    EXPECT_EQ(session->MeasData.ReIm[0][0], 0.0);  // no stray byte in the answer
    EXPECT_TRUE(messages.shown.isEmpty());

    // A line that never falls quiet ends the sweep with a message instead of waiting for ever.
    lastTrickle = std::numeric_limits<int>::max();
    QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
    const qsizetype sentBefore = transport.sent.size();
    ASSERT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    transport.deliver(QByteArray(50, '\x55'));
    // The sweep has up to 200 + 2 * 30 = 260 ms to give up; with bytes every 10 ms the 30 ms of
    // quiet cannot come about.
    clock.advance(cycle.silenceTimeout() + 2 * AnswerReceiver::kQuietLineMs);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(transport.sent.size(), sentBefore);
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(messages.shown, QStringList{kKeepsSendingMessage});
}

TEST_F(SweepCycleTest, SilenceCountsFromTheLastByte) {
    QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
    // The loop runs 15 * 100 = 1500 ms, more than the 1000 ms time-out, so a time-out counted from
    // the command would have failed the sweep by then. Its 15 chunks of 8 bytes give the 120.
    cycle.setSilenceTimeout(1000);
    startAndSend(kModeReflection);
    // Bytes keep coming far more often than the time-out, for longer than one time-out in all.
    for (int i = 0; i < 15; ++i) {
        clock.advance(100);
        transport.deliver(answer(8));
    }
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(session->Measuring);
    EXPECT_EQ(session->AntallMottatteTegn, 120u);
    clock.advance(999);
    EXPECT_EQ(failed.count(), 0);
    clock.advance(1);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(messages.shown, QStringList{kNoAnswerMessage});
}

TEST_F(SweepCycleTest, APortThatCannotBeOpenedSendsNothingAndShowsTheError) {
    transport.openError = QStringLiteral("/dev/ttyTEST0: No such file or directory");
    // Old results and markers are put in place first, because clearing them belongs to a start
    // that succeeds; a port that does not open must leave both.
    session->MeasData.SWR[10] = 2.5L;
    session->Markers.InUse[1] = true;
    QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
    EXPECT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Failed);
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(session->MeasData.SWR[10], 2.5L);  // the last sweep stays on show
    EXPECT_TRUE(session->Markers.InUse[1]);
    EXPECT_TRUE(transport.sent.isEmpty());
    EXPECT_EQ(messages.shown, QStringList{transport.openError});
    EXPECT_EQ(failed.count(), 1);
    // sweepEnded comes without a sweepStarted here, so a receiver cannot count on the two being
    // paired.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(started, 0);

    transport.openError.clear();
    startAndSend(kModeReflection);
    EXPECT_EQ(transport.sent.size(), 5);
}

TEST_F(SweepCycleTest, AStartWhileBusyIsIgnored) {
    session->paDelay = 50;
    ASSERT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    // The first refusal falls in the port delay, the one further down while receiving. The refused
    // mode must not alter the running command, as the first line of mode 1 shows.
    EXPECT_EQ(cycle.startSweep(kModeTransmission), SweepCycle::StartOutcome::Busy);
    clock.advance(50);
    ASSERT_EQ(cycle.phase(), SweepCycle::Phase::Receiving);
    EXPECT_EQ(cycle.startSweep(kModeTransmission), SweepCycle::StartOutcome::Busy);
    EXPECT_EQ(transport.sent.size(), 5);
    EXPECT_EQ(transport.sent.first(), QByteArray(" 1\r"));

    // Any one of the three flags keeps a new sweep out.
    completeWith(answer(6408));
    // Set from outside with the cycle idle: a start looks at the session's flags, not just at the
    // cycle's phase.
    session->GettingData = true;
    EXPECT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Busy);
    EXPECT_EQ(transport.sent.size(), 5);
}

TEST_F(SweepCycleTest, ModesWithoutASweepAndBadValuesSendNothing) {
    EXPECT_EQ(cycle.startSweep(kModeGenerator), SweepCycle::StartOutcome::Failed);
    // A clock value of 0 is refused like a mode without a sweep. Both refusals come before the
    // port is opened, hence no opens, and each shows a message of its own.
    session->DDSClockMain = 0;
    EXPECT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Failed);
    EXPECT_TRUE(transport.sent.isEmpty());
    EXPECT_EQ(transport.opens, 0);
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(messages.shown.size(), 2);
}

TEST_F(SweepCycleTest, APortFailureMidSweepEndsItAndItsMessageComesFromTheEventLoopBeforeTheEnd) {
    QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
    // Starts at -1, so the 1 checked below proves both that sweepEnded was seen and that the
    // message had been shown by then.
    qsizetype shownAtEnd = -1;
    QObject::connect(&cycle, &SweepCycle::sweepEnded, [&] { shownAtEnd = messages.shown.size(); });
    startAndSend(kModeReflection);
    transport.deliver(answer(100));
    // The failure is handled in two parts: flags, phase and sweepFailed change inside this call,
    // while the message and sweepEnded wait for processEvents. A receiver of sweepFailed therefore
    // runs before the text has been shown.
    transport.fail(QStringLiteral("/dev/ttyTEST0: Input/output error"));
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(cycle.phase(), SweepCycle::Phase::Idle);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());  // shown from the event loop, not inside the port's signal
    EXPECT_EQ(ended, 0);                    // and the sweep ends only once it has been
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("/dev/ttyTEST0: Input/output error")});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shownAtEnd, 1);
    clock.advance(1000);  // no time-out message follows
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(SweepCycleTest, ALostPortsMessageIsShownBeforeTheNextSweepStarts) {
    startAndSend(kModeReflection);
    transport.fail(QStringLiteral("gone"));
    // A sweep asked for before the event loop came round: the message of the last one comes first.
    ASSERT_TRUE(transport.open(cycle.portName()).ok());
    // The start itself brings out the waiting message and the sweepEnded of the lost sweep before
    // it begins, so the end of one sweep still precedes the start of the next.
    EXPECT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("gone")});
    EXPECT_EQ(ended, 1);
    // Whatever the loss left queued in the event loop must find nothing left to show.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown.size(), 1);  // and only once
}

TEST_F(SweepCycleTest, APortFailureWhileTheLinesAreSentEndsTheSweepOnce) {
    transport.onSend = [&](const QByteArray&) {
        // Breaks the port from inside the second sendLine, while the cycle is still sending its
        // command. The cycle has to notice that the sweep is over and leave the other three lines
        // unsent, without reporting a second failure.
        if (transport.sent.size() == 2) transport.fail(QStringLiteral("gone"));
    };
    QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
    ASSERT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
    clock.advance(0);
    ASSERT_EQ(failed.count(), 1);
    QCoreApplication::processEvents();
    clock.advance(1000);
    EXPECT_EQ(transport.sent.size(), 2);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("gone")});
    EXPECT_TRUE(flagsClear());
}

TEST_F(SweepCycleTest, ACorrectionThatFailsEndsTheSweepWithItsText) {
    correction = [](DecodedSweep* sweep) {
        sweep->fail(QStringLiteral("CpxDiv: division by zero"));
        sweep->fail(QStringLiteral("a second reason"));  // the first one counts
    };
    QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
    QSignalSpy completed(&cycle, &SweepCycle::sweepCompleted);
    startAndSend(kModeReflection);
    transport.deliver(answer(6408));
    clock.advance(SweepCycle::kComTimerIntervalMs);
    // A failure in the correction shows its message within this advance of the clock; no
    // processEvents is needed, unlike after a lost port.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(completed.count(), 0);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("CpxDiv: division by zero")});
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(cycle.progress(), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(cycle.startSweep(kModeReflection), SweepCycle::StartOutcome::Started);
}

TEST_F(SweepCycleTest, KeepS11S21DecidesWhatSurvivesTheNextSweep) {
    struct Case {
        bool keep;
        bool transmissionSurvives;
    } const cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        session->KeepS11S21 = c.keep;
        // Written anew in each round, since the previous sweep may have changed them. These values
        // are exact in binary, so comparing with == does not depend on the float width that stores
        // them.
        session->MeasData.TL[3] = -6.0L;
        session->MeasData.RHOTra[0][3] = 0.5L;
        session->MeasData.PhaseTL[3] = 45.0L;
        session->MeasData.SWR[3] = 9.0L;
        startAndSend(kModeReflection);
        completeWith(answer(6408));
        EXPECT_EQ(session->MeasData.TL[3] == -6.0L, c.transmissionSurvives) << c.keep;
        EXPECT_EQ(session->MeasData.RHOTra[0][3] == 0.5L, c.transmissionSurvives) << c.keep;
        EXPECT_EQ(session->MeasData.PhaseTL[3] == 45.0L, c.transmissionSurvives) << c.keep;
        EXPECT_EQ(session->MeasData.Header.Mode, 1);
    }
}

TEST_F(SweepCycleTest, MarkersAreClearedAtEachSweep) {
    bool tablesClearedWhenTold = false;
    // The clearing has to come before the signal, or a receiver that redraws on sweepStarted would
    // still find the old markers.
    QObject::connect(&cycle, &SweepCycle::sweepStarted,
                     [&] { tablesClearedWhenTold = !session->Markers.InUse[2] && session->MarkerNo == 0; });
    session->Markers.InUse[2] = true;
    session->MarkerNo = 3;
    session->lblSmithY = 0.5;
    startAndSend(kModeReflection);
    EXPECT_FALSE(session->Markers.InUse[2]);
    EXPECT_EQ(session->MarkerNo, 0);
    EXPECT_EQ(session->lblSmithY, 1.23);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(tablesClearedWhenTold);
}

TEST_F(SweepCycleTest, TheReturningDeviceIsReopenedOnlyWhenThePortIsClosedAndFree) {
    // A device node that is there (a file stands for it) and one that has gone again.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath(QStringLiteral("ttyTEST0"));
    {
        // The inner scope closes the file at its end and leaves it on disk, which is enough to
        // count as present.
        QFile node(present);
        ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    }
    const QString gone = QStringLiteral("/dev/ttyTEST0");
    // The rows run on one cycle and depend on their order: fails_again follows a failed reopen of
    // the same device, so it tries once more but shows nothing. A first failure is told if the
    // device is there and left untold if it has gone again. In the last two rows no open is tried.
    struct Case {
        const char* name;
        QString device;
        bool open;
        bool heldElsewhere;
        QString openError;
        QStringList expectedMessages;
        int expectedOpens;
    } const cases[] = {
        {"closed", gone, false, false, {}, {QStringLiteral("/dev/ttyTEST0 port is reopened")}, 1},
        {"fails_while_there",
         present,
         false,
         false,
         QStringLiteral("ttyTEST0: Permission denied"),
         {QStringLiteral("ttyTEST0: Permission denied")},
         1},
        // The same loss: its failed reopen has been told.
        {"fails_again", present, false, false, QStringLiteral("ttyTEST0: Permission denied"), {}, 1},
        // Gone again before it could be opened: nothing to tell.
        {"fails_when_gone_again", gone, false, false, QStringLiteral("/dev/ttyTEST0: No such file"), {}, 1},
        {"already_open", gone, true, false, {}, {}, 0},
        {"held_by_a_window", gone, false, true, {}, {}, 0},
    };
    for (const Case& c : cases) {
        messages.clear();
        transport.close();
        transport.openError.clear();
        cycle.setPortName(c.device);
        if (c.open) {
            ASSERT_TRUE(transport.open(cycle.portName()).ok());
        }
        // Reset after the case's own open, so the count covers what WMDeviceChange does. The error
        // text is set after it for a like reason: earlier it would make that open fail.
        transport.opens = 0;
        transport.openError = c.openError;
        cycle.setPortHeldElsewhere(c.heldElsewhere);
        cycle.WMDeviceChange();
        EXPECT_EQ(messages.shown, c.expectedMessages) << c.name;
        EXPECT_EQ(transport.opens, c.expectedOpens) << c.name;
    }
}

TEST_F(SweepCycleTest, AWindowBorrowsThePortAndGivesItBack) {
    QSignalSpy failed(&cycle, &SweepCycle::sweepFailed);
    startAndSend(kModeReflection);
    transport.deliver(answer(100));
    // Releasing the port in mid-sweep closes it and ends the sweep as failed, but shows no
    // message.
    cycle.releasePort();
    EXPECT_FALSE(transport.isOpen());
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());

    cycle.WMDeviceChange();  // the window owns the device: no reopening behind its back
    EXPECT_FALSE(transport.isOpen());

    // Reclaiming opens the port at once and clears the held mark, without waiting for a device
    // change, and sweeps run as before.
    EXPECT_TRUE(cycle.reclaimPort().ok());
    EXPECT_TRUE(transport.isOpen());
    EXPECT_FALSE(cycle.portHeldElsewhere());
    startAndSend(kModeReflection);
    completeWith(answer(6408));
    EXPECT_EQ(decoded, 1);
}

}  // namespace
}  // namespace corvane

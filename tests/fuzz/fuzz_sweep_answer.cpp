// Fuzz target: the sweep answer, from the bytes on the line to the decoded sweep. The input is a
// script: a sweep (mode, steps, range, port delay), then steps that deliver chunks of bytes of any
// length (short, long, none), let time pass, hang the port up or start another sweep. Whatever the
// line does, every sweep ends, the flags are cleared, a decoded sweep holds exactly its answer's
// bytes, and the next sweep with a correct answer is decoded from that answer alone. The bare
// decoder takes any byte count, mode and steps.

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/messages.h"
#include "core/session.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "link/protocol.h"
#include "link/sweep_cycle.h"
#include "support/manual_clock.h"
#include "support/memory_transport.h"

namespace {

using namespace corvane;

constexpr int kModes[] = {kModeTransmission, kModeReflection, kModeTransmissionExtender, kModeReflectionExtender};
constexpr int kSilenceMs = 300;

struct Shared {
    int argc = 1;
    char name[16] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<Session> session = Session::create();
    Shared() {
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    }
};

Shared& shared() {
    static Shared s;
    return s;
}

// The bare decoder: any byte count, any mode and steps.
void decodeAnything(fuzz::FuzzInput& in, Session& session) {
    const int mode = static_cast<std::int8_t>(in.byte());
    const int steps = static_cast<std::int16_t>(in.word());
    const QByteArray raw = in.bytes(in.byte() * 8u);
    session.tmpRaw.fill(0);
    std::copy(raw.begin(), raw.end(), session.tmpRaw.begin());
    protocol::buildRawData(session.tmpRaw, static_cast<std::uint32_t>(in.word()) * 4u, session.RawData);
    if (protocol::decodeSweep(session.RawData, mode, steps, 1, 100, session.MeasData).ok()) {
        CORVANE_FUZZ_CHECK(steps >= 0 && steps <= kMaxSteps);
        for (int i = 0; i <= steps; ++i)
            CORVANE_FUZZ_CHECK(std::isfinite(session.MeasData.ReIm[0][i]) &&
                               std::isfinite(session.MeasData.ReIm[1][i]));
    }
}

// An answer whose words count up from `first`.
QByteArray rampAnswer(int bytes, int first) {
    QByteArray out(bytes, '\0');
    for (int i = 0; i + 1 < bytes; i += 2) {
        const int w = (first + i / 2) & 0xFFFF;
        out[i] = static_cast<char>(w & 0xFF);
        out[i + 1] = static_cast<char>(w >> 8);
    }
    return out;
}

bool idleAndClear(const SweepCycle& cycle, const Session& session) {
    return cycle.phase() == SweepCycle::Phase::Idle && !session.Measuring && !session.GettingData &&
           !session.DisplayData && cycle.progress() == 0;
}

// Lets the timers run until the sweep has ended (a stalled answer times out).
void settle(testing::ManualClock& clock, SweepCycle& cycle) {
    for (int i = 0; i < 1000 && cycle.phase() != SweepCycle::Phase::Idle; ++i) {
        if (!clock.advanceToNext(10 * kSilenceMs)) break;
        QCoreApplication::sendPostedEvents();
    }
    QCoreApplication::sendPostedEvents();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& session = *shared().session;
    fuzz::FuzzInput in(data, size);
    const std::uint8_t setup = in.byte();
    const int mode = kModes[setup & 3];
    session.KeepS11S21 = (setup & 4) != 0;
    session.StepsToScan = in.word() % (kMaxSteps + 2);  // one past the largest: refused
    session.SweepStart = 0.01L + in.byte() * 0.5L;
    session.SweepStop = session.SweepStart + 0.1L + in.byte() * 5.0L;
    session.paDelay = in.byte();
    session.DDSClockMain = 520;
    session.Measuring = session.GettingData = session.DisplayData = false;
    session.AntallMottatteTegn = 0;

    RecordingMessages messages;
    testing::MemoryTransport transport;
    testing::ManualClock clock;
    int started = 0, ended = 0;
    {
        SweepCycle cycle(session, messages, transport, clock);
        cycle.setPortName(QStringLiteral("/dev/ttyFUZZ"));
        cycle.setSilenceTimeout(kSilenceMs);
        QObject::connect(&cycle, &SweepCycle::sweepStarted, [&] { ++started; });
        QObject::connect(&cycle, &SweepCycle::sweepEnded, [&] { ++ended; });
        int sweepMode = mode, sweepSteps = session.StepsToScan;
        QObject::connect(&cycle, &SweepCycle::sweepDecoded, [&](DecodedSweep*) {
            CORVANE_FUZZ_CHECK(static_cast<int>(session.AntallMottatteTegn) ==
                               protocol::expectedAnswerLength(sweepMode, sweepSteps));
        });

        (void)cycle.startSweep(mode);
        for (int step = 0; step < 64 && !in.empty(); ++step) {
            switch (in.byte() % 6) {
                case 0:
                    transport.deliver(in.bytes(in.byte()));
                    break;
                case 1:
                    transport.deliver(in.bytes(in.word()));
                    break;
                case 2:
                    clock.advance(in.byte() * 10);
                    break;
                case 3:
                    transport.fail(QStringLiteral("The device was unplugged."));
                    break;
                case 4:
                    (void)cycle.startSweep(mode);
                    break;
                default:
                    clock.advanceToNext(10 * kSilenceMs);
                    break;
            }
            QCoreApplication::sendPostedEvents();
        }
        settle(clock, cycle);
        CORVANE_FUZZ_CHECK(idleAndClear(cycle, session));
        CORVANE_FUZZ_CHECK(ended >= started);

        // The next sweep, answered correctly, is that answer and nothing of what came before.
        session.StepsToScan = std::min(session.StepsToScan, 100);
        sweepSteps = session.StepsToScan;
        const int expected = protocol::expectedAnswerLength(mode, sweepSteps);
        bool completed = false;
        QObject::connect(&cycle, &SweepCycle::sweepCompleted, [&] { completed = true; });
        transport.onSend = [&](const QByteArray&) {};
        if (cycle.startSweep(mode) == SweepCycle::StartOutcome::Started) {
            for (int i = 0; i < 100 && cycle.phase() == SweepCycle::Phase::PortDelay; ++i) clock.advanceToNext();
            CORVANE_FUZZ_CHECK(cycle.phase() == SweepCycle::Phase::Receiving);
            transport.deliver(rampAnswer(expected, 1000));
            settle(clock, cycle);
            CORVANE_FUZZ_CHECK(completed);
            const bool extender = protocol::bytesPerPoint(mode) == 4;
            for (int i = 0; i <= sweepSteps; ++i) {
                const int w0 = 1000 + i * (extender ? 2 : 4);
                const double re = extender ? w0 : protocol::halfDifference(w0, w0 + 2);
                CORVANE_FUZZ_CHECK(session.MeasData.ReIm[0][i] == re);
            }
        }
        CORVANE_FUZZ_CHECK(idleAndClear(cycle, session));
    }
    decodeAnything(in, session);
    return 0;
}

// The instrument misbehaving at every place of its answer: each fault the simulated instrument can
// commit (a stall, a cut answer, extra bytes, garbage, a hang-up) at ten places of an answer of 808
// bytes, through the real serial stack on a pseudo-terminal. Every case must end with the right
// message (or none, where the protocol cannot tell), the three flags clear, nothing stale taken into
// the sweep's data, and the next sweep correct. The cycle's and the simulator's timers run on a manual
// clock moved on whenever the line is at rest, so the three-second time-outs cost no time.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/session.h"
#include "link/protocol.h"
#include "link/serial_transport.h"
#include "link/sweep_cycle.h"
#include "sim/pty_simulator.h"
#include "support/manual_clock.h"
#include "support/pty_drive.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::ManualClock;
using corvane::testing::PtyDrive;

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

constexpr int kSteps = 100;
constexpr int kAnswerBytes = 8 * (kSteps + 1);
constexpr int kExtraBytes = 37;  // odd: what follows is off by a byte

enum class Fault { Stall, Cut, Extra, Garbage, HangUp };

struct FaultCase {
    Fault fault;
    int position;  // the byte of the answer the fault starts at
};

std::string faultName(Fault f) {
    switch (f) {
        case Fault::Stall:
            return "stall";
        case Fault::Cut:
            return "cut";
        case Fault::Extra:
            return "extra";
        case Fault::Garbage:
            return "garbage";
        case Fault::HangUp:
            return "hangup";
    }
    return "?";
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << faultName(c.fault) << " at " << c.position; }

// Decodes answer bytes as the cycle does, for what a sweep must hold.
std::vector<float> decodedReal(const QByteArray& answer) {
    auto s = Session::create();
    const auto n = static_cast<std::uint32_t>(std::min<qsizetype>(answer.size(), kRawBytes));
    std::copy_n(answer.constData(), n, s->tmpRaw.begin());
    protocol::buildRawData(s->tmpRaw, n, s->RawData);
    EXPECT_TRUE(protocol::decodeSweep(s->RawData, kModeReflection, kSteps, 1, 30, s->MeasData).ok());
    return std::vector<float>(s->MeasData.ReIm[0].begin(), s->MeasData.ReIm[0].begin() + kSteps + 1);
}

class FaultMatrix : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        PtyOptions options;
        options.linkPath = dir.filePath(QStringLiteral("instrument"));
        options.clock = &clock;
        sim = std::make_unique<PtySimulator>(SimConfig(), options);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        session->StepsToScan = kSteps;
        session->SweepStart = 1;
        session->SweepStop = 30;
        cycle = std::make_unique<SweepCycle>(*session, messages, transport, clock);
        cycle->setPortName(sim->clientPath());
        QObject::connect(cycle.get(), &SweepCycle::sweepDecoded, [this](DecodedSweep*) { ++decoded; });
        drive = std::make_unique<PtyDrive>(clock, *sim, transport);
    }

    bool flagsClear() const { return !session->Measuring && !session->GettingData && !session->DisplayData; }
    std::vector<float> sweptReal() const {
        return std::vector<float>(session->MeasData.ReIm[0].begin(), session->MeasData.ReIm[0].begin() + kSteps + 1);
    }
    std::vector<float> meantReal() const {
        std::vector<float> re;
        for (const auto& r : sim->instrument().lastSweep().readings) re.push_back(static_cast<float>(r.real()));
        return re;
    }

    // Starts a sweep and lets the clock run until it has ended (its message shown); whether it completed.
    bool sweep() {
        QSignalSpy completed(cycle.get(), &SweepCycle::sweepCompleted);
        QSignalSpy ended(cycle.get(), &SweepCycle::sweepEnded);
        if (cycle->startSweep(kModeReflection) != SweepCycle::StartOutcome::Started) return false;
        EXPECT_TRUE(drive->runUntil([&] { return ended.count() > 0; }));
        return completed.count() == 1;
    }

    QTemporaryDir dir;
    ManualClock clock;
    std::unique_ptr<PtySimulator> sim;
    std::unique_ptr<Session> session = Session::create();
    RecordingMessages messages;
    SerialTransport transport;
    std::unique_ptr<SweepCycle> cycle;
    std::unique_ptr<PtyDrive> drive;
    int decoded = 0;
};

TEST_P(FaultMatrix, EndsRightTakesNothingStaleAndTheNextSweepIsCorrect) {
    const FaultCase c = GetParam();
    ASSERT_TRUE(sweep()) << messages.shown.join(QLatin1Char('|')).toStdString();
    const std::vector<float> before = sweptReal();
    ASSERT_EQ(before, meantReal());
    const qint64 discardedBefore = cycle->discardedBytes();

    SimFaults faults;
    switch (c.fault) {
        case Fault::Stall:
            // The rest follows once the sweep has timed out, while the next one waits for its port delay.
            faults.pauseAfterBytes = c.position;
            faults.pauseMs = cycle->silenceTimeout() + session->paDelay / 3;
            break;
        case Fault::Cut:
            faults.stopAfterBytes = c.position;
            break;
        case Fault::Extra:
            faults.extraBytes = kExtraBytes;
            faults.extraAtByte = c.position;
            break;
        case Fault::Garbage:
            faults.garbage = true;
            faults.garbageFromByte = c.position;
            break;
        case Fault::HangUp:
            faults.closeAfterBytes = c.position;
            break;
    }
    sim->instrument().setFaults(faults);
    QSignalSpy failed(cycle.get(), &SweepCycle::sweepFailed);
    const bool completed = sweep();
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(cycle->progress(), 0);
    EXPECT_EQ(cycle->phase(), SweepCycle::Phase::Idle);

    switch (c.fault) {
        case Fault::Stall:
        case Fault::Cut:
        case Fault::HangUp: {
            ASSERT_FALSE(completed);
            EXPECT_EQ(failed.count(), 1);
            ASSERT_EQ(messages.shown.size(), 1);
            if (c.fault == Fault::HangUp) {
                EXPECT_TRUE(messages.shown[0].startsWith(
                    QStringLiteral("The connection to the instrument on %1 was lost: ").arg(sim->clientPath())))
                    << messages.shown[0].toStdString();
                EXPECT_FALSE(transport.isOpen());
            } else {
                EXPECT_EQ(messages.shown[0], kNoAnswerMessage);
            }
            EXPECT_EQ(sweptReal(), before);  // the last sweep's data stays as it was
            EXPECT_EQ(decoded, 1);
            break;
        }
        case Fault::Extra:
        case Fault::Garbage: {
            // The protocol has no check: the sweep holds exactly the first 808 bytes that came, and
            // what came beyond them is dropped.
            ASSERT_TRUE(completed);
            EXPECT_TRUE(messages.shown.isEmpty());
            EXPECT_EQ(session->AntallMottatteTegn, static_cast<std::uint32_t>(kAnswerBytes));
            const QByteArray sent = sim->instrument().lastAnswer();
            EXPECT_EQ(sweptReal(), decodedReal(sent.left(kAnswerBytes)));
            const std::vector<float> meant = meantReal();
            for (int k = 0; 8 * k + 8 <= c.position; ++k) EXPECT_EQ(sweptReal()[k], meant[k]) << "point " << k;
            EXPECT_EQ(cycle->discardedBytes() - discardedBefore, sent.size() - kAnswerBytes);
            break;
        }
    }

    // The next sweep: right away after a time-out (the stalled answer's rest arrives meanwhile and is
    // dropped), after the instrument came back from a hang-up.
    sim->instrument().setFaults(SimFaults());
    if (c.fault == Fault::HangUp) {
        QString error;
        ASSERT_TRUE(sim->reopen(&error)) << error.toStdString();
    }
    const qint64 discardedBeforeNext = cycle->discardedBytes();
    ASSERT_TRUE(sweep()) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sweptReal(), meantReal());
    EXPECT_EQ(session->AntallMottatteTegn, static_cast<std::uint32_t>(kAnswerBytes));
    EXPECT_TRUE(flagsClear());
    if (c.fault == Fault::Stall)
        EXPECT_EQ(cycle->discardedBytes() - discardedBeforeNext, kAnswerBytes - c.position);  // the late rest
    else
        EXPECT_EQ(cycle->discardedBytes(), discardedBeforeNext);
    EXPECT_EQ(messages.shown.size(), c.fault == Fault::Extra || c.fault == Fault::Garbage ? 0 : 1);
}

std::vector<FaultCase> allCases() {
    // The first byte, inside the first word and point, the second point, a quarter, the middle,
    // three quarters, the last point, its last word and the very last byte.
    const int positions[] = {0, 1, 7, 8, 202, 404, 600, 800, 806, 807};
    std::vector<FaultCase> cases;
    for (const Fault f : {Fault::Stall, Fault::Cut, Fault::Extra, Fault::Garbage, Fault::HangUp})
        for (const int p : positions) cases.push_back({f, p});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AtTenPlaces, FaultMatrix, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return faultName(info.param.fault) + "_at_" + std::to_string(info.param.position);
});

}  // namespace
}  // namespace corvane

// Sweeps end to end: the sweep cycle, the real serial stack (QSerialPort on a pseudo-terminal) and
// the simulated instrument, in one event loop. The timers of the cycle and of the simulator run on a
// manual clock that the test moves on whenever the line is at rest (support/pty_drive.h).

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/session.h"
#include "link/connection_state.h"
#include "link/device_watcher.h"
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
using corvane::testing::runFor;

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

struct LinkSweepE2E : ::testing::Test {
    QTemporaryDir dir;
    ManualClock clock;
    std::unique_ptr<PtySimulator> sim;
    std::unique_ptr<Session> session = Session::create();
    RecordingMessages messages;
    SerialTransport transport;
    std::unique_ptr<SweepCycle> cycle;
    std::unique_ptr<PtyDrive> drive;
    QList<int> decodedModes;  // the mode of every sweep handed over

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        PtyOptions options;
        options.linkPath = dir.filePath(QStringLiteral("corvane-tty"));
        options.clock = &clock;
        sim = std::make_unique<PtySimulator>(SimConfig(), options);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();

        session->paDelay = 20;
        cycle = std::make_unique<SweepCycle>(*session, messages, transport, clock);
        cycle->setPortName(sim->clientPath());
        cycle->setSilenceTimeout(1000);
        QObject::connect(cycle.get(), &SweepCycle::sweepDecoded,
                         [this](DecodedSweep*) { decodedModes << session->MeasData.Header.Mode; });
        drive = std::make_unique<PtyDrive>(clock, *sim, transport);
    }

    bool flagsClear() const { return !session->Measuring && !session->GettingData && !session->DisplayData; }

    // Runs one sweep to its end (its message shown); true when it completed (not failed).
    bool sweep(int mode) {
        QSignalSpy completed(cycle.get(), &SweepCycle::sweepCompleted);
        QSignalSpy ended(cycle.get(), &SweepCycle::sweepEnded);
        sim->instrument().clearLog();
        if (cycle->startSweep(mode) != SweepCycle::StartOutcome::Started) return false;
        if (!drive->runUntil([&] { return ended.count() > 0; })) return false;
        return completed.count() == 1;
    }

    // The decoded sweep equals what the instrument meant, point by point.
    void expectReadingsMatchTheInstrument(int steps) {
        const SimSweep& meant = sim->instrument().lastSweep();
        ASSERT_EQ(meant.points, steps + 1);
        ASSERT_EQ(meant.readings.size(), steps + 1);
        for (int i = 0; i <= steps; ++i) {
            ASSERT_EQ(session->MeasData.ReIm[0][i], meant.readings[i].real()) << "point " << i;
            ASSERT_EQ(session->MeasData.ReIm[1][i], meant.readings[i].imag()) << "point " << i;
            // The start and step words are truncated, so the instrument's nominal point i may lie up to
            // one tuning word per step below ours.
            const double wordMHz = 520.0 / 4294967296.0;
            ASSERT_NEAR(session->MeasData.Freq[i], meant.nominalFreqMHz[i], (i + 1) * wordMHz) << "point " << i;
        }
        if (steps < kMaxSteps) {
            EXPECT_EQ(session->MeasData.ReIm[0][steps + 1], 0.0);  // nothing beyond the last point
        }
    }
};

struct ModeCase {
    const char* name;
    int mode;
    bool extender;
    QStringList lines;
    unsigned bytes;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class LinkSweepModes : public LinkSweepE2E, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LinkSweepModes, SendsTheLinesReceivesTheAnswerAndDecodesTheInstrumentsValues) {
    const ModeCase& c = GetParam();
    session->StepsToScan = 800;
    session->DDSClockMain = 520.0L;
    session->SweepStart = 0.01L;
    session->SweepStop = 200.0L;
    session->Extender = c.extender;

    ASSERT_TRUE(sweep(c.mode)) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sim->instrument().receivedLines(), c.lines);
    EXPECT_EQ(session->AntallMottatteTegn, c.bytes);
    EXPECT_EQ(sim->bytesSent(), c.bytes);
    EXPECT_TRUE(flagsClear());
    EXPECT_TRUE(session->FirstSweepDone);
    EXPECT_EQ(cycle->progress(), 0);
    EXPECT_EQ(decodedModes, QList<int>{c.mode});
    EXPECT_TRUE(messages.shown.isEmpty());
    expectReadingsMatchTheInstrument(800);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LinkSweepModes,
    ::testing::Values(ModeCase{"reflection", 1, false, {" 1", " 82595", " 0", " 801", " 2062207"}, 6408},
                      ModeCase{"transmission", 0, false, {" 0", " 82595", " 0", " 801", " 2062207"}, 6408},
                      ModeCase{"reflection_extender", 7, true, {" 7", " 1000", " 20000000", " 801", " 0"}, 3204},
                      ModeCase{"transmission_extender", 6, true, {" 6", " 1000", " 20000000", " 801", " 0"}, 3204}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkSweepE2E, SuccessiveSweepsOfDifferentSizesStayApart) {
    struct {
        int steps;
        Extended start, stop;
    } const sweeps[] = {{100, 1.0L, 30.0L}, {kMaxSteps, 0.01L, 200.0L}, {0, 14.0L, 14.5L}, {50, 3.5L, 7.5L}};
    for (const auto& s : sweeps) {
        session->StepsToScan = s.steps;
        session->SweepStart = s.start;
        session->SweepStop = s.stop;
        ASSERT_TRUE(sweep(kModeReflection)) << s.steps;
        EXPECT_EQ(session->AntallMottatteTegn, 8u * (s.steps + 1));
        expectReadingsMatchTheInstrument(s.steps);
    }
}

struct StoppingAnswer {
    const char* name;
    SimFaults faults;
};

void PrintTo(const StoppingAnswer& c, std::ostream* os) { *os << c.name; }

class LinkSweepStoppingAnswer : public LinkSweepE2E, public ::testing::WithParamInterface<StoppingAnswer> {};

TEST_P(LinkSweepStoppingAnswer, EndsWithTheNoAnswerMessageAndTheNextSweepWorks) {
    ASSERT_TRUE(sweep(kModeReflection));
    ASSERT_EQ(decodedModes.size(), 1);
    const auto re = std::vector<double>(session->MeasData.ReIm[0].begin(), session->MeasData.ReIm[0].begin() + 801);
    const auto freq = std::vector<double>(session->MeasData.Freq.begin(), session->MeasData.Freq.begin() + 801);

    sim->instrument().setFaults(GetParam().faults);
    QSignalSpy failed(cycle.get(), &SweepCycle::sweepFailed);
    EXPECT_FALSE(sweep(kModeReflection));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(cycle->progress(), 0);
    EXPECT_EQ(messages.shown, QStringList{kNoAnswerMessage});
    EXPECT_EQ(decodedModes.size(), 1);
    // The failed sweep left the last sweep's data as it was.
    EXPECT_EQ(std::vector<double>(session->MeasData.ReIm[0].begin(), session->MeasData.ReIm[0].begin() + 801), re);
    EXPECT_EQ(std::vector<double>(session->MeasData.Freq.begin(), session->MeasData.Freq.begin() + 801), freq);

    sim->instrument().setFaults(SimFaults());
    ASSERT_TRUE(sweep(kModeReflection));
    EXPECT_EQ(session->AntallMottatteTegn, 6408u);
    expectReadingsMatchTheInstrument(800);
    EXPECT_EQ(messages.shown.size(), 1);
}

SimFaults stopAfter(int bytes) {
    SimFaults f;
    f.stopAfterBytes = bytes;
    return f;
}
SimFaults stalled() {
    SimFaults f;
    f.stall = true;
    return f;
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkSweepStoppingAnswer,
                         ::testing::Values(StoppingAnswer{"half_way", stopAfter(3204)},
                                           StoppingAnswer{"one_byte_short", stopAfter(6407)},
                                           StoppingAnswer{"nothing", stalled()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkSweepE2E, ExtraBytesAreDroppedAndDoNotLeakIntoTheNextSweep) {
    SimFaults extra;
    extra.extraBytes = 100;
    sim->instrument().setFaults(extra);
    ASSERT_TRUE(sweep(kModeReflection));
    EXPECT_EQ(session->AntallMottatteTegn, 6408u);
    expectReadingsMatchTheInstrument(800);
    EXPECT_EQ(cycle->discardedBytes(), 100);

    sim->instrument().setFaults(SimFaults());
    ASSERT_TRUE(sweep(kModeReflection));
    expectReadingsMatchTheInstrument(800);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(LinkSweepE2E, ALineClosedMidSweepEndsItStaysIdleAndTheReturningDeviceWorksAgain) {
    SimFaults cut;
    cut.closeAfterBytes = 2000;
    sim->instrument().setFaults(cut);
    QSignalSpy failed(cycle.get(), &SweepCycle::sweepFailed);
    EXPECT_FALSE(sweep(kModeReflection));
    ASSERT_EQ(failed.count(), 1);
    const QString failure = failed.at(0).at(0).toString();
    EXPECT_TRUE(
        failure.startsWith(QStringLiteral("The connection to the instrument on %1 was lost: ").arg(sim->clientPath())))
        << failure.toStdString();
    EXPECT_EQ(messages.shown, QStringList{failure});
    EXPECT_TRUE(flagsClear());
    EXPECT_FALSE(transport.isOpen());

    // The dead line neither keeps raising errors nor keeps the event loop awake: that takes the real
    // line and real time to show.
    const int errorsAfterClose = transport.portErrorSignals();
    int wakeups = 0;
    const auto counter =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakeups; });
    runFor(500);
    QObject::disconnect(counter);
    EXPECT_EQ(transport.portErrorSignals(), errorsAfterClose);
    EXPECT_LT(wakeups, 50);
    EXPECT_EQ(messages.shown.size(), 1);  // no time-out message on top

    // Unplugged, the device's node goes away. (The pseudo-terminal's own node may be reused by
    // another process at once, so the link stands for the node here.)
    ASSERT_TRUE(QFile::remove(sim->linkPath()));

    // The device comes back: the watcher notices, the port is reopened and says so.
    DeviceWatcher watcher(clock);
    watcher.setInterval(20);
    watcher.setDevice(sim->clientPath());
    QObject::connect(&watcher, &DeviceWatcher::deviceReappeared, cycle.get(), &SweepCycle::WMDeviceChange);
    watcher.start();
    EXPECT_FALSE(watcher.devicePresent());
    ASSERT_TRUE(drive->advance(100));
    EXPECT_EQ(messages.shown.size(), 1) << messages.shown.join(QLatin1Char('|')).toStdString();  // still gone
    sim->instrument().setFaults(SimFaults());
    QString error;
    ASSERT_TRUE(sim->reopen(&error)) << error.toStdString();
    ASSERT_TRUE(drive->runUntil([&] { return messages.shown.size() == 2; }, 100));
    EXPECT_EQ(messages.shown.last(), sim->clientPath() + kPortReopenedSuffix);
    EXPECT_TRUE(transport.isOpen());

    ASSERT_TRUE(sweep(kModeReflection));
    expectReadingsMatchTheInstrument(800);
}

// A lost instrument is one message. While it is away its node may come and go (another program's
// terminal, a device that cannot be opened yet): the first reopen that finds it there but cannot open
// it is told once, later ones are not, and the returning instrument says " port is reopened" once.
TEST_F(LinkSweepE2E, ALostDeviceThatComesAndGoesIsToldOnceAndItsReturnOnce) {
    SimFaults cut;
    cut.closeAfterBytes = 2000;
    sim->instrument().setFaults(cut);
    QSignalSpy connection(cycle.get(), &SweepCycle::connectionChanged);
    EXPECT_FALSE(sweep(kModeReflection));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("was lost")));
    EXPECT_TRUE(cycle->portLost());
    EXPECT_EQ(connection.count(), 1);
    ASSERT_TRUE(QFile::remove(sim->linkPath()));

    DeviceWatcher watcher(clock);
    watcher.setInterval(20);
    watcher.setDevice(sim->clientPath());
    QObject::connect(&watcher, &DeviceWatcher::deviceReappeared, cycle.get(), &SweepCycle::WMDeviceChange);
    watcher.start();
    // Three times the node appears as something that is no serial port, and goes again.
    const QString notAPort = dir.filePath(QStringLiteral("not-a-port"));
    {
        QFile f(notAPort);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(QFile::link(notAPort, sim->linkPath()));
        ASSERT_TRUE(drive->advance(100));
        ASSERT_TRUE(QFile::remove(sim->linkPath()));
        ASSERT_TRUE(drive->advance(100));
    }
    ASSERT_EQ(messages.shown.size(), 2) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.shown[1].startsWith(sim->clientPath())) << messages.shown[1].toStdString();
    EXPECT_TRUE(cycle->portLost());

    sim->instrument().setFaults(SimFaults());
    QString error;
    ASSERT_TRUE(sim->reopen(&error)) << error.toStdString();
    ASSERT_TRUE(drive->runUntil([&] { return messages.shown.size() == 3; }, 100));
    EXPECT_EQ(messages.shown.last(), sim->clientPath() + kPortReopenedSuffix);
    EXPECT_FALSE(cycle->portLost());
    ASSERT_TRUE(drive->advance(200));
    EXPECT_EQ(messages.shown.size(), 3);
    ASSERT_TRUE(sweep(kModeReflection));

    // The next loss may tell its own failed reopen again.
    sim->instrument().setFaults(cut);
    EXPECT_FALSE(sweep(kModeReflection));
    ASSERT_TRUE(QFile::remove(sim->linkPath()));
    ASSERT_TRUE(drive->advance(100));
    ASSERT_TRUE(QFile::link(notAPort, sim->linkPath()));
    ASSERT_TRUE(drive->advance(100));
    EXPECT_EQ(messages.shown.size(), 5) << messages.shown.join(QLatin1Char('|')).toStdString();
}

// A device that is back but cannot be opened yet (as a USB adapter before its permissions are set)
// is told once and tried again quietly until it opens.
TEST_F(LinkSweepE2E, ADeviceThatIsBackButCannotBeOpenedYetIsTriedAgainUntilItOpens) {
    SimFaults cut;
    cut.closeAfterBytes = 2000;
    sim->instrument().setFaults(cut);
    EXPECT_FALSE(sweep(kModeReflection));
    ASSERT_TRUE(QFile::remove(sim->linkPath()));
    DeviceWatcher watcher(clock);
    watcher.setInterval(20);
    watcher.setDevice(sim->clientPath());
    QObject::connect(&watcher, &DeviceWatcher::deviceReappeared, cycle.get(), &SweepCycle::WMDeviceChange);
    watcher.start();
    ASSERT_TRUE(drive->advance(100));

    const QString notYet = dir.filePath(QStringLiteral("not-yet"));
    {
        QFile f(notYet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(notYet, sim->linkPath()));
    ASSERT_TRUE(drive->advance(2 * SweepCycle::kReopenRetryMs + 100));
    ASSERT_EQ(messages.shown.size(), 2) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(cycle->portLost());

    // The link now leads to the instrument, with no moment of absence for the watcher to see.
    sim->instrument().setFaults(SimFaults());
    QString error;
    ASSERT_TRUE(sim->reopen(&error)) << error.toStdString();
    ASSERT_TRUE(drive->runUntil([&] { return messages.shown.size() == 3; }, 2 * SweepCycle::kReopenRetryMs));
    EXPECT_EQ(messages.shown.last(), sim->clientPath() + kPortReopenedSuffix);
    EXPECT_FALSE(cycle->portLost());
    ASSERT_TRUE(sweep(kModeReflection));
}

// An instrument that stops answering is "no answer" until a sweep gets through again.
TEST_F(LinkSweepE2E, AnUnansweredSweepShowsNoAnswerUntilTheNextAnswer) {
    SimFaults stall;
    stall.stall = true;
    sim->instrument().setFaults(stall);
    EXPECT_FALSE(sweep(kModeReflection));
    EXPECT_TRUE(cycle->unanswered());
    EXPECT_FALSE(cycle->portLost());
    EXPECT_EQ(connectionState(true, cycle->portLost(), cycle->unanswered()), ConnectionState::NoAnswer);
    sim->instrument().setFaults(SimFaults());
    ASSERT_TRUE(sweep(kModeReflection));
    EXPECT_FALSE(cycle->unanswered());
    EXPECT_EQ(connectionState(true, cycle->portLost(), cycle->unanswered()), ConnectionState::Connected);
    EXPECT_EQ(connectionState(false, false, false), ConnectionState::Disconnected);
    EXPECT_EQ(connectionFieldText(QStringLiteral("Simulator"), ConnectionState::NoAnswer),
              QStringLiteral("Simulator: no answer"));
}

TEST_F(LinkSweepE2E, AtTheInstrumentsPaceTheProgressAdvancesAndSteadyBytesNeverTimeOut) {
    sim->setRealTime(true);  // 11520 bytes per second: 16008 bytes take about 1.4 s on the clock
    cycle->setSilenceTimeout(1000);
    session->StepsToScan = 2000;
    QList<int> progress;
    QObject::connect(cycle.get(), &SweepCycle::progressChanged, [&](int p) { progress << p; });
    ASSERT_TRUE(sweep(kModeReflection)) << messages.shown.join(QLatin1Char('|')).toStdString();
    expectReadingsMatchTheInstrument(2000);

    ASSERT_GE(progress.size(), 3);
    EXPECT_EQ(progress.last(), 0);
    EXPECT_EQ(progress.at(progress.size() - 2), 100);
    EXPECT_GT(progress.first(), 0);
    EXPECT_LT(progress.first(), 100);
    for (qsizetype i = 1; i + 1 < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(LinkSweepE2E, AMissingDeviceShowsItsErrorAndSendsNothing) {
    cycle->setPortName(dir.filePath(QStringLiteral("no-such-tty")));
    QSignalSpy failed(cycle.get(), &SweepCycle::sweepFailed);
    EXPECT_EQ(cycle->startSweep(kModeReflection), SweepCycle::StartOutcome::Failed);
    EXPECT_EQ(failed.count(), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(dir.filePath(QStringLiteral("no-such-tty")) + QStringLiteral(": ")));
    EXPECT_TRUE(flagsClear());
    ASSERT_TRUE(drive->advance(1000));
    EXPECT_EQ(sim->bytesReceived(), 0);

    cycle->setPortName(sim->clientPath());
    ASSERT_TRUE(sweep(kModeReflection));
}

}  // namespace
}  // namespace corvane

// The simulated instrument on a pseudo-terminal, reached through a real QSerialPort in the same
// event loop, and the standalone corvane-sim process.

#include "sim/pty_simulator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <functional>

#include "sim_test_support.h"

namespace corvane {
namespace {

using namespace simtest;

// Runs the event loop until `done` holds or a generous limit passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done, int limitMs = 15000) {
    // Client and simulator share this thread in most tests, so a blocking wait would stop the side
    // that has to answer. The loop therefore keeps handing control to the event loop.
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // processing an event, and one that comes true in the last pass still counts.
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// One serial connection as a test sees it: bytes collect in received and errors set failed while
// the event loop runs. The signal handlers hold this object's address, so it has to stay where it
// was built.
struct Client {
    QSerialPort port;
    QByteArray received;
    // Stays set once an error has been seen; nothing clears it, so a test can ask at its end
    // whether the connection was ever disturbed.
    bool failed = false;

    explicit Client(const QString& path) {
        port.setPortName(path);
        port.setBaudRate(QSerialPort::Baud115200);
        // An answer may come in several pieces, so the bytes are appended and the waiting code
        // looks at the total.
        QObject::connect(&port, &QSerialPort::readyRead, [this] { received += port.readAll(); });
        // The signal can also carry NoError, which must not count as a failure.
        QObject::connect(&port, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
            if (e != QSerialPort::NoError) failed = true;
        });
    }
    bool open() { return port.open(QIODevice::ReadWrite); }
    void send(const QByteArray& bytes) {
        port.write(bytes);
        // Starts the writing now instead of leaving it until the event loop next runs.
        port.flush();
    }
    // Sends and waits for `count` answer bytes (received is cleared first).
    bool exchange(const QByteArray& bytes, qsizetype count) {
        // Bytes left from an earlier exchange would otherwise count towards this answer and end
        // the wait too soon.
        received.clear();
        send(bytes);
        // The wait ends at count bytes or more, so a surplus does not fail here; a caller that
        // needs the exact length has to check it afterwards.
        return waitUntil([&] { return received.size() >= count; });
    }
};

TEST(PtySimulator, ExchangesSweepsWithASerialPort) {
    struct Case {
        const char* what;
        bool realTime;
        bool link;
        QByteArray command;
        qsizetype bytes;
        bool extender;
    };
    // The lengths are points times bytes per point: 801 × 8 = 6408, 801 × 4 = 3204 for the
    // extender and 201 × 8 = 1608. At ten bits a byte the paced answer needs about 0.14 s, far
    // less than the wait limit.
    const Case cases[] = {
        {"reflection", false, false, lines({1, 82595, 0, 801, 2062207}), 6408, false},
        {"extender through a link", false, true, extenderSweep(7, 10, 1500, 801), 3204, true},
        {"paced at 115200 baud", true, false, lines({0, 82595, 0, 201, 2062207}), 1608, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the simulator and so destroyed after it, which keeps the directory in
        // place for as long as the link may be in use.
        QTemporaryDir dir;
        PtyOptions options;
        options.realTime = c.realTime;
        if (c.link) options.linkPath = dir.filePath(QStringLiteral("corvane-sim"));
        PtySimulator sim(SimConfig(), options);
        QString error;
        ASSERT_TRUE(sim.start(&error)) << error.toStdString();
        EXPECT_TRUE(sim.portName().startsWith(QStringLiteral("/dev/")));
        if (c.link) {
            EXPECT_EQ(QFileInfo(options.linkPath).symLinkTarget(), sim.portName());
        }

        Client client(sim.clientPath());
        ASSERT_TRUE(client.open()) << client.port.errorString().toStdString();
        ASSERT_TRUE(client.exchange(c.command, c.bytes));
        // The condition never holds, so this simply runs the event loop for 100 ms; the false
        // result is expected and ignored.
        waitUntil([&] { return false; }, 100);  // nothing more may follow
        EXPECT_EQ(client.received.size(), c.bytes);
        // The answer is binary, so a terminal line that translated or swallowed control characters
        // would show up here as different readings.
        EXPECT_EQ(decode(client.received, c.extender), sim.instrument().lastSweep().readings);
        EXPECT_EQ(sim.instrument().receivedLines().size(), 5);

        // A second command on the same line.
        ASSERT_TRUE(client.exchange(lines({9}), kFirmwareTextBytes));
        EXPECT_TRUE(client.received.startsWith(SimConfig().firmware.toLatin1()));
        EXPECT_FALSE(client.failed);
    }
}

TEST(PtySimulator, HangingUpFailsTheClientAndReopeningThroughTheLinkServesAgain) {
    QTemporaryDir dir;
    PtyOptions options;
    options.linkPath = dir.filePath(QStringLiteral("ttyCorvane"));
    PtySimulator sim(SimConfig(), options);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();

    // Held by pointer so that the first client can be destroyed in the middle of the test, before
    // the line is opened again.
    auto client = std::make_unique<Client>(options.linkPath);
    ASSERT_TRUE(client->open());
    // Shows that the line worked, so the failure seen later comes from the hang-up.
    ASSERT_TRUE(client->exchange(lines({8}), kBatteryAnswerBytes));

    sim.closeLine();
    EXPECT_FALSE(sim.isOpen());
    client->send(lines({9}));
    // The error reaches the client through the event loop, so it has to be waited for and cannot
    // be read straight after the hang-up.
    EXPECT_TRUE(waitUntil([&] { return client->failed; }));
    // Lets go of the dead terminal before the simulator opens a new one.
    client.reset();

    ASSERT_TRUE(sim.reopen(&error)) << error.toStdString();
    // The kernel may hand out the freed number again; the link always names the current line.
    EXPECT_EQ(QFileInfo(options.linkPath).symLinkTarget(), sim.portName());
    Client again(options.linkPath);
    ASSERT_TRUE(again.open()) << again.port.errorString().toStdString();
    ASSERT_TRUE(again.exchange(lines({1, 82595, 0, 11, 2062207}), 88));
    EXPECT_FALSE(again.failed);
}

TEST(PtySimulator, CloseAfterFaultDeliversTheBytesThenHangsUp) {
    SimConfig config;
    // The full answer would be 6408 bytes, so the line closes after 125 of the 801 points.
    config.faults.closeAfterBytes = 1000;
    PtySimulator sim(config);
    bool closed = false;
    QObject::connect(&sim, &PtySimulator::lineClosed, [&] { closed = true; });
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    Client client(sim.portName());
    ASSERT_TRUE(client.open());
    // Sent without exchange, because the full count never arrives; the simulator's own signal
    // marks the end instead.
    client.send(lines({1, 82595, 0, 801, 2062207}));
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_FALSE(sim.isOpen());
    client.send(lines({9}));
    EXPECT_TRUE(waitUntil([&] { return client.failed; }));
    // Checked after the client has failed: the bytes sent before the hang-up must have arrived,
    // and no more than those.
    EXPECT_EQ(client.received.size(), 1000);
}

TEST(PtySimulator, AStalledInstrumentHearsButDoesNotAnswer) {
    SimConfig config;
    config.faults.stall = true;
    PtySimulator sim(config);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    Client client(sim.portName());
    ASSERT_TRUE(client.open());
    client.send(lines({1, 82595, 0, 801, 2062207}));
    // Waiting for all five lines proves that the command arrived, so the silence that follows is
    // the stall and not a command still on its way.
    ASSERT_TRUE(waitUntil([&] { return sim.instrument().receivedLines().size() == 5; }));
    waitUntil([&] { return false; }, 200);
    EXPECT_TRUE(client.received.isEmpty());
    EXPECT_EQ(sim.bytesSent(), 0);
}

TEST(PtySimulator, ACommandLeftHalfSentIsForgottenAfterASilence) {
    PtyOptions options;
    options.idleResetMs = 50;
    PtySimulator sim(SimConfig(), options);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    Client client(sim.portName());
    ASSERT_TRUE(client.open());
    // Two of the five lines of a sweep, which leaves the simulator waiting for the other three.
    client.send(lines({1, 82595}));
    ASSERT_TRUE(waitUntil([&] { return sim.instrument().receivedLines().size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return !sim.instrument().commandInProgress(); }));
    // Without the reset these lines would complete the old command and be answered wrongly.
    ASSERT_TRUE(client.exchange(lines({1, 82595, 0, 21, 2062207}), 168));
    // Had the old 1 and 82595 been kept, the new 1, 82595 and 0 would have completed them, and the
    // fourth value, the number of points, would have read 82595 instead of 21.
    EXPECT_EQ(sim.instrument().lastSweep().lineValues, (QVector<int64_t>{1, 82595, 0, 21, 2062207}));
}

#ifdef CORVANE_SIM_EXECUTABLE
TEST(CorvaneSimProcess, PrintsItsPortServesAndEndsOnTerminate) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("sim0"));
    QProcess process;
    process.start(QStringLiteral(CORVANE_SIM_EXECUTABLE),
                  {QStringLiteral("--dut"), QStringLiteral("r:100"), QStringLiteral("--seed"), QStringLiteral("3"),
                   QStringLiteral("--link"), link});
    ASSERT_TRUE(process.waitForStarted());
    // The first line on standard output is the path to open, so its arrival also tells that the
    // port is ready.
    ASSERT_TRUE(waitUntil([&] { return process.canReadLine(); }));
    const QString path = QString::fromLocal8Bit(process.readLine()).trimmed();
    EXPECT_EQ(path, link);

    Client client(path);
    ASSERT_TRUE(client.open()) << client.port.errorString().toStdString();
    ASSERT_TRUE(client.exchange(lines({1, 82595, 0, 101, 2062207}), 808));
    // The same seed and device give the same answer in this process.
    SimConfig config;
    config.dut = QStringLiteral("r:100");
    config.seed = 3;
    SimInstrument reference(config);
    // The noise depends on what has been answered before, so the match needs two fresh instruments
    // that get this sweep as their first command.
    EXPECT_EQ(client.received, reference.feed(lines({1, 82595, 0, 101, 2062207})));

    // Device switch through standard input.
    process.write("dut short\n");
    // Reading drains the pipe and the message may come in parts, so the pieces are gathered and
    // the whole text is searched.
    QByteArray messages;
    ASSERT_TRUE(waitUntil([&] {
        messages += process.readAllStandardError();
        return messages.contains("device short");
    }));

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // isSymLink is also true for a link whose target is gone, so this shows that the process
    // removed the link itself.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// The answer of a fresh corvane-sim to one sweep of the open, with the given extra options.
QByteArray firstAnswer(const QStringList& options) {
    // Returns an empty array when the process does not start, prints no path or does not answer in
    // full, so callers check the length before they compare.
    QProcess process;
    process.start(QStringLiteral(CORVANE_SIM_EXECUTABLE),
                  QStringList{QStringLiteral("--dut"), QStringLiteral("open")} + options);
    if (!process.waitForStarted() || !waitUntil([&] { return process.canReadLine(); })) return {};
    Client client(QString::fromLocal8Bit(process.readLine()).trimmed());
    QByteArray answer;
    if (client.open() && client.exchange(lines({1, 82595, 0, 101, 2062207}), 808)) answer = client.received;
    client.port.close();
    process.terminate();
    process.waitForFinished(10000);
    return answer;
}

TEST(CorvaneSimProcess, EachRunHasNoiseOfItsOwnUnlessASeedRepeatsOne) {
    // Without a seed two runs differ, so a standard calibrated in one run and swept in the next does
    // not read as the very same samples; the same seed repeats a run exactly.
    const QByteArray first = firstAnswer({});
    const QByteArray second = firstAnswer({});
    // Both lengths are checked first because an empty answer from a failed run would also differ
    // from a good one and let the comparison pass.
    ASSERT_EQ(first.size(), 808);
    ASSERT_EQ(second.size(), 808);
    EXPECT_NE(first, second);
    const QByteArray seeded = firstAnswer({QStringLiteral("--seed"), QStringLiteral("9")});
    ASSERT_EQ(seeded.size(), 808);
    EXPECT_EQ(seeded, firstAnswer({QStringLiteral("--seed"), QStringLiteral("9")}));
}

TEST(CorvaneSimProcess, RefusesBadOptionsWithAMessage) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("--dut"), QStringLiteral("coil:3")}, "Unknown device \"coil:3\""},
        {{QStringLiteral("--dut"), QStringLiteral("r:-1")}, "xtal:FS_MHz,RM,CM_fF,C0_pF"},
        {{QStringLiteral("--stop-after"), QStringLiteral("-3")}, "--stop-after"},
        {{QStringLiteral("--close-after"), QStringLiteral("many")}, "--close-after"},
        {{QStringLiteral("--clock"), QStringLiteral("0")}, "--clock"},
        {{QStringLiteral("--noise"), QStringLiteral("x")}, "--noise"},
        {{QStringLiteral("--seed"), QStringLiteral("1.5")}, "--seed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        process.start(QStringLiteral(CORVANE_SIM_EXECUTABLE), c.arguments);
        // A refused option has to end the process by itself; nothing here terminates it.
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 2);
        const QByteArray message = process.readAllStandardError();
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        // A caller takes the first line of standard output for the port path, so a refusal must
        // leave that stream empty.
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}
#endif

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    // The application object must exist before the tests run, since the serial ports, processes
    // and timers in them depend on its event loop.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

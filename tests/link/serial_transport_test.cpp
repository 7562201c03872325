// The serial transport through a real QSerialPort against the simulated instrument on a
// pseudo-terminal, and the device watcher on real files.

#include "link/serial_transport.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "link/device_watcher.h"
#include "link/protocol.h"
#include "sim/pty_simulator.h"
#include "support/manual_clock.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::ManualClock;
using corvane::testing::runFor;
using corvane::testing::runUntil;

// Registered while statics are initialised, which is before RUN_ALL_TESTS as googletest requires.
// Googletest takes ownership of the environment, so nothing here deletes it.
const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

// The simulator is declared before the transport, so on destruction the transport goes first,
// while the other end of its line still exists.
struct SerialTransportTest : ::testing::Test {
    PtySimulator sim;
    SerialTransport transport;
    QByteArray received;

    // A fatal failure here makes googletest skip the test body, so no test runs without a started
    // simulator. The lambda appends because an answer may arrive in several chunks.
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim.start(&error)) << error.toStdString();
        QObject::connect(&transport, &LinkTransport::received, [this](const QByteArray& b) { received += b; });
    }

    // Sends one query and runs the event loop until at least answerBytes have come in, then
    // returns everything received. Earlier bytes are dropped first, so the size test counts from
    // this query on. The checks are EXPECT because the ASSERT macros return without a value and so
    // need a void function.
    QByteArray ask(const QByteArray& line, int answerBytes) {
        received.clear();
        const Status sent = transport.sendLine(line);
        EXPECT_TRUE(sent.ok()) << sent.error().toStdString();
        EXPECT_TRUE(runUntil([&] { return received.size() >= answerBytes; }));
        return received;
    }
};

TEST_F(SerialTransportTest, OpensAPseudoTerminalAndSendsLinesExactly) {
    const Status opened = transport.open(sim.portName());
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();  // no DTR on a pty is not an error
    EXPECT_TRUE(transport.isOpen());
    EXPECT_TRUE(transport.open(sim.portName()).ok());  // already open: stays open

    for (const QByteArray& line : protocol::generatorCommand(107374182, 0, 2048, 3, 1023, 512))
        ASSERT_TRUE(transport.sendLine(line).ok());
    ASSERT_TRUE(transport.sendLine(protocol::stopCommand()).ok());
    // Six generator arguments become seven lines, a leading 2 and then the arguments in order; the
    // stop line makes eight. An ok from sendLine does not show that the other end has read the
    // line, so the count is waited for before the contents are compared.
    ASSERT_TRUE(runUntil([&] { return sim.instrument().receivedLines().size() == 8; }));
    EXPECT_EQ(sim.instrument().receivedLines(),
              (QStringList{" 2", " 107374182", " 0", " 2048", " 3", " 1023", " 512", " 99"}));
}

TEST_F(SerialTransportTest, FirmwareAndBatteryQueriesDecode) {
    ASSERT_TRUE(transport.open(sim.portName()).ok());
    const QByteArray firmware = ask(protocol::firmwareQuery(), protocol::kFirmwareAnswerLength);
    EXPECT_EQ(protocol::decodeFirmwareText(firmware), sim.instrument().config().firmware.left(28));
    const QByteArray battery = ask(protocol::batteryQuery(), protocol::kBatteryAnswerLength);
    EXPECT_NEAR(protocol::decodeBatteryVoltage(battery), sim.instrument().config().batteryVolts, 6.0 / 1024);
}

TEST_F(SerialTransportTest, SendingClearsWhatWaitsInTheInputBuffer) {
    ASSERT_TRUE(transport.open(sim.portName()).ok());
    received.clear();
    // An answer nobody reads yet, then a new line: the stale answer must not come through.
    QObject::disconnect(&transport, &LinkTransport::received, nullptr, nullptr);
    ASSERT_TRUE(transport.sendLine(protocol::firmwareQuery()).ok());
    // The wait looks at the simulator's own count, because with the handler disconnected
    // `received` would stay empty however much arrived.
    ASSERT_TRUE(runUntil([&] { return sim.bytesSent() >= protocol::kFirmwareAnswerLength; }));
    QObject::connect(&transport, &LinkTransport::received, [this](const QByteArray& b) { received += b; });
    ASSERT_TRUE(transport.sendLine(protocol::batteryQuery()).ok());
    ASSERT_TRUE(runUntil([&] { return received.size() >= 2; }));
    // The line keeps its order: a stale byte let through would have come before the battery answer.
    EXPECT_EQ(received.size(), protocol::kBatteryAnswerLength);
    EXPECT_NEAR(protocol::decodeBatteryVoltage(received), sim.instrument().config().batteryVolts, 6.0 / 1024);
}

TEST_F(SerialTransportTest, AMissingDeviceGivesTheErrorText) {
    const QString missing = QStringLiteral("/dev/corvane-no-such-device");
    const Status opened = transport.open(missing);
    EXPECT_FALSE(opened.ok());
    EXPECT_TRUE(opened.error().startsWith(missing + QStringLiteral(": "))) << opened.error().toStdString();
    EXPECT_FALSE(transport.isOpen());
    // The failed open leaves nothing to send on, so sendLine has to report an error instead of
    // taking the line. An empty port name is refused by open in the same way as a missing device.
    EXPECT_FALSE(transport.sendLine(protocol::line(1)).ok());
    EXPECT_FALSE(transport.open(QString()).ok());
}

TEST_F(SerialTransportTest, AClosedLineClosesThePortOnceAndStaysQuiet) {
    ASSERT_TRUE(transport.open(sim.portName()).ok());
    QSignalSpy failed(&transport, &LinkTransport::failed);
    sim.closeLine();
    ASSERT_TRUE(runUntil([&] { return failed.count() >= 1; }));
    EXPECT_FALSE(transport.isOpen());
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(QStringLiteral("The connection to the instrument on ")));
    const int errorsAtClose = transport.portErrorSignals();

    // A port left open on a dead line raises its error again on every event-loop pass; a closed one
    // raises nothing and lets the loop sleep. That takes the real line and real time to show.
    int wakeups = 0;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const auto counter = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakeups; });
    runFor(500);
    // The lambda refers to the local wakeups, so it has to be disconnected before that goes out of
    // scope; this also ends the count at the half second.
    QObject::disconnect(counter);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(transport.portErrorSignals(), errorsAtClose);
    // Under 50 wakeups in 500 ms is fewer than one every 10 ms on average, which leaves room for
    // ordinary events but not for a loop that spins.
    EXPECT_LT(wakeups, 50);
}

// ---- Device watcher -----------------------------------------------------------------------------

TEST(DeviceWatcherTest, SignalsOnlyWhenTheChosenDeviceComesBack) {
    // An ordinary file stands for the device node, since its coming and going is what the watcher
    // looks at. The watcher is not started in this test, so each look is an explicit poll.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString device = dir.filePath(QStringLiteral("ttyFAKE0"));
    QFile node(device);
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();

    ManualClock clock;
    DeviceWatcher watcher(clock);
    QSignalSpy back(&watcher, &DeviceWatcher::deviceReappeared);
    watcher.setDevice(device);
    EXPECT_TRUE(watcher.devicePresent());
    watcher.poll();
    EXPECT_EQ(back.count(), 0);  // present all along

    ASSERT_TRUE(QFile::remove(device));
    watcher.poll();
    EXPECT_FALSE(watcher.devicePresent());
    watcher.poll();
    EXPECT_EQ(back.count(), 0);

    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();
    // The first poll sees the change from missing to present and signals; the second sees no
    // change and stays silent.
    watcher.poll();
    watcher.poll();
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.at(0).at(0).toString(), device);
}

TEST(DeviceWatcherTest, FollowsALinkToAPseudoTerminalThroughItsTimer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PtyOptions options;
    options.linkPath = dir.filePath(QStringLiteral("corvane"));
    PtySimulator sim(SimConfig(), options);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();

    ManualClock clock;
    DeviceWatcher watcher(clock);
    // The timer runs on the manual clock, so a look falls due at exactly 20 ms of advanced time,
    // with no real waiting.
    watcher.setInterval(20);
    watcher.setDevice(sim.clientPath());
    EXPECT_TRUE(watcher.devicePresent());
    QSignalSpy back(&watcher, &DeviceWatcher::deviceReappeared);
    watcher.start();
    sim.closeLine();
    // Unplugged, the node goes; the link stands for it (another process may take the pty number).
    ASSERT_TRUE(QFile::remove(sim.linkPath()));
    clock.advance(19);
    EXPECT_TRUE(watcher.devicePresent());  // not looked at yet
    clock.advance(1);
    EXPECT_FALSE(watcher.devicePresent());
    // Reopening puts the link back at the same path, which is what the watcher follows; the next
    // tick signals once.
    ASSERT_TRUE(sim.reopen(&error)) << error.toStdString();
    clock.advance(20);
    EXPECT_EQ(back.count(), 1);
    // Ten more ticks with the device present add no signal.
    clock.advance(200);
    EXPECT_EQ(back.count(), 1);
    EXPECT_TRUE(DeviceWatcher::isPresent(sim.clientPath()));
    EXPECT_FALSE(DeviceWatcher::isPresent(QStringLiteral("corvane-no-such-tty")));
}

}  // namespace
}  // namespace corvane

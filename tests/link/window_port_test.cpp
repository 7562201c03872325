// The instrument windows' port and the information reader on a manual clock: the port assignment
// delay after opening and before reopening, the latest of a coalesced command, and the answer delays
// and windows of the information reading, to the millisecond and without waiting for them.

#include "link/window_port.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <vector>

#include "core/session.h"
#include "link/device_info.h"
#include "link/protocol.h"
#include "support/manual_clock.h"
#include "support/memory_transport.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::ManualClock;
using corvane::testing::MemoryTransport;

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

constexpr int kPortDelayMs = 40;

struct WindowPortTest : ::testing::Test {
    ManualClock clock;
    MemoryTransport transport;
    std::unique_ptr<Session> session = [] {
        auto s = Session::create();
        s->paDelay = kPortDelayMs;
        return s;
    }();
    WindowPort port{*session, transport, clock};

    WindowPortTest() { port.setPortName(QStringLiteral("/dev/ttyUSB0")); }
};

TEST_F(WindowPortTest, LinesGoOutAPortDelayAfterOpeningAndAReopenWaitsAPortDelayAfterClosing) {
    QSignalSpy sent(&port, &WindowPort::sent);
    port.send({" 2", " 512"}, WindowPort::After::Close);
    clock.advance(0);
    EXPECT_EQ(transport.opens, 1);
    clock.advance(kPortDelayMs - 1);
    EXPECT_TRUE(transport.sent.isEmpty()) << "sent before the port assignment delay was over";
    clock.advance(1);
    EXPECT_EQ(transport.sent, (QList<QByteArray>{" 2", " 512"}));
    EXPECT_EQ(sent.count(), 1);
    EXPECT_FALSE(transport.isOpen());

    // Closed a moment ago: the next command waits for the port to settle before opening it again.
    clock.advance(10);
    port.send({" 99"}, WindowPort::After::Close);
    clock.advance(kPortDelayMs - 10 - 1);
    EXPECT_EQ(transport.opens, 1);
    clock.advance(1);
    EXPECT_EQ(transport.opens, 2);
    clock.advance(kPortDelayMs);
    EXPECT_EQ(transport.sent.last(), QByteArray(" 99"));
    EXPECT_FALSE(port.busy());
}

TEST_F(WindowPortTest, AnOpenPortSendsAtOnceAndOnlyTheLatestOfACoalescedCommandGoes) {
    port.send({" 2"}, WindowPort::After::KeepOpen);
    clock.advance(kPortDelayMs);
    ASSERT_TRUE(transport.isOpen());
    ASSERT_EQ(transport.sent.size(), 1);

    // A slider dragged while the first command still waits its turn: the first goes, then the last
    // position only.
    constexpr int kPhase = 7;
    port.send({" 3", " 100"}, WindowPort::After::KeepOpen, kPhase);
    port.send({" 3", " 200"}, WindowPort::After::KeepOpen, kPhase);
    port.send({" 3", " 300"}, WindowPort::After::KeepOpen, kPhase);
    clock.advance(0);
    clock.advance(0);
    EXPECT_EQ(transport.sent, (QList<QByteArray>{" 2", " 3", " 100", " 3", " 300"}));
    EXPECT_EQ(transport.opens, 1);
}

TEST_F(WindowPortTest, APortThatCannotBeOpenedDropsTheWaitingCommands) {
    transport.openError = QStringLiteral("/dev/ttyUSB0: no such device");
    QSignalSpy failed(&port, &WindowPort::failed);
    port.send({" 2"}, WindowPort::After::Close);
    port.send({" 99"}, WindowPort::After::Close);
    clock.advance(0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(), transport.openError);
    EXPECT_FALSE(port.busy());
    EXPECT_FALSE(clock.untilNext()) << "a timer still runs for a dropped command";
}

struct InfoReaderTest : WindowPortTest {
    DeviceInfoReader reader{*session, transport, clock};
};

TEST_F(InfoReaderTest, EachQuestionWaitsItsAnswerDelayAndAMissingAnswerEndsItsWindow) {
    std::vector<DeviceInfo> finished;
    QObject::connect(&reader, &DeviceInfoReader::finished, [&](const DeviceInfo& info) { finished.push_back(info); });
    reader.start(QStringLiteral("/dev/ttyUSB0"));
    clock.advance(kPortDelayMs - 1);
    EXPECT_TRUE(transport.sent.isEmpty());
    clock.advance(1);
    EXPECT_EQ(transport.sent, QList<QByteArray>{protocol::firmwareQuery()});

    // The firmware text arrives in full during the answer delay: the battery question follows the
    // delay at once; its answer never comes, so its window runs out.
    transport.deliver(QByteArray("Corvane fw 2.1").leftJustified(protocol::kFirmwareAnswerLength, '\0'));
    clock.advance(DeviceInfoReader::kAnswerDelayMs - 1);
    EXPECT_EQ(transport.sent.size(), 1);
    clock.advance(1);
    EXPECT_EQ(transport.sent.last(), protocol::batteryQuery());
    clock.advance(DeviceInfoReader::kAnswerDelayMs + DeviceInfoReader::kAnswerWindowMs - 1);
    EXPECT_TRUE(finished.empty());
    clock.advance(1);
    ASSERT_EQ(finished.size(), 1u);
    const DeviceInfo& info = finished[0];
    EXPECT_EQ(info.firmware, QStringLiteral("Corvane fw 2.1"));
    EXPECT_TRUE(info.firmwareAnswered);
    EXPECT_FALSE(info.batteryAnswered);
    EXPECT_EQ(info.batteryVolts, 0.0);
    EXPECT_FALSE(reader.running());
}

}  // namespace
}  // namespace corvane

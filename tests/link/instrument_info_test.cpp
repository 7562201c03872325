// The small windows' texts: the software information lines and the current configuration, and the
// port choice as the port window stores it, with the permission message of a device one may not open.

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "core/session.h"
#include "core/startup_settings.h"
#include "link/current_config.h"
#include "link/port_choice.h"
#include "link/serial_transport.h"
#include "link/software_info.h"

namespace corvane {
namespace {

// Checks the texts and stored choices behind the small windows, with plain calls and no window or
// open port. Version fields and a session are turned into lines and rows that the tests address by
// index, so reordering them breaks the expectations. The port tests go from a device name to a
// port number, then through the settings file and back by way of the reader used at start-up. That
// round trip shows that a stored choice is one the next start accepts.
TEST(SoftwareInfo, TwelveCaptionedFieldsAndTheVersionAndBuild) {
    VersionFields fields;
    fields[vrCompanyName] = QStringLiteral("Corvane");
    fields[vrFileVersion] = QStringLiteral("5.0.0.1234");
    const QStringList lines = softwareInfoLines(fields);
    ASSERT_EQ(lines.size(), 13);
    // An unset field keeps its line, with nothing after the caption, so the later indexes do not
    // move.
    EXPECT_EQ(lines[0], QStringLiteral("Comments: "));
    EXPECT_EQ(lines[1], QStringLiteral("Company name: Corvane"));
    EXPECT_EQ(lines[3], QStringLiteral("File version: 5.0.0.1234"));
    EXPECT_EQ(lines[11], QStringLiteral("Special build: "));
    // This line is derived from the file version, split at its last point: 5.0.0 before it, 1234
    // after it.
    EXPECT_EQ(lines[12], QStringLiteral("Version and build:  ver. 5.0.0  build: 1234"));
    EXPECT_TRUE(lines[12].endsWith(QStringLiteral("1234")));

    fields[vrFileVersion] = QStringLiteral("1.2.3.7");  // a build of any length
    EXPECT_EQ(softwareInfoLines(fields)[12], QStringLiteral("Version and build:  ver. 1.2.3  build: 7"));
    fields[vrFileVersion] = QString();
    EXPECT_EQ(softwareInfoLines(fields)[12], QStringLiteral("Version and build:  ver.   build: "));
}

TEST(CurrentConfiguration, SetsSweepAndLink) {
    // The expected numbers have decimal points, so the C locale is made Qt's default here; this
    // test has no fixture to do it.
    QLocale::setDefault(QLocale::c());
    auto s = Session::create();
    s->RefCal.Header.Comment = QStringLiteral("Ref set");
    s->RefCal.Header.Start = 1;
    s->RefCal.Header.Stop = 31;
    s->RefCal.Header.Steps = 300;
    s->TraCal.Header.Comment = QStringLiteral("Tra set");
    s->TraCal.Header.Steps = 0;
    s->StepsToScan = 800;
    s->SweepStart = 0.01L;
    s->SweepStop = 200;
    s->DDSClockMain = 520.0026L;
    s->paDelay = 50;
    const QList<ConfigGroup> g = currentConfiguration(*s, LinkConfig{QStringLiteral("/dev/ttyUSB0")});
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g[0].title, QStringLiteral("Reflection calibration"));
    EXPECT_EQ(g[0].rows[0].value, QStringLiteral("Ref set"));
    EXPECT_EQ(g[0].rows[1].value, QStringLiteral("1.000000"));
    // The step is the span over the number of steps, (31 - 1) / 300 = 0.1, shown with seven
    // decimals where frequencies have six.
    EXPECT_EQ(g[0].rows[4].value, QStringLiteral("0.1000000"));
    // The sweep group has no comment row, so its step is one row earlier than in the reflection
    // group: (200 - 0.01) / 800 = 0.2499875.
    EXPECT_EQ(g[1].rows[3].value, QStringLiteral("0.2499875"));
    EXPECT_EQ(g[2].rows.size(), 4);  // no step for the transmission set
    EXPECT_EQ(g[3].rows[0].value, QStringLiteral("520.002600"));
    EXPECT_EQ(g[3].rows[1].value, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(g[3].rows[2].value, QStringLiteral("50"));
    // No steps: no division.
    s->RefCal.Header.Steps = 0;
    // With zero steps the reflection group keeps its step row and shows a dash in it.
    EXPECT_EQ(currentConfiguration(*s, {})[0].rows[4].value, QStringLiteral("-"));
}

TEST(PortChoice, NumberOfAListedDeviceElseTheStoredOne) {
    const QStringList devices{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0"};
    // Port numbers count from one: the second device in the list is port 2.
    EXPECT_EQ(portNumberOf("/dev/ttyUSB1", devices), 2);
    EXPECT_FALSE(portNumberOf("/dev/pts/4", devices));
    // Blanks around the name are trimmed before the search, and the listed position 3 replaces the
    // stored number 1.
    EXPECT_EQ(portChoiceFor(" /dev/ttyS0 ", 40, 1, devices).portNumber, 3);
    const PortChoice pty = portChoiceFor("/dev/pts/4", 40, 2, devices);
    // A device outside the list has no number of its own, so the stored 2 is kept beside the name.
    EXPECT_EQ(pty.portNumber, 2);
    EXPECT_EQ(pty.device, QStringLiteral("/dev/pts/4"));
    // What the choice stores is what the next start chooses.
    EXPECT_EQ(choosePortName(QString(), pty.device, pty.portNumber, devices), QStringLiteral("/dev/pts/4"));
}

TEST(PortChoice, StoresTheThreeKeysAndRefusesBadValues) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("corvane.INI");
    ASSERT_TRUE(storePortChoice(ini, PortChoice{"/dev/pts/4", 3, 120}));
    const StartupSettings s = readStartupSettings(IniFile::load(ini));
    EXPECT_EQ(s.portDevice, QStringLiteral("/dev/pts/4"));
    EXPECT_EQ(s.portNumber, 3);
    EXPECT_EQ(s.portAssignmentDelay, 120);
    EXPECT_TRUE(s.refused.isEmpty());

    // An empty device is refused, and so are the delays 4 and 2001, although 120 was accepted
    // above.
    EXPECT_FALSE(storePortChoice(ini, PortChoice{"", 1, 120}));
    EXPECT_FALSE(storePortChoice(ini, PortChoice{"/dev/ttyUSB0", 1, 4}));
    EXPECT_FALSE(storePortChoice(ini, PortChoice{"/dev/ttyUSB0", 1, 2001}));
    // The refused calls must leave the file alone: the device stored first is still read back.
    EXPECT_EQ(readStartupSettings(IniFile::load(ini)).portDevice, QStringLiteral("/dev/pts/4"));
    // The folder does not exist, so the write fails and the caller is told through the returned
    // status.
    EXPECT_FALSE(storePortChoice(dir.filePath("no/such/corvane.INI"), PortChoice{"/dev/ttyUSB0", 1, 100}));
}

TEST(PortOpenFailure, PermissionTextNamesTheGroupAndHowToJoinIt) {
    const QString text = permissionDeniedText("/dev/ttyUSB0", "dialout");
    EXPECT_TRUE(text.contains(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"dialout\"")));
    // The user name stays as the literal $USER, which the shell fills in when the command is
    // pasted.
    EXPECT_TRUE(text.contains(QStringLiteral("sudo usermod -a -G dialout $USER")));
    // Other failures keep the system's text after the device name.
    EXPECT_EQ(openFailureText("/dev/ttyUSB9", QSerialPort::DeviceNotFoundError, "No such file or directory"),
              QStringLiteral("/dev/ttyUSB9: No such file or directory"));
}

}  // namespace
}  // namespace corvane

// Which serial device the program opens: the override, the stored name, the numbered device.

#include "link/port_choice.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(PortChoice, OverrideThenStoredNameThenNumberedDevice) {
    const QStringList devices{"/dev/ttyUSB0", "/dev/ttyUSB1"};
    EXPECT_EQ(choosePortName("/dev/pts/7", "/dev/ttyACM0", 2, devices), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(choosePortName("", "/dev/ttyACM0", 2, devices), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(choosePortName("", "", 2, devices), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(choosePortName("", "", 5, devices), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(choosePortName("", "", 1, {}), QStringLiteral("/dev/ttyUSB0"));
}

}  // namespace
}  // namespace corvane

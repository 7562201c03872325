/*
 * Checks how stored settings become start-up state and how they are written back.
 * readStartupSettings turns an IniFile into plain values, replacing each unusable one by its
 * default and noting it in refused; applyStartupSettings then carries the values into a Session.
 * In the other direction writeSetup and writeToolbarLayout fill an IniFile, and layoutAfterMoves
 * works out which toolbar positions to store from where the toolbars stand on screen. The last
 * test covers the version text in the window caption.
 */
#include "core/startup_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/ini_file.h"
#include "core/session.h"
#include "core/toolbar_layout.h"

namespace corvane {
namespace {

TEST(StartupSettings, DefaultsWithoutAFile) {
    const StartupSettings s = readStartupSettings(IniFile{});
    EXPECT_EQ(s.portNumber, 1);
    EXPECT_EQ(s.portAssignmentDelay, 300);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.ddsClock), 520.0);
    EXPECT_EQ(s.refSet, -1);
    EXPECT_EQ(s.traSet, -1);
    EXPECT_FALSE(s.extender);
    EXPECT_EQ(s.mode, QStringLiteral("Reflection"));
    for (bool c : s.curves) EXPECT_FALSE(c);
}

// A refused value affects only its own setting: "slow" gives the default delay of 300 while Port#
// in the same section is still read as 3. Curve switches count as on for any non-zero number, so
// the 7 turns its curve on.
TEST(StartupSettings, BadValuesFallBackOneByOne) {
    IniFile ini;
    ini.parse(
        QStringLiteral("[Communication]\nPort#=3\nPort assignment delay=slow\n[DDS]\nClock=0\n"
                       "[Calibration]\nRef set #=2\n[VNA mode]\nMode=Transmission\n[Curves]\nTL=1\nPh TL=7\n"));
    const StartupSettings s = readStartupSettings(ini);
    EXPECT_EQ(s.portNumber, 3);
    EXPECT_EQ(s.portAssignmentDelay, 300);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.ddsClock), 520.0);  // a zero clock would divide by zero later
    EXPECT_EQ(s.refSet, 2);
    EXPECT_EQ(s.mode, QStringLiteral("Transmission"));
    EXPECT_TRUE(s.curves[kCurveTL]);
    EXPECT_TRUE(s.curves[kCurvePhTL]);

    auto session = Session::create();
    applyStartupSettings(s, *session);
    // The one stored reference set goes to two session fields, and both must receive it.
    EXPECT_EQ(session->CalSetRef, 2);
    EXPECT_EQ(session->RefCalibSet, 2);
    EXPECT_EQ(session->paDelay, 300);
}

// One stored value, what start-up makes of it, and whether it was refused.
struct StoredValue {
    const char* section;
    const char* key;
    const char* stored;
    // Needed besides the expected value, because a stored value may equal the default: -1 and -2
    // for "Ref set #" both end as -1, but only -2 is refused.
    bool refused;
    // Picks the setting under test as a double, so one table can cover integers, reals and
    // switches.
    std::function<double(const StartupSettings&)> read;
    double expected;
    const char* shown = nullptr;  // how the message shows the value, when not as stored
};

// Readers for the table below. Switches come out as 0 or 1, and the toolbar indexes must match the
// keys they are paired with: 1 for "View", 6 for "Tools".
double delay(const StartupSettings& s) { return s.portAssignmentDelay; }
double clock(const StartupSettings& s) { return static_cast<double>(s.ddsClock); }
double port(const StartupSettings& s) { return s.portNumber; }
double refSet(const StartupSettings& s) { return s.refSet; }
double traSet(const StartupSettings& s) { return s.traSet; }
double extender(const StartupSettings& s) { return s.extender; }
double swr(const StartupSettings& s) { return s.curves[kCurveSWR]; }
double viewX(const StartupSettings& s) { return s.toolbars[1].x; }
double toolsY(const StartupSettings& s) { return s.toolbars[6].y; }

class StartupRange : public ::testing::TestWithParam<StoredValue> {};

TEST_P(StartupRange, ValuesOutsideTheControlsRangeFallBackWithAMessageNamingKeyAndValue) {
    const StoredValue& c = GetParam();
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    IniFile ini;
    // The file holds a single key, so at most one refusal can be expected; keys that are absent
    // take their defaults without a message. Raw bytes are parsed because one case holds a byte
    // that is not UTF-8.
    ini.parseBytes(QByteArray("[") + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
    const StartupSettings s = readStartupSettings(ini);
    EXPECT_DOUBLE_EQ(c.read(s), c.expected);
    if (!c.refused) {
        EXPECT_TRUE(s.refused.isEmpty()) << s.refused.join('\n').toStdString();
        return;
    }
    // Has to stop the test on a mismatch, since front() must not be called on an empty list.
    ASSERT_EQ(s.refused.size(), 1);
    const QString message = s.refused.front();
    EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.key)))) << message.toStdString();
    // For the byte 0xFF the message is expected to hold the four characters \xff, so the table
    // gives that form separately.
    const QString shown = QString::fromLatin1(c.shown ? c.shown : c.stored);
    EXPECT_TRUE(message.contains(QStringLiteral("= \"%1\"").arg(shown))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("default"))) << message.toStdString();
}

// The cases sit on and just beyond the limits. A delay of 5 or 2000 is kept and 4 is refused; a
// clock of 490 or 600 is kept and 489.999 falls back to 520. An empty value takes the default
// without a message, while "soon" is reported. A whole-number key refuses "1.5" although it is a
// number.
INSTANTIATE_TEST_SUITE_P(
    Keys, StartupRange,
    ::testing::Values(
        StoredValue{"Communication", "Port assignment delay", "99999999", true, delay, 300},
        StoredValue{"Communication", "Port assignment delay", "4", true, delay, 300},
        StoredValue{"Communication", "Port assignment delay", "-300", true, delay, 300},
        StoredValue{"Communication", "Port assignment delay", "5", false, delay, 5},
        StoredValue{"Communication", "Port assignment delay", "2000", false, delay, 2000},
        StoredValue{"Communication", "Port assignment delay", "soon", true, delay, 300},
        StoredValue{"Communication", "Port assignment delay", "", false, delay, 300},
        StoredValue{"DDS", "Clock", "1e-308", true, clock, 520}, StoredValue{"DDS", "Clock", "0", true, clock, 520},
        StoredValue{"DDS", "Clock", "1e308", true, clock, 520}, StoredValue{"DDS", "Clock", "inf", true, clock, 520},
        StoredValue{"DDS", "Clock", "489.999", true, clock, 520}, StoredValue{"DDS", "Clock", "490", false, clock, 490},
        StoredValue{"DDS", "Clock", "520.0026", false, clock, 520.0026},
        StoredValue{"DDS", "Clock", "500,5", false, clock, 500.5},
        StoredValue{"DDS", "Clock", "600", false, clock, 600},
        StoredValue{"Communication", "Port#", "0", true, port, 1},
        StoredValue{"Communication", "Port#", "3", false, port, 3},
        StoredValue{"Communication", "Port#", "100000", true, port, 1},
        StoredValue{"Calibration", "Ref set #", "-2", true, refSet, -1},
        StoredValue{"Calibration", "Ref set #", "-1", false, refSet, -1},
        StoredValue{"Calibration", "Ref set #", "2", false, refSet, 2},
        StoredValue{"Calibration", "Tra set #", "2147483647", true, traSet, -1},
        StoredValue{"Calibration", "Tra set #", "1.5", true, traSet, -1},
        StoredValue{"Extender", "Connected", "yes", true, extender, 0},
        StoredValue{"Extender", "Connected", "1", false, extender, 1}, StoredValue{"Curves", "SWR", "7", false, swr, 1},
        StoredValue{"Curves", "SWR", "\xff", true, swr, 0, "\\xff"},
        StoredValue{"Toolbar", "View X", "-40", true, viewX, 73},
        StoredValue{"Toolbar", "View X", "99999", true, viewX, 73},
        StoredValue{"Toolbar", "View X", "640", false, viewX, 640},
        StoredValue{"Toolbar", "Tools Y", "54", false, toolsY, 54}));

TEST(StartupSettings, AModeThatIsNotTextIsRefusedAndOtherTextIsKept) {
    IniFile ini;
    ini.parseBytes("[VNA mode]\r\nMode=Transmission\xff\r\n");
    StartupSettings s = readStartupSettings(ini);
    EXPECT_EQ(s.mode, QStringLiteral("Reflection"));
    ASSERT_EQ(s.refused.size(), 1);
    EXPECT_TRUE(s.refused.front().contains(QStringLiteral("Transmission\\xff"))) << s.refused.front().toStdString();
    // Any other text is what start-up takes as "leave the mode switches as they are".
    ini.parseBytes("[VNA mode]\r\nMode=Smith\r\n");
    // The new result replaces the old one together with its refused list, so the check for an
    // empty list concerns this read alone.
    s = readStartupSettings(ini);
    EXPECT_EQ(s.mode, QStringLiteral("Smith"));
    EXPECT_TRUE(s.refused.isEmpty());
}

TEST(StartupSettings, SaveSetupWritesEveryKeyInItsSection) {
    IniFile ini;
    SetupToSave s;
    s.refCalibSet = 1;
    s.traCalibSet = 0;
    s.transmission = true;
    s.curves[kCurveRL] = true;
    writeSetup(ini, s);
    // Sections and keys are listed in the order they were written, so these comparisons fix the
    // layout of the saved file as well as its contents.
    EXPECT_EQ(ini.sections(),
              (QStringList{"Calibration", "VNA mode", "Communication", "Extender", "Curves", "Toolbar"}));
    EXPECT_EQ(ini.keys("Calibration"), (QStringList{"Ref set #", "Tra set #"}));
    EXPECT_EQ(ini.keys("Curves"),
              (QStringList{"SWR", "RL", "Ph RL", "Z", "X", "R", "TL", "Ph TL", "Show labels in chart"}));
    EXPECT_EQ(ini.value("VNA mode", "Mode"), QStringLiteral("Transmission"));
    // Nine toolbars with three keys each: the visible switch, X and Y.
    EXPECT_EQ(ini.keys("Toolbar").size(), 27);
    EXPECT_EQ(ini.keys("Toolbar").mid(0, 3), (QStringList{"Run", "Run X", "Run Y"}));
    // These two are read at start-up but not written by writeSetup, so a file without them stays
    // without them.
    EXPECT_FALSE(ini.contains("Communication", "Port#"));
    EXPECT_FALSE(ini.contains("DDS", "Clock"));
}

TEST(ToolbarLayout, DefaultsAndRoundTrip) {
    const ToolbarLayout d = defaultToolbarLayout();
    const bool visible[kToolbarCount] = {true, true, true, false, false, true, false, false, false};
    for (int i = 0; i < kToolbarCount; ++i) EXPECT_EQ(d[i].visible, visible[i]) << toolbarDefs()[i].key;
    ToolbarLayout changed = d;
    // View goes from visible at x 73 to hidden at x 99, so a read that returned the defaults
    // instead of the stored values would fail below.
    changed[1] = {false, 99, 28};
    IniFile ini;
    writeToolbarLayout(ini, changed);
    EXPECT_EQ(ini.value("Toolbar", "View"), QStringLiteral("0"));
    const ToolbarLayout back = readToolbarLayout(ini);
    EXPECT_FALSE(back[1].visible);
    EXPECT_EQ(back[1].x, 99);
    EXPECT_EQ(back[1].y, 28);
}

TEST(ToolbarLayout, StoredPositionsStayUntilTheUserRearrangesTheShownToolbars) {
    const ToolbarLayout d = defaultToolbarLayout();  // shown: Run, View, Mode, Help in the first row
    using Screen = std::array<std::optional<ToolbarCorner>, kToolbarCount>;
    // An empty entry stands for a toolbar that is not shown; here only indexes 0, 1, 2 and 5 get a
    // corner.
    Screen asStored;
    asStored[0] = ToolbarCorner{0, 30};
    asStored[1] = ToolbarCorner{60, 30};
    asStored[2] = ToolbarCorner{190, 30};
    asStored[5] = ToolbarCorner{300, 30};
    // Screen corners need not equal stored positions: View stands at 60 here while its stored x is
    // 73. Since order and rows match the stored layout, every stored position must stay as it was.
    const ToolbarLayout same = layoutAfterMoves(d, asStored);
    for (int i = 0; i < kToolbarCount; ++i) {
        EXPECT_EQ(same[i].x, d[i].x) << toolbarDefs()[i].key;
        EXPECT_EQ(same[i].y, d[i].y) << toolbarDefs()[i].key;
    }

    // Mode dragged to a row of its own below, Help dragged in front of View.
    Screen moved = asStored;
    moved[2] = ToolbarCorner{0, 56};
    moved[5] = ToolbarCorner{40, 30};
    moved[1] = ToolbarCorner{100, 30};
    const ToolbarLayout after = layoutAfterMoves(d, moved);
    // The screen rows at 30 and 56 become the stored rows 2 and 28, so the 26 between them is kept
    // while the offset of the window area drops out.
    EXPECT_EQ(after[2].y, 28);
    EXPECT_EQ(after[2].x, 0);
    EXPECT_EQ(after[5].y, 2);
    // Only the order is checked for these two, as their exact x is left to layoutAfterMoves.
    EXPECT_LT(after[5].x, after[1].x);
    EXPECT_EQ(after[6].x, d[6].x);  // a hidden toolbar keeps its place
    EXPECT_EQ(after[6].y, d[6].y);
    // Read back at the next start, the rows come out as they were left.
    IniFile ini;
    writeToolbarLayout(ini, after);
    const ToolbarLayout back = readToolbarLayout(ini);
    // Applying the same screen to the layout read back must change nothing, or toolbars would
    // drift a little with each start.
    EXPECT_EQ(layoutAfterMoves(back, moved)[2].y, 28);
    EXPECT_EQ(layoutAfterMoves(back, moved)[5].x, after[5].x);
}

}  // namespace
}  // namespace corvane

#include "core/version.h"

namespace corvane {
namespace {

// Both captions end in the file version with no blank after "ver.", and the plain one has two
// blanks after the name. The file version itself must begin with the product version and a further
// full stop.
TEST(Version, CaptionCarriesTheFileVersionDirectlyAfterTheFullStop) {
    EXPECT_EQ(mainCaption(false), "Corvane  ver." + GetVersionInfo(vrFileVersion));
    EXPECT_EQ(mainCaption(true), "Corvane w/ FREQUENCY EXTENDER ver." + GetVersionInfo(vrFileVersion));
    // The name table is indexed by the same constants as GetVersionInfo, so the order of both has
    // to agree.
    EXPECT_STREQ(KeyWordStr[vrSpecialBuild], "SpecialBuild");
    EXPECT_TRUE(GetVersionInfo(vrFileVersion).startsWith(GetVersionInfo(vrProductVersion) + "."));
    // An index equal to the key count gives an empty string.
    EXPECT_TRUE(GetVersionInfo(kVersionKeyCount).isEmpty());
}

}  // namespace
}  // namespace corvane

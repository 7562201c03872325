#include "core/startup_settings.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(session->CalSetRef, 2);
    EXPECT_EQ(session->RefCalibSet, 2);
    EXPECT_EQ(session->paDelay, 300);
}

TEST(StartupSettings, SaveSetupWritesEveryKeyInItsSection) {
    IniFile ini;
    SetupToSave s;
    s.refCalibSet = 1;
    s.traCalibSet = 0;
    s.transmission = true;
    s.curves[kCurveRL] = true;
    writeSetup(ini, s);
    EXPECT_EQ(ini.sections(),
              (QStringList{"Calibration", "VNA mode", "Communication", "Extender", "Curves", "Toolbar"}));
    EXPECT_EQ(ini.keys("Calibration"), (QStringList{"Ref set #", "Tra set #"}));
    EXPECT_EQ(ini.keys("Curves"),
              (QStringList{"SWR", "RL", "Ph RL", "Z", "X", "R", "TL", "Ph TL", "Show labels in chart"}));
    EXPECT_EQ(ini.value("VNA mode", "Mode"), QStringLiteral("Transmission"));
    EXPECT_EQ(ini.keys("Toolbar").size(), 27);
    EXPECT_EQ(ini.keys("Toolbar").mid(0, 3), (QStringList{"Run", "Run X", "Run Y"}));
    EXPECT_FALSE(ini.contains("Communication", "Port#"));
    EXPECT_FALSE(ini.contains("DDS", "Clock"));
}

TEST(ToolbarLayout, DefaultsAndRoundTrip) {
    const ToolbarLayout d = defaultToolbarLayout();
    const bool visible[kToolbarCount] = {true, true, true, false, false, true, false, false, false};
    for (int i = 0; i < kToolbarCount; ++i) EXPECT_EQ(d[i].visible, visible[i]) << toolbarDefs()[i].key;
    ToolbarLayout changed = d;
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
    Screen asStored;
    asStored[0] = ToolbarCorner{0, 30};
    asStored[1] = ToolbarCorner{60, 30};
    asStored[2] = ToolbarCorner{190, 30};
    asStored[5] = ToolbarCorner{300, 30};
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
    EXPECT_EQ(after[2].y, 28);
    EXPECT_EQ(after[2].x, 0);
    EXPECT_EQ(after[5].y, 2);
    EXPECT_LT(after[5].x, after[1].x);
    EXPECT_EQ(after[6].x, d[6].x);  // a hidden toolbar keeps its place
    EXPECT_EQ(after[6].y, d[6].y);
    // Read back at the next start, the rows come out as they were left.
    IniFile ini;
    writeToolbarLayout(ini, after);
    const ToolbarLayout back = readToolbarLayout(ini);
    EXPECT_EQ(layoutAfterMoves(back, moved)[2].y, 28);
    EXPECT_EQ(layoutAfterMoves(back, moved)[5].x, after[5].x);
}

}  // namespace
}  // namespace corvane

#include "core/version.h"

namespace corvane {
namespace {

TEST(Version, CaptionCarriesTheFileVersionDirectlyAfterTheFullStop) {
    EXPECT_EQ(mainCaption(false), "Corvane  ver." + GetVersionInfo(vrFileVersion));
    EXPECT_EQ(mainCaption(true), "Corvane w/ FREQUENCY EXTENDER ver." + GetVersionInfo(vrFileVersion));
    EXPECT_STREQ(KeyWordStr[vrSpecialBuild], "SpecialBuild");
    EXPECT_TRUE(GetVersionInfo(vrFileVersion).startsWith(GetVersionInfo(vrProductVersion) + "."));
    EXPECT_TRUE(GetVersionInfo(kVersionKeyCount).isEmpty());
}

}  // namespace
}  // namespace corvane

// The chart colours in the settings file: the decimal colour references of section "Colors" read into
// the eleven colours (red in the low byte), a missing or unreadable key giving the built-in colour,
// the keys written back in their order with other lines untouched, and the colour window's names.

#include "display/colour_settings.h"

#include <gtest/gtest.h>

#include "core/ini_file.h"

using namespace corvane;

namespace {

// A reference is blue * 65536 + green * 256 + red. 1193046 is 0x123456, so red is 0x56, green 0x34
// and blue 0x12, the reverse of the usual RRGGBB reading. The second key also has blanks around
// its number, which must not make it unreadable.
TEST(ColourSettings, KeysAreReadAsColourReferencesWithRedInTheLowByte) {
    IniFile ini;
    // As a settings file written by hand or by another program: decimal numbers, CR LF lines.
    ini.parse(
        QStringLiteral("[Colors]\r\nSWR trace color=1193046\r\nSmith grid color light=  66051 \r\n"
                       "Z trace color=blue\r\nX trace color=\r\n"));
    const ChartColours c = readChartColours(ini);
    EXPECT_EQ(c.value(ChartColour::SWR), 0x123456);
    EXPECT_EQ(colourOfRef(c.value(ChartColour::SWR)), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(c.value(ChartColour::SmithGrid1), 0x010203);
    // Not a number, empty, or missing: the built-in colour.
    EXPECT_EQ(c.value(ChartColour::Z), 32896);
    // An empty value counts as unreadable and must not turn into 0, which would be black.
    EXPECT_EQ(c.value(ChartColour::X), 0xFF00FF);
    EXPECT_EQ(c.value(ChartColour::SmithGrid2), 10987431);
    EXPECT_EQ(c.value(ChartColour::CartesianChart), 0xC0FFFF);
    // The conversion back must use the same byte order, or a colour would swap red and blue each
    // time it is saved and loaded.
    EXPECT_EQ(refOfColour(QColor(0x56, 0x34, 0x12)), 0x123456);
}

TEST(ColourSettings, BuiltInColoursAreTheTablesValues) {
    // A default-constructed set already holds the built-in colours, without any settings being
    // read.
    const ChartColours c;
    const std::pair<ChartColour, int> expected[] = {{ChartColour::SWR, 255},
                                                    {ChartColour::RLTL, 0xFF0000},
                                                    {ChartColour::Phase, 0x333399},
                                                    {ChartColour::Z, 0x008080},
                                                    {ChartColour::X, 0xFF00FF},
                                                    {ChartColour::R, 0x00CC33},
                                                    {ChartColour::CartesianChart, 0xC0FFFF},
                                                    {ChartColour::SmithChart, 0xC0FFFF},
                                                    {ChartColour::SmithTrace, 0xFF0000},
                                                    {ChartColour::SmithGrid1, 0xDBDBDB},
                                                    {ChartColour::SmithGrid2, 0xA7A7A7}};
    // The key is printed on failure, since the loop would otherwise not show which colour is
    // wrong.
    for (const auto& [id, value] : expected) EXPECT_EQ(c.value(id), value) << chartColourEntry(id).key;
}

TEST(ColourSettings, WritingKeepsOtherLinesAndUsesTheProgramsKeyOrder) {
    IniFile ini;
    // Only one of the eleven keys exists beforehand, next to a foreign section and a comment that
    // must both survive the write.
    ini.parse(QStringLiteral("[Curves]\r\nSWR=1\r\n[Colors]\r\nSWR trace color=7\r\n; a comment\r\n"));
    ChartColours c;
    c.set(ChartColour::SWR, 0x0000FE);
    c.set(ChartColour::SmithGrid2, 0x102030);
    writeChartColours(ini, c);
    EXPECT_EQ(ini.value(QStringLiteral("Curves"), QStringLiteral("SWR")), QStringLiteral("1"));
    EXPECT_TRUE(ini.toText().contains(QStringLiteral("; a comment")));
    // All eleven keys are written, including the nine colours left at their built-in values. The
    // comment line does not count as a key.
    EXPECT_EQ(ini.keys(QStringLiteral("Colors")),
              QStringList({"SWR trace color", "Phase trace color", "Z trace color", "Loss trace color", "R trace color",
                           "X trace color", "Cartesian chart color", "Smith chart color", "Smith trace color",
                           "Smith grid color light", "Smith grid color dark"}));
    // Values are written in decimal: 0x0000FE becomes 254, and 0x102030 becomes 16 * 65536 + 32 *
    // 256 + 48 = 1056816.
    EXPECT_EQ(ini.value(QStringLiteral("Colors"), QStringLiteral("SWR trace color")), QStringLiteral("254"));
    EXPECT_EQ(ini.value(QStringLiteral("Colors"), QStringLiteral("Smith grid color dark")), QStringLiteral("1056816"));
    // Going through the text and a fresh parser shows that the written form can be read back
    // without losing a colour.
    IniFile again;
    again.parse(ini.toText());
    EXPECT_EQ(readChartColours(again), c);
}

TEST(ColourSettings, NamedColoursMatchOnlyTheirExactNames) {
    int ref = -1;
    EXPECT_TRUE(namedColour(QStringLiteral("Red"), &ref));
    EXPECT_EQ(ref, 0x0000FF);
    EXPECT_TRUE(namedColour(QStringLiteral("Sky blue"), &ref));
    // Red is the low byte here as well: 0xA6 red, 0xCA green, 0xF0 blue.
    EXPECT_EQ(ref, 0xF0CAA6);
    EXPECT_TRUE(namedColour(QStringLiteral("Gray dark"), &ref));
    EXPECT_EQ(ref, 10987431);
    // No colour reference is negative, so -1 surviving the loop proves that a failed lookup leaves
    // the output alone.
    ref = -1;
    // A difference in case or a trailing blank is enough to fail the match.
    for (const char* text : {"Select color", "red", "", "Cream "}) {
        EXPECT_FALSE(namedColour(QString::fromLatin1(text), &ref)) << text;
        EXPECT_EQ(ref, -1);
    }
    EXPECT_EQ(namedColours().front().name, std::string("Black"));
    // These checks go by position, so a name inserted earlier in the list shifts them.
    EXPECT_FALSE(namedColours()[20].withImage);
    EXPECT_TRUE(namedColours()[19].withImage);
}

}  // namespace

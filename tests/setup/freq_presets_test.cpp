/*
 * Checks the table of preset frequency ranges and the path its values take. Ranges are read from
 * an IniFile with the defaults filling the gaps, may be edited, go back with writePresetRanges and
 * reach the disk by save(); a Session gets its sweep range from the first and last chosen row.
 * Starts and ends are two arrays indexed like presetDefinitions(), so a row number means the same
 * row in the definitions, the keys and the ranges.
 */
#include "setup/freq_presets.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "core/session.h"

namespace corvane {
namespace {

double v(Extended x) { return static_cast<double>(x); }

// Returns the first row whose name matches exactly, or -1 if there is none. The result goes
// straight into choosePresetRange as an index, so the names given must exist in the table.
int indexOfRow(const char* name) {
    const auto& defs = presetDefinitions();
    for (int i = 0; i < kPresetCount; ++i)
        if (QLatin1String(defs[i].rowName) == QLatin1String(name)) return i;
    return -1;
}

TEST(FreqPresetsTest, KeysAndDefaultsOfSelectedRows) {
    struct Case {
        int index;
        const char* row;
        const char* startKey;
        const char* endKey;
        double start, end;
    };
    // Row 14 is called 23m but its keys begin with 23cm, so a key made from the row name would not
    // find the stored value.
    const Case cases[] = {
        {0, "160m", "160m start", "160m end", 1.75, 2.05},       {3, "40m", "40m start", "40m end", 6.5, 8.0},
        {14, "23m", "23cm start", "23cm end", 1250, 1325},       {19, "UHF 1", "UHF 1 start", "UHF 1 end", 400, 500},
        {23, "User 3", "User 3 start", "User 3 end", 0.01, 200},
    };
    const PresetRanges d = defaultPresetRanges();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_STREQ(presetDefinitions()[c.index].rowName, c.row);
        EXPECT_EQ(presetStartKey(c.index), QLatin1String(c.startKey));
        EXPECT_EQ(presetEndKey(c.index), QLatin1String(c.endKey));
        EXPECT_DOUBLE_EQ(v(d.start[c.index]), c.start);
        EXPECT_DOUBLE_EQ(v(d.end[c.index]), c.end);
    }
}

TEST(FreqPresetsTest, GridsCoverTheTableInOrder) {
    // next is the sum of the row counts so far; a grid whose firstRange differs from it would
    // leave rows out or cover some twice.
    int next = 0;
    for (const auto& g : presetGrids()) {
        EXPECT_EQ(g.firstRange, next) << g.objectName;
        next += g.rowCount;
    }
    EXPECT_EQ(next, kPresetCount);
    EXPECT_EQ(indexOfRow("6m"), presetGrids()[1].firstRange);
    EXPECT_EQ(indexOfRow("70cm"), presetGrids()[2].firstRange);
    EXPECT_EQ(indexOfRow("LF"), presetGrids()[3].firstRange);
}

TEST(FreqPresetsTest, MissingSectionGivesTheDefaultsAndUnreadableValuesTheirDefault) {
    IniFile ini;
    ini.parse(QStringLiteral("[Other]\r\nx=1\r\n"));
    const PresetRanges r = readPresetRanges(ini);
    const PresetRanges d = defaultPresetRanges();
    for (int i = 0; i < kPresetCount; ++i) {
        EXPECT_EQ(r.start[i], d.start[i]) << i;
        EXPECT_EQ(r.end[i], d.end[i]) << i;
    }
    // The fallback works on single values: the unreadable start of row 3 becomes 6.5 while the 7.3
    // beside it is kept.
    ini.parse(QStringLiteral("[Preset scan]\r\n40m start=abc\r\n40m end=7.3\r\n"));
    const PresetRanges p = readPresetRanges(ini);
    EXPECT_DOUBLE_EQ(v(p.start[3]), 6.5);
    EXPECT_DOUBLE_EQ(v(p.end[3]), 7.3);
}

TEST(FreqPresetsTest, ValuesOutsideTheInstrumentsFrequenciesFallBackWithAMessage) {
    IniFile ini;
    // 0.01 and 1500 are accepted as bounds that belong to the range, while 1e9, 1500.5 and -1 are
    // refused and give the defaults 6.5, 200 and 0.01.
    ini.parse(
        QStringLiteral("[Preset scan]\r\n40m start=1e9\r\n40m end=7.3\r\nLF start=0.01\r\nUser 1 end=1500\r\n"
                       "User 2 end=1500.5\r\nUser 3 start=-1\r\n"));
    QStringList refused;
    const PresetRanges p = readPresetRanges(ini, &refused);
    EXPECT_DOUBLE_EQ(v(p.start[3]), 6.5);
    EXPECT_DOUBLE_EQ(v(p.end[3]), 7.3);
    EXPECT_DOUBLE_EQ(v(p.start[15]), 0.01);
    EXPECT_DOUBLE_EQ(v(p.end[21]), 1500);
    EXPECT_DOUBLE_EQ(v(p.end[22]), 200);
    EXPECT_DOUBLE_EQ(v(p.start[23]), 0.01);
    ASSERT_EQ(refused.size(), 3);
    EXPECT_TRUE(refused[0].contains(QStringLiteral("\"40m start\" = \"1e9\""))) << refused[0].toStdString();
    EXPECT_TRUE(refused[1].contains(QStringLiteral("\"User 2 end\" = \"1500.5\""))) << refused[1].toStdString();
    EXPECT_TRUE(refused[2].contains(QStringLiteral("\"User 3 start\" = \"-1\""))) << refused[2].toStdString();
}

TEST(FreqPresetsTest, SavedValueComesBackFromTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("corvane.INI"));
    {
        // f closes at the end of this block, which flushes its buffer before IniFile::load reads
        // the file.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Colors]\r\nSWR=255\r\n");
    }
    IniFile ini = IniFile::load(path);
    PresetRanges r = readPresetRanges(ini);
    r.start[20] = 1300;  // range 21, "UHF 2"
    writePresetRanges(ini, r);
    ASSERT_TRUE(ini.save().ok());

    const IniFile again = IniFile::load(path);
    EXPECT_EQ(again.value(QStringLiteral("Colors"), QStringLiteral("SWR")), QStringLiteral("255"));
    // Rows left at their defaults are written too, so the section holds a start and an end key for
    // each row.
    EXPECT_EQ(again.keys(kPresetSection).size(), 2 * kPresetCount);
    EXPECT_TRUE(again.contains(kPresetSection, QStringLiteral("23cm start")));
    EXPECT_FALSE(again.contains(kPresetSection, QStringLiteral("23m start")));
    const PresetRanges back = readPresetRanges(again);
    EXPECT_DOUBLE_EQ(v(back.start[20]), 1300);
    EXPECT_DOUBLE_EQ(v(back.end[20]), 1325);
    EXPECT_DOUBLE_EQ(v(back.start[3]), 6.5);
}

TEST(FreqPresetsTest, ChoosingRowsSetsTheRangeFromFirstStartToLastEnd) {
    auto s = Session::create();
    s->StepsToScan = 1234;
    const PresetRanges r = defaultPresetRanges();
    choosePresetRange(*s, r, indexOfRow("40m"), indexOfRow("40m"));
    EXPECT_DOUBLE_EQ(v(s->SweepStart), 6.5);
    EXPECT_DOUBLE_EQ(v(s->SweepStop), 8.0);
    EXPECT_DOUBLE_EQ(v(s->SweepCenter), 7.25);
    EXPECT_DOUBLE_EQ(v(s->SweepSpan), 1.5);

    // The start of 80m and the end of 20m give one sweep from 3.0 to 14.9, so frequencies between
    // the rows are covered too.
    choosePresetRange(*s, r, indexOfRow("80m"), indexOfRow("20m"));
    EXPECT_DOUBLE_EQ(v(s->SweepStart), 3.0);
    EXPECT_DOUBLE_EQ(v(s->SweepStop), 14.9);

    // no limit applies: 23m without the extender stays as it is
    choosePresetRange(*s, r, indexOfRow("23m"), indexOfRow("23m"));
    EXPECT_DOUBLE_EQ(v(s->SweepStart), 1250);
    EXPECT_DOUBLE_EQ(v(s->SweepStop), 1325);
    EXPECT_EQ(s->StepsToScan, 1234);
}

}  // namespace
}  // namespace corvane

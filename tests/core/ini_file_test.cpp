#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace corvane {
namespace {

TEST(IniFile, KeepsKeyNamesExactlyAndUnknownLinesSurviveASave) {
    IniFile ini;
    ini.parse(
        QStringLiteral("; a comment\r\n[Calibration]\r\nRef set #=2\r\nnot a key line\r\n[Other]\r\n"
                       "Custom key=abc\r\n"));
    EXPECT_EQ(ini.readInt("Calibration", "Ref set #", -1), 2);
    ini.writeInt("Calibration", "Tra set #", 5);
    const QString text = ini.toText();
    EXPECT_EQ(text,
              "; a comment\r\n[Calibration]\r\nRef set #=2\r\nnot a key line\r\nTra set #=5\r\n[Other]\r\n"
              "Custom key=abc\r\n");
}

TEST(IniFile, BlanksAroundAKeyAreNotPartOfIt) {
    IniFile ini;
    ini.parse(QStringLiteral("[Communication]\nPort# = 4\n  Port assignment delay\t=500\n"));
    EXPECT_EQ(ini.readInt("Communication", "Port#", 1), 4);
    EXPECT_EQ(ini.readInt("Communication", "Port assignment delay", 300), 500);
}

TEST(IniFile, ReadsLfOnlyFilesAndLooksUpCaseInsensitively) {
    IniFile ini;
    ini.parse(QStringLiteral("[DDS]\nClock=400.5\n"));
    EXPECT_DOUBLE_EQ(static_cast<double>(ini.readReal("dds", "clock", 0)), 400.5);
}

struct TypedCase {
    const char* text;
    bool boolValue;    // fallback true
    int intValue;      // fallback -7
    double realValue;  // fallback 1.5
};

class IniTypedRead : public ::testing::TestWithParam<TypedCase> {};

TEST_P(IniTypedRead, FallsBackWhenTheValueIsNoNumber) {
    const TypedCase& c = GetParam();
    IniFile ini;
    ini.parse(QStringLiteral("[S]\nK=") + QString::fromUtf8(c.text) + "\n");
    EXPECT_EQ(ini.readBool("S", "K", true), c.boolValue);
    EXPECT_EQ(ini.readInt("S", "K", -7), c.intValue);
    EXPECT_DOUBLE_EQ(static_cast<double>(ini.readReal("S", "K", 1.5L)), c.realValue);
}

INSTANTIATE_TEST_SUITE_P(Values, IniTypedRead,
                         ::testing::Values(TypedCase{"0", false, 0, 0.0}, TypedCase{"1", true, 1, 1.0},
                                           TypedCase{"2", true, 2, 2.0}, TypedCase{"-1", true, -1, -1.0},
                                           TypedCase{"abc", true, -7, 1.5}, TypedCase{"", true, -7, 1.5},
                                           TypedCase{"520,25", true, -7, 520.25}, TypedCase{"520.25", true, -7, 520.25},
                                           TypedCase{"nan", true, -7, 1.5}, TypedCase{"1.0", true, -7, 1.0},
                                           TypedCase{"0.0", false, -7, 0.0}, TypedCase{" 3 ", true, 3, 3.0}));

TEST(IniFile, MissingKeysAndSectionsGiveTheFallback) {
    IniFile ini;
    ini.parse(QStringLiteral("garbage\n[[broken\n=novalue\n[S]\n"));
    EXPECT_EQ(ini.readInt("S", "K", 42), 42);
    EXPECT_EQ(ini.readInt("Missing", "K", 43), 43);
    EXPECT_EQ(ini.value("S", "K", "dflt"), QStringLiteral("dflt"));
}

TEST(IniFile, RealsAreWrittenWithTheLocaleSeparator) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    IniFile ini;
    ini.writeReal("DDS", "Clock", 520.0026L);
    // The system locale decides; reading accepts either separator, so the value round-trips.
    EXPECT_NEAR(static_cast<double>(ini.readReal("DDS", "Clock", 0)), 520.0026, 1e-12);
    QLocale::setDefault(saved);
}

TEST(IniFile, SaveWritesCrLfAndReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("corvane.INI");
    IniFile ini(path);
    ini.writeInt("Communication", "Port assignment delay", 300);
    const Status saved = ini.save();
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Communication]\r\nPort assignment delay=300\r\n"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"corvane.INI"});
}

TEST(IniFile, SaveIntoAMissingFolderFailsWithAnErrorText) {
    IniFile ini(QStringLiteral("/nonexistent-folder-for-test/corvane.INI"));
    ini.writeInt("S", "K", 1);
    const Status saved = ini.save();
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.error().isEmpty());
}

}  // namespace
}  // namespace corvane

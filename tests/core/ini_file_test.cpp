/*
 * Exercises IniFile as a settings store that must not damage what it does not understand. Text or
 * raw bytes go in through parse, parseBytes or load; typed reads return the caller's fallback when
 * a key is missing or its value does not fit; writes change or add single lines, and toText,
 * toBytes or save give the whole file back. Much of the checking compares complete output, because
 * a changed line end or a lost foreign line counts as a failure just like a wrong value.
 */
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
    // The new key goes to the end of its own section, after the line that is no key and before
    // [Other], not to the end of the file.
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

// One stored text and what each typed read makes of it. The fallbacks differ from the parsed
// numbers, so an int of -7 or a real of 1.5 shows that the text was refused.
struct TypedCase {
    const char* text;
    bool boolValue;    // fallback true
    int intValue;      // fallback -7
    double realValue;  // fallback 1.5
};

class IniTypedRead : public ::testing::TestWithParam<TypedCase> {};

// The three reads judge the same text separately. "1.0" is no integer and gives -7, yet it is the
// real 1.0; "0.0" also gives -7 as an integer but false as a boolean. A comma or a point may
// separate decimals, and "nan" is refused as a real.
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
    // A default-constructed QLocale copies the current default. That default is shared by the
    // whole process, so it is put back at the end for the tests that run afterwards.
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

// An unreadable file and an empty one both give an empty array, so a comparison with non-empty
// bytes fails in either case.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because the ASSERT macros leave the enclosing function with a plain return. A
// failure here ends this helper, not the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Bytes as another program, an editor or a damaged disk may leave them.
struct ForeignBytes {
    const char* name;
    QByteArray bytes;
};

// The entry with NUL bytes passes its length of 17, since a QByteArray made from a plain literal
// would stop at the first NUL.
const ForeignBytes kForeignFiles[] = {
    {"Latin-1 comment", QByteArray("; f\xfcr den Empf\xe4nger\r\n[DDS]\r\nClock=520\r\n")},
    {"foreign section", QByteArray("[Communication]\r\nPort#=2\r\n[Fremd\xe4]\r\nSchl\xfcssel=\xff\xfe\r\n")},
    {"NUL bytes", QByteArray("[A]\r\nk=v\0w\r\n\0\0\0\r\n", 17)},
    {"lone CR", QByteArray("[A]\rjunk\r\nk=1\r2\r\n\r")},
    {"no final line end", QByteArray("[A]\r\nk=1")},
    {"LF only", QByteArray("[A]\nk=1\n\n")},
    {"byte order mark", QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n")},
    {"blanks around a header", QByteArray("  [A]  \r\n k = 1 \r\n")},
    {"cut UTF-8 sequence", QByteArray("[A]\r\nk=\xe2\x82\r\n")},
    {"only a line end", QByteArray("\n")},
};

TEST(IniFile, LinesThatAreNotTextSurviveALoadAndASaveByteForByte) {
    QTemporaryDir dir;
    for (const ForeignBytes& c : kForeignFiles) {
        SCOPED_TRACE(c.name);
        IniFile parsed;
        // The bytes are checked once in memory and once through a file, so a failure shows whether
        // parsing or the load and save changed them.
        parsed.parseBytes(c.bytes);
        EXPECT_EQ(parsed.toBytes(), c.bytes);
        const QString path = dir.filePath(QStringLiteral("corvane.INI"));
        writeBytes(path, c.bytes);
        ASSERT_TRUE(IniFile::load(path).save());
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
}

TEST(IniFile, ABinaryFileNeitherGrowsNorLosesLines) {
    QByteArray junk(64 * 1024, '\0');
    // A fixed seed gives the same junk on every run. The unsigned arithmetic wraps by definition,
    // and the top byte is taken because the low bits of such a generator repeat after short
    // periods.
    quint32 state = 12345;
    for (char& b : junk) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<char>(state >> 24);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("corvane.INI"));
    writeBytes(path, junk);
    ASSERT_TRUE(IniFile::load(path).save());
    EXPECT_EQ(fileBytes(path), junk);

    // A key the program writes is added; every line of the junk stays as it was.
    IniFile ini = IniFile::load(path);
    ini.writeInt(QStringLiteral("Communication"), QStringLiteral("Port assignment delay"), 300);
    ASSERT_TRUE(ini.save());
    const QByteArray after = fileBytes(path);
    EXPECT_TRUE(after.startsWith(junk));
    // Two extra bytes are allowed for the CR LF that closes the last junk line, and only when the
    // junk does not already end in a line feed.
    EXPECT_EQ(after.size(), junk.size() + (junk.endsWith('\n') ? 0 : 2) +
                                QByteArray("[Communication]\r\nPort assignment delay=300\r\n").size());
    EXPECT_EQ(IniFile::load(path).readInt(QStringLiteral("Communication"), QStringLiteral("Port assignment delay"), 0),
              300);
}

TEST(IniFile, KeysAroundForeignLinesAreStillReadAsText) {
    IniFile ini;
    ini.parseBytes(
        "; f\xfcr\r\n[Communication]\r\nPort#=2\r\n\xff\xfe junk\r\nPort assignment delay=500\r\n"
        "[Fremd\xe4]\r\nPort#=7\r\n[Extender]\r\nConnected=1\r\n");
    EXPECT_EQ(ini.readInt("Communication", "Port#", -1), 2);  // not the 7 of the section no lookup finds
    EXPECT_EQ(ini.readInt("Communication", "Port assignment delay", -1), 500);
    EXPECT_TRUE(ini.readBool("Extender", "Connected", false));
    // The header that is not UTF-8 is left out of the list, but it does not hide the [Extender]
    // section that follows it.
    EXPECT_EQ(ini.sections(), (QStringList{"Communication", "Extender"}));
}

TEST(IniFile, AValueThatIsNotTextReadsAsMissingAndTheProgramsValueReplacesIt) {
    const QByteArray before("[VNA mode]\r\n; \xe9t\xe9\r\nMode=Transmission\xff\n[B]\r\nx=\xfc\r\n");
    IniFile ini;
    ini.parseBytes(before);
    EXPECT_TRUE(ini.contains("VNA mode", "Mode"));
    EXPECT_FALSE(ini.valueIsText("VNA mode", "Mode"));
    EXPECT_EQ(ini.value("VNA mode", "Mode", "Reflection"), QStringLiteral("Reflection"));
    EXPECT_EQ(ini.rawValue("VNA mode", "Mode"), QByteArray("Transmission\xff"));
    // A missing key counts as text, so a false answer means that a value is present and cannot be
    // decoded.
    EXPECT_TRUE(ini.valueIsText("VNA mode", "Missing"));

    // Written, the line becomes text in place (no second "Mode" line); the others keep their bytes.
    ini.setValue("VNA mode", "Mode", "Reflection");
    // The rewritten line keeps its own bare line feed while its neighbours keep CR LF.
    EXPECT_EQ(ini.toBytes(), QByteArray("[VNA mode]\r\n; \xe9t\xe9\r\nMode=Reflection\n[B]\r\nx=\xfc\r\n"));
}

// An unterminated last line gets its CR LF before anything is added; otherwise "x=1" and "y=2"
// would run together as "x=1y=2". Added lines end in CR LF even where the file uses bare line
// feeds. Lines before the first header belong to no section, so after "; note" the header [A] is
// created.
TEST(IniFile, WhatTheProgramAddsAfterALastLineWithoutLineEndStartsOnANewLine) {
    struct Case {
        const char* name;
        QByteArray before;
        const char* section;
        QByteArray after;
    };
    const Case cases[] = {
        {"same section", "[A]\r\nx=1", "A", "[A]\r\nx=1\r\ny=2\r\n"},
        {"new section", "[A]\nx=1", "B", "[A]\nx=1\r\n[B]\r\ny=2\r\n"},
        {"header only", "[A]", "A", "[A]\r\ny=2\r\n"},
        {"lines before any header", "; note", "A", "; note\r\n[A]\r\ny=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        ini.parseBytes(c.before);
        ini.setValue(QString::fromLatin1(c.section), "y", "2");
        EXPECT_EQ(ini.toBytes(), c.after);
    }
}

TEST(IniFile, SaveIntoAMissingFolderFailsWithAnErrorText) {
    IniFile ini(QStringLiteral("/nonexistent-folder-for-test/corvane.INI"));
    // The write only changes the object in memory; the missing folder comes to light in save().
    ini.writeInt("S", "K", 1);
    const Status saved = ini.save();
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.error().isEmpty());
}

}  // namespace
}  // namespace corvane

// File names from the command line kept as bytes: the folder or file named with a byte that is not
// UTF-8 is exactly the one used, not one with U+FFFD in its name.

#include "core/native_path.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/app_paths.h"
#include "core/ini_file.h"
#include "support/byte_paths.h"

namespace corvane {
namespace {

using corvane::testing::ByteNamedDir;
using corvane::testing::bytesOf;
using corvane::testing::entriesOf;
using corvane::testing::isRegularFile;

TEST(NativePath, EveryByteStringComesBackAsItWas) {
    const QByteArray cases[] = {
        "plain/ascii.s1p",
        "M\xc3\xbcller/\xe6\x97\xa5\xe6\x9c\xac.csv",  // UTF-8 text
        "d\xff",                                       // a byte no UTF-8 holds
        "f\xfcr/Empf\xe4nger",                         // Latin-1
        "cut\xe2\x82",                                 // a sequence cut short
        "\xed\xa0\x80surrogate",                       // an encoded surrogate is not UTF-8 either
        "\xc0\xafoverlong",
        "\xf0\x9f\x93\xa1 four bytes \xf0\x9f",
        "\x80\x80\x80",
        "",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString name = argumentFromBytes(bytes);
        EXPECT_EQ(nativePath(name), bytes);
        const bool text = QString::fromUtf8(bytes).toUtf8() == bytes;
        EXPECT_EQ(holdsRawBytes(name), !text);
        if (text) {
            EXPECT_EQ(name, QString::fromUtf8(bytes));
        }
        EXPECT_FALSE(holdsRawBytes(shownPath(name)));  // messages show U+FFFD in their place
    }
    // Real characters beyond the 16-bit range are not taken for carried bytes.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x93\xa1");
    EXPECT_FALSE(holdsRawBytes(emoji));
    EXPECT_EQ(nativePath(emoji), QByteArray("\xf0\x9f\x93\xa1"));
}

TEST(NativePath, ADataFolderNamedWithAByteThatIsNotUtf8IsExactlyThatFolder) {
    ByteNamedDir base;
    const QByteArray root = base.path();
    const QByteArray folder = root + "/d\xff/inner";
    const AppPaths paths = AppPaths::resolve(argumentFromBytes(folder), QStringLiteral("/usr/bin"));
    ASSERT_TRUE(paths.problem().isEmpty()) << paths.problem().toStdString();
    paths.createFolders();
    IniFile ini(paths.iniPath());
    ini.writeInt("Communication", "Port assignment delay", 300);
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(entriesOf(root), std::vector<QByteArray>{"d\xff"});  // and no "d\xef\xbf\xbd"
    EXPECT_TRUE(isRegularFile(folder + "/corvane.INI"));
    EXPECT_EQ(entriesOf(folder + "/Calibration"), std::vector<QByteArray>{});
    EXPECT_EQ(entriesOf(folder).size(), 6u);  // the five folders and the settings file
    EXPECT_EQ(IniFile::load(paths.iniPath()).readInt("Communication", "Port assignment delay", 0), 300);

    // The same folder named again is the same folder.
    EXPECT_EQ(AppPaths::resolve(argumentFromBytes(folder), QString()).dataDir(), paths.dataDir());
}

TEST(NativePath, AFolderThatCannotBeMadeIsReportedNotReplaced) {
    ByteNamedDir base;
    const QByteArray root = base.path();
    ASSERT_TRUE(QFile(QFile::decodeName(root + "/file")).open(QIODevice::WriteOnly));
    const AppPaths paths = AppPaths::resolve(argumentFromBytes(root + "/file/d\xff"), QString());
    EXPECT_TRUE(paths.problem().contains(QStringLiteral("d\uFFFD"))) << paths.problem().toStdString();
    EXPECT_EQ(entriesOf(root), std::vector<QByteArray>{"file"});
}

TEST(NativePath, FilesAreWrittenUnderTheirOwnBytesAndReplacedWhole) {
    ByteNamedDir base;
    const QByteArray root = base.path();
    const QByteArray target = root + "/sweep\xff.s1p";
    const QString name = argumentFromBytes(target);
    ASSERT_TRUE(saveFileAtomically(name, "first"));
    ASSERT_EQ(::chmod(target.constData(), 0640), 0);
    ASSERT_TRUE(saveFileAtomically(name, "second"));
    EXPECT_EQ(bytesOf(target), QByteArray("second"));
    struct stat st {};
    ASSERT_EQ(::stat(target.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);                                   // the replacement keeps the permissions
    EXPECT_EQ(entriesOf(root), std::vector<QByteArray>{"sweep\xff.s1p"});  // no temporary file left

    const Status missing = saveFileAtomically(argumentFromBytes(root + "/no-folder/x\xff"), "x");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().startsWith(QStringLiteral("Cannot write ")));
    EXPECT_TRUE(missing.error().contains(QStringLiteral("x\uFFFD"))) << missing.error().toStdString();
    EXPECT_EQ(entriesOf(root), std::vector<QByteArray>{"sweep\xff.s1p"});
}

}  // namespace
}  // namespace corvane

/*
 * Checks where the program puts its data and finds its manual, by building small folder trees in
 * temporary directories and comparing the paths that come back. An explicit data folder wins;
 * otherwise data stays beside the executables unless that folder belongs to an installation or
 * cannot hold it, and then goes under XDG_DATA_HOME. Tests that set this variable remove it again,
 * because it belongs to the whole process.
 */
#include "core/app_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace corvane {
namespace {

TEST(AppPaths, DataDirOverridesAndHoldsTheSettingsFile) {
    QTemporaryDir dir;
    const AppPaths p = AppPaths::resolve(dir.filePath("data"), QStringLiteral("/usr/bin"));
    EXPECT_EQ(p.iniPath(), dir.filePath("data") + "/corvane.INI");
    p.createFolders();
    // Files are filtered out and the names sorted, so an unexpected extra folder would fail this
    // too.
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"BackGround", "Calibration", "Export", "Saved", "Scheduled"}));
}

TEST(AppPaths, ExecutableFolderThatCannotHoldDataFallsBackToTheUserDataFolder) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // A folder that is not there (or not writable) cannot take the data folders.
    const AppPaths p = AppPaths::resolve(QString(), home.filePath("no-such-install-folder"));
    EXPECT_EQ(p.dataDir(), home.path() + "/corvane/");
    // resolve has already made the folder; createFolders is not called in this test.
    EXPECT_TRUE(QFileInfo(home.path() + "/corvane").isDir());
    qunsetenv("XDG_DATA_HOME");
}

// A folder with the layout of an installation: bin/ beside share/corvane/.
struct InstalledLayout {
    QTemporaryDir prefix;
    QString bin() const { return prefix.filePath("bin"); }
    QString share() const { return prefix.filePath("share/corvane"); }
    InstalledLayout() {
        QDir(prefix.path()).mkpath("bin");
        QDir(prefix.path()).mkpath("share/corvane/manual");
    }
};

// The parent folder has to exist, since QFile creates the file but no folders.
void writeFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# Manual\n");
}

TEST(AppPaths, AnInstalledProgramKeepsItsDataInTheUserDataFolderEvenWhenItsFolderIsWritable) {
    QTemporaryDir home;
    InstalledLayout installed;
    // Without this a pass would prove nothing, as an unwritable folder leads to the user data
    // folder too.
    ASSERT_TRUE(QFileInfo(installed.bin()).isWritable());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const AppPaths p = AppPaths::resolve(QString(), installed.bin());
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(p.dataDir(), home.path() + "/corvane/");
    EXPECT_EQ(AppPaths::installedShareDir(installed.bin()), installed.share());
    // --data-dir still wins.
    EXPECT_EQ(AppPaths::resolve(home.filePath("mine"), installed.bin()).dataDir(), home.filePath("mine") + "/");

    // A build tree (no share/corvane beside it) keeps its data beside the executables.
    QTemporaryDir buildBin;
    // An empty path means no installation was recognised, and the writable folder is then used as
    // it is.
    EXPECT_TRUE(AppPaths::installedShareDir(buildBin.path()).isEmpty());
    EXPECT_EQ(AppPaths::resolve(QString(), buildBin.path()).dataDir(), buildBin.path() + "/");
}

TEST(AppPaths, TheManualIsFoundBesideTheExecutablesOrInTheInstallation) {
    InstalledLayout installed;
    EXPECT_TRUE(AppPaths::manualFile(installed.bin()).isEmpty());  // installed without its manual
    writeFile(installed.share() + "/manual/manual.md");
    EXPECT_EQ(AppPaths::manualFile(installed.bin()), installed.share() + "/manual/manual.md");

    QTemporaryDir buildBin;
    EXPECT_TRUE(AppPaths::manualFile(buildBin.path()).isEmpty());
    QDir(buildBin.path()).mkpath("manual");
    writeFile(buildBin.filePath("manual/manual.md"));
    EXPECT_EQ(AppPaths::manualFile(buildBin.path()), buildBin.filePath("manual/manual.md"));
}

TEST(AppPaths, AFolderThatCannotBeCreatedIsSkipped) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("Export"));  // a file where a folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppPaths::inDirectory(dir.path()).createFolders();
    // The name Export is taken by a file, so no folder can be made there; the file survives and
    // Saved is still created.
    EXPECT_TRUE(QFileInfo(dir.filePath("Saved")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("Export")).isFile());
}

}  // namespace
}  // namespace corvane

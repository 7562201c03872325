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
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"BackGround", "Calibration", "Export", "Saved", "Scheduled"}));
}

TEST(AppPaths, ExecutableFolderThatCannotHoldDataFallsBackToTheUserDataFolder) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // A folder that is not there (or not writable) cannot take the data folders.
    const AppPaths p = AppPaths::resolve(QString(), home.filePath("no-such-install-folder"));
    EXPECT_EQ(p.dataDir(), home.path() + "/corvane/");
    EXPECT_TRUE(QFileInfo(home.path() + "/corvane").isDir());
    qunsetenv("XDG_DATA_HOME");
}

TEST(AppPaths, AFolderThatCannotBeCreatedIsSkipped) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("Export"));  // a file where a folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppPaths::inDirectory(dir.path()).createFolders();
    EXPECT_TRUE(QFileInfo(dir.filePath("Saved")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("Export")).isFile());
}

}  // namespace
}  // namespace corvane

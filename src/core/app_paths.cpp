/*
 * Decides where the settings file and data folders live, and finds the installed files and the
 * manual. An explicit folder comes first, then the executables' folder if it is writable and not
 * an installation, then the per-user folder. A program counts as installed when the share folder
 * exists at its configured place relative to the executables. The result is a plain value holding
 * the path; the data folders inside it are made by createFolders, which has to be called
 * separately.
 */
#include "core/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/native_path.h"

namespace corvane {

const QStringList& AppPaths::folderNames() {
    static const QStringList names{QStringLiteral("Calibration"), QStringLiteral("Export"), QStringLiteral("Saved"),
                                   QStringLiteral("Scheduled"), QStringLiteral("BackGround")};
    return names;
}

AppPaths AppPaths::inDirectory(const QString& dir) {
    AppPaths p;
    p.m_dataDir = QDir(dir).absolutePath();
    // The other paths are built by appending to this one, so it must end in a slash; the root
    // folder already does and must not get a second.
    if (!p.m_dataDir.endsWith(QLatin1Char('/'))) p.m_dataDir += QLatin1Char('/');
    return p;
}

namespace {

// The folder of the program's own files as seen from the executables' folder, from the installation
// layout the build was configured with (normally "../share/corvane").
QString shareDirFromBin() {
#ifdef CORVANE_BIN_TO_SHARE
    return QStringLiteral(CORVANE_BIN_TO_SHARE);
#else
    return QStringLiteral("../share/corvane");
#endif
}

QString userDataDir() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/corvane");
}

}  // namespace

QString AppPaths::installedShareDir(const QString& executableDir) {
    if (executableDir.isEmpty()) return QString();
    // From /usr/bin the default layout leads to /usr/share/corvane.
    const QFileInfo share(QDir(executableDir).filePath(shareDirFromBin()));
    return share.isDir() ? QDir::cleanPath(share.absoluteFilePath()) : QString();
}

QString AppPaths::manualFile(const QString& executableDir) {
    QStringList candidates;
    if (!executableDir.isEmpty()) candidates << QDir(executableDir).filePath(QStringLiteral("manual/manual.md"));
    if (const QString share = installedShareDir(executableDir); !share.isEmpty())
        candidates << share + QStringLiteral("/manual/manual.md");
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile()) return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    return QString();
}

AppPaths AppPaths::resolve(const QString& explicitDir, const QString& executableDir) {
    if (!explicitDir.isEmpty()) {
        const Result<QString> folder = usableFolder(explicitDir, true);
        if (folder) return inDirectory(*folder);
        // The refusal is reported through problem() and not by falling back to another folder, so
        // a caller has to look there before using the paths.
        AppPaths unusable = inDirectory(shownPath(explicitDir));
        unusable.m_problem = folder.error();
        return unusable;
    }
    // An installed program never writes into its installation (root could, into /usr/bin).
    const QFileInfo exeDir(executableDir);
    if (installedShareDir(executableDir).isEmpty() && exeDir.isDir() && exeDir.isWritable())
        return inDirectory(executableDir);
    const QString dir = userDataDir();
    QDir().mkpath(dir);
    return inDirectory(dir);
}

void AppPaths::createFolders() const {
    QDir base(m_dataDir);
    // mkpath also succeeds for a folder that exists, so the call can be repeated.
    for (const QString& name : folderNames()) base.mkpath(name);
}

}  // namespace corvane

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
    if (!p.m_dataDir.endsWith(QLatin1Char('/'))) p.m_dataDir += QLatin1Char('/');
    return p;
}

AppPaths AppPaths::resolve(const QString& explicitDir, const QString& executableDir) {
    if (!explicitDir.isEmpty()) {
        const Result<QString> folder = usableFolder(explicitDir, true);
        if (folder) return inDirectory(*folder);
        AppPaths unusable = inDirectory(shownPath(explicitDir));
        unusable.m_problem = folder.error();
        return unusable;
    }
    const QFileInfo exeDir(executableDir);
    if (exeDir.isDir() && exeDir.isWritable()) return inDirectory(executableDir);
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString dir = base + QStringLiteral("/corvane");
    QDir().mkpath(dir);
    return inDirectory(dir);
}

void AppPaths::createFolders() const {
    QDir base(m_dataDir);
    for (const QString& name : folderNames()) base.mkpath(name);
}

}  // namespace corvane

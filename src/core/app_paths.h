#pragma once

// Where the program keeps its settings file and data folders.
//
// By default that is the folder of the executables; when that folder is not writable (an installed
// program) it is $XDG_DATA_HOME/corvane (~/.local/share/corvane). --data-dir DIR overrides both.
// Every executable of the program uses the same settings file, "corvane.INI".

#include <QString>
#include <QStringList>

namespace corvane {

class AppPaths {
public:
    // The five data folders, in the order they are created.
    static const QStringList& folderNames();

    // Chooses the data folder: explicitDir when given, else the executable's folder when writable,
    // else the per-user data folder.
    static AppPaths resolve(const QString& explicitDir, const QString& executableDir);
    static AppPaths inDirectory(const QString& dir);

    QString dataDir() const { return m_dataDir; }  // with trailing '/'
    QString iniPath() const { return m_dataDir + QStringLiteral("corvane.INI"); }
    QString folder(const QString& name) const { return m_dataDir + name + QLatin1Char('/'); }
    QString calibrationDir() const { return folder(QStringLiteral("Calibration")); }
    QString exportDir() const { return folder(QStringLiteral("Export")); }

    // Creates the five folders; one that exists or cannot be created is left as it is.
    void createFolders() const;

private:
    QString m_dataDir;
};

}  // namespace corvane

#pragma once

// Where the program keeps its settings file and data folders.
//
// By default that is the folder of the executables. An installed program (its executables in a bin
// folder beside share/corvane, where the installation puts the program's own files) and a program
// whose folder is not writable keep them in $XDG_DATA_HOME/corvane (~/.local/share/corvane) instead,
// even when the installation folder happens to be writable. --data-dir DIR overrides both.
// Every executable of the program uses the same settings file, "corvane.INI". A --data-dir whose
// name holds bytes that are not UTF-8 (see native_path.h) addresses exactly that folder.

#include <QString>
#include <QStringList>

namespace corvane {

class AppPaths {
public:
    // The five data folders, in the order they are created.
    static const QStringList& folderNames();

    // Chooses the data folder: explicitDir when given (made when missing), else the per-user data
    // folder for an installed program, else the executable's folder when writable, else the per-user
    // data folder.
    static AppPaths resolve(const QString& explicitDir, const QString& executableDir);

    // The installation's folder of the program's own files (share/corvane beside the executables'
    // bin folder) when the executables are installed; empty when they run from a build tree.
    static QString installedShareDir(const QString& executableDir);
    // The user manual (manual.md, its pictures beside it): in "manual" beside the executables in a
    // build tree, in share/corvane/manual when installed. Empty when neither holds it.
    static QString manualFile(const QString& executableDir);
    static AppPaths inDirectory(const QString& dir);

    QString dataDir() const { return m_dataDir; }  // with trailing '/'
    QString iniPath() const { return m_dataDir + QStringLiteral("corvane.INI"); }
    QString folder(const QString& name) const { return m_dataDir + name + QLatin1Char('/'); }
    QString calibrationDir() const { return folder(QStringLiteral("Calibration")); }
    QString exportDir() const { return folder(QStringLiteral("Export")); }

    // Creates the five folders; one that exists or cannot be created is left as it is.
    void createFolders() const;

    // Why the explicit folder cannot be used (only for a name with bytes that are not UTF-8, which
    // cannot be reached unless it is opened); empty when it can.
    const QString& problem() const { return m_problem; }

private:
    QString m_dataDir;
    QString m_problem;
};

}  // namespace corvane

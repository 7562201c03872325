#pragma once

// corvane-cli as a process on a data folder of the test's own: its environment (the C locale unless
// a test asks for another, the offscreen platform), the folder and the short port delay in front of
// the test's arguments, and a run to the tool's end while the test's event loop keeps running.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "support/qt_test_env.h"

namespace corvane::testing {

inline const QString kCliProgram = QStringLiteral(CORVANE_BIN_DIR "/corvane-cli");
inline constexpr int kCliLimitMs = 120000;  // a guard against a hung process, not a timing requirement

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline QProcessEnvironment cliEnvironment(const QString& locale = QStringLiteral("C")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

inline QStringList cliArgsOnDataDir(const QString& dataDir, const QStringList& args) {
    return QStringList{QStringLiteral("--data-dir"), dataDir, QStringLiteral("--delay"), QStringLiteral("5")} + args;
}

// Runs the tool on dataDir to its end; input, when given, is its standard input.
inline CliRun runCli(const QString& dataDir, const QStringList& args, const QByteArray& input = {},
                     const QString& locale = QStringLiteral("C")) {
    QProcess p;
    p.setProcessEnvironment(cliEnvironment(locale));
    p.start(kCliProgram, cliArgsOnDataDir(dataDir, args));
    EXPECT_TRUE(p.waitForStarted(20000));
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(runUntil([&] { return p.state() == QProcess::NotRunning; }, kCliLimitMs)) << "still running";
    CliRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

}  // namespace corvane::testing

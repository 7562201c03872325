// The programs as processes against what a careless user, another tool or a damaged disk gives them:
// a settings file with values no control would write.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace corvane {
namespace {

const QString kCli = QStringLiteral(CORVANE_BIN_DIR "/corvane-cli");
constexpr int kProcessLimitMs = 60000;  // a guard against a hung process, not a timing requirement

struct ProcessRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

ProcessRun finish(QProcess& p) {
    ProcessRun r;
    r.finished = p.waitForFinished(kProcessLimitMs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

ProcessRun run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    p.closeWriteChannel();
    return finish(p);
}

// ---- Settings file values outside the controls' ranges -------------------------------------------

TEST(BadInput, CliFallsBackFromOutOfRangeSettingsAndSaysSoOnStandardError) {
    QTemporaryDir dir;
    const QByteArray stored =
        "[Communication]\r\nPort assignment delay=99999999\r\n[DDS]\r\nClock=1e-308\r\n; f\xfcr later\r\n";
    {
        QFile f(dir.filePath(QStringLiteral("corvane.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stored);
    }
    // No --delay: the stored delay would be waited for after opening the port.
    const ProcessRun r = run(kCli, {"--data-dir", dir.path(), "--simulate", "sweep", "--steps", "20"});
    ASSERT_TRUE(r.finished) << "still waiting";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("\"Port assignment delay\" = \"99999999\"")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("\"Clock\" = \"1e-308\"")) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("21 points")) << r.out.toStdString();
    // The tool writes nothing back for a refused value.
    QFile after(dir.filePath(QStringLiteral("corvane.INI")));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), stored);
}

}  // namespace
}  // namespace corvane

// The programs as processes against what a careless user, another tool or a damaged disk gives them:
// a settings file with values no control would write, and folder and file names with bytes that are
// not UTF-8.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "support/byte_paths.h"

namespace corvane {
namespace {

using corvane::testing::ByteNamedDir;
using corvane::testing::bytesOf;
using corvane::testing::entriesOf;
using corvane::testing::isRegularFile;

const QString kCli = QStringLiteral(CORVANE_BIN_DIR "/corvane-cli");
const QString kSim = QStringLiteral(CORVANE_BIN_DIR "/corvane-sim");
const QString kGui = QStringLiteral(CORVANE_BIN_DIR "/corvane");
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

// Runs `script` in /bin/sh with $1, $2, ... = args: the script builds the names that hold the byte
// FF with $(printf '\377'), which a QString argument could not carry.
ProcessRun shell(const QString& script, const QStringList& args) {
    return run(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + args);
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
    EXPECT_EQ(bytesOf(QFile::encodeName(dir.filePath(QStringLiteral("corvane.INI")))), stored);
}

// ---- Names that are bytes, not UTF-8 -------------------------------------------------------------

TEST(BadInput, CliDataFolderAndOutputFilesKeepTheirBytes) {
    ByteNamedDir base;
    const ProcessRun r = shell(
        QStringLiteral("ff=$(printf '\\377'); exec \"$1\" --data-dir \"$2/d$ff\" --delay 5 --simulate sweep --steps 20 "
                       "--s1p \"$2/d$ff/out$ff.s1p\" --csv \"$2/c$ff.csv\" --png \"$2/p$ff.png\""),
        {kCli, QFile::decodeName(base.path())});
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray root = base.path();
    EXPECT_EQ(entriesOf(root), (std::vector<QByteArray>{"c\xff.csv", "d\xff", "p\xff.png"}));
    EXPECT_TRUE(bytesOf(root + "/d\xff/out\xff.s1p").contains("!Corvane")) << "a Touchstone file";
    EXPECT_TRUE(bytesOf(root + "/p\xff.png").startsWith("\x89PNG"));
    EXPECT_TRUE(isRegularFile(root + "/c\xff.csv"));
    const std::vector<QByteArray> data = entriesOf(root + "/d\xff");
    EXPECT_TRUE(std::find(data.begin(), data.end(), QByteArray("Calibration")) != data.end());
}

TEST(BadInput, ProgramDataFolderAndScreenshotKeepTheirBytes) {
    ByteNamedDir base;
    const ProcessRun r = shell(QStringLiteral("ff=$(printf '\\377'); exec \"$1\" --data-dir \"$2/g$ff\" --simulate "
                                              "--screenshot \"$2/g$ff/shot$ff.png\""),
                               {kGui, QFile::decodeName(base.path())});
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray root = base.path();
    EXPECT_EQ(entriesOf(root), std::vector<QByteArray>{"g\xff"});
    EXPECT_TRUE(bytesOf(root + "/g\xff/shot\xff.png").startsWith("\x89PNG"));
    // The settings written at exit and the simulator's calibration are in that very folder.
    EXPECT_TRUE(bytesOf(root + "/g\xff/corvane.INI").contains("[VNA mode]"));
    EXPECT_TRUE(isRegularFile(root + "/g\xff/Calibration/CalibReflection.dat"));
}

TEST(BadInput, SimulatorLinkKeepsItsBytes) {
    ByteNamedDir base;
    QProcess sim;
    sim.setProcessEnvironment(environment());
    sim.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("exec \"$1\" --link \"$2/l$(printf '\\377')\""),
               QStringLiteral("sh"), kSim, QFile::decodeName(base.path())});
    ASSERT_TRUE(sim.waitForStarted(20000));
    ASSERT_TRUE(sim.waitForReadyRead(20000));
    const QByteArray link = base.path() + "/l\xff";
    EXPECT_EQ(sim.readLine().trimmed(), link);
    struct stat st {};
    EXPECT_EQ(::lstat(link.constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(entriesOf(base.path()), std::vector<QByteArray>{});  // the link goes with the simulator
}

}  // namespace
}  // namespace corvane

// The programs as processes against what a careless user, another tool or a damaged disk gives them:
// a settings file with values no control would write, folder and file names with bytes that are not
// UTF-8, device parameters that are not physical, and a measurement in a new run of the standard the
// last run calibrated on.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <complex>
#include <vector>

#include "core/ini_file.h"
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

// ---- Device parameters that are not physical -----------------------------------------------------

TEST(BadInput, EveryFrontEndRefusesADeviceThatIsNotPhysicalNamingTheValue) {
    const std::pair<const char*, const char*> devices[] = {
        {"line:1e308,1,50,open", "the length"},
        {"r:-5", "the resistance"},
        {"xtal:10,15,0,4", "Cm"},
        {"line:1,1.5,50,open", "the velocity factor"},
        {"r:nan", "is not a finite number"},
        {"rlc:1,1,1e300", "the capacitance"},
    };
    QTemporaryDir dir;
    for (const auto& [device, what] : devices) {
        SCOPED_TRACE(device);
        const QString name = QString::fromLatin1(device);
        const ProcessRun sim = run(kSim, {"--dut", name});
        EXPECT_EQ(sim.exitCode, 2);
        EXPECT_TRUE(sim.err.contains(what)) << sim.err.toStdString();
        EXPECT_TRUE(sim.out.isEmpty());
        const ProcessRun cli = run(kCli, {"--data-dir", dir.path(), "--simulate=" + name, "info"});
        EXPECT_EQ(cli.exitCode, 1);
        EXPECT_TRUE(cli.err.contains(what)) << cli.err.toStdString();
        const ProcessRun gui = run(kGui, {"--data-dir", dir.path(), "--simulate=" + name});
        EXPECT_EQ(gui.exitCode, 1);
        EXPECT_TRUE(gui.err.contains(what)) << gui.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("corvane.INI"))));
}

// ---- Noise from run to run -----------------------------------------------------------------------

TEST(BadInput, TheOpenMeasuredInTheRunAfterItsCalibrationIsNotTheSameSamples) {
    QTemporaryDir dir;
    const QStringList common{"--data-dir", dir.path(), "--delay", "5", "--simulate=open"};
    const ProcessRun cal = run(kCli, common + QStringList{"calibrate", "--start", "1", "--stop", "30", "--steps", "50",
                                                          "--comment", "open", "--yes"});
    ASSERT_EQ(cal.exitCode, 0) << cal.err.toStdString();
    // 49 steps of a sweep fall on the first 50 points of the calibration: the same frequencies.
    const ProcessRun sweep =
        run(kCli, common + QStringList{"sweep", "--start", "1", "--stop", "30", "--steps", "49", "--json"});
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err.toStdString();
    const QJsonArray points = QJsonDocument::fromJson(sweep.out).object().value("s11").toArray();
    ASSERT_EQ(points.size(), 50);
    std::vector<double> offsets;
    for (const QJsonValue& p : points)
        offsets.push_back(std::abs(std::complex<double>(p.toArray()[0].toDouble(), p.toArray()[1].toDouble()) - 1.0));
    std::nth_element(offsets.begin(), offsets.begin() + 25, offsets.end());
    // The noise of the new run scatters Γ around 1; the calibration's own samples would give 1 to
    // within rounding (and, where the rounding is exact, a division by zero).
    EXPECT_GT(offsets[25], 1e-6);
    EXPECT_LT(offsets[25], 0.01);
}

}  // namespace
}  // namespace corvane

// The instrument's own settings from a script, with the real programs: corvane-sim's frequency
// counter on its standard output, corvane-cli's dds and port commands against it, and a serial device
// the user may not open, in the desktop program and in the tool.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "core/ini_file.h"
#include "sim/pty_simulator.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::runUntil;

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

const QString kBin = QStringLiteral(CORVANE_BIN_DIR);
constexpr int kProcessLimitMs = 120000;  // a guard against a hung process, not a timing requirement
const QString kPermissionText = QStringLiteral("You may not use the serial device");

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

QProcessEnvironment environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

ProgramRun runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    EXPECT_TRUE(p.waitForStarted(20000)) << program.toStdString();
    p.closeWriteChannel();
    EXPECT_TRUE(runUntil([&] { return p.state() == QProcess::NotRunning; }, kProcessLimitMs)) << "still running";
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// corvane-sim; its first line of output is the port, later lines answer "counter" and "receiver".
class SimProcess {
public:
    SimProcess() {
        m_p.setProcessEnvironment(environment());
        m_p.start(kBin + QStringLiteral("/corvane-sim"), QStringList{});
        if (m_p.waitForStarted(20000) && m_p.waitForReadyRead(20000))
            m_port = QString::fromLocal8Bit(m_p.readLine()).trimmed();
    }
    ~SimProcess() {
        m_p.terminate();
        if (!m_p.waitForFinished(10000)) m_p.kill();
    }
    QString port() const { return m_port; }
    // Sends a standard-input command and returns the line it prints.
    QString ask(const QByteArray& command) {
        m_p.write(command + '\n');
        QString line;
        runUntil(
            [&] {
                if (!m_p.canReadLine()) return false;
                line = QString::fromLocal8Bit(m_p.readLine()).trimmed();
                return true;
            },
            20000);
        return line;
    }

private:
    QProcess m_p;
    QString m_port;
};

struct InstrumentE2E : ::testing::Test {
    QTemporaryDir dir;
    ProgramRun cli(const QStringList& args) {
        return runProgram(
            kBin + QStringLiteral("/corvane-cli"),
            QStringList{QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--delay"), QStringLiteral("5")} +
                args);
    }
    IniFile settings() const { return IniFile::load(dir.filePath(QStringLiteral("corvane.INI"))); }
};

TEST_F(InstrumentE2E, ClockFromTheSimulatorsCounterByScript) {
    SimProcess sim;
    ASSERT_FALSE(sim.port().isEmpty());
    EXPECT_EQ(sim.ask("counter"), QStringLiteral("Frequency counter (DUT output): no signal"));

    const ProgramRun shown = cli({"dds"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out, QStringLiteral("DDS clock: 520.000000 MHz\n"));

    const ProgramRun emitted = cli({"--port", sim.port(), "dds", "--emit", "100"});
    ASSERT_EQ(emitted.exitCode, 0) << emitted.err.toStdString();
    EXPECT_TRUE(emitted.out.contains(QStringLiteral("tuning word 825955249"))) << emitted.out.toStdString();
    const QString counter = sim.ask("counter");
    ASSERT_EQ(counter, QStringLiteral("Frequency counter (DUT output): 100.000500 MHz"));
    EXPECT_EQ(sim.ask("receiver 100.0005"), QStringLiteral("Receiver at 100.000500 MHz: zero beat"));
    EXPECT_EQ(sim.ask("receiver 100.00045"), QStringLiteral("Receiver at 100.000450 MHz: beat note of 50 Hz"));

    const QString reading = counter.section(QLatin1Char(' '), 4, 4);
    const ProgramRun computed = cli({"dds", "--test", "100", "--measured", reading, "--save"});
    ASSERT_EQ(computed.exitCode, 0) << computed.err.toStdString();
    EXPECT_EQ(computed.out, QStringLiteral("DDS clock: 520.002600 MHz (stored)\n"));
    const double stored = static_cast<double>(settings().readReal("DDS", "Clock", 0));
    EXPECT_LT(std::abs(stored - 520.0026) * 1e6, 1.0) << stored;
    EXPECT_EQ(cli({"dds"}).out, QStringLiteral("DDS clock: 520.002600 MHz\n"));

    // The Simple way, and the range the label's clock must lie in.
    EXPECT_EQ(cli({"dds", "--set", "500"}).out, QStringLiteral("DDS clock: 500.000000 MHz (stored)\n"));
    const ProgramRun refused = cli({"dds", "--set", "530"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(settings().value("DDS", "Clock"), QStringLiteral("500"));
    // A computed clock the settings would refuse is not stored.
    const ProgramRun wild = cli({"dds", "--test", "100", "--measured", "150", "--save"});
    EXPECT_EQ(wild.exitCode, 1);
    EXPECT_TRUE(wild.err.contains(QStringLiteral("490 ... 600"))) << wild.err.toStdString();
    EXPECT_EQ(settings().value("DDS", "Clock"), QStringLiteral("500"));
}

TEST_F(InstrumentE2E, StoredPortIsTheOneTheNextRunOpens) {
    SimProcess sim;
    ASSERT_FALSE(sim.port().isEmpty());
    const ProgramRun stored = cli({"port", "--device", sim.port(), "--port-delay", "40"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    EXPECT_TRUE(stored.out.startsWith(QStringLiteral("Port device: ") + sim.port())) << stored.out.toStdString();
    EXPECT_EQ(settings().value("Communication", "Port device"), sim.port());
    EXPECT_EQ(settings().value("Communication", "Port assignment delay"), QStringLiteral("40"));

    // No --port: the stored device.
    const ProgramRun info = cli({"info"});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.startsWith(QStringLiteral("Firmware: Corvane simulator fw 1.0"))) << info.out.toStdString();
    const ProgramRun listed = cli({"port"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(listed.out.contains(QStringLiteral("In use: ") + sim.port())) << listed.out.toStdString();
}

// A serial device this user may not read and write: a pseudo-terminal whose mode allows nobody, and
// when the test runs as root (whom no mode stops) the programs run as the user nobody.
TEST_F(InstrumentE2E, ADeviceTheUserMayNotOpenGivesOneMessageThatSaysHowToGetAccess) {
    PtySimulator sim;
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    ASSERT_TRUE(QFile::setPermissions(sim.portName(), QFileDevice::Permissions()));
    QStringList prefix;
    QString program = kBin + QStringLiteral("/corvane");
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        ASSERT_FALSE(setpriv.isEmpty()) << "setpriv (util-linux) runs the program as nobody";
        prefix = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                  program};
        program = setpriv;
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    }
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    const ProgramRun gui = runProgram(program, prefix + QStringList{"--data-dir", dir.path(), "--port", sim.portName(),
                                                                    "--sweep", "--screenshot", shot});
    // The sweep could not reach the port: the run says so in its status, as every --sweep run does.
    EXPECT_EQ(gui.exitCode, 2) << gui.err.toStdString();
    EXPECT_EQ(gui.err.count(kPermissionText), 1) << gui.err.toStdString();
    EXPECT_TRUE(gui.err.contains(QStringLiteral("sudo usermod -a -G"))) << gui.err.toStdString();
    EXPECT_FALSE(gui.err.contains(QStringLiteral("Permission denied"))) << gui.err.toStdString();
    // The program went on: its window was drawn and saved.
    EXPECT_TRUE(QFile::exists(shot));

    if (!prefix.isEmpty()) prefix.last() = kBin + QStringLiteral("/corvane-cli");
    const QString tool = prefix.isEmpty() ? kBin + QStringLiteral("/corvane-cli") : program;
    const ProgramRun info =
        runProgram(tool, prefix + QStringList{"--data-dir", dir.path(), "--port", sim.portName(), "info"});
    EXPECT_EQ(info.exitCode, 2);
    EXPECT_EQ(info.err.count(kPermissionText), 1) << info.err.toStdString();
}

}  // namespace
}  // namespace corvane

// The desktop program as a process: start-up, the version text, the exit status of a screenshot run,
// and ending on a signal with the settings saved.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "core/ini_file.h"

namespace corvane {
namespace {

// Runs the built desktop binary as a child process and judges it from outside, by its exit status,
// its two output streams and the files it leaves behind. Tests that need a data folder pass a
// fresh temporary one as --data-dir, so no settings or calibration carry over from one test to the
// next. The statuses expected here are 0 for success, 1 for refused options or a missing display,
// 2 for a sweep that failed and 4 for a picture that could not be saved. Where a sweep must go
// unanswered, a corvane-sim process is started first and its port handed to the program.
const QString kProgram = QStringLiteral(CORVANE_BIN_DIR "/corvane");

// Only the platform is replaced. The rest of the environment is inherited, so library and search
// paths set for the test run still reach the program.
QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

TEST(GuiProcess, PrintsItsVersion) {
    QProcess p;
    p.setProcessEnvironment(offscreen());
    p.start(kProgram, {"--version"});
    // On a timeout the assertion leaves the test, and the QProcess destructor kills the child, so
    // a hung program does not outlive its test.
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    // Only the major version is fixed, so a new minor version passes.
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("corvane 1."));
}

TEST(GuiProcess, RefusesAMalformedSimulatedDeviceWithTheAcceptedForms) {
    QTemporaryDir dir;
    QProcess p;
    p.setProcessEnvironment(offscreen());
    // An rlc device with two values is malformed. The error text must list the accepted forms, and
    // the antenna form is looked for as one of them.
    p.start(kProgram, {"--data-dir", dir.path(), "--simulate=rlc:1,2"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains("antenna:F0_MHz")) << err.toStdString();
    // Nothing was started: no settings file was written.
    EXPECT_FALSE(QFile::exists(dir.filePath("corvane.INI")));
}

// QT_QPA_PLATFORM goes too: an inherited "offscreen" would let the window start without any
// display, and the message about the missing one would not appear.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    return env;
}

TEST(GuiProcess, WithoutADisplaySaysWhatToDoOrDrawsOffscreen) {
    QTemporaryDir dir;
    QProcess window;
    window.setProcessEnvironment(withoutDisplay());
    window.start(kProgram, {"--data-dir", dir.path()});
    ASSERT_TRUE(window.waitForFinished(20000));
    EXPECT_EQ(window.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(window.readAllStandardError());
    EXPECT_TRUE(err.startsWith("corvane: no display was found")) << err.toStdString();
    EXPECT_TRUE(err.contains("corvane-cli")) << err.toStdString();
    // This has to be checked before the screenshot run below, which uses the same folder and could
    // leave a settings file of its own.
    EXPECT_FALSE(QFile::exists(dir.filePath("corvane.INI")));

    // A screenshot needs no screen.
    QProcess shot;
    // The environment is the same as for the refused run, so the different outcome comes from the
    // arguments alone.
    shot.setProcessEnvironment(withoutDisplay());
    const QString picture = dir.filePath("window.png");
    shot.start(kProgram, {"--data-dir", dir.path(), "--simulate", "--screenshot", picture});
    ASSERT_TRUE(shot.waitForFinished(60000));
    EXPECT_EQ(shot.exitCode(), 0) << shot.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(picture));
}

// --startup-time needs no screen either: it prints one line, the milliseconds to the painted
// window, and ends by itself; a message on the way goes to standard error instead of a box.
TEST(GuiProcess, PrintsItsStartUpTimeAndEnds) {
    QTemporaryDir dir;
    // The second device is a path inside the new temporary folder, where no port exists. Failing
    // to open it must change neither the single line of output nor the status.
    for (const QStringList& device : {QStringList{"--simulate"}, QStringList{"--port", dir.filePath("no-such-port")}}) {
        QProcess p;
        p.setProcessEnvironment(withoutDisplay());
        p.start(kProgram, QStringList{"--data-dir", dir.path(), "--startup-time"} + device);
        ASSERT_TRUE(p.waitForFinished(60000)) << device.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        // Without the multiline option the anchors stand for the whole output, so "412 ms" and its
        // newline match, while a message printed before or after it fails.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+ ms\n$")).match(out).hasMatch()) << out.toStdString();
    }
}

TEST(GuiProcess, AScreenshotAfterARefusedSweepStillEndsWithTheSweepsFailureStatus) {
    QTemporaryDir dir;
    // A reflection set over 1 ... 30 MHz while the chart starts at 0.01 ... 200 MHz: the sweep that
    // --sweep asks for is refused as outside the calibration.
    QProcess cal;
    // The tool writes its calibration set into the data folder that the desktop program is then
    // started on. That shared folder is the only link between the two processes.
    cal.start(QStringLiteral(CORVANE_BIN_DIR "/corvane-cli"),
              {"--data-dir", dir.path(), "--simulate", "calibrate", "--start", "1", "--stop", "30", "--steps", "100",
               "--comment", "narrow", "--yes"});
    ASSERT_TRUE(cal.waitForFinished(60000));
    ASSERT_EQ(cal.exitCode(), 0) << cal.readAllStandardError().toStdString();

    QProcess shot;
    shot.setProcessEnvironment(offscreen());
    const QString picture = dir.filePath("window.png");
    shot.start(kProgram, {"--data-dir", dir.path(), "--simulate", "--sweep", "--screenshot", picture});
    ASSERT_TRUE(shot.waitForFinished(60000));
    // The picture is there, but it shows no sweep: a script asking for one learns it from the status.
    EXPECT_EQ(shot.exitCode(), 2);
    // Status 2 also stands for a sweep without an answer, so the text is needed to show that the
    // calibration was the cause.
    EXPECT_TRUE(QString::fromLocal8Bit(shot.readAllStandardError()).contains("calibration"));
    EXPECT_TRUE(QFile::exists(picture));
}

// A picture that cannot be written is an error, with or without a sweep before it.
class GuiScreenshotNotSaved : public ::testing::TestWithParam<bool> {};

// The status is 4 for both parameter values: a sweep before the picture does not change it.
TEST_P(GuiScreenshotNotSaved, EndsWithAFailureStatusAndSaysWhichFile) {
    QTemporaryDir dir;
    QStringList args{"--data-dir", dir.path(), "--simulate", "--screenshot", "/nonexistent/x.png"};
    if (GetParam()) args << "--sweep";
    QProcess shot;
    shot.setProcessEnvironment(offscreen());
    shot.start(kProgram, args);
    ASSERT_TRUE(shot.waitForFinished(60000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(shot.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shot.exitCode(), 4);
    const QString err = QString::fromLocal8Bit(shot.readAllStandardError());
    EXPECT_TRUE(err.contains("The picture could not be saved as \"/nonexistent/x.png\"")) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSweep, GuiScreenshotNotSaved, ::testing::Bool());

// The arguments are those of the refused sweep above. Only the folder differs, as it holds no
// narrow calibration set.
TEST(GuiProcess, ADrawnSweepEndsWithStatusZero) {
    QTemporaryDir dir;
    QProcess shot;
    shot.setProcessEnvironment(offscreen());
    const QString picture = dir.filePath("window.png");
    shot.start(kProgram, {"--data-dir", dir.path(), "--simulate", "--sweep", "--screenshot", picture});
    ASSERT_TRUE(shot.waitForFinished(60000));
    EXPECT_EQ(shot.exitCode(), 0) << shot.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(picture));
}

// Width and height from a PNG file's header (0 x 0 when it is not one).
std::pair<int, int> pngSize(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {0, 0};
    // A PNG file starts with an 8-byte signature, then the 4-byte length and 4-byte type of its
    // header chunk. The width follows at byte 16 and the height at byte 20, so 24 bytes are
    // enough.
    const QByteArray head = f.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG")) return {0, 0};
    auto word = [&](int at) {
        int v = 0;
        // The numbers are stored with the highest byte first: 00 00 04 00 goes through 0, 0 and 4
        // to 4 * 256 = 1024. The cast matters where char is signed, because a byte from 0x80 up
        // would otherwise be extended with ones and spoil the higher bits.
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

TEST(GuiProcess, TheCalibrationWindowIsPicturedInsteadOfTheMainWindow) {
    QTemporaryDir dir;
    const QString mainPicture = dir.filePath("main.png");
    const QString calPicture = dir.filePath("calibration.png");
    for (const auto& [picture, extra] :
         {std::pair{mainPicture, QStringList{}}, std::pair{calPicture, QStringList{"--calibration-window"}}}) {
        QProcess shot;
        shot.setProcessEnvironment(offscreen());
        shot.start(kProgram, QStringList{"--data-dir", dir.path(), "--simulate", "--screenshot", picture} + extra);
        ASSERT_TRUE(shot.waitForFinished(60000));
        EXPECT_EQ(shot.exitCode(), 0) << shot.readAllStandardError().toStdString();
    }
    const auto mainSize = pngSize(mainPicture);
    const auto calSize = pngSize(calPicture);
    EXPECT_GT(mainSize.first, 0);
    // A missing or unreadable picture gives 0 x 0, which would pass the inequality below, so both
    // sizes are checked first.
    EXPECT_GT(calSize.first, 0);
    // Pairs are compared, so a difference in either width or height is enough to tell the two
    // windows apart.
    EXPECT_NE(calSize, mainSize);
}

TEST(GuiProcess, RefusesANoiseItCannotUse) {
    const QStringList cases[] = {
        {"--simulate", "--noise", "-1"},
        {"--simulate", "--noise", "1001"},
        {"--simulate", "--noise", "loud"},
        {"--noise", "40"},  // no simulated instrument to have it
    };
    for (const QStringList& args : cases) {
        // Each case has its own folder, so a settings file found there can only come from that
        // case.
        QTemporaryDir dir;
        QProcess p;
        p.setProcessEnvironment(offscreen());
        // With --screenshot a wrongly accepted value lets the program draw and end by itself, so
        // the mistake shows as a wrong status and not as a timeout.
        p.start(kProgram, QStringList{"--data-dir", dir.path(), "--screenshot", dir.filePath("x.png")} + args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains("--noise"))
            << args.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("corvane.INI")));
    }
}

TEST(GuiProcess, ASweepThatGetsNoAnswerEndsWithStatusTwoAndStillSavesThePicture) {
    QTemporaryDir dir;
    // A simulated instrument on a real pseudo-terminal that takes the commands and never answers.
    QProcess sim;
    sim.start(QStringLiteral(CORVANE_BIN_DIR "/corvane-sim"), {"--stall"});
    ASSERT_TRUE(sim.waitForStarted(20000));
    // The simulator prints the name of its port as its first line, and the program can be started
    // only once that is known.
    ASSERT_TRUE(sim.waitForReadyRead(20000));
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(port.startsWith("/dev/")) << port.toStdString();

    QProcess shot;
    shot.setProcessEnvironment(offscreen());
    const QString picture = dir.filePath("window.png");
    shot.start(kProgram, {"--data-dir", dir.path(), "--port", port, "--sweep", "--screenshot", picture});
    // The result is kept and asserted only after the simulator has been stopped, because a failing
    // ASSERT_TRUE returns at once and would skip the orderly shutdown.
    const bool finished = shot.waitForFinished(60000);
    sim.terminate();
    if (!sim.waitForFinished(10000)) sim.kill();
    ASSERT_TRUE(finished);
    EXPECT_EQ(shot.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(shot.readAllStandardError()).contains("No answer from the instrument"));
    EXPECT_TRUE(QFile::exists(picture));
}

TEST(GuiProcess, SweepsContinuouslyForTheSweepsAskedAndCountsThem) {
    QTemporaryDir dir;
    QProcess run;
    run.setProcessEnvironment(offscreen());
    run.start(kProgram, {"--data-dir", dir.path(), "--simulate", "--continuous", "3", "--keep-traces"});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(run.readAllStandardOutput(), "3 sweeps\n");
}

TEST(GuiProcess, AContinuousRunEndsWithStatusTwoWhenASweepGetsNoAnswer) {
    QTemporaryDir dir;
    QProcess sim;
    sim.start(QStringLiteral(CORVANE_BIN_DIR "/corvane-sim"), {"--stall"});
    ASSERT_TRUE(sim.waitForStarted(20000));
    ASSERT_TRUE(sim.waitForReadyRead(20000));
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();

    QProcess run;
    run.setProcessEnvironment(offscreen());
    // A count of 0 is accepted and does not mean "no sweeps": the run still tries one, and that
    // one fails for want of an answer.
    run.start(kProgram, {"--data-dir", dir.path(), "--port", port, "--continuous", "0"});
    const bool finished = run.waitForFinished(60000);
    sim.terminate();
    if (!sim.waitForFinished(10000)) sim.kill();
    ASSERT_TRUE(finished);
    EXPECT_EQ(run.exitCode(), 2);
    // The unanswered sweep is not counted, and the line with the count is printed even when the
    // run fails.
    EXPECT_EQ(run.readAllStandardOutput(), "0 sweeps\n");
    EXPECT_TRUE(QString::fromLocal8Bit(run.readAllStandardError()).contains("No answer from the instrument"));
}

TEST(GuiProcess, RefusesContinuousRunOptionsThatMakeNoSense) {
    // Each case pairs the arguments with a part of the message they must produce. A word and a
    // negative number share one message, while --keep-traces alone is refused for lacking
    // --continuous.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--continuous", "many"}, "--continuous needs a number"},
        {{"--continuous", "-1"}, "--continuous needs a number"},
        {{"--keep-traces"}, "--keep-traces goes with --continuous"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QProcess p;
        p.setProcessEnvironment(offscreen());
        p.start(kProgram, QStringList{"--data-dir", dir.path(), "--simulate"} + c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(c.says)) << c.says;
        EXPECT_FALSE(QFile::exists(dir.filePath("corvane.INI")));
    }
}

// The parameter is the number of the signal to send.
class GuiSignal : public ::testing::TestWithParam<int> {};

TEST_P(GuiSignal, EndsLikeExitWithTheSettingsSaved) {
    QTemporaryDir dir;
    QProcess p;
    p.setProcessEnvironment(offscreen());
    p.start(kProgram, {"--data-dir", dir.path()});
    ASSERT_TRUE(p.waitForStarted(20000));
    // The program creates its folders during start-up; once they exist the window is up.
    for (int i = 0; i < 200 && !QFile::exists(dir.filePath("BackGround")); ++i) QThread::msleep(50);
    // The loop above waits at most 200 * 50 ms = 10 s and does not fail if the folder never
    // appears. This pause gives the rest of the start-up a little time before the signals arrive.
    QThread::msleep(300);
    ::kill(static_cast<pid_t>(p.processId()), GetParam());
    ::kill(static_cast<pid_t>(p.processId()), GetParam());  // a second signal while it saves
    ASSERT_TRUE(p.waitForFinished(20000));
    // A process ended by a signal's default action is reported as CrashExit, so this shows that
    // the program caught the signal and left in its own way.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // The folder was empty at the start, so what is read back are the program's defaults, written
    // on the way out.
    const IniFile ini = IniFile::load(dir.filePath("corvane.INI"));
    EXPECT_EQ(ini.value("VNA mode", "Mode"), QStringLiteral("Reflection"));
    // The count follows the entries the program stores for its toolbar and has to change along
    // with them.
    EXPECT_EQ(ini.keys("Toolbar").size(), 27);
}

INSTANTIATE_TEST_SUITE_P(Signals, GuiSignal, ::testing::Values(SIGINT, SIGTERM));

}  // namespace
}  // namespace corvane

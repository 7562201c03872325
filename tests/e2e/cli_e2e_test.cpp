// corvane-cli as a process against the simulated instrument: corvane-sim on a pseudo-terminal (or a
// simulator in this test's own event loop where the test must see what reached the instrument), the
// real serial stack, real files in a temporary data folder, and scikit-rf as an independent reader
// of the Touchstone files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <complex>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "cli_process.h"
#include "core/ini_file.h"
#include "link/sweep_cycle.h"
#include "setup/sweep_limits.h"
#include "sim/dut_model.h"
#include "sim/pty_simulator.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::runUntil;

// Its initialisation registers the environment before main() starts the tests; the variable itself
// is not read.
const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

using corvane::testing::cliEnvironment;
using corvane::testing::CliRun;

const QString kCli = corvane::testing::kCliProgram;
const QString kSim = QStringLiteral(CORVANE_BIN_DIR "/corvane-sim");
constexpr int kProcessLimitMs = corvane::testing::kCliLimitMs;

// The corvane-sim process; its first line of output is the port to open.
class SimProcess {
public:
    // A constructor cannot use ASSERT, so when the process does not start or prints nothing within
    // 20 seconds the port stays empty. Tests can check port() for that before they use it.
    explicit SimProcess(const QStringList& args) {
        m_p.start(kSim, args);
        if (m_p.waitForStarted(20000) && m_p.waitForReadyRead(20000))
            m_port = QString::fromLocal8Bit(m_p.readLine()).trimmed();
    }
    // terminate() lets the simulator end in an orderly way; kill() follows if it is still running
    // after 10 seconds.
    ~SimProcess() {
        m_p.terminate();
        if (!m_p.waitForFinished(10000)) m_p.kill();
    }
    QString port() const { return m_port; }
    // Switches the device under test and waits until the simulator says it has.
    bool setDevice(const QString& device) {
        // The command goes to the simulator's standard input, and QProcess sends it from the event
        // loop that runUntil() keeps going. Returns false if no confirmation arrives within 20
        // seconds.
        m_p.write("dut " + device.toLatin1() + "\n");
        return runUntil(
            [&] {
                // Appended rather than replaced, so a confirmation that arrives in two pieces is
                // still recognised.
                m_err += QString::fromLocal8Bit(m_p.readAllStandardError());
                return m_err.contains(QStringLiteral("corvane-sim: device ") + device);
            },
            20000);
    }

private:
    QProcess m_p;
    QString m_port;
    QString m_err;
};

// googletest builds a new fixture for each test, so each starts with an empty data folder that is
// removed at the end.
struct CliE2E : ::testing::Test {
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    QStringList withDataDir(const QStringList& args) const {
        return corvane::testing::cliArgsOnDataDir(dir.path(), args);
    }

    // Runs the tool to its end while this test's event loop keeps running.
    CliRun run(const QStringList& args, const QByteArray& input = {}, const QString& locale = QStringLiteral("C")) {
        return corvane::testing::runCli(dir.path(), args, input, locale);
    }

    // Measures and saves one set of 400 steps. `global` holds options that go before the command,
    // such as --simulate or --port. --yes answers the question whether to save.
    void calibrate(const QStringList& global, const QString& mode, const QString& start, const QString& stop,
                   const QString& comment) {
        const CliRun r = run(global + QStringList{"calibrate", "--mode", mode, "--start", start, "--stop", stop,
                                                  "--steps", "400", "--comment", comment, "--yes"});
        // ASSERT leaves only this helper: the calling test is marked as failed but carries on with
        // its next line.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
};

// Reads an array of [real, imaginary] pairs. A missing key gives an empty vector and a missing
// number reads as 0, so callers have to check the size or the values themselves.
std::vector<std::complex<double>> jsonPoints(const QJsonObject& o, const char* key) {
    std::vector<std::complex<double>> points;
    for (const QJsonValue& v : o.value(QLatin1String(key)).toArray())
        points.emplace_back(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble());
    return points;
}

// The frequencies are in MHz, whereas readWithSkrf() returns Hz; comparisons divide the latter by
// 1e6.
std::vector<double> jsonFreq(const QJsonObject& o) {
    std::vector<double> f;
    for (const QJsonValue& v : o.value(QStringLiteral("freq")).toArray()) f.push_back(v.toDouble());
    return f;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT. With no output it returns
// an empty object, whose lookups give 0 or empty text instead of crashing.
QJsonObject onlyJsonLine(const CliRun& r) {
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 1) << r.out.left(300).toStdString();
    return lines.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(lines[0].toUtf8()).object();
}

// Impedance of a reflection coefficient against 50 ohms.
std::complex<double> impedance(std::complex<double> rho) { return 50.0 * (1.0 + rho) / (1.0 - rho); }

void expectResistor(const std::vector<std::complex<double>>& s11, double ohms) {
    // Without this check an empty sweep would pass, as the loop below would have nothing to test.
    ASSERT_FALSE(s11.empty());
    // The distance is taken between complex impedances, so stray reactance counts as well as wrong
    // resistance. For 100 ohms, Z has to lie less than 1 ohm from 100 + 0i.
    for (size_t i = 0; i < s11.size(); ++i)
        ASSERT_LT(std::abs(impedance(s11[i]) - ohms) / ohms, 0.01) << "point " << i << ": Z = " << impedance(s11[i]);
}

// What scikit-rf read from a Touchstone file: frequency in Hz and S11 (, S21, S12, S22) per point.
struct SkrfReading {
    int ports = 0;
    std::vector<double> freqHz;
    std::vector<std::vector<std::complex<double>>> s;
};

// Runs the Python script on the file and parses what it prints: the second word of the first line
// is the number of ports, and each later line holds a frequency in Hz followed by real and
// imaginary parts in turn. A script without output leaves 0 ports and no points.
SkrfReading readWithSkrf(const QString& file) {
    SkrfReading reading;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CORVANE_SKRF_SCRIPT), file});
    EXPECT_TRUE(python.waitForFinished(kProcessLimitMs));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return reading;
    reading.ports = lines[0].split(' ').value(1).toInt();
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QStringList fields = lines[k].split(' ');
        reading.freqHz.push_back(fields.value(0).toDouble());
        std::vector<std::complex<double>> values;
        // Steps through the numbers in pairs after the frequency: a one-port line of 3 fields
        // gives one value, a two-port line of 9 fields gives four. The bound f + 1 drops a last
        // number without a partner.
        for (qsizetype f = 1; f + 1 < fields.size(); f += 2)
            values.emplace_back(fields[f].toDouble(), fields[f + 1].toDouble());
        reading.s.push_back(std::move(values));
    }
    return reading;
}

// The values of a magnitude/angle Touchstone data line, as complex numbers after the frequency.
std::vector<std::complex<double>> magnitudeAngleValues(const QString& line, double* freq) {
    // The columns are separated by four spaces; splitting at single spaces would put empty fields
    // between them.
    const QStringList f = line.split(QStringLiteral("    "));
    *freq = f.value(0).toDouble();
    // Each pair is a magnitude and an angle in degrees, which std::polar needs in radians: 0.5 and
    // 90 become roughly 0 + 0.5i.
    std::vector<std::complex<double>> values;
    for (qsizetype i = 1; i + 1 < f.size(); i += 2)
        values.push_back(std::polar(f[i].toDouble(), f[i + 1].toDouble() * M_PI / 180.0));
    return values;
}

// An absolute limit, used for S-parameters and for frequencies in MHz, where it equals 0.01 Hz. A
// value written with eight decimals is off by up to 5e-9 from rounding, which stays within it.
constexpr double kSkrfTolerance = 1e-8;

// Replaces the whole file. Returns false if it cannot be opened or takes fewer bytes than given;
// the file is closed on return, so a program started afterwards can read it.
bool writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// ---- Calibration and measurement --------------------------------------------------------------

TEST_F(CliE2E, ResistorCalibratedOnTheSimulatorReadsWithinOnePercentAndScikitRfAgrees) {
    const QStringList sim{"--simulate=r:100"};
    calibrate(sim, "reflection", "1", "100", "resistor test");
    // No --start or --stop, so the sweep covers the 1 to 100 MHz of the set just made.
    const CliRun r = run(sim + QStringList{"sweep", "--steps", "200", "--s1p", path("r100.s1p"), "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = onlyJsonLine(r);
    EXPECT_EQ(o.value("calibration").toString(), "resistor test");
    // Both ends of the range are measured, so 200 steps make 201 points.
    EXPECT_EQ(o.value("points").toInt(), 201);
    const std::vector<std::complex<double>> s11 = jsonPoints(o, "s11");
    expectResistor(s11, 100.0);
    EXPECT_EQ(o.value("files").toObject().value("s1p").toString(), path("r100.s1p"));

    const SkrfReading skrf = readWithSkrf(path("r100.s1p"));
    EXPECT_EQ(skrf.ports, 1);
    const std::vector<double> freq = jsonFreq(o);
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(skrf.freqHz.size(), freq.size());
    for (size_t i = 0; i < freq.size(); ++i) {
        EXPECT_NEAR(skrf.freqHz[i] / 1e6, freq[i], kSkrfTolerance) << "point " << i;
        EXPECT_LT(std::abs(skrf.s[i][0] - s11[i]), kSkrfTolerance) << "point " << i;
    }
}

TEST_F(CliE2E, EveryOnePortFormScikitRfReadsTheSameValues) {
    const QStringList sim{"--simulate=rlc:20,0.5,100"};
    // Reflection and transmission sets are kept apart, so a sweep in either mode needs a
    // calibration made in that mode.
    calibrate(sim, "reflection", "0.5", "60", "rlc reflection");
    calibrate(sim, "transmission", "0.5", "60", "rlc transmission");
    const struct {
        QStringList options;
        const char* key;
    } forms[] = {
        {{"--mode", "reflection"}, "s11"},
        {{"--mode", "reflection", "--ri"}, "s11"},
        {{"--mode", "transmission"}, "s21"},
    };
    int n = 0;
    for (const auto& form : forms) {
        // A new name for each form, so a file left by the previous form cannot be read in place of
        // one that was not written.
        const QString file = path(QStringLiteral("form%1.s1p").arg(++n));
        const CliRun r = run(sim + QStringList{"sweep", "--steps", "150", "--s1p", file, "--json"} + form.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject o = onlyJsonLine(r);
        const std::vector<std::complex<double>> values = jsonPoints(o, form.key);
        const SkrfReading skrf = readWithSkrf(file);
        ASSERT_EQ(skrf.s.size(), values.size()) << form.options.join(' ').toStdString();
        // A one-port file has a single value per point, so s[i][0] is S21 in the transmission form
        // although its JSON key is "s21".
        for (size_t i = 0; i < values.size(); ++i)
            ASSERT_LT(std::abs(skrf.s[i][0] - values[i]), kSkrfTolerance) << form.key << " point " << i;
    }
}

// The simulated noise is seeded, a different seed for each run (a calibration and a sweep on one
// seed would repeat each other's noise), so the figures are the same on every run: through the
// extender the 20 dB pad reads with about 0.27 dB of noise per point, and the extremes of 101 points
// lie some 3 sigma from it. Their mean is held to 0.1 dB, four times the mean's own noise.
TEST_F(CliE2E, TransmissionAndExtenderSweepsReadTheSimulatedDevices) {
    const struct {
        QStringList configuration;  // --extender or nothing
        const char* start;
        const char* stop;
    } configurations[] = {{{}, "1", "100"}, {{"--extender"}, "10", "1500"}};
    for (const auto& c : configurations) {
        SCOPED_TRACE(c.configuration.join(' ').toStdString());
        // Each configuration gets a data folder of its own, so the sweeps with the extender cannot
        // pick up a set measured without it, or the reverse.
        QTemporaryDir own;
        const QStringList data{"--data-dir", own.path()};
        const QStringList sim = data + QStringList{"--simulate=atten:20"};
        int seed = 0;
        // Every call raises the seed: 1 and 2 for the two calibrations, 3 for the transmission
        // sweep and 4 for the resistor. It starts again at 1 for the next configuration, so adding
        // a run in between changes the noise of those after it.
        const auto seeded = [&seed] { return QStringList{"--seed", QString::number(++seed)}; };
        for (const char* mode : {"reflection", "transmission"}) {
            const CliRun cal = run(sim + seeded() +
                                   QStringList{"calibrate", "--mode", QString::fromLatin1(mode), "--start", c.start,
                                               "--stop", c.stop, "--steps", "300", "--comment", "cal", "--yes"} +
                                   c.configuration);
            ASSERT_EQ(cal.exitCode, 0) << cal.err.toStdString();
        }
        const CliRun tra =
            run(sim + seeded() + QStringList{"sweep", "--mode", "transmission", "--steps", "100", "--json"} +
                c.configuration);
        ASSERT_EQ(tra.exitCode, 0) << tra.err.toStdString();
        const QJsonObject t = onlyJsonLine(tra);
        // The limit of 1 dB leaves room for extremes at 3 sigma, about 3 x 0.27 = 0.81 dB.
        EXPECT_NEAR(t.value("minLoss").toObject().value("dB").toDouble(), 20.0, 1.0);
        EXPECT_NEAR(t.value("maxLoss").toObject().value("dB").toDouble(), 20.0, 1.0);
        const std::vector<std::complex<double>> s21 = jsonPoints(t, "s21");
        ASSERT_EQ(s21.size(), 101u);
        double meanLoss = 0;
        // Averages the loss in dB, not the magnitudes: a point with |S21| = 0.1 has a loss of 20
        // dB and adds 20/101 to the mean.
        for (const std::complex<double>& s : s21) meanLoss -= 20.0 * std::log10(std::abs(s)) / double(s21.size());
        EXPECT_NEAR(meanLoss, 20.0, 0.1);
        EXPECT_EQ(t.value("extender").toBool(), !c.configuration.isEmpty());

        // Starts from `data` instead of `sim` because the simulated device changes; the reflection
        // set in this folder is used again for the resistor.
        const CliRun ref = run(data + seeded() + QStringList{"--simulate=r:25", "sweep", "--steps", "100", "--json"} +
                               c.configuration);
        ASSERT_EQ(ref.exitCode, 0) << ref.err.toStdString();
        const QJsonObject r = onlyJsonLine(ref);
        // The range was not given on the command line, so it has to come from the stored set.
        EXPECT_EQ(r.value("start").toDouble(), QString::fromLatin1(c.start).toDouble());
        EXPECT_EQ(r.value("stop").toDouble(), QString::fromLatin1(c.stop).toDouble());
        for (const std::complex<double>& rho : jsonPoints(r, "s11"))
            ASSERT_LT(std::abs(impedance(rho) - 25.0), 1.0) << impedance(rho);
    }
}

TEST_F(CliE2E, TwoPortFileOfBothPassesIsReadByScikitRf) {
    const QStringList sim{"--simulate=filter:14,2"};
    calibrate(sim, "reflection", "5", "25", "filter reflection");
    calibrate(sim, "transmission", "5", "25", "filter transmission");
    // One command makes both passes. The request to turn the device around appears on standard
    // error between them, though nobody has to answer it on the simulator.
    const CliRun r = run(sim + QStringList{"s2p", "--out", path("filter.s2p"), "--steps", "100", "--device", "filter"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Please remember to \"mirror\" the device under test before continuing!"));

    QFile f(path("filter.s2p"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Nine header lines come before the 101 points of 100 steps, so data line i is lines[9 + i]
    // below.
    ASSERT_EQ(lines.size(), 9 + 101);
    EXPECT_EQ(lines[4], "!Device   :  filter");
    const SkrfReading skrf = readWithSkrf(path("filter.s2p"));
    EXPECT_EQ(skrf.ports, 2);
    ASSERT_EQ(skrf.s.size(), 101u);
    // scikit-rf reports S11, S21, S12, S22: the file's column order.
    double maxS21 = 0;
    for (int i = 0; i < 101; ++i) {
        double freq = 0;
        const std::vector<std::complex<double>> written = magnitudeAngleValues(lines[9 + i], &freq);
        ASSERT_EQ(written.size(), 4u);
        EXPECT_NEAR(skrf.freqHz[i] / 1e6, freq, kSkrfTolerance);
        // Compares scikit-rf's reading with the numbers in the text itself, so an error in column
        // order or angle unit on either side shows up here.
        for (int p = 0; p < 4; ++p) ASSERT_LT(std::abs(skrf.s[i][p] - written[p]), kSkrfTolerance) << i << " " << p;
        // written[1] is the second column, S21, as a plain magnitude; the limit of 0.7 below is
        // about -3 dB.
        maxS21 = std::max(maxS21, std::abs(written[1]));
    }
    // A band-pass filter at 14 MHz passes there: the transmission pass measured the filter.
    EXPECT_GT(maxS21, 0.7);
}

// The simulated attenuator followed by a mismatch differs from its mirror image: the tool turns it
// around for the second pass, so the file holds its S22 and S12 where they belong.
TEST_F(CliE2E, TwoPortFileOfAnAsymmetricDeviceAgreesWithItsModel) {
    const QString name = QStringLiteral("attmis:6,25,100");
    const QStringList sim{"--simulate=" + name};
    calibrate(sim, "reflection", "1", "100", "reflection");
    calibrate(sim, "transmission", "1", "100", "transmission");
    const CliRun r = run(sim + QStringList{"s2p", "--out", path("pad.s2p"), "--steps", "80"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    DutSpec device;
    ASSERT_TRUE(parseDut(name, &device, nullptr));
    // The device model is evaluated at the frequencies read back from the file, so both sides
    // refer to the same points even if the tool chose them differently than expected.
    const SkrfReading skrf = readWithSkrf(path("pad.s2p"));
    ASSERT_EQ(skrf.s.size(), 81u);
    for (size_t i = 0; i < skrf.s.size(); ++i) {
        const DutSParameters want = dutSParameters(device, skrf.freqHz[i] / 1e6);
        // In the column order of the file. With an asymmetric device, S11 and S22 exchanged would
        // not match the model.
        const std::complex<double> model[] = {want.s11, want.s21, want.s12, want.s22};
        for (int k = 0; k < 4; ++k) ASSERT_LT(std::abs(skrf.s[i][size_t(k)] - model[k]), 0.01) << i << " " << k;
    }
}

TEST_F(CliE2E, PromptedCalibrationAgainstCorvaneSimThenMeasuresTheResistor) {
    SimProcess sim({"--dut", "r:100"});
    ASSERT_FALSE(sim.port().isEmpty());
    const QStringList port{"--port", sim.port()};

    // Started directly rather than through run(), because the test has to answer the prompts while
    // the tool is running.
    QProcess cli;
    cli.setProcessEnvironment(cliEnvironment());
    cli.start(kCli, withDataDir(port + QStringList{"calibrate", "--mode", "reflection", "--start", "1", "--stop", "50",
                                                   "--steps", "300", "--comment", "prompted"}));
    ASSERT_TRUE(cli.waitForStarted(20000));
    QString err;
    // Collects standard error in `err` and waits until the text occurs anywhere in it. Text that
    // came together with an earlier match is therefore not lost, and since each caption differs,
    // an old prompt cannot satisfy a new wait.
    auto waitFor = [&](const QString& text) {
        return runUntil(
            [&] {
                err += QString::fromLocal8Bit(cli.readAllStandardError());
                return err.contains(text);
            },
            kProcessLimitMs);
    };
    const std::pair<const char*, const char*> standards[] = {{"OPEN", "open"}, {"SHORT", "short"}, {"LOAD", "load"}};
    for (const auto& [caption, device] : standards) {
        ASSERT_TRUE(waitFor(QStringLiteral("The \"%1\" calibration standard is connected to DUT?").arg(caption)))
            << err.toStdString();
        // The device must be switched before Enter is sent, as Enter starts the measurement.
        // setDevice() returns after the simulator's confirmation, so the tool cannot measure the
        // previous standard.
        ASSERT_TRUE(sim.setDevice(QString::fromLatin1(device)));
        cli.write("\n");
        ASSERT_TRUE(waitFor(QStringLiteral("%1 measured.").arg(caption))) << err.toStdString();
    }
    ASSERT_TRUE(waitFor(QStringLiteral("Append the calibration set \"prompted\""))) << err.toStdString();
    // Without --yes the set is saved only after this answer.
    cli.write("y\n");
    ASSERT_TRUE(runUntil([&] { return cli.state() == QProcess::NotRunning; }, kProcessLimitMs));
    EXPECT_EQ(cli.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(countSets(path("Calibration/CalibReflection.dat"), CalKind::Reflection), 1);

    // The simulator still has the load connected from the last standard, so the resistor has to be
    // put back before measuring.
    ASSERT_TRUE(sim.setDevice("r:100"));
    const CliRun r = run(port + QStringList{"sweep", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = onlyJsonLine(r);
    // Without --steps a sweep has 800 steps, not the 300 of the calibration set; its range does
    // come from the set.
    EXPECT_EQ(o.value("points").toInt(), 801);
    expectResistor(jsonPoints(o, "s11"), 100.0);
}

TEST_F(CliE2E, CalibrationCutShortByMissingInputSavesNothing) {
    SimProcess sim({"--dut", "open"});
    // On a port --yes does not skip the prompts for the standards: each one still needs an Enter.
    const CliRun r = run({"--port", sim.port(), "calibrate", "--start", "1", "--stop", "30", "--steps", "100",
                          "--comment", "half", "--yes"},
                         "\n");  // one Enter: the open standard only
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    // The one Enter was used for the open, so the run failed at the second prompt, where the input
    // had ended.
    EXPECT_TRUE(r.err.contains("OPEN measured."));
    EXPECT_TRUE(r.err.contains("All three calibrations for reflection mode must be done before saving!"));
    EXPECT_FALSE(QFile::exists(path("Calibration/CalibReflection.dat")));
}

// ---- Refusals and failures --------------------------------------------------------------------

TEST_F(CliE2E, SweepOutsideTheCalibrationRangeExits3AndSendsNothing) {
    calibrate({"--simulate=open"}, "reflection", "1", "100", "one to hundred");
    // This simulator lives in the test's own process, so the test can count what reached it. It
    // answers from the event loop, which run() keeps going while the tool works.
    PtySimulator sim;
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();

    const CliRun refused = run({"--port", sim.portName(), "sweep", "--start", "0.5", "--stop", "50"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains(kOutsideCalibrationMessage)) << refused.err.toStdString();
    // Gives bytes that might still be on their way through the pseudo-terminal time to arrive;
    // checking for zero at once could miss them.
    corvane::testing::runFor(200);
    EXPECT_EQ(sim.bytesReceived(), 0);
    EXPECT_EQ(sim.instrument().sweepsAnswered(), 0);

    // The same port and set with a range inside: the instrument is asked once.
    const CliRun inside = run({"--port", sim.portName(), "sweep", "--start", "2", "--stop", "50"});
    EXPECT_EQ(inside.exitCode, 0) << inside.err.toStdString();
    // Also shows that the counter works, so the zeros above mean that nothing was sent.
    EXPECT_EQ(sim.instrument().sweepsAnswered(), 1);
}

TEST_F(CliE2E, InstrumentThatStopsMidAnswerExits2WithTheNoAnswerMessage) {
    SimProcess sim({"--stop-after", "1000"});
    const CliRun r = run({"--port", sim.port(), "sweep", "--s1p", path("never.s1p")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(kNoAnswerMessage)) << r.err.toStdString();
    // A sweep cut short must not leave a file that looks like a complete measurement.
    EXPECT_FALSE(QFile::exists(path("never.s1p")));
}

// A line that hangs up mid-sweep ends the run with exit code 2 and the reason on standard error, in
// every run: the message of a lost port comes from the event loop, and the tool must not leave first.
// Thirty runs with the hang-up at thirty places of an answer of 808 bytes, "sweep" and "s2p" in turn.
// The answer comes at the instrument's pace, so the hang-up meets the tool's event loop busy with
// arriving bytes, as a real instrument pulled mid-sweep does.
class CliHangUp : public CliE2E, public ::testing::WithParamInterface<int> {};

TEST_P(CliHangUp, ALostPortAlwaysSaysSo) {
    // The positions run from 0 to 29 x 27 = 783 bytes, so each lies inside the 808-byte answer. At
    // 808 / 101 = 8 bytes a point, steps of 27 also cut at different places within a point.
    const int afterBytes = GetParam() * 27;
    // Odd positions run s2p and even ones sweep, 15 of each.
    const bool twoPort = GetParam() % 2 == 1;
    SimProcess sim({"--realtime", "--close-after", QString::number(afterBytes)});
    ASSERT_FALSE(sim.port().isEmpty());
    const QString out = path(twoPort ? QStringLiteral("never.s2p") : QStringLiteral("never.s1p"));
    const CliRun r = twoPort ? run({"--port", sim.port(), "s2p", "--steps", "100", "--out", out})
                             : run({"--port", sim.port(), "sweep", "--steps", "100", "--s1p", out});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("The connection to the instrument on %1 was lost: ").arg(sim.port())))
        << (twoPort ? "s2p" : "sweep") << ", hang-up after " << afterBytes << " bytes: " << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// The upper bound is excluded, giving 0 to 29. A parameter of 30 would mean 810 bytes, past the
// end of the answer, and no hang-up during it.
INSTANTIATE_TEST_SUITE_P(Positions, CliHangUp, ::testing::Range(0, 30));

TEST_F(CliE2E, ExitCodesOfUsagePortAndFileErrors) {
    const CliRun usage = run({"sweep", "--mode", "both"});
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_TRUE(usage.err.startsWith("--mode is reflection or transmission, not \"both\"."));

    const CliRun port = run({"--port", path("no-such-device"), "info"});
    EXPECT_EQ(port.exitCode, 2);
    // Exit code 2 alone does not show why the run ended, so some message has to come with it; its
    // wording is not checked.
    EXPECT_FALSE(port.err.isEmpty());

    // An output that could not be written is refused before anything is measured.
    const struct {
        QStringList command;
        // The path expected in the message, repeated here because it is not at a fixed place in
        // the command.
        QString file;
        const char* why;
    } outputs[] = {
        {{"sweep", "--steps", "20", "--s1p", path("missing-folder/a.s1p")},
         path("missing-folder/a.s1p"),
         "does not exist."},
        {{"sweep", "--steps", "20", "--csv", dir.path()}, dir.path(), "it is a folder."},
        {{"sweep", "--steps", "20", "--zplot", path("x.s1p/z.txt")}, path("x.s1p/z.txt"), "does not exist."},
        {{"s2p", "--steps", "20", "--out", path("missing-folder/a.s2p")},
         path("missing-folder/a.s2p"),
         "does not exist."},
    };
    // Makes x.s1p a plain file, so that x.s1p/z.txt has a parent that exists but is no folder.
    ASSERT_TRUE(writeFile(path("x.s1p"), "a file, not a folder"));
    for (const auto& c : outputs) {
        const CliRun file = run(QStringList{"--simulate"} + c.command);
        EXPECT_EQ(file.exitCode, 4) << c.command.join(' ').toStdString();
        EXPECT_TRUE(file.err.contains("Cannot write " + c.file)) << file.err.toStdString();
        EXPECT_TRUE(file.err.contains(QLatin1String(c.why))) << file.err.toStdString();
        // An output is refused with exit code 4 before the sweep, so not even the summary line may
        // appear.
        EXPECT_TRUE(file.out.isEmpty()) << "nothing was measured: " << file.out.toStdString();
    }

    const CliRun noSet = run({"--simulate", "sweep", "--set", "3"});
    // An empty data folder has no set file, and asking for a set by number then ends with exit
    // code 3, the code for calibration errors.
    EXPECT_EQ(noSet.exitCode, 3);
    EXPECT_TRUE(noSet.err.contains("No reflection calbration files found!")) << noSet.err.toStdString();
}

TEST_F(CliE2E, InterruptEndsRepeatedSweepsAndAPromptWithTheFilesWrittenSoFar) {
    SimProcess sim({});
    const struct {
        // The first case is interrupted in the hour-long pause after its first sweep, the second
        // while it waits for Enter at the first standard.
        QStringList args;
        const char* waitFor;  // on standard output or standard error
    } cases[] = {
        {{"--simulate", "sweep", "--steps", "20", "--s1p", path("int.s1p"), "--count", "3", "--interval", "3600"},
         "21 points"},
        {{"calibrate", "--port", sim.port(), "--start", "1", "--stop", "2", "--steps", "10", "--comment", "c"},
         "Press Enter"},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(cliEnvironment());
        p.start(kCli, withDataDir(c.args));
        ASSERT_TRUE(p.waitForStarted(20000));
        QString seen;
        const bool reached = runUntil(
            [&] {
                // Reads both streams, since the sweep's summary comes on standard output and the
                // prompt on standard error.
                seen += QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
                // Also stops when the tool has ended, so an early failure is reported at once
                // instead of after the time limit.
                return seen.contains(QLatin1String(c.waitFor)) || p.state() == QProcess::NotRunning;
            },
            kProcessLimitMs);
        // The tool must still be running here: after it ends processId() is 0, and kill(0, SIGINT)
        // would interrupt the test's own process group.
        ASSERT_TRUE(reached && p.state() == QProcess::Running) << seen.toStdString();
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
        ASSERT_TRUE(runUntil([&] { return p.state() == QProcess::NotRunning; }, kProcessLimitMs));
        // A normal exit shows that the tool handled the signal and ended by itself. Its code 130
        // follows the shell's convention of 128 plus the signal number, 2 for SIGINT.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 130) << c.waitFor;
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains("Interrupted.")) << c.waitFor;
    }
    // The finished first sweep keeps its file, and the second was never started.
    EXPECT_TRUE(QFile::exists(path("int-1.s1p")));
    EXPECT_FALSE(QFile::exists(path("int-2.s1p")));
}

TEST_F(CliE2E, DamagedOrDegenerateCalibrationSetExits3) {
    ASSERT_TRUE(QDir().mkpath(path("Calibration")));
    // The header is filled with a valid mode, step count and range while the readings stay zero,
    // so the set gets past the checks of its header and fails in the correction itself.
    auto session = Session::create();
    RefCalibType& cal = session->RefCal;
    cal.Header.Comment = QStringLiteral("all zero readings");
    cal.Header.Mode = kModeReflection;
    cal.Header.Steps = 10;
    cal.Header.Start = 1;
    cal.Header.Stop = 30;
    // Spreads 11 frequencies evenly over the range: (30 - 1) / 10 = 2.9 MHz apart, from 1 at k = 0
    // to 30 at k = 10.
    for (int k = 0; k <= 10; ++k) cal.Freq[k] = static_cast<float>(1 + 2.9 * k);
    const QByteArray degenerate = encodeRefRecord(cal);
    const struct {
        QByteArray file;
        const char* message;
    } cases[] = {
        {QByteArray(degenerate.size(), '\0'), "holds a set that is not a valid calibration set"},  // Start = Stop = 0
        {degenerate, "CpxDiv: division by zero"},  // open, short and load readings all equal
    };
    for (const auto& c : cases) {
        QFile f(path("Calibration/CalibReflection.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.file), c.file.size());
        // Closing writes out the buffer; otherwise the tool could read an incomplete file.
        f.close();
        const CliRun r = run({"--simulate", "sweep", "--steps", "10", "--s1p", path("x.s1p")});
        EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("x.s1p")));
    }
}

TEST_F(CliE2E, ARememberedSetTheFileDoesNotHoldStopsTheSweepAndAChosenSetOverridesIt) {
    calibrate({"--simulate=open"}, "reflection", "1", "100", "good");
    const QString file = path("Calibration/CalibReflection.dat");
    const QByteArray good = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Catches a failed read, which gives an empty array, and confirms that the file holds exactly
    // one record. The cases below join records end to end and rely on that.
    ASSERT_EQ(good.size(), kRefRecordSize);
    QByteArray damaged = good;
    // Overwrites the step count with -5, stored with the low byte first. The record keeps its
    // length, so the sets behind it stay where they are.
    qToLittleEndian<qint32>(-5, damaged.data() + kStepsOffset);

    // Loads the settings before changing them, so that other entries are kept. ASSERT inside the
    // lambda leaves just the lambda.
    auto rememberSet = [&](int n) {
        IniFile ini = IniFile::load(path("corvane.INI"));
        ini.writeInt(QStringLiteral("Calibration"), QStringLiteral("Ref set #"), n);
        ASSERT_TRUE(ini.save().ok());
    };
    const struct {
        const char* what;
        QByteArray file;
        // -1 makes the sweep use set 0, as the messages of the first two cases show.
        int remembered;
        QStringList options;
        int exitCode;
        const char* message;  // in the error output
    } cases[] = {
        {"an empty file", QByteArray(), -1, {}, 3, "holds 0 calibration sets: there is no set 0."},
        {"a file cut inside its first set", good.left(1000), -1, {}, 3, "holds 0 calibration sets: there is no set 0."},
        {"a remembered set past the end", good, 5, {}, 3, "holds 1 calibration sets: there is no set 5."},
        {"a damaged remembered set", damaged + good, -1, {}, 3, "not a valid calibration set"},
        {"a damaged remembered set and --set of a good one", damaged + good, -1, {"--set", "1"}, 0, ""},
        {"a missing remembered set and --set of a good one", good, 5, {"--set", "0"}, 0, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeFile(file, c.file));
        rememberSet(c.remembered);
        // Removes what the previous case wrote, so that the check for the file below speaks for
        // this case alone.
        QFile::remove(path("x.s1p"));
        const CliRun r =
            run(QStringList{"--simulate=load", "sweep", "--steps", "10", "--s1p", path("x.s1p")} + c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err.toStdString();
        // The cases that succeed have an empty message, which any output contains, so this line
        // tests nothing for them.
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << c.what << ": " << r.err.toStdString();
        // The file must exist after a success and must be missing after a failure.
        EXPECT_EQ(QFile::exists(path("x.s1p")), c.exitCode == 0) << c.what;
        // The sweep is corrected with the file's set, never quietly with the built-in default set.
        if (c.exitCode == 0) {
            EXPECT_TRUE(r.out.contains(QLatin1String("1 ... 100 MHz"))) << c.what;
        }
    }
    // The list of a file without a whole set says so instead of printing nothing.
    ASSERT_TRUE(writeFile(file, good.left(1000)));
    const CliRun list = run({"cal", "list"});
    // A file without a whole set is no error for the list: the note goes to standard error, and a
    // script reading standard output sees no rows.
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.out.isEmpty());
    EXPECT_TRUE(list.err.contains(file + QLatin1String(" holds no calibration set."))) << list.err.toStdString();
}

TEST_F(CliE2E, ACalibrationThatCouldNotBeSavedIsRefusedBeforeItsFirstStandard) {
    const QStringList calibrate{"--simulate=open", "calibrate", "--start",   "1",     "--stop", "10",
                                "--steps",         "10",        "--comment", "never", "--yes"};
    const struct {
        const char* what;
        // Each function puts the data folder into the state for its case. They run in the order
        // listed, and the second one needs the file that the first one created.
        std::function<bool()> damage;
        const char* message;
    } cases[] = {
        {"a file in place of the calibration folder",
         [&] {
             // Creating the QFile does not touch the disk. The folder is removed first and open()
             // then creates a file under the same name.
             QFile f(path("Calibration"));
             return QDir(path("Calibration")).removeRecursively() && f.open(QIODevice::WriteOnly) && f.write("x") == 1;
         },
         "is missing or cannot be written: nothing was measured."},
        {"a folder in place of the set file",
         [&] { return QFile::remove(path("Calibration")) && QDir().mkpath(path("Calibration/CalibReflection.dat")); },
         "is not a calibration set file: nothing was measured."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.damage()) << c.what;
        const CliRun r = run(calibrate);
        EXPECT_EQ(r.exitCode, 4) << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << c.what << ": " << r.err.toStdString();
        // The refusal must come before the first standard, so that no measuring is done for a set
        // that cannot be kept.
        EXPECT_FALSE(r.err.contains(QLatin1String("OPEN measured."))) << c.what;
    }
    // The folder where the set file should be is named by every cal action, not listed as empty.
    for (const QStringList& action : {QStringList{"cal", "list"}, QStringList{"cal", "show", "0"}}) {
        // Relies on the state left by the last case above, with a folder in place of
        // CalibReflection.dat. Here the exit code is 3, where the calibration that wanted to write
        // gave 4.
        const CliRun r = run(action);
        EXPECT_EQ(r.exitCode, 3) << action.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("is not a calibration set file."))) << r.err.toStdString();
    }
}

TEST_F(CliE2E, ControlCharactersOfAStoredCommentNeverReachTheTerminal) {
    // Holds an escape sequence that sets a terminal's window title, ended by the bell character,
    // and another that clears the screen.
    const QString comment = QStringLiteral("cal\x1b]0;title\x07\x1b[2J");
    calibrate({"--simulate=open"}, "reflection", "1", "10", comment);
    for (const QStringList& action :
         {QStringList{"cal", "list"}, QStringList{"cal", "show", "0"}, QStringList{"cal", "use", "0"}}) {
        const CliRun r = run(action);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Each control character becomes one "?" and the rest stays: one for the first escape,
        // then two for the bell and the second escape.
        EXPECT_TRUE(r.out.contains(QLatin1String("cal?]0;title??[2J"))) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(QLatin1Char('\x1b')));
        EXPECT_FALSE(r.out.contains(QLatin1Char('\x07')));
    }
}

// ---- Output files ------------------------------------------------------------------------------

TEST_F(CliE2E, RepeatedSweepsNumberTheirFilesAndFollowTheUsersLocale) {
    const QStringList sim{"--simulate=antenna:14.2"};
    calibrate(sim, "reflection", "1", "30", "antenna");
    // The German locale applies to this run alone; the calibration above was made with the C
    // locale.
    const CliRun r = run(
        sim + QStringList{"sweep", "--start", "10.5", "--stop", "20", "--steps", "50", "--count", "2", "--s1p",
                          path("ant.s1p"), "--csv", path("ant.csv"), "--layout", "rho", "--zplot", path("ant.zplot")},
        {}, QStringLiteral("de_DE.UTF-8"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList summaries = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(summaries.size(), 2);
    // The summary keeps the decimal point under the German locale, unlike the CSV file below.
    EXPECT_TRUE(summaries[0].startsWith("51 points, 10.5 ... 20 MHz, minimum SWR ")) << summaries[0].toStdString();

    // With --count the number goes before the extension, so ant.s1p becomes ant-1.s1p and
    // ant-2.s1p.
    for (const char* name : {"ant-1.s1p", "ant-2.s1p", "ant-1.csv", "ant-2.csv", "ant-1.zplot", "ant-2.zplot"})
        EXPECT_TRUE(QFile::exists(path(QString::fromLatin1(name)))) << name;
    QFile csv(path("ant-1.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList csvLines = QString::fromLatin1(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // One header line and the 51 points of 50 steps.
    ASSERT_EQ(csvLines.size(), 52);
    EXPECT_EQ(csvLines[0], "Freq;Re;Im");  // a "," decimal separator makes ";" the field separator
    EXPECT_TRUE(csvLines[1].startsWith("10,5;")) << csvLines[1].toStdString();
    QFile s1p(path("ant-1.s1p"));
    ASSERT_TRUE(s1p.open(QIODevice::ReadOnly));
    const QStringList s1pLines = QString::fromLatin1(s1p.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(s1pLines.size(), 8 + 51);
    // After 8 header lines the first point follows. It has a decimal point in any locale, as
    // Touchstone readers expect.
    EXPECT_TRUE(s1pLines[8].startsWith("10.50000000    ")) << s1pLines[8].toStdString();
}

TEST_F(CliE2E, ChartImageOfTheRequestedSize) {
    const CliRun r = run({"--simulate", "sweep", "--steps", "100", "--png", path("chart.png"), "--size", "640x400"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile png(path("chart.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // The first 24 bytes are the 8-byte PNG signature, the length and type of the first chunk at 4
    // bytes each, then the width at offset 16 and the height at offset 20.
    const QByteArray head = png.read(24);
    ASSERT_EQ(head.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Puts four bytes together with the highest first: 0, 0, 2, 128 give 2 x 256 + 128 = 640.
    // Without uchar, a byte of 128 or more could be negative and its sign bits would spoil the
    // result.
    auto be32 = [&](int at) {
        return (uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) | uchar(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 400u);
}

// Outputs that are no regular file: a device is written to and stays a device, a FIFO hands the
// file to its reader, and "-" puts the file on standard output with the tool's own lines on standard
// error.
TEST_F(CliE2E, OutputsToDevicesFifosAndStandardOutputReachThemAndLeaveThemWhatTheyWere) {
    const QString fifo = path("fifo.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QStringList command;
        QString target;  // empty: standard output
        int exitCode;
        const char* message;  // on standard error
        // The file type that the target must still have after the run; 0 where the output is
        // standard output and nothing is looked up.
        mode_t typeAfter;
    } cases[] = {
        {{"sweep", "--s1p", "/dev/full"}, "/dev/full", 4, "Cannot write /dev/full: No space left on device", S_IFCHR},
        {{"sweep", "--png", "/dev/null"}, "/dev/null", 0, "", S_IFCHR},
        {{"sweep", "--csv", fifo}, fifo, 0, "", S_IFIFO},
        {{"sweep", "--s1p", "-", "--json"}, {}, 0, "", 0},
        {{"sweep", "--zplot", "-"}, {}, 0, "", 0},
        {{"sweep", "--s1p", "-", "--csv", "-"}, {}, 1, "--s1p and --csv cannot both be written to standard output", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.join(' ').toStdString());
        QByteArray fromFifo;
        // Opening a FIFO blocks until its other end is opened too, so the reader needs a thread of
        // its own while run() waits for the tool.
        std::thread reader;
        if (c.target == fifo)
            reader = std::thread([&] {
                QFile f(fifo);
                if (f.open(QIODevice::ReadOnly)) fromFifo = f.readAll();
            });
        // mid(1) drops the leading "sweep" of the case, which is put in again here behind
        // --simulate and in front of --steps.
        const CliRun r = run(QStringList{"--simulate", "sweep", "--steps", "20"} + c.command.mid(1));
        // fromFifo is written by the thread, so it may be read only after the join.
        if (reader.joinable()) reader.join();
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        if (!c.target.isEmpty()) {
            struct stat st {};
            // Compares the type bits alone. A tool that wrote a temporary file and renamed it over
            // the target would leave a regular file here.
            ASSERT_EQ(::stat(QFile::encodeName(c.target).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.typeAfter);
        }
        if (c.target == fifo) {
            EXPECT_TRUE(fromFifo.startsWith("Freq")) << fromFifo.left(80).toStdString();
        }
        // Leaves out the case with two outputs on "-", which is refused and writes no file.
        if (c.target.isEmpty() && c.exitCode == 0) {
            // Standard output holds the file alone; the summary went to standard error.
            const bool s1p = c.command.contains("--s1p");
            EXPECT_TRUE(r.out.startsWith(s1p ? "# MHz" : "Frequency(Hz),")) << r.out.left(80).toStdString();
            // Counts line ends: 8 header lines and 21 points make 29 for Touchstone, one header
            // line and 21 points make 22 for the other format.
            EXPECT_EQ(r.out.count("\r\n"), s1p ? 8 + 21 : 21 + 1) << r.out.left(200).toStdString();
            // The s1p case also asks for --json, so its summary is a JSON object; the other prints
            // the plain line.
            EXPECT_TRUE(r.err.contains(s1p ? "\"points\":21" : "21 points")) << r.err.toStdString();
        }
    }
}

// ---- Calibration sets ---------------------------------------------------------------------------

TEST_F(CliE2E, SetsAreListedUsedAndDeletedWithTheStoredNumberFollowingItsSet) {
    const QStringList sim{"--simulate=load"};
    // The sets get the numbers 0, 1 and 2 in the order they are saved, and their stop frequencies
    // identify them below.
    calibrate(sim, "reflection", "1", "30", "first");
    calibrate(sim, "reflection", "1", "60", "second");
    calibrate(sim, "reflection", "1", "90", "third");

    const CliRun use = run({"cal", "use", "2"});
    ASSERT_EQ(use.exitCode, 0) << use.err.toStdString();
    // The default of -5 is returned if the key is missing, so the check cannot pass without a
    // stored number.
    EXPECT_EQ(IniFile::load(path("corvane.INI")).readInt("Calibration", "Ref set #", -5), 2);

    const CliRun list = run({"cal", "list"});
    ASSERT_EQ(list.exitCode, 0);
    const QStringList rows = list.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    // The star marks the set in use; the name at the end is the comment given at calibration.
    EXPECT_EQ(rows[2], "* 2  reflection  400 steps  1 ... 90 MHz  third");

    // The sweep range defaults to the set in use.
    const CliRun sweep = run(sim + QStringList{"sweep", "--steps", "10"});
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err.toStdString();
    EXPECT_TRUE(sweep.out.startsWith("11 points, 1 ... 90 MHz")) << sweep.out.toStdString();

    const CliRun del = run({"cal", "delete", "first"});
    ASSERT_EQ(del.exitCode, 0) << del.err.toStdString();
    EXPECT_EQ(countSets(path("Calibration/CalibReflection.dat"), CalKind::Reflection), 2);
    // Deleting number 0 moves "third" from 2 to 1. The stored number has to move with it, or it
    // would point past the end of the file.
    EXPECT_EQ(IniFile::load(path("corvane.INI")).readInt("Calibration", "Ref set #", -5), 1);
    const CliRun show = run({"cal", "show", "1"});
    EXPECT_TRUE(show.out.contains("comment: third\n")) << show.out.toStdString();
    EXPECT_TRUE(show.out.contains("in use: yes\n"));

    const CliRun missing = run({"cal", "delete", "nothing like it"});
    // A comment that matches no set is an error with exit code 3, not a deletion of nothing
    // reported as success.
    EXPECT_EQ(missing.exitCode, 3);
    // No transmission calibration was made in this test, so the file for that mode does not exist.
    const CliRun none = run({"cal", "list", "--mode", "transmission"});
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_TRUE(none.err.contains("No transmission calbration files found!"));
}

TEST_F(CliE2E, InformationAndGenerator) {
    SimProcess sim({});
    const CliRun info = run({"--port", sim.port(), "info"});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_EQ(info.out, "Firmware: Corvane simulator fw 1.0\nBattery voltage: 4.898 Volt\n");

    // The generator runs share one simulator process, though each of them opens the port anew.
    // Just their exit codes are checked, not what the simulator was told.
    const CliRun on = run({"--port", sim.port(), "generate", "--dut", "10", "--det", "10.5", "--power", "-12"});
    EXPECT_EQ(on.exitCode, 0) << on.err.toStdString();
    const CliRun off = run({"--port", sim.port(), "generate", "--stop"});
    EXPECT_EQ(off.exitCode, 0) << off.err.toStdString();

    // The port opens but the request stays unanswered. A port that cannot be opened also gives
    // exit code 2, so the message is what tells the two apart.
    SimProcess silent({"--stall"});
    const CliRun noAnswer = run({"--port", silent.port(), "info"});
    EXPECT_EQ(noAnswer.exitCode, 2);
    EXPECT_TRUE(noAnswer.err.contains(kNoAnswerMessage));
}

}  // namespace
}  // namespace corvane

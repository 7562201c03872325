// corvane-cli's --average and --limits as a script uses them: the tool as a process on its built-in
// simulated instrument (the real serial stack on a pseudo-terminal), real files in a temporary data
// folder. Averaging 16 sweeps lowers the scatter of |Γ| by about 4; a filter passes its limit file
// (exit 0), the same filter moved fails it (exit 5) at the right frequency; a bad limit file is
// refused before anything is measured.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <complex>
#include <vector>

#include "cli_process.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using corvane::testing::runUntil;

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

using corvane::testing::CliRun;

// The mask of the 10.7 MHz filter, 0.5 MHz wide, as a limit file.
const QByteArray kFilterMask =
    "# the 10.7 MHz filter, 0.5 MHz wide\n"
    "TL, 10.55, 10.85, , -3\n"
    "TL, 9, 9.9, -20,\n"
    "TL, 11.5, 12.5, -20,\n";

struct CliAnalysisE2E : ::testing::Test {
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    CliRun run(const QStringList& args) { return corvane::testing::runCli(dir.path(), args); }
    void calibrate(const QString& device, const QString& mode, const QStringList& range, const QString& noise) {
        const CliRun r = run(QStringList{"--simulate=" + device, "--noise", noise, "calibrate", "--mode", mode} +
                             range + QStringList{"--comment", mode + " set", "--yes"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

QJsonObject onlyJsonLine(const CliRun& r) {
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 1) << r.out.toStdString();
    return lines.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(lines[0].toUtf8()).object();
}

// The scatter of |Γ| from point to point of a sweep's JSON: differences of neighbours leave the noise.
double scatterOfMagnitude(const QJsonObject& sweep) {
    std::vector<double> magnitude;
    for (const QJsonValue& p : sweep.value(QStringLiteral("s11")).toArray())
        magnitude.push_back(std::abs(std::complex<double>(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble())));
    double sum = 0;
    for (size_t i = 1; i < magnitude.size(); ++i)
        sum += (magnitude[i] - magnitude[i - 1]) * (magnitude[i] - magnitude[i - 1]);
    return std::sqrt(sum / double(magnitude.size() - 1) / 2);
}

TEST_F(CliAnalysisE2E, SixteenSweepsAveragedScatterAQuarterAsMuch) {
    const QStringList range{"--start", "10", "--stop", "30", "--steps", "800"};
    // The set measured without noise, so that what scatters is the sweeps' own noise.
    calibrate(QStringLiteral("open"), QStringLiteral("reflection"), range, QStringLiteral("0"));
    const QStringList sweep =
        QStringList{"--simulate=r:100", "--noise", "100", "sweep"} + range + QStringList{"--json"};
    const CliRun one = run(sweep);
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    const CliRun sixteen = run(sweep + QStringList{"--average", "16"});
    ASSERT_EQ(sixteen.exitCode, 0) << sixteen.err.toStdString();
    const QJsonObject single = onlyJsonLine(one);
    const QJsonObject averaged = onlyJsonLine(sixteen);
    EXPECT_EQ(single.value(QStringLiteral("averaged")).toInt(), 1);
    EXPECT_EQ(averaged.value(QStringLiteral("averaged")).toInt(), 16);
    const double factor = scatterOfMagnitude(single) / scatterOfMagnitude(averaged);
    EXPECT_GT(factor, 3) << scatterOfMagnitude(single) << " -> " << scatterOfMagnitude(averaged);
    EXPECT_LT(factor, 5) << scatterOfMagnitude(single) << " -> " << scatterOfMagnitude(averaged);
    // The device is still where it is: the average of a 100 ohm resistor.
    const QJsonArray mid = averaged.value(QStringLiteral("s11")).toArray().at(400).toArray();
    EXPECT_NEAR(std::abs(std::complex<double>(mid.at(0).toDouble(), mid.at(1).toDouble())), 1.0 / 3, 0.005);

    // Three results of four sweeps each: every result its own average.
    const CliRun three = run(sweep + QStringList{"--average", "4", "--count", "3"});
    ASSERT_EQ(three.exitCode, 0) << three.err.toStdString();
    const QStringList lines = three.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_EQ(QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("averaged")).toInt(), 4);
}

TEST_F(CliAnalysisE2E, AFilterPassesItsLimitsAndFailsThemMovedWithExitCodeFive) {
    const QStringList range{"--start", "9", "--stop", "12.5", "--steps", "700"};
    calibrate(QStringLiteral("through"), QStringLiteral("transmission"), range, QStringLiteral("1.5"));
    writeFile(QStringLiteral("mask.txt"), kFilterMask);
    const QStringList sweep = QStringList{"sweep", "--mode", "transmission"} + range +
                              QStringList{"--limits", path(QStringLiteral("mask.txt"))};

    const CliRun pass = run(QStringList{"--simulate=filter:10.7,0.5"} + sweep);
    EXPECT_EQ(pass.exitCode, 0) << pass.err.toStdString();
    EXPECT_TRUE(pass.out.contains(QStringLiteral("limits: PASS: all "))) << pass.out.toStdString();

    const CliRun fail = run(QStringList{"--simulate=filter:10.9,0.5"} + sweep + QStringList{"--json"});
    EXPECT_EQ(fail.exitCode, 5) << fail.err.toStdString();
    const QJsonObject json = onlyJsonLine(fail);
    const QJsonObject limits = json.value(QStringLiteral("limits")).toObject();
    EXPECT_FALSE(limits.value(QStringLiteral("pass")).toBool());
    const QJsonObject first = limits.value(QStringLiteral("first")).toObject();
    EXPECT_EQ(first.value(QStringLiteral("curve")).toString(), QStringLiteral("TL"));
    EXPECT_EQ(first.value(QStringLiteral("side")).toString(), QStringLiteral("lower"));
    EXPECT_LT(first.value(QStringLiteral("value")).toDouble(), -3);
    // The first point of the sweep at or above 10.55 MHz, where the passband segment starts.
    const QJsonArray freq = json.value(QStringLiteral("freq")).toArray();
    double expected = 0;
    for (const QJsonValue& f : freq)
        if (f.toDouble() >= 10.55 - 1e-9) {
            expected = f.toDouble();
            break;
        }
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("freq")).toDouble(), expected);

    // Without --json the verdict follows the sweep's line.
    const CliRun text = run(QStringList{"--simulate=filter:10.9,0.5"} + sweep);
    EXPECT_EQ(text.exitCode, 5);
    EXPECT_TRUE(text.out.contains(QStringLiteral("limits: FAIL: TL "))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral(" below -3.0 dB at 10.55"))) << text.out.toStdString();

    // A sweep none of whose points lies under a limit has passed nothing.
    writeFile(QStringLiteral("elsewhere.txt"), "TL, 100, 110, -3,\n");
    const CliRun none = run(QStringList{"--simulate=filter:10.7,0.5", "sweep", "--mode", "transmission"} + range +
                            QStringList{"--limits", path(QStringLiteral("elsewhere.txt"))});
    EXPECT_EQ(none.exitCode, 5);
    EXPECT_TRUE(none.out.contains(QStringLiteral("nothing was tested"))) << none.out.toStdString();
}

TEST_F(CliAnalysisE2E, ABadLimitFileIsRefusedBeforeAnythingIsMeasured) {
    writeFile(QStringLiteral("bad.txt"), "TL, 10.55, 10.85, -3\n");
    const CliRun bad = run({"--simulate=filter:10.7,0.5", "sweep", "--mode", "transmission", "--limits",
                            path(QStringLiteral("bad.txt")), "--csv", path(QStringLiteral("out.csv"))});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Line 1 of the limit file"))) << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.csv"))));
    const CliRun missing = run({"--simulate", "sweep", "--limits", path(QStringLiteral("none.txt"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("cannot be read"))) << missing.err.toStdString();
}

}  // namespace
}  // namespace corvane

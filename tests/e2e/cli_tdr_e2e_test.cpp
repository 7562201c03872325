// corvane-cli sweep --tdr as a process against its simulated instrument (the real serial stack on a
// pseudo-terminal): the file's columns, the open end of a 5 m line in it, the same response as the
// program's own time domain of the sweep's exported reflection coefficients, and a sweep off the
// harmonic grid.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "cli_process.h"
#include "support/qt_test_env.h"
#include "tools/time_domain.h"

namespace corvane {
namespace {

using corvane::testing::runUntil;

const auto* const kQtEnv = ::testing::AddGlobalTestEnvironment(new corvane::testing::QtCoreEnvironment);

const QString kHeader =
    QStringLiteral("Time (ns),Distance (m),Band-pass,Low-pass impulse,Low-pass step,Step impedance (ohm)");

using corvane::testing::CliRun;

// The rows of a CSV file after its header, split into fields.
std::vector<QStringList> rowsOf(const QString& path, QString* header) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    std::vector<QStringList> rows;
    if (lines.isEmpty()) return rows;
    *header = lines[0];
    for (qsizetype i = 1; i < lines.size(); ++i) rows.push_back(lines[i].split(QLatin1Char(',')));
    return rows;
}

struct CliTdrE2E : ::testing::Test {
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    CliRun run(const QStringList& args) { return corvane::testing::runCli(dir.path(), args); }

    void SetUp() override {
        const CliRun cal = run({"--simulate", "calibrate", "--mode", "reflection", "--start", "0.01", "--stop", "200",
                                "--steps", "2000", "--comment", "simulator", "--yes"});
        ASSERT_EQ(cal.exitCode, 0) << cal.err.toStdString();
    }
};

TEST_F(CliTdrE2E, TheOpenEndOfFiveMetresAndTheSameResponseAsTheProgramsOwn) {
    // The harmonic sweep for 50 m and 0.5 m at velocity factor 0.66: steps of 1.731 MHz.
    const CliRun r =
        run({"--simulate=line:5,0.66,50,open", "sweep", "--start", "1.731", "--stop", "193.872", "--steps", "110",
             "--tdr", path("tdr.csv"), "--tdr-padding", "16", "--csv", path("rho.csv"), "--layout", "rho", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("files")).toObject().value(QStringLiteral("tdr")).toString(), path("tdr.csv"));

    QString header;
    const std::vector<QStringList> rows = rowsOf(path("tdr.csv"), &header);
    EXPECT_EQ(header, kHeader);
    ASSERT_EQ(rows.size(), size_t{4096});  // (2 * 111 + 1) * 16 up to a power of two
    int lowPassPeak = -1, bandPassPeak = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 6) << i;
        const double t = rows[i][0].toDouble();
        EXPECT_NEAR(rows[i][1].toDouble(), oneWayDistanceM(t, 0.66), 1e-9);
        if (t < 0) continue;
        if (lowPassPeak < 0 || rows[i][3].toDouble() > rows[static_cast<size_t>(lowPassPeak)][3].toDouble())
            lowPassPeak = static_cast<int>(i);
        if (bandPassPeak < 0 || rows[i][2].toDouble() > rows[static_cast<size_t>(bandPassPeak)][2].toDouble())
            bandPassPeak = static_cast<int>(i);
    }
    EXPECT_NEAR(rows[static_cast<size_t>(lowPassPeak)][1].toDouble(), 5, 0.05);
    EXPECT_NEAR(rows[static_cast<size_t>(bandPassPeak)][1].toDouble(), 5, 0.05);

    // The program's own time domain of the exported sweep gives the same numbers.
    QString rhoHeader;
    const std::vector<QStringList> rho = rowsOf(path("rho.csv"), &rhoHeader);
    ASSERT_EQ(rho.size(), size_t{111});
    ReflectionSweep sweep;
    for (const QStringList& p : rho) {
        sweep.freqMHz.push_back(p[0].toDouble());
        sweep.gamma.emplace_back(p[1].toDouble(), p[2].toDouble());
    }
    const Result<TimeDomainResponse> own = computeTimeDomain(sweep, TimeDomainSettings{{TdWindow::Kaiser, 6}, 16});
    ASSERT_TRUE(own.ok()) << own.error().toStdString();
    ASSERT_EQ(own->length, 4096);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(rows[i][0].toDouble(), own->timeNs(static_cast<int>(i)), 1e-9);
        EXPECT_NEAR(rows[i][2].toDouble(), own->bandPass[i], 1e-9);
        EXPECT_NEAR(rows[i][3].toDouble(), own->lowPassImpulse[i], 1e-9);
        EXPECT_NEAR(rows[i][4].toDouble(), own->lowPassStep[i], 1e-9);
        EXPECT_NEAR(rows[i][5].toDouble(), stepImpedance(own->lowPassStep[i]), 1e-6);
    }
}

TEST_F(CliTdrE2E, OffTheHarmonicGridTheLowPassColumnsAreEmpty) {
    const CliRun r = run({"--simulate=line:5,0.66,50,open", "sweep", "--start", "10", "--stop", "190", "--steps", "300",
                          "--tdr", path("tdr.csv"), "--tdr-window", "hann", "--tdr-padding", "1", "--tdr-vf", "0.8"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("would have to start at"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("The low-pass columns of"))) << r.err.toStdString();
    QString header;
    const std::vector<QStringList> rows = rowsOf(path("tdr.csv"), &header);
    EXPECT_EQ(header, kHeader);
    ASSERT_EQ(rows.size(), size_t{1024});
    int peak = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 6);
        EXPECT_TRUE(rows[i][3].isEmpty() && rows[i][4].isEmpty() && rows[i][5].isEmpty());
        if (rows[i][0].toDouble() >= 0 && rows[i][2].toDouble() > rows[static_cast<size_t>(peak)][2].toDouble())
            peak = static_cast<int>(i);
    }
    // The open end at 5 m with velocity factor 0.66 reads 5 · 0.8 / 0.66 m with 0.8, a sample or so off.
    EXPECT_NEAR(rows[static_cast<size_t>(peak)][1].toDouble(), 5 * 0.8 / 0.66, 0.15);
}

}  // namespace
}  // namespace corvane

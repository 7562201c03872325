// The time domain of the simulated instrument's lines, swept on the harmonic grid the planner gives
// and corrected with a set measured on the simulator's own open, short and load: where the open
// end of a 5 m line lies, what a 75 Ω section looks like in the step response, and the responses
// computed once more by numpy from the same corrected data.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>

#include "calibration/cal_acquisition.h"
#include "calibration/correction.h"
#include "link/protocol.h"
#include "sim/sim_instrument.h"
#include "tools/harmonic_sweep.h"
#include "tools/time_domain.h"

namespace corvane {
namespace {

constexpr Extended kCalStart = 0.01L;
constexpr Extended kCalStop = 200;
constexpr int kCalSteps = 2000;
constexpr Extended kClock = 520;
constexpr double kVf = 0.66;

// Sends the lines and puts the answer where the receive event would.
std::uint32_t runCommand(SimInstrument& sim, const QList<QByteArray>& lines, Session& session) {
    QByteArray answer;
    for (const QByteArray& l : lines) answer += sim.feed(l);
    const auto n = static_cast<std::uint32_t>(std::min<qsizetype>(answer.size(), kRawBytes));
    std::copy_n(answer.constData(), n, session.tmpRaw.begin());
    return n;
}

// The simulator with a reflection calibration over the whole band.
struct CalibratedSimulator {
    SimInstrument sim;
    std::unique_ptr<Session> session = Session::create();

    CalibratedSimulator() {
        sim.setSeed(11);
        session->CalibrationStart = kCalStart;
        session->CalibrationStop = kCalStop;
        for (const auto& [device, sett] : {std::pair{"open", kCalSettRefOpen}, std::pair{"short", kCalSettRefShort},
                                           std::pair{"load", kCalSettRefLoad}}) {
            QString error;
            EXPECT_TRUE(sim.setDevice(QString::fromLatin1(device), &error)) << error.toStdString();
            const auto cmd = protocol::calibrationSweepCommand(kModeReflection, kCalSteps, kCalStart, kCalStop, kClock);
            EXPECT_TRUE(cmd.ok()) << cmd.error().toStdString();
            const std::uint32_t bytes = runCommand(sim, cmd.valueOr({}), *session);
            EXPECT_TRUE(storeCalibrationSweep(*session, sett, kCalSteps, false, bytes).ok());
        }
    }

    // One corrected reflection sweep of a device over the session's range.
    ReflectionSweep sweep(const QString& device) {
        QString error;
        EXPECT_TRUE(sim.setDevice(device, &error)) << error.toStdString();
        Session& s = *session;
        const auto cmd = protocol::sweepCommand(kModeReflection, s.StepsToScan, s.SweepStart, s.SweepStop, kClock);
        EXPECT_TRUE(cmd.ok()) << cmd.error().toStdString();
        const std::uint32_t bytes = runCommand(sim, cmd.valueOr({}), s);
        EXPECT_EQ(static_cast<int>(bytes), protocol::expectedAnswerLength(kModeReflection, s.StepsToScan));
        s.MeasData.clear();
        s.MeasData.Header.Mode = kModeReflection;
        s.MeasData.Header.Steps = s.StepsToScan;
        protocol::buildRawData(s.tmpRaw, bytes, s.RawData);
        EXPECT_TRUE(
            protocol::decodeSweep(s.RawData, kModeReflection, s.StepsToScan, s.SweepStart, s.SweepStop, s.MeasData)
                .ok());
        ReflectionTraceTicks ticks;
        ticks.ReturnLoss = true;
        EXPECT_TRUE(CalcDisplayRef(s, ticks, ChartOptions{}).ran);
        const std::optional<ReflectionSweep> corrected = correctedReflection(s.MeasData);
        EXPECT_TRUE(corrected.has_value());
        return corrected.value_or(ReflectionSweep{});
    }

    // The harmonic sweep for a range and resolution, set as the sweep range.
    void useHarmonicSweep(double maxDistanceM, double resolutionM) {
        const Result<HarmonicSweepPlan> plan =
            planHarmonicSweep({maxDistanceM, resolutionM, kVf, {TdWindow::Kaiser, 6}, false});
        ASSERT_TRUE(plan.ok()) << plan.error().toStdString();
        ASSERT_TRUE(plan->limits.isEmpty());
        session->SweepStart = plan->start;
        session->SweepStop = plan->stop;
        session->StepsToScan = plan->steps;
    }
};

TimeDomainResponse transform(const ReflectionSweep& s, WindowChoice w, int padding) {
    Result<TimeDomainResponse> r = computeTimeDomain(s, TimeDomainSettings{w, padding});
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    return r.ok() ? *r : TimeDomainResponse{};
}

double metresAt(const TimeDomainResponse& r, double index) {
    return oneWayDistanceM(r.timeNs(0) + index * r.dtNs, kVf);
}
int indexAt(const TimeDomainResponse& r, double metres) {
    return static_cast<int>(std::lround(roundTripTimeNs(metres, kVf) / r.dtNs)) + r.portIndex();
}

// Where the step, past the port, first crosses the level half-way between its levels at two places.
double halfWayOfStep(const TimeDomainResponse& r, double beforeM, double afterM) {
    const std::vector<double>& s = r.lowPassStep;
    const double level = (s[static_cast<size_t>(indexAt(r, beforeM))] + s[static_cast<size_t>(indexAt(r, afterM))]) / 2;
    for (int j = indexAt(r, beforeM); j < indexAt(r, afterM); ++j) {
        const double a = s[static_cast<size_t>(j)] - level;
        const double b = s[static_cast<size_t>(j + 1)] - level;
        if ((a < 0) != (b < 0)) return metresAt(r, j + a / (a - b));
    }
    return -1;
}

// The open end of 5 m of line at velocity factor 0.66, in the low-pass step (its half-way point and
// its steepest rise) and in the band-pass impulse, whatever the window and padding.
TEST(TimeDomainOnTheSimulator, TheOpenEndOfFiveMetres) {
    CalibratedSimulator sim;
    sim.useHarmonicSweep(50, 0.5);
    const ReflectionSweep sweep = sim.sweep(QStringLiteral("line:5,0.66,50,open"));
    struct Case {
        WindowChoice window;
        int padding;
    };
    const Case cases[] = {{{TdWindow::Kaiser, 6}, 4},
                          {{TdWindow::Rectangular}, 1},
                          {{TdWindow::Hann}, 2},
                          {{TdWindow::Kaiser, 13}, 16},
                          {{TdWindow::Kaiser, 3}, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << static_cast<int>(c.window.kind) << " beta " << c.window.beta
                                          << " padding " << c.padding);
        const TimeDomainResponse r = transform(sweep, c.window, c.padding);
        ASSERT_TRUE(r.lowPassAvailable()) << r.grid.reason.toStdString();
        EXPECT_LT(r.dcUncertainty, kDcUncertaintyWarning);
        const double stepHalfWay = halfWayOfStep(r, 2.5, 7.5);
        EXPECT_NEAR(stepHalfWay, 5.0, 0.05);
        const std::optional<FaultReading> lowPass = largestReflection(r, true);
        const std::optional<FaultReading> bandPass = largestReflection(r, false);
        ASSERT_TRUE(lowPass && bandPass);
        EXPECT_NEAR(oneWayDistanceM(lowPass->timeNs, kVf), 5.0, 0.05);
        EXPECT_NEAR(oneWayDistanceM(bandPass->timeNs, kVf), 5.0, 0.05);
        // An open end: a reflection of nearly +1 (the line's loss takes a little), up in the low-pass impulse.
        EXPECT_GT(lowPass->value, 0.8);
        EXPECT_GT(bandPass->value, 0.8);
        RecordProperty("open_end_m_padding_" + std::to_string(c.padding), std::to_string(stepHalfWay));
    }
}

// 3 m of 75 Ω line ended in 50 Ω: the step reads 50 Ω before the port, 75 Ω along the section and
// 50 Ω again after it, away from the two edges by the resolution.
TEST(TimeDomainOnTheSimulator, ASeventyFiveOhmSection) {
    CalibratedSimulator sim;
    sim.useHarmonicSweep(30, 0.5);
    const ReflectionSweep sweep = sim.sweep(QStringLiteral("line:3,0.66,75,load"));
    for (const WindowChoice w : {WindowChoice{TdWindow::Kaiser, 6}, WindowChoice{TdWindow::Hann}}) {
        SCOPED_TRACE(static_cast<int>(w.kind));
        const TimeDomainResponse r = transform(sweep, w, 4);
        ASSERT_TRUE(r.lowPassAvailable());
        const auto ohmsAt = [&](double m) { return stepImpedance(r.lowPassStep[static_cast<size_t>(indexAt(r, m))]); };
        for (double m = -3; m <= -0.6; m += 0.1) EXPECT_NEAR(ohmsAt(m), 50, 3) << m << " m";
        for (double m = 0.6; m <= 2.4; m += 0.1) EXPECT_NEAR(ohmsAt(m), 75, 3) << m << " m";
        for (double m = 3.6; m <= 12; m += 0.1) EXPECT_NEAR(ohmsAt(m), 50, 3) << m << " m";
        EXPECT_NEAR(halfWayOfStep(r, -1, 1.5), 0, 0.05);
        EXPECT_NEAR(halfWayOfStep(r, 1.5, 4.5), 3, 0.05);
    }
}

// numpy, from the same corrected data, finds the same three responses to 1e-9 (a harmonic sweep
// with several windows and paddings, and a sweep off the grid, where only band-pass exists).
TEST(TimeDomainOnTheSimulator, AgreesWithNumpy) {
    CalibratedSimulator sim;
    sim.useHarmonicSweep(50, 0.5);
    const ReflectionSweep harmonic = sim.sweep(QStringLiteral("line:5,0.66,50,open"));
    sim.session->SweepStart = 10;
    sim.session->SweepStop = 190;
    sim.session->StepsToScan = 300;
    const ReflectionSweep offGrid = sim.sweep(QStringLiteral("line:3,0.66,75,load"));

    struct Case {
        const ReflectionSweep* sweep;
        WindowChoice window;
        const char* windowName;
        int padding;
    };
    const Case cases[] = {
        {&harmonic, {TdWindow::Kaiser, 6}, "kaiser", 4},  {&harmonic, {TdWindow::Rectangular}, "rectangular", 1},
        {&harmonic, {TdWindow::Hann}, "hann", 16},        {&harmonic, {TdWindow::Kaiser, 13}, "kaiser", 2},
        {&offGrid, {TdWindow::Kaiser, 0.5}, "kaiser", 8}, {&offGrid, {TdWindow::Hann}, "hann", 1}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.windowName << " " << c.window.beta << " padding " << c.padding);
        const QString data = dir.filePath(QStringLiteral("sweep.txt"));
        {
            QFile f(data);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QTextStream out(&f);
            out.setRealNumberPrecision(17);
            out << c.windowName << ' ' << c.window.beta << ' ' << c.padding << '\n';
            for (size_t i = 0; i < c.sweep->freqMHz.size(); ++i)
                out << c.sweep->freqMHz[i] << ' ' << c.sweep->gamma[i].real() << ' ' << c.sweep->gamma[i].imag()
                    << '\n';
        }
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CORVANE_TDR_REFERENCE), data});
        ASSERT_TRUE(python.waitForFinished(120000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');

        const TimeDomainResponse r = transform(*c.sweep, c.window, c.padding);
        ASSERT_GE(lines.size(), r.length);
        const int columns = r.lowPassAvailable() ? 4 : 2;
        double worst = 0;
        for (int j = 0; j < r.length; ++j) {
            const QList<QByteArray> fields = lines[j].split(' ');
            ASSERT_EQ(fields.size(), columns) << lines[j].toStdString();
            const auto k = static_cast<size_t>(j);
            EXPECT_NEAR(fields[0].toDouble(), r.timeNs(j), 1e-9 * std::max(1.0, std::fabs(r.timeNs(j))));
            worst = std::max(worst, std::fabs(fields[1].toDouble() - r.bandPass[k]));
            if (columns == 4) {
                worst = std::max(worst, std::fabs(fields[2].toDouble() - r.lowPassImpulse[k]));
                worst = std::max(worst, std::fabs(fields[3].toDouble() - r.lowPassStep[k]));
            }
        }
        EXPECT_LT(worst, 1e-9);
        RecordProperty("largest_difference", std::to_string(worst));
    }
}

}  // namespace
}  // namespace corvane

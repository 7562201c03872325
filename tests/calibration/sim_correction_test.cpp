// A sweep of the simulated instrument, corrected with a set measured on the simulator's own open,
// short and load, reads the simulated 100 Ω resistor as 100 Ω across the band.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calibration/cal_acquisition.h"
#include "calibration/correction.h"
#include "link/protocol.h"
#include "sim/sim_instrument.h"

namespace corvane {
namespace {

// The standards and the resistor are swept over this same range but in 400 and 300 steps, so their
// frequencies mostly differ: the second resistor point, near 1.663 MHz, lies between the
// calibration points at 1.4975 and 1.995 MHz and needs interpolated standards.
constexpr Extended kStart = 1;
constexpr Extended kStop = 200;
constexpr Extended kClock = 520;

// Sends the lines and puts the answer where the receive event would.
std::uint32_t runCommand(SimInstrument& sim, const QList<QByteArray>& lines, Session& session) {
    QByteArray answer;
    for (const QByteArray& l : lines) answer += sim.feed(l);
    // An answer longer than kRawBytes is cut before the copy. A shorter one leaves the rest of
    // tmpRaw as it was, so callers pass the returned count on to whatever reads the buffer.
    const auto n = static_cast<std::uint32_t>(std::min<qsizetype>(answer.size(), kRawBytes));
    std::copy_n(answer.constData(), n, session.tmpRaw.begin());
    return n;
}

// Switches the simulator to one standard, sweeps it and stores the raw answer under calSett.
// storeCalibrationSweep is given no frequencies, so the test sets the session's CalibrationStart
// and CalibrationStop before the first call.
void measureStandard(SimInstrument& sim, Session& session, const char* device, int calSett, int steps) {
    QString error;
    ASSERT_TRUE(sim.setDevice(QString::fromLatin1(device), &error)) << error.toStdString();
    const auto cmd = protocol::calibrationSweepCommand(kModeReflection, steps, kStart, kStop, kClock);
    ASSERT_TRUE(cmd.ok()) << cmd.error().toStdString();
    const std::uint32_t bytes = runCommand(sim, *cmd, session);
    ASSERT_TRUE(storeCalibrationSweep(session, calSett, steps, false, bytes).ok());
}

// Takes range and steps from the session, which must be set first. The answer goes from tmpRaw to
// RawData and is decoded into MeasData; correction waits for CalcDisplayRef.
void sweepDevice(SimInstrument& sim, Session& session, const char* device) {
    QString error;
    ASSERT_TRUE(sim.setDevice(QString::fromLatin1(device), &error)) << error.toStdString();
    const auto cmd =
        protocol::sweepCommand(kModeReflection, session.StepsToScan, session.SweepStart, session.SweepStop, kClock);
    ASSERT_TRUE(cmd.ok()) << cmd.error().toStdString();
    const std::uint32_t bytes = runCommand(sim, *cmd, session);
    // An answer of the wrong length stops here, before it is decoded as readings.
    ASSERT_EQ(static_cast<int>(bytes), protocol::expectedAnswerLength(kModeReflection, session.StepsToScan));
    protocol::buildRawData(session.tmpRaw, bytes, session.RawData);
    ASSERT_TRUE(protocol::decodeSweep(session.RawData, kModeReflection, session.StepsToScan, session.SweepStart,
                                      session.SweepStop, session.MeasData)
                    .ok());
}

TEST(SimulatorCorrection, HundredOhmResistorReadsAsHundredOhms) {
    auto session = Session::create();
    SimInstrument sim;
    sim.setSeed(7);
    const int calSteps = 400;
    session->CalibrationStart = kStart;
    session->CalibrationStop = kStop;
    measureStandard(sim, *session, "open", kCalSettRefOpen, calSteps);
    measureStandard(sim, *session, "short", kCalSettRefShort, calSteps);
    measureStandard(sim, *session, "load", kCalSettRefLoad, calSteps);

    session->SweepStart = kStart;
    session->SweepStop = kStop;
    session->StepsToScan = 300;
    sweepDevice(sim, *session, "r:100");

    ReflectionTraceTicks ticks;
    ticks.R = ticks.X = ticks.SWR = true;
    ASSERT_TRUE(CalcDisplayRef(*session, ticks, ChartOptions{}).ran);
    const MeasDataType& m = session->MeasData;
    double worstR = 0, worstX = 0;
    for (int i = 0; i <= session->StepsToScan; ++i) {
        EXPECT_NEAR(static_cast<double>(m.R[i]), 100, 0.5) << "point " << i << " at " << m.Freq[i] << " MHz";
        EXPECT_NEAR(static_cast<double>(m.X[i]), 0, 0.5) << "point " << i << " at " << m.Freq[i] << " MHz";
        // In a 50 Ω system 100 Ω reflects (100 - 50) / (100 + 50) = 1/3, and (1 + 1/3) / (1 - 1/3)
        // gives an SWR of 2.
        EXPECT_NEAR(static_cast<double>(m.SWR[i]), 2, 0.01) << "point " << i;
        worstR = std::max(worstR, std::fabs(static_cast<double>(m.R[i]) - 100));
        worstX = std::max(worstX, std::fabs(static_cast<double>(m.X[i])));
    }
    RecordProperty("worst_R_error_ohm", std::to_string(worstR));
    RecordProperty("worst_X_error_ohm", std::to_string(worstX));

    // The same readings taken as if the bridge were ideal are visibly wrong: the correction matters.
    auto raw = Session::create();
    raw->SweepStart = kStart;
    raw->SweepStop = kStop;
    raw->StepsToScan = session->StepsToScan;
    raw->MeasData.ReIm = m.ReIm;
    for (int k = 0; k <= calSteps; ++k) raw->RefCal.Freq[k] = session->RefCal.Freq[k];
    const double scale = std::abs(static_cast<double>(session->RefCal.OpenReIm[0][0]));
    for (int k = 0; k <= calSteps; ++k) {
        // An ideal bridge reads open and short as equal and opposite values, hence +scale and
        // -scale at every frequency. Taking scale from the first measured open keeps the table in
        // the units of the readings.
        raw->RefCal.OpenReIm[0][k] = static_cast<float>(scale);
        raw->RefCal.ShortReIm[0][k] = static_cast<float>(-scale);
    }
    CalcDisplayRef(*raw, ticks, ChartOptions{});
    double worstUncorrected = 0;
    for (int i = 0; i <= raw->StepsToScan; ++i)
        worstUncorrected = std::max(worstUncorrected, std::fabs(static_cast<double>(raw->MeasData.R[i]) - 100));
    // One point more than 10 Ω off is enough, twenty times the 0.5 Ω allowed after correction.
    EXPECT_GT(worstUncorrected, 10);
}

}  // namespace
}  // namespace corvane

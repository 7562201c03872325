// The demo's start-up calibration of the simulated instrument: measured, saved and made active only
// when the mode has no set file yet, correct for the simulator's own readings, and nothing written
// when an answer stops short.

#include "app/desktop/sim_auto_calibration.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <complex>
#include <memory>

#include "calibration/cal_acquisition.h"
#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "calibration/cal_startup.h"
#include "core/app_paths.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/protocol.h"
#include "sim/sim_instrument.h"

namespace corvane {
namespace {

// Turns a raw reading m at step k into a reflection coefficient, using the open, short and load
// readings as those of +1, -1 and 0. The load reading is the offset, e11 is the source match found
// from the asymmetry of open and short about the load, and (o - l) * (1 - e11) is the tracking.
// With o = 1, sh = -1 and l = 0, e11 is 0 and m comes back unchanged. Open and short must differ,
// or the division fails. Row 0 of each array is the real part, row 1 the imaginary part.
std::complex<double> correct(const RefCalibType& cal, int k, std::complex<double> m) {
    const std::complex<double> o(cal.OpenReIm[0][k], cal.OpenReIm[1][k]);
    const std::complex<double> sh(cal.ShortReIm[0][k], cal.ShortReIm[1][k]);
    const std::complex<double> l(cal.LoadReIm[0][k], cal.LoadReIm[1][k]);
    const std::complex<double> e11 = (o + sh - 2.0 * l) / (o - sh);
    const std::complex<double> x = m - l;
    return x / ((o - l) * (1.0 - e11) + e11 * x);
}

// A data folder of its own, a session as the start-up finds it and the simulated instrument.
class SimAutoCalibration : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Must stay above paths, whose initialiser calls dir.path(); members are initialised in order
    // of declaration. Each test gets a new fixture and so starts with no set file.
    QTemporaryDir dir;
    const AppPaths paths = AppPaths::inDirectory(dir.path());
    std::unique_ptr<Session> s = Session::create();
    SimInstrument sim;
    QString error;
};

// Follows one reflection calibration from measurement to file to use, then calls the function
// again to see that an existing file stops it.
TEST_F(SimAutoCalibration, MeasuresSavesAndActivatesASetOnlyWhenNoFileExists) {
    ASSERT_TRUE(sim.setDevice(QStringLiteral("r:100"), &error));

    const Result<SimCalOutcome> first = calibrateSimulatorIfNeeded(*s, paths, sim, CalKind::Reflection);
    ASSERT_TRUE(first.ok()) << first.error().toStdString();
    ASSERT_EQ(*first, SimCalOutcome::Calibrated);
    EXPECT_EQ(sim.device().name, QStringLiteral("r:100")) << "the chosen device is restored";
    EXPECT_EQ(s->CalibStepsR, 2000);
    const QString file = calFilePath(paths.calibrationDir(), CalKind::Reflection);
    ASSERT_EQ(countSets(file, CalKind::Reflection), 1);
    // A separate session is loaded from the file, so the checks below concern what was saved and
    // not what is in memory.
    auto back = Session::create();
    ASSERT_TRUE(LoadCalibRef(file, 0, back->RefCal).ok());
    EXPECT_EQ(back->RefCal.Header.Comment, QStringLiteral("Simulator calibration 0.01-200 MHz"));
    EXPECT_EQ(back->RefCal.Header.Mode, 1);
    EXPECT_EQ(back->RefCal.Header.Steps, 2000);
    EXPECT_EQ(back->RefCal.Header.Start, 0.01L);
    EXPECT_EQ(back->RefCal.Header.Stop, 200.0L);
    // 2000 steps give 2001 points, so index 2000 is the stop frequency. The points are compared
    // with a tolerance, unlike the header's limits.
    EXPECT_NEAR(back->RefCal.Freq[2000], 200.0f, 1e-3);
    // The session passed in holds the same set, which shows it was made active as well as saved.
    EXPECT_EQ(s->RefCal.Header.Comment, back->RefCal.Header.Comment);

    // The set corrects the simulator's own readings: the 100 ohm resistor reads Γ = 1/3.
    for (int k : {0, 1000, 2000}) {
        // First, middle and last point. In a 50 ohm system the expected value is (100 - 50) / (100
        // + 50) = 1/3, with no imaginary part.
        const double f = back->RefCal.Freq[k];
        // The set's frequency is scaled by the ratio of the simulator's clock to the nominal one
        // before the model is asked; without it the reading would belong to a slightly different
        // frequency than the set's point.
        const std::complex<double> m = sim.modelReading(1, f * kDefaultSimClockMHz / kNominalClockMHz);
        const std::complex<double> g = correct(back->RefCal, k, m);
        EXPECT_NEAR(g.real(), 1.0 / 3.0, 2e-3) << k;
        EXPECT_NEAR(g.imag(), 0.0, 2e-3) << k;
    }

    const qint64 size = QFileInfo(file).size();
    // The fallback is the outcome not expected, so an error fails the check too instead of passing
    // as NotNeeded.
    EXPECT_EQ(calibrateSimulatorIfNeeded(*s, paths, sim, CalKind::Reflection).valueOr(SimCalOutcome::Calibrated),
              SimCalOutcome::NotNeeded);
    // An unchanged size shows that no second set was appended.
    EXPECT_EQ(QFileInfo(file).size(), size);
}

TEST_F(SimAutoCalibration, TheTransmissionSetMeasuresTheOpenPortsAndAThroughAndCorrectsAnAttenuator) {
    ASSERT_TRUE(sim.setDevice(QStringLiteral("atten:6"), &error));

    const Result<SimCalOutcome> first = calibrateSimulatorIfNeeded(*s, paths, sim, CalKind::Transmission);
    ASSERT_TRUE(first.ok()) << first.error().toStdString();
    ASSERT_EQ(*first, SimCalOutcome::Calibrated);
    EXPECT_EQ(sim.device().name, QStringLiteral("atten:6"));
    EXPECT_EQ(s->CalibStepsT, 2000);
    // Calibrating one mode must not create the other mode's file, or that mode would later count
    // as calibrated.
    EXPECT_FALSE(QFile::exists(calFilePath(paths.calibrationDir(), CalKind::Reflection)));
    const QString file = calFilePath(paths.calibrationDir(), CalKind::Transmission);
    auto back = Session::create();
    ASSERT_TRUE(LoadcalibTra(file, 0, back->TraCal).ok());
    EXPECT_EQ(back->TraCal.Header.Comment, kSimulatorCalComment);
    EXPECT_EQ(back->TraCal.Header.Mode, calibrationMode(CalKind::Transmission, false));
    EXPECT_EQ(back->TraCal.Header.Steps, 2000);

    // Through minus open is the full path: the 6 dB attenuator reads half of it in amplitude.
    const TraCalibType& cal = back->TraCal;
    for (int k : {0, 1000, 2000}) {
        const double f = cal.Freq[k];
        const std::complex<double> m = sim.modelReading(kModeTransmission, f * kDefaultSimClockMHz / kNominalClockMHz);
        const std::complex<double> open(cal.OpenReIm[0][k], cal.OpenReIm[1][k]);
        const std::complex<double> through(cal.ThroughReIm[0][k], cal.ThroughReIm[1][k]);
        // Subtracting the open reading removes what arrives without a path between the ports, and
        // dividing by the through leaves the device alone. Half the amplitude is 20 * log10(0.5) =
        // -6.02 dB, inside the 0.1 dB tolerance.
        EXPECT_NEAR(20.0 * std::log10(std::abs((m - open) / (through - open))), -6.0, 0.1) << k;
    }
    EXPECT_EQ(calibrateSimulatorIfNeeded(*s, paths, sim, CalKind::Transmission).valueOr(SimCalOutcome::Calibrated),
              SimCalOutcome::NotNeeded);
}

TEST_F(SimAutoCalibration, StartUpThenLoadsTheSimulatorSetWithoutTheDefaultSetMessage) {
    // Here the fallback is NotNeeded, so a failed calibration cannot pass as Calibrated.
    ASSERT_EQ(calibrateSimulatorIfNeeded(*s, paths, sim, CalKind::Reflection).valueOr(SimCalOutcome::NotNeeded),
              SimCalOutcome::Calibrated);
    RecordingMessages messages;
    // The fixture's session already holds the set in memory; a new one can only get it from the
    // file.
    auto fresh = Session::create();  // as the start-up finds it
    const CalStartupOutcome outcome = loadCalibrationAtStartup(*fresh, messages, paths.calibrationDir(), true);
    EXPECT_TRUE(outcome.refFromFile);
    EXPECT_FALSE(messages.shown.contains(QString::fromLatin1(kNoRefFileMessage)));
    EXPECT_EQ(fresh->RefCal.Header.Comment, kSimulatorCalComment);
    EXPECT_EQ(fresh->CalibStepsR, CalibSteps);
}

TEST_F(SimAutoCalibration, AnIncompleteAnswerWritesNothing) {
    // A marker in the active set: it must still be there after the failure.
    s->RefCal.OpenReIm[0][0] = 5;
    SimFaults faults;
    // Cuts the answer off during the first standard, as the error text about the open sweep
    // confirms below.
    faults.stopAfterBytes = 1000;
    sim.setFaults(faults);
    const Result<SimCalOutcome> failed = calibrateSimulatorIfNeeded(*s, paths, sim, CalKind::Reflection);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().startsWith("The simulated instrument answered the open calibration sweep with"))
        << failed.error().toStdString();
    EXPECT_FALSE(QFile::exists(calFilePath(paths.calibrationDir(), CalKind::Reflection)));
    // The readings taken before the failure must not reach the session, so the old set stays
    // usable.
    EXPECT_EQ(s->RefCal.OpenReIm[0][0], 5.0f);
}

}  // namespace
}  // namespace corvane

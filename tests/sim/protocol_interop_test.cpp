// The PC's command encoders and answer decoder against the simulated instrument: every command the
// program sends is understood, and what the program decodes is what the instrument meant.

#include <gtest/gtest.h>

#include <cstring>

#include "link/protocol.h"
#include "sim/sim_instrument.h"

namespace corvane {
namespace {

// Concatenates the encoded lines so that the simulator gets a whole command in one feed, in the
// order the encoder produced them.
QByteArray joined(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines) out += l;
    return out;
}

TEST(SimProtocolInterop, DecodedSweepsEqualTheInstrumentsReadings) {
    struct Case {
        int mode;
        int steps;
        double start, stop;
    };
    const Case cases[] = {
        {1, 800, 0.01, 200}, {0, 800, 0.01, 200}, {1, 50, 14, 14.4}, {7, 800, 10, 1500}, {6, 333, 100, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto session = Session::create();
        // The encoder works with the nominal 520 MHz clock, so the points are compared with the
        // simulator's nominal frequencies and not with its real ones.
        const protocol::CommandLines command = protocol::sweepCommand(c.mode, c.steps, c.start, c.stop, 520.0L);
        ASSERT_TRUE(command.ok()) << command.error().toStdString();
        SimInstrument sim;
        const QByteArray answer = sim.feed(joined(*command));
        // This must stop the test before the copy below, which takes its byte count from the
        // answer. Mode 1 with 800 steps gives 801 points of 8 bytes, 6408 in all.
        ASSERT_EQ(answer.size(), protocol::expectedAnswerLength(c.mode, c.steps));

        std::memcpy(session->tmpRaw.data(), answer.constData(), size_t(answer.size()));
        protocol::buildRawData(session->tmpRaw, uint32_t(answer.size()), session->RawData);
        ASSERT_TRUE(protocol::decodeSweep(session->RawData, c.mode, c.steps, c.start, c.stop, session->MeasData).ok());
        const SimSweep& s = sim.lastSweep();
        ASSERT_EQ(s.points, c.steps + 1);
        const double span = c.stop - c.start;
        for (int i = 0; i <= c.steps; ++i) {
            // The decoded values are single precision, so the reading is narrowed in the same way
            // and then compared exactly; a tolerance would hide a wrong low bit.
            ASSERT_EQ(session->MeasData.ReIm[0][i], float(s.readings[i].real())) << "point " << i;
            ASSERT_EQ(session->MeasData.ReIm[1][i], float(s.readings[i].imag())) << "point " << i;
            // The program files each point where the instrument's nominal DDS put it, within the
            // truncation of the start and step words (one word, 0.12 Hz, per step) and the single
            // precision of the step word.
            const double wordMHz = 520.0 / 4294967296.0;
            // The error grows with the index because a truncated step is added once per point. For
            // 0.01 to 200 MHz in 800 steps one step may be off by about 1.36e-7 MHz, so the last
            // point is allowed 802 times that, about 109 Hz.
            const double tolerance = (i + 2) * (wordMHz + 6e-8 * span / (c.steps + 1));
            ASSERT_NEAR(session->MeasData.Freq[i], s.nominalFreqMHz[i], tolerance) << "point " << i;
        }
    }
}

TEST(SimProtocolInterop, CalibrationSweepsEndAtTheStopFrequency) {
    for (int mode : {1, 0, 7, 6}) {
        SCOPED_TRACE(mode);
        const protocol::CommandLines command = protocol::calibrationSweepCommand(mode, 100, 1.0L, 30.0L, 520.0L);
        ASSERT_TRUE(command.ok()) << command.error().toStdString();
        SimInstrument sim;
        const QByteArray answer = sim.feed(joined(*command));
        EXPECT_EQ(answer.size(), 101 * protocol::bytesPerPoint(mode));
        ASSERT_EQ(sim.lastSweep().points, 101);
        // 100 steps give points 0 to 100, so the last lies on the stop frequency and point 50 on
        // the middle, 1 + 29 / 2 = 15.5 MHz. The 100 Hz allowance covers the truncation of 100
        // steps at 0.12 Hz each.
        EXPECT_NEAR(sim.lastSweep().nominalFreqMHz[100], 30.0, 1e-4);
        EXPECT_NEAR(sim.lastSweep().nominalFreqMHz[50], 15.5, 1e-4);
        EXPECT_EQ(sim.lastSweep().framing, mode >= 6 ? SweepFraming::ExtenderCalibration : SweepFraming::Normal);
    }
}

TEST(SimProtocolInterop, GeneratorDdsAndInformationCommands) {
    SimInstrument sim;
    const auto word = protocol::generatorTuningWord(10.0L, 520.0L);
    ASSERT_TRUE(word.has_value());
    EXPECT_TRUE(
        sim.feed(joined(protocol::generatorCommand(*word, *word, protocol::phaseWord(-90), protocol::powerCode(3),
                                                   protocol::kFullAmplitudeWord, protocol::kFullAmplitudeWord)))
            .isEmpty());
    EXPECT_TRUE(sim.generator().running);
    // 12288 is three quarters of 16384, so -90 degrees is sent as the equivalent 270 and no
    // negative number goes onto the line.
    EXPECT_EQ(sim.generator().phaseWord, 12288);
    EXPECT_EQ(sim.generator().powerCode, 0);
    // The real output is off by the clock error, as a counter would show.
    EXPECT_NEAR(sim.generator().realFreqDutMHz, 10.0 * 520.0026 / 520.0, 1e-6);
    EXPECT_TRUE(sim.feed(protocol::stopCommand()).isEmpty());
    EXPECT_FALSE(sim.generator().running);

    const auto ddsWord = protocol::ddsCalibrationWord(100.0L, 520.0L);
    ASSERT_TRUE(ddsWord.has_value());
    sim.feed(joined(protocol::ddsTestFrequencyCommand(*ddsWord)));
    EXPECT_TRUE(sim.generator().running);
    EXPECT_EQ(sim.generator().amplitudeDet, 255);
    sim.feed(protocol::ddsCloseCommand());
    EXPECT_FALSE(sim.generator().running);

    const QByteArray firmware = sim.feed(protocol::firmwareQuery());
    // The length is checked first, so that the text decoder gets a complete answer.
    ASSERT_EQ(firmware.size(), protocol::kFirmwareAnswerLength);
    EXPECT_EQ(protocol::decodeFirmwareText(firmware), sim.config().firmware);
    // The voltage travels as a count of 6/1024 V, so the decoded value may differ from the
    // configured one by up to one count, about 6 mV.
    EXPECT_NEAR(protocol::decodeBatteryVoltage(sim.feed(protocol::batteryQuery())), sim.config().batteryVolts,
                6.0 / 1024);
}

}  // namespace
}  // namespace corvane

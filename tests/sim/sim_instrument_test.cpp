// The simulated instrument's side of the line protocol: framing, answers and their byte counts,
// generator and queries, robustness against bad lines, and fault injection.

#include "sim/sim_instrument.h"

#include <gtest/gtest.h>

#include <random>

#include "sim/bridge_model.h"
#include "sim/sim_bench.h"
#include "sim_test_support.h"
#include "support/qt_test_env.h"

namespace corvane {
namespace {

using namespace simtest;

// Builds an instrument with a fixed seed, so two of them given the same commands answer with the
// same bytes. Noise is not turned off here; tests that compare repeated sweeps of one instrument
// call setNoise(0) themselves.
SimInstrument quietInstrument(const char* device = "antenna:14.2") {
    SimConfig config;
    config.dut = QString::fromLatin1(device);
    config.seed = 5;
    return SimInstrument(config);
}

TEST(SimProtocol, SweepAnswersHaveTheByteCountOfTheirMode) {
    struct Case {
        const char* what;
        QByteArray command;
        int bytes;
        bool extender;
        SweepFraming framing;
    };
    // The counts are points times 8 bytes, or times 4 with the extender: 2001 points make 16008 or
    // 8004. The one-point and largest sweeps mark the two ends of the accepted range.
    const Case cases[] = {
        {"reflection 800 steps", lines({1, 82595, 0, 801, 2062207}), 6408, false, SweepFraming::Normal},
        {"transmission 800 steps", lines({0, 82595, 0, 801, 2062207}), 6408, false, SweepFraming::Normal},
        {"reflection extender", lines({7, 1000, 20000000, 801, 0}), 3204, true, SweepFraming::Normal},
        {"transmission extender", lines({6, 1000, 20000000, 801, 0}), 3204, true, SweepFraming::Normal},
        {"calibration 2000 steps", normalSweep(1, 0.01, 200, 2001), 16008, false, SweepFraming::Normal},
        {"calibration extender", extenderCalibrationSweep(7, 0.01, 200, 2001), 8004, true,
         SweepFraming::ExtenderCalibration},
        {"one point", lines({1, 1000000, 0, 1, 0}), 8, false, SweepFraming::Normal},
        {"largest sweep", lines({1, 1000000, 0, kMaxSweepPoints, 10}), 8 * kMaxSweepPoints, false,
         SweepFraming::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh instrument for each case, so that the sweep counter below must read exactly 1.
        SimInstrument sim = quietInstrument();
        const QByteArray answer = sim.feed(c.command);
        EXPECT_EQ(answer.size(), c.bytes);
        EXPECT_EQ(sim.lastSweep().extender, c.extender);
        EXPECT_EQ(sim.lastSweep().framing, c.framing);
        EXPECT_EQ(sim.sweepsAnswered(), 1);
        // The answer decodes, as the PC decodes it, to exactly the instrument's own readings.
        const QVector<std::complex<double>> decoded = decode(answer, c.extender);
        ASSERT_EQ(decoded.size(), sim.lastSweep().points);
        EXPECT_EQ(decoded, sim.lastSweep().readings);
        // Compares the raw words too, so a mistake that the decoding to complex values happened to
        // cancel would still be seen.
        EXPECT_EQ(wordsOf(answer), sim.lastSweep().words);
    }
}

TEST(SimProtocol, PointsLieWhereTheSenderFilesThem) {
    SimInstrument sim = quietInstrument();
    // Normal modes: tuning word start + i·step at the nominal clock.
    sim.feed(lines({1, 82595, 0, 801, 2062207}));
    // Read before the next feed, because lastSweep describes the latest sweep. With these words
    // point 800 lies near 199.75 MHz and not at 200, as the step is the span divided by 801
    // points.
    const SimSweep& normal = sim.lastSweep();
    for (int i : {0, 1, 400, 800})
        EXPECT_DOUBLE_EQ(normal.nominalFreqMHz[i], (82595.0 + i * 2062207.0) * 520.0 / 4294967296.0);
    // Extender, main window's framing: the span divided by the number of points.
    sim.feed(extenderSweep(7, 100, 200, 100));
    // 100 points across 100 MHz give steps of 1 MHz, so the last one, number 99, lies at 199 and
    // the stop frequency is not reached.
    EXPECT_NEAR(sim.lastSweep().nominalFreqMHz[99], 199.0, 1e-9);
    // Extender, calibration framing: the span divided by the number of steps, last point at stop.
    sim.feed(extenderCalibrationSweep(7, 100, 200, 101));
    // 101 points mean 100 steps of 1 MHz, so point 50 falls on 150 and point 100 on the stop
    // frequency.
    EXPECT_EQ(sim.lastSweep().points, 101);
    EXPECT_NEAR(sim.lastSweep().nominalFreqMHz[100], 200.0, 1e-9);
    EXPECT_NEAR(sim.lastSweep().nominalFreqMHz[50], 150.0, 1e-9);
}

TEST(SimProtocol, LinesMayArriveInAnyChunks) {
    // Two commands in one chunk: a single feed must return both answers, one after the other.
    const QByteArray command = lines({1, 82595, 0, 101, 2062207}) + lines({9});
    SimInstrument whole = quietInstrument();
    const QByteArray expected = whole.feed(command);
    SimInstrument bytewise = quietInstrument();
    QByteArray answer;
    // With single bytes nearly all calls return nothing, and the answer comes from the call that
    // delivers the last carriage return of a command. Summed up, it must equal the answer to the
    // undivided input.
    for (char c : command) answer += bytewise.feed(QByteArray(1, c));
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(answer.size(), 8 * 101 + 28);
}

TEST(SimProtocol, GeneratorAndStopCommandsAreTakenSilently) {
    SimInstrument sim = quietInstrument();
    // A round clock makes the words easy to check: 107374182 × 400 / 2^32 is 10 MHz and half that
    // word is 5 MHz.
    sim.setClockMHz(400.0);
    // After the 2 come the DUT word, the detector word, phase and power code, then the amplitudes
    // in the opposite order, detector before DUT. The different values in this line would reveal a
    // swap.
    EXPECT_TRUE(sim.feed(lines({2, 107374182, 53687091, 4096, 3, 1023, 512})).isEmpty());
    const SimGenerator& g = sim.generator();
    EXPECT_TRUE(g.running);
    EXPECT_EQ(g.wordDut, 107374182u);
    EXPECT_EQ(g.wordDet, 53687091u);
    EXPECT_EQ(g.phaseWord, 4096);
    EXPECT_EQ(g.powerCode, 3);
    EXPECT_EQ(g.amplitudeDet, 1023);
    EXPECT_EQ(g.amplitudeDut, 512);
    EXPECT_NEAR(g.realFreqDutMHz, 10.0, 1e-6);
    EXPECT_NEAR(g.realFreqDetMHz, 5.0, 1e-6);

    EXPECT_TRUE(sim.feed(lines({99})).isEmpty());
    EXPECT_FALSE(sim.generator().running);
    // The DDS window's close string has no leading blank; it is the same command.
    sim.feed(lines({2, 1, 1, 0, 2, 255, 255}));
    EXPECT_TRUE(sim.generator().running);
    EXPECT_TRUE(sim.feed("99\r").isEmpty());
    EXPECT_FALSE(sim.generator().running);
    // Lines are recorded as received, without the carriage return but with any leading blank, so
    // the two forms stay distinguishable here although both are understood.
    EXPECT_EQ(sim.receivedLines().last(), QStringLiteral("99"));
    EXPECT_EQ(sim.receivedLines().first(), QStringLiteral(" 2"));
    // A sweep takes the DDS over from the generator.
    sim.feed(lines({2, 1, 1, 0, 2, 255, 255}));
    // Two points of 8 bytes; the sweep is answered although the generator was running, and it
    // leaves the generator off.
    EXPECT_EQ(sim.feed(lines({1, 82595, 0, 2, 1000})).size(), 16);
    EXPECT_FALSE(sim.generator().running);
}

TEST(SimBench, CounterAndReceiverFollowTheDutOutputAtTheRealClock) {
    SimInstrument sim = quietInstrument();  // real clock 520.0026 MHz
    // With the generator off the reading is empty rather than zero, so it must be tested before it
    // is used.
    EXPECT_FALSE(sim.counterReadingHz());
    EXPECT_EQ(counterReadoutText(sim), QStringLiteral("Frequency counter (DUT output): no signal"));
    EXPECT_EQ(receiverReadoutText(sim, 10), QStringLiteral("Receiver at 10.000000 MHz: no signal"));

    // The word of 100 MHz at the nominal 520 MHz runs 5 ppm high.
    sim.feed(lines({2, 825955249, 1, 0, 2, 255, 255}));
    ASSERT_TRUE(sim.counterReadingHz());
    // 100 MHz × 520.0026 / 520 is 100000500 Hz. The fraction lost in the tuning word is worth
    // about 0.03 Hz, so the exact match relies on a reading in whole hertz.
    EXPECT_EQ(*sim.counterReadingHz(), 100000500.0);
    EXPECT_EQ(counterReadoutText(sim), QStringLiteral("Frequency counter (DUT output): 100.000500 MHz"));

    struct Case {
        uint32_t word;
        const char* heard;
    };
    // At 10 MHz one word is 0.121 Hz; the nominal word is 50 Hz high at the real clock.
    const Case cases[] = {
        {82595524, "beat note of 50 Hz"},
        {82595524 - 413, "zero beat"},
        {82595524 - 402, "beat note of 1 Hz"},  // 1.22 Hz
        {82595524 + 30000, "no beat note (the signal is more than 3 kHz away)"},
    };
    for (const Case& c : cases) {
        sim.feed(lines({2, c.word, c.word, 0, 3, 255, 255}));
        EXPECT_EQ(receiverReadoutText(sim, 10), QStringLiteral("Receiver at 10.000000 MHz: ") + c.heard) << c.word;
        // The yes-or-no answer and the text must agree in each of the cases, including the one
        // that is just 1 Hz away.
        EXPECT_EQ(hearsZeroBeat(sim, 10), QLatin1String(c.heard) == QLatin1String("zero beat")) << c.word;
    }
    sim.feed(lines({99}));
    // Once the generator is stopped there is no beat at all, which is different from a beat of
    // zero.
    EXPECT_FALSE(sim.beatHz(10));
}

TEST(SimProtocol, FirmwareAndBatteryQueries) {
    SimConfig config;
    config.firmware = QStringLiteral("Test fw 2.1");
    config.batteryVolts = 3.0;
    SimInstrument sim(config);
    const QByteArray firmware = sim.feed(lines({9}));
    ASSERT_EQ(firmware.size(), kFirmwareTextBytes);
    EXPECT_EQ(firmware.left(11), QByteArray("Test fw 2.1"));
    // A short text is filled up with zero bytes, because the PC waits for a fixed number of bytes
    // and not for a terminator.
    EXPECT_EQ(firmware.mid(11), QByteArray(kFirmwareTextBytes - 11, '\0'));

    const QByteArray battery = sim.feed(lines({8}));
    // The low byte comes first, so 00 02 is 0x0200 = 512.
    EXPECT_EQ(battery, QByteArray::fromHex("0002"));  // 512 · 6 / 1024 = 3.0 V

    // A text longer than the answer is cut to 28 bytes with no terminator.
    config.firmware = QString(40, QLatin1Char('x'));
    SimInstrument longText(config);
    // With no zero byte in the answer, a reader has to go by the length and cannot treat it as a C
    // string.
    EXPECT_EQ(longText.feed(lines({9})), QByteArray(kFirmwareTextBytes, 'x'));
}

TEST(SimProtocol, BadLinesAreIgnoredAndDoNotDerailTheNextCommand) {
    struct Case {
        const char* what;
        QByteArray noise;
    };
    // A bad value must abandon the command it belongs to and not just be skipped; after 1, 82595
    // and abc a parser that skipped it would still be waiting for three values. The two bad point
    // counts arrive in complete commands and are refused as a whole.
    const Case cases[] = {
        {"unknown command", lines({5}) + lines({123})},
        {"text in a sweep", lines({1, 82595}) + " abc\r"},
        {"negative value", lines({1, 82595}) + " -3\r"},
        {"value beyond 32 bits", lines({1}) + " 4294967296\r"},
        {"runaway line", lines({1}) + QByteArray(500, '7') + '\r'},
        {"empty lines", QByteArray("\r\r \r")},
        {"zero points", lines({1, 82595, 0, 0, 100})},
        {"too many points", lines({1, 82595, 0, kMaxSweepPoints + 1, 100})},
        {"half a generator command, then garbage", lines({2, 1, 1}) + "zz\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimInstrument sim = quietInstrument();
        EXPECT_TRUE(sim.feed(c.noise).isEmpty());
        EXPECT_EQ(sim.sweepsAnswered(), 0);
        EXPECT_FALSE(sim.commandInProgress());
        // A good sweep on the same instrument shows that nothing of the noise was kept: 11 points
        // × 8 bytes = 88.
        EXPECT_EQ(sim.feed(lines({1, 82595, 0, 11, 2062207})).size(), 88);
    }
}

TEST(SimProtocol, AHalfSentCommandIsForgottenOnReset) {
    SimInstrument sim = quietInstrument();
    // The last piece has no carriage return, so the parser holds two finished values and an
    // unfinished line at this point.
    EXPECT_TRUE(sim.feed(lines({1, 82595}) + " 80").isEmpty());
    EXPECT_TRUE(sim.commandInProgress());
    sim.resetParser();  // what the transport does after a silence mid-command, or on a new line
    EXPECT_FALSE(sim.commandInProgress());
    EXPECT_EQ(sim.feed(lines({1, 82595, 0, 11, 2062207})).size(), 88);
    // The reset has to drop the unfinished text as well as the values, or the leftover 80 would
    // run into the first line of the new command.
    EXPECT_EQ(sim.lastSweep().lineValues, (QVector<int64_t>{1, 82595, 0, 11, 2062207}));
}

TEST(SimProtocol, DeviceSwitchTakesEffectAndARefusedNameChangesNothing) {
    SimInstrument sim = quietInstrument("open");
    // Without noise the same device answers the same command with the same bytes, which the
    // comparisons below depend on.
    sim.setNoise(0);
    const QByteArray command = lines({1, 82595, 0, 5, 2062207});
    const QByteArray open = sim.feed(command);
    QString error;
    EXPECT_FALSE(sim.setDevice(QStringLiteral("resistor:5"), &error));
    // The refusal names the accepted forms, so the user can correct the entry from the message
    // alone.
    EXPECT_TRUE(error.contains(QStringLiteral("r:OHMS")));
    EXPECT_EQ(sim.device().kind, DutKind::Open);
    EXPECT_EQ(sim.feed(command), open);
    ASSERT_TRUE(sim.setDevice(QStringLiteral("short"), &error));
    EXPECT_EQ(sim.config().dut, QStringLiteral("short"));
    EXPECT_NE(sim.feed(command), open);

    SimConfig bad;
    bad.dut = QStringLiteral("nonsense");
    // A whole configuration with a bad device name is refused like a single name: the short
    // connected before stays.
    EXPECT_FALSE(sim.setConfig(bad, &error));
    EXPECT_EQ(sim.device().kind, DutKind::Short);
}

TEST(SimFaultInjection, EachFaultShapesTheAnswer) {
    const QByteArray sweep = lines({1, 82595, 0, 801, 2062207});
    struct Case {
        const char* what;
        SimFaults faults;
        int firstAnswer;
        int secondAnswer;  // a firmware query after the sweep
        bool close;
    };
    SimFaults stop;
    stop.stopAfterBytes = 100;
    SimFaults extra;
    extra.extraBytes = 7;
    SimFaults stall;
    stall.stall = true;
    SimFaults closing;
    closing.closeAfterBytes = 6410;
    SimFaults closeAtOnce;
    // Zero is a real limit meaning close before the first byte, so it cannot also stand for no
    // fault.
    closeAtOnce.closeAfterBytes = 0;
    // The second answer tells how the limits count. The 100 bytes are not used up by the sweep,
    // since the query still gets all 28; the extra bytes come with both answers; the closing limit
    // runs across answers, so after 6408 bytes 2 of the 6410 remain.
    const Case cases[] = {
        {"none", SimFaults(), 6408, 28, false},
        {"stop after 100", stop, 100, 28, false},
        {"7 extra bytes", extra, 6415, 35, false},
        {"stall", stall, 0, 0, false},
        {"close after 6410 bytes", closing, 6408, 2, true},
        {"close at once", closeAtOnce, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimInstrument sim = quietInstrument();
        sim.setFaults(c.faults);
        EXPECT_EQ(sim.feed(sweep).size(), c.firstAnswer);
        EXPECT_EQ(sim.feed(lines({9})).size(), c.secondAnswer);
        EXPECT_EQ(sim.closeRequested(), c.close);
        // The instrument heard every line whatever it answered.
        EXPECT_EQ(sim.receivedLines().size(), 6);
        if (c.close) {
            EXPECT_TRUE(sim.feed(lines({9})).isEmpty());  // nothing after the hang-up
            // Stands for the transport opening the line again, and clears the request to close.
            sim.lineReopened();
            EXPECT_FALSE(sim.closeRequested());
        }
    }
}

TEST(SimFaultInjection, GarbageKeepsTheLengthButNotTheSamples) {
    const QByteArray sweep = lines({1, 82595, 0, 801, 2062207});
    SimInstrument clean = quietInstrument();
    SimInstrument noisy = quietInstrument();
    SimFaults faults;
    faults.garbage = true;
    noisy.setFaults(faults);
    const QByteArray good = clean.feed(sweep);
    const QByteArray bad = noisy.feed(sweep);
    ASSERT_EQ(bad.size(), good.size());
    int same = 0;
    // Counts the positions where both answers have the same byte. Unrelated random bytes agree
    // about once in 256, some 25 times in 6408, so the limit of 320 leaves ample room for chance.
    for (qsizetype i = 0; i < bad.size(); ++i) same += bad[i] == good[i];
    EXPECT_LT(same, bad.size() / 20);
    // What the instrument meant to send stays available for comparison.
    EXPECT_EQ(noisy.lastSweep().words, clean.lastSweep().words);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// A storm of random lines, values and bytes in random chunks: the instrument never answers more than
// one whole sweep per line, and once the half-received command is forgotten it answers as before.
TEST(SimProtocol, RandomInputNeverDerailsTheInstrumentBeyondAReset) {
    SimInstrument sim = quietInstrument();
    // A fixed seed lets a failing round be repeated.
    std::mt19937 random(99);
    // The carriage return is listed four times so that lines end often. The literal holds a zero
    // byte of its own, which is why the size is taken with sizeof and reduced by one for the
    // terminator.
    const char alphabet[] = "0123456789 \r\r\r\r-+x\n\x00\xff";
    for (int round = 0; round < 300; ++round) {
        QByteArray chunk;
        const int length = std::uniform_int_distribution<int>(0, 64)(random);
        for (int i = 0; i < length; ++i) {
            // About one pick in eight adds a complete line with a plausible value, so that whole
            // commands come together now and then and the storm gets beyond the rejection of bad
            // lines.
            if (random() % 8 == 0)
                chunk += ' ' + QByteArray::number(static_cast<qulonglong>(random() % 20000)) + '\r';
            else
                chunk += alphabet[random() % (sizeof alphabet - 1)];
        }
        // A command is completed by the end of a line, so the carriage returns limit how many
        // answers one chunk can cause; the added one keeps the limit above zero for a chunk
        // without any.
        const int lines = static_cast<int>(chunk.count('\r')) + 1;
        ASSERT_LE(sim.feed(chunk).size(), static_cast<qsizetype>(lines) * kMaxSweepPoints * 8) << round;
    }
    // The storm may stop in the middle of a line or command, and the next line would then be taken
    // as part of it.
    sim.resetParser();
    // Written out as text because the variable in the loop and the helper share the name lines;
    // these strings also show the form on the wire, a blank, the number and a carriage return.
    EXPECT_EQ(sim.feed(" 9\r").size(), kFirmwareTextBytes);
    EXPECT_EQ(sim.feed(" 1\r 82595\r 0\r 101\r 2062207\r").size(), 101 * 8);
}

TEST(SimProtocol, ATurnedDeviceAnswersWithItsOtherPort) {
    SimInstrument sim = quietInstrument("attmis:6,25,100");
    // The comparisons between sweeps need identical readings for identical conditions, so the
    // noise is off from here to the end.
    sim.setNoise(0);
    const QByteArray reflection = lines({1, 82595, 0, 5, 2062207});
    const QByteArray transmission = lines({0, 82595, 0, 5, 2062207});
    const QByteArray forward = sim.feed(reflection);
    sim.setMirrored(true);
    // The two ports of this device reflect differently, so turning it must change the answer.
    EXPECT_NE(sim.feed(reflection), forward);
    for (double f : {1.0, 14.2, 100.0}) {
        const DutSParameters s = dutSParameters(sim.device(), f);
        // Turned, reflection is read from s22 and transmission from s12. Dividing by kReadingScale
        // brings the model's value to the scale of the bridge functions, so the two can be
        // compared directly.
        EXPECT_LT(std::abs(sim.modelReading(1, f) / kReadingScale - reflectionReading(s.s22, f, false)), 1e-12);
        EXPECT_LT(std::abs(sim.modelReading(0, f) / kReadingScale - transmissionReading(s.s12, f, false)), 1e-12);
    }
    // The device stays turned when another one is connected; a symmetric one reads the same either way.
    ASSERT_TRUE(sim.setDevice(QStringLiteral("atten:6"), nullptr));
    EXPECT_TRUE(sim.mirrored());
    const QByteArray turned = sim.feed(transmission);
    sim.setMirrored(false);
    // Turning back must change nothing for a symmetric attenuator, whose transmission is the same
    // in both directions.
    EXPECT_EQ(sim.feed(transmission), turned);
}

}  // namespace
}  // namespace corvane

// corvane-cli's command line and output helpers, without a process: what each command line means
// or why it is refused, the numbered file names of repeated sweeps, and the sweep summary.

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "app/cli/cli_options.h"
#include "app/cli/cli_output.h"
#include "core/session.h"

namespace corvane {
namespace {

// Splits the line at spaces and drops empty pieces, so parse("") hands over an empty argument
// list, the case refused with "No command given.". There is no quoting: an argument that itself
// holds a space, such as a comment of two words, cannot be tested through this helper.
CliParseResult parse(const QString& line) {
    return parseCliArguments(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

TEST(CliArguments, GlobalAndSweepOptions) {
    // Options that belong to the whole tool stand before the command word and the sweep's own
    // options after it. "--interval" is accepted here because "--count" comes with it; the table
    // of refusals holds the same option alone.
    const CliParseResult r = parse(
        "--data-dir /tmp/d --simulate=r:100 --delay 20 sweep --mode transmission --start 1.5 --stop 30 --steps 200 "
        "--s1p out.s1p --csv out.csv --count 3 --interval 0.5 --json --png p.png --size 640x480");
    // An assertion rather than an expectation: after a refusal the options below would mean
    // nothing, so the test ends here and prints the parser's reason.
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const CliOptions& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.simulate);
    EXPECT_EQ(o.simulatedDevice, "r:100");
    EXPECT_EQ(o.delayMs, 20);
    EXPECT_EQ(o.command, CliCommand::Sweep);
    EXPECT_EQ(o.mode, CliMode::Transmission);
    EXPECT_EQ(o.start, 1.5);
    EXPECT_EQ(o.stop, 30.0);
    EXPECT_EQ(o.steps, 200);
    EXPECT_EQ(o.count, 3);
    EXPECT_EQ(o.intervalSeconds, 0.5);
    EXPECT_TRUE(o.json);
    // No "--layout" was given, so this is the layout that "--csv" gets by default.
    EXPECT_EQ(o.layout, CliCsvLayout::All);
    EXPECT_EQ(o.pngWidth, 640);
    EXPECT_EQ(o.pngHeight, 480);
}

// The first line gives only the file and so fixes the defaults: Kaiser, beta 6, padding 4 and
// velocity factor 0.66. The second gives each of them a value, and the three numbers all differ
// from their defaults, so an option that was read but not stored would be noticed.
TEST(CliArguments, TimeDomainOptions) {
    const CliParseResult defaults = parse("sweep --tdr t.csv");
    ASSERT_TRUE(defaults.ok()) << defaults.error.toStdString();
    EXPECT_EQ(defaults.options.tdr, "t.csv");
    EXPECT_EQ(defaults.options.tdrWindow.kind, TdWindow::Kaiser);
    EXPECT_EQ(defaults.options.tdrWindow.beta, 6.0);
    EXPECT_EQ(defaults.options.tdrPadding, 4);
    EXPECT_EQ(defaults.options.tdrVelocityFactor, 0.66);
    const CliParseResult r =
        parse("sweep --tdr t.csv --tdr-window kaiser --tdr-beta 9.5 --tdr-padding 16 --tdr-vf 0.8");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.options.tdrWindow.beta, 9.5);
    EXPECT_EQ(r.options.tdrPadding, 16);
    EXPECT_EQ(r.options.tdrVelocityFactor, 0.8);
    // Neither Hann nor rectangular is the default window, so a refused or ignored "--tdr-window"
    // would still show here although ok() is not checked first.
    EXPECT_EQ(parse("sweep --tdr t.csv --tdr-window hann").options.tdrWindow.kind, TdWindow::Hann);
    EXPECT_EQ(parse("sweep --tdr t.csv --tdr-window rectangular").options.tdrWindow.kind, TdWindow::Rectangular);
}

// If "--simulate" took the next word as its value, "sweep" would become the device and no command
// would be left. The device therefore has to be joined on, as in "--simulate=r:100"; without it
// the device name stays empty and simulation is still on.
TEST(CliArguments, SimulateTakesItsDeviceOnlyAfterAnEqualsSign) {
    const CliParseResult r = parse("--simulate sweep");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_TRUE(r.options.simulate);
    EXPECT_TRUE(r.options.simulatedDevice.isEmpty());
    EXPECT_EQ(r.options.command, CliCommand::Sweep);
}

// One option name with two shapes: the command decides whether "--stop" takes the word after it as
// a frequency or stands alone as a switch. A change to how options are read must keep both.
TEST(CliArguments, StopIsAFrequencyExceptForTheGenerator) {
    const CliParseResult sweep = parse("sweep --start 1 --stop 2");
    ASSERT_TRUE(sweep.ok());
    EXPECT_EQ(sweep.options.stop, 2.0);
    const CliParseResult gen = parse("generate --stop");
    ASSERT_TRUE(gen.ok()) << gen.error.toStdString();
    EXPECT_TRUE(gen.options.generatorStop);
    // "-90" and "-18" start with a dash like an option but have to be read as the values of
    // "--phase" and "--power".
    const CliParseResult on = parse("generate --dut 10 --det 10.5 --phase -90 --power -18");
    ASSERT_TRUE(on.ok()) << on.error.toStdString();
    EXPECT_EQ(on.options.detMHz, 10.5);
    EXPECT_EQ(on.options.phaseDegrees, -90.0);
    EXPECT_EQ(on.options.powerDbm, -18);
}

TEST(CliArguments, DdsAndPortOptions) {
    const CliParseResult set = parse("dds --set 500.5");
    ASSERT_TRUE(set.ok()) << set.error.toStdString();
    EXPECT_EQ(set.options.command, CliCommand::Dds);
    EXPECT_EQ(set.options.ddsSet, 500.5);
    // The exact comparison of 100.0005 below holds because the text and the C++ literal are both
    // rounded to the same nearest double; no arithmetic may come between them.
    const CliParseResult normal = parse("--port /dev/ttyUSB0 dds --test 100 --measured 100.0005 --clock 520 --save");
    ASSERT_TRUE(normal.ok()) << normal.error.toStdString();
    EXPECT_EQ(normal.options.ddsTest, 100.0);
    EXPECT_EQ(normal.options.ddsMeasured, 100.0005);
    EXPECT_EQ(normal.options.ddsClock, 520.0);
    EXPECT_TRUE(normal.options.ddsSave);
    EXPECT_EQ(normal.options.port, "/dev/ttyUSB0");
    const CliParseResult port = parse("port --device /dev/pts/3 --port-delay 50");
    ASSERT_TRUE(port.ok()) << port.error.toStdString();
    EXPECT_EQ(port.options.command, CliCommand::Port);
    EXPECT_EQ(port.options.portDevice, "/dev/pts/3");
    EXPECT_EQ(port.options.portDelay, 50);
    // Both commands are complete without options, unlike "s2p" or "calibrate", which are refused
    // until their required options are given.
    EXPECT_TRUE(parse("dds").ok());
    EXPECT_TRUE(parse("port").ok());
}

TEST(CliArguments, CalActions) {
    const struct {
        const char* line;
        CliCalAction action;
        // -1 stands for "no set number given". Zero cannot serve for that, since "cal use 0" names
        // a real set.
        int set;
        const char* comment;
    } cases[] = {
        {"cal list", CliCalAction::List, -1, ""},   {"cal show 2 --mode transmission", CliCalAction::Show, 2, ""},
        {"cal use 0", CliCalAction::Use, 0, ""},    {"cal delete mycal", CliCalAction::Delete, -1, "mycal"},
        {"cal purge", CliCalAction::Purge, -1, ""},
    };
    // The word after the action goes to one of two fields: "show 2" and "use 0" fill the set
    // number and leave the comment empty, while "delete mycal" fills the comment and leaves the
    // number at -1.
    for (const auto& c : cases) {
        const CliParseResult r = parse(QString::fromLatin1(c.line));
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error.toStdString();
        EXPECT_EQ(r.options.calAction, c.action) << c.line;
        EXPECT_EQ(r.options.calSet, c.set) << c.line;
        EXPECT_EQ(r.options.calComment, QString::fromLatin1(c.comment)) << c.line;
    }
}

// Many lines sit just past a limit or break a single rule, so that the reason is unambiguous: 8001
// steps against 8000, or 5 MHz through the extender, where 300 MHz would be allowed. The same-file
// check compares cleaned paths: "out/../out/a" counts as "out/a", and "./a.s1p" as "a.s1p".
// "--tdr-beta 14" without a window is judged by its range, because the default window is Kaiser
// and takes a beta.
TEST(CliArguments, RefusedWithAReason) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"", "No command given."},
        {"measure", "Unknown command \"measure\"."},
        {"sweep --out x", "sweep does not take --out."},
        {"sweep --steps 8001", "Steps in sweep cannot be more than 8000!"},
        {"sweep --steps 0", "Steps cannot be negative!"},
        {"sweep --start 1,5 --stop 30", "--start needs a number (with \".\" as decimal point), not \"1,5\"."},
        {"sweep --start 0.001 --stop 30", "The sweep must lie within 0.01 ... 200 MHz"},
        {"sweep --extender --start 5 --stop 300", "The sweep must lie within 10 ... 1500 MHz through the extender"},
        {"sweep --start 30 --stop 20", "with start below stop"},
        {"sweep --mode transmission --s1p a --ri", "--ri is for reflection"},
        {"sweep --mode transmission --zplot z.csv", "--zplot writes return loss"},
        {"sweep --mode transmission --csv a.csv --layout rho", "In transmission mode the CSV layout is \"all\""},
        {"sweep --layout rxz", "--layout goes with --csv FILE."},
        {"sweep --count 0", "--count needs a number of sweeps of 1 or more."},
        {"sweep --interval 5", "--interval goes with --count N"},
        {"sweep --png a.png --size 50x50", "--size is WIDTHxHEIGHT"},
        {"--port /dev/ttyUSB0 --simulate info", "Give either --port or --simulate, not both."},
        {"--delay 3 info", "--delay must lie within 5 ... 2000 ms."},
        {"s2p", "s2p needs --out FILE."},
        {"calibrate --start 1 --stop 30 --steps 100", "calibrate needs --comment TEXT"},
        {"calibrate --comment x --start 1 --stop 30", "calibrate needs --start MHZ, --stop MHZ and --steps N."},
        {"cal show", "cal show: wrong number of arguments."},
        {"cal use -1", "cal use needs a set number of 0 or more"},
        {"cal forget", "Unknown cal action \"forget\""},
        {"generate --dut 250 --det 10", "The generator stops at 200MHz! Please enter a new value."},
        {"generate --dut 10", "generate needs --dut MHZ and --det MHZ, or --stop."},
        {"generate --stop --dut 10", "generate --stop takes no other option."},
        {"generate --dut 10 --det 10 --power -3", "--power is 0, -6, -12 or -18 (dBm)"},
        {"generate --dut 10 --det 10 --phase 200", "--phase must lie within -180 ... 180 degrees."},
        {"info --json", "info does not take --json."},
        {"sweep --s1p", "--s1p needs a value."},
        {"sweep --s1p a.s1p --csv ./a.s1p", "--s1p and --csv name the same file \"a.s1p\"."},
        {"sweep --csv out/a --png out/../out/a", "--csv and --png name the same file"},
        {"dds --set 530", "--set must lie within 490 ... 525 MHz."},
        {"dds --set 500 --emit 100", "dds takes one of --set, --emit or --test with --measured."},
        {"dds --test 100", "dds --test MHZ goes with --measured MHZ"},
        {"dds --measured 100.0005 --save", "dds --test MHZ goes with --measured MHZ"},
        {"dds --set 500 --save", "--save goes with --test and --measured"},
        {"dds --clock 520", "--clock goes with --emit or --test."},
        {"dds --emit 250", "--emit must lie within 0.01 ... 200 MHz."},
        {"dds --test 100 --measured 100 --clock 700", "--clock must lie within 490 ... 600 MHz."},
        {"port --port-delay 4", "--port-delay must lie within 5 ... 2000 ms."},
        {"port --device", "--device needs a value."},
        {"port --set 2", "port does not take --set."},
        {"sweep --csv t.csv --tdr t.csv", "--csv and --tdr name the same file"},
        {"sweep --tdr-padding 4", "--tdr-padding goes with --tdr FILE."},
        {"sweep --tdr t --tdr-padding 3", "--tdr-padding is 1, 2, 4, 8 or 16, not 3."},
        {"sweep --tdr t --tdr-window flat", "--tdr-window is rectangular, hann or kaiser"},
        {"sweep --tdr t --tdr-beta 14", "--tdr-beta must lie within 0 ... 13."},
        {"sweep --tdr t --tdr-window hann --tdr-beta 3", "--tdr-beta goes with --tdr-window kaiser."},
        {"sweep --tdr t --tdr-vf 1.5", "--tdr-vf (the velocity factor) must lie within 0.1 ... 1."},
        {"sweep --mode transmission --tdr t", "--tdr is the time domain of a reflection"},
        {"sweep --tdr", "--tdr needs a value."},
    };
    // Expectations only, so one wrong message does not hide the results of the lines after it.
    for (const auto& c : cases) {
        const CliParseResult r = parse(QString::fromLatin1(c.line));
        EXPECT_FALSE(r.ok()) << c.line;
        // The table may hold just a part of the message, for instance "with start below stop", so
        // wording around that part can change without breaking the test.
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.reason))) << c.line << ": " << r.error.toStdString();
        // Whatever the reason, the message closes by pointing to the help; a new refusal has to go
        // through the same ending.
        EXPECT_TRUE(r.error.endsWith("for the commands and their options.")) << c.line;
    }
}

// The seed is the largest unsigned 32-bit number, 4294967295. One more is refused in the table
// below instead of wrapping round to 0, and so is -1 instead of becoming the largest value.
TEST(CliArguments, AveragingLimitsAndTheSimulatorsNoise) {
    const CliParseResult r =
        parse("--simulate=filter:10.7,0.5 --noise 40 --seed 4294967295 sweep --average 16 --limits mask.txt");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.options.noise, 40.0);
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.average, 16);
    EXPECT_EQ(r.options.limits, "mask.txt");
    // An average of 1 is the lowest number "--average" accepts, so the default equals a value that
    // can also be typed.
    const CliParseResult plain = parse("sweep");
    EXPECT_EQ(plain.options.average, 1);
    EXPECT_FALSE(plain.options.noise);
    EXPECT_FALSE(plain.options.seed);
    // The averages 0 and 101 lie just outside 1 ... 100, while 2.5 fails earlier, as not being a
    // whole number, and gets another message. Noise and seed are refused without "--simulate" even
    // when their values are good.
    const struct {
        const char* line;
        const char* reason;
    } refused[] = {
        {"sweep --average 0", "--average needs a number of sweeps within 1 ... 100."},
        {"sweep --average 101", "--average needs a number of sweeps within 1 ... 100."},
        {"sweep --average 2.5", "--average needs a whole number"},
        {"sweep --limits", "--limits needs a value."},
        {"--noise 5 sweep", "--noise sets the simulated instrument's noise: it goes with --simulate."},
        {"--simulate --noise -1 sweep", "--noise must lie within 0 ... 1000 A/D units."},
        {"--seed 7 sweep", "--seed repeats the simulated instrument's noise: it goes with --simulate."},
        {"--simulate --seed 4294967296 info", "--seed needs a whole number within 0 ... 4294967295"},
        {"--simulate --seed -1 info", "--seed needs a whole number within 0 ... 4294967295"},
        {"s2p --out a.s2p --average 4", "s2p does not take --average."},
    };
    for (const auto& c : refused) {
        const CliParseResult bad = parse(QString::fromLatin1(c.line));
        EXPECT_FALSE(bad.ok()) << c.line;
        EXPECT_TRUE(bad.error.contains(QString::fromLatin1(c.reason))) << c.line << ": " << bad.error.toStdString();
    }
    // Scripts can tell a failed limit test by exit code 5, so the tool's help has to name it.
    EXPECT_TRUE(parse("--help").helpText.contains("5 limits failed"));
    EXPECT_TRUE(parse("sweep --help").helpText.contains("--limits FILE"));
}

TEST(CliArguments, HelpOfTheToolAndOfEachCommand) {
    const CliParseResult tool = parse("--help");
    EXPECT_TRUE(tool.help);
    EXPECT_TRUE(tool.helpText.contains("Exit codes: 0 success, 1 usage, 2 instrument"));
    // The columns of the time domain's file, in the tool's help and in the sweep's.
    const char* columns = "Time (ns), Distance (m), Band-pass,";
    EXPECT_TRUE(tool.helpText.contains(columns));
    EXPECT_TRUE(parse("sweep --help").helpText.contains(columns));
    // This list is kept by hand: a new command is not covered until its name is added. "s2p" and
    // "calibrate" are refused when given bare, so their lines here also show that "--help" wins
    // over the check for required options.
    for (const char* command : {"sweep", "s2p", "calibrate", "cal", "info", "generate", "dds", "port"}) {
        const CliParseResult r = parse(QString::fromLatin1(command) + " --help");
        ASSERT_TRUE(r.help) << command;
        EXPECT_TRUE(r.helpText.startsWith("corvane-cli [GLOBAL OPTIONS] " + QString::fromLatin1(command))) << command;
    }
}

TEST(CliArguments, NumbersAreReadInTheCLocaleWhateverTheUsersLocale) {
    // A default-constructed QLocale is the current default, kept here to be put back at the end.
    const QLocale before;
    // German writes the decimal point as a comma, so a parser that followed the user's locale
    // would accept "14,25" and fail the checks below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(parseCNumber("14.25"), 14.25);
    EXPECT_EQ(parseCNumber("14,25"), std::nullopt);
    EXPECT_EQ(parseCNumber("1,000"), std::nullopt);
    // Nothing is trimmed: a leading space makes the text no number.
    EXPECT_EQ(parseCNumber(" 1"), std::nullopt);
    EXPECT_EQ(parseCNumber("inf"), std::nullopt);
    // NaN has to be stopped here, because it compares false with both ends of a range and could
    // slip through a later limit check.
    EXPECT_EQ(parseCNumber("nan"), std::nullopt);
    EXPECT_EQ(parseCNumber("1e2"), 100.0);
    EXPECT_EQ(parseCInteger("800"), 800);
    // A fraction is refused rather than cut down to 8.
    EXPECT_EQ(parseCInteger("8.5"), std::nullopt);
    // The default locale is shared by the whole process. The checks above are expectations, which
    // do not leave the function, so this line is reached even when one fails and later tests do
    // not run in German.
    QLocale::setDefault(before);
}

// The index counts from 1 and goes in front of the last extension, but only when there is more
// than one sweep. Dots in folder names do not count, so "out/run.1/sweep" gets its number at the
// end; neither does a dot that begins the file name, so "out/.s1p" becomes "out/.s1p-1".
TEST(CliOutput, NumberedFileNames) {
    const struct {
        const char* path;
        int index;
        int count;
        const char* expected;
    } cases[] = {
        {"sweep.s1p", 1, 1, "sweep.s1p"},
        {"sweep.s1p", 2, 3, "sweep-2.s1p"},
        {"out/run.1/sweep.s1p", 1, 2, "out/run.1/sweep-1.s1p"},
        {"out/run.1/sweep", 3, 3, "out/run.1/sweep-3"},
        {"out/.s1p", 1, 2, "out/.s1p-1"},
        {"a.tar.gz", 2, 2, "a.tar-2.gz"},
        {"-", 2, 3, "-"},  // standard output takes every sweep in turn
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberedFileName(QString::fromLatin1(c.path), c.index, c.count), QString::fromLatin1(c.expected))
            << c.path;
}

TEST(CliOutput, SummaryOfReflectionAndTransmission) {
    auto session = Session::create();
    // A reference into the session, valid only while the session above lives.
    MeasDataType& m = session->MeasData;
    // The smallest SWR is at index 2, which the loop below places at 10 + 2 = 12 MHz.
    const double swr[] = {3.0, 1.5, 1.2, 2.0};
    const double tl[] = {-10.0, -0.5, -60.0, -3.0};
    for (int i = 0; i < 4; ++i) {
        m.Freq[i] = 10.0 + i;
        m.SWR[i] = swr[i];
        m.TL[i] = tl[i];
    }
    // 3 is the index of the last point, not the number of points, hence 4 points. The frequencies
    // end at 13 MHz while the line below says 14: the range printed comes from the last two
    // arguments, not from the data.
    const SweepSummary r = summarizeSweep(m, 3, true, false, 10, 14);
    EXPECT_EQ(r.points, 4);
    EXPECT_EQ(r.minSwr, 1.2);
    EXPECT_EQ(r.minSwrFreq, 12.0);
    EXPECT_EQ(summaryLine(r), "4 points, 10 ... 14 MHz, minimum SWR 1.2 at 12 MHz");
    // Losses are reported as positive numbers, the stored values with their sign turned: -0.5 at
    // index 1 gives the minimum of 0.5 dB at 11 MHz, and -60 at index 2 the maximum of 60 dB at 12
    // MHz.
    const SweepSummary t = summarizeSweep(m, 3, false, false, 10, 14);
    EXPECT_EQ(t.minLoss, 0.5);
    EXPECT_EQ(t.minLossFreq, 11.0);
    EXPECT_EQ(t.maxLoss, 60.0);
    EXPECT_EQ(t.maxLossFreq, 12.0);
    EXPECT_EQ(summaryLine(t), "4 points, 10 ... 14 MHz, loss 0.5 dB at 11 MHz ... 60 dB at 12 MHz");
}

TEST(CliOutput, TextFromFilesAndTheInstrumentIsPrintedWithoutControlCharacters) {
    // Each control character becomes one "?", including tab, line feed, DEL and the range from
    // U+0080, while printable Latin-1 letters stay. Without its escape character "[2J" is plain
    // text and no longer clears a terminal. When adding cases, note that a \x escape takes in
    // every hex digit that follows it, so the space after \x7f is needed before "c1".
    const struct {
        QString text;
        QString printed;
    } cases[] = {
        {QStringLiteral("plain cal 1-30 MHz"), QStringLiteral("plain cal 1-30 MHz")},
        {QStringLiteral("\x1b[2Jgone"), QStringLiteral("?[2Jgone")},
        {QStringLiteral("bell\x07 tab\t nl\n cr\r"), QStringLiteral("bell? tab? nl? cr?")},
        {QStringLiteral("del\x7f c1\u009b31m"), QStringLiteral("del? c1?31m")},
        {QStringLiteral("Lat\u00efn-1 \u00b5H"), QStringLiteral("Lat\u00efn-1 \u00b5H")},
    };
    for (const auto& c : cases) EXPECT_EQ(printableText(c.text), c.printed) << c.text.toStdString();
}

}  // namespace
}  // namespace corvane

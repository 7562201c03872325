// Calibration acquisition without windows: storing a received sweep into the active set, the save
// rules with their files and messages, the comment text, and the measurement cycle on a port in
// memory with its timers on a manual clock.

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "calibration/cal_acquisition.h"
#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "calibration/cal_save.h"
#include "calibration/cal_startup.h"
#include "calibration/standard_connector.h"
#include "core/app_paths.h"
#include "core/data_folder_lock.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/protocol.h"
#include "support/cal_test_support.h"
#include "support/manual_clock.h"
#include "support/memory_transport.h"

namespace corvane {
namespace {

// Puts the words into tmpRaw, low byte first, as the port delivers them.
std::uint32_t putWords(Session& s, const std::vector<std::uint16_t>& words) {
    // There is no bounds check against tmpRaw here, so a test must not pass more words than that
    // buffer holds. The bytes past the last word keep whatever an earlier call left there.
    for (size_t i = 0; i < words.size(); ++i) {
        s.tmpRaw[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
        s.tmpRaw[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
    }
    // Two bytes per word. The tests hand this on as the length received, so it has to agree with
    // what expectedCalibrationBytes gives for the same steps and mode.
    return static_cast<std::uint32_t>(2 * words.size());
}

// Each case fills a sweep of 3 steps, that is 4 points, with the same words. One expected pair
// then holds for the whole row, and a reading that slipped by a word would show at once.
TEST(CalAcquisitionStore, WordsBecomeReadingsOfTheStandardChosenByCalSett) {
    struct Case {
        int calSett;
        bool extender;
        std::vector<std::uint16_t> point0;
        float re, im;
    };
    // Without the extender a point is four words and reads re = (w0 - w2) / 2, im = (w1 - w3) / 2:
    // the first case gives (40000 - 20000) / 2 = 10000 and (30000 - 35000) / 2 = -2500. With it a
    // point is two words taken as they stand. The case 5, 0, 2, 0 shows that the half is kept, and
    // 0 against 65535 that the difference must not be formed in 16 bits. 0x1234 = 4660 would come
    // out differently with the bytes swapped.
    const Case cases[] = {
        {kCalSettRefOpen, false, {40000, 30000, 20000, 35000}, 10000.0f, -2500.0f},
        {kCalSettRefShort, false, {5, 0, 2, 0}, 1.5f, 0.0f},
        {kCalSettRefLoad, false, {100, 7, 300, 8}, -100.0f, -0.5f},
        {kCalSettTraOpen, false, {0, 65535, 65535, 0}, -32767.5f, 32767.5f},
        {kCalSettTraThrough, true, {31999, 32001}, 31999.0f, 32001.0f},
        {kCalSettRefOpen, true, {0x1234, 0x0034}, 4660.0f, 52.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calSett);
        auto s = Session::create();
        s->CalibrationStart = 1;
        s->CalibrationStop = 2;
        const int steps = 3;
        std::vector<std::uint16_t> words;
        // The loop runs to steps inclusive, because a sweep of n steps has n + 1 points. Here that
        // makes 4 * 8 = 32 bytes without the extender and 4 * 4 = 16 with it.
        for (int k = 0; k <= steps; ++k) words.insert(words.end(), c.point0.begin(), c.point0.end());
        const std::uint32_t bytes = putWords(*s, words);
        ASSERT_EQ(bytes, expectedCalibrationBytes(steps, c.extender));
        ASSERT_TRUE(storeCalibrationSweep(*s, c.calSett, steps, c.extender, bytes).ok());

        const CalReIm* target = nullptr;
        const CalArray* freq = nullptr;
        // The first three settings belong to the reflection set and the others to the transmission
        // set, each with its own frequency row. The through is the only case left for the default
        // branch.
        switch (c.calSett) {
            case kCalSettRefOpen:
                target = &s->RefCal.OpenReIm;
                freq = &s->RefCal.Freq;
                break;
            case kCalSettRefShort:
                target = &s->RefCal.ShortReIm;
                freq = &s->RefCal.Freq;
                break;
            case kCalSettRefLoad:
                target = &s->RefCal.LoadReIm;
                freq = &s->RefCal.Freq;
                break;
            case kCalSettTraOpen:
                target = &s->TraCal.OpenReIm;
                freq = &s->TraCal.Freq;
                break;
            default:
                target = &s->TraCal.ThroughReIm;
                freq = &s->TraCal.Freq;
                break;
        }
        for (int k = 0; k <= steps; ++k) {
            EXPECT_EQ((*target)[0][k], c.re);
            EXPECT_EQ((*target)[1][k], c.im);
        }
        EXPECT_EQ((*target)[0][steps + 1], 0.0f) << "nothing past the last point";
        // Three widths of 1/3 added to 1 should end at 2, but the sum is rounded on the way, so
        // this is compared with a tolerance and not exactly.
        EXPECT_FLOAT_EQ((*freq)[steps], 2.0f);
        // The other mode's set is untouched.
        if (kindOfCalSett(c.calSett) == CalKind::Reflection)
            EXPECT_EQ(s->TraCal.Freq[0], 0.0f);
        else
            EXPECT_EQ(s->RefCal.Freq[0], 0.0f);
    }
}

// A range from 1 to 2 over 100 steps has a width of 0.01, which has no exact binary form. Adding
// it up therefore gives slightly different values from multiplying it, and the last loop tells the
// two apart.
TEST(CalAcquisitionStore, FrequenciesAreAccumulatedFromStartByWidthOverSteps) {
    auto s = Session::create();
    s->CalibrationStart = 1;
    s->CalibrationStop = 2;
    const int steps = 100;
    // Four words for each of 101 points make 404 words or 808 bytes, the exact count that 100
    // steps without the extender need.
    const std::uint32_t bytes = putWords(*s, std::vector<std::uint16_t>(4 * (steps + 1), 7));
    ASSERT_TRUE(storeCalibrationSweep(*s, kCalSettRefOpen, steps, false, bytes).ok());
    EXPECT_NEAR(s->RefCal.Freq[0], 1.0f, 1e-7);
    EXPECT_NEAR(s->RefCal.Freq[50], 1.5f, 1e-6);
    EXPECT_NEAR(s->RefCal.Freq[100], 2.0f, 1e-6);

    // Accumulation, not start + k * df: the same sum of doubles, rounded to float at each point.
    double f = 1.0;
    // The comparison is exact on purpose: f is added to in the same order as the stored
    // frequencies, so the same rounding is expected at each of the 101 points.
    for (int k = 0; k <= steps; ++k, f += 0.01) EXPECT_EQ(s->RefCal.Freq[k], static_cast<float>(f)) << k;
}

TEST(CalAcquisitionStore, RefusesTransfersThatDoNotCoverEveryPoint) {
    auto s = Session::create();
    s->CalibrationStart = 1;
    s->CalibrationStop = 2;
    // A marker in the place where a stored sweep would put its first open reading. It must still
    // be there after the four refused calls, which shows that the checks come before any write.
    s->RefCal.OpenReIm[0][0] = 42;
    putWords(*s, std::vector<std::uint16_t>(400, 9));
    // One byte short of the 808 that 101 points need. The next call has the 8 bytes of a single
    // point but 0 steps, the third has 80001 of the 80008 bytes that 10001 points need, and the
    // last has the right 8 * 11 = 88 bytes but a setting that is none of the standards.
    EXPECT_FALSE(storeCalibrationSweep(*s, kCalSettRefOpen, 100, false, 807).ok());
    EXPECT_FALSE(storeCalibrationSweep(*s, kCalSettRefOpen, 0, false, 8).ok());
    EXPECT_FALSE(storeCalibrationSweep(*s, kCalSettRefOpen, 10000, false, 80001).ok());
    EXPECT_FALSE(storeCalibrationSweep(*s, 5, 10, false, 88).ok());
    EXPECT_EQ(s->RefCal.OpenReIm[0][0], 42.0f);
    EXPECT_EQ(s->RefCal.Freq[0], 0.0f);
}

TEST(CalAcquisitionSettings, ModesRangesAndExpectedCounts) {
    EXPECT_EQ(calibrationMode(CalKind::Reflection, false), 1);
    EXPECT_EQ(calibrationMode(CalKind::Reflection, true), 7);
    EXPECT_EQ(calibrationMode(CalKind::Transmission, false), 0);
    EXPECT_EQ(calibrationMode(CalKind::Transmission, true), 6);
    // 2000 steps are 2001 points, at 8 bytes each without the extender and 4 bytes with it.
    EXPECT_EQ(expectedCalibrationBytes(2000, false), 16008u);
    EXPECT_EQ(expectedCalibrationBytes(2000, true), 8004u);

    struct Case {
        int calSett;
        bool extender, measuring;
        double min, max;
    };
    // Only the load without the extender has a range that depends on measuring: 5000 either side
    // of zero during a measurement and 6000 otherwise. With the extender the readings are not
    // differences around zero, so the ranges lie around 31900 and the load keeps its own in both
    // states.
    const Case cases[] = {
        {kCalSettRefOpen, false, true, -18000, 18000}, {kCalSettRefShort, false, false, -18000, 18000},
        {kCalSettRefOpen, true, true, 31000, 32800},   {kCalSettRefLoad, false, true, -5000, 5000},
        {kCalSettRefLoad, false, false, -6000, 6000},  {kCalSettRefLoad, true, true, 31400, 32400},
        {kCalSettRefLoad, true, false, 31400, 32400},
    };
    for (const Case& c : cases) {
        const ChartRange r = refChartRange(c.calSett, c.extender, c.measuring);
        EXPECT_EQ(r.min, c.min) << c.calSett << c.extender << c.measuring;
        EXPECT_EQ(r.max, c.max) << c.calSett << c.extender << c.measuring;
    }
}

TEST(CalAcquisitionComment, InitialTextHasSevenDecimalsInTheLocalesNotation) {
    // The locale decides the decimal sign alone. The step count stays a plain 2000 in both
    // notations, as a grouped number would change the text that is stored with the set and later
    // used to find it.
    EXPECT_EQ(initialCalComment(0.01L, 200.0L, 2000, QLocale::c()),
              QStringLiteral("User calibration file: 0.0100000MHz to 200.0000000MHz --- 2000 frequency steps"));
    EXPECT_EQ(initialCalComment(0.01L, 200.0L, 2000, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("User calibration file: 0,0100000MHz to 200,0000000MHz --- 2000 frequency steps"));
    // No group separator in a range above 1000 MHz.
    EXPECT_EQ(initialCalComment(10.0L, 1500.0L, 800, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("User calibration file: 10.0000000MHz to 1500.0000000MHz --- 800 frequency steps"));
}

TEST(CalAcquisitionBegin, ShowingAWindowTakesTheSweepRangeAndClearsOnlyItsFlags) {
    auto s = Session::create();
    s->SweepStart = 3.5L;
    s->SweepStop = 7.25L;
    s->StepsToScan = 321;
    // All five flags start out set, so that the checks below can tell a flag that was cleared from
    // one that was never touched.
    s->OpenR = s->ShortR = s->LoadR = s->OpenT = s->ThroughT = true;
    beginCalibration(*s, CalKind::Reflection);
    EXPECT_EQ(s->CalibrationStart, 3.5L);
    EXPECT_EQ(s->CalibrationStop, 7.25L);
    EXPECT_EQ(s->CalibStepsR, 321);
    EXPECT_FALSE(s->OpenR || s->ShortR || s->LoadR);
    EXPECT_TRUE(s->OpenT && s->ThroughT);
    // The second call has the reflection window's work behind it: it takes the same StepsToScan of
    // 321, but into CalibStepsT, and clears the two flags the first call had to leave alone.
    beginCalibration(*s, CalKind::Transmission);
    EXPECT_EQ(s->CalibStepsT, 321);
    EXPECT_FALSE(s->OpenT || s->ThroughT);
}

class CalSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The folder carries its closing slash here, as the save functions receive it together
        // with the lock.
        folder = dir.path() + QStringLiteral("/");
        s = Session::create();
        s->SweepStart = 1;
        s->SweepStop = 30;
        s->CalibStepsR = 100;
        s->CalibStepsT = 50;
        s->Mode = 1;
        // One reading in each set that is neither zero nor at the first point. Finding it again
        // after a save and a load shows that the readings went to the file along with the header.
        s->RefCal.OpenReIm[0][3] = 123.5f;
        s->TraCal.ThroughReIm[1][4] = -7.5f;
    }
    QString refFile() const { return calFilePath(folder, CalKind::Reflection); }
    QString traFile() const { return calFilePath(folder, CalKind::Transmission); }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<Session> s;
    // Built from dir.path(), so it has to be declared after dir. Members are destroyed in reverse
    // order, which also ends the lock before the temporary folder is removed.
    const DataFolderLock held = testing::lockFor(dir.path());
};

TEST_F(CalSave, ReflectionNeedsAllThreeStandards) {
    // No standard at all, then each of the three missing in turn. A rule that looked at only one
    // or two of the flags would let one of these rows through.
    const bool flags[][3] = {{false, false, false}, {true, true, false}, {true, false, true}, {false, true, true}};
    for (const auto& f : flags) {
        s->OpenR = f[0];
        s->ShortR = f[1];
        s->LoadR = f[2];
        const Result<SavedCalibration> r = saveRefCalibration(*s, held, folder, QStringLiteral("x"));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(), kRefSaveIncompleteMessage);
        // A refused save must not leave an empty file behind either, since an existing file
        // changes what start-up and the next append see.
        EXPECT_FALSE(QFile::exists(refFile()));
        EXPECT_EQ(s->OpenR, f[0]) << "flags stay";
        EXPECT_EQ(s->LoadR, f[2]);
    }
}

TEST_F(CalSave, ReflectionAppendsStampsTheHeaderAndClearsTheFlags) {
    for (int round = 0; round < 2; ++round) {
        // Needed in both rounds: a successful save clears the three flags, so without this the
        // second save would be refused as incomplete.
        s->OpenR = s->ShortR = s->LoadR = true;
        const QString comment = QStringLiteral("set %1").arg(round);
        const Result<SavedCalibration> r = saveRefCalibration(*s, held, folder, comment);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->message, kRefSavedMessage) << "shown on every save";
        EXPECT_EQ(r->append.setNumber, round);
        EXPECT_FALSE(s->OpenR || s->ShortR || s->LoadR);
    }
    ASSERT_EQ(countSets(refFile(), CalKind::Reflection), 2);
    // A fresh session, so the values checked below can only have come from the file. Set 1 is the
    // second one saved; its header holds what SetUp put into Mode, CalibStepsR, SweepStart and
    // SweepStop.
    auto back = Session::create();
    ASSERT_TRUE(LoadCalibRef(refFile(), 1, back->RefCal).ok());
    EXPECT_EQ(back->RefCal.Header.Comment, QStringLiteral("set 1"));
    EXPECT_EQ(back->RefCal.Header.Mode, 1);
    EXPECT_EQ(back->RefCal.Header.Steps, 100);
    EXPECT_EQ(back->RefCal.Header.Start, 1.0L);
    EXPECT_EQ(back->RefCal.Header.Stop, 30.0L);
    EXPECT_FALSE(back->RefCal.Header.Deleted);
    EXPECT_EQ(back->RefCal.OpenReIm[0][3], 123.5f);
}

TEST_F(CalSave, TransmissionAnnouncesOnlyTheSetThatCreatesTheFile) {
    s->OpenT = true;
    s->ThroughT = false;
    // With the open alone the save is refused before a file is made. The next save therefore still
    // counts as the one that creates it and gets the message.
    Result<SavedCalibration> r = saveTraCalibration(*s, held, folder, QStringLiteral("t"));
    EXPECT_EQ(r.error(), kTraSaveIncompleteMessage);
    EXPECT_FALSE(QFile::exists(traFile()));

    s->ThroughT = true;
    r = saveTraCalibration(*s, held, folder, QStringLiteral("first"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->message, kTraSavedMessage);
    EXPECT_FALSE(s->OpenT || s->ThroughT);

    s->OpenT = s->ThroughT = true;
    // Changed between the two saves, so that the 6 read back from set 1 shows that each save
    // stamps the mode of its own moment.
    s->Mode = 6;
    r = saveTraCalibration(*s, held, folder, QStringLiteral("second"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->message, QString()) << "an append to an existing file is silent";
    ASSERT_EQ(countSets(traFile(), CalKind::Transmission), 2);
    auto back = Session::create();
    ASSERT_TRUE(LoadcalibTra(traFile(), 1, back->TraCal).ok());
    EXPECT_EQ(back->TraCal.Header.Comment, QStringLiteral("second"));
    EXPECT_EQ(back->TraCal.Header.Mode, 6);
    EXPECT_EQ(back->TraCal.Header.Steps, 50);
    EXPECT_EQ(back->TraCal.ThroughReIm[1][4], -7.5f);
}

TEST_F(CalSave, CommentIsCutTo255Latin1Bytes) {
    QString comment;
    // Letters from a to z over and over, 300 in all. A cut at the wrong place would change the
    // last bytes as well as the length.
    for (int i = 0; i < 300; ++i) comment += QChar(u'a' + i % 26);
    comment[10] = QChar(0x00E9);  // é: one Latin-1 byte
    comment[20] = QChar(0x20AC);  // €: outside Latin-1
    s->OpenR = s->ShortR = s->LoadR = true;
    const Result<SavedCalibration> r = saveRefCalibration(*s, held, folder, comment);
    ASSERT_TRUE(r.ok());
    QFile f(refFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(kCalHeaderSize);
    ASSERT_EQ(head.size(), kCalHeaderSize);
    // The first byte of the header is the length. It goes through an unsigned type because 255 in
    // a signed char would compare as -1.
    EXPECT_EQ(static_cast<std::uint8_t>(head[0]), 255);
    QByteArray want = comment.left(255).toLatin1();
    // Set by hand because toLatin1 does not promise which byte stands for a character outside
    // Latin-1. The stored text must hold exactly one byte for it, or what follows would shift.
    want[20] = '?';
    EXPECT_EQ(head.mid(1, 255), want);
    // Character 10 of the comment sits at byte 11, behind the length byte.
    EXPECT_EQ(static_cast<std::uint8_t>(head[11]), 0xE9);
    EXPECT_EQ(r->comment, QString::fromLatin1(want));
    // The result and the active header both give the text as it was stored, not as it was typed,
    // so a later search by comment compares like with like.
    EXPECT_EQ(s->RefCal.Header.Comment, QString::fromLatin1(want));
}

TEST_F(CalSave, AFailedAppendIsReportedAndKeepsFlagsAndHeader) {
    // A folder in place of the set file: the append cannot succeed.
    ASSERT_TRUE(QDir(folder).mkdir(kRefCalFileName));
    s->OpenR = s->ShortR = s->LoadR = true;
    // The header of the active set must not take the new comment unless the append succeeds, or
    // the session would name a set that no file holds. With the flags kept as well, the user can
    // save again without measuring anew.
    s->RefCal.Header.Comment = QStringLiteral("active");
    const Result<SavedCalibration> r = saveRefCalibration(*s, held, folder, QStringLiteral("new"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error().startsWith("The calibration set could not be saved")) << r.error().toStdString();
    EXPECT_TRUE(s->OpenR && s->ShortR && s->LoadR);
    EXPECT_EQ(s->RefCal.Header.Comment, QStringLiteral("active"));
}

// ---- The measurement cycle ----------------------------------------------------------------------

class CalAcquisitionCycle : public ::testing::Test {
protected:
    static constexpr int kSteps = 100;
    // Eight bytes for each of the 101 points, 808 in all.
    static constexpr int kAnswerBytes = 8 * (kSteps + 1);

    void SetUp() override {
        s->paDelay = 0;
        s->SweepStart = 1;
        s->SweepStop = 30;
        s->StepsToScan = kSteps;
        // Must follow the three assignments above, as it copies the range and the step count into
        // the calibration fields that the measurement uses.
        beginCalibration(*s, CalKind::Reflection);
        acq.setPortName(QStringLiteral("/dev/ttyTEST0"));
        acq.openPort();
        // The manual clock moves only when told to. Without this step the settle time after
        // opening would not pass and the tests would not start from the Ready phase.
        clock.advance(CalibrationAcquisition::kPortSettleMs);
        ASSERT_EQ(acq.phase(), CalibrationAcquisition::Phase::Ready);
    }

    // An answer whose points all read re = value, im = 0 (w0 - w2 = 2 value, w1 = w3).
    static QByteArray answerReading(int value) {
        QByteArray out;
        for (int k = 0; k <= kSteps; ++k) {
            // For 9000 the words are 39000, 30000, 21000, 30000, and (39000 - 21000) / 2 gives
            // 9000 back. The value has to stay within -30000 to 30000 so that no word leaves the
            // unsigned 16-bit range.
            for (const int w : {30000 + value, 30000, 30000 - value, 30000}) {
                out.append(static_cast<char>(w & 0xFF));
                out.append(static_cast<char>(w >> 8));
            }
        }
        return out;
    }

    std::unique_ptr<Session> s = Session::create();
    RecordingMessages messages;
    testing::MemoryTransport transport;
    testing::ManualClock clock;
    // Declared last because it is built from the four members above; it is also the first to be
    // destroyed, while they still exist.
    CalibrationAcquisition acq{*s, messages, transport, clock, CalKind::Reflection};
};

TEST_F(CalAcquisitionCycle, AStandardIsStoredOnThePollAfterItsLastByte) {
    acq.measure(kCalSettRefOpen);
    ASSERT_EQ(transport.sent.size(), 5);
    // The fourth of the five command lines carries the number of points, 101 for 100 steps.
    EXPECT_EQ(transport.sent[3], QByteArray(" 101\r"));
    transport.deliver(answerReading(9000));
    // The bytes are all there, but delivery alone stores nothing. The sweep is taken on the next
    // poll, so the flag changes only after the clock has moved by one interval.
    EXPECT_FALSE(s->OpenR);
    clock.advance(CalibrationAcquisition::kPollIntervalMs);
    EXPECT_TRUE(s->OpenR);
    EXPECT_EQ(s->RefCal.OpenReIm[0][kSteps], 9000.0f);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(CalAcquisitionCycle, ALateAnswerAfterATimeOutIsNotTakenAsTheNextStandard) {
    // The open's answer stops a third of the way and the measurement times out.
    acq.measure(kCalSettRefOpen);
    const QByteArray open = answerReading(9000);
    transport.deliver(open.left(kAnswerBytes / 3));
    clock.advance(acq.silenceTimeout());
    ASSERT_EQ(messages.shown, QStringList{kNoAnswerMessage});
    EXPECT_FALSE(s->OpenR);
    EXPECT_FALSE(s->Measuring);

    // The short is asked for while the rest of the open's answer trickles in: its command waits until
    // the line has been quiet, so the trickle is not taken as the start of the short's answer.
    const QByteArray rest = open.mid(kAnswerBytes / 3);
    // The remaining 539 bytes come in six pieces, 10 ms apart. Each piece starts the wait for a
    // quiet line again, so the short, asked for after the first piece, sends nothing during the
    // loop.
    for (qsizetype at = 0; at < rest.size(); at += 100) {
        transport.deliver(rest.mid(at, 100));
        if (at == 0) acq.measure(kCalSettRefShort);
        clock.advance(10);
    }
    EXPECT_EQ(transport.sent.size(), 5);  // nothing sent for the short yet
    EXPECT_TRUE(s->Measuring);
    clock.advance(AnswerReceiver::kQuietLineMs);
    ASSERT_EQ(transport.sent.size(), 10);
    transport.deliver(answerReading(-8000));
    clock.advance(CalibrationAcquisition::kPollIntervalMs);
    ASSERT_TRUE(s->ShortR);
    // Each point is checked, since a few leftover bytes of the open's answer would shift the words
    // or leave 9000 in part of the row.
    for (int k = 0; k <= kSteps; ++k) ASSERT_EQ(s->RefCal.ShortReIm[0][k], -8000.0f) << k;
    EXPECT_FALSE(s->OpenR);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(CalAcquisitionCycle, ALostPortIsReportedOnceAndTheNextMeasurementOpensItAgain) {
    acq.measure(kCalSettRefLoad);
    transport.deliver(answerReading(5).left(100));
    transport.fail(QStringLiteral("/dev/ttyTEST0: Input/output error"));
    // The second failure reaches a port that is already closed and must add no message.
    transport.fail(QStringLiteral("/dev/ttyTEST0: Input/output error"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("/dev/ttyTEST0: Input/output error")});
    EXPECT_EQ(acq.phase(), CalibrationAcquisition::Phase::Closed);
    EXPECT_FALSE(s->Measuring);
    // Far longer than the silence time-out. The lost port has to end the running measurement
    // together with its timers, or a message about a missing answer would follow here.
    clock.advance(10 * acq.silenceTimeout());
    EXPECT_EQ(messages.shown.size(), 1);

    acq.measure(kCalSettRefLoad);
    EXPECT_TRUE(transport.isOpen());
    clock.advance(0);  // the port delay
    // Five lines from the measurement that was cut off and five from the new one, which starts
    // over from its first command.
    ASSERT_EQ(transport.sent.size(), 10);
    transport.deliver(answerReading(5));
    clock.advance(CalibrationAcquisition::kPollIntervalMs);
    EXPECT_TRUE(s->LoadR);
}

// Records what it was asked to connect, and what the line had been sent by then; refuses a standard
// when told to.
struct RecordingConnector : StandardConnector {
    explicit RecordingConnector(const testing::MemoryTransport& t) : transport(t) {}
    Status connectStandard(int calSett) override {
        // The count of lines is taken at the moment of the call. That is how the test can see that
        // the connecting came before the sending.
        calls << QStringLiteral("connect %1 after %2 lines").arg(calSett).arg(transport.sent.size());
        if (refuse) return Status::failure(QStringLiteral("The simulated standard is not there."));
        return Status::success();
    }
    void reconnectDeviceUnderTest() override { calls << QStringLiteral("device under test"); }
    const testing::MemoryTransport& transport;
    bool refuse = false;
    QStringList calls;
};

TEST_F(CalAcquisitionCycle, AConnectorPutsEachStandardInPlaceFirstAndTheDeviceBackOnClose) {
    RecordingConnector connector(transport);
    acq.setStandardConnector(&connector);
    acq.measure(kCalSettRefOpen);
    transport.deliver(answerReading(9000));
    clock.advance(CalibrationAcquisition::kPollIntervalMs);
    ASSERT_TRUE(s->OpenR);
    acq.measure(kCalSettRefShort);
    // The short was connected after the open's five lines and before any of its own. Had the
    // commands gone first, the second entry would read 10 lines.
    EXPECT_EQ(connector.calls, (QStringList{"connect 2 after 0 lines", "connect 3 after 5 lines"}));

    // A standard that cannot be connected is not measured: its message, nothing sent, its flag kept.
    transport.deliver(answerReading(-8000));
    clock.advance(CalibrationAcquisition::kPollIntervalMs);
    connector.refuse = true;
    acq.measure(kCalSettRefShort);
    EXPECT_EQ(messages.shown, QStringList{"The simulated standard is not there."});
    EXPECT_EQ(transport.sent.size(), 10);
    // The flag comes from the short measured before. Refusing to measure it again must not throw
    // away the good reading.
    EXPECT_TRUE(s->ShortR);
    EXPECT_FALSE(acq.measuring());

    // Closing brings the device under test back once; a window closed without measuring leaves it.
    acq.closePort();
    acq.closePort();
    EXPECT_EQ(connector.calls.count(QStringLiteral("device under test")), 1);
    EXPECT_EQ(connector.calls.last(), QStringLiteral("device under test"));
    // Opened and closed with no measurement in between: no standard was put in place, so there is
    // nothing to take off and the count stays at 1.
    acq.openPort();
    clock.advance(CalibrationAcquisition::kPortSettleMs);
    acq.closePort();
    EXPECT_EQ(connector.calls.count(QStringLiteral("device under test")), 1);
}

}  // namespace
}  // namespace corvane

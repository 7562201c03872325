/*
 * Tests the calibration set files in a temporary folder, the record format they are made of, and
 * the default sets that stand in when no file supplies one. The record tests encode a set, look at
 * single bytes and decode it again. The file tests append whole records, at times change the bytes
 * on disk, and judge the outcome through the list, load, use and start-up functions. A set is
 * known by its position in the file: deleting only marks a record, and the purge that follows
 * rewrites the file by way of tmp.dat and so renumbers the sets behind it.
 */
#include "calibration/cal_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <random>

#include "calibration/cal_record.h"
#include "calibration/cal_startup.h"
#include "calibration/default_cal_sets.h"
#include "core/extended80.h"
#include "core/messages.h"
#include "support/cal_test_support.h"

namespace corvane {
namespace {

using testing::fileBytes;
using testing::lockFor;
using testing::makeRefSet;
using testing::makeTraSet;
using testing::writeBytes;

class CalFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        session = Session::create();
    }
    QString folder() const { return m_dir.path(); }
    QString refPath() const { return calFilePath(folder(), CalKind::Reflection); }
    QString traPath() const { return calFilePath(folder(), CalKind::Transmission); }
    // Takes the folder lock for this one append and gives it up at the end of the statement. A
    // failed ASSERT leaves only this helper, not the test that called it, so the test would go on
    // and fail on its own checks.
    void appendRef(const QString& comment, float tag, int mode = kModeReflection) {
        ASSERT_TRUE(appendRefSet(lockFor(folder()), refPath(), *makeRefSet(comment, tag, mode)).ok());
    }
    // Loads set n and names it by its first open reading and its comment, such as "100:set 1", or
    // "none" if the load fails. The reading tells sets with equal comments apart. The record is on
    // the heap because its seven arrays of 10001 floats take about 280 KB.
    QString openTag(int n) {
        auto cal = std::make_unique<RefCalibType>();
        if (!LoadCalibRef(refPath(), n, *cal).ok()) return QStringLiteral("none");
        return QString::number(cal->OpenReIm[0][0]) + ":" + cal->Header.Comment;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Session> session;
    RecordingMessages messages;
};

// Pins the file layout byte by byte, since existing files depend on it. The header has the comment
// length at 0, the text from 1, Mode at 256, Steps at 260, Start at 264, Stop at 280 and Deleted
// at 290; the arrays follow from 296. A change to the structs that moves any of these makes stored
// sets unreadable.
TEST(CalRecord, FieldsSitAtTheirOffsets) {
    auto cal = makeRefSet(QStringLiteral("abc"), 5, kModeReflectionExtender, 800, 0.01L, 200);
    cal->Header.Deleted = true;
    // Different values in different arrays, at the first, a middle and the last index, so that two
    // arrays in the wrong order or a wrong stride cannot pass.
    cal->OpenReIm[1][3] = 1.5f;
    cal->ShortReIm[1][0] = 2.5f;
    cal->LoadReIm[0][0] = 3.5f;
    cal->LoadReIm[1][10000] = 4.5f;
    const QByteArray b = encodeRefRecord(*cal);
    // The header's 296 bytes and seven arrays of 40004 bytes end at 280324; four more bytes fill
    // the record up to 280328.
    ASSERT_EQ(b.size(), 280328);
    const char* p = b.constData();
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(QByteArray(p + 1, 3), "abc");
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 256), 7);
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 260), 800);
    Extended80Bytes start{}, stop{};
    // Start and Stop take ten bytes each in the file, whatever size a long double has on the
    // platform. The bytes are therefore copied out and examined by their fields.
    std::memcpy(start.data(), p + 264, 10);
    std::memcpy(stop.data(), p + 280, 10);
    EXPECT_EQ(fieldsOf(start).significand, 0xA3D70A3D70A3D70AULL);
    // 0.01 is 1.28 * 2^-7, and the exponent bias 0x3FFF less 7 gives 0x3FF8. In the same way 200
    // is 1.5625 * 2^7, which gives 0x4006.
    EXPECT_EQ(fieldsOf(start).exponentWord, 0x3FF8);
    EXPECT_EQ(fieldsOf(stop).exponentWord, 0x4006);
    EXPECT_EQ(p[290], 1);
    // Reads four bytes in file order and reinterprets them, which does not depend on the byte
    // order of the machine or on the alignment of the offset.
    auto floatAt = [&](qsizetype offset) { return std::bit_cast<float>(qFromLittleEndian<quint32>(p + offset)); };
    EXPECT_EQ(floatAt(296), 5.0f);
    // Each array takes 40004 bytes, so the second half of the open starts at 296 + 40004 = 40300,
    // and index 3 lies 12 bytes further on. Index 10000 of the load is the last entry of its row,
    // 40000 bytes in.
    EXPECT_EQ(floatAt(40300 + 12), 1.5f);
    EXPECT_EQ(floatAt(80304), -5.0f);
    EXPECT_EQ(floatAt(120308), 2.5f);
    EXPECT_EQ(floatAt(160312), 3.5f);
    EXPECT_EQ(floatAt(200316 + 40000), 4.5f);
    EXPECT_EQ(floatAt(240320), 0.01f);

    auto back = std::make_unique<RefCalibType>();
    decodeRefRecord(p, *back);
    EXPECT_EQ(back->Header.Comment, "abc");
    // Compared exactly: the ten-byte form must give back the same long double, or the range of a
    // set would drift with each rewrite.
    EXPECT_EQ(back->Header.Start, 0.01L);
    EXPECT_EQ(back->Header.Stop, 200.0L);
    EXPECT_TRUE(back->Header.Deleted);
    EXPECT_EQ(back->LoadReIm[1][10000], 4.5f);
    EXPECT_EQ(back->Freq, cal->Freq);

    auto tra = makeTraSet(QStringLiteral("t"), 9, kModeTransmissionExtender);
    const QByteArray t = encodeTraRecord(*tra);
    // A transmission record has five arrays in place of seven: 296 + 5 * 40004 = 200316, filled up
    // by four bytes. The open comes first, so the through starts at 80304 and the frequencies at
    // 160312.
    ASSERT_EQ(t.size(), 200320);
    EXPECT_EQ(std::bit_cast<float>(qFromLittleEndian<quint32>(t.constData() + 80304)), 9.0f);
    EXPECT_EQ(std::bit_cast<float>(qFromLittleEndian<quint32>(t.constData() + 160312)), 1.0f);
    auto traBack = std::make_unique<TraCalibType>();
    decodeTraRecord(t.constData(), *traBack);
    EXPECT_EQ(traBack->Header.Mode, 6);
    EXPECT_EQ(traBack->ThroughReIm, tra->ThroughReIm);
}

TEST(CalRecord, CommentIsLatin1CutTo255Bytes) {
    struct Case {
        QString text;
        QByteArray stored;
    } cases[] = {
        {QStringLiteral("Antenne på taket"), QByteArray("Antenne p\xE5 taket")},
        {QStringLiteral("50 Ω load"), QByteArray("50 ? load")},
        {QString::fromUcs4(U"\U0001F4E1 dish"), QByteArray("? dish")},
        {QString(300, QLatin1Char('x')), QByteArray(255, 'x')},
    };
    // The length byte counts the stored bytes, not the characters typed. The dish sign is two
    // QChars in the string but becomes a single question mark, and 300 letters are cut to 255, the
    // most that one length byte can express.
    for (const auto& c : cases) {
        HeaderTypeCal h;
        h.Comment = c.text;
        char bytes[kCalHeaderSize];
        encodeHeader(h, bytes);
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.stored.size());
        EXPECT_EQ(QByteArray(bytes + 1, c.stored.size()), c.stored);
        // Decoding gives the Latin-1 text that was stored, so a character replaced by a question
        // mark does not come back.
        EXPECT_EQ(decodeHeader(bytes).Comment, QString::fromLatin1(c.stored));
    }
}

TEST_F(CalFiles, ThreeRecordsHoldSetsZeroToTwo) {
    for (int i = 0; i < 3; ++i) {
        auto cal = makeRefSet(QStringLiteral("set %1").arg(i), 100 * i, kModeReflection, 10 + i);
        const Result<AppendedSet> r = appendRefSet(lockFor(folder()), refPath(), *cal);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->setNumber, i);
        // Only the append that finds no file reports that it created one. The transmission save
        // needs this to know when to show its message.
        EXPECT_EQ(r->createdFile, i == 0);
    }
    const QByteArray bytes = fileBytes(refPath());
    ASSERT_EQ(bytes.size(), 3 * 280328);
    // Set 1 starts at 280328 and Steps lies 260 bytes into a record, hence 280588. The loop gave
    // set 1 the count 10 + 1 = 11.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 280588), 11);  // set 1's Steps
    EXPECT_EQ(countSets(refPath(), CalKind::Reflection), 3);
    EXPECT_EQ(openTag(1), "100:set 1");
    EXPECT_EQ(openTag(-1), "0:set 0");  // no set chosen yet: the first set

    // A set with known contents as the target, so that the failed load below can be seen to leave
    // it as it was.
    auto cal = makeRefSet(QStringLiteral("kept"), 42);
    const Status beyond = LoadCalibRef(refPath(), 3, *cal);
    EXPECT_EQ(beyond.error(), refPath() + " holds 3 calibration sets: there is no set 3.");
    EXPECT_EQ(cal->Header.Comment, "kept");
    EXPECT_EQ(LoadCalibRef(folder() + "/absent.dat", 0, *cal).error(), "No reflection calbration files found!");
    EXPECT_EQ(LoadcalibTra(folder() + "/absent.dat", 0, session->TraCal).error(),
              "No transmission calbration files found!");
    EXPECT_TRUE(holdsSet(refPath(), CalKind::Reflection, 2));
    // -1 is accepted here because the load takes it as the first set. The two functions have to
    // agree on this, or a check before a load would refuse what the load accepts.
    EXPECT_TRUE(holdsSet(refPath(), CalKind::Reflection, -1));
    EXPECT_FALSE(holdsSet(refPath(), CalKind::Reflection, 3));
    EXPECT_FALSE(holdsSet(folder() + "/absent.dat", CalKind::Reflection, 0));
}

TEST_F(CalFiles, ListShowsLiveSetsOfTheModeInFileOrder) {
    appendRef("plain", 1);
    appendRef("extended", 2, kModeReflectionExtender);
    appendRef("gone", 3);
    // A live set with an empty comment still gets its line in the list; leaving it out would hide
    // a set that is in the file.
    appendRef("", 4);
    ASSERT_TRUE(markDeleted(lockFor(folder()), refPath(), CalKind::Reflection, "gone").ok());
    EXPECT_EQ(listRefSets(refPath(), false), QStringList({"plain", ""}));
    EXPECT_EQ(listRefSets(refPath(), true), QStringList({"extended"}));

    ASSERT_TRUE(appendTraSet(lockFor(folder()), traPath(), *makeTraSet("t0", 1, kModeTransmission)).ok());
    ASSERT_TRUE(appendTraSet(lockFor(folder()), traPath(), *makeTraSet("t6", 2, kModeTransmissionExtender)).ok());
    // The transmission list does not sort by mode as the reflection list does: sets with modes 0,
    // 6 and 1 all appear, in the order they were appended.
    ASSERT_TRUE(appendTraSet(lockFor(folder()), traPath(), *makeTraSet("t1", 3, kModeReflection)).ok());
    EXPECT_EQ(listTraSets(traPath()), QStringList({"t0", "t6", "t1"}));
    EXPECT_TRUE(listTraSets(folder() + "/none.dat").isEmpty());
}

// The records are searched for comments contained in the entry, not the other way round. The entry
// "cal 2" contains both "cal" and "cal 2", so both sets are applied in file order and the later
// one stays: 2 matches, set 1. The entry "cal" contains only the first. An empty comment is not
// counted as a match, even for an empty entry.
TEST_F(CalFiles, UseSetAppliesEveryRecordWhoseCommentOccursInTheEntry) {
    appendRef("cal", 10);
    appendRef("cal 2", 20);
    appendRef("", 30);
    struct Case {
        QString entry;
        int matches;
        int setNumber;
        QString active;
    } cases[] = {
        {"cal 2", 2, 1, "cal 2"},
        {"cal", 1, 0, "cal"},
        {"", 0, -1, ""},
        {"other", 0, -1, ""},
    };
    for (const auto& c : cases) {
        // Put back before each case, so that an entry without a match shows by the old comment and
        // the -1 that nothing was applied.
        session->RefCal.Header.Comment = "before";
        session->RefCalibSet = -1;
        const UseSetOutcome out = useRefSet(*session, refPath(), c.entry);
        EXPECT_EQ(out.matches, c.matches) << c.entry.toStdString();
        EXPECT_EQ(session->RefCalibSet, c.setNumber) << c.entry.toStdString();
        EXPECT_EQ(session->RefCal.Header.Comment, c.matches ? c.active : QString("before"));
    }
}

TEST_F(CalFiles, UseSetTakesStepsAndRangeOfTheSet) {
    ASSERT_TRUE(appendRefSet(lockFor(folder()), refPath(), *makeRefSet("range", 7, kModeReflection, 123, 1, 30)).ok());
    ASSERT_TRUE(appendRefSet(lockFor(folder()), refPath(), *makeRefSet("twin", 8)).ok());
    ASSERT_TRUE(appendRefSet(lockFor(folder()), refPath(), *makeRefSet("twin", 9)).ok());
    session->StepsToScan = 555;
    const UseSetOutcome out = useRefSet(*session, refPath(), "range");
    EXPECT_EQ(out.comment, "range");
    EXPECT_EQ(session->CalibStepsR, 123);
    EXPECT_EQ(session->SweepStart, 1);
    EXPECT_EQ(session->SweepStop, 30);
    // The centre and the span follow from the set's range: (1 + 30) / 2 = 15.5 and 30 - 1 = 29.
    // The step count of the set goes to CalibStepsR alone, while StepsToScan keeps the user's 555.
    EXPECT_EQ(session->SweepCenter, 15.5L);
    EXPECT_EQ(session->SweepSpan, 29);
    EXPECT_EQ(session->StepsToScan, 555);
    EXPECT_EQ(session->RefCal.OpenReIm[0][0], 7.0f);

    useRefSet(*session, refPath(), "twin");  // equal comments: the later set wins
    EXPECT_EQ(session->RefCalibSet, 2);
    EXPECT_EQ(session->RefCal.OpenReIm[0][0], 9.0f);

    ASSERT_TRUE(appendTraSet(lockFor(folder()), traPath(), *makeTraSet("tra", 4)).ok());
    useTraSet(*session, traPath(), "tra");
    EXPECT_EQ(session->TraCalibSet, 0);
    EXPECT_EQ(session->CalibStepsT, 10);
    EXPECT_EQ(session->TraCal.ThroughReIm[0][0], 4.0f);
}

TEST_F(CalFiles, DeleteAndPurgeRenumberTheSetsAndLeaveTheActiveSetAlone) {
    appendRef("a", 1);
    appendRef("b", 2);
    appendRef("c", 3);
    appendRef("a", 4);  // an equal comment: deleting "a" deletes both
    useRefSet(*session, refPath(), "b");
    ASSERT_TRUE(markDeleted(lockFor(folder()), refPath(), CalKind::Reflection, "a").ok());
    // Marking leaves the records where they are, so the count is still 4 and the numbers still
    // hold. Only the purge takes the two marked records out and moves "b" to 0 and "c" to 1.
    EXPECT_EQ(countSets(refPath(), CalKind::Reflection), 4);
    EXPECT_EQ(listRefSets(refPath(), false), QStringList({"b", "c"}));
    ASSERT_TRUE(purgeSets(lockFor(folder()), folder(), CalKind::Reflection).ok());
    EXPECT_EQ(countSets(refPath(), CalKind::Reflection), 2);
    EXPECT_EQ(openTag(1), "3:c");  // a remembered number 1 now names what was set 2
    EXPECT_FALSE(QFileInfo::exists(folder() + "/tmp.dat"));
    EXPECT_EQ(session->RefCal.Header.Comment, "b");
    // The purge is given the folder and no session, so the number stays 1 although "b" is set 0 of
    // the file by now. The readings in memory are still those of "b".
    EXPECT_EQ(session->RefCalibSet, 1);
    EXPECT_EQ(session->RefCal.OpenReIm[0][0], 2.0f);
}

TEST_F(CalFiles, DeletingTheOnlySetRemovesTheFile) {
    appendRef("only", 1);
    ASSERT_TRUE(markDeleted(lockFor(folder()), refPath(), CalKind::Reflection, "only").ok());
    ASSERT_TRUE(purgeSets(lockFor(folder()), folder(), CalKind::Reflection).ok());
    // A purge that keeps no record removes the file instead of leaving an empty one. Start-up then
    // reports a missing file, as on a first launch.
    EXPECT_FALSE(QFileInfo::exists(refPath()));
    EXPECT_FALSE(QFileInfo::exists(folder() + "/tmp.dat"));
    loadCalibrationAtStartup(*session, messages, folder(), true);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.first(), kNoRefFileMessage);
    EXPECT_TRUE(purgeSets(lockFor(folder()), folder(), CalKind::Reflection).ok());  // nothing to purge
    EXPECT_FALSE(QFileInfo::exists(folder() + "/tmp.dat"));
}

TEST_F(CalFiles, FileCutInTheMiddleOfARecordKeepsItsWholeSets) {
    appendRef("one", 1);
    appendRef("two", 2);
    QByteArray bytes = fileBytes(refPath());
    // A tail of 100 bytes, as a write that broke off would leave it. The number of sets is that of
    // whole records: 2 * 280328 + 100 bytes still hold 2.
    bytes.append(QByteArray(100, '\x7F'));
    ASSERT_TRUE(writeBytes(refPath(), bytes));
    EXPECT_EQ(countSets(refPath(), CalKind::Reflection), 2);
    EXPECT_EQ(listRefSets(refPath(), false), QStringList({"one", "two"}));

    const Result<AppendedSet> r = appendRefSet(lockFor(folder()), refPath(), *makeRefSet("three", 3));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->setNumber, 2);
    // The new record must start at a multiple of the record size and so replaces the tail. Written
    // behind the 100 stray bytes, it would be shifted against the place where set 2 is looked for.
    EXPECT_EQ(fileBytes(refPath()).size(), 3 * kRefRecordSize);
    EXPECT_EQ(openTag(2), "3:three");

    bytes = fileBytes(refPath());
    // Now the third record itself is cut off after 5000 bytes. The purge carries over the two
    // whole sets and must not fail on the rest.
    bytes.truncate(2 * kRefRecordSize + 5000);
    ASSERT_TRUE(writeBytes(refPath(), bytes));
    ASSERT_TRUE(purgeSets(lockFor(folder()), folder(), CalKind::Reflection).ok());
    EXPECT_EQ(listRefSets(refPath(), false), QStringList({"one", "two"}));
}

TEST_F(CalFiles, DamagedRecordIsNeverMadeActive) {
    appendRef("good", 1);
    appendRef("bad", 2);
    appendRef("good 2", 3);
    struct Damage {
        const char* what;
        void (*apply)(char* record);
    };
    // Each entry spoils one field of a record and gets a pointer to that record's first byte. The
    // header must have a usable step count and a finite range with start below stop; the readings
    // and frequencies must be finite from point 0 to point Steps, both ends included.
    const Damage damages[] = {
        {"negative steps", [](char* r) { qToLittleEndian<qint32>(-5, r + kStepsOffset); }},
        {"steps beyond the arrays", [](char* r) { qToLittleEndian<qint32>(10000, r + kStepsOffset); }},
        {"start NaN", [](char* r) { std::memset(r + kStartOffset, 0xFF, 10); }},
        {"stop infinite", [](char* r) { writeExtended80(INFINITY, reinterpret_cast<std::uint8_t*>(r + kStopOffset)); }},
        {"start not below stop",
         [](char* r) { writeExtended80(40, reinterpret_cast<std::uint8_t*>(r + kStartOffset)); }},
        // Steps is 10: points 0 ... 10 carry meaning.
        {"open reading NaN at the last point",
         [](char* r) { qToLittleEndian<quint32>(0x7FC00000u, r + kRefOpenOffset + kCalArrayBytes + 4 * 10); }},
        {"load reading infinite", [](char* r) { qToLittleEndian<quint32>(0xFF800000u, r + kRefLoadOffset + 4 * 3); }},
        {"frequency NaN at point 0", [](char* r) { std::memset(r + kRefFreqOffset, 0xFF, 4); }},
    };
    const QByteArray original = fileBytes(refPath());
    for (const auto& d : damages) {
        // Starts from the intact file each time, so that a case shows the effect of its own damage
        // and not that of the cases before it.
        QByteArray bytes = original;
        d.apply(bytes.data() + kRefRecordSize);
        ASSERT_TRUE(writeBytes(refPath(), bytes));
        EXPECT_EQ(listRefSets(refPath(), false), QStringList({"good", "good 2"})) << d.what;

        auto s = Session::create();
        // The remembered set is the damaged one, number 1. Start-up has to fall back to the
        // default set and name the file, and must not quietly take a neighbouring set instead.
        s->CalSetRef = 1;
        RecordingMessages m;
        const CalStartupOutcome out = loadCalibrationAtStartup(*s, m, folder(), true);
        EXPECT_FALSE(out.refFromFile) << d.what;
        EXPECT_EQ(s->RefCal.Header.Comment, kDefaultCalComment) << d.what;
        ASSERT_EQ(m.shown.size(), 2) << d.what;  // the damaged set, then the missing transmission file
        EXPECT_TRUE(m.shown[0].contains(QDir::toNativeSeparators(refPath()))) << d.what;
        EXPECT_EQ(m.shown[1], kNoTraFileMessage);

        // Of the three comments only "bad" occurs in this entry, so the damaged record is the sole
        // candidate and the default set has to remain.
        useRefSet(*s, refPath(), "bad");
        EXPECT_EQ(s->RefCal.Header.Comment, kDefaultCalComment) << d.what;
    }
    // Entries past Steps carry no meaning, whatever they hold.
    QByteArray bytes = original;
    // Overwrites frequencies 11 to 110. With Steps at 10 the last point in use is 10, so the set
    // must still be listed and loaded; a check over the whole array would reject it.
    std::memset(bytes.data() + kRefRecordSize + kRefFreqOffset + 4 * 11, 0xFF, 4 * 100);
    ASSERT_TRUE(writeBytes(refPath(), bytes));
    EXPECT_EQ(listRefSets(refPath(), false), QStringList({"good", "bad", "good 2"}));
    EXPECT_EQ(openTag(1), "2:bad");

    ASSERT_TRUE(purgeSets(lockFor(folder()), folder(), CalKind::Reflection).ok());
    EXPECT_EQ(countSets(refPath(), CalKind::Reflection), 3);  // the purge drops no live record
}

TEST_F(CalFiles, PurgeInterruptedAfterWritingTmpLosesNoSet) {
    appendRef("a", 1);
    appendRef("b", 2);
    appendRef("c", 3);
    ASSERT_TRUE(markDeleted(lockFor(folder()), refPath(), CalKind::Reflection, "b").ok());
    const QByteArray before = fileBytes(refPath());
    const QString tmp = folder() + "/tmp.dat";
    bool reached = false;
    // The callback runs when tmp.dat is complete and before the set file is replaced. Returning
    // false ends the purge at that point, which leaves the folder as a stopped program would.
    const Status stopped = purgeSets(lockFor(folder()), folder(), CalKind::Reflection, [&] {
        reached = true;
        // The records of "a" and "c" without the marked "b", so the new file is whole before the
        // old one is touched.
        EXPECT_EQ(fileBytes(tmp).size(), 2 * kRefRecordSize);
        return false;  // the program stops here
    });
    ASSERT_TRUE(reached);
    // Stopping through the callback is not reported as an error.
    EXPECT_TRUE(stopped.ok());
    EXPECT_EQ(fileBytes(refPath()), before);
    EXPECT_EQ(listRefSets(refPath(), false), QStringList({"a", "c"}));
    // The set file still has its three records, so number 2 means "c" as before. After a finished
    // purge it would be number 1.
    session->CalSetRef = 2;
    EXPECT_TRUE(loadCalibrationAtStartup(*session, messages, folder(), true).refFromFile);
    EXPECT_EQ(session->RefCal.Header.Comment, "c");

    // tmp.dat is still there from the interrupted run. This purge has to replace it and not add to
    // it, otherwise the file would end up with more than 2 sets.
    ASSERT_TRUE(purgeSets(lockFor(folder()), folder(), CalKind::Reflection).ok());  // the next purge finishes the job
    EXPECT_EQ(listRefSets(refPath(), false), QStringList({"a", "c"}));
    EXPECT_EQ(countSets(refPath(), CalKind::Reflection), 2);
    EXPECT_FALSE(QFileInfo::exists(tmp));
}

TEST_F(CalFiles, FailedAppendSaysSoAndChangesNothing) {
    ASSERT_TRUE(QDir(folder()).mkdir("CalibReflection.dat"));  // a folder where the file should be
    const Result<AppendedSet> r = appendRefSet(lockFor(folder()), refPath(), *makeRefSet("x", 1));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error().startsWith("The calibration set could not be saved")) << r.error().toStdString();
    EXPECT_TRUE(QFileInfo(refPath()).isDir());

    // Here the folder of the file is missing, so not even an empty file can be made. The message
    // has to name the file that could not be written.
    const Result<AppendedSet> noFolder =
        appendTraSet(lockFor(folder()), folder() + "/missing/CalibTransmission.dat", *makeTraSet("t", 1));
    EXPECT_FALSE(noFolder.ok());
    EXPECT_TRUE(noFolder.error().contains("CalibTransmission.dat"));
}

TEST_F(CalFiles, StartUpLoadsTheRememberedSetsOrTheDefaults) {
    // First launch: both messages, reflection first, default sets in place.
    const CalStartupOutcome first = loadCalibrationAtStartup(*session, messages, folder(), true);
    EXPECT_EQ(messages.shown, QStringList({kNoRefFileMessage, kNoTraFileMessage}));
    EXPECT_FALSE(first.refFromFile);
    EXPECT_EQ(session->CalibStepsR, DefaultCalibSteps);
    EXPECT_EQ(session->RefCal.Header.Comment, kDefaultCalComment);
    EXPECT_EQ(session->TraCal.Header.Comment, kDefaultCalComment);
    EXPECT_EQ(session->SweepStart, 0.01L);
    EXPECT_EQ(session->SweepStop, 200.0L);

    // The sets differ in comment, reading and start of range (1, 2 and 3), so each of them can be
    // recognised after start-up.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(appendRefSet(lockFor(folder()), refPath(),
                                 *makeRefSet(QString("r%1").arg(i), i, kModeReflection, 10, 1 + i, 30))
                        .ok());
    ASSERT_TRUE(appendTraSet(lockFor(folder()), traPath(), *makeTraSet("t", 1)).ok());
    struct Case {
        int refSet;
        QString comment;
        // Number 2 is loaded as remembered and -1 stands for the first set. Number 5 is beyond the
        // three sets and brings in the defaults, without a message because the file itself is
        // there.
        bool fromFile;
    } cases[] = {{2, "r2", true}, {-1, "r0", true}, {5, kDefaultCalComment, false}};
    for (const auto& c : cases) {
        auto s = Session::create();
        s->CalSetRef = c.refSet;
        RecordingMessages m;
        const CalStartupOutcome out = loadCalibrationAtStartup(*s, m, folder(), true);
        EXPECT_TRUE(m.shown.isEmpty()) << c.refSet;
        EXPECT_EQ(out.refFromFile, c.fromFile) << c.refSet;
        EXPECT_EQ(s->RefCal.Header.Comment, c.comment) << c.refSet;
        // Start-up sets the steps to the constant and not to the 10 of the loaded header. The
        // set's own count is taken over only by applyCalibrationOnFirstShow below, so the order of
        // the two calls matters.
        EXPECT_EQ(s->CalibStepsR, CalibSteps);
        EXPECT_EQ(s->SweepStart, s->RefCal.Header.Start);

        const CalFirstShowOutcome shown = applyCalibrationOnFirstShow(*s, true, false);
        // What counts is the remembered number and not where the set came from: 5 counts as chosen
        // although the defaults had to stand in, and -1 does not although a set was loaded from
        // the file.
        EXPECT_EQ(shown.refChosen, c.refSet >= 0);
        if (c.refSet >= 0) {
            EXPECT_EQ(s->CalibStepsR, s->RefCal.Header.Steps);
            EXPECT_EQ(shown.chartCaption, c.comment);
            EXPECT_EQ(s->SweepSpan, s->SweepStop - s->SweepStart);
        }
    }
    auto s = Session::create();
    RecordingMessages m;
    loadCalibrationAtStartup(*s, m, folder(), false);  // transmission mode takes the transmission range
    EXPECT_EQ(s->SweepStart, 1);
    EXPECT_EQ(s->SweepStop, 30);
}

TEST(DefaultSets, HoldTheTellingRowsAndSmoothDataBetweenThem) {
    auto ref = std::make_unique<RefCalibType>();
    // A marker one past the 101 points of the default set. The function fills points 0 to 100 and
    // must leave the rest of the row as it is.
    ref->OpenReIm[0][101] = 77;
    DefaultRefCalib(*ref);
    EXPECT_EQ(ref->Header.Comment.size(), 95);
    EXPECT_EQ(ref->Header.Mode, 1);
    EXPECT_EQ(ref->Header.Steps, 100);
    EXPECT_EQ(ref->Header.Start, 0.01L);
    EXPECT_EQ(ref->Header.Stop, 200.0L);
    EXPECT_EQ(ref->OpenReIm[0][101], 77);
    // The six columns are the open, the short and the load, each with its real and then its
    // imaginary part, in the order in which they are collected into got below.
    struct Row {
        int k;
        float values[6];
    } rows[] = {
        {0, {-16800.0f, -149.5f, 14500.0f, -299.0f, -338.0f, 150.0f}},
        {1, {-17047.0f, 200.0f, 14792.5f, -410.0f, -346.0f, 137.5f}},
        {2, {-17330.5f, 1072.5f, 15098.0f, -561.5f, -354.0f, 84.5f}},
        {50, {-584.5f, 7433.0f, 1319.5f, -7125.5f, -69.5f, 59.5f}},
        {99, {787.0f, 1346.5f, -679.5f, -1668.5f, -1.5f, -35.0f}},
        {100, {737.5f, 1255.5f, -635.5f, -1561.5f, -1.5f, -33.0f}},
    };
    for (const auto& r : rows) {
        const float got[6] = {ref->OpenReIm[0][r.k],  ref->OpenReIm[1][r.k], ref->ShortReIm[0][r.k],
                              ref->ShortReIm[1][r.k], ref->LoadReIm[0][r.k], ref->LoadReIm[1][r.k]};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], r.values[i]) << "k=" << r.k << " table " << i;
    }
    // Point 1 lies 2.0299 above the start of 0.01, and a hundred such widths give 0.01 + 202.99 =
    // 203. The last frequency is therefore not the header's Stop of 200, whereas the transmission
    // set ends at 200.
    EXPECT_EQ(ref->Freq[100], 203.0f);
    EXPECT_FLOAT_EQ(ref->Freq[1], 2.0399f);

    auto tra = std::make_unique<TraCalibType>();
    DefaultTraCalib(*tra);
    EXPECT_EQ(tra->Header.Mode, 1);
    EXPECT_EQ(tra->ThroughReIm[0][50], 13079.5f);
    EXPECT_EQ(tra->ThroughReIm[1][99], -11187.5f);
    EXPECT_EQ(tra->OpenReIm[1][100], 1.5f);
    EXPECT_FLOAT_EQ(tra->Freq[100], 200.0f);

    // Between two telling rows every value lies within their range (no overshoot), and neighbouring
    // points differ by no more than a twentieth of the full swing.
    const CalArray* all[] = {&ref->OpenReIm[0], &ref->OpenReIm[1], &ref->ShortReIm[0],   &ref->ShortReIm[1],
                             &ref->LoadReIm[0], &ref->LoadReIm[1], &tra->ThroughReIm[0], &tra->ThroughReIm[1]};
    // Rows of the table above, used as the ends of two segments, 2 to 50 and 50 to 99. For the
    // real part of the open, points 2 to 50 must lie between -17330.5 and -584.5.
    const int knots[] = {2, 50, 99};
    for (const CalArray* row : all) {
        for (int seg = 0; seg + 1 < 3; ++seg) {
            const float a = (*row)[knots[seg]], b = (*row)[knots[seg + 1]];
            for (int k = knots[seg]; k <= knots[seg + 1]; ++k) {
                EXPECT_GE((*row)[k], std::min(a, b));
                EXPECT_LE((*row)[k], std::max(a, b));
            }
        }
        // Runs over all neighbouring pairs up to 99 and 100, including those outside the segments,
        // so a single mistyped value in a row shows as a jump.
        for (int k = 0; k < 100; ++k) EXPECT_LT(std::fabs((*row)[k + 1] - (*row)[k]), 1500);
    }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Two NaNs count as equal here, which == alone would deny; a value that decodes to NaN twice has
// survived the round trip.
bool sameValue(long double a, long double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Random bytes as a record, some of them with a plausible header: decoding never leaves the record,
// the comment holds at most 255 characters, and a record taken as a calibration set survives being
// written back and read again unchanged (what a purge or an append of it would store).
TEST(CalRecordCodec, RandomRecordsDecodeAndWhatIsUsableRoundTrips) {
    // A fixed seed makes the sequence the same on each run, so a failing round can be repeated.
    std::mt19937 random(42);
    auto decoded = std::make_unique<RefCalibType>();
    auto again = std::make_unique<RefCalibType>();
    int usable = 0;
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes(kRefRecordSize, Qt::Uninitialized);
        for (char& c : bytes) c = static_cast<char>(random());
        // The even rounds, 30 of the 60, get a valid step count and a range that holds: Start runs
        // from 1 to 59 and stays below the Stop of 500. Mode and the deleted mark stay random. The
        // odd rounds keep a wholly random header.
        if (round % 2 == 0) {  // a header a set could have, with random readings and comment
            qToLittleEndian<qint32>(static_cast<qint32>(random() % (kMaxUsableSteps + 1)), bytes.data() + kStepsOffset);
            writeExtended80(1.0L + round, reinterpret_cast<std::uint8_t*>(bytes.data() + kStartOffset));
            writeExtended80(500.0L, reinterpret_cast<std::uint8_t*>(bytes.data() + kStopOffset));
        }
        decodeRefRecord(bytes.constData(), *decoded);
        const HeaderTypeCal& h = decoded->Header;
        ASSERT_LE(h.Comment.size(), kMaxCommentBytes);
        ASSERT_EQ(h.Comment.size(), static_cast<unsigned char>(bytes[kCommentLengthOffset]));
        EXPECT_EQ(h.Deleted, bytes[kDeletedOffset] != 0);
        // The decision rests on the header alone, so random readings, which may well be NaN, do
        // not exclude a record from the round trip.
        if (!isUsableCalibration(h)) continue;
        ++usable;
        // The encoded bytes are a temporary that lives until the end of this statement, just long
        // enough for the decoding. A pointer kept for later would dangle.
        decodeRefRecord(encodeRefRecord(*decoded).constData(), *again);
        const HeaderTypeCal& g = again->Header;
        EXPECT_EQ(g.Comment, h.Comment);
        EXPECT_EQ(g.Mode, h.Mode);
        EXPECT_EQ(g.Steps, h.Steps);
        EXPECT_TRUE(sameValue(g.Start, h.Start) && sameValue(g.Stop, h.Stop));
        EXPECT_EQ(g.Deleted, h.Deleted);
        // Compared as bit patterns, because random readings include NaNs, which are never equal as
        // floats. The comparison stops at Steps, the last point that carries meaning.
        const CalReIm* rows[] = {&decoded->OpenReIm, &decoded->ShortReIm, &decoded->LoadReIm};
        const CalReIm* rowsAgain[] = {&again->OpenReIm, &again->ShortReIm, &again->LoadReIm};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k <= h.Steps; ++k)
                for (int part = 0; part < 2; ++part)
                    ASSERT_EQ(std::bit_cast<std::uint32_t>((*rows[r])[part][k]),
                              std::bit_cast<std::uint32_t>((*rowsAgain[r])[part][k]));
        for (int k = 0; k <= h.Steps; ++k)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(decoded->Freq[k]), std::bit_cast<std::uint32_t>(again->Freq[k]));
    }
    EXPECT_GE(usable, 30);  // every plausible header is usable, so the round trip was exercised
}

}  // namespace
}  // namespace corvane

// The remembered set and the identity kept beside its number: written with the number, checked at
// start-up, followed through a purge, and safe when the program stops between the purge and the
// new number.

#include "calibration/remembered_set.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "calibration/cal_startup.h"
#include "calibration/default_cal_sets.h"
#include "core/messages.h"
#include "core/startup_settings.h"
#include "support/cal_test_support.h"

namespace corvane {
namespace {

using testing::lockFor;
using testing::makeRefSet;

// Exercises the link between the remembered reflection set's number in the settings file and the
// identity text stored beside it. The fixture gives a test its own temporary folder, real set
// files and a real settings file. Helpers append, delete and remember sets on disk, and startUp()
// reads the result back. Sets must be appended before one is remembered, since its identity is
// taken from the set file. The tests cover the text format, the lookup of a record, a set moved or
// removed by a purge, and a purge stopped before the new number is written.
class RememberedSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        paths.createFolders();
    }
    QString refFile() const { return calFilePath(paths.calibrationDir(), CalKind::Reflection); }
    void appendSets(const QStringList& comments) {
        // The position also goes into the set as its reading, so two sets with the same comment in
        // one call still differ.
        for (int i = 0; i < comments.size(); ++i)
            ASSERT_TRUE(appendRefSet(lockFor(dir.path()), refFile(), *makeRefSet(comments[i], float(i))).ok());
    }
    void remember(int number) {
        IniFile ini = IniFile::load(paths.iniPath());
        writeRememberedSet(ini, CalKind::Reflection, number, paths.calibrationDir());
        ASSERT_TRUE(ini.save().ok());
    }
    // The fallback -9 is a number no test stores, so a missing key cannot pass for -1, which
    // stands for the file's first set.
    int storedNumber() const {
        return IniFile::load(paths.iniPath()).readInt(kCalibrationSection, rememberedSetKey(CalKind::Reflection), -9);
    }
    // This only flags the record. It stays in the file and the sets after it keep their numbers
    // until a purge drops it.
    void deleteSet(const QString& comment) {
        ASSERT_TRUE(markDeleted(lockFor(dir.path()), refFile(), CalKind::Reflection, comment).ok());
    }
    // Start-up as both programs run it: the settings, the remembered sets checked, the sets loaded.
    struct Started {
        std::unique_ptr<Session> session = Session::create();
        RecordingMessages messages;
        RememberedSets remembered;
        CalStartupOutcome outcome;
    };
    // The order matters: the saved settings go into the session first, then the remembered numbers
    // are checked against their identities, and that result tells the loader which set to activate
    // and whether to report one as gone.
    std::unique_ptr<Started> startUp() const {
        auto s = std::make_unique<Started>();
        const IniFile ini = IniFile::load(paths.iniPath());
        applyStartupSettings(readStartupSettings(ini), *s->session);
        s->remembered = prepareCalibrationAtStartup(*s->session, ini, paths);
        s->outcome = loadCalibrationAtStartup(*s->session, s->messages, paths.calibrationDir(), true, s->remembered);
        return s;
    }

    // Must stay declared before paths, whose initializer calls dir.path(); members are initialized
    // in declaration order.
    QTemporaryDir dir;
    AppPaths paths = AppPaths::inDirectory(dir.path());
};

TEST(SetIdentityText, RoundTripsEveryCommentAndRefusesMalformedValues) {
    SetIdentity id;
    id.number = 12;
    id.mode = 7;
    id.steps = 2000;
    id.start = QStringLiteral("0.01");
    id.stop = QStringLiteral("1500");
    id.checksum = QString(40, QLatin1Char('a'));
    // The comments hold the field separator ';', the characters '%' and '=', non-ASCII text,
    // nothing at all, and a line break, which would split the entry in the settings file if it
    // were written raw.
    for (const QString& comment : {QStringLiteral("plain"), QStringLiteral("a;b%c=d e"),
                                   QStringLiteral("Antenne på taket"), QString(), QStringLiteral("line\r\nbreak")}) {
        id.comment = comment;
        const QString text = formatIdentity(id);
        EXPECT_FALSE(text.contains('\n') || text.contains('\r')) << text.toStdString();
        const std::optional<SetIdentity> back = parseIdentity(text);
        ASSERT_TRUE(back) << text.toStdString();
        EXPECT_EQ(back->number, 12);
        EXPECT_EQ(back->comment, comment);
        EXPECT_TRUE(back->sameSet(id));
    }
    // A valid text has exactly seven fields. These have too few (six in the third) or too many
    // (eight in the last), or seven with a number that is not numeric, a negative number or a
    // checksum that is too short.
    const char* malformed[] = {"",
                               "garbage",
                               "1;2;3;4;5;6",
                               "x;1;10;1;30;c;aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                               "-1;1;10;1;30;c;aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                               "1;1;10;1;30;c;short",
                               "1;1;10;1;30;c;aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;extra"};
    for (const char* text : malformed) EXPECT_FALSE(parseIdentity(QString::fromLatin1(text))) << text;
}

TEST_F(RememberedSetTest, TheIdentityNamesTheRecordWhateverItsDeletedFlag) {
    // Numbers count from 0 in file order: "b" is 1 and the twins are 2 and 3, so 4 is the first
    // number past the end.
    appendSets({"a", "b", "twin", "twin"});
    const std::optional<SetIdentity> b = identityOfSet(refFile(), CalKind::Reflection, 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->comment, "b");
    EXPECT_EQ(b->steps, 10);
    EXPECT_EQ(b->start, "1");
    EXPECT_EQ(b->stop, "30");
    deleteSet("b");
    // "b" is now flagged as deleted but not purged, and its identity must still match the one
    // taken before.
    EXPECT_TRUE(identityOfSet(refFile(), CalKind::Reflection, 1)->sameSet(*b));
    // Equal comments, different readings: different sets.
    EXPECT_FALSE(
        identityOfSet(refFile(), CalKind::Reflection, 2)->sameSet(*identityOfSet(refFile(), CalKind::Reflection, 3)));
    EXPECT_FALSE(identityOfSet(refFile(), CalKind::Reflection, 4));
    EXPECT_FALSE(identityOfSet(refFile(), CalKind::Reflection, -1));

    remember(1);
    const IniFile ini = IniFile::load(paths.iniPath());
    // The keys are spelled out here instead of taken from the helpers, so a renamed key, which
    // would orphan existing settings, fails the test.
    EXPECT_EQ(ini.value(kCalibrationSection, "Ref set #"), "1");
    EXPECT_EQ(ini.value(kCalibrationSection, "Ref set identity"), formatIdentity(*b));
    // Choosing the first set by -1 names no particular record, so the old identity must not stay
    // behind. A null and an empty QString compare equal, so this holds whether the entry is
    // missing or blank.
    remember(-1);
    EXPECT_EQ(IniFile::load(paths.iniPath()).value(kCalibrationSection, "Ref set identity"), QString());
}

TEST_F(RememberedSetTest, StartUpFollowsAMovedSetAndReportsAGoneOne) {
    appendSets({"a", "b", "c", "d"});
    remember(2);  // "c"
    const QString identity = IniFile::load(paths.iniPath()).value(kCalibrationSection, "Ref set identity");
    const QString cOnly = formatIdentity(*identityOfSet(refFile(), CalKind::Reflection, 2));
    // The identity carries the number it was written with, here 2. A stored 0 disagrees with it,
    // so the number wins over the identity. An empty or unparsable identity also leaves the number
    // as it is.
    struct Case {
        const char* what;
        int stored;
        QString identity;
        RememberedState state;
        int number;
    } cases[] = {
        {"the number names its set", 2, identity, RememberedState::AsStored, 2},
        {"settings from before the identity", 3, QString(), RememberedState::AsStored, 3},
        {"a number changed by hand", 0, identity, RememberedState::AsStored, 0},
        {"the first set", -1, identity, RememberedState::AsStored, -1},
        {"a damaged identity", 2, "2;1;10;x", RememberedState::AsStored, 2},
    };
    for (const Case& c : cases) {
        const RememberedSet r = resolveRememberedSet(paths.calibrationDir(), CalKind::Reflection, c.stored, c.identity);
        EXPECT_EQ(r.state, c.state) << c.what;
        EXPECT_EQ(r.number, c.number) << c.what;
    }

    // "a" deleted and purged while the number stayed 2: the set moved to 1.
    deleteSet("a");
    // This purge touches only the set file. The records become "b" 0, "c" 1, "d" 2, so the stored
    // 2 now points at "d" while the identity still describes "c".
    ASSERT_TRUE(purgeSets(lockFor(dir.path()), paths.calibrationDir(), CalKind::Reflection).ok());
    const RememberedSet moved = resolveRememberedSet(paths.calibrationDir(), CalKind::Reflection, 2, cOnly);
    EXPECT_EQ(moved.state, RememberedState::Moved);
    EXPECT_EQ(moved.number, 1);
    auto started = startUp();
    EXPECT_TRUE(started->outcome.refFromFile);
    EXPECT_EQ(started->session->RefCal.Header.Comment, "c");
    EXPECT_EQ(started->session->CalSetRef, 1);
    EXPECT_EQ(started->session->RefCalibSet, 1);
    // Following a moved set is silent; the one message concerns the other calibration file, which
    // these tests never create.
    EXPECT_EQ(started->messages.shown, QStringList{kNoTraFileMessage});
    EXPECT_EQ(storedNumber(), 2) << "start-up writes nothing";

    // "c" itself gone: the default set, with a message naming the set.
    deleteSet("c");
    ASSERT_TRUE(purgeSets(lockFor(dir.path()), paths.calibrationDir(), CalKind::Reflection).ok());
    started = startUp();
    EXPECT_FALSE(started->outcome.refFromFile);
    EXPECT_EQ(started->session->RefCal.Header.Comment, kDefaultCalComment);
    // The report about the lost set comes first, then the same message as before.
    ASSERT_EQ(started->messages.shown.size(), 2);
    EXPECT_EQ(started->messages.shown[0], "The remembered Reflection calibration set \"c\" was not found in \"" +
                                              QDir::toNativeSeparators(refFile()) +
                                              "\". Default Reflection mode calibration set is loaded.");
}

TEST_F(RememberedSetTest, APurgeKeepsTheNumberOnItsSetAndACrashBeforeTheNewNumberLosesNothing) {
    struct Case {
        const char* what;
        QStringList deleted;
        // True makes the callback refuse to go on after the purge, which stands in for the program
        // dying before the new number is saved.
        bool stopBetweenWrites;
        int numberAfter;      // in the settings file
        QString activeAfter;  // at the next start
    } cases[] = {
        {"sets before it dropped", {"a", "b"}, false, 1, "d"},
        {"the program stops after the purge", {"a", "b"}, true, 3, "d"},
        {"its own set dropped", {"d"}, false, -1, "a"},
        {"its own set dropped, the program stops", {"d"}, true, 3, kDefaultCalComment},
        {"only sets after it dropped", {"e"}, false, 3, "d"},
    };
    // With "a" and "b" dropped, "d" goes from 3 to 1. If the program stops first, 3 stays stored
    // although only three records remain, and the identity leads start-up to "d". With "d" itself
    // dropped, a finished run stores -1 and start-up takes "a"; a stopped one leaves 3, which is
    // now "e", and the mismatch with the identity gives the default set instead.
    for (const Case& c : cases) {
        QDir(paths.calibrationDir()).removeRecursively();
        QFile::remove(paths.iniPath());
        paths.createFolders();
        appendSets({"a", "b", "c", "d", "e"});
        // Settings written before the identity existed: the purge writes it before renumbering.
        IniFile legacy(paths.iniPath());
        legacy.writeInt(kCalibrationSection, "Ref set #", 3);
        ASSERT_TRUE(legacy.save().ok());
        for (const QString& d : c.deleted) deleteSet(d);

        bool reached = false;
        const Result<FollowedPurge> purged =
            purgeFollowingRememberedSet(lockFor(dir.path()), paths, CalKind::Reflection, [&] {
                // Records that the callback ran at all; it is called between the purge and the
                // writing of the new number.
                reached = true;
                return !c.stopBetweenWrites;
            });
        // A stop requested by the callback still counts as success, because the purge itself has
        // been carried out.
        ASSERT_TRUE(purged.ok()) << c.what << purged.error().toStdString();
        EXPECT_EQ(purged->setsBefore, 5) << c.what;
        EXPECT_EQ(purged->removed, c.deleted.size()) << c.what;
        EXPECT_EQ(countSets(refFile(), CalKind::Reflection), 5 - c.deleted.size()) << c.what;
        // The callback is expected only when the number has to change. Dropping "e" leaves "d" at
        // 3, so there is no second write to interrupt.
        EXPECT_EQ(reached, c.numberAfter != 3 || c.stopBetweenWrites) << c.what;
        EXPECT_EQ(storedNumber(), c.numberAfter) << c.what;

        const auto started = startUp();
        EXPECT_EQ(started->session->RefCal.Header.Comment, c.activeAfter) << c.what;
        // Only the stopped run that dropped "d" counts as gone. After the finished run the stored
        // -1 is a plain choice of the first set, so nothing is reported.
        const bool gone = c.activeAfter == kDefaultCalComment;
        EXPECT_EQ(started->messages.shown.size(), gone ? 2 : 1) << c.what;
        if (gone) {
            EXPECT_TRUE(started->messages.shown[0].startsWith("The remembered Reflection calibration set \"d\""));
        }
    }
}

}  // namespace
}  // namespace corvane

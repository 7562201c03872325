// The two load windows on the offscreen platform, against real set files in a temporary folder.

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "calibration/default_cal_sets.h"
#include "support/cal_test_support.h"
#include "ui/calibration/frm_load_cal_r.h"
#include "ui/calibration/frm_load_cal_t.h"

// Tests how the two load windows list, activate and delete calibration sets, by clicking through
// them and then comparing the lists, the session and the files on disk. Before each test slot,
// init() supplies an empty folder, a new session and an empty message record, so the tests do not
// depend on one another. A test appends its sets before it builds a window, because the
// constructor already looks in the folder and installs a default set when it finds no file. The
// metatype declared here lets a QSignalSpy entry be turned back into a UseSetOutcome.
Q_DECLARE_METATYPE(corvane::UseSetOutcome)

namespace corvane {

using testing::lockFor;
using testing::makeRefSet;
using testing::makeTraSet;

class LoadWindowsTest : public QObject {
    Q_OBJECT
private:
    // Replacing the pointer in init() deletes the previous test's folder with its files, so the
    // set indices in a file start at 0 again for the next test.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Session> session;
    RecordingMessages messages;
    QString refPath() const { return calFilePath(dir->path(), CalKind::Reflection); }
    QString traPath() const { return calFilePath(dir->path(), CalKind::Transmission); }
    static QStringList entries(QListWidget* list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i) all << list->item(i)->text();
        return all;
    }
    // Matches the whole text, so "cal" does not pick "cal 2"; of several equal entries the first
    // is taken. A failed QVERIFY returns from this helper only: the test is marked as failed, but
    // the calling slot runs on with the old selection.
    static void select(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.first());
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        session = Session::create();
        messages.clear();
    }

    void captionsButtonsAndMenus() {
        TfrmLoadcalR r(*session, messages, dir->path(), dir->path());
        QCOMPARE(r.windowTitle(), QStringLiteral("Loading calibration files for REFLECTION MODE"));
        QCOMPARE(r.frame()->title(), QStringLiteral("REFLECTION"));
        QCOMPARE(r.hintLine()->text(), QStringLiteral("Select a REFLECTION CALIBRATION SET in the list below"));
        QCOMPARE(r.tbAcceptR()->text(), QStringLiteral("Use set"));
        QCOMPARE(r.tbCloseR()->text(), QStringLiteral("Close"));
        QCOMPARE(r.tbMarkDelRef()->text(), QStringLiteral("Mark to delete"));
        QCOMPARE(r.tbCleanUpR()->text(), QStringLiteral("Clean up"));
        // isHidden() is true only for a widget that was itself hidden. isVisible() would prove
        // nothing here, since it is false for each child of a window not yet shown.
        QVERIFY(r.tbMarkDelRef()->isHidden());
        QVERIFY(r.tbCleanUpR()->isHidden());
        QCOMPARE(r.lbRefCalSets()->objectName(), QStringLiteral("lbRefCalSets"));
        // The tests below delete through actions().first(), so the delete command has to stay the
        // first action of the list.
        QCOMPARE(r.lbRefCalSets()->actions().size(), 1);
        QCOMPARE(r.lbRefCalSets()->actions().first()->text(), QStringLiteral("Delete calibration set"));

        TfrmLoadCalT t(*session, messages, dir->path(), dir->path());
        QCOMPARE(t.windowTitle(), QStringLiteral("Loading calibration data"));
        QCOMPARE(t.frame()->title(), QStringLiteral("TRANSMISSION"));
        QCOMPARE(t.hintLine()->text(), QStringLiteral("Select a TRANSMISSION CALIBRATION SET in the list below"));
        QCOMPARE(t.tbDeleteT()->text(), QStringLiteral("Mark as delete"));
        QVERIFY(t.tbDeleteT()->isHidden());
        QCOMPARE(t.tbAcceptT()->objectName(), QStringLiteral("tbAcceptT"));
        QCOMPARE(t.lbTraCalSets()->actions().first()->text(), QStringLiteral("Delete calibration set"));
    }

    void withoutFilesDefaultsAreInstalledAndTheListsSaySo() {
        TfrmLoadCalT t(*session, messages, dir->path(), dir->path());
        TfrmLoadcalR r(*session, messages, dir->path(), dir->path());
        // Both constructors have run and neither window has been shown: the defaults come with
        // construction, the messages only with show().
        QVERIFY(t.installedDefaultSet() && r.installedDefaultSet());
        QCOMPARE(session->RefCal.Header.Comment, QString::fromLatin1(kDefaultCalComment));
        QCOMPARE(session->TraCal.OpenReIm[1][50], 2.5f);

        r.show();
        QCOMPARE(messages.shown, QStringList({"No reflection calbration files found!"}));
        QCoreApplication::processEvents();
        QVERIFY(!r.isVisible());  // the reflection window closes, from the event loop
        t.show();
        // The record still holds the reflection window's message, so only the last entry belongs
        // to this window.
        QCOMPARE(messages.shown.last(), QStringLiteral("No transmission calbration files found!"));
        QCoreApplication::processEvents();  // where the reflection window's close came from
        QVERIFY(t.isVisible());             // the transmission window stays open, empty
        QCOMPARE(t.lbTraCalSets()->count(), 0);
    }

    void reflectionListFollowsTheExtenderAndUseSetCloses() {
        // The number after the comment ends up in the set's readings, which is how the checks
        // below tell the two sets named "direct" apart. The file order is direct (0), extender
        // (1), direct (2).
        QVERIFY(appendRefSet(lockFor(dir->path()), refPath(), *makeRefSet("direct", 1, kModeReflection)).ok());
        QVERIFY(appendRefSet(lockFor(dir->path()), refPath(),
                             *makeRefSet("extender", 2, kModeReflectionExtender, 10, 10, 1500))
                    .ok());
        QVERIFY(appendRefSet(lockFor(dir->path()), refPath(), *makeRefSet("direct", 3, kModeReflection)).ok());
        TfrmLoadcalR r(*session, messages, dir->path(), dir->path());
        QVERIFY(!r.installedDefaultSet());
        r.show();
        QCOMPARE(entries(r.lbRefCalSets()), QStringList({"direct", "direct"}));
        // The list is filled when the window is shown, so a change of session->Extender takes
        // effect only after hiding and showing it again.
        r.hide();
        session->Extender = true;
        r.show();
        QCOMPARE(entries(r.lbRefCalSets()), QStringList({"extender"}));
        r.hide();
        session->Extender = false;
        r.show();

        QSignalSpy used(&r, &LoadCalWindow::setUsed);
        // Row 0 is the first "direct", yet the set is looked up by its comment and the later one
        // wins. The resulting index 2 counts places in the file, including the extender set that
        // this list leaves out.
        r.lbRefCalSets()->setCurrentRow(0);
        QTest::mouseClick(r.tbAcceptR(), Qt::LeftButton);
        QCOMPARE(used.size(), 1);
        const auto outcome = used.first().first().value<UseSetOutcome>();
        QCOMPARE(outcome.comment, QStringLiteral("direct"));
        QCOMPARE(session->RefCalibSet, 2);  // the later of two equal comments
        QCOMPARE(session->RefCal.OpenReIm[0][0], 3.0f);
        QVERIFY(!r.isVisible());
        QVERIFY(messages.shown.isEmpty());
    }

    void transmissionUseSetStaysOpenAndDeleteCloses() {
        QVERIFY(appendTraSet(lockFor(dir->path()), traPath(), *makeTraSet("cal", 1)).ok());
        QVERIFY(appendTraSet(lockFor(dir->path()), traPath(), *makeTraSet("cal 2", 2, kModeTransmissionExtender)).ok());
        QVERIFY(appendTraSet(lockFor(dir->path()), traPath(), *makeTraSet("other", 3)).ok());
        TfrmLoadCalT t(*session, messages, dir->path(), dir->path());
        t.show();
        // Unlike the reflection list, this one also shows the set stored in extender mode while
        // session->Extender is off.
        QCOMPARE(entries(t.lbTraCalSets()), QStringList({"cal", "cal 2", "other"}));
        select(t.lbTraCalSets(), "cal 2");
        QTest::mouseClick(t.tbAcceptT(), Qt::LeftButton);
        QVERIFY(t.isVisible());
        QCOMPARE(session->TraCalibSet, 1);
        QCOMPARE(session->TraCal.ThroughReIm[0][0], 2.0f);

        select(t.lbTraCalSets(), "cal");
        // Deleting rewrites the file at once: "cal 2" moves from index 1 to 0, and the remaining
        // sets keep their order.
        t.lbTraCalSets()->actions().first()->trigger();
        QVERIFY(!t.isVisible());
        QCOMPARE(listTraSets(traPath()), QStringList({"cal 2", "other"}));
        QCOMPARE(countSets(traPath(), CalKind::Transmission), 2);
        QCOMPARE(session->TraCal.ThroughReIm[0][0], 2.0f);  // the active set is untouched by the purge
        // The purge must not leave its temporary file behind in the folder.
        QVERIFY(!QFileInfo::exists(dir->filePath("tmp.dat")));
    }

    void deletingInTheReflectionWindowKeepsItOpen() {
        QVERIFY(appendRefSet(lockFor(dir->path()), refPath(), *makeRefSet("a", 1)).ok());
        QVERIFY(appendRefSet(lockFor(dir->path()), refPath(), *makeRefSet("b", 2)).ok());
        TfrmLoadcalR r(*session, messages, dir->path(), dir->path());
        r.show();
        select(r.lbRefCalSets(), "a");
        r.lbRefCalSets()->actions().first()->trigger();
        QVERIFY(r.isVisible());
        QCOMPARE(entries(r.lbRefCalSets()), QStringList({"b"}));
        QCOMPARE(countSets(refPath(), CalKind::Reflection), 1);

        select(r.lbRefCalSets(), "b");
        // Called directly this time, not through the list's action. It removes the last set, and
        // with it the file itself, so no file with zero sets is left behind.
        r.deleteSelectedSet();
        QCOMPARE(r.lbRefCalSets()->count(), 0);
        QVERIFY(!QFileInfo::exists(refPath()));
        // Emptying the list by deleting is silent; the message about missing files appears only at
        // the next show().
        QVERIFY(messages.shown.isEmpty());
        r.hide();
        r.show();  // shown again: no file any more
        QCOMPARE(messages.shown, QStringList({"No reflection calbration files found!"}));
        QCoreApplication::processEvents();
        QVERIFY(!r.isVisible());
    }
};

}  // namespace corvane

// Creates the QApplication that the widgets need and runs the private slots. The .moc include
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(corvane::LoadWindowsTest)
#include "load_windows_test.moc"

// The main window's command surface and its settings, on the offscreen platform.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "app/desktop/frm_main.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "support/fake_main_actions.h"

using namespace corvane;

namespace {

// One program start in a data folder: session, recorded messages and the main window.
struct Start {
    // FormCreate and FormShow are called by hand, in that order, before show(). The tests then
    // read isVisible() on toolbars, which Qt reports as true only once the window holding them is
    // shown as well.
    explicit Start(const QString& dir) : session(Session::create()) {
        main = std::make_unique<TfrmMain>(*session, messages, AppPaths::inDirectory(dir));
        main->FormCreate();
        main->FormShow();
        main->show();
    }
    std::unique_ptr<Session> session;
    RecordingMessages messages;
    // Declared last, so it is destroyed first, while the session and messages it was built on
    // still exist.
    std::unique_ptr<TfrmMain> main;
};

// A file that cannot be opened reads as empty, so a contains() check on a missing settings file
// fails instead of crashing.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs each private slot as a separate test. Every test makes its own temporary folder, so
// settings saved by one cannot reach another; a restart is played by building a second Start on
// the same folder.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartShowsTheFourDefaultToolbars() {
        QTemporaryDir dir;
        Start s(dir.path());
        const QStringList shown{"tbarRun", "tbView", "tbMode", "tbElp"};
        const QStringList hidden{"tbScales", "tbCalib", "tbTools", "tbFile", "tbConfig"};
        for (const QString& n : shown) QVERIFY2(s.main->toolbar(n)->isVisible(), qPrintable(n));
        for (const QString& n : hidden) QVERIFY2(!s.main->toolbar(n)->isVisible(), qPrintable(n));
        // The marks of the toolbar menu must agree with what is on screen: these five belong to
        // the hidden toolbars, the four below to the visible ones.
        for (const char* item : {"File2", "Configuration2", "Calibration2", "Scalesettings2", "ools2"})
            QVERIFY(!corvane::testing::commandNamed(s.main->actions(), item)->isChecked());
        for (const char* item : {"Run1", "View2", "Mode2", "Help3"})
            QVERIFY(corvane::testing::commandNamed(s.main->actions(), item)->isChecked());
        QVERIFY(s.main->isReflectionMode());
        // The 13 characters are "Corvane" (7), two spaces and "ver." (4); whatever follows in the
        // title is left unchecked.
        QCOMPARE(s.main->windowTitle().left(13), QStringLiteral("Corvane  ver."));
        QVERIFY(QFileInfo(dir.filePath("Calibration")).isDir());
        // Nothing is written at start-up.
        QVERIFY(!QFile::exists(dir.filePath("corvane.INI")));
    }

    void menuCaptionsAreTheProgramsOwn() {
        QTemporaryDir dir;
        Start s(dir.path());
        QCOMPARE(s.main->actions().Continoussweeping1->text(), QStringLiteral("&Continous sweeping"));
        QCOMPARE(s.main->actions().XRZ1->text(), QStringLiteral("&X-R-|Z|"));
        QCOMPARE(s.main->actions().Exit1->text(), QStringLiteral("&Exit"));
        QCOMPARE(s.main->menu("Toolbar1")->title(), QStringLiteral("T&oolbar"));
        // Commands whose feature is not installed are not offered.
        QVERIFY(!s.main->actions().Singlesweep1->isVisible());
        QVERIFY(s.main->actions().Exit1->isVisible());
    }

    void firstExitWritesTheStartUpKeys() {
        QTemporaryDir dir;
        {
            // The inner scope destroys the window and session before the file is read, so the
            // checks see what a finished run leaves behind.
            Start s(dir.path());
            s.main->close();
        }
        const IniFile ini = IniFile::load(dir.filePath("corvane.INI"));
        QCOMPARE(ini.value("Calibration", "Ref set #"), QStringLiteral("-1"));
        QCOMPARE(ini.value("Calibration", "Tra set #"), QStringLiteral("-1"));
        QCOMPARE(ini.value("VNA mode", "Mode"), QStringLiteral("Reflection"));
        QCOMPARE(ini.value("Communication", "Port assignment delay"), QStringLiteral("300"));
        QCOMPARE(ini.value("Extender", "Connected"), QStringLiteral("0"));
        // Nine toolbars with three keys each, as in "View", "View X" and "View Y", make 27.
        QCOMPARE(ini.keys("Toolbar").size(), 27);
        QCOMPARE(ini.value("Toolbar", "Scales"), QStringLiteral("0"));
        QCOMPARE(ini.value("Toolbar", "Tools Y"), QStringLiteral("28"));
        // Checked on the raw bytes, because values read through IniFile do not show which line
        // ending the file has.
        QVERIFY(fileBytes(dir.filePath("corvane.INI")).contains("\r\n"));
    }

    void closeAndExitWriteIdenticalFiles() {
        // Two folders keep the runs independent; with one, the second start would load what the
        // first had saved.
        QTemporaryDir a, b;
        {
            Start s(a.path());
            s.main->close();
        }
        {
            Start s(b.path());
            s.main->Exit1Click();
        }
        QCOMPARE(fileBytes(b.filePath("corvane.INI")), fileBytes(a.filePath("corvane.INI")));
    }

    void aHiddenViewToolbarStaysHiddenAfterARestart() {
        QTemporaryDir dir;
        {
            Start s(dir.path());
            // View2 starts checked, so a single trigger unchecks it and hides the toolbar.
            s.main->actions().View2->trigger();
            QVERIFY(!s.main->toolbar("tbView")->isVisible());
            s.main->close();
        }
        QCOMPARE(IniFile::load(dir.filePath("corvane.INI")).value("Toolbar", "View"), QStringLiteral("0"));
        Start again(dir.path());
        QVERIFY(!again.main->toolbar("tbView")->isVisible());
        QVERIFY(!again.main->actions().View2->isChecked());
    }

    void aToolbarMovedToARowOfItsOwnStaysThereAfterARestart() {
        QTemporaryDir dir;
        {
            Start s(dir.path());
            QToolBar* mode = s.main->toolbar("tbMode");
            // What a drag below the first row does: the toolbar goes into a new row.
            s.main->addToolBarBreak(Qt::TopToolBarArea);
            // Adding a toolbar the window already holds moves it to the end of the area. That is
            // after the break just added, so it lands alone in the new row; without the break it
            // would only change its place in the existing one.
            s.main->addToolBar(Qt::TopToolBarArea, mode);
            QCoreApplication::processEvents();  // the window lays its toolbars out again
            QVERIFY(mode->y() > s.main->toolbar("tbarRun")->y());
            s.main->close();
        }
        const IniFile ini = IniFile::load(dir.filePath("corvane.INI"));
        // Stored Y values stand for rows: 2 is the first row and 28 the second, so only the moved
        // toolbar gets 28.
        QCOMPARE(ini.value("Toolbar", "Mode Y"), QStringLiteral("28"));
        QCOMPARE(ini.value("Toolbar", "Run Y"), QStringLiteral("2"));
        Start again(dir.path());
        QCoreApplication::processEvents();
        QVERIFY(again.main->toolbar("tbMode")->y() > again.main->toolbar("tbarRun")->y());
        // The toolbars that were not moved must still share the first row, so restoring one break
        // may not push its neighbours down.
        QCOMPARE(again.main->toolbar("tbView")->y(), again.main->toolbar("tbarRun")->y());
    }

    void unmovedToolbarsKeepTheirStoredPositions() {
        QTemporaryDir dir;
        {
            Start s(dir.path());
            s.main->close();
        }
        const IniFile ini = IniFile::load(dir.filePath("corvane.INI"));
        // Fixed numbers are expected here although laid-out toolbar widths vary with font and
        // style, so an untouched toolbar must be saved with its stored position and not with its
        // measured one.
        QCOMPARE(ini.value("Toolbar", "View X"), QStringLiteral("73"));
        QCOMPARE(ini.value("Toolbar", "Mode X"), QStringLiteral("182"));
    }

    void theToolbarsRightClickMenuIsTheToolbarMenu() {
        QTemporaryDir dir;
        Start s(dir.path());
        // createPopupMenu() hands ownership to the caller. The pointer is declared after s, so the
        // menu goes before the window does.
        std::unique_ptr<QMenu> popup(s.main->createPopupMenu());
        QCOMPARE(popup->actions().size(), 9);
        // Compares pointers: the popup must hold the very same action as the main menu, so that
        // both share one check mark.
        QCOMPARE(popup->actions().at(1), s.main->actions().View2);
        popup->actions().at(1)->trigger();  // hidden from the toolbar area's menu
        QVERIFY(!s.main->toolbar("tbView")->isVisible());
        QVERIFY(!s.main->actions().View2->isChecked());
    }

    void showDefaultRestoresTheLayoutAndTheHelpToolbar() {
        QTemporaryDir dir;
        Start s(dir.path());
        // The two triggers change the layout in opposite directions, so the reset has to show one
        // toolbar and hide another.
        s.main->actions().Help3->trigger();  // hide the help toolbar
        s.main->actions().ools2->trigger();  // show the tools toolbar
        QVERIFY(!s.main->toolbar("tbElp")->isVisible());
        s.main->actions().Showdefault1->trigger();
        QVERIFY(s.main->toolbar("tbElp")->isVisible());
        QVERIFY(s.main->actions().Help1->isChecked());
        QVERIFY(!s.main->toolbar("tbTools")->isVisible());
        QVERIFY(!s.main->actions().ools2->isChecked());
        // The "T&oolbar" menu's own help item keeps its mark.
        QVERIFY(!s.main->actions().Help3->isChecked());
    }

    void aDamagedSettingsFileStartsWithDefaultsWhereValuesAreBad() {
        QTemporaryDir dir;
        QFile f(dir.filePath("corvane.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Mixes a line of control bytes, a section header without its bracket and an empty key
        // with real entries. Only "soon" and "x" are bad values; "520,25" and the mode must still
        // be accepted.
        f.write(
            "\x01\x02garbage line\r\n[Communication\r\n[Communication]\r\nPort assignment delay=soon\r\n"
            "[VNA mode]\r\nMode=Transmission\r\n[DDS]\r\nClock=520,25\r\n=\r\n[Toolbar]\r\nView=x\r\n");
        f.close();
        Start s(dir.path());
        QCOMPARE(s.session->paDelay, 300);
        // The decimal comma is read as a decimal point, so "520,25" gives 520.25.
        QCOMPARE(static_cast<double>(s.session->DDSClockMain), 520.25);
        QVERIFY(s.main->isTransmissionMode());
        QVERIFY(s.main->toolbar("tbView")->isVisible());
        // Each bad value is reported once, by key and value.
        QCOMPARE(s.messages.shown.size(), 2);
        // Messages come in the order delay, then toolbar, and the test relies on that order.
        QVERIFY(s.messages.shown[0].contains("\"Port assignment delay\" = \"soon\""));
        QVERIFY(s.messages.shown[1].contains("\"View\" = \"x\""));
        // Unknown lines survive the next save.
        s.main->close();
        QVERIFY(fileBytes(dir.filePath("corvane.INI")).contains("garbage line"));
    }

    void linesThatAreNotTextSurviveTheSaveAtExitByteForByte() {
        QTemporaryDir dir;
        const QString path = dir.filePath("corvane.INI");
        // The bytes 0xfc, 0xe4 and 0xff do not form valid UTF-8 here. The last entry needs an
        // explicit length because it starts with a zero byte; 16 is its 15 characters plus the
        // literal's closing zero, so the file ends without a line break.
        const QList<QByteArray> foreign{
            QByteArray("; f\xfcr den Empf\xe4nger\r\n"),
            QByteArray("[Fremd\xe4]\r\nSchl\xfcssel=\xff\xfe\r\n"),
            QByteArray("\x00\x01\xfe\xff junk\rmore\n", 16),
        };
        {
            // The block closes the file, which flushes it to disk before the program starts.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Communication]\r\nPort assignment delay=700\r\n");
            for (const QByteArray& lines : foreign) f.write(lines);
        }
        {
            Start s(dir.path());
            QCOMPARE(s.session->paDelay, 700);
            s.main->close();
        }
        const QByteArray after = fileBytes(path);
        // Printed as hex on failure, since the raw bytes may be unprintable or contain zeros.
        for (const QByteArray& lines : foreign) QVERIFY2(after.contains(lines), lines.toHex().constData());
        // These three bytes are the UTF-8 form of U+FFFD, which appears when undecodable bytes
        // have passed through a text conversion.
        QVERIFY(!after.contains("\xef\xbf\xbd"));
        // Proves that the save really took place, so the foreign lines did not survive merely
        // because the file was left alone.
        QCOMPARE(IniFile::load(path).keys("Toolbar").size(), 27);
    }

    void outOfRangeValuesFallBackOnceAndTheFileStaysAsItIsUntilASave() {
        QTemporaryDir dir;
        const QString path = dir.filePath("corvane.INI");
        // Both bad values are well-formed numbers, so they must be refused for their size and not
        // for their syntax: 99999999 lies above the limit of 2000, and 1e-308 is positive but
        // almost zero.
        const QByteArray stored =
            "[Communication]\r\nPort assignment delay=99999999\r\n[DDS]\r\nClock=1e-308\r\n"
            "[Calibration]\r\nRef set #=-1\r\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(stored);
        }
        {
            Start s(dir.path());
            QCOMPARE(s.session->paDelay, 300);
            QCOMPARE(static_cast<double>(s.session->DDSClockMain), 520.0);
            QCOMPARE(s.messages.shown.size(), 2);
            QVERIFY(s.messages.shown[0].contains("\"Port assignment delay\" = \"99999999\""));
            QVERIFY(s.messages.shown[0].contains("5 ... 2000"));
            QVERIFY(s.messages.shown[1].contains("\"Clock\" = \"1e-308\""));
            QCOMPARE(s.messages.kinds[0], MessageKind::Warning);
            // Refusing a value writes nothing.
            QCOMPARE(fileBytes(path), stored);
            s.main->close();
        }
        // The save at exit writes the delay in use; the clock, which the save does not write, is
        // refused again at the next start.
        const IniFile after = IniFile::load(path);
        QCOMPARE(after.value("Communication", "Port assignment delay"), QStringLiteral("300"));
        QCOMPARE(after.value("DDS", "Clock"), QStringLiteral("1e-308"));
        Start again(dir.path());
        // One message instead of two: the delay was saved as 300 and now loads cleanly.
        QCOMPARE(again.messages.shown.size(), 1);
        QVERIFY(again.messages.shown[0].contains("\"Clock\""));
    }

    void keysReachTheKeyboardTableInOrder() {
        QTemporaryDir dir;
        Start s(dir.path());
        QString seen;
        // Step 2 is registered before step 1, so the result "1s2s" can only come from running the
        // steps by number.
        s.main->addKeyStep(2, [&](QChar c) { seen += QStringLiteral("2") + c; });
        s.main->addKeyStep(1, [&](QChar c) { seen += QStringLiteral("1") + c; });
        s.main->activateWindow();
        s.main->setFocus();
        // Focus may not have settled on any widget, in which case the key goes to the window
        // itself. Key_S without a modifier arrives as a lower-case "s".
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s.main.get(), Qt::Key_S);
        QCOMPARE(seen, QStringLiteral("1s2s"));
    }

    void grabsTheWindowToAPng() {
        QTemporaryDir dir;
        Start s(dir.path());
        const QString png = dir.filePath("main.png");
        QVERIFY(s.main->grab().save(png));
        // Reading the file back shows that it is a decodable image, which a successful save alone
        // does not.
        QImage img(png);
        QVERIFY(!img.isNull());
        QVERIFY(img.width() >= 400);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

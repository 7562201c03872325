// Help in the whole program: "User &manual" (F1) opens the manual that the build put beside the
// programs, pictures and contents included; "&Keyboard and mouse" lists the charts' keys and mouse
// actions; a program without its manual says so. Screenshots of both windows, at their default size
// and a small one.

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFragment>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/gui_help_feature.h"
#include "core/messages.h"
#include "core/session.h"
#include "ui/help/frm_keyboard_mouse.h"
#include "ui/help/frm_manual.h"

using namespace corvane;

namespace {

std::unique_ptr<GuiApp> startApp(const QString& dir, RecordingMessages& messages) {
    GuiOptions o;
    o.dataDir = dir;
    auto app = std::make_unique<GuiApp>(o, &messages);
    QString error;
    if (!app->start(&error)) qWarning() << error;
    return app;
}

// The picture names the document refers to, in their order.
QStringList imagesOf(const QTextDocument& doc) {
    QStringList names;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) names << it.fragment().charFormat().toImageFormat().name();
    return names;
}

QStringList visibleItems(const QMenu& menu) {
    QStringList texts;
    for (QAction* a : menu.actions())
        if (a->isVisible() && !a->isSeparator()) texts << a->text();
    return texts;
}

void saveShot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(CORVANE_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(CORVANE_SCREENSHOT_DIR "/") + name));
}

}  // namespace

class HelpAppTest : public QObject {
    Q_OBJECT

private slots:
    void f1OpensTheManualWithItsPicturesContentsAndFindField() {
        QTemporaryDir dir;
        RecordingMessages messages;
        auto app = startApp(dir.path(), messages);
        TfrmMain& main = *app->mainWindow();
        QMenu* info = main.menu("Info1");
        QVERIFY(info->menuAction()->isVisible());
        const QStringList items = visibleItems(*info);
        QVERIFY(items.size() >= 2);
        QCOMPARE(items.mid(0, 2), (QStringList{"User &manual", "&Keyboard and mouse"}));
        // The "&Help" item stays the help toolbar's check item.
        QVERIFY(main.actions().Help1->isCheckable());

        auto* manual = main.findChild<ManualWindow*>("frmManual");
        QVERIFY(manual && !manual->isVisible());
        messages.clear();  // the start-up's notes about the default calibration sets
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_F1);
        QTRY_VERIFY(manual->isVisible());
        QVERIFY(messages.shown.isEmpty());

        const QTextDocument& doc = *manual->browser()->document();
        QVERIFY(doc.toPlainText().startsWith("Corvane desktop — user manual"));
        // Every picture of the manual is found in its folder and is a picture.
        const QStringList pictures = imagesOf(doc);
        QVERIFY(pictures.size() >= 2);
        for (const QString& name : pictures) {
            const QVariant data = manual->browser()->loadResource(QTextDocument::ImageResource, QUrl(name));
            QVERIFY2(!QImage::fromData(data.toByteArray()).isNull(), qPrintable(name));
        }

        // The contents list the headings; a click on one brings it to the top of the page.
        QTreeWidget* contents = manual->contents();
        QCOMPARE(contents->topLevelItemCount(), 1);
        QTreeWidgetItem* top = contents->topLevelItem(0);
        QCOMPARE(top->text(0), QStringLiteral("Corvane desktop — user manual"));
        QTreeWidgetItem* last = top->child(top->childCount() - 1);
        QVERIFY(last);
        QCOMPARE(manual->browser()->verticalScrollBar()->value(), 0);
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(last).center());
        QTRY_VERIFY(manual->browser()->verticalScrollBar()->value() > 0);
        QCOMPARE(manual->browser()->textCursor().block().text(), last->text(0));

        // Find: the next place, and from the top again after the last one.
        manual->findField()->setText("Smith chart");
        QTest::keyClick(manual->findField(), Qt::Key_Return);
        QCOMPARE(manual->browser()->textCursor().selectedText(), QStringLiteral("Smith chart"));
        manual->findField()->setText("no such words in the manual");
        QVERIFY(!manual->findNext());

        saveShot(*manual, "manual-window.png");
        manual->resize(560, 380);
        saveShot(*manual, "manual-window-small.png");
    }

    void keyboardAndMouseListsTheChartsKeysAndMouseActions() {
        QTemporaryDir dir;
        RecordingMessages messages;
        auto app = startApp(dir.path(), messages);
        TfrmMain& main = *app->mainWindow();
        auto* window = main.findChild<KeyboardMouseWindow*>("frmKeyboardMouse");
        QVERIFY(window && !window->isVisible());
        main.findChild<QAction*>("Keyboardandmouse1")->trigger();
        QVERIFY(window->isVisible());
        const QString text = window->page()->toPlainText();
        for (const char* expected :
             {"Cartesian chart", "Smith chart", "Single-frequency view", "1 … 9", "0", "s", "S (Shift+S)", "F1",
              "Double-click", "Right-click", "← →", "Home or End", "Page Up", "Left button, drag", "Moving the mouse"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        saveShot(*window, "keyboard-mouse-window.png");
        window->resize(420, 320);
        saveShot(*window, "keyboard-mouse-window-small.png");
    }

    void aProgramWithoutItsManualSaysWhereItBelongs() {
        QTemporaryDir dir;
        auto session = Session::create();
        RecordingMessages messages;
        TfrmMain main(*session, messages, AppPaths::inDirectory(dir.path()));
        auto* help = new GuiHelpFeature(main, QString());
        help->install();
        main.FormCreate();
        main.FormShow();
        messages.shown.clear();
        help->userManualAction()->trigger();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].startsWith("The user manual was not found"));
        QVERIFY(!help->manualWindow()->isVisible());

        // A manual that is not there any more when it is opened.
        auto* gone = new GuiHelpFeature(main, dir.filePath("manual/manual.md"));
        gone->install();
        messages.shown.clear();
        gone->Usermanual1Click();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].contains("could not be read"));
    }
};

QTEST_MAIN(HelpAppTest)
#include "help_app_test.moc"

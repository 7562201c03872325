// The toolbar buttons' icons and their text style in the whole program: every button shown at the
// default settings carries an icon that renders (at pixel ratio 1 and 2), the three "T&oolbar" items
// set the buttons' style, and the choice comes back at the next start.

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/toolbar_icons.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/toolbar_layout.h"
#include "program_on_manual_clock.h"

using namespace corvane;

namespace {

using Program = corvane::testing::ProgramOnManualClock;

// The icon renders: a picture of the asked size with something drawn on it.
bool iconDraws(const QIcon& icon, qreal ratio) {
    const QPixmap p = icon.pixmap(QSize(24, 24), ratio);
    // The width counts device pixels, so ratio 2 asks for 48. QIcon does not enlarge a bitmap that
    // is too small, so an icon with nothing bigger than 24 pixels fails here.
    if (p.isNull() || p.width() != qRound(24 * ratio)) return false;
    const QImage img = p.toImage();
    // A fully transparent picture passes the size check, so one pixel with some alpha is needed to
    // count as drawn.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) return true;
    return false;
}

// Hidden bars are included, in the order of toolbarDefs(); the last test relies on that order
// through front().
std::vector<QToolBar*> mainToolbars(const TfrmMain& main) {
    std::vector<QToolBar*> bars;
    for (const ToolbarDef& def : toolbarDefs()) bars.push_back(main.toolbar(QString::fromLatin1(def.toolbar)));
    return bars;
}

}  // namespace

// The "T&oolbar" menu's own items (the button styles are the feature's, not main-window commands).
static QAction* toolbarMenuItem(TfrmMain& main, const char* name) {
    // Only actions directly in the menu are searched, by object name; an item moved into a submenu
    // would give nullptr.
    for (QAction* a : main.menu("Toolbar1")->actions())
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

// The slots share no members. Each one that starts the program gives it a fresh temporary
// directory, so no stored setting passes from one test to another.
class ToolbarStyleAppTest : public QObject {
    Q_OBJECT

private slots:
    void everyIconOfTheTableRendersSharpAtPixelRatioTwo() {
        for (const ToolbarIcon& icon : toolbarIcons()) {
            const QIcon i(toolbarIconPath(icon));
            QVERIFY2(iconDraws(i, 1.0), icon.icon);
            QVERIFY2(iconDraws(i, 2.0), icon.icon);
        }
    }

    void everyVisibleButtonAtTheDefaultSettingsHasAnIconAndItsHint() {
        QTemporaryDir dir;
        RecordingMessages messages;
        Program app(dir.path(), messages, true);
        TfrmMain& main = *app->mainWindow();
        // In a narrow window some bars drop to icons alone, which would fail the style comparison
        // below.
        main.resize(2400, 700);  // room for every caption
        int checked = 0;
        for (QToolBar* tb : mainToolbars(main)) {
            QVERIFY(tb);
            if (tb->isHidden()) continue;
            QCOMPARE(tb->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            for (QAction* a : tb->actions()) {
                // Separators and widget actions have no icon button to check.
                if (a->isSeparator() || !a->isVisible() || qobject_cast<QWidgetAction*>(a)) continue;
                // An icon that is not null can still paint nothing, so it is also rendered below.
                QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
                QVERIFY2(iconDraws(a->icon(), 2.0), qPrintable(a->objectName()));
                QVERIFY2(!a->text().isEmpty(), qPrintable(a->objectName()));
                ++checked;
            }
        }
        // Without the count, the test would pass if every bar or action had been skipped.
        QVERIFY(checked > 0);
        QCOMPARE(main.actions().tbRef->toolTip(), QStringLiteral("Reflection mode"));
        QCOMPARE(main.actions().tbSmith->toolTip(), QStringLiteral("Smith chart - right click for more"));
        // A QAction without a hint of its own returns its text as the tooltip, so the differing
        // strings show that both were set.
        QCOMPARE(main.actions().tbRef->text(), QStringLiteral("Ref"));
        // The Smith chart's zoom tools too.
        QVERIFY(!main.actions().tbMagOff->icon().isNull());
        QVERIFY(!main.actions().tbPan->icon().isNull());
    }

    void theThreeItemsSetTheButtonStyleAndTheChoiceComesBackAtTheNextStart() {
        // All cases share this directory, so each starts from the style the one before stored.
        // "Icons and text" therefore has to replace a stored "Text only" and cannot pass as a mere
        // default.
        QTemporaryDir dir;
        const struct {
            const char* item;
            Qt::ToolButtonStyle style;
            const char* stored;
        } cases[] = {
            {"Iconsonly1", Qt::ToolButtonIconOnly, "Icons only"},
            {"Textonly1", Qt::ToolButtonTextOnly, "Text only"},
            {"Iconsandtext1", Qt::ToolButtonTextBesideIcon, "Icons and text"},
        };
        for (const auto& c : cases) {
            {
                // The inner block destroys the first program before the file is read and the
                // second program starts on the same directory.
                RecordingMessages messages;
                Program app(dir.path(), messages, false);
                TfrmMain& main = *app->mainWindow();
                main.resize(2400, 700);  // room for every caption
                QAction* item = toolbarMenuItem(main, c.item);
                QVERIFY2(item, c.item);
                QVERIFY(main.menu("Toolbar1")->actions().contains(item));
                item->trigger();
                QVERIFY(item->isChecked());
                for (QToolBar* tb : mainToolbars(main)) QCOMPARE(tb->toolButtonStyle(), c.style);
                QVERIFY(main.SaveSetup());
            }
            // Comparing the literal word catches a changed spelling that the program could still
            // write and read back consistently.
            QCOMPARE(IniFile::load(dir.filePath("corvane.INI")).value("Toolbar style", "Buttons"),
                     QString::fromLatin1(c.stored));
            RecordingMessages messages;
            Program again(dir.path(), messages, false);
            QVERIFY(toolbarMenuItem(*again->mainWindow(), c.item)->isChecked());
            // The bars' style depends on the room they have, so the window is widened before the
            // styles are compared.
            again->mainWindow()->resize(2400, 700);
            for (QToolBar* tb : mainToolbars(*again->mainWindow())) QCOMPARE(tb->toolButtonStyle(), c.style);
        }
    }

    void captionsShowWhereTheRowHasRoomAndIconsAloneWhereItHasNot() {
        QTemporaryDir dir;
        RecordingMessages messages;
        Program app(dir.path(), messages, false);
        TfrmMain& main = *app->mainWindow();
        // The list is gathered anew on each call. isHidden() concerns the bar itself, whatever the
        // state of its parent window.
        auto shown = [&] {
            std::vector<QToolBar*> bars;
            for (QToolBar* tb : mainToolbars(main))
                if (!tb->isHidden()) bars.push_back(tb);
            return bars;
        };
        main.resize(2400, 700);
        for (QToolBar* tb : shown()) QCOMPARE(tb->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        main.resize(800, 600);
        int widthNeeded = 0;
        bool anyIconsAlone = false;
        for (QToolBar* tb : shown()) {
            // The size hints are added as if the bars stood in one row: 500 + 300 would just fit,
            // 500 + 301 would not.
            widthNeeded += tb->sizeHint().width();
            anyIconsAlone = anyIconsAlone || tb->toolButtonStyle() == Qt::ToolButtonIconOnly;
        }
        // At least one bar must have lost its captions, or the 800-pixel window would not have
        // tested the fallback.
        QVERIFY(anyIconsAlone);
        QVERIFY(widthNeeded <= 800);
        // The leftmost toolbar (the sweeping one) keeps its captions longest.
        QCOMPARE(main.toolbar("tbarRun")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }

    void anUnknownStoredStyleStartsWithIconsAndText() {
        QTemporaryDir dir;
        {
            // The file must exist before the program starts, and "Sideways" is none of the three
            // stored words.
            IniFile ini(dir.filePath("corvane.INI"));
            ini.setValue("Toolbar style", "Buttons", "Sideways");
            QVERIFY(ini.save().ok());
        }
        RecordingMessages messages;
        Program app(dir.path(), messages, false);
        QVERIFY(toolbarMenuItem(*app->mainWindow(), "Iconsandtext1")->isChecked());
        // The window keeps its starting size, where other bars may lack room for captions, so only
        // the first is compared.
        QCOMPARE(mainToolbars(*app->mainWindow()).front()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
};

// This supplies main() with the QApplication that pixmaps and widgets need. The class is declared
// in a .cpp file, so its moc output is included after it.
QTEST_MAIN(ToolbarStyleAppTest)
#include "toolbar_style_app_test.moc"

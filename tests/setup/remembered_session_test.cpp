/*
 * Checks what is carried from one run to the next: the last session's values, the toolbar's text
 * mode and the folder a file dialog opens in. Session values and toolbar mode pass through an
 * IniFile as text, and a group that is incomplete or out of range stays unset. Folders are
 * gathered by RememberingFileDialogs, which adjusts a request, hands it to the dialogs object it
 * wraps and notes where the chosen file lies.
 */
#include "setup/remembered_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "setup/remembering_file_dialogs.h"
#include "setup/toolbar_text_mode.h"

namespace corvane {
namespace {

// Puts the values in as raw text, bypassing writeRememberedSession, so that a test can offer
// malformed entries.
IniFile iniWith(const std::vector<std::pair<const char*, const char*>>& keys) {
    IniFile ini;
    for (const auto& [key, value] : keys) ini.setValue(kLastSessionSection, QString::fromLatin1(key), value);
    return ini;
}

TEST(RememberedSession, WhatItWritesReadsBackAndLeavesOtherSectionsAlone) {
    IniFile ini;
    ini.parse(QStringLiteral("[VNA mode]\r\nMode=Transmission\r\n[Toolbar]\r\nRun=1\r\n"));
    RememberedSession s;
    s.range = RememberedRange{13.0L, 15.0L};
    s.steps = 400;
    s.view = kViewSmith;
    // A window left of or above the main screen has negative coordinates, so the minus sign must
    // survive the way through text.
    s.window = WindowPlacement{QPoint(-20, 40), QSize(1024, 700), true};
    s.folders[QStringLiteral("Saved")] = QStringLiteral("/home/user/measurements");
    writeRememberedSession(ini, s);
    EXPECT_EQ(ini.value("VNA mode", "Mode"), QStringLiteral("Transmission"));
    EXPECT_EQ(ini.keys("Toolbar"), QStringList{QStringLiteral("Run")});

    IniFile reread;
    // Parsing toText() again sends the values through their text form; reading ini directly would
    // only show what is held in memory.
    reread.parse(ini.toText());
    const RememberedSession r = readRememberedSession(reread);
    ASSERT_TRUE(r.range);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.range->start), 13.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.range->stop), 15.0);
    EXPECT_EQ(r.steps, 400);
    EXPECT_EQ(r.view, kViewSmith);
    ASSERT_TRUE(r.window);
    EXPECT_EQ(r.window->position, QPoint(-20, 40));
    EXPECT_EQ(r.window->size, QSize(1024, 700));
    EXPECT_TRUE(r.window->maximized);
    EXPECT_EQ(r.folders, s.folders);
}

TEST(RememberedSession, ValuesOutOfRangeAreNotRestored) {
    // Each case fills one group of keys, so the flags of the other groups must stay false. A range
    // needs both ends in rising order, steps run up to 8000 inclusive, and a window needs all four
    // numbers, while its maximized state may be absent.
    const struct {
        std::vector<std::pair<const char*, const char*>> keys;
        bool range, steps, view, window;
    } cases[] = {
        {{{"Sweep start", "13"}, {"Sweep stop", "15"}}, true, false, false, false},
        {{{"Sweep start", "0.001"}, {"Sweep stop", "15"}}, false, false, false, false},
        {{{"Sweep start", "15"}, {"Sweep stop", "13"}}, false, false, false, false},
        {{{"Sweep start", "13"}, {"Sweep stop", "2000"}}, false, false, false, false},
        {{{"Sweep start", "13"}}, false, false, false, false},
        {{{"Steps", "8000"}}, false, true, false, false},
        {{{"Steps", "8001"}}, false, false, false, false},
        {{{"Steps", "0"}}, false, false, false, false},
        {{{"Steps", "many"}}, false, false, false, false},
        {{{"View", "single"}}, false, false, true, false},
        {{{"View", "fsm"}}, false, false, false, false},
        {{{"Window X", "0"}, {"Window Y", "0"}, {"Window width", "800"}, {"Window height", "600"}},
         false,
         false,
         false,
         true},
        {{{"Window X", "0"}, {"Window Y", "0"}, {"Window width", "50"}, {"Window height", "600"}},
         false,
         false,
         false,
         false},
        {{{"Window X", "0"}, {"Window width", "800"}, {"Window height", "600"}}, false, false, false, false},
    };
    for (const auto& c : cases) {
        const RememberedSession r = readRememberedSession(iniWith(c.keys));
        // The label names the first key alone, so the three cases that begin with Sweep start=13
        // share it.
        const QString what = QString::fromLatin1(c.keys.front().first) + "=" + c.keys.front().second;
        EXPECT_EQ(r.range.has_value(), c.range) << what.toStdString();
        EXPECT_EQ(r.steps.has_value(), c.steps) << what.toStdString();
        EXPECT_EQ(!r.view.isEmpty(), c.view) << what.toStdString();
        EXPECT_EQ(r.window.has_value(), c.window) << what.toStdString();
    }
}

TEST(RememberedSession, AWindowStaysWhereItsTitleBarCanBeReachedAndComesBackOnScreenOtherwise) {
    const std::vector<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct {
        QPoint at;
        QPoint want;
    } cases[] = {
        {{100, 50}, {100, 50}},   {{2500, 300}, {2500, 300}},  // on the second screen
        {{-900, 10}, {-900, 10}},  // partly off the left edge, its title bar's right end on screen
        {{-5000, 200}, {0, 0}},    // on a screen that is gone
        {{400, 1075}, {0, 0}},     // title bar below the screens
        {{3300, 10}, {0, 0}},      // right of them
    };
    for (const auto& c : cases) {
        // At a width of 1000, x = -900 leaves columns 0 to 99 on the first screen, enough to reach
        // the title bar. y = 1075 leaves 5 of the 1080 rows, which is too few, and x = 3300 lies
        // past the second screen's end at 3200.
        const WindowPlacement p{c.at, QSize(1000, 700), false};
        EXPECT_EQ(placeOnScreens(p, screens), c.want) << c.at.x() << "," << c.at.y();
    }
}

TEST(ToolbarTextMode, EachModeReadsBackAndAnUnknownValueIsIconsAndText) {
    for (const ToolbarTextMode mode :
         {ToolbarTextMode::IconsAndText, ToolbarTextMode::IconsOnly, ToolbarTextMode::TextOnly}) {
        IniFile ini;
        writeToolbarTextMode(ini, mode);
        EXPECT_EQ(readToolbarTextMode(ini), mode);
    }
    IniFile ini;
    ini.setValue(kToolbarStyleSection, kToolbarButtonsKey, "Upside down");
    EXPECT_EQ(readToolbarTextMode(ini), ToolbarTextMode::IconsAndText);
    EXPECT_EQ(readToolbarTextMode(IniFile()), ToolbarTextMode::IconsAndText);
}

TEST(RememberingFileDialogs, OpensWhereTheLastFileOfItsKindWasChosen) {
    QTemporaryDir data, elsewhere;
    const QString saved = QDir(data.path()).filePath("Saved");
    ASSERT_TRUE(QDir().mkpath(saved));
    // inner gives out its answers in call order and records each request it gets; an empty QString
    // plays the cancelled dialog. It is declared before dialogs, which goes on using it.
    RecordingFileDialogs inner;
    RememberingFileDialogs dialogs(inner);

    FileDialogRequest request;
    request.folder = saved + "/";
    request.fileName = QDir(saved).filePath("Savedata.dat");
    inner.answers = {QDir(elsewhere.path()).filePath("mine.dat"), QString()};
    ASSERT_TRUE(dialogs.getSaveFileName(request));
    EXPECT_EQ(inner.asked[0].folder, request.folder);  // nothing remembered yet
    // The key is the last part of the requested folder, here Saved despite the trailing slash, and
    // the value is the folder of the chosen file.
    EXPECT_EQ(dialogs.lastFolders().at("Saved"), elsewhere.path());

    EXPECT_FALSE(dialogs.getOpenFileName(request));  // cancelled: remembers nothing new
    EXPECT_EQ(inner.asked[1].folder, elsewhere.path());
    // The suggested name is kept and only its folder is replaced.
    EXPECT_EQ(inner.asked[1].fileName, QDir(elsewhere.path()).filePath("Savedata.dat"));
    EXPECT_EQ(dialogs.lastFolders().at("Saved"), elsewhere.path());

    // Another kind of dialog is not moved.
    FileDialogRequest other;
    other.folder = QDir(data.path()).filePath("Export");
    inner.answers = {QString()};
    (void)dialogs.getSaveFileName(other);
    EXPECT_EQ(inner.asked[2].folder, other.folder);
}

}  // namespace
}  // namespace corvane

#pragma once

// Help in the main window: two items of the "&Info" menu, "User &manual" (F1), which opens the user
// manual in its window, and "&Keyboard and mouse", which lists what the keys and the mouse do on the
// charts. The "&Info" menu's own "&Help" item stays the help toolbar's check item. The windows are
// made once, at installation; the manual is read each time its window is opened, so it is current.

#include <QObject>
#include <QString>

class QAction;

namespace corvane {

class KeyboardMouseWindow;
class ManualWindow;
class TfrmMain;

class GuiHelpFeature : public QObject {
    Q_OBJECT
public:
    // manualFile: the manual to show (AppPaths::manualFile); empty when the program has none.
    GuiHelpFeature(TfrmMain& main, QString manualFile);

    // Creates the windows and adds and connects the two commands. Call once.
    void install();

    QAction* userManualAction() const { return m_userManual; }
    QAction* keyboardMouseAction() const { return m_keyboardMouse; }
    ManualWindow* manualWindow() const { return m_manualWindow; }
    KeyboardMouseWindow* keyboardMouseWindow() const { return m_keyboardMouseWindow; }

    void Usermanual1Click();
    void Keyboardandmouse1Click();

private:
    TfrmMain& m_main;
    QString m_manualFile;
    QAction* m_userManual = nullptr;
    QAction* m_keyboardMouse = nullptr;
    ManualWindow* m_manualWindow = nullptr;
    KeyboardMouseWindow* m_keyboardMouseWindow = nullptr;
};

}  // namespace corvane

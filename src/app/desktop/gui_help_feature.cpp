/*
 * Adds two help commands to the main window and keeps one window behind each. install() builds the
 * windows and the actions, and the click handlers only bring up what it built, so it has to run
 * before either of them. The manual's path is fixed at construction and handed to openManual()
 * again at each click; the window comes up only if that succeeds, otherwise a warning is shown.
 */
#include "app/desktop/gui_help_feature.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/desktop/frm_main.h"
#include "core/messages.h"
#include "ui/help/frm_keyboard_mouse.h"
#include "ui/help/frm_manual.h"

namespace corvane {

namespace {

// Serves a hidden window and an open one alike: show() changes nothing on a visible window, so
// raise() and activateWindow() do the work there.
void bringUp(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

GuiHelpFeature::GuiHelpFeature(TfrmMain& main, QString manualFile)
    : QObject(&main), m_main(main), m_manualFile(std::move(manualFile)) {
    setObjectName(QStringLiteral("GuiHelpFeature"));
}

void GuiHelpFeature::install() {
    // The window pointer doubles as the installed flag, so a second call adds no second pair of
    // items.
    if (m_manualWindow) return;
    m_manualWindow = new ManualWindow(&m_main);
    m_keyboardMouseWindow = new KeyboardMouseWindow(&m_main);

    m_userManual = new QAction(QStringLiteral("User &manual"), &m_main);
    m_userManual->setObjectName(QStringLiteral("Usermanual1"));
    m_userManual->setShortcut(QKeySequence(Qt::Key_F1));
    m_keyboardMouse = new QAction(QStringLiteral("&Keyboard and mouse"), &m_main);
    m_keyboardMouse->setObjectName(QStringLiteral("Keyboardandmouse1"));
    connect(m_userManual, &QAction::triggered, this, &GuiHelpFeature::Usermanual1Click);
    connect(m_keyboardMouse, &QAction::triggered, this, &GuiHelpFeature::Keyboardandmouse1Click);

    // Right after the "&Help" item, before "Current setup" and the other information windows.
    QMenu* info = m_main.menu(QStringLiteral("Info1"));
    if (!info) return;
    QAction* before = m_main.actions().Currentsetup1;
    // An action outside this menu cannot mark the insertion point; with null the items go to the
    // end.
    if (before && !info->actions().contains(before)) before = nullptr;
    // Inserting before the same action keeps the call order: manual, keyboard and mouse,
    // separator, then Currentsetup1.
    info->insertAction(before, m_userManual);
    info->insertAction(before, m_keyboardMouse);
    info->insertSeparator(before);
    // The shortcut works wherever the main window has the focus, also while the menu bar is closed.
    m_main.addAction(m_userManual);
}

void GuiHelpFeature::Usermanual1Click() {
    // The empty path is tested first, so openManual() is not called without a file name.
    if (m_manualFile.isEmpty() || !m_manualWindow->openManual(m_manualFile)) {
        m_main.messages().show(
            m_manualFile.isEmpty()
                ? QStringLiteral("The user manual was not found: it belongs in \"manual\" beside the program, or in "
                                 "share/corvane/manual of its installation.")
                : QStringLiteral("The user manual \"%1\" could not be read.").arg(m_manualFile),
            MessageKind::Warning);
        return;
    }
    bringUp(m_manualWindow);
}

void GuiHelpFeature::Keyboardandmouse1Click() { bringUp(m_keyboardMouseWindow); }

}  // namespace corvane

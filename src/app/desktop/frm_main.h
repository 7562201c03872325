#pragma once

// The main window: menu bar, nine toolbars, context menus, status bar and progress bar, and the
// start-up and shutdown steps. Every command is a QAction whose objectName is the command's name in
// the program's vocabulary ("Singlesweep1", "tbRef", "puSWR", ...), reached as a typed member of
// actions(). Commands whose feature is not installed stay hidden; a feature shows the commands it
// handles.

#include <QMainWindow>
#include <functional>
#include <map>
#include <vector>

#include "calibration/remembered_set.h"
#include "core/app_paths.h"
#include "core/startup_settings.h"
#include "ui/main/main_actions.h"

class QActionGroup;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolBar;

namespace corvane {

class IniFile;
class Messages;
class Session;

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // The size of the first start: room for the toolbars in two rows and every read-out.
    static constexpr int kDefaultWidth = 1024;
    static constexpr int kDefaultHeight = 700;
    // An empty status panel's width.
    static constexpr int kEmptyPanelWidth = 24;

    TfrmMain(Session& session, Messages& messages, AppPaths paths, QWidget* parent = nullptr);
    ~TfrmMain() override;
    // The right-click menu over the toolbars holds the "T&oolbar" items themselves, so a toolbar
    // hidden there keeps its item's check mark and its settings key in step.
    QMenu* createPopupMenu() override;

    Session& session() { return m_session; }
    Messages& messages() { return m_messages; }
    const AppPaths& paths() const { return m_paths; }

    // Every command of the menus, toolbars and popups.
    const MainActions& actions() const { return m_typedActions; }
    QMenu* menu(const QString& objectName) const;
    QToolBar* toolbar(const QString& objectName) const;

    // The central area holds one panel per view ("cartesian", "smith", ...).
    void addView(const QString& name, QWidget* panel);
    void showView(const QString& name);
    QWidget* view(const QString& name) const;
    QString currentView() const;

    QLabel* statusPanel(int index) const;  // 0 ... 8
    QProgressBar* progressBar() const { return m_progress; }

    // Keyboard table: every typed character goes through the steps in their order, before the
    // focused control sees it.
    void addKeyStep(int order, std::function<void(QChar)> step);
    // Steps that run at the end of the creation step and at the first display, in the order added.
    void addCreateStep(std::function<void()> step) { m_createSteps.push_back(std::move(step)); }
    void addShowStep(std::function<void()> step) { m_showSteps.push_back(std::move(step)); }
    // The user-interface switch to reflection (true) or transmission (false) of creation step 7.
    void setModeSwitcher(std::function<void(bool reflection)> switcher) { m_modeSwitcher = std::move(switcher); }
    // Values that features contribute to SaveSetup.
    void addSaveStep(std::function<void(SetupToSave&)> step) { m_saveSteps.push_back(std::move(step)); }
    // Keys of the program's own sections that features write into the settings file on SaveSetup.
    void addIniSaveStep(std::function<void(IniFile&)> step) { m_iniSaveSteps.push_back(std::move(step)); }

    // The settings read at creation (for features that need the start-up keys).
    const StartupSettings& startupSettings() const { return m_startup; }
    // The remembered calibration sets as the creation step found them in their files.
    const RememberedSets& rememberedSets() const { return m_remembered; }

    // Creation step (folders, settings, sweep defaults, toolbars, mode) and first display.
    void FormCreate();
    void FormShow();
    // Writes the settings file; returns false (with a message) when it cannot be written.
    bool SaveSetup();
    // "&Exit": SaveSetup, then the application ends.
    void Exit1Click();
    void Showdefault1Click();
    void UpdateToolBar();

    // Whether the reflection or transmission mode button is down.
    bool isReflectionMode() const;
    bool isTransmissionMode() const;

    ToolbarLayout currentToolbarLayout() const;
    void applyToolbarLayout(const ToolbarLayout& layout);

signals:
    // Another view is shown in the central area (by whatever command or switch).
    void viewChanged(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildContextMenus();
    void buildStatusBar();
    QAction* makeAction(const QString& name, const QString& caption, bool visible = false);
    // A command by its name, for the tables that place the commands; everything else uses actions().
    QAction* action(const QString& objectName) const;
    QMenu* makeMenu(const QString& name, const QString& caption);
    void toggleToolbar(int index);
    // Hides top-level menus that offer no visible command.
    void refreshMenuVisibility();

    Session& m_session;
    Messages& m_messages;
    AppPaths m_paths;
    StartupSettings m_startup;
    RememberedSets m_remembered;
    std::map<QString, QAction*> m_actions;
    MainActions m_typedActions;
    std::map<QString, QMenu*> m_menus;
    std::vector<QToolBar*> m_toolbars;  // in toolbarDefs() order
    ToolbarLayout m_toolbarLayout;      // the positions last applied
    QStackedWidget* m_views = nullptr;
    std::map<QString, QWidget*> m_viewByName;
    std::vector<QLabel*> m_statusPanels;
    QProgressBar* m_progress = nullptr;
    QActionGroup* m_modeGroup = nullptr;
    QActionGroup* m_viewGroup = nullptr;
    std::multimap<int, std::function<void(QChar)>> m_keySteps;
    std::vector<std::function<void()>> m_createSteps;
    std::vector<std::function<void()>> m_showSteps;
    std::vector<std::function<void(SetupToSave&)>> m_saveSteps;
    std::vector<std::function<void(IniFile&)>> m_iniSaveSteps;
    std::function<void(bool)> m_modeSwitcher;
    bool m_saved = false;
};

}  // namespace corvane

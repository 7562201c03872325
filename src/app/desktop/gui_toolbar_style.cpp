/*
 * Lets the user choose icons, text or both for the toolbar buttons, and takes captions away again
 * where a row of toolbars is too wide. A menu item or the creation step calls setMode, which keeps
 * the choice in m_mode and runs apply; apply styles the toolbars alike and leaves the corrections
 * to fitCaptions. Resizing the window or showing and hiding a toolbar runs fitCaptions alone,
 * which starts again from full captions, so they return when there is room.
 */
#include "app/desktop/gui_toolbar_style.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <algorithm>
#include <map>
#include <vector>

#include "app/desktop/frm_main.h"
#include "app/desktop/toolbar_icons.h"
#include "core/ini_file.h"
#include "core/toolbar_layout.h"

namespace corvane {

namespace {

struct StyleItem {
    ToolbarTextMode mode;
    const char* name;
    const char* caption;
};
// The order here is the order in the menu, and m_items uses the same index, which itemFor relies
// on.
constexpr StyleItem kItems[3]{
    {ToolbarTextMode::IconsAndText, "Iconsandtext1", "Icons and te&xt"},
    {ToolbarTextMode::IconsOnly, "Iconsonly1", "&Icons only"},
    {ToolbarTextMode::TextOnly, "Textonly1", "Text onl&y"},
};

Qt::ToolButtonStyle buttonStyle(ToolbarTextMode mode) {
    switch (mode) {
        case ToolbarTextMode::IconsOnly:
            return Qt::ToolButtonIconOnly;
        case ToolbarTextMode::TextOnly:
            return Qt::ToolButtonTextOnly;
        case ToolbarTextMode::IconsAndText:
            break;
    }
    return Qt::ToolButtonTextBesideIcon;
}

}  // namespace

GuiToolbarStyle::GuiToolbarStyle(TfrmMain& main) : QObject(&main), m_main(main) {}

void GuiToolbarStyle::install() {
    applyToolbarIcons(m_main);
    QMenu* menu = m_main.menu(QStringLiteral("Toolbar1"));
    // An action group is exclusive by default, so checking one item clears the one before.
    m_group = new QActionGroup(this);
    if (menu) menu->addSeparator();
    for (int i = 0; i < 3; ++i) {
        auto* item = new QAction(QString::fromLatin1(kItems[i].caption), &m_main);
        item->setObjectName(QString::fromLatin1(kItems[i].name));
        item->setCheckable(true);
        m_group->addAction(item);
        if (menu) menu->addAction(item);
        const ToolbarTextMode mode = kItems[i].mode;
        // The items listen to triggered, not toggled: apply checks an item from code, and that
        // must not call setMode again. The mode is captured by value because it is local to the
        // loop.
        connect(item, &QAction::triggered, this, [this, mode] { setMode(mode); });
        m_items[i] = item;
    }
    m_main.addCreateStep([this] { setMode(readToolbarTextMode(IniFile::load(m_main.paths().iniPath()))); });
    // What is saved is the user's choice, not the icon-only style that fitCaptions may have given
    // some toolbars.
    m_main.addIniSaveStep([this](IniFile& ini) { writeToolbarTextMode(ini, m_mode); });
    // The room for captions changes with the window's width and with the toolbars shown.
    m_main.installEventFilter(this);
    for (const ToolbarDef& def : toolbarDefs())
        if (QToolBar* tb = m_main.toolbar(QString::fromLatin1(def.toolbar)))
            connect(tb, &QToolBar::visibilityChanged, this, &GuiToolbarStyle::fitCaptions);
    apply();
}

QAction* GuiToolbarStyle::itemFor(ToolbarTextMode mode) const {
    for (int i = 0; i < 3; ++i)
        if (kItems[i].mode == mode) return m_items[i];
    return nullptr;
}

void GuiToolbarStyle::setMode(ToolbarTextMode mode) {
    m_mode = mode;
    apply();
}

void GuiToolbarStyle::apply() {
    if (QAction* item = itemFor(m_mode)) item->setChecked(true);
    for (const ToolbarDef& def : toolbarDefs())
        if (QToolBar* tb = m_main.toolbar(QString::fromLatin1(def.toolbar)))
            tb->setToolButtonStyle(buttonStyle(m_mode));
    // The Smith chart's zoom tools stand in a narrow column beside the chart: icons there, unless the
    // user asked for text alone.
    if (auto* zoom = m_main.findChild<QToolBar*>(QStringLiteral("tbZoom")))
        zoom->setToolButtonStyle(m_mode == ToolbarTextMode::TextOnly ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    // This has to come last, since the loop above has just given captions to toolbars that may not
    // have room for them.
    fitCaptions();
}

bool GuiToolbarStyle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_main && event->type() == QEvent::Resize) fitCaptions();
    // The resize is only observed; passing it on lets the window handle it as usual.
    return QObject::eventFilter(watched, event);
}

void GuiToolbarStyle::fitCaptions() {
    if (m_mode != ToolbarTextMode::IconsAndText) return;
    // The rows as the toolbars stand in them (the stored rows, or where the user dragged them).
    const ToolbarLayout layout = m_main.currentToolbarLayout();
    // Toolbars share a row only when their Y is exactly equal.
    std::map<int, std::vector<int>> rows;  // row's Y -> toolbars shown in it
    for (int i = 0; i < kToolbarCount; ++i)
        if (layout[i].visible) rows[layout[i].y].push_back(i);
    // A little of the width goes to the toolbar area's own margins.
    const int room = m_main.width() - 8;
    for (auto& [y, row] : rows) {
        // Sorted from left to right, so the loop from the back below starts at the right-hand end;
        // equal X keeps the layout's order.
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return layout[a].x < layout[b].x; });
        std::vector<QToolBar*> bars;
        for (int i : row)
            if (QToolBar* tb = m_main.toolbar(QString::fromLatin1(toolbarDefs()[i].toolbar))) bars.push_back(tb);
        int needed = 0;
        for (QToolBar* tb : bars) {
            // Captions are put back before measuring, because the size hint depends on the style
            // and a toolbar reduced earlier would be measured too narrow.
            tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            needed += tb->sizeHint().width();
        }
        // With a window 800 wide the room is 792. Three toolbars of 300 need 900; if the last
        // takes 120 with icons alone, the need falls to 720 and the other two keep their captions.
        // If the row is still too wide with icons throughout, the loop simply ends.
        for (auto it = bars.rbegin(); it != bars.rend() && needed > room; ++it) {
            needed -= (*it)->sizeHint().width();
            (*it)->setToolButtonStyle(Qt::ToolButtonIconOnly);
            needed += (*it)->sizeHint().width();
        }
    }
}

}  // namespace corvane

#pragma once

// The icon of every toolbar button: one 24 x 24 line icon per command, drawn for this program in
// resources/icons/ and compiled in as :/icons/NAME.svg. SVG icons are drawn at the screen's pixel
// ratio, so they stay sharp on high-density screens.

#include <QString>
#include <vector>

#include "ui/main/main_actions.h"

namespace corvane {

class TfrmMain;

struct ToolbarIcon {
    MainActionMember command;
    const char* icon;  // file name in resources/icons/ without ".svg"
};

// The nine toolbars' buttons and the Smith chart's zoom tools.
const std::vector<ToolbarIcon>& toolbarIcons();
QString toolbarIconPath(const ToolbarIcon& icon);

// Gives each command of the table that the window has its icon.
void applyToolbarIcons(TfrmMain& main);

}  // namespace corvane

#pragma once

// The nine toolbars of the main window: their "Toolbar" keys in the settings file, their defaults,
// and the objectNames of the toolbar and of its "T&oolbar" menu item.

#include <QString>

#include <array>

namespace corvane {

class IniFile;

struct ToolbarDef {
    const char* toolbar;   // objectName of the QToolBar
    const char* menuItem;  // objectName of its "T&oolbar" menu item
    const char* key;       // visibility key; positions are key + " X" and key + " Y"
    bool defaultVisible;
    int defaultX;
    int defaultY;
};

constexpr int kToolbarCount = 9;
// In the order of the settings file.
const std::array<ToolbarDef, kToolbarCount>& toolbarDefs();

struct ToolbarState {
    bool visible = false;
    int x = 0;
    int y = 0;
};
using ToolbarLayout = std::array<ToolbarState, kToolbarCount>;

ToolbarLayout defaultToolbarLayout();
// Missing or malformed keys fall back to the defaults.
ToolbarLayout readToolbarLayout(const IniFile& ini);
// Writes the 27 keys in order: for each toolbar visibility, X, Y.
void writeToolbarLayout(IniFile& ini, const ToolbarLayout& layout);

}  // namespace corvane

#pragma once

// The nine toolbars of the main window: their "Toolbar" keys in the settings file, their defaults,
// and the objectNames of the toolbar and of its "T&oolbar" menu item.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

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
// Positions are window pixels within 0 ... kToolbarPositionHighest.
constexpr int kToolbarPositionHighest = 10000;
// Missing, malformed or out-of-range keys fall back to the defaults; each refused value adds a message
// to *refused (when given).
ToolbarLayout readToolbarLayout(const IniFile& ini, QStringList* refused = nullptr);
// The stored layout after the user may have dragged toolbars about. onScreen holds the top-left corner
// (window pixels) of each toolbar shown, nothing for a hidden one. While the shown toolbars still stand
// in the rows and the order that the stored positions give them, the stored positions are kept as they
// are; otherwise each shown toolbar takes its X on screen and the Y of its row (2, 28, 54, ...: the
// rows of the defaults), and a hidden one keeps its stored position.
struct ToolbarCorner {
    int x = 0;
    int y = 0;
};
ToolbarLayout layoutAfterMoves(const ToolbarLayout& stored,
                               const std::array<std::optional<ToolbarCorner>, kToolbarCount>& onScreen);
// Writes the 27 keys in order: for each toolbar visibility, X, Y.
void writeToolbarLayout(IniFile& ini, const ToolbarLayout& layout);

}  // namespace corvane

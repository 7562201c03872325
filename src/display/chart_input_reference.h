#pragma once

// What every key and mouse action of the main window and its charts does, for the "&Keyboard and
// mouse" page of the "&Info" menu: one group per place (the whole window, the cartesian chart, the
// Smith chart, the single-frequency view), each a list of inputs and what they do. Written from what
// the program's key handler, the charts' mouse handlers and the sliders really do, so the page and the
// program agree.

#include <QString>
#include <vector>

namespace corvane {

struct InputAction {
    QString input;   // "1 … 9", "Double-click", ...
    QString action;  // what happens, in a sentence or two
};

struct InputGroup {
    QString title;  // "Cartesian chart"
    QString note;   // when the group's inputs apply; may be empty
    std::vector<InputAction> actions;
};

// The groups in the order the page shows them.
const std::vector<InputGroup>& chartInputReference();

// The page as HTML: a heading and a two-column table per group, every text escaped.
QString inputReferenceHtml(const std::vector<InputGroup>& groups);

}  // namespace corvane

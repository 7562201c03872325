#pragma once

// The toolbar buttons' icons and what they show beside them. The "T&oolbar" menu gets three exclusive
// items, "Icons and te&xt", "&Icons only" and "Text onl&y"; the choice is kept in the settings file
// (setup/toolbar_text_mode.h) and applied again at start-up. With icons and text, each toolbar shows
// its captions beside the icons where its row of toolbars has room for them in the window's width;
// where a row does not, its toolbars from the right-hand end show their icons alone until the row
// fits. The captions and hints of the buttons are untouched: the hint stays the tooltip in every style.

#include <QObject>

#include "setup/toolbar_text_mode.h"

class QAction;
class QActionGroup;

namespace corvane {

class TfrmMain;

class GuiToolbarStyle : public QObject {
    Q_OBJECT
public:
    explicit GuiToolbarStyle(TfrmMain& main);

    // Sets the icons, adds the menu items, reads the stored style in the creation step and writes it
    // on SaveSetup. Call once, after the features that add buttons to the toolbars.
    void install();

    void setMode(ToolbarTextMode mode);
    ToolbarTextMode mode() const { return m_mode; }
    QAction* itemFor(ToolbarTextMode mode) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    // With icons and text: gives the captions to the toolbars that have room for them.
    void fitCaptions();

    TfrmMain& m_main;
    ToolbarTextMode m_mode = ToolbarTextMode::IconsAndText;
    QActionGroup* m_group = nullptr;
    QAction* m_items[3] = {};
};

}  // namespace corvane

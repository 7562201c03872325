#pragma once

// The view group of the main window: the buttons tbCartesian, tbSmith, tbSingleFreqView, tbFSM and
// tbTimeDomain (one exclusive group of toggle buttons on the View toolbar) and the View menu items
// "&Cartesian", "&Smith", "S&ingle frequency", "&FSM" and "&Time domain". Whatever changes the view
// on screen (a button, a menu item, a mode switch, a refused view), the button of that view is down
// and its menu item alone carries the check mark. A menu item that switches its own view off
// (unticked while that view is on screen) brings the cartesian chart back, so the check marks never
// claim a view that is not shown.
//
// Install it after the features whose handlers the commands run, so it sees their outcome.

#include <QObject>

namespace corvane {

class TfrmMain;

class ViewGroup : public QObject {
    Q_OBJECT
public:
    explicit ViewGroup(TfrmMain& main);

    void install();
    // Sets the buttons and check marks to the view on screen.
    void sync();

private:
    void menuItemTriggered(int view);

    TfrmMain& m_main;
};

}  // namespace corvane

#pragma once

// The session as the user left it, kept in the settings file's own section "Last session" and
// restored at the next start: the sweep range and steps, the view on screen, the main window's size
// and place, and the last folder of each kind of file dialog. (The measuring mode has its own key,
// "VNA mode" / "Mode", which start-up already restores.)
//
// Each value is read on its own and checked against the range of what writes it; one that is
// missing or out of range is simply not restored (the program starts as it would without it).

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/extended.h"

namespace corvane {

class IniFile;

inline const QString kLastSessionSection = QStringLiteral("Last session");

struct RememberedRange {
    Extended start = 0;  // MHz
    Extended stop = 0;
};

struct WindowPlacement {
    QPoint position;  // top-left corner of the window frame
    QSize size;       // the window's inside
    bool maximized = false;
};

// The views the session brings back, as the main window names them.
inline const QString kViewCartesian = QStringLiteral("cartesian");
inline const QString kViewSmith = QStringLiteral("smith");
inline const QString kViewSingle = QStringLiteral("single");

struct RememberedSession {
    std::optional<RememberedRange> range;  // 0.01 ... 1500 MHz, stop above start
    std::optional<int> steps;              // 1 ... 8000
    QString view;                          // kViewCartesian, kViewSmith, kViewSingle or empty
    std::optional<WindowPlacement> window;
    // Per kind of file dialog (named by the folder it starts in by default, e.g. "Saved"), the folder
    // of the file last chosen.
    std::map<QString, QString> folders;
};

RememberedSession readRememberedSession(const IniFile& ini);
// Writes what the session holds; what it does not hold keeps its stored value.
void writeRememberedSession(IniFile& ini, const RememberedSession& session);

// Where a window placed at `placement` goes on these screens (their available areas): where it was
// while at least a corner of its title bar lies on a screen, else at the first screen's top-left
// corner, so a window remembered on a screen that is gone is not restored out of sight.
QPoint placeOnScreens(const WindowPlacement& placement, const std::vector<QRect>& screens);

}  // namespace corvane

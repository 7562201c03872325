/*
 * Converts the last session between its optional fields and the keys of one settings section, and
 * finds a visible place for a remembered window. Reading validates each value through
 * SettingsReader and leaves a field unset when its value, or a value it depends on, is unusable.
 * Writing mirrors this by skipping unset fields, so an absent field never erases a stored key. The
 * screen check is separate from reading, because it needs the current list of screens.
 */
#include "setup/remembered_session.h"

#include "core/ini_file.h"
#include "core/settings_reader.h"
#include "setup/sweep_entry.h"

namespace corvane {

namespace {

const QString kStart = QStringLiteral("Sweep start");
const QString kStop = QStringLiteral("Sweep stop");
const QString kSteps = QStringLiteral("Steps");
const QString kView = QStringLiteral("View");
const QString kWindowX = QStringLiteral("Window X");
const QString kWindowY = QStringLiteral("Window Y");
const QString kWindowWidth = QStringLiteral("Window width");
const QString kWindowHeight = QStringLiteral("Window height");
const QString kWindowMaximized = QStringLiteral("Window maximized");
const QString kFolderPrefix = QStringLiteral("Folder ");

constexpr int kStepsHighest = 8000;
constexpr int kWindowExtent = 100000;  // pixels, either way from the desktop's origin
constexpr int kWindowSmallest = 200;
// How much of the title bar must lie on a screen for the window to stay where it was.
constexpr int kReachableWidth = 60;
constexpr int kReachableHeight = 20;

std::optional<Extended> readFrequency(SettingsReader& r, const QString& key) {
    // Serves as the fallback that marks a refused or absent key. It lies below the smallest
    // accepted frequency, 0.01, so no valid entry can be mistaken for it.
    constexpr Extended kMissing = -1;
    const Extended f = r.readReal(kLastSessionSection, key, kMissing, kStartStopInput.min, kStartStopInput.max);
    if (f == kMissing) return std::nullopt;
    return f;
}

std::optional<int> readInt(SettingsReader& r, const QString& key, int lowest, int highest) {
    // One below the accepted range cannot be a valid value: 0 for steps, -100001 for a window
    // coordinate. A fixed marker such as -1 would clash with real negative positions.
    const int missing = lowest - 1;
    const int v = r.readInt(kLastSessionSection, key, missing, lowest, highest);
    if (v == missing) return std::nullopt;
    return v;
}

}  // namespace

RememberedSession readRememberedSession(const IniFile& ini) {
    RememberedSession s;
    SettingsReader r(ini, nullptr);
    const std::optional<Extended> start = readFrequency(r, kStart);
    const std::optional<Extended> stop = readFrequency(r, kStop);
    // Start and stop count only as a pair. If one is missing, or stop is not above start, neither
    // is restored.
    if (start && stop && *stop > *start) s.range = RememberedRange{*start, *stop};
    s.steps = readInt(r, kSteps, 1, kStepsHighest);
    // The text is accepted only if it equals one of the three known names. Anything else leaves
    // s.view empty, which the writer then skips.
    const QString view = r.readText(kLastSessionSection, kView, QString());
    for (const QString& known : {kViewCartesian, kViewSmith, kViewSingle})
        if (view == known) s.view = known;
    const auto x = readInt(r, kWindowX, -kWindowExtent, kWindowExtent);
    const auto y = readInt(r, kWindowY, -kWindowExtent, kWindowExtent);
    const auto width = readInt(r, kWindowWidth, kWindowSmallest, kWindowExtent);
    const auto height = readInt(r, kWindowHeight, kWindowSmallest, kWindowExtent);
    // A placement needs all four numbers, while the maximized flag is optional and falls back to
    // false.
    if (x && y && width && height)
        s.window = WindowPlacement{QPoint(*x, *y), QSize(*width, *height),
                                   r.readBool(kLastSessionSection, kWindowMaximized, false)};
    for (const QString& key : ini.keys(kLastSessionSection)) {
        // A key consisting of the prefix alone names no kind of dialog and is passed over. "Folder
        // Saved" yields the kind "Saved".
        if (!key.startsWith(kFolderPrefix) || key.size() == kFolderPrefix.size()) continue;
        const QString folder = r.readText(kLastSessionSection, key, QString());
        if (!folder.isEmpty()) s.folders[key.mid(kFolderPrefix.size())] = folder;
    }
    return s;
}

void writeRememberedSession(IniFile& ini, const RememberedSession& s) {
    if (s.range) {
        ini.writeReal(kLastSessionSection, kStart, s.range->start);
        ini.writeReal(kLastSessionSection, kStop, s.range->stop);
    }
    if (s.steps) ini.writeInt(kLastSessionSection, kSteps, *s.steps);
    if (!s.view.isEmpty()) ini.setValue(kLastSessionSection, kView, s.view);
    if (s.window) {
        ini.writeInt(kLastSessionSection, kWindowX, s.window->position.x());
        ini.writeInt(kLastSessionSection, kWindowY, s.window->position.y());
        ini.writeInt(kLastSessionSection, kWindowWidth, s.window->size.width());
        ini.writeInt(kLastSessionSection, kWindowHeight, s.window->size.height());
        ini.writeBool(kLastSessionSection, kWindowMaximized, s.window->maximized);
    }
    for (const auto& [kind, folder] : s.folders) ini.setValue(kLastSessionSection, kFolderPrefix + kind, folder);
}

QPoint placeOnScreens(const WindowPlacement& placement, const std::vector<QRect>& screens) {
    // Only a strip as high as kReachableHeight along the top edge is tested, since a window is
    // dragged by its title bar.
    const QRect titleBar(placement.position, QSize(placement.size.width(), kReachableHeight));
    for (const QRect& screen : screens) {
        const QRect onScreen = titleBar.intersected(screen);
        // The strip is exactly 20 high, so its full height must be on one screen, and at least 60
        // of its width. On a screen spanning 0 to 1920, a window 800 wide at x = 1860 shows 60 and
        // stays, while at x = 1861 it shows 59 and is moved.
        if (onScreen.width() >= kReachableWidth && onScreen.height() >= kReachableHeight) return placement.position;
    }
    // With no screens listed there is nothing to move the window to, and front() on an empty
    // vector would be undefined behaviour.
    return screens.empty() ? placement.position : screens.front().topLeft();
}

}  // namespace corvane

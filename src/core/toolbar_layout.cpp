/*
 * Reads, writes and rearranges the toolbar states kept in the settings file. A row's index in
 * toolbarDefs is also the index into a ToolbarLayout and into onScreen, so the three must keep one
 * order. Reading starts from the defaults and overrides them key by key. layoutAfterMoves turns
 * corners on screen back into a layout to store, comparing rows and order rather than pixels.
 */
#include "core/toolbar_layout.h"

#include <algorithm>
#include <vector>

#include "core/ini_file.h"
#include "core/settings_reader.h"

namespace corvane {

namespace {

const QString kSection = QStringLiteral("Toolbar");
// The default rows lie at 2 and 2 + 26 = 28. The table in toolbarDefs holds the same numbers and
// must change with these two.
constexpr int kFirstRowY = 2;
constexpr int kRowPitch = 26;

// Row and place in the row of each listed toolbar: rows by distinct Y from the top, places by X.
struct Place {
    int row;
    int rank;
    bool operator==(const Place&) const = default;
};

// For corners (11, 2), (73, 2) and (11, 28) the distinct Y values are 2 and 28, and the places
// come out as {0, 0}, {0, 1} and {1, 0}. A row needs an exactly equal Y, and corners with the same
// X and Y share a rank. The result keeps the order of the input.
std::vector<Place> arrangement(const std::vector<ToolbarCorner>& corners) {
    std::vector<int> rows;
    for (const ToolbarCorner& c : corners) rows.push_back(c.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<Place> places;
    for (const ToolbarCorner& c : corners) {
        const int row = static_cast<int>(std::lower_bound(rows.begin(), rows.end(), c.y) - rows.begin());
        int rank = 0;
        for (const ToolbarCorner& other : corners) rank += other.y == c.y && other.x < c.x;
        places.push_back({row, rank});
    }
    return places;
}

}  // namespace

const std::array<ToolbarDef, kToolbarCount>& toolbarDefs() {
    static const std::array<ToolbarDef, kToolbarCount> defs{{
        {"tbarRun", "Run1", "Run", true, 11, 2},
        {"tbView", "View2", "View", true, 73, 2},
        {"tbMode", "Mode2", "Mode", true, 182, 2},
        {"tbScales", "Scalesettings2", "Scales", false, 338, 2},
        {"tbCalib", "Calibration2", "Calibration", false, 555, 2},
        {"tbElp", "Help3", "Help", true, 268, 2},
        {"tbTools", "ools2", "Tools", false, 11, 28},
        {"tbFile", "File2", "File", false, 345, 28},
        {"tbConfig", "Configuration2", "Configuration", false, 175, 28},
    }};
    return defs;
}

ToolbarLayout defaultToolbarLayout() {
    ToolbarLayout layout;
    for (int i = 0; i < kToolbarCount; ++i) {
        const ToolbarDef& d = toolbarDefs()[i];
        layout[i] = {d.defaultVisible, d.defaultX, d.defaultY};
    }
    return layout;
}

ToolbarLayout readToolbarLayout(const IniFile& ini, QStringList* refused) {
    ToolbarLayout layout = defaultToolbarLayout();
    SettingsReader r(ini, refused);
    for (int i = 0; i < kToolbarCount; ++i) {
        const QString key = QString::fromLatin1(toolbarDefs()[i].key);
        layout[i].visible = r.readBool(kSection, key, layout[i].visible);
        // X and Y fall back separately, so a bad X does not discard a good Y.
        layout[i].x = r.readInt(kSection, key + QStringLiteral(" X"), layout[i].x, 0, kToolbarPositionHighest);
        layout[i].y = r.readInt(kSection, key + QStringLiteral(" Y"), layout[i].y, 0, kToolbarPositionHighest);
    }
    return layout;
}

ToolbarLayout layoutAfterMoves(const ToolbarLayout& stored,
                               const std::array<std::optional<ToolbarCorner>, kToolbarCount>& onScreen) {
    std::vector<int> shown;
    std::vector<ToolbarCorner> storedCorners, screenCorners;
    for (int i = 0; i < kToolbarCount; ++i) {
        if (!onScreen[i]) continue;
        shown.push_back(i);
        storedCorners.push_back({stored[i].x, stored[i].y});
        screenCorners.push_back(*onScreen[i]);
    }
    const std::vector<Place> now = arrangement(screenCorners);
    // Both lists were filled in the same toolbar order, so equal positions belong to the same
    // toolbar. With no toolbar shown both are empty and the stored layout is returned.
    if (now == arrangement(storedCorners)) return stored;
    ToolbarLayout moved = stored;
    for (size_t k = 0; k < shown.size(); ++k) {
        moved[shown[k]].x = screenCorners[k].x;
        // The row is counted among the shown toolbars alone: the third one gets 2 + 26 * 2 = 54,
        // whatever its Y on screen.
        moved[shown[k]].y = kFirstRowY + kRowPitch * now[k].row;
    }
    return moved;
}

void writeToolbarLayout(IniFile& ini, const ToolbarLayout& layout) {
    for (int i = 0; i < kToolbarCount; ++i) {
        const QString key = QString::fromLatin1(toolbarDefs()[i].key);
        ini.writeBool(kSection, key, layout[i].visible);
        ini.writeInt(kSection, key + QStringLiteral(" X"), layout[i].x);
        ini.writeInt(kSection, key + QStringLiteral(" Y"), layout[i].y);
    }
}

}  // namespace corvane

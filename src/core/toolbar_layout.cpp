#include "core/toolbar_layout.h"

#include "core/ini_file.h"

namespace corvane {

namespace {
const QString kSection = QStringLiteral("Toolbar");
}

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

ToolbarLayout readToolbarLayout(const IniFile& ini) {
    ToolbarLayout layout = defaultToolbarLayout();
    for (int i = 0; i < kToolbarCount; ++i) {
        const QString key = QString::fromLatin1(toolbarDefs()[i].key);
        layout[i].visible = ini.readBool(kSection, key, layout[i].visible);
        layout[i].x = ini.readInt(kSection, key + QStringLiteral(" X"), layout[i].x);
        layout[i].y = ini.readInt(kSection, key + QStringLiteral(" Y"), layout[i].y);
    }
    return layout;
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

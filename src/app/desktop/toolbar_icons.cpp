#include "app/desktop/toolbar_icons.h"

#include <QAction>
#include <QIcon>

#include "app/desktop/frm_main.h"

namespace corvane {

const std::vector<ToolbarIcon>& toolbarIcons() {
    static const std::vector<ToolbarIcon> icons{
        // Sweeping
        {"tbRun", "sweep-continuous"},
        {"tbSingleSweep", "sweep-single"},
        {"drpdwnPresetButton", "sweep-preset"},
        // View
        {"tbCartesian", "view-cartesian"},
        {"tbSmith", "view-smith"},
        {"tbSingleFreqView", "view-single-frequency"},
        {"tbFSM", "view-field-strength"},
        {"tbTimeDomain", "view-time-domain"},
        // Mode
        {"tbRef", "mode-reflection"},
        {"tbTra", "mode-transmission"},
        {"tbGen", "mode-generator"},
        // Scale settings
        {"tbL1", "scale-left-1"},
        {"tbL2", "scale-left-2"},
        {"tbR1", "scale-right-1"},
        {"tbR2", "scale-right-2"},
        {"tbXaxis", "scale-frequency"},
        {"tbSWRInst", "meter-swr"},
        {"tbImpInst", "meter-impedance"},
        {"tbGrid", "grid-off"},
        // Calibration
        {"tbDDSCalib", "calibrate-dds"},
        {"ToolButton22", "calibrate-standards"},
        // Help
        {"ToolButton47", "help-question"},
        {"tbInfo", "hardware-info"},
        // Tools
        {"tbToolCableLength", "tool-cable-length"},
        {"tbTune", "tool-antenna-tuning"},
        {"tbLC", "tool-lc"},
        {"tbCableOffset", "tool-cable-offset"},
        {"tbS1P", "touchstone-one-port"},
        {"tbS2P", "touchstone-two-port"},
        {"tbSmooth", "tool-smoothing"},
        // File
        {"tbLoad", "file-load"},
        {"tbSave", "file-save"},
        {"tbfRX", "export-frx"},
        {"tbRHO", "export-rho"},
        {"tbZPlot", "export-zplot"},
        {"tbAll", "export-all"},
        // Configuration
        {"tbComm", "config-communication"},
        {"ToolButton8", "config-schedule"},
        {"tbColors", "config-colors"},
        {"ToolButton16", "config-firmware"},
        {"tbEdtPreset", "config-presets"},
        {"tbFreqExtender", "config-extender"},
        // The Smith chart's zoom tools
        {"tbMagOff", "smith-whole"},
        {"tbPan", "smith-pan"},
    };
    return icons;
}

QString toolbarIconPath(const ToolbarIcon& icon) {
    return QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(icon.icon));
}

void applyToolbarIcons(TfrmMain& main) {
    for (const ToolbarIcon& icon : toolbarIcons())
        if (QAction* a = main.action(QString::fromLatin1(icon.command))) a->setIcon(QIcon(toolbarIconPath(icon)));
}

}  // namespace corvane

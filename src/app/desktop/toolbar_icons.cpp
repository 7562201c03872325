/*
 * Keeps the table that pairs the main window's commands with icon names, and puts the icons on the
 * actions. applyToolbarIcons walks the table, follows each member pointer into the window's
 * actions and sets the icon found under the path that toolbarIconPath builds. To give another
 * command an icon, add a row here and compile an SVG of the same name into the resources.
 */
#include "app/desktop/toolbar_icons.h"

#include <QAction>
#include <QIcon>

#include "app/desktop/frm_main.h"

namespace corvane {

const std::vector<ToolbarIcon>& toolbarIcons() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const std::vector<ToolbarIcon> icons{
        // Sweeping
        {&MainActions::tbRun, "sweep-continuous"},
        {&MainActions::tbSingleSweep, "sweep-single"},
        // View
        {&MainActions::tbCartesian, "view-cartesian"},
        {&MainActions::tbSmith, "view-smith"},
        {&MainActions::tbSingleFreqView, "view-single-frequency"},
        {&MainActions::tbFSM, "view-field-strength"},
        {&MainActions::tbTimeDomain, "view-time-domain"},
        // Mode
        {&MainActions::tbRef, "mode-reflection"},
        {&MainActions::tbTra, "mode-transmission"},
        {&MainActions::tbGen, "mode-generator"},
        // Scale settings
        {&MainActions::tbL1, "scale-left-1"},
        {&MainActions::tbL2, "scale-left-2"},
        {&MainActions::tbR1, "scale-right-1"},
        {&MainActions::tbR2, "scale-right-2"},
        {&MainActions::tbXaxis, "scale-frequency"},
        {&MainActions::tbSWRInst, "meter-swr"},
        {&MainActions::tbImpInst, "meter-impedance"},
        {&MainActions::tbGrid, "grid-off"},
        // Calibration
        {&MainActions::tbDDSCalib, "calibrate-dds"},
        {&MainActions::ToolButton22, "calibrate-standards"},
        // Help
        {&MainActions::ToolButton47, "help-question"},
        {&MainActions::tbInfo, "hardware-info"},
        // Tools
        {&MainActions::tbToolCableLength, "tool-cable-length"},
        {&MainActions::tbTune, "tool-antenna-tuning"},
        {&MainActions::tbLC, "tool-lc"},
        {&MainActions::tbCableOffset, "tool-cable-offset"},
        {&MainActions::tbS1P, "touchstone-one-port"},
        {&MainActions::tbS2P, "touchstone-two-port"},
        {&MainActions::tbSmooth, "tool-smoothing"},
        // File
        {&MainActions::tbLoad, "file-load"},
        {&MainActions::tbSave, "file-save"},
        {&MainActions::tbfRX, "export-frx"},
        {&MainActions::tbRHO, "export-rho"},
        {&MainActions::tbZPlot, "export-zplot"},
        {&MainActions::tbAll, "export-all"},
        // Configuration
        {&MainActions::tbComm, "config-communication"},
        {&MainActions::ToolButton8, "config-schedule"},
        {&MainActions::tbColors, "config-colors"},
        {&MainActions::ToolButton16, "config-firmware"},
        {&MainActions::tbEdtPreset, "config-presets"},
        {&MainActions::tbFreqExtender, "config-extender"},
        // The Smith chart's zoom tools
        {&MainActions::tbMagOff, "smith-whole"},
        {&MainActions::tbPan, "smith-pan"},
    };
    return icons;
}

// For tbRun, "sweep-continuous" becomes ":/icons/sweep-continuous.svg"; the leading colon makes Qt
// look in the compiled-in resources. QIcon reports no error for a missing file, so a misspelt name
// shows only as a button without its picture.
QString toolbarIconPath(const ToolbarIcon& icon) {
    return QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(icon.icon));
}

// Call it once the window's actions exist: a command that is null at that moment is skipped and
// gets no icon later unless this runs again.
void applyToolbarIcons(TfrmMain& main) {
    for (const ToolbarIcon& icon : toolbarIcons())
        if (QAction* a = main.actions().*icon.command) a->setIcon(QIcon(toolbarIconPath(icon)));
}

}  // namespace corvane

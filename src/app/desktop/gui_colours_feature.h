#pragma once

// The chart colours and the background image in the main window:
//   at creation the eleven keys of section "Colors" are read into the colour globals and applied to
//     the charts (SetColors); at the first display the four vertical scales take their colours
//     (ConfigCol);
//   "C&olors" (Colors1) and tbColors open "Color configurations"; "&Save" there writes the swatches'
//     colours to the settings file (SaveColors) and applies them to the charts at once, the traces
//     of the sweep on screen included;
//   "Background image" (Backgroundimage1) shows the chart's size in pixels and puts a bitmap picked
//     in the folder "BackGround" behind the cartesian chart (not remembered over a restart).

#include <QObject>

namespace corvane {

class CartesianView;
class ChartColours;
class FileDialogs;
class SmithView;
class SweepDisplay;
class TfrmColConfig;
class TfrmMain;

class GuiColoursFeature : public QObject {
    Q_OBJECT
public:
    GuiColoursFeature(TfrmMain& main, FileDialogs& dialogs, CartesianView& cartesian, SmithView& smith,
                      SweepDisplay& display);

    // Install after the cartesian and Smith views, whose creation steps set the colours of a first
    // start: the settings read here replace them.
    void install();

    TfrmColConfig* frmColConfig() const { return m_frmColConfig; }

    // Applies the colour globals to both charts and redraws the sweep on screen in them.
    void SetColors();
    // The four vertical scales of the cartesian chart: SWR, RL/TL, R and phase colours.
    void ConfigCol();
    // Writes the colours to section "Colors"; false, with a message, when the file cannot be written.
    bool SaveColors(const ChartColours& colours);
    void tbColorsClick();
    void Backgroundimage1Click();

private:
    void redrawSweep();

    TfrmMain& m_main;
    FileDialogs& m_dialogs;
    CartesianView& m_cartesian;
    SmithView& m_smith;
    SweepDisplay& m_display;
    TfrmColConfig* m_frmColConfig = nullptr;  // a child of the main window
};

}  // namespace corvane

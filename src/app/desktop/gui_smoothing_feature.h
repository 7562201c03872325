#pragma once

// "Smoothing data" in the main window:
//   tbSmooth (a two-state button, "Adjustable smoothing of measured data"): down shows the window;
//     up sets the factor to 0 and closes it; the Tools menu item's check mark then follows the button;
//   "Smoothing data" (Smoothingdata1, a check item): its check mark toggles, the button follows it,
//     and the window is shown, or closed with factor 0, as above;
//   "Smooth" (Smooth1) of the Smith chart's menu shows the window and leaves button and item alone;
//   closing the window sets the factor to 0 and releases the button (the item keeps its mark until
//     the next toggle).
// The factor acts in the correction of every sweep, after the running average of sweeps: the
// sweeps drawn, read out, searched and exported are the smoothed ones, and a Touchstone file from a
// smoothed sweep says so in a comment line.

#include <QObject>
#include <array>
#include <memory>

namespace corvane {

class GuiTouchstoneFeature;
class SweepDisplay;
class SweepSmoother;
class TfrmMain;
class TfrmSmooth;

class GuiSmoothingFeature : public QObject {
    Q_OBJECT
public:
    // Install after the filters that run before smoothing (the running average) are in place.
    GuiSmoothingFeature(TfrmMain& main, SweepDisplay& display, GuiTouchstoneFeature& touchstone);
    ~GuiSmoothingFeature() override;

    void install();

    TfrmSmooth* frmSmooth() const { return m_frmSmooth; }
    const SweepSmoother& smoother() const { return *m_smoother; }

    void tbSmoothClick();
    void Smoothingdata1Click();
    void Smooth1Click();

private:
    void showOrClose(bool show);

    TfrmMain& m_main;
    SweepDisplay& m_display;
    GuiTouchstoneFeature& m_touchstone;
    std::unique_ptr<SweepSmoother> m_smoother;
    TfrmSmooth* m_frmSmooth = nullptr;   // a child of the main window
    std::array<int, 2> m_passFactors{};  // the smoothing of the two-port window's first and second pass
};

}  // namespace corvane

#pragma once

// The instrument feature of the main window: creates the InstrumentView (single-frequency view,
// field strength meter, antenna tune window) on TfrmMain and connects it to the window's commands,
// status bar and central view stack, to the cartesian chart (the minimum SWR's mark), to the end of
// every sweep (SweepDisplay), and to "&Default settings", which restores the four chart scales and
// both meters' ranges. Create it as a child of the main window and call install() before FormCreate().
//
// Where the step count changes, the composition calls view().setSliderRange(StepsToScan).

#include <QObject>
#include <memory>

namespace corvane {

class CartesianView;
class InstrumentView;
class SweepDisplay;
class TfrmMain;

class InstrumentViewFeature : public QObject {
    Q_OBJECT
public:
    InstrumentViewFeature(TfrmMain& main, CartesianView& cartesian);
    ~InstrumentViewFeature() override;

    void install();
    // The end of every sweep reaches the views from here.
    void follow(SweepDisplay& display);
    InstrumentView& view() { return *m_view; }

    // "&Default settings": tbL1, tbL2, tbR1, tbR2, then the two meters' buttons.
    void Defaultsettings1Click();

private:
    class Host;
    TfrmMain& m_main;
    std::unique_ptr<Host> m_host;
    InstrumentView* m_view = nullptr;
};

}  // namespace corvane

#pragma once

// The Smith chart feature of the main window: creates the SmithView on TfrmMain and connects it to
// the window's commands, status bar, keyboard table, central view stack and the L/C window.
// Create it as a child of the main window and call install() before FormCreate().
//
// After a sweep the sweep display hands the correction's plan to view().displayAfterSweep().

#include <QObject>
#include <functional>
#include <memory>

namespace corvane {

class SmithView;
class TfrmMain;

class SmithFeature : public QObject {
    Q_OBJECT
public:
    explicit SmithFeature(TfrmMain& main);
    ~SmithFeature() override;

    void install();
    SmithView& view() { return *m_view; }

    // Who switches the cartesian chart's pan mode with tbPan (the cartesian chart has no pan yet).
    void setCartesianPanHandler(std::function<void(bool)> handler);

private:
    class Host;
    TfrmMain& m_main;
    std::unique_ptr<Host> m_host;
    SmithView* m_view = nullptr;
};

}  // namespace corvane

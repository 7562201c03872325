#pragma once

// The cartesian chart feature of the main window: creates the CartesianView on TfrmMain and connects
// it to the window's commands, status bar, keyboard table, start-up settings and settings save.
// Create it as a child of the main window and call install() before FormCreate().

#include <QObject>
#include <memory>

namespace corvane {

class CartesianView;
class TfrmMain;

class CartesianFeature : public QObject {
    Q_OBJECT
public:
    explicit CartesianFeature(TfrmMain& main);
    ~CartesianFeature() override;

    void install();
    CartesianView& view() { return *m_view; }

private:
    class Host;
    TfrmMain& m_main;
    std::unique_ptr<Host> m_host;
    CartesianView* m_view = nullptr;
};

}  // namespace corvane

#pragma once

// The two chart windows of the crystal window, frequency pulling (TfrmPulling) and trim sensitivity
// (TfrmTS) against the load capacitance: a chart, a status bar of two panels, and a right-click menu
// with "Copy to clip board" and "Save picture...". They are modal while shown (opened from the
// crystal window, which waits for them) and centred on it.
//
// Showing a window draws its curve for the last crystal afresh; moving the mouse over the plot marks
// the drawn point nearest to it and writes that point's read-out to the status bar.

#include <QPointF>
#include <QWidget>
#include <vector>

#include "tools/xtal_curves.h"

class QLabel;
class QMenu;

namespace corvane {

class FileDialogs;
class Messages;

namespace chart {
class RChart;
}

class XtalCurveWindow : public QWidget {
    Q_OBJECT
public:
    // Item classes on the chart: the curve, and the mark on its point nearest to the mouse.
    static constexpr int kCurveClass = 1;
    static constexpr int kMarkClass = 2;

    // exportFolder: where "Save picture..." starts; its dialog goes through `dialogs`.
    XtalCurveWindow(XtalCurveKind kind, Messages& messages, FileDialogs& dialogs, QString exportFolder,
                    QWidget* parent);

    // FormShow: clears the chart and draws the curve of a crystal with these values (Cm in fF, C0 in
    // pF, fs in Hz for the read-out), then shows the window modally, centred on its owner.
    void showFor(double cmFF, double c0PF, double fsHz);
    // Draws without showing (the chart's content as showFor leaves it).
    void drawCurve(double cmFF, double c0PF, double fsHz);

    XtalCurveKind kind() const { return m_kind; }
    chart::RChart* chart() const { return m_chart; }
    QLabel* statusPanel(int index) const;
    QMenu* chartMenu() const { return m_menu; }
    const std::vector<QPointF>& curve() const { return m_curve; }
    // The index of the marked point, -1 before the mouse has been over the plot.
    int markedPoint() const { return m_marked; }

    // "Copy to clip board" and "Save picture...".
    void copyToClipboard();
    bool savePicture();

    // The mouse at a point of the plot, in the chart's layer-1 coordinates.
    void mouseAt(double x, double y);

private:
    XtalCurveKind m_kind;
    Messages& m_messages;
    FileDialogs& m_dialogs;
    QString m_exportFolder;
    chart::RChart* m_chart = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
    QMenu* m_menu = nullptr;
    std::vector<QPointF> m_curve;
    double m_fsHz = 0;
    int m_marked = -1;
};

// "Crystal Frequency Pulling Curve vs Load Capacitance".
class TfrmPulling : public XtalCurveWindow {
    Q_OBJECT
public:
    TfrmPulling(Messages& messages, FileDialogs& dialogs, QString exportFolder, QWidget* parent = nullptr);
};

// "Trim sensivity vs. Load capacitance".
class TfrmTS : public XtalCurveWindow {
    Q_OBJECT
public:
    TfrmTS(Messages& messages, FileDialogs& dialogs, QString exportFolder, QWidget* parent = nullptr);
};

}  // namespace corvane

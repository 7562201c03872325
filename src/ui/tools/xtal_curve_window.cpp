/*
 * Shows one of two crystal curves against load capacitance in a tool window, with a mark that
 * follows the mouse and a two-part status bar. The constructor fixes the scales, texts and names
 * from the window's kind. drawCurve() or showFor() then supplies the crystal's values and computes
 * the points, which mouseAt() searches at each mouse move. Until a curve has been drawn, mouse
 * moves have no effect. The context menu copies the chart or saves it as a picture.
 */
#include "ui/tools/xtal_curve_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

#include "display/chart_model.h"
#include "ui/display/rchart_widget.h"
#include "ui/tools/chart_picture.h"

namespace corvane {

namespace {

// What differs between the two windows apart from the computation. The texts are read with
// fromLatin1(), so they must stay within Latin-1.
struct CurveLook {
    const char* objectName;
    const char* chartName;
    const char* caption;
    const char* yCaption;
    double yLow, yHigh;
    double gridDy;
    const char* pictureName;
};

// The entries are static, so the returned reference stays valid after the call. Any kind other
// than Pulling gets the trim look.
const CurveLook& lookOf(XtalCurveKind kind) {
    static const CurveLook pulling{"frmPulling",
                                   "rcPull",
                                   "Crystal Frequency Pulling Curve vs Load Capacitance",
                                   "Delta frequency shift, PPM",
                                   100,
                                   700,
                                   100,
                                   "Xtal pulling.png"};
    static const CurveLook trim{"frmTS",
                                "rcTS",
                                "Trim sensivity vs. Load capacitance",
                                "Trim sensivity, PPM/pF",
                                0,
                                80,
                                10,
                                "Xtal trim sensitivity.png"};
    return kind == XtalCurveKind::Pulling ? pulling : trim;
}

constexpr chart::ColorRef kWhite = 0xFFFFFF;
constexpr chart::ColorRef kGridGrey = 0xA0A0A0;
constexpr int kMarkSymbol = chart::kSymbolTraceMark;  // mark style 25

}  // namespace

XtalCurveWindow::XtalCurveWindow(XtalCurveKind kind, Messages& messages, FileDialogs& dialogs, QString exportFolder,
                                 QWidget* parent)
    : QWidget(parent, Qt::Tool),
      m_kind(kind),
      m_messages(messages),
      m_dialogs(dialogs),
      m_exportFolder(std::move(exportFolder)) {
    const CurveLook& look = lookOf(kind);
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(QString::fromLatin1(look.caption));
    // Blocks the program's other windows while this one is open, yet showFor() returns at once,
    // since it uses show() and runs no event loop of its own.
    setWindowModality(Qt::ApplicationModal);

    m_chart = new chart::RChart(this);
    m_chart->setObjectName(QString::fromLatin1(look.chartName));
    // Room on the left for the vertical scale's caption above its numbers.
    m_chart->setMargins(chart::Margins{70, 30, 25, 50});
    chart::ChartModel& m = m_chart->model();
    m.setChartColor(kWhite);
    // The scales are fixed for each kind and not fitted to the curve. With the grid steps below,
    // the pulling chart has 8 columns of 5 pF and 6 rows of 100 PPM.
    m.editLayer(1, [&](chart::LayerSettings& l) {
        l.x = {0, 40, false, true, QStringLiteral("Load capacitance, pF"), chart::kBlack, chart::AxisSlot::Bottom};
        l.y = {look.yLow,
               look.yHigh,
               false,
               true,
               QString::fromLatin1(look.yCaption),
               chart::kBlack,
               chart::AxisSlot::LeftInner};
    });
    m.setActiveLayer(1);
    m.setGridColor(kGridGrey);
    m.setGridDx(5);
    m.setGridDy(look.gridDy);
    m.setGridStyle(chart::GridStyle::Dotted);
    connect(m_chart, &chart::RChart::mouseMoveInChart, this,
            [this](bool inside, Qt::KeyboardModifiers, double x, double y) {
                // Outside the plot nothing is updated, so the last mark and its status texts
                // remain.
                if (inside) mouseAt(x, y);
            });

    m_menu = new QMenu(this);
    QAction* copy = m_menu->addAction(QStringLiteral("Copy to clip board"));
    copy->setObjectName(QStringLiteral("Copytoclipboard1"));
    connect(copy, &QAction::triggered, this, &XtalCurveWindow::copyToClipboard);
    QAction* save = m_menu->addAction(QStringLiteral("Save picture..."));
    save->setObjectName(QStringLiteral("Savepicture1"));
    connect(save, &QAction::triggered, this, &XtalCurveWindow::savePicture);
    // With this policy Qt emits customContextMenuRequested in place of a menu event; its position
    // is relative to the chart, hence mapToGlobal() for the popup.
    m_chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_chart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_menu->popup(m_chart->mapToGlobal(pos)); });

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(status);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(i == 0 ? 90 : 200);
        // The index doubles as the stretch factor: panel 0 keeps its own width and panel 1 takes
        // the space left over.
        status->addWidget(m_panels[i], i);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_chart, 1);
    layout->addWidget(status);
    resize(560, 420);
}

QLabel* XtalCurveWindow::statusPanel(int index) const { return index >= 0 && index < 2 ? m_panels[index] : nullptr; }

// Replaces the curve and everything that belonged to the old one. The marked index is reset
// because it counted points of the previous curve, and clearGraf() takes the old mark off the
// chart. fsHz plays no part in the curve; it is kept for the status texts that mouseAt() writes.
void XtalCurveWindow::drawCurve(double cmFF, double c0PF, double fsHz) {
    m_fsHz = fsHz;
    m_marked = -1;
    m_curve = xtalLoadCurve(m_kind, cmFF, c0PF);
    chart::ChartModel& m = m_chart->model();
    m.clearGraf();
    m.setActiveLayer(1);
    m.setDataColor(chart::kRed);
    m.setClassDefault(kCurveClass);
    m.addPolyline(m_curve);
    for (QLabel* panel : m_panels) panel->clear();
    m_chart->ShowGraf();
}

void XtalCurveWindow::showFor(double cmFF, double c0PF, double fsHz) {
    drawCurve(cmFF, c0PF, fsHz);
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        // Centres on the owner's top-level window: with its centre at (800, 500) and a size of 560
        // by 420 here, the corner goes to (520, 290). Without a parent the position is left alone.
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void XtalCurveWindow::mouseAt(double x, double y) {
    if (m_curve.empty()) return;
    // Nearest on screen: the two scales have nothing in common, so distances are taken in pixels.
    std::vector<QPointF> pixels;
    pixels.reserve(m_curve.size());
    // Suppose the pulling chart's plot is 400 by 300 pixels: 5 pF is then 50 pixels and 10 PPM
    // only 5, though 10 is the larger number. The points are converted at each move, so a resized
    // chart needs no extra care.
    for (const QPointF& p : m_curve) pixels.push_back(m_chart->toPixel(1, p.x(), p.y()));
    const int nearest = nearestPointIndex(pixels, m_chart->toPixel(1, x, y));
    if (nearest < 0) return;
    m_marked = nearest;
    const QPointF point = m_curve[static_cast<size_t>(nearest)];
    chart::ChartModel& m = m_chart->model();
    // Takes away the previous mark, so that one mark at most is on the chart while the curve
    // stays.
    m.removeItemsByClass(kMarkClass);
    m.setActiveLayer(1);
    m.setDataColor(chart::kBlack);
    m.setClassDefault(kMarkClass);
    m.markAt(point.x(), point.y(), kMarkSymbol);
    // Later items belong to the curve class again and are not removed with the next mark.
    m.setClassDefault(kCurveClass);
    const auto texts = xtalCurveStatus(m_kind, point, m_fsHz, QLocale());
    m_panels[0]->setText(texts[0]);
    m_panels[1]->setText(texts[1]);
    m_chart->ShowGraf();
}

void XtalCurveWindow::copyToClipboard() { copyChartToClipboard(*m_chart); }

bool XtalCurveWindow::savePicture() {
    return saveChartPicture(*m_chart, this, m_messages, m_dialogs, m_exportFolder,
                            QString::fromLatin1(lookOf(m_kind).pictureName));
}

// This class and the next only fix the kind; lookOf() and xtalLoadCurve() derive the differences
// from it.
TfrmPulling::TfrmPulling(Messages& messages, FileDialogs& dialogs, QString exportFolder, QWidget* parent)
    : XtalCurveWindow(XtalCurveKind::Pulling, messages, dialogs, std::move(exportFolder), parent) {}

TfrmTS::TfrmTS(Messages& messages, FileDialogs& dialogs, QString exportFolder, QWidget* parent)
    : XtalCurveWindow(XtalCurveKind::TrimSensitivity, messages, dialogs, std::move(exportFolder), parent) {}

}  // namespace corvane

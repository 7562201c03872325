/*
 * Draws a sweep chart with no window on screen and saves it as a PNG. The curves are first
 * narrowed to those of the measured mode, then handed as checked actions to a minimal host, from
 * which the cartesian view takes its surroundings. The view draws from the session, its chart is
 * rendered into an image, and the encoded bytes are written atomically. An empty string means
 * success, any other text is the error.
 */
#include "core/gui_cli_png.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QWidget>
#include <map>
#include <memory>

#include "calibration/mode_switches.h"
#include "core/native_path.h"
#include "display/gui_cartesian_view.h"
#include "display/rchart_widget.h"

namespace corvane {

namespace {

// The curve menu item and the mode-switch trace of each "Curves" key, in the keys' order.
struct CurveItem {
    const char* action;
    TraceItem trace;
};
// The index is the curve key. It picks both the action to check and the default trace, so a
// misplaced entry would switch the wrong curve.
constexpr CurveItem kCurveItems[kCurveCount] = {
    {"puSWR", TraceItem::SWR},
    {"puReturnLoss", TraceItem::ReturnLoss},
    {"puPhaseRL", TraceItem::PhaseRL},
    {"puZ", TraceItem::Z},
    {"puX", TraceItem::X},
    {"puR", TraceItem::R},
    {"puTL", TraceItem::TL},
    {"puPhaseTL", TraceItem::PhaseTL},
};

bool isReflectionCurve(int key) { return key != kCurveTL && key != kCurvePhTL; }

// The cartesian view's surroundings with nothing but the curve menu items: no menus, status bar,
// keyboard table or toolbar buttons.
class OffscreenHost : public CartesianViewHost {
public:
    OffscreenHost(bool reflection, const std::array<bool, kCurveCount>& curves) : m_reflection(reflection) {
        m_window.setAttribute(Qt::WA_DontShowOnScreen);
        for (int i = 0; i < kCurveCount; ++i) {
            // The window owns the actions as their parent; the map only points to them.
            auto* a = new QAction(&m_window);
            a->setCheckable(true);
            a->setChecked(curves[static_cast<size_t>(i)]);
            m_actions[QString::fromLatin1(kCurveItems[i].action)] = a;
        }
    }
    QAction* action(const QString& name) const override {
        auto it = m_actions.find(name);
        return it == m_actions.end() ? nullptr : it->second;
    }
    QMenu* menu(const QString&) const override { return nullptr; }
    QLabel* statusPanel(int) const override { return nullptr; }
    bool isReflectionMode() const override { return m_reflection; }
    Messages& messages() override { return m_messages; }
    QString iniPath() const override { return QString(); }
    QWidget* window() const override { return const_cast<QWidget*>(&m_window); }
    void addCartesianPanel(QWidget*) override {}
    void showCartesianPanel() override {}
    void addKeyStep(int, std::function<void(QChar)>) override {}
    QWidget* buttonFor(const QString&) const override { return nullptr; }

private:
    bool m_reflection;
    QWidget m_window;
    std::map<QString, QAction*> m_actions;
    RecordingMessages m_messages;
};

}  // namespace

// With only SWR stored and a transmission sweep, the filter leaves nothing, so the defaults of
// Transmission() are used instead of an empty chart.
std::array<bool, kCurveCount> chartCurvesForMode(const std::array<bool, kCurveCount>& stored, bool reflection) {
    std::array<bool, kCurveCount> curves{};
    bool any = false;
    for (int i = 0; i < kCurveCount; ++i) {
        // Comparing with the mode serves both cases: reflection keeps the reflection curves,
        // transmission keeps just kCurveTL and kCurvePhTL.
        curves[static_cast<size_t>(i)] = stored[static_cast<size_t>(i)] && isReflectionCurve(i) == reflection;
        any = any || curves[static_cast<size_t>(i)];
    }
    if (any) return curves;
    const ModeSwitchState state = reflection ? Reflection() : Transmission();
    // A trace whose checked state the mode switch leaves unset counts as off.
    for (int i = 0; i < kCurveCount; ++i)
        curves[static_cast<size_t>(i)] = state.trace(kCurveItems[i].trace).checked.value_or(false);
    return curves;
}

QString renderSweepChartPng(Session& session, const CliChartRequest& request) {
    // The desktop program's trace colours when no colour settings have been applied.
    if (session.ColSWR == 0 && session.ColRL_TL == 0 && session.ColPhase == 0 && session.ColZ == 0 &&
        session.ColX == 0 && session.ColR == 0) {
        // These colours stay in the caller's session after the call. A single non-zero colour is
        // enough to skip the block, and the others then keep their zeros.
        session.ColSWR = 255;
        session.ColRL_TL = 0xFF0000;
        session.ColPhase = 3355545;
        session.ColZ = 32896;
        session.ColX = 0xFF00FF;
        session.ColR = 52275;
    }
    // Declared before the view, so it is destroyed after it.
    OffscreenHost host(request.reflection, chartCurvesForMode(request.curves, request.reflection));
    CartesianView view(session, host);
    view.install();
    view.setFrequencyRange(static_cast<double>(session.SweepStart), static_cast<double>(session.SweepStop));
    view.setCaption(request.caption);
    view.ShowScales();
    view.drawAfterSweep();

    // A width or height that is not positive gives a null image, which ends in the encoding error
    // below. The pixels start uninitialised, hence the fill.
    QImage image(request.width, request.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    view.rc()->renderInto(image);

    // Encoded first and written by its bytes, so a file name that is not UTF-8 is kept.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG"))
        return QStringLiteral("Cannot write %1: the image could not be encoded").arg(shownPath(request.path));
    const Status saved = saveFileAtomically(request.path, png.data());
    return saved ? QString() : saved.error();
}

}  // namespace corvane

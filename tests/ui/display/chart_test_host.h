/*
 * Lets the cartesian view run without the real main window: named Qt actions, menus and labels are
 * created up front and handed to the view through the CartesianViewHost overrides. What the view
 * gives back, such as its panel, key steps and messages, is kept for the tests to read or replay.
 * A test sets the mode and ticks, fills the session with fillSweep() or a sweep of its own, and
 * gets the matching display plan from sweepPlan(). Typed characters reach only the key steps
 * registered before type() is called.
 */
#pragma once

// A stand-in for the main window: the actions, menus and status panels the cartesian view uses, a
// keyboard table and recorded messages. Plus a sweep record 1 ... 2 MHz in 100 steps whose values
// tell the points apart.

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <map>
#include <memory>

#include "calibration/correction.h"
#include "core/messages.h"
#include "core/session.h"
#include "support/fake_main_actions.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"

namespace corvane::testing {

class FakeCartesianHost : public CartesianViewHost {
public:
    FakeCartesianHost() : m_window(std::make_unique<QWidget>()) {
        // The window owns the layout. It must exist before the view installs itself, since
        // addCartesianPanel() uses it without a check.
        new QVBoxLayout(m_window.get());
        // Names that sweepPlan() reads as ticks belong in this group: an action that is not
        // checkable never reports itself as checked.
        for (const char* name :
             {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puPhaseZ", "puR", "puX", "puTL", "puPhaseTL",
              "puKeepTraces", "puKeeps11s21", "rcCurOnOff", "tbCartesian", "tbFSM", "Logarithmic1", "Linear1"})
            makeAction(name, true);
        for (const char* name :
             {"Cartesian1", "XRZLogarithmic1", "Refreshgraph1", "Clearmarkers2", "Showmarkercalculations1", "tbL1",
              "tbL2", "tbR1", "tbR2", "tbGrid", "HideGrid1", "tbLC", "tbLC1", "tbXaxis", "SWR1", "Grid1"})
            makeAction(name, false);
        m_actions["tbCartesian"]->setChecked(true);
        for (const char* name : {"puCartesian", "puCart", "puL1", "puL2", "puR1", "puR2", "puGrid", "puXaxis"}) {
            auto* m = new QMenu(m_window.get());
            m->setObjectName(QString::fromLatin1(name));
            m_menus[name] = m;
        }
        for (int i = 0; i < 9; ++i) m_panels.push_back(new QLabel(m_window.get()));
        // Comes after the loops above, so that a lookup by name finds the actions already in the
        // map.
        m_typed =
            fakeMainActions(m_window.get(), [this](const std::string& n) { return action(QString::fromStdString(n)); });
    }

    const MainActions& actions() const override { return m_typed; }
    // An unknown name gives nullptr. sweepPlan() uses the result unchecked, so each name it asks
    // for has to be created in the constructor.
    QAction* action(const QString& name) const {
        auto it = m_actions.find(name);
        return it == m_actions.end() ? nullptr : it->second;
    }
    QMenu* menu(const QString& name) const override {
        auto it = m_menus.find(name);
        return it == m_menus.end() ? nullptr : it->second;
    }
    QLabel* statusPanel(int index) const override {
        // Valid indices are 0 to 8, one for each label made in the constructor.
        return index >= 0 && index < 9 ? m_panels[static_cast<size_t>(index)] : nullptr;
    }
    bool isReflectionMode() const override { return reflection; }
    Messages& messages() override { return recorded; }
    QString iniPath() const override { return QString(); }
    QWidget* window() const override { return m_window.get(); }
    void addCartesianPanel(QWidget* panel) override {
        m_window->layout()->addWidget(panel);
        m_panel = panel;
    }
    void showCartesianPanel() override { ++panelShown; }
    // Steps are kept sorted by order, and those with the same order stay in the sequence they were
    // added; type() runs them that way.
    void addKeyStep(int order, std::function<void(QChar)> step) override { m_keySteps.emplace(order, std::move(step)); }
    QWidget* buttonFor(QAction*) const override { return nullptr; }

    // The correction's plan for a sweep in the mode and with the ticks this host shows, as the sweep
    // display makes it of the main window's commands.
    DisplayPlan sweepPlan(const Session& session) const {
        auto ticked = [this](const char* name) { return action(QString::fromLatin1(name))->isChecked(); };
        SweepEndInput in;
        in.reflectionDown = reflection;
        in.transmissionDown = !reflection;
        // Filled by position, so the ticks must follow the order of the struct's fields: X stands
        // before R here, unlike in the list of names above.
        in.reflection = {ticked("puSWR"), ticked("puReturnLoss"), ticked("puPhaseRL"), ticked("puX"),
                         ticked("puR"),   ticked("puZ"),          ticked("puPhaseZ")};
        in.transmission = {ticked("puTL"), ticked("puPhaseTL")};
        in.chart.keepTraces = ticked("puKeepTraces");
        in.chart.keepS11S21 = ticked("puKeeps11s21");
        return displayPlanFor(session, in);
    }

    // Runs every keyboard step for one typed character.
    void type(QChar key) {
        for (auto& [order, step] : m_keySteps) step(key);
    }
    QString panel(int i) const { return m_panels[static_cast<size_t>(i)]->text(); }
    QWidget* windowWidget() const { return m_window.get(); }

    // A test may flip this directly; both isReflectionMode() and sweepPlan() read it at the time
    // of the call.
    bool reflection = true;
    RecordingMessages recorded;
    int panelShown = 0;

private:
    void makeAction(const char* name, bool checkable) {
        auto* a = new QAction(QString::fromLatin1(name), m_window.get());
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        a->setVisible(false);
        m_actions[QString::fromLatin1(name)] = a;
    }

    // Owns the actions, menus and labels as its children; the maps and the vector below only point
    // to them.
    std::unique_ptr<QWidget> m_window;
    QWidget* m_panel = nullptr;
    std::map<QString, QAction*> m_actions;
    MainActions m_typed;
    std::map<QString, QMenu*> m_menus;
    std::vector<QLabel*> m_panels;
    std::multimap<int, std::function<void(QChar)>> m_keySteps;
};

// Sweep 1 to 2 MHz with 100 steps (0.01 MHz apart); every quantity differs from point to point.
inline void fillSweep(Session& s) {
    s.StepsToScan = 100;
    s.SweepStart = 1;
    s.SweepStop = 2;
    s.SweepSpan = 1;
    MeasDataType& d = s.MeasData;
    d.Header.Steps = 100;
    // 100 steps make 101 points, so the last index, 100, falls exactly on 2 MHz.
    for (int i = 0; i <= 100; ++i) {
        const size_t k = static_cast<size_t>(i);
        d.Freq[k] = 1.0 + i * 0.01;
        d.SWR[k] = 1.1 + 1.9 * i / 100.0L;  // 1.1 ... 3.0
        d.RL[k] = -32 + 31.5L * i / 100;    // -32 ... -0.5
        // The quantities are independent ramps and not derived from one another: at i = 0, Z is 50
        // although R = 40 and X = -50. PhaseRL and X carry the same numbers, so a value alone does
        // not tell these two apart.
        d.PhaseRL[k] = i - 50;
        d.Z[k] = 50 + i;
        d.R[k] = 40 + i;
        d.X[k] = i - 50;
        d.PhaseZ[k] = -i;
        d.TL[k] = -0.5L * i;
        // Runs from 0 to 200, so from point 91 on the values lie above 180.
        d.PhaseTL[k] = 2 * i;
    }
}

// A mouse move over the chart at a widget position.
inline void moveMouse(QWidget* w, QPointF pos) {
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the chart has handled the move when the
    // helper ends and the event may live on the stack.
    QCoreApplication::sendEvent(w, &move);
}

}  // namespace corvane::testing

/*
 * Builds a menu that changes the device connected to the simulated instrument and opens the bench
 * window. The listed choices and a typed-in name both go through chooseDevice(), and markCurrent()
 * then sets the ticks from the instrument's configuration. The menu keeps no record of its own of
 * the current device, so a change made elsewhere shows the next time it opens.
 */
#include "app/desktop/gui_simulator_menu.h"

#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sim_bench.h"
#include "core/messages.h"
#include "sim/pty_simulator.h"

namespace corvane {

namespace {
// The caption is what the user sees; the name is the device text handed to setDevice(), and
// markCurrent() compares it with the configuration character by character.
struct DeviceChoice {
    const char* caption;
    const char* name;
};
// The standards first, then typical devices under test.
constexpr DeviceChoice kChoices[] = {
    {"&Open", "open"},
    {"&Short", "short"},
    {"&Load 50 ohm", "load"},
    {"&Through", "through"},
    {"&Isolation (ports open)", "isolation"},
    {"Resistor 100 ohm", "r:100"},
    {"Resistor 25 ohm", "r:25"},
    {"Series RLC 10 ohm, 1 uH, 100 pF", "rlc:10,1,100"},
    {"Parallel RLC 1000 ohm, 1 uH, 100 pF", "prlc:1000,1,100"},
    {"Cable 10 m, VF 0.66, 50 ohm, open end", "line:10,0.66,50,open"},
    {"Crystal 10 MHz", "xtal:10,15,20,4"},
    {"Antenna 14.2 MHz", "antenna:14.2"},
    {"Antenna 7.1 MHz", "antenna:7.1"},
    {"Band-pass filter 10.7 MHz, 1 MHz wide", "filter:10.7,1"},
    {"Attenuator 20 dB", "atten:20"},
    {"Attenuator 6 dB, then 25 ohm parallel 100 pF", "attmis:6,25,100"},
};
}  // namespace

SimulatorMenu::SimulatorMenu(TfrmMain& main, PtySimulator& simulator)
    : QObject(&main), m_main(main), m_simulator(simulator) {
    m_menu = new QMenu(QStringLiteral("S&imulator"), &main);
    m_menu->setObjectName(QStringLiteral("mnuSimulator"));
    auto* group = new QActionGroup(m_menu);
    for (const DeviceChoice& c : kChoices) {
        QAction* a = m_menu->addAction(QString::fromLatin1(c.caption));
        a->setCheckable(true);
        a->setData(QString::fromLatin1(c.name));
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { chooseDevice(a->data().toString()); });
    }
    m_menu->addSeparator();
    // The two-port window's second pass turns the device around; a user can do it here, too.
    m_mirrored = m_menu->addAction(QStringLiteral("Device turned &around"));
    m_mirrored->setObjectName(QStringLiteral("mnuSimulatorMirrored"));
    m_mirrored->setCheckable(true);
    connect(m_mirrored, &QAction::toggled, this, [this](bool on) { m_simulator.instrument().setMirrored(on); });
    m_menu->addSeparator();
    QAction* other = m_menu->addAction(QStringLiteral("Other &device..."));
    connect(other, &QAction::triggered, this, &SimulatorMenu::askForDevice);
    m_menu->addSeparator();
    QAction* bench = m_menu->addAction(QStringLiteral("&Bench: counter and receiver"));
    bench->setObjectName(QStringLiteral("mnuSimBench"));
    connect(bench, &QAction::triggered, this, &SimulatorMenu::showBench);
    main.menuBar()->addMenu(m_menu);
    // The device may have changed under the menu (a calibration window connects its standards).
    connect(m_menu, &QMenu::aboutToShow, this, &SimulatorMenu::markCurrent);
    markCurrent();
}

// Defined here, where SimBenchWindow is a complete type, as the owning pointer needs that to
// delete it.
SimulatorMenu::~SimulatorMenu() = default;

void SimulatorMenu::showBench() {
    // The window is made at the first call and kept, so it is placed once and later stays where
    // the user moved it. With a main window frame 800 wide at x = 100, the right edge is 899 and
    // the bench goes to x = 907.
    if (!m_bench) {
        m_bench = std::make_unique<SimBenchWindow>(m_simulator);
        // Beside the main window, where it does not cover the windows that open over it.
        m_bench->move(m_main.frameGeometry().topRight() + QPoint(8, 0));
    }
    m_bench->refresh();
    m_bench->show();
    m_bench->raise();
}

bool SimulatorMenu::chooseDevice(const QString& name) {
    QString error;
    if (!m_simulator.instrument().setDevice(name, &error)) {
        m_main.messages().show(error, MessageKind::Warning);
        // A menu click has already ticked the refused choice; this moves the tick back to the
        // device the configuration names.
        markCurrent();
        return false;
    }
    markCurrent();
    return true;
}

// Works through the tick: its toggled signal passes the value to the instrument, and setting the
// state it already has emits nothing.
void SimulatorMenu::setMirrored(bool mirrored) { m_mirrored->setChecked(mirrored); }

void SimulatorMenu::askForDevice() {
    bool ok = false;
    const QString name = QInputDialog::getText(&m_main, QStringLiteral("Simulator"),
                                               QStringLiteral("Device (for example r:75 or line:5,0.66,50,short):"),
                                               QLineEdit::Normal, m_simulator.instrument().config().dut, &ok);
    if (ok && !name.trimmed().isEmpty()) chooseDevice(name.trimmed());
}

void SimulatorMenu::markCurrent() {
    const QString current = m_simulator.instrument().config().dut;
    // m_mirrored is checkable too but is no device, so it is left out. A device such as r:75
    // matches none of the choices and leaves them all unticked.
    for (QAction* a : m_menu->actions())
        if (a->isCheckable() && a != m_mirrored) a->setChecked(a->data().toString() == current);
}

}  // namespace corvane

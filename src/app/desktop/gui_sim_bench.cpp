/*
 * Shows two text readouts worked out from the simulated instrument, one for a counter and one for
 * a receiver at the frequency typed in. Both are renewed by refresh(), which runs when the
 * simulator reports received lines, when a new frequency is committed and once in the constructor.
 * The simulator is held by reference, so it must outlive the window.
 */
#include "app/desktop/gui_sim_bench.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "sim/pty_simulator.h"
#include "sim/sim_bench.h"
#include "ui/link/num_io_widget.h"

namespace corvane {

namespace {
constexpr double kDefaultReceiverMHz = 10.0;
}

SimBenchWindow::SimBenchWindow(PtySimulator& simulator) : QWidget(nullptr, Qt::Window), m_simulator(simulator) {
    setObjectName(QStringLiteral("frmSimBench"));
    setWindowTitle(QStringLiteral("Simulator bench"));
    // A helper beside the program: closing the main window ends the program even while this is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* counterBox = new QGroupBox(QStringLiteral("Frequency counter"), this);
    m_counter = new QLabel(counterBox);
    m_counter->setObjectName(QStringLiteral("lblCounter"));
    m_counter->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QVBoxLayout(counterBox))->addWidget(m_counter);

    auto* receiverBox = new QGroupBox(QStringLiteral("Receiver"), this);
    m_frequency = new NumIOWidget(0.001, 1500, 6, kDefaultReceiverMHz, receiverBox);
    m_frequency->setObjectName(QStringLiteral("nioReceiver"));
    m_receiver = new QLabel(receiverBox);
    m_receiver->setObjectName(QStringLiteral("lblReceiver"));
    m_receiver->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* tuned = new QHBoxLayout;
    tuned->addWidget(m_frequency, 1);
    tuned->addWidget(new QLabel(QStringLiteral("MHz"), receiverBox));
    auto* form = new QFormLayout(receiverBox);
    form->addRow(QStringLiteral("Tuned to"), tuned);
    form->addRow(m_receiver);
    connect(m_frequency, &NumIOWidget::valueCommitted, this, &SimBenchWindow::refresh);
    // The text sent for an invalid entry takes the place of the receiver's readout until the next
    // refresh() writes over it.
    connect(m_frequency, &NumIOWidget::invalidEntry, m_receiver, &QLabel::setText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counterBox);
    layout->addWidget(receiverBox);
    layout->addStretch();
    connect(&simulator, &PtySimulator::linesReceived, this, &SimBenchWindow::refresh);
    // Needs the labels and the frequency field, so it comes after they are made; the height below
    // is then taken with the texts in place.
    refresh();
    resize(420, sizeHint().height());
}

void SimBenchWindow::refresh() {
    m_counter->setText(counterReadoutText(m_simulator.instrument()));
    m_receiver->setText(receiverReadoutText(m_simulator.instrument(), m_frequency->value()));
}

}  // namespace corvane

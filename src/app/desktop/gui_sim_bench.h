#pragma once

// "Simulator bench": the instruments a user would have on the bench beside the simulated instrument,
// for the DDS clock calibration: a frequency counter on the DUT output and a receiver tuned to a
// chosen frequency that tells whether it hears zero beat or a beat note (see sim_bench.h). Both
// follow every command the simulator takes.
//
// It is a window of its own, not a child of the main window, so it stays usable while a generator or
// the DDS calibration window holds the main window modal; it never keeps the program running.

#include <QWidget>

class QLabel;

namespace corvane {

class NumIOWidget;
class PtySimulator;

class SimBenchWindow : public QWidget {
    Q_OBJECT
public:
    explicit SimBenchWindow(PtySimulator& simulator);

    // Reads the counter and the receiver again.
    void refresh();
    QLabel* counterReadout() const { return m_counter; }
    QLabel* receiverReadout() const { return m_receiver; }
    NumIOWidget* receiverFrequency() const { return m_frequency; }

private:
    PtySimulator& m_simulator;
    QLabel* m_counter = nullptr;
    QLabel* m_receiver = nullptr;
    NumIOWidget* m_frequency = nullptr;
};

}  // namespace corvane

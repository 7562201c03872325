#pragma once

// The two permanent fields at the right of the main window's status bar, beside the nine read-out
// panels: the state of the calibration set in use ("Calibration: not saved", the set's comment
// with its mark as tooltip), shown while it holds unsaved readings or is the built-in default set,
// and the connection to the instrument (port name or "Simulator", then "connected",
// "no answer" or "disconnected").

#include <QObject>
#include <QString>

#include "calibration/active_set_state.h"

namespace corvane {

class ElidedLabel;
class TfrmMain;

class StatusFields : public QObject {
    Q_OBJECT
public:
    explicit StatusFields(TfrmMain& main);

    ElidedLabel* calibrationField() const { return m_calibration; }
    ElidedLabel* connectionField() const { return m_connection; }

    void showCalibration(ActiveSetState::State state, const QString& comment);
    void showConnection(const QString& text);

private:
    ElidedLabel* m_calibration;
    ElidedLabel* m_connection;
};

}  // namespace corvane

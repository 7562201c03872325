#pragma once

// What the reflection and transmission calibration windows share: the modal dialog with its own
// port component and acquisition cycle, the "Note:" comment field, the progress bar, the "# bytes:"
// count, and the "&Save", "&Load" and "&Close" buttons. Each window adds its standards' frames.
//
// Showing the window takes the sweep range and steps for the calibration, clears the window's flags,
// the byte count and the charts, puts the initial comment into the field and opens the port (100 ms,
// open, paDelay, on timers: the interface keeps running). Closing it, by "&Close" or otherwise,
// abandons a measurement in flight and closes the port; the paDelay wait after that is the opener's
// (the main window reopens its own port after it).
//
// The window is opened with open() (modal, without a nested event loop); `finished` tells the
// opener that it has closed.

#include <QDialog>
#include <QString>
#include <functional>

#include "calibration/cal_acquisition.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace corvane {

class LinkTransport;
class Messages;
class Session;

class CalibrationWindow : public QDialog {
    Q_OBJECT
public:
    ~CalibrationWindow() override;

    CalKind kind() const { return m_kind; }
    CalibrationAcquisition& acquisition() { return *m_acquisition; }
    // The device to open while the window is shown (the main window's port).
    void setPortName(const QString& name) { m_acquisition->setPortName(name); }
    // Connects each standard before its button measures it, and the device under test again when
    // the window closes (the simulated instrument); without one the user plugs them in.
    void setStandardConnector(StandardConnector* connector) { m_acquisition->setStandardConnector(connector); }

    // "&Load": opens the set list of this mode and returns it (opened with open(), not exec()). Without
    // a handler the button stays hidden.
    using LoadHandler = std::function<QDialog*(QWidget* parent)>;
    void setLoadHandler(LoadHandler handler);

    QLineEdit* commentField() const { return m_comment; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* byteCountLabel() const { return m_byteCount; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* closeButton() const { return m_close; }

    // "Use set" of the load window: the chosen set's comment goes into the field.
    void setComment(const QString& comment);
    // Redraws every standard's chart from the active set.
    virtual void FillCharts() = 0;

signals:
    // A set was saved: the main chart's caption becomes the comment.
    void calibrationSaved(const QString& comment);

protected:
    // The window's timers (the port's waits, the poll, the answer's time-outs) run on `clock`;
    // dataFolder: the data folder whose lock guards the set file's changes.
    CalibrationWindow(Session& session, Messages& messages, Clock& clock, QString calibrationFolder, QString dataFolder,
                      CalKind kind, QWidget* parent);
    // Lays out the standards' frames above the shared controls; called once by each window.
    void finishLayout(QWidget* frames);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    // The window's parts of the shared cycle.
    virtual void clearCharts() = 0;
    virtual void onStandardStored(int calSett) = 0;
    virtual void onMeasuringChanged(bool measuring);
    virtual void onLoadReturned() = 0;
    void saveClicked();
    void loadClicked();
    void showByteCount(std::uint32_t count);
    // Readings of points 0 ... steps of one row pair, for a chart.
    static void readingsOf(const CalReIm& reIm, int steps, QVector<float>& re, QVector<float>& im);

    Session& m_session;
    Messages& m_messages;
    QString m_calibrationFolder;
    QString m_dataFolder;
    CalKind m_kind;
    LinkTransport* m_transport;
    CalibrationAcquisition* m_acquisition;
    LoadHandler m_loadHandler;

    QLineEdit* m_comment;
    QProgressBar* m_progress;
    QLabel* m_byteCount;
    QPushButton* m_save;
    QPushButton* m_load;
    QPushButton* m_close;
};

}  // namespace corvane

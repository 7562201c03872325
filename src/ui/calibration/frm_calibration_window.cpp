/*
 * Drives a calibration dialog from showing to closing. Showing it resets the session's calibration
 * state and the controls, then opens the port; from there the acquisition object reports by
 * signals, which move the progress bar, update the byte count and hand each stored standard to the
 * derived window. Saving needs a complete set of standards and the data folder's lock, while
 * loading is left to a handler set from outside. However the dialog ends, the port is closed
 * before the opener hears of it. The constructor creates the shared controls without a layout, so
 * a derived window has to call finishLayout() with its frames.
 */
#include "ui/calibration/frm_calibration_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "calibration/cal_save.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/serial_transport.h"

namespace corvane {

// The acquisition takes a reference to the transport, so the transport has to be constructed
// first. The order of the members in the class decides that, not the order of this list.
CalibrationWindow::CalibrationWindow(Session& session, Messages& messages, Clock& clock, QString calibrationFolder,
                                     QString dataFolder, CalKind kind, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_calibrationFolder(std::move(calibrationFolder)),
      m_dataFolder(std::move(dataFolder)),
      m_kind(kind),
      m_transport(new SerialTransport(this)),
      m_acquisition(new CalibrationAcquisition(session, messages, *m_transport, clock, kind, this)),
      m_comment(new QLineEdit(kDefaultCommentText, this)),
      m_progress(new QProgressBar(this)),
      m_byteCount(new QLabel(this)),
      m_save(new QPushButton(QStringLiteral("&Save"), this)),
      m_load(new QPushButton(QStringLiteral("&Load"), this)),
      m_close(new QPushButton(QStringLiteral("&Close"), this)) {
    setModal(true);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_byteCount->setObjectName(QStringLiteral("lblBytes"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_load->setVisible(false);  // until the set list is connected
    // Push buttons in a QDialog are auto-default, so Return typed in the note field would
    // otherwise click one of them.
    m_save->setAutoDefault(false);
    m_load->setAutoDefault(false);
    m_close->setAutoDefault(false);

    connect(m_acquisition, &CalibrationAcquisition::progressChanged, m_progress, &QProgressBar::setValue);
    // The count is read from the session when the signal arrives, and is shown before the derived
    // window handles the new standard.
    connect(m_acquisition, &CalibrationAcquisition::standardStored, this, [this](int calSett) {
        showByteCount(m_session.AntallMottatteTegn);
        onStandardStored(calSett);
    });
    connect(m_acquisition, &CalibrationAcquisition::measuringChanged, this,
            [this](bool measuring) { onMeasuringChanged(measuring); });
    connect(m_save, &QPushButton::clicked, this, &CalibrationWindow::saveClicked);
    connect(m_load, &QPushButton::clicked, this, &CalibrationWindow::loadClicked);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

// Covers a window destroyed without passing through done(). The acquisition is a child object,
// deleted later by the QObject base, so the pointer is still valid here. After a normal close this
// is a second closePort() call.
CalibrationWindow::~CalibrationWindow() { m_acquisition->closePort(); }

// The stretch of 1 gives spare height to the frames and spare width to the note field. The layout
// is installed on the window itself, and a widget takes just one, hence a single call per window.
void CalibrationWindow::finishLayout(QWidget* frames) {
    auto* note = new QLabel(QStringLiteral("Note:"), this);
    auto* bytesCaption = new QLabel(QStringLiteral("# bytes:"), this);
    auto* commentRow = new QHBoxLayout;
    commentRow->addWidget(note);
    commentRow->addWidget(m_comment, 1);

    auto* bytes = new QVBoxLayout;
    bytes->addWidget(bytesCaption);
    bytes->addWidget(m_byteCount);

    auto* buttons = new QHBoxLayout;
    buttons->addLayout(bytes);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_load);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frames, 1);
    layout->addLayout(commentRow);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
}

// An empty handler hides the button again. The cast is needed because std::function converts to
// bool explicitly only.
void CalibrationWindow::setLoadHandler(LoadHandler handler) {
    m_loadHandler = std::move(handler);
    m_load->setVisible(static_cast<bool>(m_loadHandler));
}

void CalibrationWindow::setComment(const QString& comment) { m_comment->setText(comment); }

void CalibrationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Going on would restart the calibration and lose the standards measured so far.
    if (event->spontaneous()) return;
    m_progress->setValue(0);
    beginCalibration(m_session, m_kind);
    m_byteCount->clear();
    clearCharts();
    m_comment->setText(initialCalComment(m_session.SweepStart, m_session.SweepStop, m_session.StepsToScan));
    onMeasuringChanged(false);
    // Opened last, when the session, the charts and the buttons are already in their starting
    // state.
    m_acquisition->openPort();
}

// Accepting, rejecting and closing by the title bar all end here. The port is closed first because
// QDialog::done() emits finished, on which the opener may want the port for itself.
void CalibrationWindow::done(int result) {
    m_acquisition->closePort();
    QDialog::done(result);
}

void CalibrationWindow::onMeasuringChanged(bool measuring) {
    // One measurement at a time: a second request while an answer is arriving would mix two answers.
    m_save->setEnabled(!measuring);
    m_load->setEnabled(!measuring);
}

void CalibrationWindow::saveClicked() {
    if (!standardsComplete(m_session, m_kind)) {
        m_messages.show(m_kind == CalKind::Reflection ? kRefSaveIncompleteMessage : kTraSaveIncompleteMessage,
                        MessageKind::Warning);
        return;
    }
    // With every standard measured, a save can only fail on the data folder's lock or on the file.
    Result<SavedCalibration> saved = Result<SavedCalibration>::failure(QString());
    // The lock is declared in the if statement, so it is held through both branches, including the
    // save, and released before a message is shown. A failed lock passes its own error on as the
    // result of the save.
    if (Result<DataFolderLock> lock = DataFolderLock::acquire(m_dataFolder); !lock)
        saved = Result<SavedCalibration>::failure(lock.error());
    else
        saved = m_kind == CalKind::Reflection
                    ? saveRefCalibration(m_session, *lock, m_calibrationFolder, m_comment->text())
                    : saveTraCalibration(m_session, *lock, m_calibrationFolder, m_comment->text());
    if (!saved) {
        m_messages.show(saved.error(), MessageKind::Error);
        return;
    }
    // Listeners learn of the saved set before the message appears. A successful save can carry a
    // text as well, which is shown as information and not as an error.
    emit calibrationSaved(m_comment->text());
    if (!saved->message.isEmpty()) m_messages.show(saved->message, MessageKind::Information);
}

void CalibrationWindow::loadClicked() {
    if (!m_loadHandler) return;
    QDialog* list = m_loadHandler(this);
    if (!list) return;
    // The connection is single-shot because the handler may return the same dialog each time;
    // lasting connections would add up and run onLoadReturned() several times per close. The
    // dialog's result is ignored, so rejecting it counts as returning too.
    connect(
        list, &QDialog::finished, this, [this] { onLoadReturned(); }, Qt::SingleShotConnection);
}

void CalibrationWindow::showByteCount(std::uint32_t count) { m_byteCount->setText(QString::number(count)); }

// steps is the index of the last point, not the number of points: 100 steps give 101 entries, 0 to
// 100. A negative value is clamped to 0 and yields one point, and a large one stops at
// kMaxCalPoints, which therefore has to be a valid index of the rows.
void CalibrationWindow::readingsOf(const CalReIm& reIm, int steps, QVector<float>& re, QVector<float>& im) {
    const int last = std::clamp(steps, 0, kMaxCalPoints);
    re.resize(last + 1);
    im.resize(last + 1);
    for (int k = 0; k <= last; ++k) {
        re[k] = reIm[0][k];
        im[k] = reIm[1][k];
    }
}

}  // namespace corvane

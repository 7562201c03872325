#pragma once

// "Smoothing data" (frmSmooth): a small tool window with one field, "Smoothing factor" (nioSmooth,
// whole numbers 0 ... 20, 0 at first). The factor lives in the field only; it is not remembered over
// a restart. Closing the window by any means sets it to 0 (closed() tells the main window, which
// releases its button).

#include <QDialog>

class QLabel;

namespace corvane {

class Messages;
class NumIOWidget;

class TfrmSmooth : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSmooth(Messages& messages, QWidget* parent = nullptr);

    int factor() const;
    void setFactor(int factor);
    NumIOWidget* nioSmooth() const { return m_nioSmooth; }

signals:
    void factorChanged(int factor);
    void closed();

protected:
    // Every way of closing the window (its close box, Escape, close()) ends here.
    void done(int result) override;

private:
    void FormClose();

    Messages& m_messages;
    NumIOWidget* m_nioSmooth = nullptr;
};

}  // namespace corvane

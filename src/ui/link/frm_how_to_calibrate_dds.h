#pragma once

// The two help windows of the DDS calibration: "How to calibrate the DDS?" (TfrmHowToCalibrateDDS,
// the frequency-counter method) and "How to calibrate the DDS" (TfrmHowToCalibrateDDSZeroBeat, the
// zero-beat method). Read-only text and "&Close"; opened modally with open().

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace corvane {

// A modal window of read-only lines.
class HelpTextWindow : public QDialog {
    Q_OBJECT
public:
    QPlainTextEdit* text() const { return m_text; }
    QStringList lines() const;

protected:
    HelpTextWindow(const QString& caption, const QStringList& lines, QWidget* parent);

private:
    QPlainTextEdit* m_text;
};

class TfrmHowToCalibrateDDS : public HelpTextWindow {
    Q_OBJECT
public:
    explicit TfrmHowToCalibrateDDS(QWidget* parent = nullptr);
    static QStringList helpLines();
};

class TfrmHowToCalibrateDDSZeroBeat : public HelpTextWindow {
    Q_OBJECT
public:
    explicit TfrmHowToCalibrateDDSZeroBeat(QWidget* parent = nullptr);
    static QStringList helpLines();
};

}  // namespace corvane

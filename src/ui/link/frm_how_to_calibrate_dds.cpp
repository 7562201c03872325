/*
 * Builds the read-only help dialogs for the two DDS calibration methods. The shared base
 * constructor does the layout and sizing; each derived window only passes its caption and its
 * static helpLines() and sets an object name. The text is held in the editor alone, and lines()
 * reads it back from there. The size is worked out once, from the lines given at construction.
 */
#include "ui/link/frm_how_to_calibrate_dds.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/link/close_button_row.h"

namespace corvane {

HelpTextWindow::HelpTextWindow(const QString& caption, const QStringList& lines, QWidget* parent)
    : QDialog(parent), m_text(new QPlainTextEdit(this)) {
    // The text editor already exists here: it is made in the initializer list with the dialog as
    // parent, so Qt deletes it together with the window.
    setWindowTitle(caption);
    setModal(true);
    m_text->setReadOnly(true);
    // Without wrapping, each line takes exactly one row, which the size calculation below relies
    // on: width from the longest line, height from the number of lines.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setMinimumSize(360, 180);
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(closeButtonRow(this));
    // Wide and tall enough for the longest line and every line.
    const QFontMetrics fm(m_text->font());
    int widest = 0;
    for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
    // The margins leave room for the frame, the layout and the button row. Nine lines at a spacing
    // of 16 give 9 * 16 + 100 = 244 pixels of height. Longer texts stop at 900 x 700 and the
    // editor scrolls. The cast gives std::min two arguments of the same type.
    resize(std::min(widest + 60, 900), std::min(static_cast<int>(lines.size()) * fm.lineSpacing() + 100, 700));
}

// Empty parts are kept by split(), so blank spacer lines come back as empty strings and the count
// matches what was passed in.
QStringList HelpTextWindow::lines() const { return m_text->toPlainText().split(QLatin1Char('\n')); }

// helpLines() is evaluated before the base class is constructed, which works because it is static
// and touches no member.
TfrmHowToCalibrateDDS::TfrmHowToCalibrateDDS(QWidget* parent)
    : HelpTextWindow(QStringLiteral("How to calibrate the DDS?"), helpLines(), parent) {
    setObjectName(QStringLiteral("frmHowToCalibrateDDS"));
}

QStringList TfrmHowToCalibrateDDS::helpLines() {
    return {
        QStringLiteral("This method apply to users having access to a frequency counter!"),
        QString(),
        QStringLiteral("To find the exact system clock frequency, do as follows:"),
        QStringLiteral(" - Connect the Corvane and select the correct COM PORT"),
        QStringLiteral(" - Enter the Default system clock (printed on the back of the Corvane)"),
        QStringLiteral(" - Enter a calibration frequency and click \"Set frequency\""),
        QStringLiteral(" - Connect (DUT or DET)  to a frequency counter and measure the frequency"),
        QStringLiteral(" - Enter the Measured frequency"),
        QStringLiteral(" - Calculate the DDS system clock"),
    };
}

TfrmHowToCalibrateDDSZeroBeat::TfrmHowToCalibrateDDSZeroBeat(QWidget* parent)
    : HelpTextWindow(QStringLiteral("How to calibrate the DDS"), helpLines(), parent) {
    setObjectName(QStringLiteral("frmHowToCalibrateDDSZeroBeat"));
}

// The paragraph is broken by hand: each entry is one row on the screen, so a longer entry widens
// the window instead of flowing on to the next row.
QStringList TfrmHowToCalibrateDDSZeroBeat::helpLines() {
    return {
        QStringLiteral("This method apply to users not having access to a frequency counter! "),
        QString(),
        QStringLiteral("- tune your receiver to a known, standard frequency transmission"),
        QStringLiteral("- or to a broadcast station (in UK 4198kHz or MSF at 60kHz)"),
        QStringLiteral("- enter the frequency  in the \"Calibration frequency\""),
        QStringLiteral("- use SSB and tune to zero beat"),
        QStringLiteral("- inject the VNA signal (DUT) into the receiver, do not change any receiver settings "),
        QStringLiteral("- use the DDS up and DDS down buttons to get zero beat"),
        QString(),
        QStringLiteral("There after several methods that could be used for calibration. One simple "),
        QStringLiteral("method especially for people with out a frequency meter, is to use an off air "),
        QStringLiteral("standard. one method I use successfully is to tune into a standard frequency "),
        QStringLiteral("transmission or to a frequency of a broadcast station which was accurately "),
        QStringLiteral("controled. ( in the UK radio 4, 198Khz is frequency stabilised by the National "),
        QStringLiteral("Physics Laboratory so it's a very good source of signal, likewise MSF on 60 "),
        QStringLiteral("kHz is also readily reveivable the simple way "),
    };
}

}  // namespace corvane

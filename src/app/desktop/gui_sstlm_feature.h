#pragma once

// The series-section matching calculator in the main window: TfrmSSTLM, opened by a double-click on
// the cartesian chart (with the R and X curves shown) or on the Smith chart, each placing marker 1
// where it hands over the impedance, and by "Series-sectiontransmission line impedance matching" of
// the Smith cursor slider's menu (putbSc) with the cursor's read-out. Closing the calculator removes
// marker 1's drawing from the chart in view.

#include <QObject>

namespace corvane {

class CartesianView;
class SmithView;
class TfrmMain;
class TfrmSSTLM;

inline const QString kNoCursorReadout = QStringLiteral(
    "The Statusbar must contain data from the cursors position. Try to move the traskbar then right-click!");

class SeriesSectionFeature : public QObject {
    Q_OBJECT
public:
    SeriesSectionFeature(TfrmMain& main, CartesianView& cartesian, SmithView& smith);

    // Creates the calculator, links it to both charts and shows the slider's menu item. Call once.
    void install();

    TfrmSSTLM* frmSSTLM() const { return m_frmSSTLM; }

    // The putbSc item: needs the Smith cursor's read-out in the status bar.
    void Seriessectiontransmissionlineimpedancematching1Click();
    // The calculator's FormClose: marker 1 (item class 11) leaves the chart in view.
    void calculatorClosed();

private:
    void closeCalculator();

    TfrmMain& m_main;
    CartesianView& m_cartesian;
    SmithView& m_smith;
    TfrmSSTLM* m_frmSSTLM = nullptr;
};

}  // namespace corvane

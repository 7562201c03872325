/*
 * Sets up the shared set-list window for transmission; listing, using and deleting sets stay in
 * the base class.
 */
#include "ui/calibration/frm_load_cal_t.h"

namespace corvane {

// The strings must follow the member order of Texts. The ninth, tbDeleteT, becomes the object name
// of the mark button, which the base class hides.
TfrmLoadCalT::TfrmLoadCalT(Session& session, Messages& messages, const QString& calibrationFolder,
                           const QString& dataFolder, QWidget* parent)
    : LoadCalWindow(session, messages, calibrationFolder, dataFolder, CalKind::Transmission,
                    {QStringLiteral("Loading calibration data"), QStringLiteral("TRANSMISSION"),
                     QStringLiteral("Select a TRANSMISSION CALIBRATION SET in the list below"),
                     QStringLiteral("Mark as delete"), QStringLiteral("No transmission calbration files found!"),
                     QStringLiteral("lbTraCalSets"), QStringLiteral("tbAcceptT"), QStringLiteral("tbCloseT"),
                     QStringLiteral("tbDeleteT"), QStringLiteral("tbCleanUpT")},
                    parent) {
    setObjectName(QStringLiteral("frmLoadCalT"));
}

}  // namespace corvane

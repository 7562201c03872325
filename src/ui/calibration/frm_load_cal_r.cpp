/*
 * Sets up the shared set-list window for reflection by handing it the mode, the visible texts and
 * the object names.
 */
#include "ui/calibration/frm_load_cal_r.h"

namespace corvane {

// The braces fill Texts by position, five visible strings and then five object names. All are
// QStrings, so two swapped entries would still compile.
TfrmLoadcalR::TfrmLoadcalR(Session& session, Messages& messages, const QString& calibrationFolder,
                           const QString& dataFolder, QWidget* parent)
    : LoadCalWindow(session, messages, calibrationFolder, dataFolder, CalKind::Reflection,
                    {QStringLiteral("Loading calibration files for REFLECTION MODE"), QStringLiteral("REFLECTION"),
                     QStringLiteral("Select a REFLECTION CALIBRATION SET in the list below"),
                     QStringLiteral("Mark to delete"), QStringLiteral("No reflection calbration files found!"),
                     QStringLiteral("lbRefCalSets"), QStringLiteral("tbAcceptR"), QStringLiteral("tbCloseR"),
                     QStringLiteral("tbMarkDelRef"), QStringLiteral("tbCleanUpR")},
                    parent) {
    setObjectName(QStringLiteral("frmLoadcalR"));
}

}  // namespace corvane

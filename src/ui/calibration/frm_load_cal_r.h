#pragma once

// "Loading calibration files for REFLECTION MODE": the reflection sets of the file (Mode 7 with the
// frequency extender, Mode 1 without). "Use set" makes the chosen set active and closes the window.

#include "ui/calibration/frm_load_cal_window.h"

namespace corvane {

class TfrmLoadcalR : public LoadCalWindow {
    Q_OBJECT
public:
    // dataFolder: the data folder whose lock guards the set file's changes.
    TfrmLoadcalR(Session& session, Messages& messages, const QString& calibrationFolder, const QString& dataFolder,
                 QWidget* parent = nullptr);

    QListWidget* lbRefCalSets() const { return setList(); }
    QPushButton* tbAcceptR() const { return useSetButton(); }
    QPushButton* tbCloseR() const { return closeButton(); }
    QPushButton* tbMarkDelRef() const { return markButton(); }
    QPushButton* tbCleanUpR() const { return cleanUpButton(); }

protected:
    bool closesAfterUse() const override { return true; }
    bool closesAfterPurge() const override { return false; }
    bool closesWithoutFile() const override { return true; }
};

}  // namespace corvane

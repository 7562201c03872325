#pragma once

// "Loading calibration data": the transmission sets of the file, of every mode. "Use set" makes the
// chosen set active and the window stays open; deleting a set closes it.

#include "ui/calibration/frm_load_cal_window.h"

namespace corvane {

class TfrmLoadCalT : public LoadCalWindow {
    Q_OBJECT
public:
    // dataFolder: the data folder whose lock guards the set file's changes.
    TfrmLoadCalT(Session& session, Messages& messages, const QString& calibrationFolder, const QString& dataFolder,
                 QWidget* parent = nullptr);

    QListWidget* lbTraCalSets() const { return setList(); }
    QPushButton* tbAcceptT() const { return useSetButton(); }
    QPushButton* tbCloseT() const { return closeButton(); }
    QPushButton* tbDeleteT() const { return markButton(); }
    QPushButton* tbCleanUpT() const { return cleanUpButton(); }

protected:
    bool closesAfterUse() const override { return false; }
    bool closesAfterPurge() const override { return true; }
    bool closesWithoutFile() const override { return false; }
};

}  // namespace corvane

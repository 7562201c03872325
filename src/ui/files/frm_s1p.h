#pragma once

// TfrmS1p, caption "Export diplayed data to a s1p-file": the sweep held now as a one-port
// Touchstone file, in a tool window without border icons.
//
//   "Project", "Device", "Comment" (edtProject, edtDevice, edtComment)  emptied whenever shown
//   "Get s11 (RI)" (btnS11RI)  S11 as real and imaginary part
//   "Get s11 (MA)" (btnS11)    S11 as magnitude and angle
//   "Get s21" (btnGetS21)      S21 as magnitude and angle
//   "&Close" (btnClose)
//
// Each "Get" asks for the file in the save dialog sdsParam (starting in the export folder with an
// empty name) and writes points 0 ... StepsToScan of the sweep record, whatever the mode. Nothing
// happens before the first sweep. A file that cannot be written is named in a message.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/file_dialogs.h"
#include "files/touchstone_writer.h"

class QPushButton;

namespace corvane {

class TouchstoneFieldsWidget;

class Messages;
class Session;

class TfrmS1p : public QWidget {
    Q_OBJECT
public:
    TfrmS1p(Session& session, Messages& messages, FileDialogs& dialogs, QString exportFolder,
            QWidget* parent = nullptr);

    TouchstoneFieldsWidget* fields() const { return m_fields; }
    QPushButton* btnS11RI() const { return m_s11ri; }
    QPushButton* btnS11() const { return m_s11; }
    QPushButton* btnGetS21() const { return m_s21; }
    QPushButton* btnClose() const { return m_close; }
    // What the save dialog offers next time (its default extension and filter stay between uses).
    const FileDialogRequest& sdsParam() const { return m_sdsParam; }

    void btnS11RIClick() { save(S1pForm::S11RealImaginary); }
    void btnS11Click() { save(S1pForm::S11MagnitudeAngle); }
    void btnGetS21Click();
    void btnCloseClick() { close(); }
    // What the files should say about how the sweep on screen was processed (one comment line per
    // text); nothing by default.
    void setDataNotes(std::function<QStringList()> notes) { m_dataNotes = std::move(notes); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save(S1pForm form);

    Session& m_session;
    std::function<QStringList()> m_dataNotes;
    Messages& m_messages;
    FileDialogs& m_dialogs;
    QString m_exportFolder;
    FileDialogRequest m_sdsParam;
    TouchstoneFieldsWidget* m_fields = nullptr;
    QPushButton* m_s11ri = nullptr;
    QPushButton* m_s11 = nullptr;
    QPushButton* m_s21 = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace corvane

#pragma once

// The File commands of the main window: saved chart data and the four exports.
//
//   "&Load data" (Loaddata1), tbLoad    the drawing of a saved-data file onto the cartesian chart,
//                                       replacing what it shows (only the graphical information)
//   "&Save data" (Savedata1), tbSave    the cartesian chart's drawing to a file
//   "Export &Rho" (ExportRho1), tbRHO; "Export &f-R-X" (ExportfRX1), tbfRX; "Export &all"
//   (Exportall1), tbAll; "Export &Zplot" (ExportZplot1), tbZPlot    the sweep record as CSV files
//
// Both saved-data commands start in the "Saved" folder with "SavedFile.dat" and the extension
// "dat"; the exports start in "Export" with their own file names (export_commands.h). The main
// window's save dialog (fsDialog) and open dialog (foDialog) keep what they were last given. A file
// that cannot be read, written or used is named in one message; the chart stays as it was.

#include <QObject>

#include "core/file_dialogs.h"
#include "files/export_commands.h"

namespace corvane {

class CartesianView;
class TfrmMain;

class GuiFilesFeature : public QObject {
    Q_OBJECT
public:
    GuiFilesFeature(TfrmMain& main, FileDialogs& dialogs, CartesianView& cartesian);

    // Shows and connects the commands. Call once, before the main window's first display.
    void install();

    void Loaddata1Click() { LoadData(); }
    void Savedata1Click() { SaveData(); }
    void tbRHOClick() { exportFile(ExportKind::Rho); }
    void tbfRXClick() { exportFile(ExportKind::FRX); }
    void tbAllClick() { exportFile(ExportKind::All); }
    void tbZPlotClick() { exportFile(ExportKind::Zplot); }

    const FileDialogRequest& fsDialog() const { return m_fsDialog; }
    const FileDialogRequest& foDialog() const { return m_foDialog; }

private:
    void LoadData();
    void SaveData();
    void exportFile(ExportKind kind);
    void prepareSavedDataDialog(FileDialogRequest& dialog) const;

    TfrmMain& m_main;
    FileDialogs& m_dialogs;
    CartesianView& m_cartesian;
    FileDialogRequest m_fsDialog;
    FileDialogRequest m_foDialog;
    QStringList m_lastExportFilters;  // what the Zplot export's dialog offers
    bool m_installed = false;
};

inline const QString kSavedDataFileName = QStringLiteral("SavedFile.dat");

}  // namespace corvane

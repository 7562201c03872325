/*
 * Ties the File menu items and toolbar buttons to loading, saving and exporting. A table maps each
 * action to a handler, and install() connects them from it. Every handler follows the same path:
 * fill a dialog request, ask for a path, stop quietly if there is none, then read or write and
 * show a message only on failure. Load and save work on the cartesian chart's model, exports on
 * the session's measured data.
 */
#include "app/desktop/gui_files_feature.h"

#include <QAction>
#include <QLocale>

#include "app/desktop/frm_main.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/saved_chart_file.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"

namespace corvane {

namespace {

// One row per action. Both action and handler are pointers to members, so the table can be
// constant and is applied to the actual window and feature only in install().
struct Command {
    MainActionMember action;
    void (GuiFilesFeature::*handler)();
    const char* hint;  // nullptr: the window's own
};

// Menu item and toolbar button of a command stand in adjacent rows with the same handler; a new
// command needs a row for each of its actions.
const Command kCommands[] = {
    {&MainActions::Loaddata1, &GuiFilesFeature::Loaddata1Click, nullptr},
    {&MainActions::tbLoad, &GuiFilesFeature::Loaddata1Click, nullptr},
    {&MainActions::Savedata1, &GuiFilesFeature::Savedata1Click, nullptr},
    {&MainActions::tbSave, &GuiFilesFeature::Savedata1Click, nullptr},
    {&MainActions::ExportRho1, &GuiFilesFeature::tbRHOClick, nullptr},
    {&MainActions::tbRHO, &GuiFilesFeature::tbRHOClick, "Export frequency and RHO as a csv-file"},
    {&MainActions::ExportfRX1, &GuiFilesFeature::tbfRXClick, nullptr},
    {&MainActions::tbfRX, &GuiFilesFeature::tbfRXClick, "Export frequency, R and X as a csv-file"},
    {&MainActions::Exportall1, &GuiFilesFeature::tbAllClick, nullptr},
    {&MainActions::tbAll, &GuiFilesFeature::tbAllClick, "Export all measured data and calibration data as a csv-file"},
    {&MainActions::ExportZplot1, &GuiFilesFeature::tbZPlotClick, nullptr},
    {&MainActions::tbZPlot, &GuiFilesFeature::tbZPlotClick, "Export data to Z-plot format (csv)"},
};

// The saved-data files the dialogs offer first.
const QStringList kSavedDataFilters{QStringLiteral("Saved chart data (*.dat)"), QStringLiteral("All files (*)")};

}  // namespace

GuiFilesFeature::GuiFilesFeature(TfrmMain& main, FileDialogs& dialogs, CartesianView& cartesian)
    : QObject(&main), m_main(main), m_dialogs(dialogs), m_cartesian(cartesian) {
    setObjectName(QStringLiteral("GuiFilesFeature"));
}

void GuiFilesFeature::install() {
    // A second round of connections would run every command twice per click.
    if (m_installed) return;
    m_installed = true;
    for (const Command& c : kCommands) {
        QAction* a = (m_main.actions().*c.action);
        if (!a) continue;
        a->setVisible(true);
        if (c.hint) a->setToolTip(QString::fromLatin1(c.hint));
        // The handler is copied into the closure, since the loop variable is gone when the action
        // is triggered.
        connect(a, &QAction::triggered, this, [this, handler = c.handler] { (this->*handler)(); });
    }
}

// Used for loading and saving alike, so both start from the same folder, name and filters; the
// caller adds the title.
void GuiFilesFeature::prepareSavedDataDialog(FileDialogRequest& dialog) const {
    const QString folder = m_main.paths().folder(QStringLiteral("Saved"));
    dialog.folder = folder;
    // Joined without a separator, so this relies on the folder path ending in one.
    dialog.fileName = folder + kSavedDataFileName;
    dialog.defaultSuffix = QStringLiteral("dat");
    dialog.filters = kSavedDataFilters;
}

void GuiFilesFeature::LoadData() {
    prepareSavedDataDialog(m_foDialog);
    m_foDialog.title = QStringLiteral("Load data");
    const std::optional<QString> path = m_dialogs.getOpenFileName(m_foDialog);
    if (!path) return;
    chart::RChart* rc = m_cartesian.rc();
    // The file is read straight into the chart's model; the repaint below is needed to make it
    // visible and is left out on failure.
    const Status loaded = chart::loadChartFile(*path, rc->model());
    if (!loaded) {
        m_main.messages().show(loaded.error(), MessageKind::Warning);
        return;
    }
    m_cartesian.repaintChart();
}

// Writes the model as it is drawn at present and changes nothing on the chart, so no repaint
// follows.
void GuiFilesFeature::SaveData() {
    prepareSavedDataDialog(m_fsDialog);
    m_fsDialog.title = QStringLiteral("Save data");
    const std::optional<QString> path = m_dialogs.getSaveFileName(m_fsDialog);
    if (!path) return;
    const Status saved = chart::saveChartFile(*path, m_cartesian.rc()->model());
    if (!saved) m_main.messages().show(saved.error(), MessageKind::Error);
}

void GuiFilesFeature::exportFile(ExportKind kind) {
    Session& s = m_main.session();
    // Reflection is tested first, then transmission; generator is what remains when neither is
    // down.
    const ModeButton mode = m_main.isReflectionMode()     ? ModeButton::Reflection
                            : m_main.isTransmissionMode() ? ModeButton::Transmission
                                                          : ModeButton::Generator;
    // A refused export ends without a dialog or message. The decision depends on the kind, on a
    // measurement being in progress and on the mode.
    if (!exportRuns(kind, s.Measuring, mode)) return;
    const ExportDialog d = exportDialogFor(kind);
    const QString folder = m_main.paths().exportDir();
    // The same request object serves "Save data", so title, folder, name, suffix and filters are
    // all set anew here.
    m_fsDialog.title = QStringLiteral("Export");
    m_fsDialog.folder = folder;
    m_fsDialog.fileName = folder + d.fileName;
    m_fsDialog.defaultSuffix = d.defaultSuffix;
    // A kind without filters of its own offers those of the last export that had some: after an
    // export with a csv filter, it shows that filter too. If there was none before, the list stays
    // empty and the dialog gets no filters.
    if (!d.filters.isEmpty()) m_lastExportFilters = d.filters;
    m_fsDialog.filters = m_lastExportFilters;
    const std::optional<QString> path = m_dialogs.getSaveFileName(m_fsDialog);
    if (!path) return;
    // The separators are taken from the default locale at the moment of writing, so the same data
    // can give differently separated files on different systems.
    const Status written =
        writeExportFile(kind, *path, s.MeasData, s.StepsToScan, mode, CsvSeparators::forLocale(QLocale()));
    if (!written) m_main.messages().show(written.error(), MessageKind::Error);
}

}  // namespace corvane

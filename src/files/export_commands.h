#pragma once

// The four export commands of the File menu and toolbar as the main window runs them: when each may
// run, what its save dialog offers, and writing its file from the sweep record with the existing
// writers (csv_export.h).
//
//   "Export &Rho"   (tbRHO)   fRHO.csv      reflection mode only
//   "Export &f-R-X" (tbfRX)   fRXZ.csv      reflection mode only
//   "Export &all"   (tbAll)   AllData.csv   the reflection or the transmission layout by the mode
//   "Export &Zplot" (tbZPlot) Data2Zplot.csv  any mode, also during a sweep transfer: always the
//                                             reflection arrays of the points the record holds
//
// The first three do nothing at all (no dialog) while a sweep transfer is in progress or in a mode
// they do not serve; their numbers use the decimal separator of the user's locale, with ";" between
// the fields where that separator is ",". The Zplot file is the same in every locale.

#include <QString>
#include <QStringList>

#include "core/result.h"
#include "core/session.h"
#include "files/csv_export.h"
#include "setup/calibration_range.h"

namespace corvane {

enum class ExportKind { Rho, FRX, All, Zplot };

// Whether the command runs: false shows no dialog and writes nothing.
bool exportRuns(ExportKind kind, bool measuring, ModeButton mode);

// The all-data layout of the mode (reflection for every mode but transmission).
AllDataLayout allDataLayoutFor(ModeButton mode);

// What the save dialog gets: the file name in the export folder, the default extension and, for
// the three CSV exports, the filter ("CSV files(*.csv)", "All files(*.*)"). The Zplot export sets no
// filter of its own: its dialog offers the filter of the export before it.
struct ExportDialog {
    QString fileName;  // "fRHO.csv", ...
    QString defaultSuffix;
    QStringList filters;  // empty: keep the previous export's
};
ExportDialog exportDialogFor(ExportKind kind);

// Writes the export to path (atomically; the message names the file). Points 0 ... lastPoint for
// the CSV exports (the step setting StepsToScan), 0 ... Header.Steps for Zplot.
Status writeExportFile(ExportKind kind, const QString& path, const MeasDataType& meas, int lastPoint, ModeButton mode,
                       CsvSeparators separators);

}  // namespace corvane

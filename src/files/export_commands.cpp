/*
 * Ties each export kind to its run condition, its dialog defaults and its writer. exportRuns has
 * to be asked before the dialog is shown, because writeExportFile takes no measuring flag and does
 * not repeat the check. No state is kept between calls.
 */
#include "files/export_commands.h"

#include "files/file_output.h"

namespace corvane {

bool exportRuns(ExportKind kind, bool measuring, ModeButton mode) {
    switch (kind) {
        case ExportKind::Rho:
        case ExportKind::FRX:
            return !measuring && mode == ModeButton::Reflection;
        case ExportKind::All:
            // Generator is the one mode refused here; allDataLayoutFor then picks the arrays for
            // the others.
            return !measuring && mode != ModeButton::Generator;
        case ExportKind::Zplot:
            return true;
    }
    return false;
}

AllDataLayout allDataLayoutFor(ModeButton mode) {
    return mode == ModeButton::Transmission ? AllDataLayout::Transmission : AllDataLayout::Reflection;
}

ExportDialog exportDialogFor(ExportKind kind) {
    const QStringList csvFilters{QStringLiteral("CSV files(*.csv)"), QStringLiteral("All files(*.*)")};
    switch (kind) {
        case ExportKind::Rho:
            return {QStringLiteral("fRHO.csv"), QStringLiteral("csv"), csvFilters};
        case ExportKind::FRX:
            return {QStringLiteral("fRXZ.csv"), QStringLiteral("csv"), csvFilters};
        case ExportKind::All:
            return {QStringLiteral("AllData.csv"), QStringLiteral("csv"), csvFilters};
        case ExportKind::Zplot:
            return {QStringLiteral("Data2Zplot.csv"), QStringLiteral("csv"), {}};
    }
    return {};
}

Status writeExportFile(ExportKind kind, const QString& path, const MeasDataType& meas, int lastPoint, ModeButton mode,
                       CsvSeparators separators) {
    // The lambda borrows the arguments by reference, which holds because writeFileFormatted calls
    // it before returning. A writer that fails ends the export there, before the output file is
    // touched.
    return writeFileFormatted(path, [&](QIODevice& out) {
        switch (kind) {
            case ExportKind::Rho:
                return ExportRHO(out, meas, lastPoint, separators);
            case ExportKind::FRX:
                return ExportXRZ(out, meas, lastPoint, separators);
            case ExportKind::All:
                return ExportAll(out, meas, lastPoint, allDataLayoutFor(mode), separators);
            case ExportKind::Zplot:
                // Goes on to the return after the switch, so every path of the lambda yields a
                // Status.
                break;
        }
        return RefExport2Zplot(out, meas);
    });
}

}  // namespace corvane

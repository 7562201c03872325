#pragma once

// Comma-separated exports of the current sweep record: frequency and reflection coefficient,
// frequency with R and X, every array of one mode, and the Zplot workbook file.
//
// The writers only produce the file content. Whether an export may run (no transfer in progress,
// the right mode), the save dialog and the file itself belong to the caller, which opens the device
// for writing (a QSaveFile keeps an old file intact when writing fails) and shows a failure.

#include <QIODevice>

#include "core/session.h"
#include "files/number_format.h"
#include "files/text_output.h"

namespace corvane {

// Which arrays the all-data export writes.
enum class AllDataLayout { Reflection, Transmission };

// "Freq" S "Re" S "Im", then Freq, RhoReIm[0], RhoReIm[1] of points 0 ... lastPoint
// (lastPoint is the step setting StepsToScan), numbers in the general format.
Status ExportRHO(QIODevice& out, const MeasDataType& data, int lastPoint, CsvSeparators separators);

// "Freq" S "R" S "X", then Freq, R, X (R and X rounded to double precision) of points 0 ... lastPoint.
Status ExportXRZ(QIODevice& out, const MeasDataType& data, int lastPoint, CsvSeparators separators);

// Reflection: 16 fields from Freq to PhaseRL, calibration standards included; transmission: 9
// fields from Freq to PhaseTL. Points 0 ... lastPoint.
Status ExportAll(QIODevice& out, const MeasDataType& data, int lastPoint, AllDataLayout layout,
                 CsvSeparators separators);

// The Zplot file: "Frequency(Hz),Return Loss(dB),Phase(deg)", then for points 0 ... data.Header.Steps
// the frequency in Hz, the return loss as a positive number and the phase of rho, each in the
// 21-character Zplot format, separated by ",", whatever the locale. Always the reflection arrays.
Status RefExport2Zplot(QIODevice& out, const MeasDataType& data);

}  // namespace corvane

#include "files/csv_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <vector>

namespace corvane {

namespace {

// One column of a CSV export: its header name and the value of point i.
struct Column {
    const char* name;
    std::function<Extended(int)> value;
};

// A per-point array as a column.
template <typename T>
Column column(const char* name, const PointArray<T>& values) {
    return {name, [&values](int i) { return static_cast<Extended>(values[static_cast<std::size_t>(i)]); }};
}

// Real or imaginary row of a complex per-point array as a column.
template <typename Array>
Column part(const char* name, const Array& reIm, int row) {
    return {name, [&reIm, row](int i) { return static_cast<Extended>(reIm[row][static_cast<std::size_t>(i)]); }};
}

Status checkLastPoint(int lastPoint) {
    if (lastPoint < 0 || lastPoint > kMaxSteps) {
        return Status::failure(
            QStringLiteral("Cannot export %1 steps: a sweep has 0 to %2 steps.").arg(lastPoint).arg(kMaxSteps));
    }
    return Status::success();
}

Status writeColumns(QIODevice& out, const std::vector<Column>& columns, int lastPoint, CsvSeparators separators) {
    if (Status check = checkLastPoint(lastPoint); !check) return check;
    QString text;
    const QString fieldSeparator(separators.field);
    QStringList fields;
    for (const Column& c : columns) fields.append(QLatin1String(c.name));
    text += fields.join(fieldSeparator) + QLatin1String(kCrLf);
    for (int i = 0; i <= lastPoint; ++i) {
        fields.clear();
        for (const Column& c : columns) fields.append(formatGeneral(c.value(i), separators.decimal));
        text += fields.join(fieldSeparator) + QLatin1String(kCrLf);
    }
    return writeText(out, text.toUtf8());
}

}  // namespace

Status ExportRHO(QIODevice& out, const MeasDataType& data, int lastPoint, CsvSeparators separators) {
    return writeColumns(out, {column("Freq", data.Freq), part("Re", data.RhoReIm, 0), part("Im", data.RhoReIm, 1)},
                        lastPoint, separators);
}

Status ExportXRZ(QIODevice& out, const MeasDataType& data, int lastPoint, CsvSeparators separators) {
    // R and X go out as double-precision values, as the other programs that read them hold them.
    auto asDouble = [](const char* name, const PointArray<Extended>& values) -> Column {
        return {name, [&values](int i) {
                    return static_cast<Extended>(static_cast<double>(values[static_cast<std::size_t>(i)]));
                }};
    };
    return writeColumns(out, {column("Freq", data.Freq), asDouble("R", data.R), asDouble("X", data.X)}, lastPoint,
                        separators);
}

Status ExportAll(QIODevice& out, const MeasDataType& data, int lastPoint, AllDataLayout layout,
                 CsvSeparators separators) {
    if (layout == AllDataLayout::Reflection) {
        return writeColumns(out,
                            {column("Freq", data.Freq), part("RHORe", data.RhoReIm, 0), part("RHOIm", data.RhoReIm, 1),
                             part("RefOpenRe", data.RefOpen, 0), part("RefOpenIm", data.RefOpen, 1),
                             part("RefShortRe", data.RefShort, 0), part("RefShortIm", data.RefShort, 1),
                             part("RefLoadRe", data.RefLoad, 0), part("RefLoadIm", data.RefLoad, 1),
                             column("SWR", data.SWR), column("R", data.R), column("X", data.X), column("Z", data.Z),
                             column("PhaseZ", data.PhaseZ), column("RL", data.RL), column("PhaseRL", data.PhaseRL)},
                            lastPoint, separators);
    }
    return writeColumns(
        out,
        {column("Freq", data.Freq), part("TransmissionRHORe", data.RHOTra, 0),
         part("TransmissionRHOIm", data.RHOTra, 1), part("TraOpenRe", data.TraOpen, 0),
         part("TraOpenIm", data.TraOpen, 1), part("TraThroughRe", data.TraThrough, 0),
         part("TraThroughIm", data.TraThrough, 1), column("TL", data.TL), column("PhaseTL", data.PhaseTL)},
        lastPoint, separators);
}

Status RefExport2Zplot(QIODevice& out, const MeasDataType& data) {
    const int lastPoint = data.Header.Steps;
    if (Status check = checkLastPoint(lastPoint); !check) return check;
    QByteArray text = "Frequency(Hz),Return Loss(dB),Phase(deg)";
    text += kCrLf;
    for (int i = 0; i <= lastPoint; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The values are held as doubles, as the staging table of the workbook export holds them.
        const double hz = static_cast<double>(static_cast<Extended>(data.Freq[at]) * 1e6L);
        const double returnLoss = static_cast<double>(std::fabs(data.RL[at]));
        const double phase = static_cast<double>(data.PhaseRL[at]);
        text += formatZplot(hz).toLatin1() + ',' + formatZplot(returnLoss).toLatin1() + ',' +
                formatZplot(phase).toLatin1() + kCrLf;
    }
    return writeText(out, text);
}

}  // namespace corvane

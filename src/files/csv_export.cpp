/*
 * Writes a sweep's per-point arrays as text tables, one line per point. The CSV exports describe
 * their table as a list of columns, and writeColumns does the rest: it checks the range, writes
 * the header, then formats each line straight into the writer's buffer. The Zplot export has its
 * own loop, because it converts its values and uses a fixed comma as field separator. Device
 * errors surface in the status returned at the end.
 */
#include "files/csv_export.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "files/chunked_writer.h"

namespace corvane {

namespace {

// One column of a CSV export: its header name and the per-point values it reads, held as doubles
// or as extended values (those written as doubles are rounded to double first).
struct Column {
    const char* name;
    // One of the two pointers is set and the other stays null; put() tests this one first. Both
    // point into the caller's measurement data, which has to stay alive while the columns are in
    // use.
    const double* doubles = nullptr;
    const Extended* extendeds = nullptr;
    bool roundToDouble = false;

    // Writes the text of point i's value.
    char* put(char* out, int i, const Utf8Separator& decimal) const {
        const auto k = static_cast<std::size_t>(i);
        if (doubles) return putGeneral(out, doubles[k], decimal);
        if (roundToDouble) return putGeneral(out, static_cast<double>(extendeds[k]), decimal);
        return putGeneral(out, extendeds[k], decimal);
    }
};

// A per-point array as a column.
Column column(const char* name, const PointArray<double>& values) { return {name, values.data()}; }
Column column(const char* name, const PointArray<Extended>& values) { return {name, nullptr, values.data()}; }

// Real or imaginary row of a complex per-point array as a column.
template <typename Array>
Column part(const char* name, const Array& reIm, int row) {
    return {name, nullptr, reIm[static_cast<std::size_t>(row)].data()};
}

// lastPoint is an index, not a count, so 0 is valid and gives one line, and kMaxSteps gives
// kMaxSteps + 1 lines.
Status checkLastPoint(int lastPoint) {
    if (lastPoint < 0 || lastPoint > kMaxSteps) {
        return Status::failure(
            QStringLiteral("Cannot export %1 steps: a sweep has 0 to %2 steps.").arg(lastPoint).arg(kMaxSteps));
    }
    return Status::success();
}

Status writeColumns(QIODevice& out, const std::vector<Column>& columns, int lastPoint, CsvSeparators separators) {
    // Checked before the writer is created, so a rejected range leaves the device without even a
    // header.
    if (Status check = checkLastPoint(lastPoint); !check) return check;
    const Utf8Separator decimal(separators.decimal);
    const Utf8Separator field(separators.field);
    // A view into `field`, which therefore has to outlive the loop below. A separator may take
    // more than one byte in UTF-8, so its length is never assumed to be 1.
    const std::string_view fieldBytes = field.bytes();

    ChunkedWriter text(out);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) text.append(fieldBytes);
        text.append(columns[c].name);
    }
    text.append(kCrLf);
    // Upper bound for one line: each column counts a longest number and a separator, though the
    // first column has none before it, and sizeof also counts the terminating zero of kCrLf. The
    // loop writes through a bare pointer with no further checks, so a longer number or an added
    // field has to be reflected here.
    const std::size_t lineBytes = columns.size() * (kMaxNumberBytes + fieldBytes.size()) + sizeof kCrLf;
    for (int i = 0; i <= lastPoint; ++i) {
        // The whole line is reserved at once, so the pointer stays valid until commit and a line
        // is never split between two flushes.
        char* end = text.room(lineBytes);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) end = std::copy(fieldBytes.begin(), fieldBytes.end(), end);
            end = columns[c].put(end, i, decimal);
        }
        // The terminating zero of kCrLf is left out; commit then takes the end of the line as the
        // new fill level.
        text.commit(std::copy_n(kCrLf, sizeof kCrLf - 1, end));
    }
    return text.finish();
}

}  // namespace

Status ExportRHO(QIODevice& out, const MeasDataType& data, int lastPoint, CsvSeparators separators) {
    return writeColumns(out, {column("Freq", data.Freq), part("Re", data.RhoReIm, 0), part("Im", data.RhoReIm, 1)},
                        lastPoint, separators);
}

Status ExportXRZ(QIODevice& out, const MeasDataType& data, int lastPoint, CsvSeparators separators) {
    // R and X go out as double-precision values, as the other programs that read them hold them.
    auto asDouble = [](const char* name, const PointArray<Extended>& values) {
        Column c = column(name, values);
        // Rounding changes the text as well as the precision, because put() then formats the value
        // as a double instead of an extended one.
        c.roundToDouble = true;
        return c;
    };
    return writeColumns(out, {column("Freq", data.Freq), asDouble("R", data.R), asDouble("X", data.X)}, lastPoint,
                        separators);
}

Status ExportAll(QIODevice& out, const MeasDataType& data, int lastPoint, AllDataLayout layout,
                 CsvSeparators separators) {
    // Any layout other than Reflection gets the transmission columns below. Header names and their
    // order define the table, and each name has to stay beside the array it labels.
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
    // The last point comes from the sweep's own header here, not from the caller, so it is checked
    // before it is used as an index.
    const int lastPoint = data.Header.Steps;
    if (Status check = checkLastPoint(lastPoint); !check) return check;
    ChunkedWriter text(out);
    text.append("Frequency(Hz),Return Loss(dB),Phase(deg)");
    text.append(kCrLf);
    // Three numbers, each with one byte for a comma. The last number has no comma, so one byte is
    // spare.
    constexpr std::size_t kLineBytes = 3 * (kMaxNumberBytes + 1) + sizeof kCrLf;
    for (int i = 0; i <= lastPoint; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The values are held as doubles, as the staging table of the workbook export holds them.
        const double hz = static_cast<double>(static_cast<Extended>(data.Freq[at]) * 1e6L);
        // The sign is dropped: a stored value of -12.5 dB is written as 12.5. The phase keeps its
        // sign.
        const double returnLoss = static_cast<double>(std::fabs(data.RL[at]));
        const double phase = static_cast<double>(data.PhaseRL[at]);
        // No separator is passed on, so the user's choice of decimal or field separator has no
        // effect on this format.
        char* end = putZplot(text.room(kLineBytes), hz);
        *end++ = ',';
        end = putZplot(end, returnLoss);
        *end++ = ',';
        end = putZplot(end, phase);
        text.commit(std::copy_n(kCrLf, sizeof kCrLf - 1, end));
    }
    return text.finish();
}

}  // namespace corvane

/*
 * Streams a response to the device as text: a heading line, then one line per sample, with the
 * numbers formatted straight into the ChunkedWriter's buffer. For every sample, room for a whole
 * line is asked for first, `end` moves along as the fields are written, and commit takes the place
 * where it stopped.
 */
#include "tools/time_domain_csv.h"

#include <algorithm>
#include <string_view>

#include "files/chunked_writer.h"
#include "files/text_output.h"

namespace corvane {

Status writeTimeDomainCsv(QIODevice& out, const TimeDomainResponse& response, double velocityFactor,
                          CsvSeparators separators) {
    const Utf8Separator decimal(separators.decimal);
    const Utf8Separator field(separators.field);
    const std::string_view sep = field.bytes();
    constexpr const char* kColumns[] = {"Time (ns)",        "Distance (m)",  "Band-pass",
                                        "Low-pass impulse", "Low-pass step", "Step impedance (ohm)"};
    ChunkedWriter text(out);
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        if (c > 0) text.append(sep);
        text.append(kColumns[c]);
    }
    text.append(kCrLf);
    const bool lowPass = response.lowPassAvailable();
    // The most that one line can take, with a separator counted for each column. The fields below
    // are written without a check of their own, so a column added to the lines must be in kColumns
    // too.
    const std::size_t lineBytes = std::size(kColumns) * (kMaxNumberBytes + sep.size()) + sizeof kCrLf;
    for (int i = 0; i < response.length; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double t = response.timeNs(i);
        char* end = text.room(lineBytes);
        end = putGeneral(end, t, decimal);
        end = std::copy(sep.begin(), sep.end(), end);
        end = putGeneral(end, oneWayDistanceM(t, velocityFactor), decimal);
        end = std::copy(sep.begin(), sep.end(), end);
        end = putGeneral(end, response.bandPass[k], decimal);
        for (int c = 0; c < 3; ++c) {
            end = std::copy(sep.begin(), sep.end(), end);
            // The separator is already out, so a line keeps its six fields when the last three are
            // empty. The low-pass vectors hold nothing then and must not be indexed.
            if (!lowPass) continue;
            const double value = c == 0   ? response.lowPassImpulse[k]
                                 : c == 1 ? response.lowPassStep[k]
                                          : stepImpedance(response.lowPassStep[k]);
            end = putGeneral(end, value, decimal);
        }
        text.commit(std::copy_n(kCrLf, sizeof kCrLf - 1, end));
    }
    return text.finish();
}

}  // namespace corvane

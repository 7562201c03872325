// Fuzz target: the saved chart data file ("&Load data"): its seal (length and checksum) in front of
// the display list. Any bytes give items or a message; what it accepts is sealed again to the same
// bytes.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "display/saved_chart_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane::chart;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto items = readSavedChart(bytes);
    if (!items) {
        CORVANE_FUZZ_CHECK(!items.error().isEmpty());
        return 0;
    }
    const QByteArray sealed = savedChartBytes(*items);
    auto reread = readSavedChart(sealed);
    CORVANE_FUZZ_CHECK(reread.ok());
    CORVANE_FUZZ_CHECK(savedChartBytes(*reread) == sealed);
    return 0;
}

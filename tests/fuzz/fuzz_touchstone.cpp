// Fuzz target: the Touchstone reader, as one-port and as two-port file. Any bytes give a value or
// a message; what it accepts keeps the limits the reader promises.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/touchstone_reader.h"
#include "fuzz/fuzz_check.h"

namespace {

void checkAccepted(const corvane::TouchstoneData& d, int ports) {
    const auto n = d.freqMHz.size();
    CORVANE_FUZZ_CHECK(d.ports == ports);
    CORVANE_FUZZ_CHECK(d.points() <= corvane::kMaxTouchstonePoints);
    CORVANE_FUZZ_CHECK(d.referenceOhms > 0);
    CORVANE_FUZZ_CHECK(d.s11.size() == n);
    const std::size_t others = ports == 2 ? n : 0;
    CORVANE_FUZZ_CHECK(d.s21.size() == others && d.s12.size() == others && d.s22.size() == others);
    for (std::size_t i = 0; i < n; ++i) {
        CORVANE_FUZZ_CHECK(d.freqMHz[i] >= corvane::kMinTouchstoneMHz && d.freqMHz[i] <= corvane::kMaxTouchstoneMHz);
        if (i > 0) CORVANE_FUZZ_CHECK(d.freqMHz[i] > d.freqMHz[i - 1]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int ports : {1, 2}) {
        const auto read = corvane::readTouchstone(bytes, ports);
        if (read)
            checkAccepted(*read, ports);
        else
            CORVANE_FUZZ_CHECK(!read.error().isEmpty());
    }
    return 0;
}

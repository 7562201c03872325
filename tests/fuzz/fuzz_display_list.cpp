// Fuzz target: the cartesian chart's display-list reader ("Load data"). Any bytes give items or a
// message; items it accepts are written back and read again to the same bytes, and a chart takes them.

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "display/chart_display_list.h"
#include "display/chart_model.h"
#include "fuzz/fuzz_check.h"

namespace {

QByteArray written(const std::vector<corvane::chart::ChartItem>& items) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    CORVANE_FUZZ_CHECK(corvane::chart::writeDisplayList(out, items).ok());
    return out.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane::chart;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto items = readDisplayList(in);
    if (!items) {
        CORVANE_FUZZ_CHECK(!items.error().isEmpty());
        return 0;
    }
    const QByteArray once = written(*items);
    QByteArray copy = once;
    QBuffer again(&copy);
    again.open(QIODevice::ReadOnly);
    auto reread = readDisplayList(again);
    CORVANE_FUZZ_CHECK(reread.ok());
    CORVANE_FUZZ_CHECK(written(*reread) == once);

    ChartModel model;
    model.replaceItems(std::move(items).value());
    return 0;
}

// Writing and reading the export files of the largest sweep (8001 points): the Touchstone one-port
// and two-port writers, the CSV exports and the Zplot file. The writers write to a device that
// only counts the bytes, so the figures are the writers' own and not the disk's; one case writes
// a real file for comparison.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDateTime>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>

#include "files/csv_export.h"
#include "files/touchstone_reader.h"
#include "files/touchstone_writer.h"

namespace corvane {
namespace {

// This is the index of the last point, not a count: loops run up to and including it, and a file
// read back must hold kLastPoint + 1 points.
constexpr int kLastPoint = kMaxSteps;
// The separators are fixed here and not taken from the system's locale, so the exported text does
// not vary with the machine's settings.
constexpr CsvSeparators kPoint{QLatin1Char('.'), QLatin1Char(',')};

// A sweep 0.1 ... 200 MHz of an antenna-like series RLC load through a short line and a low-pass
// transmission path, every array of the record filled the way the correction fills it.
std::unique_ptr<Session> largeSweep() {
    auto s = Session::create();
    MeasDataType& m = s->MeasData;
    // The record carries its own step count besides the last point passed to most writers; the two
    // must agree.
    m.Header.Steps = kLastPoint;
    for (int i = 0; i <= kLastPoint; ++i) {
        // Computed from the index, so the last point comes out at 0.1 + 199.9 = 200 without
        // accumulated rounding.
        const Extended f = 0.1L + i * (199.9L / kLastPoint);
        m.Freq[i] = static_cast<double>(f);
        const Extended w = 2 * 3.14159265358979323846L * f * 1e6L;
        // The resistance climbs from about 36 to 56 ohms. The 2.2 uH and 120 pF cancel near 9.8
        // MHz; the reactance is negative below that and positive above.
        const std::complex<Extended> z(36.0L + f / 10, w * 2.2e-6L - 1.0L / (w * 120e-12L));
        // The line only turns the phase, by f / 90 rad. As the resistance is positive and the load
        // never equals 50 ohms exactly, the magnitude stays between 0 and 1, which keeps the
        // divisions and logarithms below finite.
        const std::complex<Extended> rho = (z - 50.0L) / (z + 50.0L) * std::polar(1.0L, -f / 90);
        m.RhoReIm[0][i] = rho.real();
        m.RhoReIm[1][i] = rho.imag();
        const Extended magnitude = std::abs(rho);
        m.SWR[i] = (1 + magnitude) / (1 - magnitude);
        // Negative for a magnitude below 1: 0.5 gives about -6.02 dB.
        m.RL[i] = 20 * std::log10(magnitude);
        m.PhaseRL[i] = std::arg(rho) * 57.29577951308232L;
        // The impedance is worked back from the turned rho, not taken from z, so that R, X, Z and
        // PhaseZ agree with the stored reflection.
        const std::complex<Extended> zSeen = 50.0L * (1.0L + rho) / (1.0L - rho);
        m.R[i] = zSeen.real();
        m.X[i] = zSeen.imag();
        m.Z[i] = std::abs(zSeen);
        m.PhaseZ[i] = std::arg(zSeen) * 57.29577951308232L;
        // Part 0 is the real and part 1 the imaginary component, as in the other two-row arrays.
        for (int part = 0; part < 2; ++part) {
            m.RefOpen[part][i] = (part ? 0.98L : 0.01L) * std::cos(f / 50 + part);
            m.RefShort[part][i] = (part ? -0.97L : 0.02L) * std::sin(f / 40 + part);
            m.RefLoad[part][i] = (part ? 0.003L : -0.004L) * std::cos(f / 7);
        }
        // A first-order low-pass with its corner at 40 MHz, plus a delay of f / 15 rad. The level
        // is about -3 dB at 40 MHz and -14.1 dB at 200 MHz.
        const std::complex<Extended> s21 = std::polar(1.0L, -f / 15) / (1.0L + std::complex<Extended>(0, f / 40));
        m.RHOTra[0][i] = s21.real();
        m.RHOTra[1][i] = s21.imag();
        m.TL[i] = 20 * std::log10(std::abs(s21));
        m.PhaseTL[i] = std::arg(s21) * 57.29577951308232L;
        m.TraOpen[0][i] = 1e-4L * std::cos(f), m.TraOpen[1][i] = -2e-4L * std::sin(f);
        m.TraThrough[0][i] = 0.99L * std::cos(f / 30), m.TraThrough[1][i] = -0.99L * std::sin(f / 30);
    }
    return s;
}

const TouchstoneHeader& benchHeader() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The fixed time and C locale make the header text the same in every run.
    static const TouchstoneHeader header = TouchstoneHeader::stamped(
        "1.0.0.0", "Bench", "Dipole", "8001 points", QDateTime(QDate(2026, 12, 30), QTime(4, 30)), QLocale::c());
    return header;
}

// A device that takes every byte and keeps none.
class CountingDevice : public QIODevice {
public:
    // Opened on construction, because QIODevice refuses writes to a device that is not open.
    CountingDevice() { open(QIODevice::WriteOnly); }
    qint64 count() const { return m_count; }

protected:
    // Required by the base class, where it is pure virtual; a write-only device has nothing to
    // read.
    qint64 readData(char*, qint64) override { return -1; }
    // Returning the full size reports every byte as taken; a smaller number would look like a
    // short write to the caller.
    qint64 writeData(const char*, qint64 size) override {
        m_count += size;
        return size;
    }

private:
    qint64 m_count = 0;
};

// Runs one writer into a fresh device per iteration.
void runWriter(benchmark::State& state, const std::function<Status(QIODevice&)>& writer) {
    // Declared outside the loop so that the size from the last iteration is still there for the
    // counter.
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new device each time starts its count at 0, so the figure is the size of one file and
        // not a running total.
        CountingDevice device;
        const Status result = writer(device);
        if (!result) state.SkipWithError(result.error().toStdString().c_str());
        bytes = device.count();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_WriteS1p(benchmark::State& state) {
    const auto s = largeSweep();
    // Benchmark arguments are integers, so the form travels as its enum value and is cast back
    // here. The registration below does the opposite cast.
    const auto form = static_cast<S1pForm>(state.range(0));
    runWriter(state, [&](QIODevice& out) { return writeS1p(out, benchHeader(), s->MeasData, kLastPoint, form); });
}
BENCHMARK(BM_WriteS1p)
    ->ArgName("form")
    ->Arg(static_cast<int>(S1pForm::S11MagnitudeAngle))
    ->Arg(static_cast<int>(S1pForm::S11RealImaginary))
    ->Arg(static_cast<int>(S1pForm::S21MagnitudeAngle))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

TwoPortLists largeTwoPort(const MeasDataType& m) {
    TwoPortLists lists;
    // The loop below indexes s11 and s21 by the length of freq, so the three lists must be equally
    // long; all are taken up to the same last point.
    lists.freq = sweepFrequencies(m, kLastPoint);
    lists.s11 = reflectionValues(m, kLastPoint);
    lists.s21 = transmissionValues(m, kLastPoint);
    for (std::size_t i = 0; i < lists.freq.size(); ++i) {
        // One sweep supplies only s11 and s21. The other two are derived from them, s22 scaled by
        // 0.8 and turned by 2 rad, s12 conjugated and halved, so that the four parameters hold
        // different numbers.
        lists.s22.push_back(lists.s11[i] * std::polar(0.8L, 2.0L));
        lists.s12.push_back(std::conj(lists.s21[i]) * 0.5L);
    }
    return lists;
}

void BM_WriteS2p(benchmark::State& state) {
    const auto s = largeSweep();
    const TwoPortLists lists = largeTwoPort(s->MeasData);
    runWriter(state, [&](QIODevice& out) { return writeS2p(out, benchHeader(), lists); });
}
BENCHMARK(BM_WriteS2p)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Reading back the files our writers make of the largest sweep (8001 points).
QByteArray writtenBytes(const std::function<Status(QIODevice&)>& writer) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A failed write yields an empty array. That cannot give the expected number of points, so the
    // failure shows up in runReader's check.
    if (!writer(buffer)) return {};
    return buffer.data();
}

// The file arrives as finished bytes, made before this function is entered, so only the parsing is
// timed.
void runReader(benchmark::State& state, const QByteArray& file, int ports) {
    for (auto _ : state) {
        const Result<TouchstoneData> read = readTouchstone(file, ports);
        // The result is tested before it is dereferenced. The point count is checked too, so a
        // file read only in part does not pass as a valid timing.
        if (!read || read->points() != kLastPoint + 1) state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

void BM_ReadS1p(benchmark::State& state) {
    const auto s = largeSweep();
    const auto form = static_cast<S1pForm>(state.range(0));
    runReader(state,
              writtenBytes([&](QIODevice& out) { return writeS1p(out, benchHeader(), s->MeasData, kLastPoint, form); }),
              1);
}
BENCHMARK(BM_ReadS1p)
    ->ArgName("form")
    ->Arg(static_cast<int>(S1pForm::S11MagnitudeAngle))
    ->Arg(static_cast<int>(S1pForm::S11RealImaginary))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_ReadS2p(benchmark::State& state) {
    const auto s = largeSweep();
    const TwoPortLists lists = largeTwoPort(s->MeasData);
    // The port count of 2 must match the writer used here, as the 1 does for the one-port files
    // above.
    runReader(state, writtenBytes([&](QIODevice& out) { return writeS2p(out, benchHeader(), lists); }), 2);
}
BENCHMARK(BM_ReadS2p)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ExportAll(benchmark::State& state) {
    const auto s = largeSweep();
    const auto layout = static_cast<AllDataLayout>(state.range(0));
    runWriter(state, [&](QIODevice& out) { return ExportAll(out, s->MeasData, kLastPoint, layout, kPoint); });
}
BENCHMARK(BM_ExportAll)
    ->ArgName("layout")
    ->Arg(static_cast<int>(AllDataLayout::Reflection))
    ->Arg(static_cast<int>(AllDataLayout::Transmission))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same file written to disk through QSaveFile, as the program saves it.
void BM_ExportAllToFile(benchmark::State& state) {
    const auto s = largeSweep();
    // The directory is removed with its contents when this object goes out of scope, so it has to
    // outlive the loop.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AllData.csv"));
    for (auto _ : state) {
        // QSaveFile writes to a temporary file and puts it in place of the target on commit.
        // Opening, writing and replacing are all inside the timing, and from the second iteration
        // on a file already exists at the path.
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        const Status result = ExportAll(file, s->MeasData, kLastPoint, AllDataLayout::Reflection, kPoint);
        // After a failed export the commit is not attempted, and the unfinished file is discarded
        // when the object is destroyed.
        if (!result || !file.commit()) state.SkipWithError("the file could not be written");
    }
}
BENCHMARK(BM_ExportAllToFile)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ExportRHO(benchmark::State& state) {
    const auto s = largeSweep();
    runWriter(state, [&](QIODevice& out) { return ExportRHO(out, s->MeasData, kLastPoint, kPoint); });
}
BENCHMARK(BM_ExportRHO)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ExportXRZ(benchmark::State& state) {
    const auto s = largeSweep();
    runWriter(state, [&](QIODevice& out) { return ExportXRZ(out, s->MeasData, kLastPoint, kPoint); });
}
BENCHMARK(BM_ExportXRZ)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RefExport2Zplot(benchmark::State& state) {
    const auto s = largeSweep();
    // No last point is passed here, unlike the other exports, so the record has to be complete in
    // itself, its header's step count included.
    runWriter(state, [&](QIODevice& out) { return RefExport2Zplot(out, s->MeasData); });
}
BENCHMARK(BM_RefExport2Zplot)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

// Writes the seed inputs of the fuzz targets whose files no command of the program writes on its
// own: the chart's display list and saved chart data (drawn as a sweep draws them) and scripts of
// sweep answers (the simulated instrument's answers, whole, in pieces, cut, with extra bytes and with
// the port hung up). The other corpora are files written by corvane-cli and corvane (see
// tests/fuzz/README.md).
//   fuzz_seeds CORPUS_FOLDER

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/session.h"
#include "display/chart_display_list.h"
#include "display/chart_model.h"
#include "display/saved_chart_file.h"
#include "link/protocol.h"
#include "sim/sim_instrument.h"

namespace {

using namespace corvane;

// Creates the target's folder under the root when it is missing, and replaces an older seed of the
// same name. A folder that can't be made, a file that won't open and a short write all come back
// as false.
bool write(const QDir& root, const QString& target, const QString& name, const QByteArray& bytes) {
    if (!root.mkpath(target)) return false;
    QFile f(root.filePath(target + QLatin1Char('/') + name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// What the sweep display draws: two curves on their layers, a marker and its label.
std::vector<chart::ChartItem> sweepDrawing() {
    chart::ChartModel model;
    std::vector<double> xs, swr, phase;
    for (int i = 0; i <= 20; ++i) {
        // Spreads 21 points evenly from 1 to 30, 1.45 apart: i = 0 gives 1, i = 20 gives 1 + 29 =
        // 30.
        const double f = 1 + i * 29.0 / 20;
        xs.push_back(f);
        // A V with its lowest point at 14.2, where the marker goes: 14.05 (i = 9) gives 1.05 and
        // 30 gives about 6.27.
        swr.push_back(1 + std::abs(f - 14.2) / 3);
        // A sawtooth that stays within -180 and 180 and jumps back about every 9.7 along the x
        // axis; f = 1 gives 37 - 180 = -143.
        phase.push_back(std::fmod(f * 37, 360) - 180);
    }
    model.setActiveLayer(1);
    model.setClassDefault(1);
    model.setDataColor(0x0000FF);
    model.addPolyline(xs, swr);
    model.setActiveLayer(2);
    model.setClassDefault(2);
    model.setPenStyle(chart::PenStyle::Dashed);
    model.setDataColor(0x00FF00);
    model.addPolyline(xs, phase);
    model.setActiveLayer(1);
    model.setClassDefault(5);
    model.setDataTag(1);
    model.markAt(14.2, 1.0, 3);
    model.setTextSize(9);
    model.textAt(14.2, 1.2, QStringLiteral("1: 14.200 MHz  SWR 1.00"));
    return model.items();
}

// Serializes into memory, so the same bytes could go to any file; an empty list gives the seed for
// a chart without items.
QByteArray displayList(const std::vector<chart::ChartItem>& items) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    (void)chart::writeDisplayList(out, items);
    return out.data();
}

// A sweep answer script: setup byte (mode index, KeepS11S21), steps, start and stop bytes, port
// delay, then steps of fuzz_sweep_answer.cpp.
struct Script {
    // An index from 0 to 3 into kModes, not a mode value. The target takes it from the low two
    // bits of the setup byte and KeepS11S21 from the next bit, which therefore stays clear for
    // these indexes.
    int modeIndex;
    int steps;
    int startByte;
    int stopByte;
    QByteArray bytes;

    // Lays down the six bytes in the order the target reads them. Steps are two bytes, low byte
    // first, so 10 becomes 0x0A 0x00; the last byte is a port delay of zero.
    Script(int modeIndex, int steps, int startByte, int stopByte)
        : modeIndex(modeIndex), steps(steps), startByte(startByte), stopByte(stopByte) {
        bytes.append(char(modeIndex)).append(char(steps & 0xFF)).append(char(steps >> 8));
        bytes.append(char(startByte)).append(char(stopByte)).append(char(0));
    }
    // The simulator's answer to this sweep.
    QByteArray answer() const {
        // Must keep the order of the table of the same name in fuzz_sweep_answer.cpp, or the
        // answer would belong to another mode than the one the target sweeps.
        static constexpr int kModes[] = {kModeTransmission, kModeReflection, kModeTransmissionExtender,
                                         kModeReflectionExtender};
        // The same formulas as in the target, so that the answer is for the range it will sweep:
        // start byte 2 and stop byte 5 give 1.01 to 26.11. The clock of 520 passed below also
        // matches the target's.
        const Extended start = 0.01L + startByte * 0.5L;
        const Extended stop = start + 0.1L + stopByte * 5.0L;
        SimConfig config;
        config.dut = QStringLiteral("antenna:14.2");
        SimInstrument sim(config);
        sim.setSeed(1);
        QByteArray out;
        const protocol::CommandLines command = protocol::sweepCommand(kModes[modeIndex], steps, start, stop, 520);
        // Without a command there is nothing to feed the simulator, so the answer is empty and a
        // script would deliver zero bytes.
        if (!command) return out;
        for (const QByteArray& line : *command) out += sim.feed(line);
        return out;
    }
    // Step 2 moves the target's clock by ten times its byte, so wait(10) is 100 ms. The argument
    // has to fit one byte, 255 at most.
    Script& wait(int tensOfMs) { return bytes.append(char(2)).append(char(tensOfMs)), *this; }
    // Step 1 carries a two-byte length, low byte first: 300 bytes are announced as 0x2C 0x01.
    // Beyond 65535 bytes the length would wrap and the target would read the surplus as further
    // steps.
    Script& deliver(const QByteArray& b) {
        bytes.append(char(1)).append(char(b.size() & 0xFF)).append(char(b.size() >> 8));
        bytes += b;
        return *this;
    }
    // Uses step 0, whose length is a single byte, so piece must lie between 1 and 255; zero would
    // never end the loop. The last piece may be shorter: 20 bytes in sevens go out as 7, 7 and 6.
    // Each piece is one of the 64 steps the target runs at most.
    Script& deliverInPieces(const QByteArray& b, int piece) {
        for (qsizetype at = 0; at < b.size(); at += piece) {
            const QByteArray part = b.mid(at, piece);
            bytes.append(char(0)).append(char(part.size())) += part;
        }
        return *this;
    }
    Script& hangUp() { return bytes.append(char(3)), *this; }
    Script& sweepAgain() { return bytes.append(char(4)), *this; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    const std::vector<chart::ChartItem> drawing = sweepDrawing();
    // The call stands to the right of &=, so every seed is still attempted after one has failed.
    ok &= write(root, QStringLiteral("display_list"), QStringLiteral("sweep.cvchart"), displayList(drawing));
    ok &= write(root, QStringLiteral("display_list"), QStringLiteral("empty.cvchart"), displayList({}));
    ok &= write(root, QStringLiteral("saved_chart"), QStringLiteral("sweep.dat"), chart::savedChartBytes(drawing));
    ok &= write(root, QStringLiteral("saved_chart"), QStringLiteral("empty.dat"), chart::savedChartBytes({}));

    const QString answers = QStringLiteral("sweep_answer");
    {
        Script s(1, 10, 2, 5);
        const QByteArray a = s.answer();
        ok &= write(root, answers, QStringLiteral("reflection_whole"), s.wait(10).deliver(a).bytes);
    }
    {
        Script s(1, 10, 2, 5);
        const QByteArray a = s.answer();
        // Seven is odd, so pieces end in the middle of two-byte words and the receiver has to join
        // them.
        ok &= write(root, answers, QStringLiteral("reflection_pieces"), s.wait(10).deliverInPieces(a, 7).bytes);
    }
    {
        Script s(1, 10, 2, 5);
        const QByteArray a = s.answer();
        // Half an answer and then silence: the target has to let the sweep time out.
        ok &= write(root, answers, QStringLiteral("reflection_cut"), s.wait(10).deliver(a.left(a.size() / 2)).bytes);
    }
    {
        Script s(1, 10, 2, 5);
        const QByteArray a = s.answer();
        // The surplus bytes follow a whole answer, and the 500 ms after them outlast the target's
        // silence timeout of 300 ms.
        ok &= write(root, answers, QStringLiteral("reflection_extra"),
                    s.wait(10).deliver(a + QByteArray(20, '\x5a')).wait(50).bytes);
    }
    {
        Script s(1, 10, 2, 5);
        const QByteArray a = s.answer();
        // The port fails after at most 40 bytes; the second sweep then gets a full answer, which
        // must not be mixed with those left from the first.
        ok &= write(root, answers, QStringLiteral("reflection_hang_up"),
                    s.wait(10).deliver(a.left(40)).hangUp().wait(20).sweepAgain().wait(10).deliver(a).bytes);
    }
    {
        Script s(3, 10, 200, 40);
        const QByteArray a = s.answer();
        ok &= write(root, answers, QStringLiteral("extender_whole"), s.wait(10).deliver(a).bytes);
    }
    {
        Script s(0, 15, 2, 11);
        const QByteArray a = s.answer();
        // Starts a second sweep with the first one only partly answered and no hang-up between
        // them, then delivers the full answer in odd-sized pieces.
        ok &= write(root, answers, QStringLiteral("transmission_restarted"),
                    s.wait(10).deliver(a.left(50)).sweepAgain().wait(10).deliverInPieces(a, 33).bytes);
    }
    if (!ok) {
        std::fprintf(stderr, "fuzz_seeds: the seeds could not be written into %s\n", argv[1]);
        return 1;
    }
    return 0;
}

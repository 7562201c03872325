// A whole road from the simulated instrument to the chart: open, short and load are measured into
// the reflection calibration, an antenna-like resonator is swept and corrected, and the cartesian
// view draws it after the sweep. The picture is kept as docs/cartesian-sweep.png.

#include <QDir>
#include <QtTest>
#include <cstring>

#include "calibration/correction.h"
#include "chart_test_host.h"
#include "link/protocol.h"
#include "sim/sim_instrument.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

constexpr int kSteps = 400;
constexpr double kStart = 7.0;
constexpr double kStop = 21.0;

// One reflection sweep of the device into MeasData.ReIm and Freq.
bool sweep(SimInstrument& sim, const char* device, Session& s) {
    QString error;
    if (!sim.setDevice(QString::fromLatin1(device), &error)) return false;
    const protocol::CommandLines command = protocol::sweepCommand(kModeReflection, kSteps, kStart, kStop, 520.0L);
    if (!command.ok()) return false;
    QByteArray bytes;
    for (const QByteArray& line : *command) bytes += line;
    const QByteArray answer = sim.feed(bytes);
    if (answer.size() != protocol::expectedAnswerLength(kModeReflection, kSteps)) return false;
    std::memcpy(s.tmpRaw.data(), answer.constData(), size_t(answer.size()));
    protocol::buildRawData(s.tmpRaw, uint32_t(answer.size()), s.RawData);
    return protocol::decodeSweep(s.RawData, kModeReflection, kSteps, kStart, kStop, s.MeasData).ok();
}

}  // namespace

class ChartScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void simulatedAntennaSweepOnTheChart() {
        auto s = Session::create();
        s->StepsToScan = kSteps;
        s->SweepStart = kStart;
        s->SweepStop = kStop;
        s->SweepSpan = kStop - kStart;
        s->ColSWR = 255;
        s->ColRL_TL = 0xFF0000;
        s->ColPhase = 3355545;
        s->ColZ = 32896;
        s->ColX = 0xFF00FF;
        s->ColR = 52275;

        // Calibration: the three standards measured over the same points.
        SimInstrument sim;
        RefCalibType& cal = s->RefCal;
        cal.Header.Mode = kModeReflection;
        cal.Header.Steps = kSteps;
        cal.Header.Start = kStart;
        cal.Header.Stop = kStop;
        cal.Header.Comment = QStringLiteral("Simulator OSL 7-21 MHz");
        for (auto [device, row] :
             {std::pair{"open", &cal.OpenReIm}, {"short", &cal.ShortReIm}, {"load", &cal.LoadReIm}}) {
            QVERIFY(sweep(sim, device, *s));
            for (int k = 0; k <= kSteps; ++k) {
                (*row)[0][size_t(k)] = float(s->MeasData.ReIm[0][size_t(k)]);
                (*row)[1][size_t(k)] = float(s->MeasData.ReIm[1][size_t(k)]);
                cal.Freq[size_t(k)] = float(s->MeasData.Freq[size_t(k)]);
            }
        }

        FakeCartesianHost host;
        CartesianView view(*s, host);
        view.install();
        view.setFrequencyRange(kStart, kStop);
        view.setCaption(cal.Header.Comment);
        // Scales in the colours of their traces, as the colour settings apply them.
        view.setScaleColor(chart::VerticalScale::SWR, s->ColSWR);
        view.setScaleColor(chart::VerticalScale::RLTL, s->ColRL_TL);
        view.setScaleColor(chart::VerticalScale::ZRX, s->ColR);
        view.setScaleColor(chart::VerticalScale::Phase, s->ColPhase);
        for (const char* c : {"puSWR", "puReturnLoss", "puPhaseRL", "puR", "puX"})
            host.action(QString::fromLatin1(c))->setChecked(true);
        view.ShowScales();

        QVERIFY(sweep(sim, "antenna:14.2", *s));
        s->MeasData.Header.Steps = kSteps;
        s->FirstSweepDone = true;
        ReflectionTraceTicks ticks;
        ticks.SWR = ticks.ReturnLoss = ticks.PhaseRL = ticks.R = ticks.X = true;
        const DisplayPlan plan = CalcDisplayRef(*s, ticks, ChartOptions{});
        QVERIFY(plan.ran);
        view.drawAfterSweep(plan);
        // The scales as a user would set them for an antenna: SWR 1 ... 20, -40 ... 0 dB, ±500 ohm.
        view.ownAction("MaxscaleSWR201")->trigger();
        view.ownAction("N0dB40dB1")->trigger();

        // The corrected SWR dips at the resonance, about 40 ohms there (SWR near 1.25).
        int best = 0;
        for (int i = 0; i <= kSteps; ++i)
            if (s->MeasData.SWR[size_t(i)] < s->MeasData.SWR[size_t(best)]) best = i;
        QVERIFY(qAbs(s->MeasData.Freq[size_t(best)] - 14.2) < 0.5);
        QVERIFY(s->MeasData.SWR[size_t(best)] < 1.6);
        const auto swr = view.rc()->model().minMaxSearch(SWRLayer, kStart, kStop, 1, 1100);
        QVERIFY(swr);
        QVERIFY(qAbs(swr->min - double(s->MeasData.SWR[size_t(best)])) < 1e-9);

        // A marker at the dip, as the digit key places it.
        host.windowWidget()->resize(1000, 600);
        host.windowWidget()->show();
        moveMouse(view.rc(), QRectF(view.rc()->plotRect()).center());
        view.rcMouseMoveInChart(true, s->MeasData.Freq[size_t(best)] - 1e-6, 0);
        host.type('1');
        QVERIFY(s->Markers.InUse[0]);

        QImage image(1000, 600, QImage::Format_RGB32);
        view.rc()->resize(1000, 600);
        view.rc()->renderInto(image);
        const QString docs = QStringLiteral(CORVANE_DOCS_DIR);
        QDir().mkpath(docs);
        QVERIFY(image.save(docs + QStringLiteral("/cartesian-sweep.png")));
    }
};

QTEST_MAIN(ChartScreenshotTest)
#include "chart_screenshot_test.moc"

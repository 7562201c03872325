// The Touchstone windows in the whole program against the simulated instrument: the one-port and
// two-port files they write are read back by scikit-rf, an independent reader, and compared with
// the simulated device's own S-parameters. The two-port device is an attenuator followed by a
// mismatch, so S22 differs from S11 and a file with its passes mixed up would show it.

#include <QProcess>
#include <QPushButton>
#include <complex>
#include <vector>

#include "files_app_support.h"
#include "link/answer_receiver.h"
#include "sim/dut_model.h"
#include "sim/sim_instrument.h"
#include "ui/files/frm_s1p.h"
#include "ui/files/frm_s2p.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// What the calibrated instrument must agree with the model to.
constexpr double kCalibrationAccuracy = 0.01;

struct SkrfReading {
    int ports = 0;
    std::vector<double> freqHz;
    std::vector<std::vector<std::complex<double>>> s;  // S11 (S21, S12, S22) per point
};

SkrfReading readWithSkrf(const QString& file) {
    SkrfReading reading;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CORVANE_SKRF_SCRIPT), file});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return reading;
    }
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return reading;
    reading.ports = lines[0].split(' ').value(1).toInt();
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QStringList fields = lines[k].split(' ');
        reading.freqHz.push_back(fields.value(0).toDouble());
        std::vector<std::complex<double>> values;
        for (qsizetype f = 1; f + 1 < fields.size(); f += 2)
            values.emplace_back(fields[f].toDouble(), fields[f + 1].toDouble());
        reading.s.push_back(std::move(values));
    }
    return reading;
}

DutSpec device(const char* name) {
    DutSpec d;
    parseDut(QString::fromLatin1(name), &d, nullptr);
    return d;
}

// The largest |ΔS| between what scikit-rf read and the model, over every point.
double worstDifference(const SkrfReading& read, const std::function<std::vector<std::complex<double>>(double)>& model) {
    double worst = 0;
    for (size_t i = 0; i < read.s.size(); ++i) {
        const std::vector<std::complex<double>> want = model(read.freqHz[i] / 1e6);
        if (want.size() != read.s[i].size()) return 1e9;
        for (size_t k = 0; k < want.size(); ++k) worst = std::max(worst, std::abs(read.s[i][k] - want[k]));
    }
    return worst;
}

}  // namespace

class TouchstoneAppTest : public QObject {
    Q_OBJECT

private slots:
    void s1pFilesAgreeWithTheSimulatedDevice() {
        const char* dut = "attmis:6,25,100";
        RunningProgram p(dut);
        const DutSpec d = device(dut);
        p.setAxis(1, 150);
        p.session().StepsToScan = 200;
        p.tick("puSWR", true);
        QVERIFY(p.sweep());
        p.act(&MainActions::tbS1P)->trigger();
        auto* w = p.window<TfrmS1p>("frmS1p");
        QVERIFY(w && w->isVisible());

        const QString ma = p.path(QStringLiteral("s11-ma.s1p"));
        const QString ri = p.path(QStringLiteral("s11-ri.s1p"));
        p.dialogs.answers = QStringList{ma, ri};
        w->btnS11()->click();
        w->btnS11RI()->click();
        for (const QString& file : {ma, ri}) {
            const SkrfReading read = readWithSkrf(file);
            QCOMPARE(read.ports, 1);
            QCOMPARE(read.s.size(), size_t(201));
            const double worst = worstDifference(
                read, [&](double f) { return std::vector<std::complex<double>>{dutSParameters(d, f).s11}; });
            QVERIFY2(worst <= kCalibrationAccuracy, qPrintable(QStringLiteral("%1: %2").arg(file).arg(worst)));
        }

        p.transmissionMode();
        p.tick("puTL", true);
        QVERIFY(p.sweep());
        const QString s21 = p.path(QStringLiteral("s21.s1p"));
        p.dialogs.answers = QStringList{s21};
        w->btnGetS21()->click();
        const SkrfReading read = readWithSkrf(s21);
        QCOMPARE(read.s.size(), size_t(201));
        const double worst = worstDifference(
            read, [&](double f) { return std::vector<std::complex<double>>{dutSParameters(d, f).s21}; });
        QVERIFY2(worst <= kCalibrationAccuracy, qPrintable(QString::number(worst)));
        QVERIFY(p.messages.shown.isEmpty());
    }

    void s2pFileOfBothPassesAgreesWithTheAttenuatorAndItsMismatch() {
        const char* dut = "attmis:6,25,100";
        RunningProgram p(dut);
        const DutSpec d = device(dut);
        p.setAxis(1, 150);
        p.session().StepsToScan = 150;
        p.act(&MainActions::tbS2P)->trigger();
        auto* w = p.window<TfrmS2p>("frmS2p");
        QVERIFY(w && w->isVisible());

        w->btnGetS11_S21()->click();
        QVERIFY(p.runUntil([&] { return w->procedure().state() == TwoPortProcedure::State::FirstPassDone; }));
        QCOMPARE(p.messages.shown, QStringList{kMirrorReminder});
        QVERIFY(!p.instrument().mirrored());
        w->btnGetS22_S12()->click();
        QVERIFY(p.instrument().mirrored());  // the simulated device is turned around for the second pass
        QVERIFY(p.runUntil([&] { return w->procedure().state() == TwoPortProcedure::State::SecondPassDone; }));
        QVERIFY(!p.instrument().mirrored());

        const QString file = p.path(QStringLiteral("dut.s2p"));
        p.dialogs.answers = QStringList{file};
        w->saveButton()->click();
        QVERIFY(!w->isVisible());
        const SkrfReading read = readWithSkrf(file);
        QCOMPARE(read.ports, 2);
        QCOMPARE(read.s.size(), size_t(151));
        // scikit-rf reports S11, S21, S12, S22.
        const double worst = worstDifference(read, [&](double f) {
            const DutSParameters s = dutSParameters(d, f);
            return std::vector<std::complex<double>>{s.s11, s.s21, s.s12, s.s22};
        });
        QVERIFY2(worst <= kCalibrationAccuracy, qPrintable(QString::number(worst)));
        // The passes taken the other way round would be far off: S11 and S22 differ by more than that.
        const double swapped = worstDifference(read, [&](double f) {
            const DutSParameters s = dutSParameters(d, f);
            return std::vector<std::complex<double>>{s.s22, s.s12, s.s21, s.s11};
        });
        QVERIFY2(swapped > 10 * kCalibrationAccuracy, qPrintable(QString::number(swapped)));
        QCOMPARE(p.messages.shown, QStringList{kMirrorReminder});
    }

    void aPassWhoseSweepGetsNoAnswerMeasuresNothingAndCanBeRunAgain() {
        RunningProgram p("attmis:6,25,100");
        p.setAxis(1, 150);
        p.session().StepsToScan = 150;
        p.act(&MainActions::tbS2P)->trigger();
        auto* w = p.window<TfrmS2p>("frmS2p");
        QVERIFY(w && w->isVisible());

        // The pass's reflection sweep comes in; its transmission sweep is never answered.
        SimFaults stall;
        stall.stall = true;
        const QMetaObject::Connection stallNext = QObject::connect(p.app->sweepCycle(), &SweepCycle::sweepCompleted,
                                                                   [&] { p.instrument().setFaults(stall); });
        QSignalSpy abandoned(&w->procedure(), &TwoPortProcedure::passAbandoned);
        w->btnGetS11_S21()->click();
        QVERIFY(p.runUntil([&] { return abandoned.count() > 0; }));
        QObject::disconnect(stallNext);
        QCOMPARE(abandoned.count(), 1);
        QCOMPARE(w->procedure().state(), TwoPortProcedure::State::Idle);
        QCOMPARE(p.messages.shown, QStringList{kNoAnswerMessage});  // the sweep's own message, once
        QVERIFY(w->btnGetS11_S21()->isEnabled());
        QVERIFY(!w->btnGetS22_S12()->isEnabled());
        QVERIFY(!p.session().Measuring && !p.session().GettingData && !p.session().DisplayData);

        // Answered again, the same pass measures both sweeps.
        p.instrument().setFaults(SimFaults{});
        w->btnGetS11_S21()->click();
        QVERIFY(p.runUntil([&] { return w->procedure().state() == TwoPortProcedure::State::FirstPassDone; }));
        QCOMPARE(w->procedure().lists().s11.size(), size_t(151));
        QCOMPARE(w->procedure().lists().s21.size(), size_t(151));
        QCOMPARE(p.messages.shown, (QStringList{kNoAnswerMessage, kMirrorReminder}));
    }
};

QTEST_MAIN(TouchstoneAppTest)
#include "touchstone_app_test.moc"

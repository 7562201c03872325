// The cable length window on the offscreen platform: its groups and fields, what "Calculate" sets
// and starts, the results of a sweep's calculation and the flags cleared on closing.

#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <memory>

#include "core/messages.h"
#include "core/session.h"
#include "ui/tools/frm_cable_length.h"

using namespace corvane;

namespace {

void saveShot(QWidget* w, const QString& name) {
    const QImage image = w->grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(CORVANE_DOCS_DIR)));
    QVERIFY(image.save(QStringLiteral(CORVANE_DOCS_DIR) + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// A sweep of 1 ... 40 MHz of a cable whose phase falls through zero at 10, 20 and 30 MHz.
void cableSweep(Session& s) {
    s.FirstSweepDone = true;
    s.RefCal.Header.Start = 0.01L;
    s.RefCal.Header.Stop = 200;
    // 156 steps mean 157 points, hence the loop's inclusive end: 1 + 0.25 * 156 = 40 MHz.
    s.StepsToScan = 156;
    s.MeasData.Header.Steps = 156;
    for (int i = 0; i <= 156; ++i) {
        const double f = 1 + 0.25 * i;
        s.MeasData.Freq[i] = f;
        // The phase falls by 36 degrees per MHz, a full turn every 10 MHz. The shift by 180 before
        // the wrap and back after it keeps the result from -180 up to but not including 180. At
        // 12.5 MHz, -90 + 180 = 90, stored as -90.
        double d = std::fmod(-36.0 * (f - 10.0) + 180.0, 360.0);
        // fmod keeps the sign of its dividend, so negative remainders are lifted into 0 ... 360.
        // At 20 MHz, -180 becomes 180 and the stored phase is 0.
        if (d < 0) d += 360.0;
        s.MeasData.PhaseRL[i] = d - 180.0;
    }
}

// The program around the tool: the sweeps it starts are counted, a narrowed range goes to `target`.
struct ToolSweeps : CableToolSweeps {
    // No sweep really runs: the call is only counted, and the test then fills the session and
    // calls CalcAfterSweep() itself.
    int sweeps = 0;
    SweepEntryTarget target;
    void startSingleSweep() override { ++sweeps; }
    SweepEntryTarget entryTarget() const override { return target; }
};

}  // namespace

class CableLengthWindowTest : public QObject {
    Q_OBJECT

private slots:
    void calculateSetsItsFlagSweepsAndShowsTheResult() {
        auto session = Session::create();
        RecordingMessages messages;
        QWidget owner;
        owner.resize(900, 700);
        ToolSweeps program;
        TfrmCableLength w(*session, messages, program, &owner);
        QCOMPARE(w.windowTitle(), QStringLiteral("Cable length and velocity calculations"));
        QVERIFY(w.windowFlags() & Qt::Tool);
        QStringList groups;
        for (const QGroupBox* g : w.findChildren<QGroupBox*>()) groups << g->title();
        QCOMPARE(groups, (QStringList{"Known velocity factor", "Known cable length"}));
        QStringList captions;
        for (const QLabel* l : w.findChildren<QLabel*>()) captions << l->text();
        QCOMPARE(captions.count(QStringLiteral("Velocity factor")), 2);
        QCOMPARE(captions.count(QStringLiteral("Cable length")), 2);
        QCOMPARE(w.nioVelocity()->value(), 0.66);
        QCOMPARE(w.nioVelocity()->minimum(), 0.1);
        QCOMPARE(w.nioCableLength()->value(), 1.0);
        QCOMPARE(w.nioCableLength()->maximum(), 1000.0);
        QCOMPARE(w.btnCalcL()->text(), QStringLiteral("Calculate"));
        owner.show();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.nlLength()->text(), QLocale().toString(0.0, 'f', 2));
        saveShot(&w, QStringLiteral("cable-length"));

        // A recognisable text shows that Calculate resets the old result before the new sweep has
        // delivered anything.
        w.nlLength()->setText(QStringLiteral("stale"));
        QTest::mouseClick(w.btnCalcL(), Qt::LeftButton);
        QCOMPARE(program.sweeps, 1);
        QVERIFY(session->MeasCableLength);
        QVERIFY(!session->MeasVelocity);
        QCOMPARE(w.nlLength()->text(), QLocale().toString(0.0, 'f', 2));

        cableSweep(*session);
        std::vector<double> axis;
        // The callback is installed before the calculation, which hands the narrowed range to it.
        // The Extended limits are narrowed to double, which holds 7.5 and 22.5 exactly.
        program.target.setFrequencyAxis = [&](Extended low, Extended high) {
            axis = {static_cast<double>(low), static_cast<double>(high)};
        };
        QSignalSpy calculated(&w, &TfrmCableLength::calculated);
        w.CalcAfterSweep();
        QCOMPARE(calculated.size(), 1);
        // Zeros 10 MHz apart correspond to half a wavelength in the cable: 299.79 * 0.66 / (2 *
        // 10) is about 9.89 m.
        QCOMPARE(w.nlLength()->text(), QLocale().toString(9.89, 'f', 2));
        QCOMPARE(w.nlVelocity()->text(), QLocale().toString(0.0, 'f', 2));  // not asked for
        // The new axis reaches 2.5 MHz beyond the zeros at 10 and 20 MHz on either side.
        QCOMPARE(axis, (std::vector<double>{7.5, 22.5}));

        QTest::mouseClick(w.btnCalcV(), Qt::LeftButton);
        QCOMPARE(program.sweeps, 2);
        // The length is changed after the click and still counts, because it is read when the
        // calculation runs. For 10 m, 2 * 10 * 10 / 299.79 is about 0.67; the default of 1 m would
        // give a tenth of that.
        w.nioCableLength()->setValue(10);
        w.CalcAfterSweep();  // both flags set: both results from one search
        QCOMPARE(w.nlVelocity()->text(), QLocale().toString(0.67, 'f', 2));
        QVERIFY(messages.shown.isEmpty());
        saveShot(&w, QStringLiteral("cable-length-results"));
        w.resize(150, 80);
        QCoreApplication::processEvents();
        saveShot(&w, QStringLiteral("cable-length-small"));

        // Closing withdraws both requests, so the flags no longer ask for a calculation after a
        // later sweep.
        w.close();
        QVERIFY(!session->MeasCableLength);
        QVERIFY(!session->MeasVelocity);
        QCOMPARE(session->SweepStart, 7.5L);  // the narrowed range stays

        // Shown again: both outputs start at 0.
        w.show();
        QCOMPARE(w.nlLength()->text(), QLocale().toString(0.0, 'f', 2));
        QCOMPARE(w.nlVelocity()->text(), QLocale().toString(0.0, 'f', 2));
    }
};

QTEST_MAIN(CableLengthWindowTest)
#include "cable_length_window_test.moc"

// Cables and the reference plane in the whole program: the simulated instrument on a pseudo-terminal
// behind the real serial stack, a transmission line of known length and velocity factor as the
// device, and the windows used through the main window's commands, clicks and typing. The program's
// timers run on a manual clock that moves on whenever the line is at rest.

#include <sys/resource.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>
#include <numbers>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "files/touchstone_reader.h"
#include "files/touchstone_writer.h"
#include "link/sweep_cycle.h"
#include "program_on_device.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "tools/cable_length.h"
#include "ui/calibration/frm_cable_offset.h"
#include "ui/calibration/frm_offset.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"
#include "ui/setup/frm_num_entry.h"
#include "ui/tools/frm_cable_length.h"

using namespace corvane;

namespace {

constexpr double kSpeedOfLight = 299792458.0;  // m/s, as the simulator's line

double v(Extended x) { return static_cast<double>(x); }

// Wraps degrees into (-180, 180].
double wrapped(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

struct Program : testing::ProgramOnDevice {
    using ProgramOnDevice::ProgramOnDevice;

    template <typename T>
    T* window() {
        T* w = main().findChild<T*>();
        if (!w) qFatal("no such window");
        return w;
    }
    template <typename T>
    static T* child(QWidget* parent, const char* name) {
        T* c = parent->findChild<T*>(QString::fromLatin1(name));
        if (!c) qFatal("no child %s", name);
        return c;
    }
    CartesianView& chart() { return *main().findChild<CartesianView*>(); }

    // Runs the program for ms of its clock's time.
    bool runFor(qint64 ms) { return program.drive->advance(ms); }
    // Points of the last sweep between fLow and fHigh MHz.
    template <typename Check>
    void forPoints(double fLow, double fHigh, Check check) {
        const MeasDataType& m = session().MeasData;
        for (int i = 0; i <= m.Header.Steps; ++i)
            if (m.Freq[i] >= fLow && m.Freq[i] <= fHigh) check(i, m.Freq[i]);
    }
    double magnitude(int i) {
        const MeasDataType& m = session().MeasData;
        return std::hypot(v(m.RhoReIm[0][i]), v(m.RhoReIm[1][i]));
    }
    double phase(int i) { return v(session().MeasData.PhaseRL[i]); }
    double largestPhase(double fLow, double fHigh) {
        double largest = 0;
        forPoints(fLow, fHigh, [&](int i, double) { largest = std::max(largest, std::fabs(phase(i))); });
        return largest;
    }
};

// Enters a value into a spin box as a user does.
void enter(QDoubleSpinBox* field, double value) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QLocale().toString(value, 'f', field->decimals()));
    QTest::keyClick(field, Qt::Key_Return);
}

// The simulator's line of this one-way length, with velocity factor 0.66, Z0 50 and the far end given.
QString line(double metres, const char* end) {
    return QStringLiteral("line:%1,0.66,50,%2").arg(metres, 0, 'g', 12).arg(QString::fromLatin1(end));
}

// One-way length with velocity factor 0.66 of a round-trip delay.
double lengthOfRoundTrip(double seconds) { return seconds / 2 * 0.66 * kSpeedOfLight; }

}  // namespace

class CableToolsAppTest : public QObject {
    Q_OBJECT

private slots:
    void theCableOffsetShowsTheOpenEndOfALineAtTheReferencePlane() {
        Program p(line(1, "open"));
        p.enterRange(1, 50, 490);
        QVERIFY(p.sweep());
        QVERIFY(p.largestPhase(1, 50) > 150);  // the line turns the open end's phase around
        std::vector<double> withoutOffset;
        p.forPoints(1, 50, [&](int i, double) { withoutOffset.push_back(p.phase(i)); });

        p.act(&MainActions::tbCableOffset1)->trigger();
        auto* offset = p.window<TfrmCableOffset>();
        QVERIFY(offset->isVisible());
        QVERIFY(p.act(&MainActions::tbCableOffset)->isVisible());
        QTest::mouseClick(offset->cbUseCableOffset(), Qt::LeftButton);
        enter(offset->nioMechLength(), 1);  // the line: 1 m with the velocity factor 0.66 shown
        QCOMPARE(offset->nioVF()->value(), 0.66);
        QCOMPARE(offset->electricalLength()->text(), QLocale().toString(1.515, 'f', 3));
        QVERIFY(p.sweep());
        int checked = 0;
        p.forPoints(1, 50, [&](int i, double f) {
            ++checked;
            QVERIFY2(std::fabs(p.magnitude(i) - 1) < 0.02, qPrintable(QString::number(f)));
            QVERIFY2(std::fabs(p.phase(i)) < 3, qPrintable(QStringLiteral("%1 MHz: %2").arg(f).arg(p.phase(i))));
        });
        QVERIFY(checked > 400);

        // An s1p written now carries the moved values.
        const QString s1p = p.dir.filePath(QStringLiteral("offset.s1p"));
        {
            QFile out(s1p);
            QVERIFY(out.open(QIODevice::WriteOnly));
            const TouchstoneHeader h{QStringLiteral("1"), QString(), QString(), QString(), QString(), QString()};
            QVERIFY(writeS1p(out, h, p.session().MeasData, p.session().StepsToScan, S1pForm::S11MagnitudeAngle).ok());
        }
        QFile in(s1p);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const Result<TouchstoneData> read = readTouchstone(in, 1);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(read->points(), p.session().StepsToScan + 1);
        for (int i = 0; i < read->points(); ++i) {
            QVERIFY(std::fabs(std::abs(read->s11[i]) - 1) < 0.02);
            QVERIFY(std::fabs(std::arg(read->s11[i]) * 180 / std::numbers::pi) < 3);
        }

        // Unticked, the phase turns again as before.
        QTest::mouseClick(offset->cbUseCableOffset(), Qt::LeftButton);
        QVERIFY(p.sweep());
        size_t k = 0;
        p.forPoints(1, 50, [&](int i, double) { QVERIFY(std::fabs(wrapped(p.phase(i) - withoutOffset[k++])) < 1); });
        QVERIFY(p.largestPhase(1, 50) > 150);
        QVERIFY(p.messages.shown.isEmpty());
    }

    void theCableLengthOfAKnownLineAndItsVelocityFactor() {
        Program p(line(5, "open"));
        p.enterRange(1, 60, 2000);
        p.act(&MainActions::tbToolCableLength1)->trigger();
        auto* tool = p.window<TfrmCableLength>();
        QVERIFY(tool->isVisible());
        QCOMPARE(tool->nioVelocity()->value(), 0.66);
        std::vector<CableCalculationOutcome> results;
        QObject::connect(tool, &TfrmCableLength::calculated,
                         [&](const CableCalculationOutcome& o) { results.push_back(o); });

        QVERIFY(p.waitForSweep([&] { QTest::mouseClick(tool->btnCalcL(), Qt::LeftButton); }));
        QVERIFY(p.session().MeasCableLength);
        QCOMPARE(results.size(), size_t{1});
        const double first = *results[0].length;
        QVERIFY2(std::fabs(first - 5) < 0.05, qPrintable(QString::number(first)));
        QCOMPARE(tool->nlLength()->text(), QLocale().toString(first, 'f', 2));
        // The sweep now covers the stretch between the two crossings, 10 points either side.
        const PhaseCrossings c = *results[0].crossings;
        const double step = 59.0 / 2001;
        QVERIFY(std::fabs(p.chart().frequencyLow() - (c.f1 - 10 * step)) < 1e-6);
        QVERIFY(std::fabs(p.chart().frequencyHigh() - (c.f2 + 10 * step)) < 1e-6);
        QCOMPARE(v(p.session().SweepStart), p.chart().frequencyLow());
        QCOMPARE(v(p.session().SweepStop), p.chart().frequencyHigh());
        QCOMPARE(Program::child<QLabel>(p.window<TfrmNumEntry>(), "nlFreqLow")->text(),
                 QString::number(p.chart().frequencyLow(), 'f', 4));  // the sweep entry shows it too
        const double period = 0.66 * kSpeedOfLight / 2 / 5 / 1e6;     // MHz per turn
        QVERIFY(std::fabs(c.f2 - c.f1 - period) < 2 * step);

        // The flag stays set: the next sweep calculates again on the narrowed range.
        QVERIFY(p.sweep());
        QVERIFY(std::fabs(p.session().MeasData.Freq[0] - (c.f1 - 10 * step)) < 1e-6);
        QCOMPARE(results.size(), size_t{2});
        const double second = *results[1].length;
        QVERIFY2(std::fabs(second - first) / first <= 0.005,
                 qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
        QVERIFY(std::fabs(second - 5) < 0.05);

        // A known length of 5 m gives the velocity factor.
        enter(tool->nioCableLength(), 5);
        QVERIFY(p.waitForSweep([&] { QTest::mouseClick(tool->btnCalcV(), Qt::LeftButton); }));
        QVERIFY(std::fabs(*results.back().velocityFactor - 0.66) <= 0.01);
        QCOMPARE(tool->nlVelocity()->text(), QLocale().toString(*results.back().velocityFactor, 'f', 2));
        QVERIFY(p.messages.shown.isEmpty());

        // The far end shorted: the same length.
        p.connect(line(5, "short"));
        p.enterRange(1, 60, 2000);
        QVERIFY(p.waitForSweep([&] { QTest::mouseClick(tool->btnCalcL(), Qt::LeftButton); }));
        QVERIFY2(std::fabs(*results.back().length - 5) < 0.05, qPrintable(QString::number(*results.back().length)));
        QVERIFY(std::fabs(*results.back().length - first) / first < 0.01);

        tool->close();
        QVERIFY(!p.session().MeasCableLength && !p.session().MeasVelocity);
        QVERIFY(p.messages.shown.isEmpty());
    }

    void aSweepWithoutTwoCrossingsGivesTheMessageAndChangesNothing() {
        Program p(line(0.5, "open"));  // a quarter turn up to 50 MHz
        p.act(&MainActions::tbToolCableLength1)->trigger();
        auto* tool = p.window<TfrmCableLength>();
        p.enterRange(1, 50, 400);
        QVERIFY(p.waitForSweep([&] { QTest::mouseClick(tool->btnCalcL(), Qt::LeftButton); }));
        QCOMPARE(p.messages.shown, QStringList({kCableLengthErrorMessage}));
        QCOMPARE(tool->nlLength()->text(), QLocale().toString(0.0, 'f', 2));
        QCOMPARE(p.chart().frequencyLow(), 1.0);
        QCOMPARE(p.chart().frequencyHigh(), 50.0);
        QCOMPARE(v(p.session().SweepStart), 1.0);
        QCOMPARE(v(p.session().SweepStop), 50.0);
    }

    void aMessageOfTheToolEndsContinuousSweeping() {
        Program p(line(0.5, "open"));
        p.enterRange(1, 50, 400);
        p.act(&MainActions::tbToolCableLength1)->trigger();
        auto* tool = p.window<TfrmCableLength>();
        QVERIFY(p.waitForSweep([&] { QTest::mouseClick(tool->btnCalcL(), Qt::LeftButton); }));
        QCOMPARE(p.messages.shown.size(), 1);
        // Sweeping on with the flag still set: the first failed calculation stops the sweeping, so
        // its message is not shown again and again.
        QVERIFY(p.waitForSweep([&] { p.act(&MainActions::tbRun)->trigger(); }));
        QVERIFY(!p.act(&MainActions::tbRun)->isChecked());
        QVERIFY(p.runFor(1500));
        QCOMPARE(p.messages.shown, QStringList({kCableLengthErrorMessage, kCableLengthErrorMessage}));
    }

    void theCableToolSwitchesToReflection() {
        Program p(line(5, "open"));
        p.act(&MainActions::ransmission2)->trigger();
        QVERIFY(p.main().isTransmissionMode());
        p.act(&MainActions::tbToolCableLength)->trigger();
        QVERIFY(p.main().isReflectionMode());
        QVERIFY(p.act(&MainActions::puPhaseRL)->isChecked());  // the phase the tool reads is computed
        QVERIFY(p.act(&MainActions::tbToolCableLength)->isVisible() &&
                p.act(&MainActions::tbToolCableLength1)->isVisible());
        QCOMPARE(p.act(&MainActions::tbToolCableLength)->toolTip(),
                 QStringLiteral("Measure unknown cable length or velocity factor"));
        // The two calibration items are there but not shown.
        QVERIFY(!p.act(&MainActions::SimpleSOLTmodelsetting1)->isVisible());
        QVERIFY(!p.act(&MainActions::Delayadjustment1)->isVisible());
    }

    void movingTheCalibrationPlaneByADelay_data() {
        QTest::addColumn<int>("bigSteps");    // "++", 0.5 ns each
        QTest::addColumn<int>("smallSteps");  // "+", 0.05 ns each
        QTest::newRow("0.5 ns") << 1 << 0;
        QTest::newRow("1.25 ns") << 2 << 5;
        QTest::newRow("3 ns") << 6 << 0;
        QTest::newRow("5 ns") << 10 << 0;
    }
    void movingTheCalibrationPlaneByADelay() {
        QFETCH(int, bigSteps);
        QFETCH(int, smallSteps);
        const double delay = bigSteps * 0.5e-9 + smallSteps * 0.05e-9;
        Program p(QStringLiteral("open"));
        p.enterRange(1, 50, 490);
        QVERIFY(p.sweep());
        const QString comment = p.session().RefCal.Header.Comment;

        p.act(&MainActions::Delayadjustment1)->trigger();
        auto* w = p.window<TfrmOffset>();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int i = 0; i < bigSteps; ++i)
            QTest::mouseClick(Program::child<QPushButton>(w, "btnPlusPlus"), Qt::LeftButton);
        for (int i = 0; i < smallSteps; ++i)
            QTest::mouseClick(Program::child<QPushButton>(w, "btnPlus"), Qt::LeftButton);
        QVERIFY(std::fabs(w->nioLen()->value() - delay) < 1e-15);
        QTest::mouseClick(Program::child<QPushButton>(w, "btnAdjust"), Qt::LeftButton);
        QTest::mouseClick(Program::child<QPushButton>(w, "btnWriteBack"), Qt::LeftButton);
        QTest::mouseClick(Program::child<QPushButton>(w, "btnClose"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(p.messages.shown.isEmpty());
        QCOMPARE(p.session().RefCal.Header.Comment, comment + kPlaneAdjustmentComment);
        QCOMPARE(p.chart().rc()->model().caption(), comment + kPlaneAdjustmentComment);
        QCOMPARE(p.session().RefCalibSet, 1);

        // The open at the old plane now shows the rotation the delay gives: +360 · delay · f.
        QVERIFY(p.sweep());
        p.forPoints(1, 50, [&](int i, double f) {
            const double expected = wrapped(360 * delay * f * 1e6);
            QVERIFY2(std::fabs(wrapped(p.phase(i) - expected)) < 1,
                     qPrintable(QStringLiteral("%1 MHz: %2, expected %3").arg(f).arg(p.phase(i)).arg(expected)));
        });
        // And an open at the new plane, at the end of a line of that round-trip delay, is an open.
        p.connect(line(lengthOfRoundTrip(delay), "open"));
        QVERIFY(p.sweep());
        p.forPoints(1, 50, [&](int i, double f) {
            QVERIFY2(std::fabs(p.phase(i)) < 1, qPrintable(QStringLiteral("%1 MHz: %2").arg(f).arg(p.phase(i))));
        });
        // The adjusted set is stored: the next start loads it.
        const QString setFile = calFilePath(p.main().paths().calibrationDir(), CalKind::Reflection);
        QCOMPARE(listRefSets(setFile, false), QStringList({comment, comment + kPlaneAdjustmentComment}));
    }

    void aMovingCalibrationThatCannotBeStoredChangesNothing() {
        Program p(QStringLiteral("open"));
        p.enterRange(1, 50, 200);
        QVERIFY(p.sweep());
        const QString setFile = calFilePath(p.main().paths().calibrationDir(), CalKind::Reflection);
        const QByteArray fileBefore = [&] {
            QFile f(setFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!fileBefore.isEmpty());
        const QByteArray activeBefore = encodeRefRecord(p.session().RefCal);

        p.act(&MainActions::Delayadjustment1)->trigger();
        auto* w = p.window<TfrmOffset>();
        QTest::mouseClick(Program::child<QPushButton>(w, "btnPlusPlus"), Qt::LeftButton);
        QTest::mouseClick(Program::child<QPushButton>(w, "btnAdjust"), Qt::LeftButton);
        {
            // The disk is full: nothing beyond the file's present size can be written.
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            auto previous = std::signal(SIGXFSZ, SIG_IGN);
            rlimit full = saved;
            full.rlim_cur = static_cast<rlim_t>(fileBefore.size());
            setrlimit(RLIMIT_FSIZE, &full);
            QTest::mouseClick(Program::child<QPushButton>(w, "btnWriteBack"), Qt::LeftButton);
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previous);
        }
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.shown[0].contains(QStringLiteral("CalibReflection.dat")));
        QFile after(setFile);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == fileBefore);
        QVERIFY(encodeRefRecord(p.session().RefCal) == activeBefore);
        QTest::mouseClick(Program::child<QPushButton>(w, "btnClose"), Qt::LeftButton);

        // The open still reads as an open: the active set is the one measured.
        QVERIFY(p.sweep());
        p.forPoints(1, 50, [&](int i, double) { QVERIFY(std::fabs(p.phase(i)) < 1); });
    }
};

QTEST_MAIN(CableToolsAppTest)
#include "cable_tools_app_test.moc"

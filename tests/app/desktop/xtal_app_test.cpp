// The crystal tools and the matching calculator as a user meets them: the whole program on the
// simulated instrument, real sweeps through the serial stack, the step buttons clicked, the
// charts read with the mouse, and the calculator opened by double-clicks on both charts. The DDS
// clock is the simulator's real one, so the sweep points lie where their labels say (up to the
// truncation of the DDS words). The program's timers run on a manual clock that moves on whenever
// the line is at rest.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/gui_sstlm_feature.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/chart_model.h"
#include "link/sweep_cycle.h"
#include "math/measurement_math.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "sim/sim_instrument.h"
#include "support/fake_main_actions.h"
#include "tools/series_section_match.h"
#include "tools/xtal_curves.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_view.h"
#include "ui/tools/frm_sstlm.h"
#include "ui/tools/frm_xtal.h"
#include "ui/tools/xtal_curve_window.h"

using namespace corvane;

namespace {

// The model's crystal: fs 10 MHz, Rm 20 ohms, Cm 15 fF, C0 5 pF.
constexpr double kFs = 10e6, kRm = 20, kCm = 15, kC0 = 5;
const double kLm = 1 / (4 * std::numbers::pi * std::numbers::pi * kFs * kFs * kCm * 1e-15) * 1e3;  // mH
const double kQ = 2 * std::numbers::pi * kFs * kLm * 1e-3 / kRm;

struct RunningProgram {
    QTemporaryDir dir;
    RecordingMessages messages;
    RecordingFileDialogs dialogs;  // the save dialogs, answered by the test
    std::unique_ptr<testing::ProgramOnManualClock> program;
    GuiApp* app = nullptr;

    explicit RunningProgram(const QString& device) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The program's DDS clock is the simulator's real clock.
        QFile ini(dir.filePath(QStringLiteral("corvane.INI")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QByteArray("[DDS]\r\nClock=") + QByteArray::number(kDefaultSimClockMHz, 'g', 10) + "\r\n");
        ini.close();
        program = std::make_unique<testing::ProgramOnManualClock>(
            testing::ProgramOnManualClock::optionsFor(dir.path(), true, device), messages, &dialogs);
        app = program->app.get();
        main().resize(1000, 700);
        main().show();
        QApplication::setActiveWindow(&main());
    }
    TfrmMain& main() { return *app->mainWindow(); }
    Session& session() { return app->session(); }
    QAction* act(MainActionMember command) { return main().actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        QAction* a = corvane::testing::commandNamed(main().actions(), name);
        return a ? a : main().findChild<QAction*>(QString::fromLatin1(name));
    }
    CartesianView& cartesian() { return *main().findChild<CartesianView*>(); }
    SmithView& smith() { return *main().findChild<SmithView*>(); }
    TfrmXtal& xtal() { return *main().findChild<TfrmXtal*>(); }
    TfrmSSTLM& sstlm() { return *main().findChild<TfrmSSTLM*>(); }
    void setDevice(const char* name) {
        QString error;
        QVERIFY2(app->simulator()->instrument().setDevice(QString::fromLatin1(name), &error), qPrintable(error));
    }
    // The range the user sets around the crystal's series resonance (the chart's axis is the range a
    // sweep takes).
    void setRange(double low, double high) { cartesian().setFrequencyRange(low, high); }
    // The sweep a step started, to its end.
    bool waitForSweep() {
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        return program->drive->runUntil([&] { return done.count() > 0; });
    }
    void click(int step) { QTest::mouseClick(xtal().stepButton(step), Qt::LeftButton); }
    bool sweep() {
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        act(&MainActions::Singlesweep1)->trigger();
        return program->drive->runUntil([&] { return done.count() > 0; });
    }
    double number(const char* field) { return QLocale().toDouble(xtal().field(QString::fromLatin1(field))->text()); }

    // Steps 1 to 5 on the crystal connected now; during each transfer the enabled step is pressed
    // and must do nothing.
    void measureCrystal() {
        click(1);
        QVERIFY(session().Measuring || session().DisplayData);
        const XtalFields before = xtal().procedure().fields();
        click(2);
        QCOMPARE(xtal().procedure().enabledStep(), 2);
        QCOMPARE(xtal().procedure().fields().fsHz, before.fsHz);
        QVERIFY(waitForSweep());
        click(2);
        QCOMPARE(xtal().procedure().enabledStep(), 3);
        click(3);
        click(4);
        click(5);
        QCOMPARE(xtal().procedure().enabledStep(), 5);
        QCOMPARE(xtal().procedure().fields().faHz, Extended(0));  // cleared by step 1, not found yet
        QVERIFY(waitForSweep());
        click(5);
        QCOMPARE(xtal().procedure().enabledStep(), 1);
    }
    void grab(QWidget& w, const QString& name) {
        QDir().mkpath(QStringLiteral(CORVANE_DOCS_DIR));
        QVERIFY(w.grab().save(QStringLiteral(CORVANE_DOCS_DIR "/") + name));
    }
};

}  // namespace

class XtalAppTest : public QObject {
    Q_OBJECT

private slots:
    void fiveStepsMeasureTheSimulatedCrystal() {
        RunningProgram p(QStringLiteral("xtal:10,20,15,5"));
        QCOMPARE(static_cast<double>(p.session().DDSClockMain), kDefaultSimClockMHz);
        QVERIFY(p.act(&MainActions::Xtalmeasurements1)->isVisible());
        p.setRange(9.998, 10.002);
        p.act(&MainActions::Xtalmeasurements1)->trigger();
        QVERIFY(p.xtal().isVisible());
        QCOMPARE(p.xtal().numSampleNo()->value(), 1);
        p.measureCrystal();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(p.messages.shown.isEmpty());

        // Against the model (the tolerances the method reaches on this sweep: see the notes on its
        // accuracy in the manual). The sweep points lie at their labels, so fs comes out 25 Hz low on
        // noise-free data from the method alone: C0 moves both 3 dB points 22 Hz down, and each search
        // takes the point before its crossing.
        const XtalFields& f = p.xtal().procedure().fields();
        qInfo("fs %+.2f Hz, Rm %.3f, Cm %+.2f %%, Lm %+.2f %%, Q %+.2f %%, fa %.1f Hz, C0 %+.2f %%",
              static_cast<double>(f.fsHz) - kFs, static_cast<double>(f.rm),
              (static_cast<double>(f.cmFF) / kCm - 1) * 100, (static_cast<double>(f.lmMH) / kLm - 1) * 100,
              (static_cast<double>(f.q) / kQ - 1) * 100, static_cast<double>(f.faHz),
              (static_cast<double>(f.c0PF) / kC0 - 1) * 100);
        QVERIFY2(std::fabs(static_cast<double>(f.fsHz) - kFs) <= 27,
                 qPrintable(QString::number(double(f.fsHz), 'f', 2)));
        QVERIFY(std::fabs(static_cast<double>(f.rm) / kRm - 1) <= 0.10);
        QVERIFY(std::fabs(static_cast<double>(f.cmFF) / kCm - 1) <= 0.05);
        QVERIFY(std::fabs(static_cast<double>(f.lmMH) / kLm - 1) <= 0.05);
        QVERIFY(std::fabs(static_cast<double>(f.c0PF) / kC0 - 1) <= 0.10);
        QVERIFY(std::fabs(static_cast<double>(f.q) / kQ - 1) <= 0.10);
        // The fields show what was computed.
        QCOMPARE(p.number("nlFreq"), std::round(static_cast<double>(f.fsHz) * 10) / 10);
        QCOMPARE(p.xtal().field(QStringLiteral("nlXtalDiffUnit"))->text(), QStringLiteral("kHz"));
        // The user's range is back on the chart.
        QCOMPARE(p.cartesian().frequencyLow(), 9.998);
        QCOMPARE(p.cartesian().frequencyHigh(), 10.002);

        QStringList lines = p.xtal().memXtalMP()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Sample #,fs,Rm,Cm,Lm,Q,fa,C0"));
        QVERIFY(lines[1].startsWith(QStringLiteral("1,")));
        QCOMPARE(p.xtal().numSampleNo()->value(), 2);
        p.grab(p.xtal(), QStringLiteral("xtal-window.png"));

        // Pulling and trim sensitivity of this crystal: the drawn curves and the read-outs at three
        // load capacitances against the formulas with the measured Cm and C0.
        const double cm = static_cast<double>(f.cmFF), c0 = static_cast<double>(f.c0PF);
        QTest::mouseClick(p.xtal().findChild<QPushButton*>(QStringLiteral("btnPull")), Qt::LeftButton);
        TfrmPulling& pull = *p.main().findChild<TfrmPulling*>();
        QVERIFY(pull.isVisible());
        QVERIFY(pull.isModal());
        QTest::mouseClick(p.xtal().findChild<QPushButton*>(QStringLiteral("btnTS")), Qt::LeftButton);
        TfrmTS& ts = *p.main().findChild<TfrmTS*>();
        QVERIFY(ts.isVisible());
        for (const double cl : {8.0, 12.0, 30.0}) {
            const int k = static_cast<int>(std::lround((cl - 1) / 0.04));
            const double ppm = 1000 * cm / (2 * (cl + c0));
            const double slope = 1000 * cm / (2 * (cl + c0) * (cl + c0));
            const auto& pullPoints = pull.chart()->model().items().front().points;
            QCOMPARE(pullPoints[static_cast<size_t>(k)].x(), cl);
            QVERIFY(std::fabs(pullPoints[static_cast<size_t>(k)].y() - ppm) < 1e-9);
            QVERIFY(std::fabs(ts.chart()->model().items().front().points[static_cast<size_t>(k)].y() - slope) < 1e-9);
            // The mouse over the drawn point marks the point under it (0.04 pF apart, several to a
            // pixel) and reads that point.
            for (XtalCurveWindow* w : {static_cast<XtalCurveWindow*>(&pull), static_cast<XtalCurveWindow*>(&ts)}) {
                const bool pulling = w == &pull;
                const QPointF at = w->chart()->toPixel(1, cl, pulling ? ppm : slope);
                QMouseEvent move(QEvent::MouseMove, at, w->chart()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QCoreApplication::sendEvent(w->chart(), &move);
                QVERIFY(w->markedPoint() >= 0);
                const QPointF marked = w->curve()[static_cast<size_t>(w->markedPoint())];
                QVERIFY(std::fabs(marked.x() - cl) < 0.1);
                const double c = marked.x() + c0;
                const double value = pulling ? 1000 * cm / (2 * c) : 1000 * cm / (2 * c * c);
                QCOMPARE(w->statusPanel(0)->text(), QString::number(marked.x(), 'f', 2) + QStringLiteral(" pF"));
                QVERIFY2(
                    w->statusPanel(1)->text().endsWith(QString::number(value, 'f', 2) +
                                                       (pulling ? QStringLiteral(" ppm") : QStringLiteral(" ppm/pF"))),
                    qPrintable(w->statusPanel(1)->text()));
                int marks = 0;
                for (const auto& item : w->chart()->model().items())
                    marks += item.itemClass == XtalCurveWindow::kMarkClass;
                QCOMPARE(marks, 1);
            }
        }
        QVERIFY(pull.statusPanel(1)->text().startsWith(QString::number(static_cast<double>(f.fsHz), 'f', 2) +
                                                       QStringLiteral("Hz + ")));
        p.grab(pull, QStringLiteral("xtal-pulling.png"));
        p.grab(ts, QStringLiteral("xtal-trim-sensitivity.png"));
        pull.resize(360, 260);
        ts.resize(360, 260);
        p.grab(pull, QStringLiteral("xtal-pulling-small.png"));
        p.grab(ts, QStringLiteral("xtal-trim-sensitivity-small.png"));
        ts.close();
        pull.close();

        // A second crystal adds its line as number 2.
        p.setDevice("xtal:8,12,20,4");
        p.setRange(7.998, 8.002);
        p.measureCrystal();
        QVERIFY(!QTest::currentTestFailed());
        lines = p.xtal().memXtalMP()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[2].startsWith(QStringLiteral("2,79999")) || lines[2].startsWith(QStringLiteral("2,80000")));
        QCOMPARE(p.xtal().numSampleNo()->value(), 3);
        p.xtal().resize(560, 360);
        p.grab(p.xtal(), QStringLiteral("xtal-window-small.png"));

        // A folder that does not exist: the failure names the file, the window stays open.
        const QString bad = p.dir.filePath(QStringLiteral("missing/Xtal measurements.csv"));
        p.dialogs.answers = QStringList{bad};
        p.xtal().btnSaveXMPClick();
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.shown[0].contains(QStringLiteral("missing")));
        QVERIFY(p.xtal().isVisible());
        QVERIFY(!QFile::exists(bad));

        // "Save stored": the dialog starts in Export with the proposed name; the file reads back
        // as CSV with the table's columns, and the window closes.
        const QString file = p.main().paths().exportDir() + QStringLiteral("Xtal measurements.csv");
        p.dialogs.answers = QStringList{file};
        p.dialogs.asked.clear();
        p.messages.clear();
        QTest::mouseClick(p.xtal().findChild<QPushButton*>(QStringLiteral("btnSaveXMP")), Qt::LeftButton);
        QCOMPARE(p.messages.shown, QStringList{kXtalFileSaved});
        QCOMPARE(p.dialogs.asked.size(), 1u);
        const FileDialogRequest& asked = p.dialogs.asked[0];
        // Over the crystal window, which stays on top, with the CSV entry chosen.
        QCOMPARE(asked.over, &p.xtal());
        QCOMPARE(asked.filters.value(asked.selectedFilter), QStringLiteral("All csv-files (*.csv)"));
        QCOMPARE(asked.folder, p.main().paths().exportDir());
        QCOMPARE(asked.fileName, QStringLiteral("Xtal measurements"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("csv"));
        QVERIFY(!p.xtal().isVisible());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QByteArray> rows = bytes.trimmed().split('\n');
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].trimmed(), QByteArray("Sample #,fs,Rm,Cm,Lm,Q,fa,C0"));
        for (int r = 1; r <= 2; ++r) {
            const QList<QByteArray> cells = rows[r].trimmed().split(',');
            QCOMPARE(cells.size(), 8);
            QCOMPARE(cells[0], QByteArray::number(r));
            for (int c = 1; c < 8; ++c) {
                bool ok = false;
                cells[c].toDouble(&ok);
                QVERIFY2(ok, cells[c].constData());
            }
        }
        QCOMPARE(QString::fromLatin1(rows[1].trimmed()), lines[1]);

        // Opened again: a fresh table.
        p.act(&MainActions::Xtalmeasurements1)->trigger();
        QCOMPARE(p.xtal().numSampleNo()->value(), 1);
        QCOMPARE(p.xtal().memXtalMP()->toPlainText(), QStringLiteral("Sample #,fs,Rm,Cm,Lm,Q,fa,C0"));
        QVERIFY(p.xtal().stepButton(1)->isEnabled());
        QVERIFY(!p.xtal().stepButton(2)->isEnabled());
    }

    void aSweepStepOutsideTheCalibrationStaysPut() {
        RunningProgram p(QStringLiteral("xtal:10,20,15,5"));
        p.setRange(0.001, 10.002);  // below the simulator's calibration
        p.act(&MainActions::Xtalmeasurements1)->trigger();
        p.click(1);
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(
            p.messages.shown[0].startsWith(QStringLiteral("Entered values for sweep are outside calibration range")));
        QCOMPARE(p.xtal().procedure().enabledStep(), 1);
        QVERIFY(!p.session().Measuring);
    }

    void doubleClickOnTheSmithChartHandsThePointToTheCalculator() {
        RunningProgram p(QStringLiteral("rlc:22,2,120"));
        p.setRange(5, 20);
        p.act(&MainActions::tbSmith)->trigger();
        QCOMPARE(p.main().currentView(), QStringLiteral("smith"));
        QVERIFY(p.sweep());
        SmithChartWidget* sc = p.smith().sc();
        const int k = 317;
        const MeasDataType& m = p.session().MeasData;
        const QPointF at =
            sc->mapping().toPixel(static_cast<double>(m.RhoReIm[0][k]), static_cast<double>(m.RhoReIm[1][k]));
        QTest::mouseMove(sc, at.toPoint());
        QTest::mouseDClick(sc, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        TfrmSSTLM& calc = p.sstlm();
        QVERIFY(calc.isVisible());
        // The nearest sweep point to the pixel clicked is point k (or a neighbour within the pixel).
        const int got = static_cast<int>(std::lround(
            (QLocale().toDouble(calc.input(QStringLiteral("nioFreq"))->text()) - m.Freq[0]) / (m.Freq[1] - m.Freq[0])));
        QVERIFY2(std::abs(got - k) <= 1, qPrintable(QString::number(got)));
        const TComplex z = FindImpedance(TComplex{m.RhoReIm[0][got], m.RhoReIm[1][got]});
        QCOMPARE(calc.input(QStringLiteral("nioFreq"))->text(), QString::number(m.Freq[got], 'f', 6));
        QCOMPARE(calc.input(QStringLiteral("nioRL"))->text(), QString::number(static_cast<double>(z.re), 'f', 2));
        QCOMPARE(calc.input(QStringLiteral("nioXL"))->text(), QString::number(static_cast<double>(z.im), 'f', 1));
        QVERIFY(p.session().MarkersSC.InUse[0]);
        QVERIFY(sc->itemCount(11) > 0);

        // Calculated from those fields as the calculator's logic gives it.
        calc.findChild<QPushButton*>(QStringLiteral("btnCalc"))->click();
        const auto want = seriesSectionMatch(
            readSeriesSectionInput({QStringLiteral("50.0"), QStringLiteral("0.66"), QStringLiteral("75.0"),
                                    QStringLiteral("0.79"), calc.input(QStringLiteral("nioRL"))->text(),
                                    calc.input(QStringLiteral("nioXL"))->text(),
                                    calc.input(QStringLiteral("nioFreq"))->text()})
                .value());
        if (want) {
            QCOMPARE(calc.result(QStringLiteral("nlL1"))->text(), QString::number(want->first.l1Metres, 'f', 3));
        } else {
            QCOMPARE(p.messages.shown.last(), kSeriesSectionNoSolution);
        }
        // With a 100-ohm section the load is within reach: the picture shows both solutions.
        calc.input(QStringLiteral("nioZ1"))->setText(QStringLiteral("100.0"));
        QCOMPARE(calc.result(QStringLiteral("nlL1"))->text(), QStringLiteral("0.000"));
        calc.btnCalcClick();
        QVERIFY(calc.lastMatch().has_value());
        p.grab(calc, QStringLiteral("sstlm-window.png"));
        calc.resize(calc.minimumSizeHint());
        p.grab(calc, QStringLiteral("sstlm-window-small.png"));

        // Closing the calculator takes marker 1 off the Smith chart.
        calc.close();
        QCOMPARE(sc->itemCount(11), 0);
    }

    void doubleClickOnTheCartesianChartNeedsTheRAndXCurves() {
        RunningProgram p(QStringLiteral("rlc:22,2,120"));
        p.setRange(5, 20);
        for (const char* curve : {"puR", "puX"})
            if (p.act(curve)->isChecked()) p.act(curve)->trigger();
        QVERIFY(p.sweep());
        chart::RChart* rc = p.cartesian().rc();
        const QRect plot = rc->plotRect();
        const QPoint at(plot.left() + plot.width() / 3, plot.center().y());
        QTest::mouseMove(rc, at);
        QTest::mouseDClick(rc, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(p.messages.shown,
                 QStringList{QStringLiteral(
                     "Select R and X curves to be shown in graphical window before using the simple matching tool!")});
        QVERIFY(!p.sstlm().isVisible());

        p.act(&MainActions::puR)->trigger();
        p.act(&MainActions::puX)->trigger();
        QVERIFY(p.sweep());
        QTest::mouseMove(rc, at);
        QTest::mouseDClick(rc, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(p.sstlm().isVisible());
        QCOMPARE(p.session().Markers.InUse[0], true);
        const double f = p.session().Markers.f[0];
        QCOMPARE(QLocale().toDouble(p.sstlm().input(QStringLiteral("nioFreq"))->text()), f);
        QCOMPARE(QLocale().toDouble(p.sstlm().input(QStringLiteral("nioRL"))->text()), p.session().Markers.R[0]);
        QCOMPARE(QLocale().toDouble(p.sstlm().input(QStringLiteral("nioXL"))->text()), p.session().Markers.X[0]);
        QVERIFY(rc->model().items().size() > 0);
        int marker = 0;
        for (const auto& item : rc->model().items()) marker += item.itemClass == 11;
        QVERIFY(marker > 0);
        p.sstlm().close();
        marker = 0;
        for (const auto& item : rc->model().items()) marker += item.itemClass == 11;
        QCOMPARE(marker, 0);
    }

    void theSmithCursorMenuItemNeedsTheCursorReadout() {
        RunningProgram p(QStringLiteral("rlc:22,2,120"));
        p.setRange(5, 20);
        p.act(&MainActions::tbSmith)->trigger();
        QVERIFY(p.sweep());
        QAction* item = p.act(&MainActions::Seriessectiontransmissionlineimpedancematching1);
        QVERIFY(item->isVisible());
        item->trigger();
        QCOMPARE(p.messages.shown, QStringList{kNoCursorReadout});
        QVERIFY(!p.sstlm().isVisible());

        p.smith().panel()->tbSc()->setValue(400);
        item->trigger();
        QVERIFY(p.sstlm().isVisible());
        const MeasDataType& m = p.session().MeasData;
        QCOMPARE(QLocale().toDouble(p.sstlm().input(QStringLiteral("nioFreq"))->text()),
                 std::round(m.Freq[400] * 1000) / 1000);
        const TComplex z = FindImpedance(TComplex{m.RhoReIm[0][400], m.RhoReIm[1][400]});
        QCOMPARE(QLocale().toDouble(p.sstlm().input(QStringLiteral("nioRL"))->text()),
                 std::round(static_cast<double>(z.re) * 10) / 10);
        QCOMPARE(QLocale().toDouble(p.sstlm().input(QStringLiteral("nioXL"))->text()),
                 std::round(static_cast<double>(z.im) * 10) / 10);
    }
};

QTEST_MAIN(XtalAppTest)
#include "xtal_app_test.moc"

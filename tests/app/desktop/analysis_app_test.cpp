// Averaging, limit lines and marker searches as a user meets them: the whole program on the simulated
// instrument over its pseudo-terminal (timers on a manual clock), with corvane-cli run on the same
// simulated device and calibration set as the reference for what the searches must find.
//  - "Average N sweeps": the charts show the average (the scatter of |Γ| falls as 1/sqrt(N)), the
//    status bar counts "avg k/N", and a change of range starts the count again;
//  - limit lines: the filter passes its mask, the filter moved fails at its first point outside it,
//    the lines are drawn on the chart, and the tables survive a restart;
//  - marker searches: the filter's -3 dB points, centre and Q; the antenna's SWR <= 2 band and
//    minimum where corvane-cli's data put them; from the marker window and from the chart's popup.
// The picture of limit lines on the chart for the manual (docs/limit-lines.png) is taken here.

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_analysis_feature.h"
#include "app/desktop/gui_app.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/cartesian_plot.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "tools/limit_lines_chart.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/frm_marker.h"
#include "ui/display/frm_marker_t.h"
#include "ui/display/marker_pages_widget.h"
#include "ui/display/marker_search_bar.h"
#include "ui/display/rchart_widget.h"
#include "ui/setup/frm_num_entry.h"
#include "ui/tools/frm_limit_lines.h"

using namespace corvane;

namespace {

const QString kCli = QStringLiteral(CORVANE_BIN_DIR "/corvane-cli");
constexpr int kProcessLimitMs = 120000;  // a guard against a hung process, not a timing requirement
constexpr int kTL = 7;

double v(Extended x) { return static_cast<double>(x); }

LimitSegment segment(double start, double stop, std::optional<double> upper, std::optional<double> lower) {
    LimitSegment s;
    s.startMHz = start;
    s.stopMHz = stop;
    s.upper = upper;
    s.lower = lower;
    return s;
}

// The mask of the 10.7 MHz filter, 0.5 MHz wide: at most 3 dB down across 10.55 ... 10.85 MHz, at
// least 20 dB down below 9.9 and above 11.5 MHz.
LimitTables filterMask() {
    LimitTables t;
    t.test = true;
    t.segments[kTL] = {segment(10.55, 10.85, std::nullopt, -3), segment(9, 9.9, -20, std::nullopt),
                       segment(11.5, 12.5, -20, std::nullopt)};
    return t;
}

struct Program {
    std::unique_ptr<QTemporaryDir> ownDir;
    QString dir;
    RecordingMessages messages;
    testing::ProgramOnManualClock program;
    GuiApp* app;

    explicit Program(const QString& device, const QString& dataDir = QString())
        : ownDir(dataDir.isEmpty() ? std::make_unique<QTemporaryDir>() : nullptr),
          dir(dataDir.isEmpty() ? ownDir->path() : dataDir),
          program(testing::ProgramOnManualClock::optionsFor(dir, true, device), messages),
          app(program.app.get()) {
        if (!app->mainWindow() || !program.drive) qFatal("the program did not start");
        main().resize(1000, 700);
        main().show();
        messages.clear();
    }
    TfrmMain& main() { return *app->mainWindow(); }
    Session& session() { return app->session(); }
    GuiAnalysisFeature& analysis() { return *app->analysisFeature(); }
    CartesianView& chart() { return *main().findChild<CartesianView*>(); }
    QAction* act(MainActionMember command) { return main().actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        QAction* a = corvane::testing::commandNamed(main().actions(), name);
        return a ? a : main().findChild<QAction*>(QString::fromLatin1(name));
    }
    TfrmNumEntry& entry() { return *main().findChild<TfrmNumEntry*>(); }

    void connect(const QString& device) {
        QString error;
        if (!app->simulator()->instrument().setDevice(device, &error)) qFatal("%s", qPrintable(error));
    }
    void setNoise(double noise) { app->simulator()->instrument().setNoise(noise); }
    // "&Enter frequency and steps": start, stop and steps typed, then "&Use".
    void enterRange(double start, double stop, int steps) {
        act(&MainActions::Enterfrequencyandsteps1)->trigger();
        for (const auto& [name, value] :
             {std::pair{"nioStart", QLocale().toString(start)}, std::pair{"nioStop", QLocale().toString(stop)},
              std::pair{"nioSteps", QString::number(steps)}}) {
            auto* field = entry().findChild<QLineEdit*>(QString::fromLatin1(name));
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, value);
            QTest::keyClick(field, Qt::Key_Tab);
        }
        entry().btnUseClick();
    }
    // "Average N sweeps" set in the sweep entry window.
    void average(int n) {
        act(&MainActions::Enterfrequencyandsteps1)->trigger();
        entry().nioAverage()->setValue(n);
        entry().btnUseClick();
    }
    bool sweep() {
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        act(&MainActions::Singlesweep1)->trigger();
        return program.drive->runUntil([&] { return done.count() > 0; });
    }
    QString averageText() {
        return analysis().averageField()->isVisible() ? analysis().averageField()->text() : QString();
    }
    QString limitText() { return analysis().limitField()->isVisible() ? analysis().limitField()->text() : QString(); }

    // The scatter of |Γ| from point to point: differences of neighbours take out what changes slowly
    // along the sweep (the device, the calibration's interpolation), and leave the noise.
    double scatterOfMagnitude() {
        const MeasDataType& m = session().MeasData;
        double sum = 0;
        int n = 0;
        for (int i = 0; i < session().StepsToScan; ++i) {
            const double a = std::hypot(v(m.RhoReIm[0][i]), v(m.RhoReIm[1][i]));
            const double b = std::hypot(v(m.RhoReIm[0][i + 1]), v(m.RhoReIm[1][i + 1]));
            sum += (b - a) * (b - a);
            ++n;
        }
        return std::sqrt(sum / n / 2);
    }

    // corvane-cli on the same simulated device, noise-free like this program's simulator, with the
    // calibration set this program measured: its JSON line, and the SWR of every point from the
    // corrected S11 it holds.
    bool cliSweep(const QString& device, QJsonObject* json, std::vector<double>* swr) {
        const Session& s = session();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        p.start(kCli, {"--data-dir", dir, "--simulate=" + device, "--noise", "0", "sweep", "--start",
                       QString::number(v(s.SweepStart), 'g', 17), "--stop", QString::number(v(s.SweepStop), 'g', 17),
                       "--steps", QString::number(s.StepsToScan), "--json"});
        if (!p.waitForFinished(kProcessLimitMs) || p.exitCode() != 0) {
            qWarning() << p.readAllStandardError();
            return false;
        }
        *json = QJsonDocument::fromJson(p.readAllStandardOutput().trimmed()).object();
        for (const QJsonValue& point : json->value(QStringLiteral("s11")).toArray()) {
            const double g = std::hypot(point.toArray().at(0).toDouble(), point.toArray().at(1).toDouble());
            swr->push_back((1 + g) / (1 - g));
        }
        return static_cast<int>(swr->size()) == s.StepsToScan + 1;
    }
};

QString docsDir() {
    const QString d = QStringLiteral(CORVANE_DOCS_DIR);
    QDir().mkpath(d);
    return d;
}

}  // namespace

class AnalysisAppTest : public QObject {
    Q_OBJECT

private slots:
    void averagingLowersTheScatterAndARangeChangeStartsAgain() {
        QTemporaryDir keep;
        {
            Program p(QStringLiteral("r:100"), keep.path());
            p.enterRange(10, 30, 800);
            p.setNoise(100);  // A/D units: far above the calibration's own noise
            QVERIFY(p.sweep());
            QCOMPARE(p.averageText(), QString());  // one sweep at a time: nothing to count
            const double single = p.scatterOfMagnitude();

            p.average(16);
            QCOMPARE(p.analysis().averager().sweeps(), 16);
            QVERIFY(p.averageText().startsWith(QStringLiteral("avg ")));
            // The sweep already taken alike counts as the first of the sixteen.
            QCOMPARE(p.averageText(), QStringLiteral("avg 1/16"));
            for (int k = 2; k <= 16; ++k) {
                QVERIFY(p.sweep());
                QCOMPARE(p.averageText(), QStringLiteral("avg %1/16").arg(k));
            }
            const double averaged = p.scatterOfMagnitude();
            const double factor = single / averaged;
            QVERIFY2(factor > 3 && factor < 5,
                     qPrintable(QStringLiteral("scatter %1 -> %2: factor %3").arg(single).arg(averaged).arg(factor)));
            // What the chart and the read-outs show is derived from the average.
            const MeasDataType& m = p.session().MeasData;
            const double g = std::hypot(v(m.RhoReIm[0][400]), v(m.RhoReIm[1][400]));
            QVERIFY(std::fabs(v(m.SWR[400]) - (1 + g) / (1 - g)) < 1e-9);
            QVERIFY(std::fabs(v(m.R[400]) - 100) < 2);

            QVERIFY(p.sweep());
            QCOMPARE(p.averageText(), QStringLiteral("avg 16/16"));
            // Another range: the average starts again with the next sweep.
            p.enterRange(10, 20, 800);
            QVERIFY(p.sweep());
            QCOMPARE(p.averageText(), QStringLiteral("avg 1/16"));
            QVERIFY(p.sweep());
            QCOMPARE(p.averageText(), QStringLiteral("avg 2/16"));
            // Another mode, too.
            p.act(&MainActions::tbTra)->trigger();
            QVERIFY(p.sweep());
            QCOMPARE(p.averageText(), QStringLiteral("avg 1/16"));

            QVERIFY(p.main().SaveSetup());
        }
        // The count is kept for the next start.
        Program again(QStringLiteral("r:100"), keep.path());
        QCOMPARE(again.analysis().averager().sweeps(), 16);
        QCOMPARE(again.entry().averageSweeps(), 16);
    }

    void theFilterPassesItsLimitsAndFailsThemMoved() {
        QTemporaryDir keep;
        {
            Program p(QStringLiteral("filter:10.7,0.5"), keep.path());
            p.act(&MainActions::tbTra)->trigger();
            p.enterRange(9, 12.5, 700);
            QVERIFY(p.sweep());
            QCOMPARE(p.limitText(), QString());  // no limits yet

            p.act(&MainActions::Limitlines1)->trigger();
            TfrmLimitLines* editor = p.analysis().frmLimitLines();
            QVERIFY(editor->isVisible());
            QVERIFY(p.act(&MainActions::Limitlines1)->isVisible());
            editor->setTables(filterMask());
            QVERIFY(editor->btnApplyClick());
            QCOMPARE(p.limitText(), QStringLiteral("PASS"));  // the sweep on screen is tested at once
            QVERIFY(p.sweep());
            QCOMPARE(p.limitText(), QStringLiteral("PASS"));
            QVERIFY(p.analysis().limitField()->toolTip().startsWith(QStringLiteral("PASS: all")));

            // Drawn on the transmission loss's layer, dashed.
            int lines = 0;
            for (const chart::ChartItem& item : p.chart().rc()->model().items())
                if (item.itemClass == kLimitLineClass) {
                    ++lines;
                    QCOMPARE(item.layer, TLLayer);
                    QCOMPARE(item.pen, chart::PenStyle::Dashed);
                }
            QCOMPARE(lines, 3);
            // The picture for the manual, with the loss alone on the chart.
            p.act(&MainActions::puPhaseTL)->trigger();
            QVERIFY(!p.act(&MainActions::puPhaseTL)->isChecked());
            QVERIFY(p.sweep());
            QVERIFY(p.main().grab().save(QDir(docsDir()).filePath(QStringLiteral("limit-lines.png"))));

            // The filter's centre 0.2 MHz higher: the passband segment's first point fails.
            p.connect(QStringLiteral("filter:10.9,0.5"));
            QVERIFY(p.sweep());
            const MeasDataType& m = p.session().MeasData;
            int first = 0;
            while (m.Freq[first] < 10.55 - 1e-9) ++first;
            QVERIFY(v(m.TL[first]) < -3);
            QCOMPARE(p.limitText(), QStringLiteral("FAIL TL at %1 MHz").arg(QLocale().toString(m.Freq[first], 'f', 6)));
            QVERIFY(p.analysis().lastVerdict() && !p.analysis().lastVerdict()->passed());
            QCOMPARE(p.analysis().lastVerdict()->first->index, first);
            QVERIFY(p.analysis().limitField()->toolTip().contains(QStringLiteral("below")));

            // Edits closed without "Apply" are gone when the editor opens again.
            editor->close();
            editor->setTables(LimitTables{});
            p.act(&MainActions::Limitlines1)->trigger();
            QCOMPARE(editor->editedTables().valueOr(LimitTables{}), filterMask());
            // Another mode has no verdict until it is swept.
            p.act(&MainActions::tbRef)->trigger();
            QCOMPARE(p.limitText(), QString());
            QVERIFY(!p.analysis().lastVerdict());
            p.act(&MainActions::tbTra)->trigger();
            QVERIFY(p.sweep());
            QVERIFY(p.limitText().startsWith(QStringLiteral("FAIL")));

            // Not tested: no verdict and no lines.
            LimitTables off = filterMask();
            off.test = false;
            p.analysis().applyLimits(off);
            QCOMPARE(p.limitText(), QString());
            p.analysis().applyLimits(filterMask());
            QVERIFY(p.main().SaveSetup());
        }
        // The tables are kept for the next start, which tests its first sweep against them.
        Program again(QStringLiteral("filter:10.7,0.5"), keep.path());
        QCOMPARE(again.analysis().limitTables(), filterMask());
        QCOMPARE(again.analysis().frmLimitLines()->editedTables().valueOr(LimitTables{}), filterMask());
        again.act(&MainActions::tbTra)->trigger();
        again.enterRange(9, 12.5, 700);
        QVERIFY(again.sweep());
        QCOMPARE(again.limitText(), QStringLiteral("PASS"));
    }

    void theFiltersMinusThreeDecibelPointsCentreAndQ() {
        Program p(QStringLiteral("filter:10.7,0.5"));
        p.act(&MainActions::tbTra)->trigger();
        p.enterRange(9, 12.5, 700);
        QVERIFY(p.sweep());
        p.chart().Showmarkercalculations1Click();
        TfrmMarkerT* window = p.chart().frmMarkerT();
        QVERIFY(window->isVisible());
        window->pages()->showPage(2);  // the markers 3 and 4
        QTest::mouseClick(window->searchBar()->btnBandwidth(), Qt::LeftButton);
        const MarkType& markers = p.session().Markers;
        const double lower = markers.f[2];
        const double upper = markers.f[3];
        QVERIFY(markers.InUse[2] && markers.InUse[3]);
        QVERIFY2(std::fabs((upper - lower) - 0.5) < 0.5 * 0.02, qPrintable(QString::number(upper - lower, 'f', 6)));
        QVERIFY2(std::fabs((upper + lower) / 2 - 10.7) < 10.7 * 0.002,
                 qPrintable(QString::number((upper + lower) / 2)));
        const QString readout = window->searchBar()->readout();
        QVERIFY2(readout.startsWith(QStringLiteral("-3.0 dB: ")), qPrintable(readout));
        QVERIFY(readout.contains(QStringLiteral("Q 2")));  // about 21
        // The marker window's delta shows the bandwidth.
        QCOMPARE(window->pages()->deltaField(2, QStringLiteral("f"))->text(),
                 QLocale().toString(upper - lower, 'f', 6));
        // "To maximum" of the loss puts the page's first marker on the passband's peak.
        QTest::mouseClick(window->searchBar()->btnToMaximum(), Qt::LeftButton);
        QVERIFY(markers.f[2] > lower && markers.f[2] < upper);
        QVERIFY(window->searchBar()->readout().startsWith(QStringLiteral("Marker 3: maximum of Transmission Loss")));
    }

    void theAntennasSwrBandAndMinimumAreWhereTheCliFindsThem() {
        Program p(QStringLiteral("antenna:14.2"));
        p.act(&MainActions::puSWR)->trigger();  // the SWR curve shown beside the mode's return loss and phase
        QVERIFY(p.act(&MainActions::puSWR)->isChecked());
        p.enterRange(12, 16.5, 900);
        p.setNoise(0);  // as the command-line tool's run below
        QVERIFY(p.sweep());
        QJsonObject json;
        std::vector<double> swr;
        QVERIFY(p.cliSweep(QStringLiteral("antenna:14.2"), &json, &swr));

        // The SWR <= 2 band in the tool's data: from its lowest point outwards to the first point above 2
        // on each side, the crossing interpolated linearly between that point and its neighbour.
        const MeasDataType& m = p.session().MeasData;
        size_t low = 0;
        for (size_t i = 0; i < swr.size(); ++i)
            if (swr[i] < swr[low]) low = i;
        size_t a = low, b = low;
        while (a > 0 && swr[a - 1] <= 2) --a;
        while (b + 1 < swr.size() && swr[b + 1] <= 2) ++b;
        QVERIFY(a > 0 && b + 1 < swr.size());
        const auto crossing = [&](size_t outside, size_t inside) {
            return m.Freq[inside] +
                   (2 - swr[inside]) / (swr[outside] - swr[inside]) * (m.Freq[outside] - m.Freq[inside]);
        };
        const double cliLower = crossing(a - 1, a);
        const double cliUpper = crossing(b + 1, b);

        TfrmMarker* window = p.chart().frmMarker();
        p.chart().Showmarkercalculations1Click();
        QTest::mouseClick(window->searchBar()->btnBandwidth(), Qt::LeftButton);
        const MarkType& markers = p.session().Markers;
        // The markers hold their frequencies with six decimals.
        QVERIFY2(std::fabs(markers.f[0] - cliLower) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(markers.f[0]).arg(cliLower)));
        QVERIFY2(std::fabs(markers.f[1] - cliUpper) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(markers.f[1]).arg(cliUpper)));
        QVERIFY(window->searchBar()->readout().startsWith(QStringLiteral("SWR <= 2.00: ")));

        // "To minimum" from the chart's popup, opened over the SWR curve: on the tool's minimum point.
        chart::RChart* rc = p.chart().rc();
        const int i = static_cast<int>(low);
        const QPointF over = rc->toPixel(SWRLayer, m.Freq[i], v(m.SWR[i]));
        emit rc->customContextMenuRequested(over.toPoint());
        if (QMenu* popup = p.main().menu(QStringLiteral("puCart"))) popup->close();
        QVERIFY(p.act(&MainActions::MarkerToMinimum1)->isVisible());
        p.act(&MainActions::MarkerToMinimum1)->trigger();
        const double cliMinimum =
            json.value(QStringLiteral("minSWR")).toObject().value(QStringLiteral("freq")).toDouble();
        QVERIFY2(std::fabs(markers.f[0] - cliMinimum) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(markers.f[0]).arg(cliMinimum)));
        QCOMPARE(p.session().MeasData.Freq[low], cliMinimum);  // the same point in both
        QCOMPARE(window->searchBar()->curve(), 0);             // the curve under the cursor, SWR
        QVERIFY(std::fabs(markers.SWR[0] -
                          json.value(QStringLiteral("minSWR")).toObject().value(QStringLiteral("swr")).toDouble()) <
                0.006);
        // A ceiling the antenna never comes down to says so.
        window->searchBar()->setLevel(1.05);
        QTest::mouseClick(window->searchBar()->btnBandwidth(), Qt::LeftButton);
        QCOMPARE(
            window->searchBar()->readout(),
            QStringLiteral("The SWR does not come down to %1 in this sweep.").arg(QLocale().toString(1.05, 'f', 2)));
    }
};

QTEST_MAIN(AnalysisAppTest)
#include "analysis_app_test.moc"

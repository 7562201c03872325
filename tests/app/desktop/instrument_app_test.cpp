// The instrument displays as a user meets them: the whole program (GuiApp) on the simulated
// instrument over its pseudo-terminal, with corvane-cli run on the same simulated device and the
// calibration set the program measured, as the reference for what the views must show.
//  - the single-frequency view at the point nearest 14.2 MHz, at the slider's ends, and its slider
//    following the step count;
//  - the antenna tune window after a sweep, and with continuous sweeping while the antenna is
//    switched to another resonance;
//  - the field strength meter on a through and on open ports;
//  - the view buttons and View menu check marks showing the view on screen.
// The pictures for the manual (docs/single-frequency.png, docs/antenna-tune.png) are taken here.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "calibration/correction.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/min_swr.h"
#include "display/smith_readout.h"
#include "link/sweep_cycle.h"
#include "support/fake_main_actions.h"
#include "ui/display/dot_matrix_widget.h"
#include "ui/display/frm_tune.h"
#include "ui/display/meter_widget.h"
#include "ui/display/num_label_widget.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/single_freq_panel.h"
#include "ui/setup/frm_num_entry.h"

using namespace corvane;

namespace {

const QString kCli = QStringLiteral(CORVANE_BIN_DIR "/corvane-cli");
constexpr int kProcessLimitMs = 120000;  // a guard against a hung process, not a timing requirement
constexpr int kSweepLimitMs = 15000;

// What corvane-cli reports of one reflection sweep: per point the frequency, SWR and |Z| of its
// CSV export, and the minimum SWR with its frequency from its JSON line.
struct CliSweep {
    std::vector<double> freq;
    std::vector<double> swr;
    std::vector<double> z;
    double minSwr = 0;
    double minSwrFreq = 0;
};

// The program on the simulated antenna, its window shown.
struct RunningProgram {
    QTemporaryDir dir;
    RecordingMessages messages;
    std::unique_ptr<GuiApp> app;

    explicit RunningProgram(const QString& device = QStringLiteral("antenna:14.2")) {
        GuiOptions o;
        o.dataDir = dir.path();
        o.simulate = true;
        o.simulatedDevice = device;
        app = std::make_unique<GuiApp>(o, &messages);
        QString error;
        if (!app->start(&error)) qWarning() << error;
        main().resize(1000, 700);
        main().show();
    }
    TfrmMain& main() { return *app->mainWindow(); }
    Session& session() { return app->session(); }
    QAction* act(MainActionMember command) { return main().actions().*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) {
        QAction* a = corvane::testing::commandNamed(main().actions(), name);
        return a ? a : main().findChild<QAction*>(QString::fromLatin1(name));
    }
    SingleFreqPanel* panel() { return main().findChild<SingleFreqPanel*>(QStringLiteral("pnlSingleFreq")); }
    QSlider* slider() { return panel()->tbMFJ(); }
    TfrmTune* tune() { return main().findChild<TfrmTune*>(QStringLiteral("frmTune")); }
    MeterWidget* fsm() { return main().findChild<MeterWidget*>(QStringLiteral("mFSM")); }

    bool sweep() {
        QSignalSpy done(app->sweepCycle(), &SweepCycle::sweepCompleted);
        act(&MainActions::Singlesweep1)->trigger();
        return done.wait(kSweepLimitMs);
    }
    // Connects a device with the Simulator menu, as a user plugs it in.
    bool connectDevice(const QString& caption) {
        QMenu* menu = main().findChild<QMenu*>(QStringLiteral("mnuSimulator"));
        if (!menu) return false;
        for (QAction* a : menu->actions())
            if (a->text() == caption) {
                a->trigger();
                return a->isChecked();
            }
        return false;
    }
    // corvane-cli on the same simulated device, with the calibration set this program measured.
    bool cliSweep(const QString& device, CliSweep* out) {
        const Session& s = session();
        const QString csv = dir.filePath(QStringLiteral("cli.csv"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(kCli, {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--simulate=") + device,
                       QStringLiteral("sweep"), QStringLiteral("--start"),
                       QString::number(static_cast<double>(s.SweepStart), 'g', 17), QStringLiteral("--stop"),
                       QString::number(static_cast<double>(s.SweepStop), 'g', 17), QStringLiteral("--steps"),
                       QString::number(s.StepsToScan), QStringLiteral("--csv"), csv, QStringLiteral("--json")});
        if (!p.waitForFinished(kProcessLimitMs) || p.exitCode() != 0) {
            qWarning() << p.readAllStandardError();
            return false;
        }
        const QJsonObject json = QJsonDocument::fromJson(p.readAllStandardOutput().trimmed()).object();
        out->minSwr = json.value(QStringLiteral("minSWR")).toObject().value(QStringLiteral("swr")).toDouble();
        out->minSwrFreq = json.value(QStringLiteral("minSWR")).toObject().value(QStringLiteral("freq")).toDouble();
        QFile file(csv);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QList<QByteArray> lines = file.readAll().split('\n');
        const char separator = lines[0].contains(';') ? ';' : ',';
        const QList<QByteArray> header = lines[0].trimmed().split(separator);
        const auto freqColumn = header.indexOf("Freq");
        const auto swrColumn = header.indexOf("SWR");
        const auto zColumn = header.indexOf("Z");
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> cells = lines[i].trimmed().split(separator);
            if (cells.size() != header.size()) continue;
            out->freq.push_back(cells[freqColumn].toDouble());
            out->swr.push_back(cells[swrColumn].toDouble());
            out->z.push_back(cells[zColumn].toDouble());
        }
        return static_cast<int>(out->freq.size()) == s.StepsToScan + 1;
    }
};

// The numbers of a dot-matrix line, in order ("F: 14.259 MHz SWR: 1.3:1" gives 14.259, 1.3, 1).
std::vector<double> numbersIn(const QString& line) {
    std::vector<double> out;
    static const QRegularExpression number(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
    for (auto it = number.globalMatch(line); it.hasNext();) out.push_back(it.next().captured().toDouble());
    return out;
}

int nearestPoint(const Session& s, double fMHz) {
    int best = 0;
    for (int i = 0; i <= s.StepsToScan; ++i)
        if (std::abs(s.MeasData.Freq[size_t(i)] - fMHz) < std::abs(s.MeasData.Freq[size_t(best)] - fMHz)) best = i;
    return best;
}

// The one view on screen carries the check mark and has its button down, the others not.
void expectView(TfrmMain& main, const QString& view) {
    QCOMPARE(main.currentView(), view);
    const struct {
        const char* panel;
        const char* button;
        const char* item;
    } views[] = {{"cartesian", "tbCartesian", "Cartesian1"},
                 {"smith", "tbSmith", "Smith1"},
                 {"single", "tbSingleFreqView", "Singlefrequency1"},
                 {"fsm", "tbFSM", "FSM1"}};
    for (const auto& v : views) {
        const bool on = view == QLatin1String(v.panel);
        QVERIFY2(corvane::testing::commandNamed(main.actions(), v.button)->isChecked() == on, v.button);
        QVERIFY2(corvane::testing::commandNamed(main.actions(), v.item)->isChecked() == on, v.item);
    }
}

QString docsDir() {
    const QString dir = QStringLiteral(CORVANE_DOCS_DIR);
    QDir().mkpath(dir);
    return dir;
}

}  // namespace

class InstrumentAppTest : public QObject {
    Q_OBJECT

private slots:
    void theSingleFrequencyViewShowsWhatTheCliReports() {
        RunningProgram p;
        QVERIFY(p.sweep());
        p.act(&MainActions::tbSingleFreqView)->trigger();
        QCOMPARE(p.main().currentView(), QStringLiteral("single"));
        const Session& s = p.session();
        QCOMPARE(p.slider()->maximum(), s.StepsToScan);
        QCOMPARE(p.slider()->value(), s.StepsToScan / 2);

        CliSweep cli;
        QVERIFY(p.cliSweep(QStringLiteral("antenna:14.2"), &cli));
        // The point nearest 14.2 MHz: its frequency exactly, SWR and |Z| to the digit shown (the two
        // runs differ only by the instrument's noise).
        const int at = nearestPoint(s, 14.2);
        p.slider()->setValue(at);
        const std::vector<double> line1 = numbersIn(p.panel()->rlLine1()->text());
        const std::vector<double> line2 = numbersIn(p.panel()->rlLine2()->text());
        QCOMPARE(line1.size(), size_t(3));
        QCOMPARE(line2.size(), size_t(1));
        QCOMPARE(p.panel()->rlLine1()->text().section(QLatin1Char(' '), 1, 1),
                 formatFixed(cli.freq[size_t(at)], 3, QLocale()));
        QVERIFY2(std::abs(line1[1] - cli.swr[size_t(at)]) <= 0.06, qPrintable(p.panel()->rlLine1()->text()));
        QVERIFY2(std::abs(line2[0] - cli.z[size_t(at)]) <= 0.1, qPrintable(p.panel()->rlLine2()->text()));
        QVERIFY(std::abs(p.panel()->mSWR2()->value() - cli.swr[size_t(at)]) < 0.01);
        QVERIFY(std::abs(p.panel()->mrImp()->value() - cli.z[size_t(at)]) < 0.05);
        QVERIFY(p.panel()->mSWR2()->value() < 2);  // the antenna is near resonance there
        QCOMPARE(p.main().statusPanel(0)->text(), formatFixed(cli.freq[size_t(at)], 3, QLocale()) + "MHz");

        // The picture for the manual, then one at a small size to look at.
        p.main().grab().save(docsDir() + QStringLiteral("/single-frequency.png"));

        // The slider's ends are the first and the last point of the sweep.
        for (const int end : {0, s.StepsToScan}) {
            p.slider()->setValue(end == 0 ? p.slider()->minimum() : p.slider()->maximum());
            QCOMPARE(p.slider()->value(), end);
            QCOMPARE(p.panel()->rlLine1()->text().section(QLatin1Char(' '), 1, 1),
                     formatFixed(cli.freq[size_t(end)], 3, QLocale()));
            QCOMPARE(p.panel()->rlLine1()->text().section(QLatin1Char(' '), 4, 4),
                     formatFixed(s.MeasData.SWR[size_t(end)], 1, QLocale()) + ":1");
        }
        QCOMPARE(cli.freq.front(), 0.01);
        p.main().resize(820, 520);
        QVERIFY(p.main().grab().save(
            QDir(QStringLiteral(CORVANE_BUILD_SCREENSHOTS)).filePath("single-frequency-small.png")));
    }

    void theSliderFollowsTheStepCount() {
        RunningProgram p;
        QCOMPARE(p.slider()->maximum(), 800);
        p.act(&MainActions::Enterfrequencyandsteps1)->trigger();
        auto* entry = p.main().findChild<TfrmNumEntry*>();
        QVERIFY(entry && entry->isVisible());
        auto* steps = entry->findChild<QLineEdit*>(QStringLiteral("nioSteps"));
        QTest::keyClicks(steps, QStringLiteral("500"));
        QTest::keyClick(steps, Qt::Key_Return);
        entry->btnUseClick();
        QCOMPARE(p.session().StepsToScan, 500);
        QCOMPARE(p.slider()->maximum(), 500);
        // The extender switch sets its own step count, both ways.
        p.act(&MainActions::tbFreqExtender)->trigger();
        QCOMPARE(p.slider()->maximum(), 800);
        p.act(&MainActions::Enterfrequencyandsteps1)->trigger();
        steps->clear();
        QTest::keyClicks(steps, QStringLiteral("640"));
        QTest::keyClick(steps, Qt::Key_Return);
        entry->btnUseClick();
        QCOMPARE(p.slider()->maximum(), 640);
        p.act(&MainActions::tbFreqExtender)->trigger();
        QVERIFY(!p.session().Extender);
        QCOMPARE(p.slider()->maximum(), 800);

        // A count typed and not committed is the step count too: the view takes it when entered.
        QVERIFY(p.sweep());
        p.act(&MainActions::Enterfrequencyandsteps1)->trigger();
        steps->clear();
        QTest::keyClicks(steps, QStringLiteral("250"));
        QTest::keyClick(steps, Qt::Key_Return);
        entry->btnCloseClick();
        QCOMPARE(p.session().StepsToScan, 250);
        p.act(&MainActions::tbSingleFreqView)->trigger();
        QCOMPARE(p.slider()->maximum(), 250);
        QCOMPARE(p.slider()->value(), 125);
    }

    void theTuneWindowShowsTheCliMinimumAndFollowsTheAntenna() {
        RunningProgram p;
        p.act(&MainActions::Antennatuning1)->trigger();
        QVERIFY(p.tune()->isVisible());
        QVERIFY(p.session().MinSWR);
        p.tune()->cbColorInd()->setChecked(true);
        p.act(&MainActions::puSWR)->trigger();
        QVERIFY(p.sweep());

        CliSweep cli;
        QVERIFY(p.cliSweep(QStringLiteral("antenna:14.2"), &cli));
        QVERIFY(p.tune()->nlMinSWR()->value());
        QCOMPARE(*p.tune()->nlFreq()->value(), cli.minSwrFreq);
        QVERIFY2(std::abs(*p.tune()->nlMinSWR()->value() - cli.minSwr) < 0.01,
                 qPrintable(p.tune()->nlMinSWR()->valueText()));
        QVERIFY(std::abs(p.tune()->nlMinSWR()->valueText().toDouble() - cli.minSwr) <= 0.015);
        QCOMPARE(p.tune()->nlFreq()->valueText(), formatFixed(cli.minSwrFreq, 3, QLocale()));
        QCOMPARE(*p.tune()->nlMinSWR()->valueBackground(), QColor(0, 255, 0));  // about 1.3: lime
        // The minimum's frequency is marked on the chart, once.
        int marks = 0;
        for (const chart::ChartItem& item : p.main().findChild<chart::RChart*>(QStringLiteral("rc"))->model().items())
            if (item.itemClass == kMinSwrMarkClass) {
                ++marks;
                QCOMPARE(item.points.front().x(), cli.minSwrFreq);
            }
        QCOMPARE(marks, 1);
        QVERIFY(
            p.main().grab().save(QDir(QStringLiteral(CORVANE_BUILD_SCREENSHOTS)).filePath("antenna-tune-chart.png")));
        p.tune()->resize(400, 190);
        QVERIFY(p.tune()->grab().save(docsDir() + QStringLiteral("/antenna-tune.png")));

        // Continuous sweeping, and the antenna trimmed to another band meanwhile.
        QSignalSpy sweeps(p.app->sweepCycle(), &SweepCycle::sweepCompleted);
        p.act(&MainActions::tbRun)->trigger();
        QVERIFY(sweeps.wait(kSweepLimitMs));
        QVERIFY(p.connectDevice(QStringLiteral("Antenna 7.1 MHz")));
        // The minimum the window shows after each sweep since the switch: the sweep in flight at the
        // switch may still see the old band, the one after it the new band.
        std::vector<double> shownAfterSwitch;
        const QMetaObject::Connection watch =
            QObject::connect(p.app->sweepCycle(), &SweepCycle::sweepCompleted, p.tune(),
                             [&] { shownAfterSwitch.push_back(p.tune()->nlFreq()->value().value_or(0)); });
        QTRY_VERIFY_WITH_TIMEOUT(shownAfterSwitch.size() >= 2, 3 * kSweepLimitMs);
        QObject::disconnect(watch);
        QVERIFY2(std::abs(shownAfterSwitch[1] - 7.1) < 0.3, qPrintable(QString::number(shownAfterSwitch[1])));
        QVERIFY(std::abs(p.tune()->nlFreq()->value().value_or(0) - 7.1) < 0.3);
        QVERIFY(*p.tune()->nlMinSWR()->value() < 2);
        p.act(&MainActions::tbRun)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(p.app->sweepCycle()->phase() == SweepCycle::Phase::Idle, kSweepLimitMs);
        // Closed, the window no longer searches.
        p.tune()->close();
        QVERIFY(!p.session().MinSWR);
    }

    void theFieldStrengthMeterTellsAThroughFromOpenPorts() {
        RunningProgram p(QStringLiteral("through"));
        p.act(&MainActions::tbTra)->trigger();
        QVERIFY(p.main().isTransmissionMode());
        p.act(&MainActions::tbFSM)->trigger();
        QCOMPARE(p.main().currentView(), QStringLiteral("fsm"));

        QVERIFY(p.sweep());
        const double through = p.fsm()->value();
        // The meter shows the mean magnitude of the raw readings over 50, as the sweep holds them.
        QCOMPARE(through, static_cast<double>(fieldStrengthOf(p.session().MeasData, p.session().StepsToScan)));
        QCOMPARE(p.fsm()->needleAngle(), kMeterHalfSweep);  // far above the scale: pinned at full scale
        QVERIFY(p.connectDevice(QStringLiteral("&Isolation (ports open)")));
        QVERIFY(p.sweep());
        const double open = p.fsm()->value();
        QCOMPARE(open, static_cast<double>(fieldStrengthOf(p.session().MeasData, p.session().StepsToScan)));
        QVERIFY2(through > 10 * open && through > 10 && open < 1,
                 qPrintable(QStringLiteral("%1 %2").arg(through).arg(open)));
        QVERIFY(p.fsm()->needleAngle() < -kMeterHalfSweep + 10);  // near rest
    }

    void theViewOnScreenCarriesTheCheckMark() {
        RunningProgram p;
        TfrmMain& m = p.main();
        expectView(m, QStringLiteral("cartesian"));
        p.act(&MainActions::Smith1)->trigger();
        expectView(m, QStringLiteral("smith"));
        p.act(&MainActions::Smith1)->trigger();  // switched off from the menu: the chart again
        expectView(m, QStringLiteral("cartesian"));
        p.act(&MainActions::tbSmith)->trigger();
        expectView(m, QStringLiteral("smith"));
        p.act(&MainActions::Cartesian1)->trigger();
        expectView(m, QStringLiteral("cartesian"));
        p.act(&MainActions::Cartesian1)->trigger();  // the chart cannot be switched off
        expectView(m, QStringLiteral("cartesian"));
        p.act(&MainActions::tbSingleFreqView)->trigger();  // before a sweep: refused
        QCOMPARE(p.messages.shown.last(),
                 QStringLiteral("This view is not available, please make at least one measurement first!"));
        expectView(m, QStringLiteral("cartesian"));

        QVERIFY(p.sweep());
        p.act(&MainActions::Singlefrequency1)->trigger();
        expectView(m, QStringLiteral("single"));
        p.act(&MainActions::tbSmith)->trigger();
        expectView(m, QStringLiteral("smith"));
        p.act(&MainActions::tbSingleFreqView)->trigger();
        expectView(m, QStringLiteral("single"));
        p.act(&MainActions::tbTra)->trigger();  // a mode switch brings the chart
        expectView(m, QStringLiteral("cartesian"));
        QVERIFY(!p.act(&MainActions::tbSingleFreqView)->isEnabled());
        p.act(&MainActions::FSM1)->trigger();
        expectView(m, QStringLiteral("fsm"));
        p.act(&MainActions::tbRef)->trigger();
        expectView(m, QStringLiteral("cartesian"));
        QVERIFY(!p.act(&MainActions::tbFSM)->isEnabled() && !p.act(&MainActions::FSM1)->isEnabled());
        p.act(&MainActions::Singlefrequency1)->trigger();
        p.act(&MainActions::Singlefrequency1)->trigger();
        expectView(m, QStringLiteral("cartesian"));
    }

    void defaultSettingsRestoreTheMetersRanges() {
        RunningProgram p;
        MeterWidget* swr = p.panel()->mSWR2();
        MeterWidget* imp = p.panel()->mrImp();
        p.main().findChild<QAction*>(QStringLiteral("N1011"))->trigger();
        p.main().findChild<QAction*>(QStringLiteral("N2000ohm1"))->trigger();
        QCOMPARE(swr->maxValue(), 10.0);
        QCOMPARE(imp->maxValue(), 2000.0);
        QVERIFY(p.act(&MainActions::Defaultsettings1)->isVisible());
        p.act(&MainActions::Defaultsettings1)->trigger();
        QCOMPARE(swr->maxValue(), 30.0);
        QCOMPARE(imp->maxValue(), 500.0);
        QVERIFY(!p.main().findChild<QAction*>(QStringLiteral("N1011"))->isChecked());
    }
};

QTEST_MAIN(InstrumentAppTest)
#include "instrument_app_test.moc"

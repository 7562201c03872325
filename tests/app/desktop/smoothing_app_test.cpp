// "Smoothing data" in the whole program on the simulated antenna:
//  - the button, the Tools menu item, the Smith chart's "Smooth" and the window's close follow the
//    two states (off: closed, factor 0, button up; on: shown), the item's mark changing only with the
//    two toggles; 21 is refused;
//  - factor 0 leaves the corrected sweep bit for bit as it is without the window;
//  - factor 3 with the noise raised lowers the point-to-point scatter of |Γ| at least twofold, and on
//    the noise-free antenna leaves the SWR minimum on its step; what is derived from the sweep (SWR)
//    and the Touchstone file come from the smoothed values, and the file says it is smoothed.
// CORVANE_SHOTS_DIR, when set, receives a picture of the window.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "app/desktop/gui_smoothing_feature.h"
#include "app/desktop/gui_touchstone_feature.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/session.h"
#include "files/two_port_procedure.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "sim/pty_simulator.h"
#include "support/fake_main_actions.h"
#include "tools/smoothing.h"
#include "ui/files/frm_s1p.h"
#include "ui/files/frm_s2p.h"
#include "ui/link/num_io_widget.h"
#include "ui/setup/frm_num_entry.h"
#include "ui/tools/frm_smooth.h"

using namespace corvane;

namespace {

double v(Extended x) { return static_cast<double>(x); }

struct Program {
    QTemporaryDir dir;
    RecordingMessages messages;
    RecordingFileDialogs dialogs;
    std::unique_ptr<testing::ProgramOnManualClock> program;

    explicit Program(const QString& device = QStringLiteral("antenna:14.2")) {
        program = std::make_unique<testing::ProgramOnManualClock>(
            testing::ProgramOnManualClock::optionsFor(dir.path(), true, device), messages, &dialogs);
        if (!app().mainWindow() || !program->drive) qFatal("the program did not start");
        main().resize(1000, 700);
        main().show();
        messages.clear();
    }
    GuiApp& app() { return *program->app; }
    TfrmMain& main() { return *app().mainWindow(); }
    Session& session() { return app().session(); }
    QAction* act(const char* name) { return corvane::testing::commandNamed(main().actions(), name); }
    TfrmSmooth& window() { return *app().smoothingFeature()->frmSmooth(); }
    bool sweep() {
        QSignalSpy done(app().sweepCycle(), &SweepCycle::sweepCompleted);
        act("Singlesweep1")->trigger();
        return program->drive->runUntil([&] { return done.count() > 0; });
    }
    // "&Enter frequency and steps": start, stop and steps typed, then "&Use".
    void enterRange(double start, double stop, int steps) {
        act("Enterfrequencyandsteps1")->trigger();
        auto& entry = *main().findChild<TfrmNumEntry*>();
        for (const auto& [name, value] :
             {std::pair{"nioStart", QLocale().toString(start)}, std::pair{"nioStop", QLocale().toString(stop)},
              std::pair{"nioSteps", QString::number(steps)}}) {
            auto* field = entry.findChild<QLineEdit*>(QString::fromLatin1(name));
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, value);
            QTest::keyClick(field, Qt::Key_Tab);
        }
        entry.btnUseClick();
    }
    void type(const QString& text) {
        NumIOWidget* field = window().nioSmooth();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    double scatterOfMagnitude() {
        const MeasDataType& m = session().MeasData;
        double sum = 0;
        for (int i = 0; i < session().StepsToScan; ++i) {
            const double a = std::hypot(v(m.RhoReIm[0][i]), v(m.RhoReIm[1][i]));
            const double b = std::hypot(v(m.RhoReIm[0][i + 1]), v(m.RhoReIm[1][i + 1]));
            sum += (b - a) * (b - a);
        }
        return std::sqrt(sum / session().StepsToScan / 2);
    }
    int minimumSwrStep() {
        int best = 0;
        for (int i = 1; i <= session().StepsToScan; ++i)
            if (session().MeasData.SWR[i] < session().MeasData.SWR[best]) best = i;
        return best;
    }
    // The SWR minimum between steps: the parabola through the lowest point and its neighbours.
    double minimumSwrPosition() {
        const int i = minimumSwrStep();
        if (i == 0 || i == session().StepsToScan) return i;
        const double a = v(session().MeasData.SWR[i - 1]), b = v(session().MeasData.SWR[i]),
                     c = v(session().MeasData.SWR[i + 1]);
        return i + 0.5 * (a - c) / (a - 2 * b + c);
    }
    std::vector<Extended> gamma() {
        const MeasDataType& m = session().MeasData;
        std::vector<Extended> g;
        for (int i = 0; i <= session().StepsToScan; ++i) {
            g.push_back(m.RhoReIm[0][i]);
            g.push_back(m.RhoReIm[1][i]);
        }
        return g;
    }
};

}  // namespace

class SmoothingAppTest : public QObject {
    Q_OBJECT

private slots:
    void togglesFollowTheTwoStates() {
        Program p;
        QAction* button = p.act("tbSmooth");
        QAction* item = p.act("Smoothingdata1");
        QVERIFY(button->isVisible() && item->isVisible() && p.act("Smooth1")->isVisible());
        QCOMPARE(button->toolTip(), QStringLiteral("Adjustable smoothing of measured data"));
        TfrmSmooth& w = p.window();
        QCOMPARE(w.windowTitle(), QStringLiteral("Smoothing data"));

        // Button down: shown with factor 0; up: closed, and the item follows the button.
        button->trigger();
        QVERIFY(button->isChecked() && w.isVisible() && item->isChecked());
        QCOMPARE(w.factor(), 0);
        if (const QByteArray shots = qgetenv("CORVANE_SHOTS_DIR"); !shots.isEmpty())
            w.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/smoothing-window.png"));
        p.type(QStringLiteral("4"));
        QCOMPARE(p.app().smoothingFeature()->smoother().factor(), 4);
        button->trigger();
        QVERIFY(!button->isChecked() && !w.isVisible() && !item->isChecked());
        QCOMPARE(w.factor(), 0);
        QCOMPARE(p.app().smoothingFeature()->smoother().factor(), 0);

        // The menu item: its mark toggles, the button follows, the window opens.
        item->trigger();
        QVERIFY(item->isChecked() && button->isChecked() && w.isVisible());
        p.type(QStringLiteral("21"));  // outside 0 ... 20: refused, the factor stays
        QCOMPARE(p.messages.shown.size(), 1);
        QCOMPARE(w.factor(), 0);
        p.type(QStringLiteral("20"));
        QCOMPARE(p.app().smoothingFeature()->smoother().factor(), 20);
        // The close box: factor 0 and the button up; the item keeps its mark until the next toggle.
        w.close();
        QVERIFY(!w.isVisible() && !button->isChecked() && item->isChecked());
        QCOMPARE(p.app().smoothingFeature()->smoother().factor(), 0);
        item->trigger();
        QVERIFY(!item->isChecked() && !button->isChecked() && !w.isVisible());

        // From the Smith chart's menu: shown, button and item as they were.
        p.act("Smooth1")->trigger();
        QVERIFY(w.isVisible() && !button->isChecked() && !item->isChecked());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible() && !button->isChecked());
    }

    void factorZeroChangesNoBitAndThreeSmoothsEverythingDerived() {
        Program p;
        p.app().simulator()->instrument().setNoise(0);  // the same readings in every sweep
        p.enterRange(10, 20, 800);
        QVERIFY(p.sweep());
        const std::vector<Extended> plain = p.gamma();
        const double minimum = p.minimumSwrPosition();
        p.act("tbSmooth")->trigger();
        QVERIFY(p.sweep());
        const std::vector<Extended> zero = p.gamma();
        QCOMPARE(zero.size(), plain.size());
        // Every value equal (the 80 bits of each; the padding of a long double carries nothing).
        QVERIFY(zero == plain);

        // Noise-free, factor 3: the minimum moves by less than one step.
        p.type(QStringLiteral("3"));
        QVERIFY(p.sweep());
        QVERIFY2(std::fabs(p.minimumSwrPosition() - minimum) < 1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(minimum).arg(p.minimumSwrPosition())));

        // Noise raised: the scatter falls at least twofold.
        p.app().simulator()->instrument().setNoise(100);
        p.type(QStringLiteral("0"));
        QVERIFY(p.sweep());
        const double raw = p.scatterOfMagnitude();
        p.type(QStringLiteral("3"));
        QVERIFY(p.sweep());
        const double smoothed = p.scatterOfMagnitude();
        QVERIFY2(raw / smoothed >= 2, qPrintable(QStringLiteral("scatter %1 -> %2").arg(raw).arg(smoothed)));
        // What is derived from the sweep is derived from the smoothed Γ.
        const MeasDataType& m = p.session().MeasData;
        // (Around the resonance, where the SWR is not held at its ceiling.)
        const int low = p.minimumSwrStep();
        for (int i : {low - 40, low, low + 40}) {
            const double g = std::hypot(v(m.RhoReIm[0][i]), v(m.RhoReIm[1][i]));
            QVERIFY(std::fabs(v(m.SWR[i]) - (1 + g) / (1 - g)) < 1e-9);
        }

        // The Touchstone file holds the smoothed values and says so.
        const QString file = p.dir.path() + QStringLiteral("/smoothed.s1p");
        p.dialogs.answers = {file};
        p.act("tbS1P")->trigger();
        p.main().findChild<TfrmS1p*>()->btnS11RIClick();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines[8].trimmed(), QByteArray("!Smoothed: centred moving average of 7 points (smoothing factor 3)"));
        const QList<QByteArray> first = lines[9].simplified().split(' ');
        QCOMPARE(first.size(), 3);
        QVERIFY(std::fabs(first[1].toDouble() - v(m.RhoReIm[0][0])) < 1e-8);
        QVERIFY(std::fabs(first[2].toDouble() - v(m.RhoReIm[1][0])) < 1e-8);

        // Back to 0: the next file has no such line.
        p.type(QStringLiteral("0"));
        QVERIFY(p.sweep());
        const QString plainFile = p.dir.path() + QStringLiteral("/plain.s1p");
        p.dialogs.answers = {plainFile};
        p.main().findChild<TfrmS1p*>()->btnS11RIClick();
        QFile g(plainFile);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QVERIFY(!g.readAll().contains("Smoothed"));
    }

    void aTwoPortFileNotesTheSmoothingOfEachPass() {
        Program p(QStringLiteral("attmis:6,25,100"));
        p.enterRange(1, 150, 150);
        p.act("tbSmooth")->trigger();
        p.type(QStringLiteral("2"));
        p.act("tbS2P")->trigger();
        auto* w = p.main().findChild<TfrmS2p*>();
        w->btnGetS11_S21()->click();
        QVERIFY(p.program->drive->runUntil(
            [&] { return w->procedure().state() == TwoPortProcedure::State::FirstPassDone; }));
        p.type(QStringLiteral("0"));
        w->btnGetS22_S12()->click();
        QVERIFY(p.program->drive->runUntil(
            [&] { return w->procedure().state() == TwoPortProcedure::State::SecondPassDone; }));
        const QString file = p.dir.path() + QStringLiteral("/dut.s2p");
        p.dialogs.answers = {file};
        w->saveButton()->click();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines[8].trimmed(),
                 QByteArray("!S11, S21: Smoothed: centred moving average of 5 points (smoothing factor 2)"));
        QVERIFY(!lines[9].startsWith('!') || !lines[9].contains("Smoothed"));
    }
};

QTEST_MAIN(SmoothingAppTest)
#include "smoothing_app_test.moc"

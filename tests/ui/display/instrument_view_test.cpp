// The instrument views on the offscreen platform with a stand-in for the main window: the
// single-frequency view and its slider, the meters' range menus, the field strength view, and the
// antenna tune window. Pictures of the panels and the tune window, at their default and a small size,
// go to the screenshot folder.

#include "ui/display/instrument_view.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QtTest>
#include <map>
#include <memory>

#include "core/messages.h"
#include "core/session.h"
#include "display/min_swr.h"
#include "display/single_freq_readout.h"
#include "support/fake_main_actions.h"
#include "ui/display/dot_matrix_widget.h"
#include "ui/display/frm_tune.h"
#include "ui/display/meter_widget.h"
#include "ui/display/num_label_widget.h"
#include "ui/display/single_freq_panel.h"

using namespace corvane;

namespace {

// The main window as the instrument views see it: the view buttons in one exclusive group, the
// menu items, the range menus, nine status panels and a central area of named panels.
class FakeInstrumentHost : public InstrumentViewHost {
public:
    // The lookup passed to fakeMainActions() at the end reads m_actions, so the actions have to be
    // made before that call. Actions, menus and labels get the window as their Qt parent and are
    // deleted with it, which is why the maps and the vector can hold plain pointers.
    FakeInstrumentHost() : m_window(std::make_unique<QWidget>()) {
        m_window->resize(1000, 700);
        // A QActionGroup is exclusive by default: checking one of these four unchecks the one
        // checked before, and triggering a checked one does not uncheck it.
        auto* group = new QActionGroup(m_window.get());
        for (const char* name : {"tbCartesian", "tbSmith", "tbSingleFreqView", "tbFSM"})
            group->addAction(make(name, true));
        // These two are checkable but stay out of the group, so triggering a ticked one unticks
        // it. The tests use that to leave a view from the menu.
        for (const char* name : {"Singlefrequency1", "FSM1"}) make(name, true);
        for (const char* name :
             {"tbSWRInst", "tbImpInst", "SWRinstrument1", "Impinstrument1", "tbTune", "Antennatuning1"})
            make(name, false);
        // The start state has to agree with `shown`, which begins as "cartesian".
        m_actions["tbCartesian"]->setChecked(true);
        for (const char* name : {"puSWRm", "puImpm"}) {
            auto* m = new QMenu(m_window.get());
            m->setObjectName(QString::fromLatin1(name));
            m_menus[name] = m;
        }
        for (int i = 0; i < 9; ++i) m_panels.push_back(new QLabel(m_window.get()));
        // A name that was never made gives null here. find() is used because operator[] would add
        // an empty entry for each unknown name.
        m_typed = testing::fakeMainActions(m_window.get(), [this](const std::string& n) {
            auto it = m_actions.find(n);
            return it == m_actions.end() ? nullptr : it->second;
        });
    }

    const MainActions& actions() const override { return m_typed; }
    QMenu* menu(const QString& name) const override {
        auto it = m_menus.find(name.toStdString());
        return it == m_menus.end() ? nullptr : it->second;
    }
    QLabel* statusPanel(int index) const override {
        return index >= 0 && index < 9 ? m_panels[static_cast<size_t>(index)] : nullptr;
    }
    bool isReflectionMode() const override { return reflection; }
    bool isTransmissionMode() const override { return !reflection; }
    Messages& messages() override { return recorded; }
    QWidget* window() const override { return m_window.get(); }
    // Reparenting hands the panel to the window, which deletes it if it still exists when the host
    // goes.
    void addPanel(const QString& name, QWidget* panel) override {
        panel->setParent(m_window.get());
        m_named[name] = panel;
    }
    // Only the name is recorded and no widget is raised, so tests compare `shown` and not what is
    // visible.
    void showPanel(const QString& name) override { shown = name; }
    QString currentPanel() const override { return shown; }
    // Checking the chart button also unchecks the other view buttons through the exclusive group.
    // Both the button and the name must change, as tests look at each of them.
    void showCartesian() override {
        m_actions.at("tbCartesian")->setChecked(true);
        shown = QStringLiteral("cartesian");
    }
    // Frequencies are kept in call order, so a test can see how often the chart was marked as well
    // as where.
    void markMinSwrOnChart(double fMHz) override { marks.push_back(fMHz); }
    QWidget* buttonFor(QAction*) const override { return nullptr; }

    // No range check, unlike statusPanel(): i must be 0 to 8.
    QString panel(int i) const { return m_panels[static_cast<size_t>(i)]->text(); }
    QAction* act(MainActionMember command) const { return m_typed.*command; }
    // The same by name, for tables of names; items that features add are found too.
    QAction* act(const char* name) const {
        QAction* a = corvane::testing::commandNamed(m_typed, name);
        return a ? a : nullptr;
    }

    // One flag stands for both modes, as isTransmissionMode() returns its opposite. The tests flip
    // it directly, and nothing is signalled to the view when they do.
    bool reflection = true;
    QString shown = QStringLiteral("cartesian");
    RecordingMessages recorded;
    std::vector<double> marks;

private:
    QAction* make(const char* name, bool checkable) {
        auto* a = new QAction(QString::fromLatin1(name), m_window.get());
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(checkable);
        // Made hidden, so that commandsAreShownOnceInstalled() can tell that install() is what
        // shows them.
        a->setVisible(false);
        m_actions[name] = a;
        return a;
    }

    std::unique_ptr<QWidget> m_window;
    std::map<std::string, QAction*> m_actions;
    MainActions m_typed;
    std::map<std::string, QMenu*> m_menus;
    std::vector<QLabel*> m_panels;
    std::map<QString, QWidget*> m_named;
};

// A corrected 100-step sweep from 13.2 to 15.2 MHz: a resonance at point 60 (14.4 MHz), Γ real.
void fillResonance(Session& s) {
    // 100 steps make 101 points, so the loop below runs from 0 to 100 inclusive and point 100
    // falls on SweepStop.
    s.StepsToScan = 100;
    s.SweepStart = 13.2L;
    s.SweepStop = 15.2L;
    s.FirstSweepDone = true;
    MeasDataType& d = s.MeasData;
    for (int i = 0; i <= 100; ++i) {
        const auto k = static_cast<size_t>(i);
        d.Freq[k] = 13.2 + 0.02 * i;
        // r is never below 50, so rho is never negative and the SWR comes out as r / 50. Point 50:
        // r = 50 + 3 * 10 = 80, rho = 30 / 130, SWR = 160 / 100 = 1.6. The texts expected in the
        // tests follow from this formula.
        const Extended r = 50 + 3 * std::abs(i - 60);  // 50 ohms at the resonance, more away from it
        const Extended rho = (r - 50) / (r + 50);
        d.RhoReIm[0][k] = rho;
        d.RhoReIm[1][k] = 0;
        d.SWR[k] = (1 + rho) / (1 - rho);
        d.R[k] = r;
        d.X[k] = 0;
        d.Z[k] = r;
    }
}

QString screenshotDir() {
    const QString dir = QStringLiteral(CORVANE_SCREENSHOT_DIR);
    // mkpath() creates missing parent folders as well and succeeds when the folder is already
    // there.
    QDir().mkpath(dir);
    return dir;
}

}  // namespace

class InstrumentViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Session> session;
    // The view is built on references to the session and the host, so both have to outlive it.
    std::unique_ptr<FakeInstrumentHost> host;
    std::unique_ptr<InstrumentView> view;

    QSlider* slider() const { return view->pnlSingleFreq()->tbMFJ(); }
    QString line1() const { return view->pnlSingleFreq()->rlLine1()->text(); }
    QString line2() const { return view->pnlSingleFreq()->rlLine2()->text(); }

private slots:
    // Qt Test runs this before each test function, so ranges, ticks and recorded messages never
    // carry over from one test to the next.
    void init() {
        session = Session::create();
        host = std::make_unique<FakeInstrumentHost>();
        view = std::make_unique<InstrumentView>(*session, *host);
        view->install();
    }
    void cleanup() {
        // The view goes first because it refers to the other two. Leaving this to init() would
        // replace the session while the old view still referred to it.
        view.reset();
        host.reset();
        session.reset();
    }

    void commandsAreShownOnceInstalled() {
        for (const char* name : {"tbSingleFreqView", "Singlefrequency1", "tbFSM", "FSM1", "tbSWRInst", "tbImpInst",
                                 "SWRinstrument1", "Impinstrument1", "tbTune", "Antennatuning1"})
            QVERIFY2(host->act(name)->isVisible(), name);
        // The comparison is exact, and the two spaces before "in" belong to the expected text.
        QCOMPARE(host->act(&MainActions::tbTune)->toolTip(),
                 QStringLiteral("Show minimum SWR and frequency  in sizeable window"));
        QCOMPARE(slider()->toolTip(),
                 QStringLiteral("Move the pointer to show values at different frequencies in the scan range"));
        QCOMPARE(slider()->pageStep(), 10);
        QCOMPARE(slider()->tickInterval(), 50);
        QCOMPARE(slider()->tickPosition(), QSlider::TicksAbove);
    }

    void beforeAnySweepTheViewIsRefusedAndTheChartStays() {
        // Triggering checks this button and so unchecks the chart's. The refusal must therefore
        // give the check mark back as well as show the message, which the last two lines verify.
        host->act(&MainActions::tbSingleFreqView)->trigger();
        QCOMPARE(host->recorded.shown, QStringList{kNoSweepForSingleFreqMessage});
        QCOMPARE(host->shown, QStringLiteral("cartesian"));
        QVERIFY(host->act(&MainActions::tbCartesian)->isChecked());
        QVERIFY(!host->act(&MainActions::tbSingleFreqView)->isChecked());
    }

    void enteringShowsTheMiddlePointWithItsMetersAndEquivalents() {
        fillResonance(*session);
        host->act(&MainActions::tbSingleFreqView)->trigger();
        QCOMPARE(host->shown, kSingleFreqViewName);
        QCOMPARE(slider()->maximum(), 100);
        QCOMPARE(slider()->value(), 50);
        // The expected values come from the same data through singleFreqPoint(), while the literal
        // texts around them pin down the numbers themselves.
        const SingleFreqPoint want = singleFreqPoint(session->MeasData, 50, QLocale());
        QCOMPARE(line1(), QStringLiteral("F: 14.200 MHz SWR: 1.6:1"));  // r = 80 ohms: SWR 1.6
        QCOMPARE(line2(), QStringLiteral("Impedance: |Z| = 80.0ohm"));
        QCOMPARE(view->pnlSingleFreq()->mSWR2()->value(), want.swr);
        QCOMPARE(view->pnlSingleFreq()->mrImp()->value(), 80.0);
        QCOMPARE(host->panel(0), QStringLiteral("14.200MHz"));
        QCOMPARE(host->panel(1), QStringLiteral("Rs:80.0\u2126"));
        for (int i = 0; i < 9; ++i) QCOMPARE(host->panel(i), want.panels[size_t(i)]);
    }

    void theSliderEndsShowTheFirstAndTheLastPoint() {
        fillResonance(*session);
        host->act(&MainActions::tbSingleFreqView)->trigger();
        // Point 0 is 60 steps from the resonance: r = 50 + 3 * 60 = 230, SWR 4.6.
        slider()->setValue(0);
        QCOMPARE(line1(), QStringLiteral("F: 13.200 MHz SWR: 4.6:1"));  // r = 230 ohms
        QCOMPARE(line2(), QStringLiteral("Impedance: |Z| = 230.0ohm"));
        // Point 100 is 40 steps from the resonance: r = 50 + 3 * 40 = 170, SWR 3.4.
        slider()->setValue(slider()->maximum());
        QCOMPARE(slider()->value(), session->StepsToScan);
        QCOMPARE(line1(), QStringLiteral("F: 15.200 MHz SWR: 3.4:1"));  // r = 170 ohms
        QCOMPARE(host->panel(0), QStringLiteral("15.200MHz"));
        // The step count changes: the slider follows it; the view on screen follows each sweep.
        view->setSliderRange(40);
        QCOMPARE(slider()->maximum(), 40);
        // The slider stood at 100, and the shorter range pulls it back to its new end.
        QCOMPARE(slider()->value(), 40);
        view->setSliderRange(9000);
        QCOMPARE(slider()->maximum(), kMaxSteps);
        session->StepsToScan = 100;
        slider()->setValue(60);
        // Changing the data alone does not move the slider, so the new SWR can reach the line only
        // through the sweep notification that follows.
        session->MeasData.SWR[60] = 2.5L;
        view->reflectionSweepDisplayed(false);
        QCOMPARE(slider()->maximum(), 100);
        QCOMPARE(line1(), QStringLiteral("F: 14.400 MHz SWR: 2.5:1"));
    }

    void outsideReflectionTheViewGoesBackToTheChart() {
        // With a sweep present, only the mode can be the reason for going back to the chart. That
        // is why no message is expected here.
        fillResonance(*session);
        host->reflection = false;
        host->act(&MainActions::tbSingleFreqView)->trigger();
        QCOMPARE(host->shown, QStringLiteral("cartesian"));
        QVERIFY(host->act(&MainActions::tbCartesian)->isChecked());
        QVERIFY(host->recorded.shown.isEmpty());
        // Switched off from the View menu, it gives the chart back too.
        host->reflection = true;
        host->act(&MainActions::Singlefrequency1)->trigger();
        QCOMPARE(host->shown, kSingleFreqViewName);
        host->act(&MainActions::Singlefrequency1)->trigger();
        QCOMPARE(host->shown, QStringLiteral("cartesian"));
        QVERIFY(host->act(&MainActions::tbCartesian)->isChecked());
    }

    void meterRangesFromTheMenusAndTheButtons() {
        MeterWidget* swr = view->pnlSingleFreq()->mSWR2();
        MeterWidget* imp = view->pnlSingleFreq()->mrImp();
        QCOMPARE(swr->maxValue(), 30.0);
        QCOMPARE(imp->maxValue(), 500.0);
        QMenu* puSWRm = host->menu(QStringLiteral("puSWRm"));
        QStringList captions;
        for (QAction* a : puSWRm->actions()) captions << a->text();
        QCOMPARE(captions, (QStringList{"100:1", "50:1", "20:1", "10:1"}));

        QAction* n100 = view->rangeItem(swrInstrumentRange(), 0);
        QAction* n50 = view->rangeItem(swrInstrumentRange(), 1);
        QCOMPARE(n50->objectName(), QStringLiteral("N5011"));
        n100->trigger();
        n50->trigger();
        QCOMPARE(swr->maxValue(), 50.0);
        QVERIFY(n50->isChecked() && !n100->isChecked());
        n50->trigger();  // again: unticked, the range stays
        QVERIFY(!n50->isChecked());
        QCOMPARE(swr->maxValue(), 50.0);
        // Moves the range to 100 first, so that the button's return to 30 cannot be mistaken for
        // the 50 chosen earlier.
        n100->trigger();
        host->act(&MainActions::tbSWRInst)->trigger();
        QCOMPARE(swr->maxValue(), 30.0);
        for (int k = 0; k < 4; ++k) QVERIFY(!view->rangeItem(swrInstrumentRange(), k)->isChecked());

        QAction* n2000 = view->rangeItem(impInstrumentRange(), 3);
        QCOMPARE(n2000->text(), QStringLiteral("2000 ohm"));
        n2000->trigger();
        QCOMPARE(imp->maxValue(), 2000.0);
        QCOMPARE(swr->maxValue(), 30.0);  // the other meter keeps its range
        host->act(&MainActions::tbImpInst)->trigger();
        QCOMPARE(imp->maxValue(), 500.0);
        QVERIFY(!n2000->isChecked());
        // Over the range the needle stands at the end of the scale.
        imp->setValue(1200);
        // 1200 ohms on a 500 ohm scale: the angle is limited to the end stop.
        QCOMPARE(imp->needleAngle(), kMeterHalfSweep);
    }

    void theFieldStrengthViewWorksInTransmissionOnly() {
        host->act(&MainActions::tbFSM)->trigger();  // reflection: nothing happens to the screen
        QCOMPARE(host->shown, QStringLiteral("cartesian"));
        host->reflection = false;
        host->act(&MainActions::tbFSM)->trigger();
        QCOMPARE(host->shown, kFsmViewName);
        view->transmissionSweepDisplayed(3.25);
        QCOMPARE(view->pnlFSM()->findChild<MeterWidget*>(QStringLiteral("mFSM"))->value(), 3.25);
        view->transmissionSweepDisplayed(std::nullopt);  // the meter off: the reading stays
        QCOMPARE(view->pnlFSM()->findChild<MeterWidget*>(QStringLiteral("mFSM"))->value(), 3.25);
        // The view was entered with the button, yet a single trigger of the menu item leaves it,
        // so the two commands have to act on the same state.
        host->act(&MainActions::FSM1)->trigger();  // switched off from the menu: the chart again
        QCOMPARE(host->shown, QStringLiteral("cartesian"));
        QVERIFY(host->act(&MainActions::tbCartesian)->isChecked());
    }

    void theTuneWindowShowsTheMinimumWhileItIsOpen() {
        TfrmTune* tune = view->frmTune();
        QVERIFY(!tune->isVisible());
        QCOMPARE(tune->windowTitle(), QStringLiteral("Antenna tune"));
        host->act(&MainActions::tbTune)->trigger();
        QVERIFY(tune->isVisible());
        QVERIFY(session->MinSWR);
        QVERIFY(!tune->nlMinSWR()->value());  // nothing swept yet

        fillResonance(*session);
        // Point 61 had r = 53 and SWR 1.06. A search that kept the last of equal minima would now
        // report 14.420 MHz.
        session->MeasData.SWR[61] = 1.0L;  // the same minimum one point later: the first one counts
        view->reflectionSweepDisplayed(true);
        QCOMPARE(*tune->nlMinSWR()->value(), 1.0);
        QCOMPARE(*tune->nlFreq()->value(), 13.2 + 0.02 * 60);
        QCOMPARE(tune->nlMinSWR()->valueText(), QStringLiteral("1.00"));
        QCOMPARE(tune->nlFreq()->valueText(), QStringLiteral("14.400"));
        QCOMPARE(host->marks, std::vector<double>{13.2 + 0.02 * 60});
        QVERIFY(!tune->nlMinSWR()->valueBackground());

        // Colours: ticking colours the present minimum at once, each search after that too.
        tune->cbColorInd()->setChecked(true);
        QCOMPARE(*tune->nlMinSWR()->valueBackground(), QColor(0, 255, 0));
        // Raising each point by the same amount keeps the minimum at point 60, now 1 + 2 = 3.
        for (int i = 0; i <= 100; ++i) session->MeasData.SWR[size_t(i)] += 2;  // minimum 3: red
        view->reflectionSweepDisplayed(true);
        QCOMPARE(*tune->nlMinSWR()->valueBackground(), QColor(255, 0, 0));
        // 3 - 2.5 = 0.5, a value below 1 that no real SWR can have.
        for (int i = 0; i <= 100; ++i) session->MeasData.SWR[size_t(i)] -= 2.5L;  // 0.5: the colour stays
        view->reflectionSweepDisplayed(true);
        QCOMPARE(*tune->nlMinSWR()->valueBackground(), QColor(255, 0, 0));
        tune->cbColorInd()->setChecked(false);
        QVERIFY(!tune->nlMinSWR()->valueBackground());

        // Closed: the sweeps no longer search; opened again after a sweep it shows that sweep.
        tune->close();
        QVERIFY(!session->MinSWR);
        for (int i = 0; i <= 100; ++i) session->MeasData.SWR[size_t(i)] += 1.5L;  // back to a minimum of 2
        view->reflectionSweepDisplayed(false);
        // The minimum in the data is 0.5 + 1.5 = 2 by now, but the closed window still holds the
        // figure of the last search.
        QCOMPARE(*tune->nlMinSWR()->value(), 0.5);
        // No sweep comes between opening and the check, so opening has to search the data already
        // there.
        host->act(&MainActions::Antennatuning1)->trigger();
        QVERIFY(session->MinSWR);
        QCOMPARE(*tune->nlMinSWR()->value(), 2.0);
        tune->close();
    }

    void theTuneWindowsFiguresGrowWithItsWidth() {
        TfrmTune* tune = view->frmTune();
        tune->show();
        tune->resize(400, 200);
        QCOMPARE(tune->width(), 400);
        QCOMPARE(tune->fontSize(), 20);
        QCOMPARE(tune->nlMinSWR()->geometry(), tuneLayout(400, tune->cbColorInd()->sizeHint().height()).minSwr);
        tune->resize(800, 300);
        // Twice the width gives twice the font size although the height grows only by half: the
        // width alone decides, at a twentieth of it in both cases.
        QCOMPARE(tune->fontSize(), 40);
        tune->close();
    }

    void picturesOfThePanelsAndTheTuneWindow() {
        fillResonance(*session);
        host->act(&MainActions::tbSingleFreqView)->trigger();
        slider()->setValue(60);
        SingleFreqPanel* panel = view->pnlSingleFreq();
        view->transmissionSweepDisplayed(2.75);
        TfrmTune* tune = view->frmTune();
        tune->cbColorInd()->setChecked(true);
        // Shown before the sweep is reported, since the minimum is searched only while this window
        // is open.
        tune->show();
        view->reflectionSweepDisplayed(true);
        host->window()->show();
        struct Shot {
            QWidget* widget;
            const char* name;
            QSize normal;
            QSize small;
        };
        for (const Shot& s : {Shot{panel, "single-frequency-panel", QSize(800, 480), QSize(520, 300)},
                              Shot{view->pnlFSM(), "fsm-panel", QSize(800, 480), QSize(360, 240)},
                              Shot{tune, "antenna-tune-window", QSize(400, 190), QSize(220, 120)}}) {
            // The small size has to stay last: the geometry checks after the loops measure the
            // panel as the final resize left it.
            for (const auto& [size, suffix] : {std::pair{s.normal, ""}, std::pair{s.small, "-small"}}) {
                s.widget->resize(size);
                const QImage picture = s.widget->grab().toImage();
                QVERIFY(!picture.isNull());
                // Gives names such as fsm-panel.png and fsm-panel-small.png. save() returns false
                // when the file cannot be written, which fails the test.
                QVERIFY(picture.save(screenshotDir() + QStringLiteral("/%1%2.png").arg(s.name, suffix)));
            }
        }
        // The lines stay inside the panel and above the meters at the small size.
        QVERIFY(panel->rlLine2()->geometry().bottom() < panel->mSWR2()->geometry().top());
        // right() is the last pixel column inside the rectangle, so a meter ending exactly at the
        // edge of the 520 pixel panel gives 519 and passes.
        QVERIFY(panel->mrImp()->geometry().right() < panel->width());
        tune->close();
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(InstrumentViewTest)
#include "instrument_view_test.moc"

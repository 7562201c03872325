// The crystal window, its two chart windows and the matching calculator on their own, on the
// offscreen platform: the crystal's sweeps come from a noise-free simulated crystal handed over by
// the window's sweeps, file names from a chooser that answers at once.

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/session.h"
#include "tools/xtal_model_sweep.h"
#include "ui/display/rchart_widget.h"
#include "ui/tools/frm_sstlm.h"
#include "ui/tools/frm_xtal.h"
#include "ui/tools/xtal_curve_window.h"

using namespace corvane;

namespace {

// The bench is itself the sweep source: it passes itself to the window it owns, so a step button
// leads into the window, back into startSweep() here, and on to the data in the session. The
// members the window refers to are declared before it, which means they are built first and
// destroyed after it.
struct XtalBench : XtalSweeps {
    std::unique_ptr<Session> session = Session::create();
    RecordingMessages messages;
    RecordingFileDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TfrmXtal> window;

    // 800 steps over 9.998 to 10.002 put the points 0.000005 apart. The range is in the session
    // before the window is made, so the first sweep already finds it.
    XtalBench() {
        session->StepsToScan = 800;
        session->SweepStart = 9.998L;
        session->SweepStop = 10.002L;
        window = std::make_unique<TfrmXtal>(*session, messages, dialogs, *this, dir.path());
    }
    // The explicit reset keeps this order even if a member is later declared after the window.
    ~XtalBench() override { window.reset(); }  // before the sweeps it calls
    // The sweep is complete when this returns, so a step needs no waiting in the tests. Range and
    // point count are read from the session at each call, so a range changed between two steps
    // shapes the next sweep.
    bool startSweep() override {
        session->MeasData =
            *corvane::testing::modelSweep({QStringLiteral("xtal:10,20,15,5"), static_cast<double>(session->SweepStart),
                                           static_cast<double>(session->SweepStop), session->StepsToScan});
        return true;
    }
    // Reflection, and a chart that is not there.
    bool reflectionSelected() const override { return true; }
    void setFrequencyAxis(Extended, Extended) override {}
    void clearChart() override {}
    // This is a real mouse click, which Qt does not deliver to a disabled button. Steps clicked
    // out of turn therefore do nothing, and the tests have to go through them from 1 to 5.
    void click(int step) { QTest::mouseClick(window->stepButton(step), Qt::LeftButton); }
    QString text(const char* field) { return window->field(QString::fromLatin1(field))->text(); }
};

}  // namespace

class ToolsWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. It undoes the German default
    // that one test leaves behind; the expected texts with decimal points and comma-separated
    // lines depend on it.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void theStepButtonsFormAChain() {
        XtalBench b;
        b.window->open();
        // The second round proves that step 5 hands back to step 1 without reopening the window.
        for (int round = 0; round < 2; ++round) {
            for (int step = 1; step <= 5; ++step) {
                // Checked before each click: the button about to be pressed is the one enabled
                // button of the five.
                for (int i = 1; i <= 5; ++i) QCOMPARE(b.window->stepButton(i)->isEnabled(), i == step);
                b.click(step);
            }
        }
        // Two line breaks mean three lines: the heading and one row for each round.
        QCOMPARE(b.window->memXtalMP()->toPlainText().count(QLatin1Char('\n')), 2);
        QCOMPARE(b.text("numLabRm"), QString::number(static_cast<double>(b.window->procedure().fields().rm), 'f', 6));
        QCOMPARE(b.text("nlXtalDiffUnit"), QStringLiteral("kHz"));
        QVERIFY(b.window->memo1()->toPlainText().startsWith(QStringLiteral("Phase low: ")));
        // "Step 5" tells what it is for.
        QCOMPARE(b.window->stepButton(5)->toolTip(), QStringLiteral("Change sweep range to find where X passes 0"));
    }

    void rsDoubleClickedBecomesRm() {
        XtalBench b;
        b.window->open();
        for (int step = 1; step <= 5; ++step) b.click(step);
        // The sixth click begins a second round, so there is an Rs to take over while Rm reads
        // zero.
        b.click(1);  // Rm is cleared, Rs kept
        QCOMPARE(b.text("numLabRm"), QStringLiteral("0.000000"));
        QTest::mouseDClick(b.window->field(QStringLiteral("numLabXtalRs")), Qt::LeftButton);
        QCOMPARE(b.text("numLabRm"), b.text("numLabXtalRs"));
        // Without this check the comparison above would also pass if both fields read zero.
        QVERIFY(b.text("numLabRm") != QStringLiteral("0.000000"));
    }

    void refNumberTypedIsTheNextLinesNumber() {
        XtalBench b;
        b.window->open();
        // The number is set before the round starts; the row finished by step 5 carries 41 and the
        // box then moves on to 42.
        b.window->numSampleNo()->setValue(41);
        for (int step = 1; step <= 5; ++step) b.click(step);
        QVERIFY(b.window->memXtalMP()->toPlainText().split(QLatin1Char('\n')).last().startsWith(QStringLiteral("41,")));
        QCOMPARE(b.window->numSampleNo()->value(), 42);
    }

    void openingAnOpenWindowKeepsItsTableAndReopeningStartsOver() {
        XtalBench b;
        b.window->open();
        for (int step = 1; step <= 5; ++step) b.click(step);
        // No close in between, so this call must leave the heading and the one finished row alone,
        // hence 2 lines. After a real close the count is 1, the heading by itself.
        b.window->open();
        QCOMPARE(b.window->procedure().tableLines().size(), 2);
        b.window->close();
        b.window->open();
        QCOMPARE(b.window->procedure().tableLines().size(), 1);
        QCOMPARE(b.window->numSampleNo()->value(), 1);
        QCOMPARE(b.text("nlFreq"), QStringLiteral("0.0"));
    }

    void aCommaLocaleSeparatesTheTableWithSemicolons() {
        // Set before the bench is built, so that the window is created and opened under the German
        // locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        XtalBench b;
        b.window->open();
        for (int step = 1; step <= 5; ++step) b.click(step);
        const QStringList lines = b.window->memXtalMP()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines[0], QStringLiteral("Sample #;fs;Rm;Cm;Lm;Q;fa;C0"));
        // Eight cells to match the eight headings. With a comma as separator, the decimal commas
        // inside the numbers would split the row into more.
        QCOMPARE(lines[1].split(QLatin1Char(';')).size(), 8);
        QVERIFY(lines[1].contains(QLatin1Char(',')));
        QVERIFY(b.text("nlFreq").contains(QLatin1Char(',')));
    }

    void curveWindowsDrawReadAndSavePictures() {
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        QTemporaryDir dir;
        TfrmTS ts(messages, dialogs, dir.path());
        QCOMPARE(ts.windowTitle(), QStringLiteral("Trim sensivity vs. Load capacitance"));
        QVERIFY(ts.isModal());
        ts.showFor(15, 5, 1e7);
        QVERIFY(QTest::qWaitForWindowExposed(&ts));
        QCOMPARE(ts.curve().size(), static_cast<size_t>(kLoadCurvePoints));
        const chart::LayerSettings& l = ts.chart()->model().layer(1);
        QCOMPARE(l.x.caption, QStringLiteral("Load capacitance, pF"));
        QCOMPARE(l.y.caption, QStringLiteral("Trim sensivity, PPM/pF"));
        QCOMPARE(l.y.low, 0.0);
        QCOMPARE(l.y.high, 80.0);
        ts.mouseAt(10, 40);
        // A mark is an index into the curve, with -1 for none, so 0 is a valid mark.
        QVERIFY(ts.markedPoint() >= 0);
        QVERIFY(!ts.statusPanel(0)->text().isEmpty());
        // Shown again: the curve is drawn afresh and the old mark and read-out are gone.
        ts.showFor(20, 4, 1e7);
        QCOMPARE(ts.markedPoint(), -1);
        QVERIFY(ts.statusPanel(0)->text().isEmpty());
        // One item, not two: the second curve replaces the first instead of being laid over it.
        QCOMPARE(ts.chart()->model().items().size(), static_cast<size_t>(1));

        QStringList items;
        for (QAction* a : ts.chartMenu()->actions()) items << a->text();
        QCOMPARE(items, (QStringList{QStringLiteral("Copy to clip board"), QStringLiteral("Save picture...")}));

        // Saved as PNG where the chooser says; a cancelled dialog writes nothing; a folder that does
        // not exist is named in the message.
        const QString file = dir.filePath(QStringLiteral("trim.png"));
        const QString bad = dir.filePath(QStringLiteral("no/such/folder/trim.png"));
        // The answers are used up in order by the three saves below: a good path, an empty string
        // that stands for cancel, and a path whose folder is missing.
        dialogs.answers = QStringList{file, QString(), bad};
        QVERIFY(ts.savePicture());
        // This refers into the list of recorded requests, so it is read before the later saves add
        // to that list.
        const FileDialogRequest& asked = dialogs.asked.at(0);
        QCOMPARE(asked.folder, dir.path());
        QCOMPARE(asked.defaultSuffix, QStringLiteral("png"));
        QCOMPARE(asked.over, &ts);  // over the chart window, not behind it
        QImage saved;
        QVERIFY(saved.load(file, "PNG"));
        QCOMPARE(saved.size(), ts.chart()->copyToImage().size());
        QVERIFY(!ts.savePicture());  // cancelled
        QVERIFY(!ts.savePicture());
        // Two saves failed but one message is shown: cancelling stays silent, and the single text
        // comes from the missing folder.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].contains(QStringLiteral("trim.png")));
    }

    void calculatorDefaultsAndTheWorkedExample() {
        RecordingMessages messages;
        TfrmSSTLM w(messages);
        QCOMPARE(w.windowTitle(), QStringLiteral("Series-Section Transmission Line Impedance Matching"));
        const QStringList names{"nioZ0", "nioVF1", "nioZ1", "nioVF2", "nioRL", "nioXL", "nioFreq"};
        const QStringList defaults{"50.0", "0.66", "75.0", "0.79", "", "0.0", ""};
        // R Load and frequency start empty, so a calculation needs both filled in first, here by
        // openWith().
        for (int i = 0; i < names.size(); ++i) QCOMPARE(w.input(names[i])->text(), defaults[i]);
        w.openWith(14.0, 100.0, 0.0);
        QVERIFY(w.isVisible());
        w.btnCalcClick();
        // The two solutions check each other: in each line the two lengths add up to half a
        // wavelength. For the first, 0.587 + 6.479 = 7.066, which is 299.79 / 14 * 0.66 / 2; for
        // the second, 2.728 + 5.730 = 8.458, the same with 0.79.
        QCOMPARE(w.result(QStringLiteral("nlL1"))->text(), QStringLiteral("0.587"));
        QCOMPARE(w.result(QStringLiteral("nlL2"))->text(), QStringLiteral("2.728"));
        QCOMPARE(w.result(QStringLiteral("nlL1b"))->text(), QStringLiteral("6.479"));
        QCOMPARE(w.result(QStringLiteral("nlL2b"))->text(), QStringLiteral("5.730"));
        QVERIFY(messages.shown.isEmpty());
    }

    // One row for each of the seven inputs, so an input that fails to clear the result is named in
    // the test report.
    void anyChangeOfAnInputClearsTheLengths_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"nioZ0", "nioVF1", "nioZ1", "nioVF2", "nioRL", "nioXL", "nioFreq"}) QTest::newRow(n) << n;
    }
    void anyChangeOfAnInputClearsTheLengths() {
        QFETCH(QString, name);
        RecordingMessages messages;
        TfrmSSTLM w(messages);
        w.openWith(14.0, 100.0, 0.0);
        w.btnCalcClick();
        // Makes sure there is a result to lose; otherwise the check after the key press would
        // prove nothing.
        QVERIFY(w.lastMatch().has_value());
        // A typed key rather than setText(), so the change arrives the way a user makes it.
        QTest::keyClick(w.input(name), Qt::Key_1);
        QVERIFY(!w.lastMatch().has_value());
        for (const char* r : {"nlL1", "nlL2", "nlL1b", "nlL2b"})
            QCOMPARE(w.result(QString::fromLatin1(r))->text(), QStringLiteral("0.000"));
    }

    void calculationsThatCannotBeMade_data() {
        QTest::addColumn<QString>("z1");
        QTest::addColumn<QString>("rLoad");
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("message");
        // Z0 keeps its default of 50.0, so both lines are equal. The section then transforms
        // nothing, and a 100 ohm load cannot be brought to 50 at any length.
        QTest::newRow("Z1 = Z0") << "50.0"
                                 << "100"
                                 << "14" << kSeriesSectionNoSolution;
        QTest::newRow("R Load empty") << "75.0"
                                      << ""
                                      << "14" << QStringLiteral("R Load must be a number within 0 ... 1000 Ohms.");
        QTest::newRow("frequency empty (the Smith chart leaves it so)")
            << "75.0"
            << "100"
            << "" << QStringLiteral("Frequency must be a number within 0.01 ... 1500 MHz.");
        QTest::newRow("Z1 = 0") << "0"
                                << "100"
                                << "14" << QStringLiteral("Z1 must be above 0 ohms.");
    }
    // The inputs not set here keep their defaults. Comparing the whole list of messages also
    // proves that a refused calculation reports once, not once for each field.
    void calculationsThatCannotBeMade() {
        QFETCH(QString, z1);
        QFETCH(QString, rLoad);
        QFETCH(QString, freq);
        QFETCH(QString, message);
        RecordingMessages messages;
        TfrmSSTLM w(messages);
        w.input(QStringLiteral("nioZ1"))->setText(z1);
        w.input(QStringLiteral("nioRL"))->setText(rLoad);
        w.input(QStringLiteral("nioFreq"))->setText(freq);
        w.btnCalcClick();
        QCOMPARE(messages.shown, QStringList{message});
        QVERIFY(!w.lastMatch().has_value());
        QCOMPARE(w.result(QStringLiteral("nlL2"))->text(), QStringLiteral("0.000"));
    }

    void openingFillsTheFieldsAndClosingIsAnnounced() {
        RecordingMessages messages;
        TfrmSSTLM w(messages);
        // The spy has to be connected before close(), as it counts only signals sent after it
        // exists.
        QSignalSpy closed(&w, &TfrmSSTLM::closed);
        // No frequency is different from zero: the field stays empty, and the user has to type one
        // before calculating.
        w.openWith(std::nullopt, 36.25, -12.5);
        QCOMPARE(w.input(QStringLiteral("nioFreq"))->text(), QString());
        QCOMPARE(w.input(QStringLiteral("nioRL"))->text(), QStringLiteral("36.25"));
        QCOMPARE(w.input(QStringLiteral("nioXL"))->text(), QStringLiteral("-12.5"));
        w.close();
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(ToolsWindowsTest)
#include "tools_windows_test.moc"

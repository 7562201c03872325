// The sweep entry and preset windows, driven as a user would on the offscreen platform.

#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "setup/sweep_limits.h"
#include "ui/setup/frm_freq_preset_edit.h"
#include "ui/setup/frm_num_entry.h"

using namespace corvane;

namespace {

// Narrows to double, so that both sides of a QCOMPARE have the same type and the comparison has
// its usual tolerance for doubles.
double v(Extended x) { return static_cast<double>(x); }

}  // namespace

// Every test starts from the session that init() sets to 0.01 ... 200 MHz and a new sweep entry
// window. What the window passes on to its surroundings is caught by two callbacks, which store it
// in axisLow, axisHigh and sliders. Messages go to a recorder instead of a dialog, so nothing
// blocks. The helpers find widgets by object name and act through real key and mouse events; the
// preset tests build their own window on a temporary INI file.
class SetupWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Session> session;
    RecordingMessages messages;
    std::unique_ptr<TfrmNumEntry> entry;
    // -1 stands for "not called", as neither a frequency nor a step count can be negative here.
    double axisLow = -1, axisHigh = -1;
    int sliders = -1;

    template <typename T>
    T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        // QVERIFY cannot be used in a function that returns a value. qFatal() ends the whole test
        // program, which also keeps a null pointer from reaching the callers.
        if (!c) qFatal("no child %s", name);
        return c;
    }
    // Types a value into an input and confirms it with Enter.
    void type(const char* name, const QString& text, bool confirm = true) {
        QLineEdit* e = child<QLineEdit>(entry.get(), name);
        focusIn(e);
        QTest::keyClicks(e, text);
        if (confirm) QTest::keyClick(e, Qt::Key_Return);
    }
    // The event is sent directly, since the offscreen platform need not give the window real
    // focus. The handler for it runs before sendEvent() returns, so the locks can be checked at
    // once.
    void focusIn(QWidget* w) {
        QFocusEvent fe(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &fe);
    }
    QString readout(const char* name) { return child<QLabel>(entry.get(), name)->text(); }
    void click(QWidget* w, const char* button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }

private slots:
    void init() {
        session = Session::create();
        // The tests below compare against this range to show that the session has not been
        // touched.
        setSweepRange(*session, 0.01L, 200.0L);
        messages.clear();
        axisLow = axisHigh = -1;
        sliders = -1;
        entry = std::make_unique<TfrmNumEntry>(*session, messages);
        entry->setTargetProvider([this] {
            SweepEntryTarget t;
            // Reflection makes RefCal the calibration that counts, which
            // calibrationWarningAfterAFirstSweep() relies on.
            t.mode = ModeButton::Reflection;
            t.setFrequencyAxis = [this](Extended low, Extended high) {
                axisLow = v(low);
                axisHigh = v(high);
            };
            t.stepsCommitted = [this](int steps) { sliders = steps; };
            return t;
        });
    }

    void openShowsTheVariablesAndEmptyInputs() {
        // 1234 is above the 800 that typing 9000 ends at, so the read-out shows the session's
        // value as it is, without the limit for typed counts.
        session->StepsToScan = 1234;
        entry->open();
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->windowTitle(), QStringLiteral("Sweep entry"));
        QCOMPARE(readout("nlFreqLow"), QStringLiteral("0.0100"));
        QCOMPARE(readout("nlFreqHigh"), QStringLiteral("200.0000"));
        // Derived from the range: (0.01 + 200) / 2 = 100.005 and 200 - 0.01 = 199.99.
        QCOMPARE(readout("nlFreqCenter"), QStringLiteral("100.0050"));
        QCOMPARE(readout("nlSpan"), QStringLiteral("199.9900"));
        QCOMPARE(readout("nlSteps"), QStringLiteral("1234"));
        for (const char* n : {"nioStart", "nioStop", "nioCenter", "nioSpan", "nioSteps"}) {
            QVERIFY(child<QLineEdit>(entry.get(), n)->text().isEmpty());
            QVERIFY(child<QLineEdit>(entry.get(), n)->isEnabled());
        }
        QCOMPARE(child<QPushButton>(entry.get(), "btnUse")->toolTip(), QStringLiteral("Accept and transfer data"));
    }

    // A range is given either by start and stop or by center and span. Focus in one pair locks the
    // inputs of the other and hides its read-outs, so the two cannot contradict each other.
    void focusLocksTheOtherPair() {
        entry->open();
        focusIn(child<QLineEdit>(entry.get(), "nioStop"));
        QVERIFY(TfrmNumEntry::isLocked(child<QLineEdit>(entry.get(), "nioCenter")));
        QVERIFY(TfrmNumEntry::isLocked(child<QLineEdit>(entry.get(), "nioSpan")));
        // isHidden() asks about the label itself, while isVisible() would also depend on the
        // window around it.
        QVERIFY(child<QLabel>(entry.get(), "nlFreqCenter")->isHidden());
        QVERIFY(child<QLabel>(entry.get(), "nlSpan")->isHidden());
        QVERIFY(!child<QLabel>(entry.get(), "nlFreqLow")->isHidden());

        // Entering the locked pair takes the lock over to the other pair.
        focusIn(child<QLineEdit>(entry.get(), "nioCenter"));
        QVERIFY(!TfrmNumEntry::isLocked(child<QLineEdit>(entry.get(), "nioCenter")));
        QVERIFY(TfrmNumEntry::isLocked(child<QLineEdit>(entry.get(), "nioStart")));

        entry->close();
        entry->open();  // showing again unlocks everything
        QVERIFY(!TfrmNumEntry::isLocked(child<QLineEdit>(entry.get(), "nioCenter")));
        focusIn(child<QLineEdit>(entry.get(), "nioSpan"));
        QVERIFY(TfrmNumEntry::isLocked(child<QLineEdit>(entry.get(), "nioStart")));
        QVERIFY(TfrmNumEntry::isLocked(child<QLineEdit>(entry.get(), "nioStop")));
        QVERIFY(child<QLabel>(entry.get(), "nlFreqLow")->isHidden());
        QVERIFY(child<QLabel>(entry.get(), "nlFreqHigh")->isHidden());
        QVERIFY(!child<QLabel>(entry.get(), "nlSpan")->isHidden());
    }

    void startAndStopCommit() {
        entry->open();
        type("nioStart", QStringLiteral("1"));
        type("nioStop", QStringLiteral("30"));
        // (1 + 30) / 2 = 15.5 and 30 - 1 = 29: the read-outs follow each confirmed input although
        // the session still has the old range.
        QCOMPARE(readout("nlFreqCenter"), QStringLiteral("15.5000"));
        QCOMPARE(readout("nlSpan"), QStringLiteral("29.0000"));
        QCOMPARE(v(session->SweepStart), 0.01);  // nothing before "&Use"
        click(entry.get(), "btnUse");
        QVERIFY(!entry->isVisible());
        QCOMPARE(v(session->SweepStart), 1.0);
        QCOMPARE(v(session->SweepStop), 30.0);
        QCOMPARE(v(session->SweepCenter), 15.5);
        QCOMPARE(v(session->SweepSpan), 29.0);
        QCOMPARE(axisLow, 1.0);
        QCOMPARE(axisHigh, 30.0);
        // The step count is passed on by "&Use" even when it was not typed; 800 is the session's
        // own value.
        QCOMPARE(sliders, 800);
        QVERIFY(messages.shown.isEmpty());
    }

    void centerAndSpanTypedButNotConfirmedCountAtUse() {
        entry->open();
        type("nioCenter", QStringLiteral("100"));
        // Not confirmed with Enter, so "&Use" has to take in the pending text itself: 100 - 10 / 2
        // = 95 and 100 + 10 / 2 = 105.
        type("nioSpan", QStringLiteral("10"), false);
        click(entry.get(), "btnUse");
        QCOMPARE(v(session->SweepStart), 95.0);
        QCOMPARE(v(session->SweepStop), 105.0);
    }

    void limitRuleShowsInTheReadouts() {
        // With the extender the limits are 10 ... 1500 MHz, so 5 is raised to 10 and 2000 lowered
        // to 1500. The range is set to match before the window opens.
        session->Extender = true;
        setSweepRange(*session, 10, 1500);
        entry->open();
        type("nioStart", QStringLiteral("5"));
        QCOMPARE(readout("nlFreqLow"), QStringLiteral("10.0000"));
        type("nioStop", QStringLiteral("2000"));
        QCOMPARE(readout("nlFreqHigh"), QStringLiteral("1500.0000"));
    }

    void inputsHoldTheirRangeAndDecimals() {
        entry->open();
        type("nioStop", QStringLiteral("2000"));
        // Two limits act in turn: the input itself holds 2000 to 1500 with three decimals, then
        // the sweep limit without the extender brings the read-out down to 200.
        QCOMPARE(child<QLineEdit>(entry.get(), "nioStop")->text(), QLocale().toString(1500.0, 'f', 3));
        QCOMPARE(readout("nlFreqHigh"), QStringLiteral("200.0000"));  // then the limit rule
        type("nioStart", QStringLiteral("1.23456"));
        // Rounded to the input's three decimals first, 1.23456 to 1.235, and then shown with four.
        QCOMPARE(readout("nlFreqLow"), QStringLiteral("1.2350"));

        // Opening again removes the lock on center and span that typing into start and stop has
        // set.
        entry->close();
        entry->open();
        type("nioCenter", QStringLiteral("100"));
        type("nioSpan", QStringLiteral("0.0001"));
        // The span has a smallest value of 0.0005 and four decimals, so 0.0001 is raised without a
        // message.
        QCOMPARE(child<QLineEdit>(entry.get(), "nioSpan")->text(), QLocale().toString(0.0005, 'f', 4));
        QCOMPARE(readout("nlSpan"), QStringLiteral("0.0005"));
        QVERIFY(messages.shown.isEmpty());
    }

    void stepsRules() {
        entry->open();
        type("nioSteps", QStringLiteral("0"));
        // Zero is refused with the same message as a negative count.
        QCOMPARE(messages.shown, QStringList{QStringLiteral("Steps cannot be negative!")});
        // Without clearing, the next keys would be added to any text still in the input.
        child<QLineEdit>(entry.get(), "nioSteps")->clear();
        type("nioSteps", QStringLiteral("-5"));
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown.last(), QStringLiteral("Steps cannot be negative!"));
        child<QLineEdit>(entry.get(), "nioSteps")->clear();
        type("nioSteps", QStringLiteral("9000"));
        QCOMPARE(session->StepsToScan, 800);
        QCOMPARE(readout("nlSteps"), QStringLiteral("800"));

        messages.clear();
        child<QLineEdit>(entry.get(), "nioSteps")->clear();
        type("nioSteps", QStringLiteral("50"));
        // Unlike the range, the step count reaches the session as soon as it is confirmed.
        QCOMPARE(session->StepsToScan, 50);  // at once, before "&Use"
        QCOMPARE(readout("nlSteps"), QStringLiteral("50"));
        QVERIFY(messages.shown.isEmpty());
        click(entry.get(), "btnUse");
        // The warning about few steps waits for "&Use"; confirming 50 above gave no message.
        QCOMPARE(messages.shown,
                 QStringList{QStringLiteral("Be aware of data loss when number of steps to scan are low!")});
        QCOMPARE(sliders, 50);
    }

    void stepsTypedThenCloseAreKept() {
        entry->open();
        type("nioStart", QStringLiteral("20"));
        // Left unconfirmed to show that "&Close" still takes in a pending step count, while the
        // confirmed start frequency is dropped.
        type("nioSteps", QStringLiteral("500"), false);
        click(entry.get(), "btnClose");
        QVERIFY(!entry->isVisible());
        QCOMPARE(session->StepsToScan, 500);
        QCOMPARE(v(session->SweepStart), 0.01);  // the range is not committed by "&Close"
        // Still the starting -1: the axis callback was not called.
        QCOMPARE(axisLow, -1.0);
    }

    void textThatIsNotANumberIsRefused() {
        entry->open();
        type("nioStart", QStringLiteral("abc"));
        QCOMPARE(messages.shown, QStringList{QStringLiteral("\"abc\" is not a number.")});
        QCOMPARE(readout("nlFreqLow"), QStringLiteral("0.0100"));
    }

    void calibrationWarningAfterAFirstSweep() {
        session->RefCal.Header.Start = 1;
        session->RefCal.Header.Stop = 30;
        // The session is marked as already swept, the state in which this warning is expected.
        session->FirstSweepDone = true;
        entry->open();
        type("nioStart", QStringLiteral("1"));
        type("nioStop", QStringLiteral("31"));
        click(entry.get(), "btnUse");
        QCOMPARE(messages.shown, QStringList{kOutsideCalibrationMessage});
        // The message only warns: 31 lies above the calibrated 30, yet the range is committed as
        // typed.
        QCOMPARE(v(session->SweepStop), 31.0);
    }

    // ---- presets -------------------------------------------------------------------------------

    void presetsChooseOneRowOrABlock() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("corvane.INI"));
        // A count that no preset would set, so that the check at the end shows the presets leave
        // the steps alone.
        session->StepsToScan = 999;
        TfrmFreqPresetEdit w(*session, messages, ini);
        w.setFrequencyAxisSetter([this](Extended low, Extended high) {
            axisLow = v(low);
            axisHigh = v(high);
        });
        w.openForChoose();
        QCOMPARE(w.windowTitle(), QStringLiteral("Preset frequencies"));
        QVERIFY(child<QPushButton>(&w, "btnSave")->isHidden());
        QTableWidget* hf = child<QTableWidget>(&w, "ntedHF");
        QCOMPARE(hf->verticalHeaderItem(3)->text(), QStringLiteral("40m"));
        QCOMPARE(hf->horizontalHeaderItem(0)->text(), QStringLiteral("Start (MHz)"));
        QCOMPARE(hf->horizontalHeaderItem(1)->text(), QStringLiteral("End (MHz)"));
        QCOMPARE(hf->item(3, 0)->text(), QStringLiteral("6.5"));
        QCOMPARE(child<QTableWidget>(&w, "ntedUHF")->verticalHeaderItem(1)->text(), QStringLiteral("23m"));
        QCOMPARE(child<QTableWidget>(&w, "ntedOther")->rowCount(), 9);

        // gridDoubleClick() is given the table and not a row, so the selection decides what is
        // chosen.
        hf->selectRow(3);
        w.gridDoubleClick(hf);
        QVERIFY(!w.isVisible());
        QCOMPARE(v(session->SweepStart), 6.5);
        QCOMPARE(v(session->SweepStop), 8.0);
        // (6.5 + 8) / 2 = 7.25 and 8 - 6.5 = 1.5.
        QCOMPARE(v(session->SweepCenter), 7.25);
        QCOMPARE(v(session->SweepSpan), 1.5);
        QCOMPARE(axisLow, 6.5);
        QCOMPARE(axisHigh, 8.0);
        // The selection is cleared after a choice; left in place, it would join the block selected
        // next.
        QVERIFY(hf->selectedRanges().isEmpty());

        w.openForChoose();
        // Rows 1 to 5, both columns. A block runs from the start of its first row to the end of
        // its last, here 3.0 to 14.9, including the gaps between the bands.
        hf->setRangeSelected(QTableWidgetSelectionRange(1, 0, 5, 1), true);  // 80m ... 20m
        w.gridDoubleClick(hf);
        QCOMPARE(v(session->SweepStart), 3.0);
        QCOMPARE(v(session->SweepStop), 14.9);
        QCOMPARE(session->StepsToScan, 999);
        QVERIFY(messages.shown.isEmpty());
    }

    void presetsEditAndSave() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("corvane.INI"));
        {
            // The block closes the file before the window reads it. The section belongs to another
            // part of the program and has to survive the save.
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Extender]\r\nConnected=1\r\n");
        }
        TfrmFreqPresetEdit w(*session, messages, ini);
        w.openForEdit();
        QCOMPARE(w.windowTitle(), QStringLiteral("Edit preset frequencies"));
        QVERIFY(!child<QPushButton>(&w, "btnSave")->isHidden());
        QTableWidget* other = child<QTableWidget>(&w, "ntedOther");
        QCOMPARE(other->verticalHeaderItem(5)->text(), QStringLiteral("UHF 2"));
        // a double-click in edit mode chooses nothing
        other->selectRow(0);
        w.gridDoubleClick(other);
        QVERIFY(w.isVisible());
        QCOMPARE(v(session->SweepStart), 0.01);

        // 1300 stays below the row's end of 1325, so the save is accepted.
        other->item(5, 0)->setText(QStringLiteral("1300"));
        QVERIFY(w.btnSaveClick());
        QVERIFY(!w.isVisible());
        const IniFile saved = IniFile::load(ini);
        QCOMPARE(saved.value(QStringLiteral("Extender"), QStringLiteral("Connected")), QStringLiteral("1"));
        QCOMPARE(saved.readReal(QStringLiteral("Preset scan"), QStringLiteral("UHF 2 start"), 0), 1300.0L);

        // unsaved edits are lost; saved ones come back
        w.openForEdit();
        QCOMPARE(other->item(5, 0)->text(), QStringLiteral("1300"));
        // Would not pass a save, but the window is closed without one, so the next opening reads
        // 1325 back from the stored presets.
        other->item(5, 1)->setText(QStringLiteral("2000"));
        w.close();
        w.openForEdit();
        QCOMPARE(other->item(5, 1)->text(), QStringLiteral("1325"));
    }

    // Three kinds of bad cell in turn: no number, a start above its end, and a value outside the
    // limits. Each refusal gives one message, keeps the window open and writes no file at all.
    void presetsBadCellsAreRefused() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("corvane.INI"));
        TfrmFreqPresetEdit w(*session, messages, ini);
        w.openForEdit();
        QTableWidget* hf = child<QTableWidget>(&w, "ntedHF");
        hf->item(0, 0)->setText(QStringLiteral("x1"));
        QVERIFY(!w.btnSaveClick());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].contains(QStringLiteral("160m")));
        hf->item(0, 0)->setText(QStringLiteral("3"));  // above its end, 2.05
        QVERIFY(!w.btnSaveClick());
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(w.isVisible());
        QVERIFY(!QFile::exists(ini));
        // Only what the next reading takes back is saved.
        hf->item(0, 0)->setText(QStringLiteral("1.8"));
        hf->item(0, 1)->setText(QStringLiteral("1600"));
        QVERIFY(!w.btnSaveClick());
        QCOMPARE(messages.shown.size(), 3);
        QVERIFY(messages.shown[2].contains(QStringLiteral("0.01 ... 1500 MHz")));
        QVERIFY(!QFile::exists(ini));
    }

    void presetsStoredOutOfRangeShowTheirDefaultAndAreReportedOnce() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("corvane.INI"));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One bad and one good value in the same row: each is judged by itself, so the start
            // falls back to 6.5 while the end keeps its stored 7.5.
            f.write("[Preset scan]\r\n40m start=1e300\r\n40m end=7.5\r\n");
        }
        TfrmFreqPresetEdit w(*session, messages, ini);
        w.openForEdit();
        QTableWidget* hf = child<QTableWidget>(&w, "ntedHF");
        QCOMPARE(hf->item(3, 0)->text(), QStringLiteral("6.5"));
        QCOMPARE(hf->item(3, 1)->text(), QStringLiteral("7.5"));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].contains(QStringLiteral("\"40m start\" = \"1e300\"")));
        w.close();
        w.openForChoose();
        // Still the one message from the first opening, though the file has not changed and is
        // just as wrong.
        QCOMPARE(messages.shown.size(), 1);
        // A save writes what the grid shows.
        w.openForEdit();
        QVERIFY(w.btnSaveClick());
        // The default shown in place of 1e300 is now in the file, so the save has also repaired
        // the entry.
        QCOMPARE(IniFile::load(ini).value(QStringLiteral("Preset scan"), QStringLiteral("40m start")),
                 QStringLiteral("6.5"));
    }
};

// Supplies main() with a QApplication; the moc output below is needed because the class is
// declared in this source file.
QTEST_MAIN(SetupWindowsTest)
#include "setup_windows_test.moc"

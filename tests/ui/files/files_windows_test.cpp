// The memories window and the Touchstone windows on their own: controls, captions, which buttons
// are enabled when, the files they write, their messages, and pictures of each window at its
// default size and a small one.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/session.h"
#include "files/touchstone_reader.h"
#include "ui/files/frm_how_to_s2p.h"
#include "ui/files/frm_memories.h"
#include "ui/files/frm_s1p.h"
#include "ui/files/frm_s2p.h"
#include "ui/files/touchstone_fields_widget.h"

using namespace corvane;

namespace {

// A file that cannot be opened gives an empty array, so a test reading a missing output file stops
// at its line count instead of indexing into an empty list.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opened without text translation, so the \r\n in the tests' literals reaches the disk unchanged.
// The file closes when f goes out of scope, which flushes it before the window under test opens
// the same path.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A sweep of `points` points from 1 MHz whose values are the point's number.
void fillSweep(MeasDataType& m, int points, int mode, double offset = 0) {
    // Clearing first keeps a shorter sweep from inheriting points of a longer one filled earlier
    // in the same test.
    m.clear();
    m.Header.Mode = mode;
    // Steps counts intervals, not points: 31 points give 30, which is the number the tests compare
    // after a recall.
    m.Header.Steps = points - 1;
    for (int i = 0; i < points; ++i) {
        m.Freq[i] = 1 + i;
        // Only the real channels take the offset, and the two reflection channels have opposite
        // signs. Point 7 without offset is 0.07 and -0.07, so swapped parts or a wrong index show
        // up in a comparison.
        m.RhoReIm[0][i] = 0.01 * i + offset;
        m.RhoReIm[1][i] = -0.01 * i;
        m.RHOTra[0][i] = 0.5 - 0.01 * i + offset;
        m.RHOTra[1][i] = 0.02 * i;
        m.SWR[i] = 1 + 0.1 * i;
    }
}

// Stands in for the main window behind the memories window. It keeps a real session whose record
// the tests fill and the window replaces or clears, and it counts those calls, so a test can tell
// "left alone" from "changed to the same values".
class FakeMemoriesHost : public MemoriesHost {
public:
    FakeMemoriesHost() : session(Session::create()) {}
    const MeasDataType& currentSweep() const override { return session->MeasData; }
    Extended shownLow() const override { return low; }
    Extended shownHigh() const override { return high; }
    void recall(const MeasDataType& record) override {
        session->MeasData = record;
        ++recalls;
    }
    // Really empties the record as well as counting, so the closing test can see Steps fall to 0.
    void clearDisplay() override {
        session->MeasData.clear();
        ++clears;
    }
    MemoryCurves curves() const override {
        MemoryCurves c;
        c.SWR = true;
        c.TL = true;
        return c;
    }

    std::unique_ptr<Session> session;
    // A range unlike the frequencies of fillSweep, which start at 1 and leave Header.Start and
    // Header.Stop unset. A stored record with 10 and 20 must therefore have taken them from
    // shownLow() and shownHigh().
    Extended low = 10, high = 20;
    int recalls = 0;
    int clears = 0;
};

// The sweeps of a two-port measurement on a made-up device whose four parameters differ: each
// sweep fills the record at once and reports its end from the event loop.
class FakeSweeps : public TwoPortSweeps {
public:
    // Ten steps make eleven points a sweep, because the loop in startSweep() includes both ends.
    // The saved s2p file is checked for the same eleven rows.
    FakeSweeps() : s(Session::create()) { s->StepsToScan = 10; }
    void switchMode(bool reflectionMode) override {
        reflection = reflectionMode;
        modes.push_back(reflectionMode);
    }
    Status startSweep() override {
        // Refusing comes before the record is touched and before the timer is set, so no
        // sweepEnded() follows. The caller learns of it from the returned status alone.
        if (refuse) return Status::failure(QStringLiteral("refused"));
        MeasDataType& m = s->MeasData;
        m.clear();
        for (int i = 0; i <= s->StepsToScan; ++i) {
            // With shift at 0 the points run from 5 to 15. A shift of 0.5 moves them to 5.5 to
            // 15.5, giving a second pass that has no frequency in common with the first.
            m.Freq[i] = 5 + i + shift;
            // S11 0.1, S21 0.2, S12 0.3, S22 0.4 (real parts), so any mix-up shows.
            const double v = (reflection ? 0.1 : 0.2) + (turned ? 0.2 : 0);
            // One sweep fills one kind of data, and the next start clears the record. The
            // procedure has to copy the reflection values out before it begins the transmission
            // sweep.
            if (reflection)
                m.RhoReIm[0][i] = v;
            else
                m.RHOTra[0][i] = v;
        }
        ++sweeps;
        // Ending from the event loop, not inside startSweep(), lets a test look at the buttons and
        // the wait label while the pass is still running. The window is also the timer's context
        // object, so the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, window, [this] {
            if (window) window->sweepEnded(!fail);
        });
        return Status::success();
    }
    const Session& session() const override { return *s; }

    // The fake owns the session that session() refers to, so it has to outlive the window. The
    // tests declare it before the window for that reason.
    std::unique_ptr<Session> s;
    // Set by the test after the window is built, and needed before the first click that starts a
    // sweep. QPointer turns null when the window is destroyed, and the timer's lambda checks for
    // that.
    QPointer<TfrmS2p> window;
    bool reflection = true;
    bool turned = false;
    // Two ways to go wrong: refuse makes startSweep() fail at once, while fail lets the sweep fill
    // the record and then reports a bad end through sweepEnded(false).
    bool refuse = false;
    bool fail = false;
    double shift = 0;
    int sweeps = 0;
    // The modes in the order they were asked for, true for reflection, so a test can check the
    // sequence and not just the last mode.
    std::vector<bool> modes;
};

// CORVANE_DOCS_DIR must be defined by the build as a string literal, since QStringLiteral takes
// nothing else.
QString screenshotPath(const QString& name) { return QDir(QStringLiteral(CORVANE_DOCS_DIR)).filePath(name); }

// The window at its own size and at a small one, saved for a look.
void grabAtTwoSizes(QWidget* w, const QString& name, QSize small) {
    w->show();
    // QVERIFY in a plain function returns from that function only. A failure here marks the test
    // as failed, but the calling slot goes on to its next window.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // QPixmap::save() does not create folders, so the target must exist before the first picture
    // is written. mkpath() also succeeds when it is already there.
    QDir().mkpath(QStringLiteral(CORVANE_DOCS_DIR));
    QVERIFY(w->grab().save(screenshotPath(name + QStringLiteral(".png"))));
    w->resize(small);
    // Lets the layout settle at the new size before the second picture. A window's own minimum
    // size can keep it larger than the size asked for.
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(screenshotPath(name + QStringLiteral("-small.png"))));
}

}  // namespace

// Each slot builds its own windows and helpers on the stack, so nothing carries over between
// tests. The helpers are passed by reference and declared before the window, so they are destroyed
// after it. Slots that check no folder pass an empty one.
class FilesWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void memoriesWindowHasItsFifteenButtonsAndFiveSquares() {
        FakeMemoriesHost host;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmMemories w(host, messages, dialogs, QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Memories"));
        // The fifth name has a small m, so these names are listed instead of built from the number
        // like the others. The comparison is case-sensitive.
        const QStringList recallNames{"tbRM1", "tbRM2", "tbRM3", "tbRM4", "tbRm5"};
        for (int i = 0; i < kMemorySlots; ++i) {
            const QString n = QString::number(i + 1);
            QCOMPARE(w.storeButton(i)->text(), "Sto M" + n);
            QCOMPARE(w.storeButton(i)->objectName(), "tbSM" + n);
            QCOMPARE(w.clearButton(i)->text(), "Clr M" + n);
            QCOMPARE(w.clearButton(i)->objectName(), "tbClM" + n);
            QCOMPARE(w.recallButton(i)->text(), "Rcl M" + n);
            QCOMPARE(w.recallButton(i)->objectName(), recallNames[i]);
            QCOMPARE(w.indicator(i)->objectName(), "pnM" + n);
            QCOMPARE(w.indicator(i)->size(), QSize(15, 15));
            QVERIFY(w.storeButton(i)->isEnabled());
            QVERIFY(w.clearButton(i)->isEnabled());
            QVERIFY(!w.recallButton(i)->isEnabled());
            // This window is never shown, so isVisible() would be false for any child. isHidden()
            // tells whether the square itself was hidden.
            QVERIFY(w.indicator(i)->isHidden());
        }
        QCOMPARE(w.closeButton()->text(), QStringLiteral("&Close"));
    }

    void storeClearAndRecallFollowTheSlotsState() {
        FakeMemoriesHost host;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmMemories w(host, messages, dialogs, QString());
        w.show();
        fillSweep(host.session->MeasData, 31, kModeReflection);
        w.storeButton(1)->click();
        QVERIFY(!w.storeButton(1)->isEnabled());
        QVERIFY(w.recallButton(1)->isEnabled());
        // The range on screen goes with the stored sweep.
        QCOMPARE(w.memories().record(1)->Header.Start, Extended(10));
        QCOMPARE(w.memories().record(1)->Header.Stop, Extended(20));
        QCOMPARE(w.memories().record(1)->SWR[30], host.session->MeasData.SWR[30]);

        // Differs from the stored sweep in length, mode and values. Getting 30 steps back after
        // the recall shows that the memory kept its own copy and did not follow the live record.
        fillSweep(host.session->MeasData, 11, kModeTransmission, 0.3);
        w.recallButton(1)->click();
        QCOMPARE(host.recalls, 1);
        QCOMPARE(host.session->MeasData.Header.Steps, 30);
        QCOMPARE(w.shownSlot(), 1);
        // Exactly one square may be lit, the one of the recalled slot.
        for (int i = 0; i < kMemorySlots; ++i) QCOMPARE(w.indicator(i)->isHidden(), i != 1);

        // A sweep puts the square out; the memory stays.
        w.hideIndicators();
        QCOMPARE(w.shownSlot(), -1);
        QVERIFY(w.memories().holds(1));

        // Recalled again so that its square is lit when the slot is cleared. Otherwise the hidden
        // square checked below would prove nothing.
        w.recallButton(1)->click();
        w.clearButton(1)->click();
        QVERIFY(w.storeButton(1)->isEnabled());
        QVERIFY(!w.recallButton(1)->isEnabled());
        QVERIFY(w.indicator(1)->isHidden());
        QVERIFY(!w.memories().holds(1));
    }

    void closingClearsTheChartsOnlyWhileARecalledMemoryIsShown() {
        FakeMemoriesHost host;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmMemories w(host, messages, dialogs, QString());
        w.show();
        fillSweep(host.session->MeasData, 21, kModeReflection);
        w.storeButton(0)->click();
        w.closeButton()->click();
        QCOMPARE(host.clears, 0);  // the live sweep stays on screen
        QCOMPARE(host.session->MeasData.Header.Steps, 20);

        // Reopened, every memory is empty again.
        w.show();
        QVERIFY(!w.memories().holds(0));
        QVERIFY(w.storeButton(0)->isEnabled());
        QVERIFY(!w.recallButton(0)->isEnabled());

        // The first close left the live sweep in the session, so there is still data to store
        // here. This time the memory is also recalled, which is what makes closing clear the
        // display.
        w.storeButton(2)->click();
        w.recallButton(2)->click();
        w.closeButton()->click();
        QCOMPARE(host.clears, 1);
        QCOMPARE(host.session->MeasData.Header.Steps, 0);
        QCOMPARE(w.shownSlot(), -1);
    }

    void aTouchstoneFileGoesIntoTheFirstEmptyMemory() {
        QTemporaryDir dir;
        FakeMemoriesHost host;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmMemories w(host, messages, dialogs, dir.path());
        w.show();
        const QString good = dir.filePath(QStringLiteral("antenna.s1p"));
        QVERIFY(writeFile(good, "# MHz S RI R 50\r\n14 0.1 0\r\n14.5 0 0.2\r\n15 -0.1 0\r\n"));
        const QString bad = dir.filePath(QStringLiteral("bad.s1p"));
        QVERIFY(writeFile(bad, "# MHz S RI R 50\r\n14 0.1 0\r\n13 0 0\r\n"));

        // Fills the first slot, so the loaded file has to go into index 1. This tells "first
        // empty" from "always the first".
        w.storeButton(0)->click();
        dialogs.answers = QStringList{good};
        w.loadButton()->click();
        QCOMPARE(dialogs.asked.back().folder, dir.path());
        QVERIFY(dialogs.asked.back().filters.first().contains(QStringLiteral("*.s1p *.s2p")));
        QVERIFY(w.memories().holds(1));
        QVERIFY(!w.storeButton(1)->isEnabled());
        QVERIFY(w.recallButton(1)->isEnabled());
        QVERIFY(w.infoLabel()->text().contains(QStringLiteral("antenna.s1p")));
        const MeasDataType& m = *w.memories().record(1);
        QCOMPARE(m.Header.Mode, kModeReflection);
        // Three data rows make two steps, the same counting as for a measured sweep.
        QCOMPARE(m.Header.Steps, 2);
        // Matches the SWR flag that the fake host returns from curves().
        QVERIFY(m.Header.ShowSWR);
        QCOMPARE(double(m.RhoReIm[1][1]), 0.2);
        QVERIFY(messages.shown.isEmpty());

        // A damaged file leaves the memories as they were and says why.
        dialogs.answers = QStringList{bad};
        w.loadButton()->click();
        // Slots 0 and 1 are in use by now, so index 2 is where a wrongly accepted file would have
        // landed.
        QVERIFY(!w.memories().holds(2));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].contains(QStringLiteral("Line 3:")), qPrintable(messages.shown[0]));
        QVERIFY(messages.shown[0].contains(QStringLiteral("bad.s1p")));

        // A cancelled dialog does nothing; with all five in use the command says so.
        w.loadButton()->click();
        QVERIFY(!w.memories().holds(2));
        for (int i = 2; i < kMemorySlots; ++i) w.storeButton(i)->click();
        // The count is taken before the click to show that a full set of memories is noticed
        // before a dialog opens, so the user is not asked for a file that has no place to go.
        const size_t asked = dialogs.asked.size();
        w.loadButton()->click();
        QCOMPARE(dialogs.asked.size(), asked);
        QCOMPARE(messages.shown.last(), kMemoriesFull);
    }

    void s1pWindowWritesTheChosenFormOfTheSweep_data() {
        // An index into the buttons array of the test function, so the rows here and that array
        // must keep the same order.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("optionLine");
        QTest::addColumn<QString>("kindLine");
        QTest::newRow("Get s11 (RI)") << 0 << "# MHz S RI R 50"
                                      << "!1-port, 1-way S-parameterfile generated with";
        QTest::newRow("Get s11 (MA)") << 1 << "# MHz S MA R 50"
                                      << "!1-port, 1-way S-parameterfile generated with";
        QTest::newRow("Get s21") << 2 << "# MHz S MA R 50"
                                 << "!2-port, 1-way S-parameterfile generated with";
    }
    void s1pWindowWritesTheChosenFormOfTheSweep() {
        QFETCH(int, button);
        QFETCH(QString, optionLine);
        QFETCH(QString, kindLine);
        QTemporaryDir dir;
        auto s = Session::create();
        s->StepsToScan = 100;
        fillSweep(s->MeasData, 101, kModeReflection);
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmS1p w(*s, messages, dialogs, dir.path());
        QCOMPARE(w.windowTitle(), QStringLiteral("Export diplayed data to a s1p-file"));
        w.show();
        w.fields()->edtProject()->setText(QStringLiteral("Dipole"));
        QPushButton* buttons[] = {w.btnS11RI(), w.btnS11(), w.btnGetS21()};

        // Before any sweep nothing happens.
        buttons[button]->click();
        QVERIFY(dialogs.asked.empty());

        s->FirstSweepDone = true;
        const QString path = dir.filePath(QStringLiteral("out.s1p"));
        dialogs.answers = QStringList{path};
        buttons[button]->click();
        QCOMPARE(dialogs.asked.size(), size_t(1));
        QCOMPARE(dialogs.asked[0].folder, dir.path());
        // No name is suggested to the user; the dialog gets just a folder, a suffix and filters.
        QVERIFY(dialogs.asked[0].fileName.isEmpty());
        QCOMPARE(dialogs.asked[0].defaultSuffix, QStringLiteral("s1p"));
        // The two texts differ only in the capital S, and the comparison is case-sensitive.
        QCOMPARE(dialogs.asked[0].filters.first(), button == 2 ? QStringLiteral("S-parameter files (*.s1p)")
                                                               : QStringLiteral("s-parameter files (*.s1p)"));
        const QStringList lines = QString::fromLatin1(readAll(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Eight header lines and one row for each of the 101 points. Skipping empty parts drops
        // the empty piece after the last line break.
        QCOMPARE(lines.size(), 8 + 101);
        QCOMPARE(lines[0], optionLine);
        QCOMPARE(lines[1], kindLine);
        QCOMPARE(lines[3], QStringLiteral("!Project  :  Dipole"));
        QCOMPARE(lines[4], QStringLiteral("!Device   :  "));
        // Read as a one-port file for all three buttons, so the exported s21 values come back in
        // the s11 list.
        const Result<TouchstoneData> read = readTouchstone(readAll(path), 1);
        QVERIFY(read);
        // Point 7 of fillSweep: transmission is 0.5 - 0.07 = 0.43 and 0.14, reflection 0.07 and
        // -0.07. The small tolerance below covers the decimals written to the file and the way
        // through magnitude and angle.
        const SParameter want = button == 2 ? SParameter(0.5 - 0.01 * 7, 0.02 * 7) : SParameter(0.07, -0.07);
        QVERIFY(std::abs(read->s11[7] - want) < 1e-7);

        // Shown again, the fields are empty.
        w.close();
        w.show();
        QVERIFY(w.fields()->edtProject()->text().isEmpty());
        QVERIFY(messages.shown.isEmpty());
    }

    void s1pWindowNamesAFileItCannotWrite() {
        QTemporaryDir dir;
        auto s = Session::create();
        s->FirstSweepDone = true;
        s->StepsToScan = 10;
        fillSweep(s->MeasData, 11, kModeReflection);
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmS1p w(*s, messages, dialogs, dir.path());
        // The folder "missing" is never made, so opening the file fails even though the temporary
        // folder itself is writable.
        const QString path = dir.filePath(QStringLiteral("missing/out.s1p"));
        dialogs.answers = QStringList{path};
        w.btnS11()->click();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].contains(path), qPrintable(messages.shown[0]));
    }

    void s2pWindowMeasuresBothPassesAndSavesThemInTouchstoneOrder() {
        QTemporaryDir dir;
        FakeSweeps sweeps;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmS2p w(sweeps, messages, dialogs, dir.path());
        sweeps.window = &w;
        std::vector<bool> turns;
        // Plays the user turning the device round. It notes each request and switches the fake to
        // its turned values, without which the second pass would repeat 0.1 and 0.2.
        w.setDeviceTurner([&](bool turned) {
            turns.push_back(turned);
            sweeps.turned = turned;
        });
        QCOMPARE(w.windowTitle(), QStringLiteral("Making s2p file"));
        w.show();
        QVERIFY(w.btnGetS11_S21()->isEnabled());
        QVERIFY(!w.btnGetS22_S12()->isEnabled());
        QVERIFY(w.lblWait()->isHidden());
        QCOMPARE(w.lblWait()->text(), QStringLiteral("Please be patient and wait while measuring/calculating!"));
        QVERIFY(w.lblWait()->font().bold());

        // Saving before both passes is refused.
        w.saveButton()->click();
        QCOMPARE(messages.shown.last(), kBothPassesFirst);
        QVERIFY(dialogs.asked.empty());

        w.btnGetS11_S21()->click();
        // Checked straight after the click, before the event loop has run the timer, so the first
        // sweep is still under way.
        QVERIFY(!w.lblWait()->isHidden());
        QVERIFY(!w.btnGetS11_S21()->isEnabled());
        // One pass is two sweeps, each ended by its own timer. The macro keeps the event loop
        // running until both are done or its timeout passes.
        QTRY_COMPARE(w.procedure().state(), TwoPortProcedure::State::FirstPassDone);
        QCOMPARE(sweeps.modes, (std::vector<bool>{true, false}));
        QCOMPARE(messages.shown.last(), kMirrorReminder);
        QVERIFY(w.btnGetS22_S12()->isEnabled());
        QVERIFY(!w.btnGetS11_S21()->isEnabled());
        QVERIFY(w.lblWait()->isHidden());
        QVERIFY(turns.empty());

        w.btnGetS22_S12()->click();
        QVERIFY(!w.btnGetS22_S12()->isEnabled());
        QTRY_COMPARE(w.procedure().state(), TwoPortProcedure::State::SecondPassDone);
        // Turned for the second pass and turned back after it, so the device is not left reversed
        // for later measurements.
        QCOMPARE(turns, (std::vector<bool>{true, false}));
        QVERIFY(!w.btnGetS11_S21()->isEnabled());
        QVERIFY(w.lblWait()->isHidden());

        const QString path = dir.filePath(QStringLiteral("dut.s2p"));
        dialogs.answers = QStringList{path};
        w.saveButton()->click();
        QCOMPARE(dialogs.asked.back().defaultSuffix, QStringLiteral("s2p"));
        QCOMPARE(dialogs.asked.back().filters.first(), QStringLiteral("S-parameter files (*.s2p)"));
        QCOMPARE(dialogs.asked.back().folder, dir.path());
        QVERIFY(w.fileSaved());
        QVERIFY(!w.isVisible());
        const QStringList lines = QString::fromLatin1(readAll(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Nine header lines, the last naming the columns, then eleven points. lines[9] is
        // therefore the first point, at 5.
        QCOMPARE(lines.size(), 9 + 11);
        QCOMPARE(lines[8], QStringLiteral("!Frequency     magS11        angS11         magS21        angS21          "
                                          "magS12        angS12         magS22        angS22"));
        // The columns run S11, S21, S12, S22, not in the order measured: the second pass sweeps
        // reflection first, yet its 0.3 stands last, after the 0.4 of the transmission sweep.
        QCOMPARE(lines[9], QStringLiteral("5.00000000    0.10000000    0.00000000    0.20000000    0.00000000    "
                                          "0.40000000    0.00000000    0.30000000    0.00000000"));
        const Result<TouchstoneData> read = readTouchstone(readAll(path), 2);
        QVERIFY(read);
        QCOMPARE(read->s11[3], SParameter(0.1, 0));
        QCOMPARE(read->s21[3], SParameter(0.2, 0));
        QCOMPARE(read->s12[3], SParameter(0.4, 0));
        QCOMPARE(read->s22[3], SParameter(0.3, 0));

        // Opened again, the procedure starts afresh.
        w.show();
        QVERIFY(w.btnGetS11_S21()->isEnabled());
        QVERIFY(!w.btnGetS22_S12()->isEnabled());
        QCOMPARE(w.procedure().state(), TwoPortProcedure::State::Idle);
    }

    void aPassThatDoesNotRunMeasuresNothingAndCanBeRepeated() {
        FakeSweeps sweeps;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmS2p w(sweeps, messages, dialogs, QString());
        sweeps.window = &w;
        w.show();

        sweeps.refuse = true;
        w.btnGetS11_S21()->click();
        // No waiting is needed here, because a refused start sets no timer and the state is back
        // at Idle when click() returns.
        QCOMPARE(w.procedure().state(), TwoPortProcedure::State::Idle);
        QCOMPARE(messages.shown.last(), QStringLiteral("refused"));
        QVERIFY(w.btnGetS11_S21()->isEnabled());
        QVERIFY(w.lblWait()->isHidden());

        // A sweep that fails (the cycle has shown why) ends the pass quietly.
        sweeps.refuse = false;
        sweeps.fail = true;
        // The earlier "refused" message is still in the list, so silence is shown by an unchanged
        // count and not by an empty list.
        const int before = messages.shown.size();
        w.btnGetS11_S21()->click();
        QTRY_COMPARE(w.procedure().state(), TwoPortProcedure::State::Idle);
        QCOMPARE(messages.shown.size(), before);
        QVERIFY(w.btnGetS11_S21()->isEnabled());
        // The fake fills its record even when the sweep fails, so empty lists show that those
        // values were not taken over.
        QVERIFY(w.procedure().lists().freq.empty());

        sweeps.fail = false;
        w.btnGetS11_S21()->click();
        QTRY_COMPARE(w.procedure().state(), TwoPortProcedure::State::FirstPassDone);
        // The second pass over other frequencies cannot be paired with the first.
        sweeps.shift = 0.5;
        w.btnGetS22_S12()->click();
        // The rejected second pass falls back to the state after the first one, so the user can
        // repeat it without measuring the first pass again.
        QTRY_COMPARE(w.procedure().state(), TwoPortProcedure::State::FirstPassDone);
        QCOMPARE(messages.shown.last(), kTwoPortOtherFrequencies);
        QVERIFY(w.btnGetS22_S12()->isEnabled());
        QVERIFY(w.procedure().lists().s22.empty());
    }

    void s2pKeepsItsMeasurementsWhenTheFileCannotBeWrittenAndDropsThemOnCancel() {
        QTemporaryDir dir;
        FakeSweeps sweeps;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmS2p w(sweeps, messages, dialogs, dir.path());
        sweeps.window = &w;
        w.show();
        w.btnGetS11_S21()->click();
        QTRY_COMPARE(w.procedure().state(), TwoPortProcedure::State::FirstPassDone);
        w.btnGetS22_S12()->click();
        QTRY_COMPARE(w.procedure().state(), TwoPortProcedure::State::SecondPassDone);

        const QString unwritable = dir.filePath(QStringLiteral("no/such/folder.s2p"));
        // A single answer, used up by the first save. The second click on the button then gets no
        // path, which counts as a cancelled dialog.
        dialogs.answers = QStringList{unwritable};
        w.saveButton()->click();
        QVERIFY2(messages.shown.last().contains(unwritable), qPrintable(messages.shown.last()));
        QVERIFY(w.isVisible());
        // A failed write must not cost the user two finished passes: the window stays open and the
        // lists stay complete, so saving can be tried again at another place.
        QVERIFY(w.procedure().lists().complete());

        w.saveButton()->click();  // cancelled
        QVERIFY(!w.isVisible());
        QVERIFY(!w.fileSaved());
        QVERIFY(!w.procedure().lists().complete());
    }

    void howToWindowExplainsTheProcedure() {
        TfrmHowTos2p w;
        QCOMPARE(w.windowTitle(), QStringLiteral("How-to-s2p"));
        QVERIFY(w.text()->isReadOnly());
        const QString text = w.text()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("DUT port")) && text.contains(QStringLiteral("DET port")));
        // Checking the last sentence also catches a text that was cut short.
        QVERIFY(text.endsWith(QStringLiteral("Be patient while the measurements are done and do no changes!")));
        QCOMPARE(w.btnClose()->text(), QStringLiteral("&Close"));
    }

    void windowsAtTheirSizeAndSmall() {
        FakeMemoriesHost host;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmMemories memories(host, messages, dialogs, QString());
        memories.show();
        memories.storeButton(0)->click();
        memories.storeButton(2)->click();
        // The recall lights the third square, so the picture shows used and empty slots together
        // with an indicator.
        memories.recallButton(2)->click();
        grabAtTwoSizes(&memories, QStringLiteral("memories-window"), QSize(260, 150));
        auto s = Session::create();
        TfrmS1p s1p(*s, messages, dialogs, QString());
        grabAtTwoSizes(&s1p, QStringLiteral("s1p-window"), QSize(300, 140));
        FakeSweeps sweeps;
        TfrmS2p s2p(sweeps, messages, dialogs, QString());
        s2p.show();
        // Shown by hand, as no pass is running, so that the picture includes it. The window is
        // opened first because show() in the helper does nothing to a window already visible, and
        // the label stays as set here.
        s2p.lblWait()->show();
        grabAtTwoSizes(&s2p, QStringLiteral("s2p-window"), QSize(300, 200));
        TfrmHowTos2p howTo;
        grabAtTwoSizes(&howTo, QStringLiteral("how-to-s2p-window"), QSize(300, 220));
    }
};

// Widgets need a QApplication, which this macro creates before running the slots. The moc output
// is included below because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(FilesWindowsTest)
#include "files_windows_test.moc"

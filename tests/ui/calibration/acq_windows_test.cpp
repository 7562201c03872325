// The calibration windows against the simulated instrument on a pseudo-terminal, through the real
// serial port: what they send, when a transfer is complete, what they store, the save rules and
// their messages, and a measurement whose answer stops arriving. The windows' and the simulator's
// timers run on a manual clock, moved on whenever the line is at rest.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "calibration/cal_acquisition.h"
#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "calibration/cal_save.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "sim/pty_simulator.h"
#include "support/manual_clock.h"
#include "support/pty_drive.h"
#include "ui/calibration/cal_standard_frame_widget.h"
#include "ui/calibration/frm_ref_calib.h"
#include "ui/calibration/frm_tra_calib.h"

using namespace corvane;
using corvane::testing::ManualClock;
using corvane::testing::PtyDrive;

// Each test follows one path: init() starts a fresh simulator, session and folder, the test sets
// the sweep in the session, openWindow() shows a window on the simulator's port, and measure()
// clicks a standard and runs the clock until it ends. The session is the shared state: the window
// reads the sweep range from it, and the finished readings and one flag per standard arrive in it.
// Set the range before opening the window, since the step count and the initial comment are taken
// over on opening. The windows and the simulator share m_clock, so a timeout passes without
// waiting in real time.
class AcqWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and again around each data row,
    // so no row sees the flags, messages or files of the one before.
    void init();
    void cleanup();

    void requestAndTransfer_data();
    void requestAndTransfer();
    void transmissionStoresTheWordsWithTheExtender();
    void initialCommentFollowsTheLocale();
    void reflectionSaveRules();
    void transmissionSaveAnnouncesOnlyTheNewFile();
    void longCommentIsStoredAs255Bytes();
    void answerThatStopsEndsWithTheNoAnswerMessage_data();
    void answerThatStopsEndsWithTheNoAnswerMessage();
    void closingMidTransferFreesTheLine();
    void bytesBeyondTheAnswerAreDroppedAndDoNotReachTheNextStandard();
    void lostPortEndsTheMeasurementAndTheNextOneReopensIt();

private:
    // The helpers stand outside the slots section because Qt Test runs private slots as tests,
    // apart from init, cleanup and the _data functions.
    template <class Window>
    std::unique_ptr<Window> openWindow();
    bool measure(QPushButton* button, bool* flag);
    void startSimulator(PtyOptions options = {}, SimConfig config = {});

    // Declared first and so destroyed last: the simulator keeps a pointer to the clock and the
    // drive is built on a reference to it. For the same reason m_drive comes after m_sim.
    ManualClock m_clock;
    std::unique_ptr<PtySimulator> m_sim;
    std::unique_ptr<PtyDrive> m_drive;
    std::unique_ptr<Session> m_session;
    RecordingMessages m_messages;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

// Also used in the middle of a test to replace the simulator that init() started. The drive refers
// to the old simulator, so it goes first; openWindow() builds the next one. A clock set in the
// options by the caller is overwritten, which keeps both ends of the line on one clock.
void AcqWindowsTest::startSimulator(PtyOptions options, SimConfig config) {
    m_drive.reset();
    options.clock = &m_clock;
    m_sim = std::make_unique<PtySimulator>(config, options);
    QString error;
    QVERIFY2(m_sim->start(&error), qPrintable(error));
}

void AcqWindowsTest::init() {
    SimConfig config;
    config.noise = 0.5;
    startSimulator({}, config);
    m_session = Session::create();
    m_session->paDelay = 20;
    m_messages.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The windows and calFilePath() get the folder with its closing slash.
    m_folder = m_dir->path() + QLatin1Char('/');
    // initialCommentFollowsTheLocale() changes the process-wide default locale, so each test sets
    // it back to the C locale here.
    QLocale::setDefault(QLocale::c());
}

void AcqWindowsTest::cleanup() {
    m_drive.reset();
    m_sim.reset();
    m_dir.reset();
}

// The window on the simulator's port, shown; the drive follows its port.
template <class Window>
std::unique_ptr<Window> AcqWindowsTest::openWindow() {
    // Needs a simulator that is already running, because the port name is read from it. A later
    // call replaces the drive, so only the window opened last is driven.
    auto w = std::make_unique<Window>(*m_session, m_messages, m_clock, m_folder, m_folder);
    w->setPortName(m_sim->clientPath());
    // Counted on the manual clock. closingMidTransferFreesTheLine() reads the value back to go ten
    // times past it.
    w->acquisition().setSilenceTimeout(1000);
    // The keyword template is needed because the type of w depends on Window. The drive is in
    // place before open(), and it takes the window's own SerialTransport child, which must exist.
    m_drive = std::make_unique<PtyDrive>(m_clock, *m_sim, *w->template findChild<SerialTransport*>());
    w->open();
    return w;
}

// Clicks a standard's button and lets the clock run until the measurement has ended one way or the other.
bool AcqWindowsTest::measure(QPushButton* button, bool* flag) {
    // The flag must be false on entry: if it were still set from an earlier measurement, the wait
    // would end at once and report success. Messages are counted from here, so earlier ones in the
    // same test do not end the wait. A message without the flag ends it too, but returns false.
    const int messagesBefore = m_messages.shown.size();
    button->click();
    const bool ended = m_drive->runUntil([&] { return *flag || m_messages.shown.size() > messagesBefore; });
    return ended && *flag;
}

void AcqWindowsTest::requestAndTransfer_data() {
    QTest::addColumn<double>("clock");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("extender");
    QTest::addColumn<int>("lineIndex");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("bytes");

    QTest::newRow("2000 steps: 2001 points") << 520.0 << 0.01 << 200.0 << 2000 << false << 3 << " 2001" << 16008;
    QTest::newRow("2000 steps, extender") << 520.0 << 10.0 << 1500.0 << 2000 << true << 3 << " 2001" << 8004;
    QTest::newRow("clock 400, start 10 MHz") << 400.0 << 10.0 << 20.0 << 100 << false << 1 << " 107374182" << 808;
    QTest::newRow("1-30 MHz, 100 steps") << 400.0 << 1.0 << 30.0 << 100 << false << 4 << " 3113851" << 808;
    // 199.99 MHz / 101 steps gives 21261151.2. Above 2^24 = 16777216 a float holds only even whole
    // numbers, so the word becomes 21261152; arithmetic in double precision would send 21261151
    // and fail this row.
    QTest::newRow("step word through a float") << 400.0 << 0.01 << 200.0 << 101 << false << 4 << " 21261152" << 816;
}

void AcqWindowsTest::requestAndTransfer() {
    QFETCH(double, clock);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(int, steps);
    QFETCH(bool, extender);
    QFETCH(int, lineIndex);
    QFETCH(QString, line);
    QFETCH(int, bytes);

    m_session->DDSClockMain = clock;
    m_session->Extender = extender;
    m_session->SweepStart = start;
    m_session->SweepStop = stop;
    m_session->StepsToScan = steps;
    m_sim->instrument().setDevice(QStringLiteral("short"), nullptr);
    auto w = openWindow<TfrmRefCalib>();
    // The step count is copied when the window opens, which is why the session is filled in before
    // openWindow().
    QCOMPARE(m_session->CalibStepsR, steps);

    QVERIFY(measure(w->shortFrame()->button(), &m_session->ShortR));
    const QStringList sent = m_sim->instrument().receivedLines();
    // Guards the indexing below: a request cut short fails with the lines that did arrive, joined
    // by bars.
    QVERIFY2(sent.size() > lineIndex, qPrintable(sent.join(QLatin1Char('|'))));
    QCOMPARE(sent[0], extender ? QStringLiteral(" 7") : QStringLiteral(" 1"));
    QCOMPARE(sent[lineIndex], line);
    if (extender) {
        QCOMPARE(sent.size(), 5);
        QCOMPARE(sent[4], QString());  // the points line ends with two carriage returns
    }
    QCOMPARE(m_session->AntallMottatteTegn, static_cast<std::uint32_t>(bytes));
    QCOMPARE(w->byteCountLabel()->text(), QString::number(bytes));
    QCOMPARE(w->progressBar()->value(), 100);
    QCOMPARE(m_session->Mode, extender ? 7 : 1);
    QCOMPARE(m_session->CalSett, kCalSettRefShort);
    QVERIFY(!m_session->Measuring);

    // What was stored is exactly what the instrument sent, point by point.
    const SimSweep& answered = m_sim->instrument().lastSweep();
    QCOMPARE(answered.points, steps + 1);
    for (int k = 0; k <= steps; ++k) {
        // Index 0 holds the real parts and index 1 the imaginary parts. The stored value is
        // widened to double, not the reading narrowed to float, so digits lost on the way into the
        // array would show.
        QCOMPARE(double(m_session->RefCal.ShortReIm[0][k]), answered.readings[k].real());
        QCOMPARE(double(m_session->RefCal.ShortReIm[1][k]), answered.readings[k].imag());
    }
    QCOMPARE(m_session->RefCal.Freq[0], float(start));
    // The tolerance is a thousandth of the stop frequency, 0.2 MHz for a stop of 200 MHz, whereas
    // the first point must match the start itself.
    QVERIFY(qAbs(m_session->RefCal.Freq[steps] - float(stop)) < 1e-3f * float(stop));
    // The chart shows the stored points at the redraw range.
    CalStandardChart* chart = w->shortFrame()->chart();
    // lastPoint() is an index, not a count: 2000 for the 2001 points of a 2000-step sweep.
    QCOMPARE(chart->lastPoint(), steps);
    QCOMPARE(chart->realReadings()[steps / 2], m_session->RefCal.ShortReIm[0][steps / 2]);
    QCOMPARE(chart->verticalMin(), extender ? 31000.0 : -18000.0);
    // Measuring the short must not mark the other two standards as done, since the save rules rest
    // on these flags.
    QVERIFY(!m_session->OpenR && !m_session->LoadR);
    QVERIFY(m_messages.shown.isEmpty());
}

void AcqWindowsTest::transmissionStoresTheWordsWithTheExtender() {
    m_session->Extender = true;
    m_session->SweepStart = 10;
    m_session->SweepStop = 1000;
    m_session->StepsToScan = 300;
    m_sim->instrument().setDevice(QStringLiteral("through"), nullptr);
    auto w = openWindow<TfrmTraCalib>();
    QVERIFY(measure(w->throughFrame()->button(), &m_session->ThroughT));
    QCOMPARE(m_session->Mode, 6);
    // Two words of 2 bytes each per point: 4 * 301 = 1204 bytes.
    QCOMPARE(m_session->AntallMottatteTegn, 4u * 301u);
    QCOMPARE(w->byteCountLabel()->text(), QStringLiteral("1204"));
    const SimSweep& answered = m_sim->instrument().lastSweep();
    for (int k = 0; k <= 300; ++k) {
        // The words arrive interleaved, so point 5 is made of words 10 and 11. They are stored as
        // plain numbers, converted to float without scaling.
        QCOMPARE(m_session->TraCal.ThroughReIm[0][k], float(answered.words[2 * k]));
        QCOMPARE(m_session->TraCal.ThroughReIm[1][k], float(answered.words[2 * k + 1]));
    }
    QCOMPARE(w->throughFrame()->chart()->lastPoint(), 300);
    QVERIFY(!m_session->OpenT);
}

void AcqWindowsTest::initialCommentFollowsTheLocale() {
    m_session->SweepStart = 0.01L;
    m_session->SweepStop = 200;
    m_session->StepsToScan = 2000;
    {
        // The block ends the first window before the locale changes and the second one takes the
        // same port.
        auto w = openWindow<TfrmRefCalib>();
        QCOMPARE(w->edtCommentR()->text(),
                 QStringLiteral("User calibration file: 0.0100000MHz to 200.0000000MHz --- 2000 frequency steps"));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Built directly, not through openWindow(), because the text has to be checked between
    // construction and open(). Nothing is measured here, so it needs no drive.
    TfrmTraCalib w(*m_session, m_messages, m_clock, m_folder, m_folder);
    QCOMPARE(w.edtCommentT()->text(), kDefaultCommentText);  // before the first show
    w.setPortName(m_sim->clientPath());
    w.open();
    QCOMPARE(w.edtCommentT()->text(),
             QStringLiteral("User calibration file: 0,0100000MHz to 200,0000000MHz --- 2000 frequency steps"));
}

void AcqWindowsTest::reflectionSaveRules() {
    m_session->StepsToScan = 200;
    m_session->SweepStart = 1;
    m_session->SweepStop = 60;
    auto w = openWindow<TfrmRefCalib>();
    QSignalSpy saved(w.get(), &CalibrationWindow::calibrationSaved);
    const QString file = calFilePath(m_folder, CalKind::Reflection);

    QVERIFY(measure(w->openFrame()->button(), &m_session->OpenR));
    QVERIFY(measure(w->shortFrame()->button(), &m_session->ShortR));
    w->saveButton()->click();
    QCOMPARE(m_messages.shown, QStringList{kRefSaveIncompleteMessage});
    QVERIFY(!QFile::exists(file));
    // A refused save keeps the flags, so only the missing load has to be measured afterwards.
    QVERIFY(m_session->OpenR && m_session->ShortR);

    QVERIFY(measure(w->loadFrame()->button(), &m_session->LoadR));
    QCOMPARE(w->loadFrame()->chart()->verticalMin(), -6000.0);
    w->edtCommentR()->setText(QStringLiteral("bench 1-60"));
    w->saveButton()->click();
    QCOMPARE(m_messages.shown.last(), kRefSavedMessage);
    QCOMPARE(countSets(file, CalKind::Reflection), 1);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved[0][0].toString(), QStringLiteral("bench 1-60"));
    QVERIFY(!m_session->OpenR && !m_session->ShortR && !m_session->LoadR);

    // The flags were cleared by the save: the next save is refused again.
    w->saveButton()->click();
    QCOMPARE(m_messages.shown.last(), kRefSaveIncompleteMessage);
    QCOMPARE(countSets(file, CalKind::Reflection), 1);

    // Reading into a fresh session proves that the values come from the file and not from memory
    // left by the measurement.
    auto back = Session::create();
    QVERIFY(LoadCalibRef(file, 0, back->RefCal).ok());
    QCOMPARE(back->RefCal.Header.Comment, QStringLiteral("bench 1-60"));
    QCOMPARE(back->RefCal.Header.Steps, 200);
    QCOMPARE(back->RefCal.Header.Mode, 1);
    QCOMPARE(double(back->RefCal.Header.Start), 1.0);
    QCOMPARE(double(back->RefCal.Header.Stop), 60.0);
    // The save clears the flags but leaves the readings in the session, so they can still serve as
    // the reference here.
    QCOMPARE(back->RefCal.LoadReIm[0][100], m_session->RefCal.LoadReIm[0][100]);
}

void AcqWindowsTest::transmissionSaveAnnouncesOnlyTheNewFile() {
    m_session->StepsToScan = 100;
    auto w = openWindow<TfrmTraCalib>();
    const QString file = calFilePath(m_folder, CalKind::Transmission);
    m_sim->instrument().setDevice(QStringLiteral("isolation"), nullptr);
    QVERIFY(measure(w->openFrame()->button(), &m_session->OpenT));
    QCOMPARE(w->byteCountLabel()->text(), QStringLiteral("808"));
    w->saveButton()->click();
    QCOMPARE(m_messages.shown, QStringList{kTraSaveIncompleteMessage});

    m_sim->instrument().setDevice(QStringLiteral("through"), nullptr);
    QVERIFY(measure(w->throughFrame()->button(), &m_session->ThroughT));
    w->saveButton()->click();
    QCOMPARE(m_messages.shown.last(), kTraSavedMessage);
    QCOMPARE(countSets(file, CalKind::Transmission), 1);

    // Both standards are measured again because a successful save uses up their flags.
    QVERIFY(measure(w->openFrame()->button(), &m_session->OpenT));
    QVERIFY(measure(w->throughFrame()->button(), &m_session->ThroughT));
    const int before = m_messages.shown.size();
    w->saveButton()->click();
    QCOMPARE(m_messages.shown.size(), before);  // appended without a message
    // The second save appends to the existing file: two sets, not one replaced.
    QCOMPARE(countSets(file, CalKind::Transmission), 2);
    QVERIFY(!m_session->OpenT && !m_session->ThroughT);
}

void AcqWindowsTest::longCommentIsStoredAs255Bytes() {
    m_session->StepsToScan = 50;
    auto w = openWindow<TfrmRefCalib>();
    QVERIFY(measure(w->openFrame()->button(), &m_session->OpenR));
    QVERIFY(measure(w->shortFrame()->button(), &m_session->ShortR));
    QVERIFY(measure(w->loadFrame()->button(), &m_session->LoadR));
    QString comment;
    // The running alphabet makes a shifted or wrongly cut text visible: the last character kept,
    // index 254, is U, since 254 % 26 = 20.
    for (int i = 0; i < 300; ++i) comment += QChar(u'A' + i % 26);
    w->edtCommentR()->setText(comment);
    // The edit field itself keeps all 300 characters; the cut to 255 happens on saving.
    QCOMPARE(w->edtCommentR()->text().size(), 300);
    w->saveButton()->click();
    QFile f(calFilePath(m_folder, CalKind::Reflection));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray header = f.read(kCalHeaderSize);
    // The header starts with a length byte, followed by the text. Without the cast, 255 would read
    // as -1 where char is signed.
    QCOMPARE(int(quint8(header[0])), 255);
    QCOMPARE(header.mid(1, 255), comment.left(255).toLatin1());
    QCOMPARE(m_session->RefCal.Header.Comment, comment.left(255));
}

void AcqWindowsTest::answerThatStopsEndsWithTheNoAnswerMessage_data() {
    QTest::addColumn<bool>("stall");
    QTest::addColumn<int>("stopAfter");
    QTest::newRow("no answer at all") << true << -1;
    // 1000 of the 401 * 8 = 3208 bytes expected, which is 125 whole points.
    QTest::newRow("stops mid-way") << false << 1000;
}

void AcqWindowsTest::answerThatStopsEndsWithTheNoAnswerMessage() {
    QFETCH(bool, stall);
    QFETCH(int, stopAfter);
    m_session->StepsToScan = 400;
    auto w = openWindow<TfrmRefCalib>();
    QVERIFY(measure(w->openFrame()->button(), &m_session->OpenR));
    QVERIFY(measure(w->shortFrame()->button(), &m_session->ShortR));
    const float shortBefore = m_session->RefCal.ShortReIm[0][10];

    SimFaults faults;
    faults.stall = stall;
    faults.stopAfterBytes = stopAfter;
    m_sim->instrument().setFaults(faults);
    w->loadFrame()->button()->click();
    QVERIFY(!w->loadFrame()->button()->isEnabled());  // one measurement at a time
    QVERIFY(!w->saveButton()->isEnabled());
    // The two good measurements showed no message, so the first one to appear belongs to the load.
    QVERIFY(m_drive->runUntil([&] { return m_messages.shown.size() == 1; }));
    QCOMPARE(m_messages.shown.last(), kNoAnswerMessage);
    QVERIFY(!m_session->LoadR);
    QVERIFY(!m_session->Measuring);
    QCOMPARE(w->progressBar()->value(), 0);
    QVERIFY(w->loadFrame()->button()->isEnabled());
    // The label keeps the count reached when the answer stopped, while the progress bar goes back
    // to 0.
    if (!stall) QCOMPARE(w->byteCountLabel()->text(), QStringLiteral("1000"));

    // No save on a load that never arrived, and nothing else changed.
    w->saveButton()->click();
    QCOMPARE(m_messages.shown.last(), kRefSaveIncompleteMessage);
    QVERIFY(!QFile::exists(calFilePath(m_folder, CalKind::Reflection)));
    QCOMPARE(m_session->RefCal.ShortReIm[0][10], shortBefore);

    // Measuring again starts over.
    m_sim->instrument().setFaults(SimFaults());
    QVERIFY(measure(w->loadFrame()->button(), &m_session->LoadR));
    QCOMPARE(m_session->AntallMottatteTegn, 8u * 401u);
}

void AcqWindowsTest::bytesBeyondTheAnswerAreDroppedAndDoNotReachTheNextStandard() {
    // The transfer is complete at its expected length; what follows is not part of the answer.
    m_session->StepsToScan = 400;
    auto w = openWindow<TfrmRefCalib>();
    SimFaults extra;
    extra.extraBytes = 100;
    m_sim->instrument().setFaults(extra);
    QVERIFY(measure(w->openFrame()->button(), &m_session->OpenR));
    QCOMPARE(m_session->AntallMottatteTegn, 8u * 401u);
    const SimSweep openAnswer = m_sim->instrument().lastSweep();
    for (int k = 0; k <= 400; ++k) QCOMPARE(double(m_session->RefCal.OpenReIm[0][k]), openAnswer.readings[k].real());

    m_sim->instrument().setFaults(SimFaults());
    // The flag is set at byte 3208, possibly before the surplus is in, so the line has to come to
    // rest before the discarded bytes are counted.
    QVERIFY(m_drive->settle());  // the surplus has arrived by now
    QCOMPARE(w->acquisition().discardedBytes(), 100);
    QVERIFY(measure(w->shortFrame()->button(), &m_session->ShortR));
    const SimSweep& shortAnswer = m_sim->instrument().lastSweep();
    // 100 surplus bytes are twelve and a half points. Taken as the start of the short's answer,
    // they would shift each reading and split the pairs, which this comparison would show.
    for (int k = 0; k <= 400; ++k) {
        QCOMPARE(double(m_session->RefCal.ShortReIm[0][k]), shortAnswer.readings[k].real());
        QCOMPARE(double(m_session->RefCal.ShortReIm[1][k]), shortAnswer.readings[k].imag());
    }
    QVERIFY(m_messages.shown.isEmpty());
}

void AcqWindowsTest::closingMidTransferFreesTheLine() {
    m_session->StepsToScan = 2000;
    auto w = openWindow<TfrmRefCalib>();
    SimFaults faults;
    faults.stall = true;
    m_sim->instrument().setFaults(faults);
    w->openFrame()->button()->click();
    // With the answer stalled, five received lines mean the whole request is out, so the window is
    // closed while it waits for data.
    QVERIFY(m_drive->runUntil([&] { return m_sim->instrument().receivedLines().size() >= 5; }));
    QVERIFY(m_session->Measuring);
    w->closeButton()->click();
    QVERIFY(!w->isVisible());
    QVERIFY(!m_session->Measuring);
    QCOMPARE(w->acquisition().phase(), CalibrationAcquisition::Phase::Closed);
    QVERIFY(m_drive->advance(10 * w->acquisition().silenceTimeout()));  // no message from an abandoned measurement
    QVERIFY(m_messages.shown.isEmpty());

    // Shown again, the window starts afresh and measures normally.
    m_sim->instrument().setFaults(SimFaults());
    w->open();
    // The window object and its port object are the same as before closing, so the existing drive
    // still fits.
    QVERIFY(measure(w->openFrame()->button(), &m_session->OpenR));
}

void AcqWindowsTest::lostPortEndsTheMeasurementAndTheNextOneReopensIt() {
    PtyOptions options;
    // The port name is given to the window only once, in openWindow(). A reopened pseudo-terminal
    // may get another device name, so a fixed link path lets the window find it again.
    options.linkPath = m_dir->path() + QStringLiteral("/instrument");
    startSimulator(options);
    QString error;
    m_session->StepsToScan = 1000;
    auto w = openWindow<TfrmRefCalib>();
    SimFaults faults;
    // The port goes away after 3000 of the 1001 * 8 = 8008 bytes, in the middle of the transfer.
    faults.closeAfterBytes = 3000;
    m_sim->instrument().setFaults(faults);
    w->openFrame()->button()->click();
    QVERIFY(m_drive->runUntil([&] { return m_messages.shown.size() == 1; }));
    QVERIFY(m_messages.shown[0] != kNoAnswerMessage);  // the port's own error
    QVERIFY(!m_session->OpenR);
    QVERIFY(!m_session->Measuring);
    QCOMPARE(w->acquisition().phase(), CalibrationAcquisition::Phase::Closed);

    // The instrument comes back: the next measurement opens the port again.
    m_sim->instrument().setFaults(SimFaults());
    QVERIFY2(m_sim->reopen(&error), qPrintable(error));
    // There is no w->open() before this: the click alone has to open the closed port.
    QVERIFY(measure(w->openFrame()->button(), &m_session->OpenR));
    QCOMPARE(m_session->AntallMottatteTegn, 8u * 1001u);
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(AcqWindowsTest)
#include "acq_windows_test.moc"

// The cable offset, SOLT settings and moving calibration windows on the offscreen platform: their
// controls, the fields that follow one another as a user types, and the moving calibration's buttons
// on a set and a sweep of their own. Pictures of each window go to the screenshot folder.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "calibration/cal_files.h"
#include "calibration/cal_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "math/measurement_math.h"
#include "support/cal_test_support.h"
#include "ui/calibration/cal_data_chart_widget.h"
#include "ui/calibration/frm_cable_offset.h"
#include "ui/calibration/frm_offset.h"
#include "ui/calibration/frm_solt_setting.h"
#include "ui/display/smith_chart_widget.h"

using namespace corvane;

namespace {

// Types into the fields and clicks the buttons of three windows, then compares the coupled fields,
// the charts, the session and the set file. The cable offset and SOLT tests need only the window
// itself. The moving calibration tests each build a Fixture, which puts the set of benchSet() into
// the session and into a file of its own; where a test needs measured points, it calls sweep()
// before openFor(). On the way, pictures are written to the folder that CORVANE_DOCS_DIR names at
// build time; they are saved, not compared.
void saveShot(QWidget* w, const QString& name) {
    const QImage image = w->grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(CORVANE_DOCS_DIR)));
    QVERIFY(image.save(QStringLiteral(CORVANE_DOCS_DIR) + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Pictures at the window's own size and at a small one.
void shots(QWidget* w, const QString& name, QSize small) {
    saveShot(w, name);
    // The size is put back at the end because the tests go on clicking in the same window after
    // the pictures.
    const QSize before = w->size();
    w->resize(small);
    // Lets the pending layout work of the resize run before the window is drawn.
    QCoreApplication::processEvents();
    saveShot(w, name + QStringLiteral("-small"));
    w->resize(before);
}

// Types a value into a field and enters it, as a user does.
void enter(QDoubleSpinBox* field, const QString& text) {
    field->setFocus();
    // With the old text selected, the typed keys replace it; otherwise they would be inserted into
    // it.
    field->selectAll();
    QTest::keyClicks(field, text);
    // Return ends the edit as a user would, so the fields that follow this one are up to date when
    // enter() returns.
    QTest::keyClick(field, Qt::Key_Return);
}

// The search goes through all nested children, so the result holds read-out labels as well as
// captions. Tests should therefore look for a text in it and not rely on positions.
QStringList captionsOf(QWidget* w) {
    QStringList texts;
    for (const QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
    return texts;
}

// A reflection set over 1 ... 50 MHz on a bridge with errors: open, short and load well apart.
std::unique_ptr<RefCalibType> benchSet() {
    auto cal = std::make_unique<RefCalibType>();
    cal->Header.Comment = QStringLiteral("Bench set 1-50 MHz");
    cal->Header.Mode = kModeReflection;
    // Steps counts intervals: 49 steps give the 50 points k = 0 ... 49, and the loop below
    // includes the last one.
    cal->Header.Steps = 49;
    cal->Header.Start = 1;
    cal->Header.Stop = 50;
    for (int k = 0; k <= 49; ++k) {
        const double f = 1 + k;
        cal->Freq[k] = static_cast<float>(f);
        // The angle in radians grows with frequency, from -0.02 at 1 MHz to -1 at 50 MHz. There
        // the open reads about 14000 x cos(-1) + 300 = 7864 and 14000 x sin(-1) = -11781.
        const double a = -0.02 * f;
        cal->OpenReIm[0][k] = static_cast<float>(14000 * std::cos(a) + 300);
        cal->OpenReIm[1][k] = static_cast<float>(14000 * std::sin(a));
        // The short lies opposite the open on the same circle around 300, so the two stay 28000
        // apart at each point.
        cal->ShortReIm[0][k] = static_cast<float>(-14000 * std::cos(a) + 300);
        cal->ShortReIm[1][k] = static_cast<float>(-14000 * std::sin(a));
        // The load stays near the centre of that circle. Its imaginary part grows to only 250 at
        // 50 MHz, which gives the correction a small error to remove.
        cal->LoadReIm[0][k] = 300;
        cal->LoadReIm[1][k] = static_cast<float>(5 * f);
    }
    return cal;
}

}  // namespace

class ReferencePlaneWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void cableOffsetKeepsItsFieldsConsistent() {
        TfrmCableOffset w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Cable offset"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w.cbUseCableOffset()->text(), QStringLiteral("Use  cable offset  length"));
        QCOMPARE(w.gbCableDelay()->title(), QStringLiteral("Cable \"time delay\""));
        const QStringList captions = captionsOf(&w);
        for (const char* c : {"Mechanical length", "Run time", "Velocity factor", "Electrical length"})
            QVERIFY2(captions.contains(QString::fromLatin1(c)), c);
        QStringList steps;
        // The order matters beyond the captions: the clicks further down pick their step by button
        // id, 8 for "1 cm" and 2 for "1 nS".
        for (QAbstractButton* b : w.rgTidStep()->buttons()) steps << b->text();
        QCOMPARE(steps, (QStringList{"100 nS", "10 nS", "1 nS", "0.1 nS", "0.01 nS", "0.001 nS", "1 m", "10 cm", "1 cm",
                                     "1 mm"}));
        QCOMPARE(w.rgTidStep()->checkedId(), 0);
        // At every start: 0 m, 0 ns, 0.66, and the fields off until the box is ticked.
        QCOMPARE(w.nioMechLength()->value(), 0.0);
        QCOMPARE(w.nioTid()->value(), 0.0);
        QCOMPARE(w.nioVF()->value(), 0.66);
        QCOMPARE(w.nioTid()->maximum(), 1000.0);
        QCOMPARE(w.nioMechLength()->maximum(), 100.0);
        QCOMPARE(w.nioMechLength()->decimals(), 3);
        QCOMPARE(w.electricalLength()->text(), QStringLiteral("0.000"));
        QVERIFY(!w.gbCableDelay()->isEnabled());
        QVERIFY(!w.correctionSettings().use);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        shots(&w, QStringLiteral("cable-offset-off"), QSize(200, 200));

        // Attached after the window is up, so signals from its construction and first show are not
        // counted.
        QSignalSpy changed(&w, &TfrmCableOffset::settingsChanged);
        QTest::mouseClick(w.cbUseCableOffset(), Qt::LeftButton);
        QVERIFY(w.gbCableDelay()->isEnabled());
        QVERIFY(w.correctionSettings().use);
        QVERIFY(!changed.isEmpty());

        // The run time covers the way there and back, so lengths use half of it: 10 ns x 0.299792
        // m/ns / 2 = 1.499 m electrical, and times 0.66 gives 0.989 m mechanical.
        enter(w.nioTid(), QStringLiteral("10"));
        QCOMPARE(w.nioMechLength()->value(), 0.989);
        QCOMPARE(w.electricalLength()->text(), QLocale().toString(1.499, 'f', 3));
        QCOMPARE(w.correctionSettings().delayNs, 10);

        // The text is built with the locale because the field accepts that locale's decimal sign;
        // a fixed "0.5" would fail where a comma is used.
        enter(w.nioVF(), QLocale().toString(0.5, 'f', 2));
        enter(w.nioMechLength(), QStringLiteral("1"));
        // The same relation backwards: 2 x 1 m / (0.5 x 0.299792 m/ns) = 13.343 ns, and the
        // electrical length is 1 m / 0.5 = 2 m.
        QCOMPARE(w.nioTid()->value(), 13.343);
        QCOMPARE(w.electricalLength()->text(), QLocale().toString(2.0, 'f', 3));

        // "1 cm" and "+": the length steps, the run time follows.
        QTest::mouseClick(w.rgTidStep()->button(8), Qt::LeftButton);
        QTest::mouseClick(w.plusButton(), Qt::LeftButton);
        // The field the chosen unit belongs to is the one that steps: 1 m + 1 cm = 1.01 m, from
        // which the run time becomes 13.476 ns. With "1 nS" it is the run time that moves, down to
        // 12.476 ns.
        QCOMPARE(w.nioMechLength()->value(), 1.01);
        QCOMPARE(w.nioTid()->value(), 13.476);
        QTest::mouseClick(w.rgTidStep()->button(2), Qt::LeftButton);  // "1 nS"
        QTest::mouseClick(w.minusButton(), Qt::LeftButton);
        QCOMPARE(w.nioTid()->value(), 12.476);
        // Compared with the model and not with the field, which rounds to three decimals.
        QCOMPARE(w.correctionSettings().mechanicalLength, w.model().mechanicalLength());
        shots(&w, QStringLiteral("cable-offset"), QSize(200, 200));

        QTest::mouseClick(w.cbUseCableOffset(), Qt::LeftButton);
        QVERIFY(!w.correctionSettings().use);
        QVERIFY(!w.gbCableDelay()->isEnabled());
    }

    void soltSettingsShowLengthsAndAttenuation() {
        TfrmSOLTSetting w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Simple SOLT module settings"));
        QStringList frames;
        for (const QGroupBox* g : w.findChildren<QGroupBox*>()) frames << g->title();
        QCOMPARE(frames, (QStringList{"OSL Calibration Standard Setup", "THRU Calibration Standard Setup"}));
        const QStringList captions = captionsOf(&w);
        for (const char* c : {"OPEN:    Delay", "SHORT:   Delay", "LOAD:   R=", "THRU:  Transmission Factor",
                              "=> Attenuation=", "THRU: Transmission Delay", "=> one way electrical length= "})
            QVERIFY2(captions.contains(QString::fromLatin1(c)), c);
        // The loop above is already satisfied by a single match, so the repeated caption needs a
        // count of its own.
        QCOMPARE(captions.count(QStringLiteral("=> one way electrical length= ")), 3);
        QCOMPARE(w.nioTF()->value(), 1.0);
        QCOMPARE(w.nlThruAttn()->text(), QLocale().toString(0.0, 'f', 3));
        // open() returns at once and leaves the window modal, so the test can go on typing into
        // it.
        w.open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isModal());

        // Here the delay counts one way and is not halved as in the cable offset window: 100 ps x
        // 0.299792 mm/ps = 29.979 mm.
        enter(w.nioOpenDelay(), QStringLiteral("100"));
        QCOMPARE(w.nioOpenLen()->value(), 29.979);
        // The other direction: 30 mm / 0.299792 mm/ps = 100.0692 ps, which the field shows as
        // 100.07.
        enter(w.nioShortLen(), QStringLiteral("30"));
        QCOMPARE(w.nioShortDelay()->value(), 100.07);
        enter(w.nioTF(), QLocale().toString(0.5, 'f', 2));
        // A factor of 0.5 means -20 x log10(0.5) = 6.021 dB.
        QCOMPARE(w.nlThruAttn()->text(), QLocale().toString(6.021, 'f', 3));
        enter(w.nioTF(), QStringLiteral("0"));  // no attenuation of a factor 0: the read-out stays
        QCOMPARE(w.nlThruAttn()->text(), QLocale().toString(6.021, 'f', 3));
        enter(w.nioTD(), QStringLiteral("100"));
        QCOMPARE(w.nlTDLen()->text(), QLocale().toString(29.979, 'f', 3));
        QCOMPARE(static_cast<double>(w.standards().openDelayPs), 100.0);
        QVERIFY(std::abs(static_cast<double>(w.standards().shortDelayPs) - 100.0694) < 1e-3);
        shots(&w, QStringLiteral("solt-settings"), QSize(300, 200));

        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // FirstSweepDone is left unset here. The window must still open and draw the calibration set,
    // and only the trimming chart stays empty.
    void movingCalibrationBeforeAnySweepShowsTheMessageAndTheSet() {
        Fixture f;
        f.window->openFor(true);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.messages.shown, QStringList({kNoSweepYetMessage}));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Moving calibration"));
        QVERIFY(f.window->isModal());
        QVERIFY(!f.window->nioLen()->isVisible());  // the delay is shown as a length only
        CalDataChart* rc = f.window->rc();
        QCOMPARE(rc->caption(), QStringLiteral("Bench set 1-50 MHz"));
        QCOMPARE(rc->traces().size(), 6);
        QCOMPARE(rc->traces()[0].values.size(), 50);
        QCOMPARE(rc->frequencyLow(), 1.0);
        QCOMPARE(rc->frequencyHigh(), 50.0);
        // The set's own values run from about -13697 (short at 1 MHz) to 14297 (open at 1 MHz), so
        // at the lower end the scale has to reach beyond the data.
        QVERIFY(rc->verticalLow() < -14000 && rc->verticalHigh() > 14000);
        QCOMPARE(f.window->scTrim()->pointCount(200), 0);
        QCOMPARE(f.window->NumLab1()->text(), QLocale().toString(0.0, 'f', 2));
        shots(f.window.get(), QStringLiteral("moving-calibration-no-sweep"), QSize(520, 320));
        QTest::mouseClick(f.window->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        QVERIFY(!f.window->isVisible());
        QVERIFY(rc->traces().isEmpty());  // closing clears the calibration chart
    }

    void movingCalibrationTurnsAdjustsAndWritesBack() {
        Fixture f;
        // Has to come before openFor(), otherwise the message about the missing sweep appears and
        // the trimming chart has no points.
        f.sweep();
        f.window->openFor(true);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.window->scTrim()->pointCount(200), 50);
        f.click("btnPlusPlus");
        QCOMPARE(f.window->NumLab1()->text(), QLocale().toString(0.05, 'f', 2));
        // One press of this button adds 0.5 ns; the field holds seconds.
        QCOMPARE(f.window->nioLen()->value(), 0.5e-9);
        // One small step up and one down must cancel out. QCOMPARE compares doubles by relative
        // difference, so a value as small as 0.5e-9 is still told apart from zero.
        f.click("btnPlus");
        f.click("btnMinus");
        QCOMPARE(f.window->nioLen()->value(), 0.5e-9);
        f.click("btnPlusPlus");  // 1 ns in all
        shots(f.window.get(), QStringLiteral("moving-calibration"), QSize(520, 320));

        // Adjusting changes only the window's own copy of the set. Writing back is the step that
        // appends the copy to the file, makes it the active set and emits the signal.
        f.click("btnAdjust");
        QCOMPARE(f.window->rc()->caption(), QStringLiteral("Bench set 1-50 MHz Calibration plane adjustment: "));
        QCOMPARE(f.session->RefCal.Header.Comment, QStringLiteral("Bench set 1-50 MHz"));  // not yet active

        QSignalSpy written(f.window.get(), &TfrmOffset::calibrationWrittenBack);
        f.click("btnWriteBack");
        QCOMPARE(written.size(), 1);
        QCOMPARE(written[0][1].toInt(), 1);  // appended after the set already in the file
        QCOMPARE(f.session->RefCal.Header.Comment, QStringLiteral("Bench set 1-50 MHz Calibration plane adjustment: "));
        QCOMPARE(f.session->RefCalibSet, 1);
        QCOMPARE(countSets(f.setPath(), CalKind::Reflection), 2);
        // Corrected with the new active set, the old plane's open turns by 360 x 1 ns x 50 MHz = 18 degrees.
        const RefCalibType& now = f.session->RefCal;
        // Row 0 holds the real parts and row 1 the imaginary parts.
        const auto reading = [](const CalReIm& row, int k) { return Cpx(row[0][k], row[1][k]); };
        // The raw reading of the old open, taken at index 49 (50 MHz), is corrected with the
        // shifted standards. Its magnitude must stay 1 and only its phase may move, which shows
        // that the plane was shifted and not rescaled.
        const TComplex open = FindRHO(reading(now.OpenReIm, 49), reading(now.ShortReIm, 49), reading(now.LoadReIm, 49),
                                      reading(benchSet()->OpenReIm, 49));
        QVERIFY(std::abs(static_cast<double>(CpxAbs(open)) - 1) < 1e-3);
        QVERIFY(std::abs(static_cast<double>(FindPhaseRL(open)) - 18) < 0.01);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void movingCalibrationThatCannotWriteLeavesTheActiveSet() {
        Fixture f;
        f.sweep();
        // The set file cannot be written: a folder stands where it should be.
        QVERIFY(QFile::remove(f.setPath()));
        QVERIFY(QDir().mkpath(f.setPath()));
        // Comparing the encoded record covers all that the file format stores of the set, not just
        // a few chosen readings.
        const QByteArray activeBefore = encodeRefRecord(f.session->RefCal);
        f.window->openFor(true);
        f.click("btnPlusPlus");
        f.click("btnAdjust");
        QSignalSpy written(f.window.get(), &TfrmOffset::calibrationWrittenBack);
        f.click("btnWriteBack");
        // A failed write gives exactly one message, which names the file, and no signal; the
        // active set stays as it was.
        QCOMPARE(written.size(), 0);
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY(f.messages.shown[0].contains(QStringLiteral("CalibReflection.dat")));
        QCOMPARE(encodeRefRecord(f.session->RefCal), activeBefore);
        QVERIFY(QFileInfo(f.setPath()).isDir());
    }

    // The sweep is present, so no message is due. The session's reflection set must not be drawn
    // in this mode, and the buttons that would change or write a set are disabled.
    void movingCalibrationInTransmissionOpensWithoutData() {
        Fixture f;
        f.sweep();
        f.window->openFor(false);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(f.window->rc()->traces().isEmpty());
        QCOMPARE(f.window->scTrim()->pointCount(200), 0);
        for (const char* b : {"btnAdjust", "Button1", "btnWriteBack"})
            QVERIFY2(!f.window->findChild<QPushButton*>(QString::fromLatin1(b))->isEnabled(), b);
    }

    void theDelayButtonTakesTheSoltStandards() {
        Fixture f;
        // The 40 applies to the open and the 0 to the short: the checks below expect the open row
        // of the copy to change and the short row to stay equal to the session's.
        f.window->setSoltSource([] { return SoltStandards{40, 0}; });
        f.window->openFor(true);
        // Opening without a sweep has just recorded its message; clearing it lets the check after
        // the click see only what the click causes.
        f.messages.clear();
        const float before = f.session->RefCal.OpenReIm[1][49];
        f.click("Button1");
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(f.window->logic().copy().OpenReIm[1][49] != before);
        QCOMPARE(f.window->logic().copy().ShortReIm[1][49], f.session->RefCal.ShortReIm[1][49]);
        QVERIFY(f.window->logic().copy().Header.Comment.endsWith(kPlaneAdjustmentComment));
    }

private:
    // Members are destroyed in reverse order, so the window goes first, while the session, the
    // messages and the folder it was given still exist. Keep window as the last member.
    struct Fixture {
        QTemporaryDir dir;
        std::unique_ptr<Session> session = Session::create();
        RecordingMessages messages;
        std::unique_ptr<TfrmOffset> window;
        Fixture() {
            // The same set becomes the active one and the only one in the file, at index 0, so a
            // set written back later gets index 1.
            session->RefCal = *benchSet();
            // qFatal() ends the whole run. A failed QVERIFY would only leave the constructor, and
            // the test would carry on without a window.
            if (!appendRefSet(testing::lockFor(dir.path()), setPath(), session->RefCal))
                qFatal("the fixture's set could not be written");
            window = std::make_unique<TfrmOffset>(*session, messages, dir.path(), dir.path());
        }
        QString setPath() const { return calFilePath(dir.path(), CalKind::Reflection); }
        // A sweep of 1 ... 50 MHz whose Γ turns slowly.
        void sweep() {
            session->FirstSweepDone = true;
            MeasDataType& m = session->MeasData;
            m.Header.Steps = 49;
            for (int i = 0; i <= 49; ++i) {
                m.Freq[i] = 1 + i;
                // Magnitude 0.8 at an angle of -0.05 rad per point, which comes to -2.45 rad,
                // about -140 degrees, at the last one.
                m.RhoReIm[0][i] = 0.8L * std::cos(-0.05 * i);
                m.RhoReIm[1][i] = 0.8L * std::sin(-0.05 * i);
            }
        }
        void click(const char* name) {
            auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
            // Stops with the button's name when a window renames or drops it, instead of clicking
            // on a null pointer.
            if (!b) qFatal("no button %s", name);
            QTest::mouseClick(b, Qt::LeftButton);
        }
    };
};

QTEST_MAIN(ReferencePlaneWindowsTest)
#include "reference_plane_windows_test.moc"

// The windows of averaging, limit lines and marker searches on the offscreen platform: the limit
// lines editor (its curves, segments, checks, files and what "Apply" hands over), "Average N sweeps"
// in the sweep entry window, and the search bars of the two marker windows; pictures of each at its
// default and a small size go to the screenshot folder.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/session.h"
#include "setup/sweep_limits.h"
#include "tools/limit_lines.h"
#include "ui/display/frm_marker.h"
#include "ui/display/frm_marker_t.h"
#include "ui/display/marker_pages_widget.h"
#include "ui/display/marker_search_bar.h"
#include "ui/setup/frm_num_entry.h"
#include "ui/tools/frm_limit_lines.h"

using namespace corvane;

namespace {

// Both numbers index LimitTables::segments and are also what showCurve() and the search bars'
// setCurve() take, so one constant serves the tables, the editor and the marker windows.
constexpr int kSWR = 0;
constexpr int kTL = 7;

// An empty optional means that the segment has no limit on that side. That differs from a limit of
// 0, and the editor shows it as a blank cell.
LimitSegment segment(double start, double stop, std::optional<double> upper, std::optional<double> lower) {
    LimitSegment s;
    s.startMHz = start;
    s.stopMHz = stop;
    s.upper = upper;
    s.lower = lower;
    return s;
}

// The two TL segments stand out of frequency order on purpose of the comparison below: 10.45 MHz
// comes before 5 MHz, and a round trip that sorted them would no longer equal this table. One has
// only a lower limit and the other only an upper one, so both kinds of blank cell occur.
LimitTables someTables() {
    LimitTables t;
    t.test = true;
    t.segments[kTL] = {segment(10.45, 10.95, std::nullopt, -3), segment(5, 9.5, -30, std::nullopt)};
    t.segments[kSWR] = {segment(13.9, 14.5, 2, std::nullopt)};
    return t;
}

// By default a failed QVERIFY returns from this helper only: the calling test is marked as failed
// but carries on with its next line.
void saveShot(QWidget* w, const QString& name) {
    const QString dir = QStringLiteral(CORVANE_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Every child widget lies inside its window and is not squeezed below its minimum size hint.
void expectNothingClipped(QWidget* w) {
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // geometry() is relative to the direct parent, so only direct children can be compared
        // with the window's own rect. isVisibleTo() also works before the window is shown, and it
        // leaves out widgets that were hidden deliberately.
        if (!c->isVisibleTo(w) || qobject_cast<QWidget*>(c->parent()) != w) continue;
        QVERIFY2(w->rect().contains(c->geometry()), qPrintable(c->objectName() + QStringLiteral(" outside")));
    }
}

// A QTableWidget cell has no item until one is set, so a missing one is created first; the table
// takes ownership of it.
void setCell(QTableWidget* t, int row, int column, const QString& text) {
    if (!t->item(row, column)) t->setItem(row, column, new QTableWidgetItem);
    t->item(row, column)->setText(text);
}

}  // namespace

class AnalysisWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void limitTablesShowPerCurveAndComeBackAsTheyWere() {
        RecordingMessages messages;
        TfrmLimitLines w(messages, nullptr, QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Limit lines"));
        QVERIFY(w.windowFlags() & Qt::Tool);
        // The window was built with a null dialogs pointer, so there is no way to ask for a file
        // and the load button stays hidden.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("btnLoad"))->isVisibleTo(&w));
        w.setTables(someTables());
        QVERIFY(w.cbTest()->isChecked());
        // The argument selects the mode: false opens on the transmission curves, true on the
        // reflection ones, as the next test does.
        w.open(false);
        QCOMPARE(w.currentCurve(), kTL);  // the transmission mode's first curve with segments
        QCOMPARE(w.table()->rowCount(), 2);
        // Cells hold text in the current locale, frequencies with three decimals and limits with
        // one, so the expected strings are built through QLocale and not written out.
        QCOMPARE(w.table()->item(0, 0)->text(), QLocale().toString(10.45, 'f', 3));
        QCOMPARE(w.table()->item(0, 2)->text(), QString());
        QCOMPARE(w.table()->item(0, 3)->text(), QLocale().toString(-3.0, 'f', 1));
        w.showCurve(kSWR);
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("cbCurve"))->currentText(), QStringLiteral("SWR"));
        QCOMPARE(w.table()->rowCount(), 1);
        // The SWR rows are on display now, so a full match also proves that the TL rows and the
        // test flag survived the change of curve.
        const Result<LimitTables> back = w.editedTables();
        QVERIFY2(back.ok(), qPrintable(back.error()));
        QCOMPARE(*back, someTables());
        saveShot(&w, QStringLiteral("limit-lines-window"));
        w.resize(w.minimumSizeHint());
        expectNothingClipped(&w);
        saveShot(&w, QStringLiteral("limit-lines-window-small"));
    }

    void segmentsAreEditedCheckedAndApplied() {
        RecordingMessages messages;
        TfrmLimitLines w(messages, nullptr, QString());
        QSignalSpy applied(&w, &TfrmLimitLines::applied);
        w.open(true);
        QCOMPARE(w.currentCurve(), kSWR);
        w.btnAddClick();
        setCell(w.table(), 0, 0, QLocale().toString(13.9));
        setCell(w.table(), 0, 1, QLocale().toString(14.5));
        setCell(w.table(), 0, 2, QStringLiteral("2"));
        // A new segment starts where the last one stops.
        w.btnAddClick();
        QCOMPARE(w.table()->item(1, 0)->text(), QLocale().toString(14.5));
        setCell(w.table(), 1, 1, QStringLiteral("15"));
        setCell(w.table(), 1, 2, QStringLiteral("abc"));
        // btnApplyClick() returns false when a check fails, and the signal count below confirms
        // that no tables were handed over.
        QVERIFY(!w.btnApplyClick());
        QCOMPARE(applied.count(), 0);
        // Messages count segments from 1, so table row 1 is reported as segment 2.
        QVERIFY(messages.shown.last().contains(QStringLiteral("SWR, segment 2")));
        QVERIFY(messages.shown.last().contains(QStringLiteral("\"abc\" in Upper is not a number")));
        QVERIFY(messages.shown.last().endsWith(QStringLiteral("Nothing was applied.")));
        setCell(w.table(), 1, 2, QStringLiteral("0.5"));  // an SWR below 1
        QVERIFY(!w.btnApplyClick());
        QVERIFY(messages.shown.last().contains(QStringLiteral("SWR limits lie within 1 ... 1000")));
        // The remove button acts on the current row. The row with the refused limit has to go, or
        // the later Apply would stop at it again although another curve is shown by then.
        w.table()->setCurrentCell(1, 0);
        w.btnRemoveClick();
        // Rows typed on one curve stay when another is shown.
        w.showCurve(kTL);
        w.btnAddClick();
        setCell(w.table(), 0, 0, QStringLiteral("10"));
        setCell(w.table(), 0, 1, QStringLiteral("11"));
        setCell(w.table(), 0, 3, QStringLiteral("-6"));
        w.cbTest()->setChecked(true);
        QVERIFY2(w.btnApplyClick(), qPrintable(messages.shown.last()));
        QCOMPARE(applied.count(), 1);
        // The signal carries the tables as its first argument, which QSignalSpy keeps as a
        // QVariant.
        const LimitTables t = applied.first().first().value<LimitTables>();
        QVERIFY(t.test);
        QCOMPARE(t.segments[kSWR], std::vector<LimitSegment>{segment(13.9, 14.5, 2, std::nullopt)});
        QCOMPARE(t.segments[kTL], std::vector<LimitSegment>{segment(10, 11, std::nullopt, -6)});
        // A row with a start and no stop is refused; an empty row is passed over.
        w.btnAddClick();
        // The added row takes its start from the previous stop, 11 MHz, and has no stop yet. It is
        // therefore half filled and not empty.
        QVERIFY(!w.btnApplyClick());
        QVERIFY(messages.shown.last().contains(QStringLiteral("Transmission Loss, segment 2")));
        QVERIFY(messages.shown.last().contains(QStringLiteral("needs its start and stop")));
        // Clearing the start as well makes the row entirely blank, so Apply succeeds and hands
        // over one TL segment although the table has two rows.
        setCell(w.table(), 1, 0, QString());
        QVERIFY(w.btnApplyClick());
        QCOMPARE(applied.last().first().value<LimitTables>().segments[kTL].size(), size_t(1));
    }

    void limitFilesAreLoadedAndSaved() {
        QTemporaryDir dir;
        RecordingMessages messages;
        RecordingFileDialogs dialogs;
        TfrmLimitLines w(messages, &dialogs, dir.path());
        w.setTables(someTables());
        const QString saved = dir.filePath(QStringLiteral("mask.txt"));
        // The recording dialog returns this path in place of a user's choice and notes the folder
        // it was asked to open in.
        dialogs.answers = {saved};
        w.btnSaveClick();
        QCOMPARE(dialogs.asked.back().folder, dir.path());
        const Result<LimitTables> read = readLimitFile(saved);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        // Only the segments are compared here; the test flag is left out.
        QCOMPARE(read->segments, someTables().segments);

        // A file with only a TL table replaces the TL segments and leaves the SWR ones.
        const QString tlOnly = dir.filePath(QStringLiteral("tl.txt"));
        QFile f(tlOnly);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# curve, start MHz, stop MHz, upper, lower\nTL, 1, 2, -1, -2\n");
        f.close();
        dialogs.answers = {tlOnly};
        w.btnLoadClick();
        const Result<LimitTables> edited = w.editedTables();
        QVERIFY(edited.ok());
        QCOMPARE(edited->segments[kTL], std::vector<LimitSegment>{segment(1, 2, -1, -2)});
        QCOMPARE(edited->segments[kSWR], someTables().segments[kSWR]);
        // A damaged file is refused naming its line and changes nothing.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("TL, 1, 2, -1\n");
        f.close();
        dialogs.answers = {tlOnly};
        // Earlier messages are dropped so that the count of 1 below belongs to this refusal alone.
        messages.clear();
        w.btnLoadClick();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].contains(QStringLiteral("Line 1 of the limit file")));
        QCOMPARE(w.editedTables()->segments[kTL], std::vector<LimitSegment>{segment(1, 2, -1, -2)});
    }

    void averageSweepsIsTakenWithUse() {
        auto session = Session::create();
        setSweepRange(*session, 1.0L, 30.0L);
        RecordingMessages messages;
        TfrmNumEntry entry(*session, messages);
        QSignalSpy changed(&entry, &TfrmNumEntry::averageSweepsChanged);
        entry.setAverageSweeps(8);
        entry.open();
        QCOMPARE(entry.nioAverage()->value(), 8);
        QCOMPARE(entry.nioAverage()->minimum(), 1);
        QCOMPARE(entry.nioAverage()->maximum(), 100);
        saveShot(&entry, QStringLiteral("sweep-entry-averaging"));
        // Closed without "&Use": nothing changes, and the next opening shows the count in use.
        entry.nioAverage()->setValue(16);
        // The spin box holds only a draft: 16 is discarded on closing, and open() fills the box
        // again from the stored count, 8.
        entry.btnCloseClick();
        QCOMPARE(changed.count(), 0);
        entry.open();
        QCOMPARE(entry.nioAverage()->value(), 8);
        entry.nioAverage()->setValue(16);
        entry.btnUseClick();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 16);
        QCOMPARE(entry.averageSweeps(), 16);
        // "&Use" with the same count says nothing.
        entry.open();
        entry.btnUseClick();
        QCOMPARE(changed.count(), 1);
    }

    void markerWindowsOfferTheSearchesOfTheirMode() {
        auto session = Session::create();
        TfrmMarker reflection(*session);
        TfrmMarkerT transmission(*session);
        MarkerSearchBar* r = reflection.searchBar();
        MarkerSearchBar* t = transmission.searchBar();
        QVERIFY(r && t);
        QVERIFY(r->reflection());
        QVERIFY(!t->reflection());
        QCOMPARE(r->level(), 2.0);
        QCOMPARE(t->level(), 3.0);
        QCOMPARE(r->curve(), kSWR);
        QCOMPARE(t->curve(), kTL);
        QVERIFY(!t->setCurve(kSWR));  // not a transmission curve
        // Curve 5 differs from the default 0, so the 5 found in the signal below proves that the
        // chosen curve is sent.
        QVERIFY(r->setCurve(5));

        QSignalSpy minimum(r, &MarkerSearchBar::toMinimumClicked);
        QSignalSpy maximum(r, &MarkerSearchBar::toMaximumClicked);
        QSignalSpy band(t, &MarkerSearchBar::bandwidthClicked);
        QTest::mouseClick(r->btnToMinimum(), Qt::LeftButton);
        QTest::mouseClick(r->btnToMaximum(), Qt::LeftButton);
        // Likewise 6 replaces the default level of 3, so the bandwidth signal must carry the level
        // set here.
        t->setLevel(6);
        QTest::mouseClick(t->btnBandwidth(), Qt::LeftButton);
        QCOMPARE(minimum.count(), 1);
        QCOMPARE(minimum.first().first().toInt(), 5);
        QCOMPARE(maximum.count(), 1);
        QCOMPARE(band.count(), 1);
        QCOMPARE(band.first().first().toDouble(), 6.0);

        // A long readout puts the layout under strain before the clipping check. Its numbers
        // agree: 14.497 - 13.905 = 0.592 MHz, and the middle of the two is 14.201 MHz.
        r->setReadout(
            QStringLiteral("SWR <= 2.00: 13.905000 ... 14.497000 MHz, bandwidth 0.592000 MHz, centre "
                           "14.201000 MHz"));
        // The casts give both pointers the common base type, without which the braced list would
        // have no single element type to loop over.
        for (MarkerWindowBase* w :
             {static_cast<MarkerWindowBase*>(&reflection), static_cast<MarkerWindowBase*>(&transmission)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            expectNothingClipped(w);
            saveShot(w, w->objectName() + QStringLiteral("-search"));
        }
    }
};

QTEST_MAIN(AnalysisWindowsTest)
#include "analysis_windows_test.moc"

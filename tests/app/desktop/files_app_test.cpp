// Keeping and sharing measurements in the whole program on its simulated instrument: memories with
// their recall, saved chart data, the four exports and the chart pictures, given as a user gives
// them (the main window's commands, the windows' buttons, file dialogs answered by the test).

#include <QBuffer>
#include <QClipboard>
#include <QFrame>
#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "display/saved_chart_file.h"
#include "files/csv_export.h"
#include "files/export_commands.h"
#include "files_app_support.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_marker_list_widget.h"
#include "ui/files/frm_memories.h"
#include "ui/files/frm_s1p.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// Each test builds its own RunningProgram, with its own temporary folder, recorded messages and
// dialog answers, so files and messages of one test do not reach the next. A test typically ticks
// curves, sets the axis, sweeps, keeps a reference image or copied values, then changes the state
// and checks what a command brings back. The answer for a file dialog has to be set before the
// command that opens it is triggered. Results are judged by session data, chart pixels, file bytes
// and the list of messages, which stays empty when a command succeeds.
const char* const kReflectionCurves[] = {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puR", "puX"};

// Runs an export writer into memory, to get the bytes that the file on disk must match. A writer
// that reports failure yields an empty array, the same value fileBytes gives for a file it cannot
// open, so an equal comparison proves something only when the bytes are also known not to be
// empty.
QByteArray written(const std::function<Status(QIODevice&)>& write) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    if (!write(b).ok()) return {};
    return b.data();
}

// Uses isHidden() because that flag belongs to the indicator itself, while isVisible() would also
// be false whenever the window around it is not shown. Each comparison adds 0 or 1, so a count of
// 1 together with a lit slot 0 proves that no other slot is lit.
int litIndicators(TfrmMemories* w) {
    int n = 0;
    for (int i = 0; i < kMemorySlots; ++i) n += !w->indicator(i)->isHidden();
    return n;
}

}  // namespace

// QTest runs the private slots as separate tests and finds them through the meta-object, which is
// why Q_OBJECT and the moc include at the end are needed. A failed QVERIFY or QCOMPARE returns
// from the slot it stands in, so the checks after it do not run.
class FilesAppTest : public QObject {
    Q_OBJECT

private slots:
    // Stores one view in slot 0, then changes the device, the ticked curves and the axis before
    // recalling it, so the recall has to restore all three to give the same picture.
    void aRecalledMemoryShowsTheFirstSweepAgainWithItsCurvesAndZoom() {
        RunningProgram p("antenna:14.2");
        p.tick("puSWR", true);
        p.tick("puReturnLoss", true);
        p.tick("puX", true);
        p.setAxis(1, 30);
        QVERIFY(p.sweep());
        // Zoomed in on the resonance: the memory keeps the view, not the sweep's whole range.
        p.setAxis(10, 20);
        // Taken after the zoom to 10 to 20, so a memory that came back with the swept range of 1
        // to 30 would not match it.
        const QImage first = p.rc()->copyToImage();

        p.act(&MainActions::Memories1)->trigger();
        auto* w = p.window<TfrmMemories>("frmMemories");
        QVERIFY(w && w->isVisible());
        // Recall is offered only for a filled slot: slot 0 becomes available through the store
        // click, and slot 1 must stay disabled to show that the click reached one slot alone.
        QVERIFY(!w->recallButton(0)->isEnabled());
        w->storeButton(0)->click();
        QVERIFY(w->recallButton(0)->isEnabled());
        QVERIFY(!w->recallButton(1)->isEnabled());

        p.setDevice("r:100");
        p.tick("puX", false);
        p.setAxis(1, 30);
        QVERIFY(p.sweep());
        // Guards the comparison further down: if the second sweep happened to look like the first,
        // an equal image after the recall would prove nothing.
        QVERIFY(p.rc()->copyToImage() != first);

        w->recallButton(0)->click();
        QCOMPARE(p.rc()->model().layer(1).x.low, 10.0);
        QCOMPARE(p.rc()->model().layer(1).x.high, 20.0);
        // The recall also moves the session's sweep limits to the zoomed view, so the next sweep
        // runs from 10 to 20 and not from 1 to 30.
        QCOMPARE(double(p.session().SweepStart), 10.0);
        QCOMPARE(double(p.session().SweepStop), 20.0);
        QVERIFY(p.act(&MainActions::puX)->isChecked());  // the curves shown when it was stored
        QVERIFY(p.rc()->copyToImage() == first);
        QCOMPARE(litIndicators(w), 1);
        QVERIFY(!w->indicator(0)->isHidden());

        // A new sweep puts the square out and keeps the memory.
        QVERIFY(p.sweep());
        QCOMPARE(litIndicators(w), 0);
        QVERIFY(w->recallButton(0)->isEnabled());
        QVERIFY(!w->recallButton(4)->isEnabled());
        QVERIFY(p.messages.shown.isEmpty());
    }

    // The memory is taken in transmission mode with 200 steps and recalled from reflection mode
    // with 50 steps, so both the mode and the step count have to come from the memory.
    void aRecalledMemoryTakesItsModeAndItsPoints() {
        RunningProgram p("attmis:6,25,100");
        p.transmissionMode();
        p.tick("puTL", true);
        p.setAxis(2, 60);
        p.session().StepsToScan = 200;
        QVERIFY(p.sweep());
        // Kept as a value of its own, since later sweeps write to the session's arrays. Index 150
        // lies within this sweep's 0 to 200 but beyond the 0 to 50 of the next one, so it belongs
        // to the longer measurement.
        const Extended tl = p.session().MeasData.TL[150];
        p.act(&MainActions::Memories1)->trigger();
        auto* w = p.window<TfrmMemories>("frmMemories");
        w->storeButton(3)->click();

        p.reflectionMode();
        p.session().StepsToScan = 50;
        QVERIFY(p.sweep());
        w->recallButton(3)->click();
        QVERIFY(p.main().isTransmissionMode());
        QVERIFY(p.act(&MainActions::puTL)->isChecked());
        QCOMPARE(p.session().StepsToScan, 200);
        QCOMPARE(p.session().MeasData.TL[150], tl);
        // The transmission curve is drawn with all its points.
        bool drawn = false;
        // A sweep of 200 steps has 201 points, because both ends are measured. The results are
        // joined with "or", so one item on the TL layer with the full number of points is enough.
        for (const chart::ChartItem& item : p.rc()->model().items())
            drawn = drawn || (item.layer == TLLayer && item.points.size() == 201);
        QVERIFY(drawn);

        // Closing the window with the memory on screen clears it; the live data are gone with it.
        w->closeButton()->click();
        QVERIFY(p.rc()->model().items().empty());
        QCOMPARE(p.session().MeasData.TL[150], Extended(0));
    }

    // Takes a measurement out through the one-port window as a file, sweeps a different load, then
    // loads the file into a memory and recalls it. The recalled step count, axis start and
    // reflection values must be those of the first sweep.
    void aTouchstoneFileRecallsLikeTheSweepItWasWrittenFrom() {
        RunningProgram p("antenna:14.2");
        p.tick("puSWR", true);
        p.setAxis(5, 25);
        p.session().StepsToScan = 300;
        QVERIFY(p.sweep());
        // This refers to the live session, so the same name reads the first sweep here and the
        // recalled data in the last loop. The values to compare with are therefore copied into a
        // vector, 301 of them for 300 steps.
        const Session& s = p.session();
        std::vector<std::complex<double>> measured;
        for (int i = 0; i <= 300; ++i)
            measured.emplace_back(double(s.MeasData.RhoReIm[0][i]), double(s.MeasData.RhoReIm[1][i]));

        p.act(&MainActions::tbS1P)->trigger();
        auto* s1p = p.window<TfrmS1p>("frmS1p");
        QVERIFY(s1p && s1p->isVisible());
        const QString file = p.path(QStringLiteral("antenna.s1p"));
        p.dialogs.answers = QStringList{file};
        s1p->btnS11RI()->click();
        QVERIFY(QFile::exists(file));

        // Sweeping another load replaces the first sweep in the session, so the final comparison
        // cannot pass on data that were simply left there.
        p.setDevice("r:25");
        QVERIFY(p.sweep());
        p.act(&MainActions::Memories1)->trigger();
        auto* w = p.window<TfrmMemories>("frmMemories");
        p.dialogs.answers = QStringList{file};
        w->loadButton()->click();
        QVERIFY2(p.messages.shown.isEmpty(), qPrintable(p.messages.shown.join('\n')));
        w->recallButton(0)->click();
        QCOMPARE(p.session().StepsToScan, 300);
        QCOMPARE(p.rc()->model().layer(1).x.low, 5.0);
        for (int i = 0; i <= 300; ++i) {
            const std::complex<double> g(double(s.MeasData.RhoReIm[0][i]), double(s.MeasData.RhoReIm[1][i]));
            // The values have been through the decimal text of a Touchstone file, so they are
            // compared within 1e-7 and not bit for bit. The distance is taken in the complex
            // plane, covering the real and imaginary parts at once, and a failure reports the
            // index of the point.
            QVERIFY2(std::abs(g - measured[size_t(i)]) < 1e-7, qPrintable(QString::number(i)));
        }
    }

    // Saves a drawing, clears the chart and loads it back, then offers damaged files, a cancelled
    // dialog and a path that cannot be written. The drawing on screen may change only through the
    // successful load.
    void savedDataComesBackPixelForPixelAndDamagedFilesChangeNothing() {
        RunningProgram p("antenna:14.2");
        for (const char* curve : kReflectionCurves) p.tick(curve, true);
        p.setAxis(1, 30);
        QVERIFY(p.sweep());
        const QImage drawn = p.rc()->copyToImage();
        // A copy, because the refresh below empties the model's own list and the number of items
        // is still needed afterwards.
        const std::vector<chart::ChartItem> items = p.rc()->model().items();

        const QString file = p.path(QStringLiteral("saved.dat"));
        p.dialogs.answers = QStringList{file};
        p.act(&MainActions::tbSave)->trigger();
        // The last request recorded is the save dialog's only until another dialog is opened, so
        // its fields are checked before the load command.
        const FileDialogRequest& asked = p.dialogs.asked.back();
        QCOMPARE(asked.folder, p.main().paths().folder(QStringLiteral("Saved")));
        QCOMPARE(asked.fileName, asked.folder + QStringLiteral("SavedFile.dat"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("dat"));
        QVERIFY(QFile::exists(file));

        // The chart is emptied first, so the items and pixels compared after loading must have
        // come from the file.
        p.act(&MainActions::Refreshgraph1)->trigger();
        QVERIFY(p.rc()->model().items().empty());
        p.dialogs.answers = QStringList{file};
        p.act(&MainActions::Loaddata1)->trigger();
        QCOMPARE(p.rc()->model().items().size(), items.size());
        QVERIFY(p.rc()->copyToImage() == drawn);

        // Damaged files: each is refused with one message and the chart stays as it is.
        const QByteArray good = fileBytes(file);
        QByteArray flipped = good;
        // The exclusive or changes a single bit, for example 0x41 to 0x51, and leaves the length
        // as it was. A check of the file's size alone would therefore not notice this damage.
        // Writing to the copy leaves the good bytes untouched.
        flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x10);
        QByteArray absurd = chart::savedChartBytes({});
        absurd[8 + 7] = char(0x7F);  // claims a drawing far longer than the file
        // The five cases spoil a file in different ways: its last 100 bytes missing, one bit wrong
        // at full length, foreign content, an impossible length, and nothing at all.
        const struct {
            const char* name;
            QByteArray bytes;
        } damaged[] = {
            {"cut.dat", good.left(good.size() - 100)},
            {"flipped.dat", flipped},
            {"foreign.dat", QByteArrayLiteral("BM this is a bitmap, not a chart")},
            {"absurd.dat", absurd},
            {"empty.dat", QByteArray()},
        };
        p.setAxis(2, 20);  // some other drawing on another axis
        // The file was saved with the axis at 1 to 30 and the chart now shows 2 to 20, so a
        // damaged file that was taken over even in part would show in the pixels.
        const QImage before = p.rc()->copyToImage();
        for (const auto& d : damaged) {
            const QString path = p.path(QString::fromLatin1(d.name));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(d.bytes);
            // Closed before the load command, so that buffered bytes are on disk when the program
            // reads the file.
            f.close();
            // Emptied in each round, so the count of 1 below refers to this file's message alone.
            p.messages.clear();
            p.dialogs.answers = QStringList{path};
            p.act(&MainActions::tbLoad)->trigger();
            QCOMPARE(p.messages.shown.size(), 1);
            QVERIFY2(p.messages.shown[0].contains(QString::fromLatin1(d.name)), qPrintable(p.messages.shown[0]));
            QCOMPARE(p.rc()->model().items().size(), items.size());
            QVERIFY(p.rc()->copyToImage() == before);
        }
        // A cancelled dialog does nothing.
        p.messages.clear();
        // No answer has been set for this dialog, which stands for the user cancelling it.
        p.act(&MainActions::tbLoad)->trigger();
        QVERIFY(p.messages.shown.isEmpty());
        // A file that cannot be written is named once.
        p.dialogs.answers = QStringList{p.path(QStringLiteral("no/folder/saved.dat"))};
        p.act(&MainActions::Savedata1)->trigger();
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.shown[0].contains(QStringLiteral("no/folder/saved.dat")));
    }

    // Triggers each export through its command and compares the file with the bytes from calling
    // its writer directly on the same session data. This checks that a command is joined to the
    // right writer, layout and suggested name, not the numbers themselves.
    void eachExportWritesItsWritersBytes() {
        RunningProgram p("rlc:22,2,120");
        p.tick("puSWR", true);
        p.setAxis(1, 40);
        p.session().StepsToScan = 150;
        QVERIFY(p.sweep());
        const Session& s = p.session();
        // The expected bytes must use the separators of the locale the program runs under. Fixed
        // ones would make the test fail on a machine with another decimal sign.
        const CsvSeparators sep = CsvSeparators::forLocale(QLocale());
        const MeasDataType& m = s.MeasData;
        // The writers capture the data by reference and read them when called, so no sweep may
        // come between an export and its comparison. The 150 passed to them is the last index of
        // the sweep and has to match StepsToScan above.
        const struct {
            const char* command;
            const char* fileName;
            std::function<Status(QIODevice&)> writer;
        } cases[] = {
            {"tbRHO", "fRHO.csv", [&](QIODevice& d) { return ExportRHO(d, m, 150, sep); }},
            {"ExportfRX1", "fRXZ.csv", [&](QIODevice& d) { return ExportXRZ(d, m, 150, sep); }},
            {"tbAll", "AllData.csv",
             [&](QIODevice& d) { return ExportAll(d, m, 150, AllDataLayout::Reflection, sep); }},
            {"ExportZplot1", "Data2Zplot.csv", [&](QIODevice& d) { return RefExport2Zplot(d, m); }},
        };
        for (const auto& c : cases) {
            // Written into the export folder, where each dialog opens as long as the last file chosen
            // went there too (a dialog opens in the folder last chosen for its kind of file).
            const QString file =
                p.main().paths().exportDir() + QStringLiteral("out-") + QString::fromLatin1(c.fileName);
            p.dialogs.answers = QStringList{file};
            p.act(c.command)->trigger();
            const FileDialogRequest& asked = p.dialogs.asked.back();
            // The dialog must suggest the export's own name, such as fRHO.csv, although the file
            // then chosen is called out-fRHO.csv.
            QCOMPARE(asked.fileName, p.main().paths().exportDir() + QString::fromLatin1(c.fileName));
            QCOMPARE(asked.defaultSuffix, QStringLiteral("csv"));
            QCOMPARE(asked.filters.value(0), QStringLiteral("CSV files(*.csv)"));
            const QByteArray bytes = fileBytes(file);
            // Has to be checked as well as equality: a missing file and a failed writer both give
            // empty bytes, which would compare equal.
            QVERIFY(!bytes.isEmpty());
            QVERIFY2(bytes == written(c.writer), c.command);
        }
        QVERIFY(p.messages.shown.isEmpty());

        // The transmission layout of "Export all" in transmission mode.
        p.transmissionMode();
        p.tick("puTL", true);
        QVERIFY(p.sweep());
        const QString all = p.path(QStringLiteral("all-tra.csv"));
        p.dialogs.answers = QStringList{all};
        p.act(&MainActions::Exportall1)->trigger();
        // The session reference is live, so the writer sees the transmission sweep just made and
        // not the reflection data used in the loop.
        QCOMPARE(fileBytes(all), written([&](QIODevice& d) {
                     return ExportAll(d, s.MeasData, 150, AllDataLayout::Transmission, sep);
                 }));
    }

    // Whether a command was carried out is judged by the dialogs it opened. No answers are set for
    // these, so the exports that are allowed end at the dialog and write nothing.
    void exportsDoNothingInTheWrongModeOrDuringATransfer() {
        RunningProgram p("load");
        QVERIFY(p.sweep());
        // Returns the number of dialogs one command opened, as the growth of the recorded list.
        // The type is size_t, and QCOMPARE wants both sides of one type, hence the size_t(0) and
        // size_t(1) below.
        const auto dialogsFor = [&](const char* command) {
            const size_t before = p.dialogs.asked.size();
            p.act(command)->trigger();
            return p.dialogs.asked.size() - before;
        };
        p.transmissionMode();
        QCOMPARE(dialogsFor("tbRHO"), size_t(0));
        QCOMPARE(dialogsFor("tbfRX"), size_t(0));
        QCOMPARE(dialogsFor("tbAll"), size_t(1));
        QCOMPARE(dialogsFor("tbZPlot"), size_t(1));
        // The Zplot export offers the filter of the export before it.
        QCOMPARE(p.dialogs.asked.back().filters.value(0), QStringLiteral("CSV files(*.csv)"));
        p.act(&MainActions::tbGen)->setChecked(true);
        QCOMPARE(dialogsFor("tbAll"), size_t(0));
        p.reflectionMode();
        // Set by hand, so the transfer state holds still while the commands are tried. The Zplot
        // export still opens its dialog here, while the other three do not. The flag is put back
        // before the failing export below, which would otherwise be refused before it reached a
        // dialog.
        p.session().Measuring = true;
        QCOMPARE(dialogsFor("tbRHO"), size_t(0));
        QCOMPARE(dialogsFor("tbfRX"), size_t(0));
        QCOMPARE(dialogsFor("tbAll"), size_t(0));
        QCOMPARE(dialogsFor("tbZPlot"), size_t(1));
        p.session().Measuring = false;
        QVERIFY(p.messages.shown.isEmpty());

        // An export that cannot be written says so once, naming the file.
        const QString target = p.path(QStringLiteral("missing/fRHO.csv"));
        p.dialogs.answers = QStringList{target};
        p.act(&MainActions::ExportRho1)->trigger();
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY2(p.messages.shown[0].contains(target), qPrintable(p.messages.shown[0]));
    }

    void picturesOfBothChartsHaveTheChartsSize() {
        RunningProgram p("antenna:14.2");
        p.tick("puSWR", true);
        p.setAxis(10, 20);
        QVERIFY(p.sweep());
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Emptied before each copy, so a picture left from earlier cannot pass for the new one.
        clipboard->clear();
        p.act(&MainActions::Copytoclipboard1)->trigger();
        const QImage cartesian = clipboard->image();
        // Widget sizes are in logical pixels and image sizes in device pixels. A chart of 800 by
        // 600 at a ratio of 2 must give a picture of 1600 by 1200.
        QCOMPARE(cartesian.size(), p.rc()->size() * p.rc()->devicePixelRatioF());
        QVERIFY(cartesian == p.rc()->copyToImage());

        p.act(&MainActions::tbSmith)->trigger();
        auto* sc = p.window<SmithChartWidget>("sc");
        auto* list = p.main().findChild<SmithMarkerListWidget*>();
        QVERIFY(sc && list && sc->isVisible());
        // A marker in the list, so the composition has something to show beside the chart.
        auto* tbSc = p.window<QSlider>("tbSc");
        // The key typed below goes to the widget that has the focus, so the slider must have it
        // first, and its value is set before the key places the marker.
        tbSc->setFocus();
        tbSc->setValue(300);
        p.type('1');
        QVERIFY(!list->texts(11).isEmpty());
        clipboard->clear();
        p.act(&MainActions::Copytoclipboard2)->trigger();
        const QImage smith = clipboard->image();
        // The list stands beside the chart, so the widths add up and the height is the chart's:
        // 500 by 500 with a list 200 wide gives 700 by 500.
        QCOMPARE(smith.size(), QSize(sc->width() + list->width(), sc->height()) * sc->devicePixelRatioF());
        // The chart's middle and the list's middle are where they are on screen.
        const QImage chartAlone = sc->grab().toImage();
        const QPoint middle(sc->width() / 2, sc->height() / 2);
        QCOMPARE(smith.pixel(middle), chartAlone.pixel(middle));
        const QImage listAlone = list->grab().toImage();
        const QPoint inList(list->width() / 2, list->height() / 2);
        // Moves a point of the list into the picture, whose origin is the chart's top left corner.
        // With the chart at x 10 and the list at x 510, the list's x 100 becomes 600.
        QCOMPARE(smith.pixel(inList + list->geometry().topLeft() - sc->geometry().topLeft()), listAlone.pixel(inList));

        for (const char* command : {"SavePicture1", "SavePicture2"}) {
            const QString file = p.path(QString::fromLatin1(command) + QStringLiteral(".png"));
            p.dialogs.answers = QStringList{file};
            // The lookup by name can return null, so this stops the test before the pointer is
            // used.
            QVERIFY(p.act(command));
            p.act(command)->trigger();
            QCOMPARE(p.dialogs.asked.back().defaultSuffix, QStringLiteral("png"));
            QImage back;
            // Naming the format makes the load fail unless the content really is PNG, whatever the
            // file's suffix says.
            QVERIFY(back.load(file, "PNG"));
            QCOMPARE(back.size(),
                     QString::fromLatin1(command) == QLatin1String("SavePicture1") ? cartesian.size() : smith.size());
        }
        // The BMP a user may choose, and a name whose format is not offered.
        const QString bmp = p.path(QStringLiteral("chart.BMP"));
        // The suffix is in capitals, so the format has to be recognised regardless of case. If
        // reading back failed, the image would be null with size 0 by 0, and the comparison would
        // fail.
        p.dialogs.answers = QStringList{bmp};
        p.act("SavePicture1")->trigger();
        QCOMPARE(QImage(bmp, "BMP").size(), cartesian.size());
        QVERIFY(p.messages.shown.isEmpty());
        p.dialogs.answers = QStringList{p.path(QStringLiteral("chart.gif"))};
        p.act("SavePicture1")->trigger();
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.shown[0].startsWith(QStringLiteral("Unsupported format")));
        // A refused format must not leave an empty or partial file behind.
        QVERIFY(!QFile::exists(p.path(QStringLiteral("chart.gif"))));
    }

    void theFileCommandsAreOnTheMenuAndToolbar() {
        RunningProgram p("load");
        for (const char* name : {"Loaddata1",
                                 "Savedata1",
                                 "ExportZplot1",
                                 "ExportfRX1",
                                 "ExportRho1",
                                 "Exportall1",
                                 "tbLoad",
                                 "tbSave",
                                 "tbfRX",
                                 "tbRHO",
                                 "tbZPlot",
                                 "tbAll",
                                 "tbS1P",
                                 "tbS2P",
                                 "tbS1P1",
                                 "tbS2P1",
                                 "Memories1",
                                 "Copytoclipboard1",
                                 "Copytoclipboard2",
                                 "SavePicture1",
                                 "SavePicture2"})
            QVERIFY2(p.act(name) && p.act(name)->isVisible(), name);
        QCOMPARE(p.act(&MainActions::tbRHO)->toolTip(), QStringLiteral("Export frequency and RHO as a csv-file"));
        QCOMPARE(p.act(&MainActions::tbS1P)->toolTip(), QStringLiteral("Make s1p-files"));
        QCOMPARE(p.act(&MainActions::tbSave)->toolTip(), QStringLiteral("Save data - only the graphical information!"));
        // Before any sweep the one-port window does not open.
        p.act(&MainActions::tbS1P1)->trigger();
        // This test has not swept, so the command answers with this one message. The window object
        // already exists at this point, and what is checked is that it stays hidden.
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Please make a scan before using this function!")});
        QVERIFY(!p.window<TfrmS1p>("frmS1p")->isVisible());
        // The menu item and the toolbar button open the same two-port window.
        p.act(&MainActions::tbS2P1)->trigger();
        QWidget* s2p = p.main().findChild<QWidget*>(QStringLiteral("frmS2p"));
        QVERIFY(s2p && s2p->isVisible());
    }
};

QTEST_MAIN(FilesAppTest)
#include "files_app_test.moc"

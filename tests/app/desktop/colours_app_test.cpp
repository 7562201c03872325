// The chart colours and the background image in the whole program on the simulated antenna:
//  - each of the eleven "Colors" keys, written by hand into the settings file as a decimal colour
//    reference, is on screen after start-up: the six traces and the background of the cartesian
//    chart, the background, trace and both grids of the Smith chart (pixels of screenshots);
//  - "Color configurations": a named colour put on a swatch, "&Save" recolours the charts at once and
//    is kept over a restart; "Default colors" restores the table's colours; the list's prompt paints
//    the window's face colour;
//  - "Background image" shows the chart's size and takes a .bmp file from "BackGround";
//  - UpdateToolBar makes each toolbar follow its menu item.
// CORVANE_SHOTS_DIR, when set, receives a picture of the colour window.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/file_dialogs.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/colour_settings.h"
#include "link/sweep_cycle.h"
#include "program_on_manual_clock.h"
#include "support/fake_main_actions.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/frm_col_config.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_view.h"

using namespace corvane;

namespace {

struct Program {
    QString dir;
    RecordingMessages messages;
    RecordingFileDialogs dialogs;
    std::unique_ptr<testing::ProgramOnManualClock> program;

    explicit Program(const QString& dataDir) : dir(dataDir) {
        program = std::make_unique<testing::ProgramOnManualClock>(
            testing::ProgramOnManualClock::optionsFor(dir, true, QStringLiteral("antenna:14.2")), messages, &dialogs);
        if (!app().mainWindow() || !program->drive) qFatal("the program did not start");
        main().resize(1000, 700);
        main().show();
        messages.clear();
    }
    GuiApp& app() { return *program->app; }
    TfrmMain& main() { return *app().mainWindow(); }
    Session& session() { return app().session(); }
    QAction* act(const char* name) { return corvane::testing::commandNamed(main().actions(), name); }
    chart::RChart& rc() { return *main().findChild<CartesianView*>()->rc(); }
    SmithChartWidget& sc() { return *main().findChild<SmithView*>()->sc(); }
    TfrmColConfig& colours() { return *main().findChild<TfrmColConfig*>(); }
    bool sweep() {
        QSignalSpy done(app().sweepCycle(), &SweepCycle::sweepCompleted);
        act("Singlesweep1")->trigger();
        return program->drive->runUntil([&] { return done.count() > 0; });
    }
    void tick(const char* item, bool on) {
        if (act(item)->isChecked() != on) act(item)->trigger();
    }
};

// Pixels of the picture within a few levels of the colour (anti-aliased lines blend at their edges).
int pixelsNear(const QImage& image, int colourRef, int tolerance = 3) {
    const QColor c = colourOfRef(colourRef);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
                std::abs(p.blue() - c.blue()) <= tolerance)
                ++n;
        }
    return n;
}

void writeColours(const QString& dir, const std::vector<std::pair<const char*, int>>& keys) {
    QFile f(dir + QStringLiteral("/corvane.INI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray text = "[Colors]\r\n";
    for (const auto& [key, value] : keys) text += QByteArray(key) + '=' + QByteArray::number(value) + "\r\n";
    f.write(text);
}

}  // namespace

class ColoursAppTest : public QObject {
    Q_OBJECT

private slots:
    void everyHandWrittenColourKeyIsOnTheChartsAfterStartUp() {
        QTemporaryDir dir;
        // Eleven colours unlike one another and unlike anything else the charts draw.
        const std::vector<std::pair<const char*, int>> keys = {
            {"SWR trace color", 0x2424D8},        {"Loss trace color", 0xD82424},     {"Phase trace color", 0x5C1F7A},
            {"Z trace color", 0x7A7A1F},          {"X trace color", 0xC000C0},        {"R trace color", 0x20A020},
            {"Cartesian chart color", 0xD0F0E0},  {"Smith chart color", 0xF8E0D0},    {"Smith trace color", 0x00589A},
            {"Smith grid color light", 0x505090}, {"Smith grid color dark", 0x90C0C0}};
        writeColours(dir.path(), keys);
        Program p(dir.path());
        for (const char* trace : {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puX", "puR"}) p.tick(trace, true);
        QVERIFY(p.sweep());
        QApplication::processEvents();
        const QImage chart = p.rc().grab().toImage();
        for (const auto& [key, value] : std::vector<std::pair<const char*, int>>(keys.begin(), keys.begin() + 7))
            QVERIFY2(pixelsNear(chart, value) >= 5, key);
        // The Smith chart's own four.
        p.act("tbSmith")->trigger();
        QApplication::processEvents();
        const QImage smith = p.sc().grab().toImage();
        for (const auto& [key, value] : std::vector<std::pair<const char*, int>>(keys.begin() + 7, keys.end()))
            QVERIFY2(pixelsNear(smith, value, 6) >= 5, key);
        // The light key draws the main (dark) grid lines, the other one the fine lines.
        QCOMPARE(p.sc().gridColDark(), colourOfRef(0x505090));
        QCOMPARE(p.sc().gridColLight(), colourOfRef(0x90C0C0));
        QCOMPARE(p.rc().model().chartColor(), 0xD0F0E0u);
        QVERIFY(p.messages.shown.isEmpty());
    }

    void colourWindowSavesAppliesAndRestoresTheBuiltInColours() {
        QTemporaryDir dir;
        {
            Program p(dir.path());
            p.tick("puSWR", true);
            QVERIFY(p.sweep());
            QApplication::processEvents();
            // Built in: both backgrounds pale yellow, the SWR trace red.
            QCOMPARE(p.rc().model().chartColor(), 0xC0FFFFu);
            QVERIFY(pixelsNear(p.rc().grab().toImage(), 255, 0) >= 5);

            p.act("tbColors")->trigger();
            TfrmColConfig& w = p.colours();
            QVERIFY(w.isVisible());
            QCOMPARE(w.windowTitle(), QStringLiteral("Color configurations"));
            QCOMPARE(w.colourList()->currentText(), QString());
            QCOMPARE(w.colourList()->placeholderText(), QStringLiteral("Select color"));
            // The prompt names no colour: the swatch takes the window's face colour.
            QTest::mouseClick(w.button(ChartColour::X), Qt::LeftButton);
            QCOMPARE(w.swatchColours().value(ChartColour::X), refOfColour(w.palette().color(QPalette::Window)));
            if (const QByteArray shots = qgetenv("CORVANE_SHOTS_DIR"); !shots.isEmpty())
                w.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/colour-window.png"));

            w.colourList()->setCurrentText(QStringLiteral("White"));
            QTest::mouseClick(w.button(ChartColour::CartesianChart), Qt::LeftButton);
            w.colourList()->setCurrentText(QStringLiteral("Cream"));
            QTest::mouseClick(w.swatch(ChartColour::SmithChart), Qt::LeftButton);
            w.colourList()->setCurrentText(QStringLiteral("Navy"));
            QTest::mouseClick(w.button(ChartColour::SWR), Qt::LeftButton);
            w.colourList()->setCurrentText(QStringLiteral("Maroon"));
            QTest::mouseClick(w.button(ChartColour::SmithTrace), Qt::LeftButton);
            const size_t itemsBefore = p.rc().model().items().size();
            QCOMPARE(w.swatchColours().value(ChartColour::CartesianChart), 0xFFFFFF);
            QCOMPARE(w.swatchColours().value(ChartColour::SmithChart), 0xF0FBFF);
            QTest::mouseClick(w.btnSave(), Qt::LeftButton);
            QVERIFY(!w.isVisible());
            // At once, the trace on screen included.
            QApplication::processEvents();
            QCOMPARE(p.rc().model().chartColor(), 0xFFFFFFu);
            QCOMPARE(p.sc().chartColor(), colourOfRef(0xF0FBFF));
            const QImage chart = p.rc().grab().toImage();
            QVERIFY(pixelsNear(chart, 0x800000, 0) >= 5);
            QCOMPARE(pixelsNear(chart, 255, 0), 0);
            // Recoloured in place: nothing else on the chart went.
            QCOMPARE(p.rc().model().items().size(), itemsBefore);
            p.act("tbSmith")->trigger();
            QApplication::processEvents();
            QVERIFY(pixelsNear(p.sc().grab().toImage(), 0x000080, 6) >= 5);
            QCOMPARE(pixelsNear(p.sc().grab().toImage(), 0xFF0000, 0), 0);
            p.act("tbCartesian")->trigger();
            const IniFile ini = IniFile::load(p.main().paths().iniPath());
            QCOMPARE(ini.readInt(QStringLiteral("Colors"), QStringLiteral("Cartesian chart color"), -1), 0xFFFFFF);
            QCOMPARE(ini.readInt(QStringLiteral("Colors"), QStringLiteral("SWR trace color"), -1), 0x800000);
            QCOMPARE(ini.keys(QStringLiteral("Colors")).size(), kChartColourCount);
            QVERIFY(p.messages.shown.isEmpty());
        }
        {
            // Kept over a restart.
            Program p(dir.path());
            QCOMPARE(p.session().ColSWR, 0x800000);
            QCOMPARE(p.rc().model().chartColor(), 0xFFFFFFu);
            QCOMPARE(p.sc().chartColor(), colourOfRef(0xF0FBFF));

            p.act("Colors1")->trigger();
            TfrmColConfig& w = p.colours();
            QCOMPARE(w.swatchColours().value(ChartColour::SWR), 0x800000);
            // "Default colors" puts the built-in colours into the swatches and the colours in use, but
            // the charts change only when they are applied; "&Close" applies and saves nothing.
            QTest::mouseClick(w.btnDefaultColors(), Qt::LeftButton);
            QCOMPARE(w.swatchColours(), ChartColours());
            QCOMPARE(ChartColours::fromSession(p.session()), ChartColours());
            QTest::mouseClick(w.btnClose(), Qt::LeftButton);
            QVERIFY(!w.isVisible());
            QCOMPARE(p.rc().model().chartColor(), 0xFFFFFFu);
            QCOMPARE(IniFile::load(p.main().paths().iniPath())
                         .readInt(QStringLiteral("Colors"), QStringLiteral("SWR trace color"), -1),
                     0x800000);
            p.act("tbColors")->trigger();
            QTest::mouseClick(w.btnSave(), Qt::LeftButton);
            QCOMPARE(p.rc().model().chartColor(), 0xC0FFFFu);
            QCOMPARE(readChartColours(IniFile::load(p.main().paths().iniPath())), ChartColours());
        }
    }

    void backgroundImageIsABitmapFromItsFolder() {
        QTemporaryDir dir;
        Program p(dir.path());
        const QString folder = p.main().paths().folder(QStringLiteral("BackGround"));
        QVERIFY(QDir(folder).exists());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(0x12, 0x88, 0x34));
        QVERIFY(picture.save(folder + QStringLiteral("grid.bmp"), "BMP"));
        QVERIFY(picture.save(folder + QStringLiteral("GRID.BMP"), "BMP"));
        QFile::copy(folder + QStringLiteral("grid.bmp"), folder + QStringLiteral("broken.bmp.txt"));
        QFile junk(folder + QStringLiteral("junk.bmp"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();

        // Capitals are not taken; a file that is no picture is refused with a message.
        p.dialogs.answers = {folder + QStringLiteral("GRID.BMP"), folder + QStringLiteral("junk.bmp"),
                             folder + QStringLiteral("grid.bmp"), QString()};
        for (int i = 0; i < 2; ++i) {
            p.act("Backgroundimage1")->trigger();
            QVERIFY(!p.rc().hasBackgroundImage());
        }
        p.act("Backgroundimage1")->trigger();
        QVERIFY(p.rc().hasBackgroundImage());
        QCOMPARE(p.dialogs.asked.front().folder, folder);
        QCOMPARE(p.dialogs.asked.front().filters.front(), QStringLiteral("Background images(*.bmp)"));
        const QString size = QStringLiteral("X=%1   Y:%2").arg(p.rc().width()).arg(p.rc().height());
        QCOMPARE(p.messages.shown.size(), 5);
        QCOMPARE(p.messages.shown[0], size);
        QVERIFY(p.messages.shown[1].contains(QStringLiteral(".bmp")));
        QCOMPARE(p.messages.shown[2], size);
        QVERIFY(p.messages.shown[3].contains(QStringLiteral("junk.bmp")));
        QCOMPARE(p.messages.shown[4], size);
        // Cancelled: the picture stays.
        p.act("Backgroundimage1")->trigger();
        QVERIFY(p.rc().hasBackgroundImage());
    }

    void toolbarsFollowTheirMenuItems() {
        QTemporaryDir dir;
        Program p(dir.path());
        // Check marks set without their commands: UpdateToolBar brings the toolbars in line.
        p.act("File2")->setChecked(true);
        p.act("Run1")->setChecked(false);
        p.main().UpdateToolBar();
        QVERIFY(p.main().toolbar(QStringLiteral("tbFile"))->isVisibleTo(&p.main()));
        QVERIFY(!p.main().toolbar(QStringLiteral("tbarRun"))->isVisibleTo(&p.main()));
        QCOMPARE(p.main().toolbar(QStringLiteral("tbView"))->isVisibleTo(&p.main()), p.act("View2")->isChecked());
    }
};

QTEST_MAIN(ColoursAppTest)
#include "colours_app_test.moc"

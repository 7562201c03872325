/*
 * Ties the running average, the limit line test and the marker searches to the sweeps the main
 * window draws. Each corrected sweep passes the averager first; once the chart is drawn,
 * sweepDrawn refreshes the average field, redraws the limits and sets a new verdict. Searches read
 * the session's measured data and place markers through the status panels. The limit tables and
 * the averager are shared by the settings, drawing and testing code, and are filled by a creation
 * step that install registers, so install has to run before the main window is created.
 */
#include "app/desktop/gui_analysis_feature.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_control.h"
#include "app/desktop/gui_sweep_display.h"
#include "core/data_folder_lock.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_reader.h"
#include "display/cartesian_plot.h"
#include "tools/limit_lines_chart.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/frm_marker.h"
#include "ui/display/frm_marker_t.h"
#include "ui/display/marker_pages_widget.h"
#include "ui/display/marker_search_bar.h"
#include "ui/display/rchart_widget.h"
#include "ui/setup/frm_num_entry.h"
#include "ui/tools/frm_limit_lines.h"

namespace corvane {

namespace {

// Curve numbers as chart::cartesianTrace counts them. Band searches use these two, and they are
// the last fallback when neither the cursor nor a marker window names a curve.
constexpr int kSwrTrace = 0;
constexpr int kTlTrace = 7;

QLabel* makeStatusField(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setContentsMargins(6, 0, 6, 0);
    // Stays hidden until showAverage or testLimits has something to report.
    l->setVisible(false);
    return l;
}

// Six decimals of a megahertz resolve single hertz.
QString mhz(double f) { return chart::formatFixed(f, 6) + QStringLiteral(" MHz"); }

}  // namespace

GuiAnalysisFeature::GuiAnalysisFeature(TfrmMain& main, FileDialogs& dialogs, SweepDisplay& display,
                                       GuiSweepControl& sweep, CartesianView& view)
    : QObject(&main), m_main(main), m_dialogs(dialogs), m_display(display), m_sweep(sweep), m_view(view) {
    setObjectName(QStringLiteral("GuiAnalysisFeature"));
    // The main window is the parent and deletes the editor; the QPointer member then turns null
    // instead of dangling.
    m_frmLimitLines = new TfrmLimitLines(main.messages(), &m_dialogs, main.paths().exportDir(), &main);
    m_averageField = makeStatusField(QStringLiteral("StatusAverage"), main.statusBar());
    m_averageField->setToolTip(QStringLiteral("Sweeps in the running average, of those it holds"));
    m_limitField = makeStatusField(QStringLiteral("StatusLimits"), main.statusBar());
    main.statusBar()->addPermanentWidget(m_averageField);
    main.statusBar()->addPermanentWidget(m_limitField);
}

GuiAnalysisFeature::~GuiAnalysisFeature() = default;

// Defined here because converting the QPointer needs the complete type, which the header only
// forward-declares.
TfrmLimitLines* GuiAnalysisFeature::frmLimitLines() const { return m_frmLimitLines; }

// Asked afresh on each call and not cached, so a handler that runs after a mode switch works on
// the new mode.
bool GuiAnalysisFeature::reflection() const { return m_main.isReflectionMode(); }

void GuiAnalysisFeature::install() {
    // A second pass would connect the signals again, and one click would then run its handler
    // twice.
    if (m_installed) return;
    m_installed = true;

    // Every corrected sweep passes through the average; the charts are drawn from what it leaves.
    m_display.setCorrectedSweepFilter(&m_averager);
    // Both modes share one handler, since sweepDrawn and what it calls ask for the current mode
    // themselves.
    connect(&m_display, &SweepDisplay::reflectionDisplayed, this, &GuiAnalysisFeature::sweepDrawn);
    connect(&m_display, &SweepDisplay::transmissionDisplayed, this, &GuiAnalysisFeature::sweepDrawn);
    // Only registered here: the settings are read when the main window runs its creation steps.
    m_main.addCreateStep([this] { readSettings(); });

    if (TfrmNumEntry* entry = m_sweep.frmNumEntry())
        connect(entry, &TfrmNumEntry::averageSweepsChanged, this, &GuiAnalysisFeature::setAverageSweeps);
    connect(m_frmLimitLines, &TfrmLimitLines::applied, this, &GuiAnalysisFeature::applyLimits);

    // A curve ticked again after a sweep is drawn anew from the sweep: its limits with it.
    for (int trace = 0; trace < chart::kCartesianTraceCount; ++trace)
        if (QAction* curve = m_main.actions().*cartesianTraceItem(trace))
            connect(curve, &QAction::triggered, this, [this] {
                drawLimits();
                m_view.repaintChart();
            });

    // The verdict is that of the mode's last sweep: another mode has not been tested yet.
    for (MainActionMember mode : {&MainActions::tbRef, &MainActions::tbTra})
        if (QAction* button = (m_main.actions().*mode))
            connect(button, &QAction::toggled, this, [this] {
                // Clears the stored verdict as well as the field, so lastVerdict() is empty until
                // testLimits runs in the new mode.
                m_verdict.reset();
                m_limitField->setVisible(false);
            });

    // Shows a command and connects it in one step; an action that is null is skipped.
    const auto command = [this](MainActionMember name, void (GuiAnalysisFeature::*handler)()) {
        QAction* a = (m_main.actions().*name);
        if (!a) return;
        a->setVisible(true);
        connect(a, &QAction::triggered, this, handler);
    };
    command(&MainActions::Limitlines1, &GuiAnalysisFeature::Limitlines1Click);
    command(&MainActions::MarkerToMinimum1, &GuiAnalysisFeature::MarkerToMinimum1Click);
    command(&MainActions::MarkerToMaximum1, &GuiAnalysisFeature::MarkerToMaximum1Click);
    command(&MainActions::MarkerBandwidth1, &GuiAnalysisFeature::MarkerBandwidth1Click);
    // The popup's searches run on the curve under the cursor where it was opened.
    connect(m_view.rc(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { m_popupAt = at; });

    // Both windows are wired whatever the mode is now; the handlers pick the current mode's window
    // when a search runs.
    for (MarkerWindowBase* w :
         {static_cast<MarkerWindowBase*>(m_view.frmMarker()), static_cast<MarkerWindowBase*>(m_view.frmMarkerT())}) {
        if (!w) continue;
        MarkerSearchBar* bar = w->searchBar();
        connect(bar, &MarkerSearchBar::toMinimumClicked, this,
                [this](int curve) { markerToExtreme(curve, chart::Extreme::Minimum); });
        connect(bar, &MarkerSearchBar::toMaximumClicked, this,
                [this](int curve) { markerToExtreme(curve, chart::Extreme::Maximum); });
        connect(bar, &MarkerSearchBar::bandwidthClicked, this, &GuiAnalysisFeature::markerBandwidth);
    }
}

// ---- Settings ----------------------------------------------------------------------------------

void GuiAnalysisFeature::readSettings() {
    const IniFile ini = IniFile::load(m_main.paths().iniPath());
    // Collects the refusals of both readers below, so one loop can show them as warnings after
    // everything has been read.
    QStringList refused;
    SettingsReader reader(ini, &refused);
    m_averager.setSweeps(
        reader.readInt(kAveragingSection, kAveragingKey, 1, SweepAverager::kMinSweeps, SweepAverager::kMaxSweeps));
    m_limits = readLimitTables(ini, &refused);
    for (const QString& text : refused) m_main.messages().show(text, MessageKind::Warning);
    // The entry window gets the count the averager holds, so the two agree after the read.
    if (TfrmNumEntry* entry = m_sweep.frmNumEntry()) entry->setAverageSweeps(m_averager.sweeps());
    m_frmLimitLines->setTables(m_limits);
    showAverage();
}

bool GuiAnalysisFeature::writeSettings(const std::function<void(IniFile&)>& change, const QString& what) {
    // Taken before the file is loaded and held until it is saved, so that load, change and save
    // form one step. Otherwise a change written by another lock holder in between would be
    // overwritten by the older copy.
    Result<DataFolderLock> lock = DataFolderLock::acquire(m_main.paths().dataDir());
    if (!lock) {
        m_main.messages().show(lock.error(), MessageKind::Error);
        return false;
    }
    // Loaded again rather than kept from start-up, so entries written since then survive this
    // save.
    IniFile ini = IniFile::load(m_main.paths().iniPath());
    change(ini);
    const Status saved = ini.save();
    // Released before the outcome is reported, because a message box can block until the user
    // answers it and would hold the folder locked meanwhile.
    lock->release();
    if (!saved) {
        m_main.messages().show(
            QStringLiteral("The %1 could not be saved to %2: %3").arg(what, m_main.paths().iniPath(), saved.error()),
            MessageKind::Error);
        return false;
    }
    return true;
}

// ---- Averaging ---------------------------------------------------------------------------------

void GuiAnalysisFeature::setAverageSweeps(int n) {
    m_averager.setSweeps(n);
    // Stores the averager's own count rather than the argument. The result is ignored on purpose
    // of order: the new count is already in effect, and a failed save has shown its message.
    writeSettings([n = m_averager.sweeps()](IniFile& ini) { ini.writeInt(kAveragingSection, kAveragingKey, n); },
                  QStringLiteral("number of sweeps to average"));
    showAverage();
}

void GuiAnalysisFeature::showAverage() {
    // With a count of 1 nothing is averaged and the field is hidden. With 3 sweeps taken out of 8
    // it reads "avg 3/8".
    m_averageField->setVisible(m_averager.sweeps() > 1);
    m_averageField->setText(QStringLiteral("avg %1/%2").arg(m_averager.count()).arg(m_averager.sweeps()));
}

// ---- Limit lines -------------------------------------------------------------------------------

void GuiAnalysisFeature::Limitlines1Click() {
    // Opened afresh it shows the tables in use: edits closed without "A&pply" are gone.
    if (!m_frmLimitLines->isVisible()) m_frmLimitLines->setTables(m_limits);
    m_frmLimitLines->open(reflection());
}

void GuiAnalysisFeature::applyLimits(const LimitTables& tables) {
    // Saving comes first: if it fails, the tables in use, the chart and the verdict stay as they
    // were.
    if (!writeSettings([&tables](IniFile& ini) { writeLimitTables(ini, tables); }, QStringLiteral("limit lines")))
        return;
    m_limits = tables;
    drawLimits();
    m_view.repaintChart();
    // Before the first sweep there is no data to test, so the verdict waits for sweepDrawn.
    if (m_main.session().FirstSweepDone) testLimits();
}

void GuiAnalysisFeature::sweepDrawn() {
    // The sweep has already passed the averager here, so the count includes it.
    showAverage();
    drawLimits();
    m_view.repaintChart();
    testLimits();
}

// Changes the chart's model only; callers follow it with repaintChart to make the lines visible.
void GuiAnalysisFeature::drawLimits() {
    drawLimitLines(m_view.rc()->model(), m_main.session(), m_limits, m_view.curves(), reflection());
}

void GuiAnalysisFeature::testLimits() {
    bool any = false;
    // Counts only curves of the current mode. With segments on a transmission curve alone,
    // reflection mode leaves this false and no verdict is shown.
    for (int c = 0; c < kLimitCurveCount; ++c)
        any = any || (limitCurve(c).reflection == reflection() && !m_limits.segments[static_cast<size_t>(c)].empty());
    if (!m_limits.test || !any) {
        // Dropped rather than kept, so that a PASS from earlier tables cannot outlive them.
        m_verdict.reset();
        m_limitField->setVisible(false);
        return;
    }
    const Session& s = m_main.session();
    m_verdict = checkLimits(m_limits, s.MeasData, s.StepsToScan, reflection());
    m_limitField->setText(verdictText(*m_verdict));
    m_limitField->setToolTip(verdictDetail(*m_verdict));
    const QString colour = m_verdict->passed() ? QStringLiteral("#1f8f1f") : QStringLiteral("#c01818");
    m_limitField->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: %1; font-weight: bold; }").arg(colour));
    m_limitField->setVisible(true);
}

// ---- Marker searches ---------------------------------------------------------------------------

MarkerWindowBase* GuiAnalysisFeature::markerWindow() const {
    if (reflection()) return m_view.frmMarker();
    return m_view.frmMarkerT();
}

void GuiAnalysisFeature::showReadout(const QString& text) {
    if (MarkerWindowBase* w = markerWindow()) w->searchBar()->setReadout(text);
}

void GuiAnalysisFeature::refreshMarkerWindows() {
    if (m_view.frmMarker()) m_view.frmMarker()->UpDateMarkersR();
    if (m_view.frmMarkerT()) m_view.frmMarkerT()->UpdateMarkersT();
}

void GuiAnalysisFeature::placeMarker(int entry, int point, double fMHz) {
    // The marker takes its values from the read-out, as a marker key does: the read-out shows the point
    // first (also one of the last two points, which the mouse read-out never reaches).
    const chart::PanelTexts texts =
        chart::readoutTextsAtPoint(m_main.session().MeasData, point, fMHz, m_view.curves(), reflection());
    for (int i = 0; i < chart::kStatusPanels; ++i)
        if (texts[static_cast<size_t>(i)])
            if (QLabel* panel = m_main.statusPanel(i)) panel->setText(*texts[static_cast<size_t>(i)]);
    // Entries count from 0, marker numbers from 1. Entry 2 is marker 3 and passes 13, 12 and 'H';
    // entry 6 is marker 7 and passes 17, 16 and 'V'.
    const int number = entry + 1;
    m_view.PlasserMarker(entry, 10 + number, 9 + number, number <= 5 ? QLatin1Char('H') : QLatin1Char('V'));
}

void GuiAnalysisFeature::markerToExtreme(int curve, chart::Extreme which) {
    MarkerWindowBase* w = markerWindow();
    const Session& s = m_main.session();
    if (!s.FirstSweepDone) {
        showReadout(QStringLiteral("No sweep yet: there is nothing to search."));
        return;
    }
    // The result is an index into the sweep's arrays, used below for both frequency and value; it
    // is empty when the curve has no value to compare.
    const std::optional<int> point = chart::findExtreme(s.MeasData, s.StepsToScan, curve, which);
    const QString name = QString::fromLatin1(limitCurve(curve).caption);
    if (!point) {
        showReadout(QStringLiteral("%1 holds no value in this sweep.").arg(name));
        return;
    }
    // Each page holds two markers: page 1 gives entry 0, page 2 entry 2, page 3 entry 4. Without a
    // window, page 1 is assumed.
    const int entry = 2 * (w ? w->pages()->currentPage() : 1) - 2;
    const double f = s.MeasData.Freq[static_cast<size_t>(*point)];
    placeMarker(entry, *point, f);
    // Runs after the marker is placed, so the windows show its new values.
    refreshMarkerWindows();
    const double value = static_cast<double>((s.MeasData.*(chart::cartesianTrace(curve).values))[size_t(*point)]);
    // The first call fills %1; the second fills %2 to %5 in one pass, so a percent sign in a
    // caption is not taken for a placeholder. SWR gets two decimals, other curves one.
    showReadout(QStringLiteral("Marker %1: %2 of %3, %4 at %5")
                    .arg(entry + 1)
                    .arg(which == chart::Extreme::Minimum ? QStringLiteral("minimum") : QStringLiteral("maximum"), name,
                         chart::formatFixed(value, curve == kSwrTrace ? 2 : 1), mhz(f)));
}

void GuiAnalysisFeature::markerBandwidth(double level) {
    MarkerWindowBase* w = markerWindow();
    const Session& s = m_main.session();
    if (!s.FirstSweepDone) {
        showReadout(QStringLiteral("No sweep yet: there is nothing to search."));
        return;
    }
    const bool refl = reflection();
    // The level means different things: in reflection it is the SWR ceiling, in transmission the
    // drop from the peak in dB.
    const std::optional<chart::BandEdges> band =
        refl ? chart::bandUnderCeiling(s.MeasData, s.StepsToScan, kSwrTrace, level)
             : chart::bandBelowPeak(s.MeasData, s.StepsToScan, kTlTrace, level);
    if (!band) {
        showReadout(
            refl ? QStringLiteral("The SWR does not come down to %1 in this sweep.").arg(chart::formatFixed(level, 2))
                 : QStringLiteral("The transmission holds no value in this sweep."));
        return;
    }
    const int first = 2 * (w ? w->pages()->currentPage() : 1) - 2;
    // An edge may be missing, and its marker is then left where it was. On page 2 the lower edge
    // goes to entry 2 and the upper to entry 3. The sweep point supplies the values, while the
    // frequency passed on is the edge's own.
    if (band->lowerMHz)
        placeMarker(first, chart::pointForFrequency(s.MeasData, s.StepsToScan, *band->lowerMHz), *band->lowerMHz);
    if (band->upperMHz)
        placeMarker(first + 1, chart::pointForFrequency(s.MeasData, s.StepsToScan, *band->upperMHz), *band->upperMHz);
    refreshMarkerWindows();
    showReadout(refl ? chart::ceilingBandText(*band, level) : chart::peakBandText(*band, level));
}

std::optional<int> GuiAnalysisFeature::curveAtPopup() const {
    const Session& s = m_main.session();
    // The position and the plot rectangle are both in the chart widget's pixels. The result is
    // empty when no curve is found there.
    return chart::curveUnderCursor(m_view.rc()->model(), QRectF(m_view.rc()->plotRect()), s.MeasData, m_view.curves(),
                                   reflection(), QPointF(m_popupAt));
}

void GuiAnalysisFeature::MarkerToMinimum1Click() {
    m_view.Showmarkercalculations1Click();
    MarkerWindowBase* w = markerWindow();
    const std::optional<int> curve = curveAtPopup();
    // Makes the window's chosen curve match the one searched.
    if (curve && w) w->searchBar()->setCurve(*curve);
    // Order of choice: the curve under the cursor, the window's chosen curve, then the mode's
    // default. value_or evaluates its argument even when a curve was found, so the null check on
    // the window is needed in either case.
    markerToExtreme(curve.value_or(w ? w->searchBar()->curve() : (reflection() ? kSwrTrace : kTlTrace)),
                    chart::Extreme::Minimum);
}

void GuiAnalysisFeature::MarkerToMaximum1Click() {
    m_view.Showmarkercalculations1Click();
    MarkerWindowBase* w = markerWindow();
    const std::optional<int> curve = curveAtPopup();
    // As for the minimum, the window's choice changes only if the cursor was on a curve; otherwise
    // that choice decides what is searched.
    if (curve && w) w->searchBar()->setCurve(*curve);
    markerToExtreme(curve.value_or(w ? w->searchBar()->curve() : (reflection() ? kSwrTrace : kTlTrace)),
                    chart::Extreme::Maximum);
}

void GuiAnalysisFeature::MarkerBandwidth1Click() {
    m_view.Showmarkercalculations1Click();
    MarkerWindowBase* w = markerWindow();
    // Without a window the level falls back to an SWR of 2.0 in reflection or 3.0 dB below the
    // peak in transmission.
    markerBandwidth(w ? w->searchBar()->level() : (reflection() ? 2.0 : 3.0));
}

}  // namespace corvane

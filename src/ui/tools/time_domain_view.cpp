/*
 * Turns a reflection sweep into a time domain chart with read-outs, and separately plans a
 * harmonic sweep. The sweep passes through recompute(), which leaves either a response or a
 * problem text, then redraw(), which builds the trace and the fault mark, then drawMarker(), which
 * adds the marker and shows the chart. Each control restarts this chain at the earliest stage it
 * affects: window, β and padding at recompute(), response kind, axis and velocity factor at
 * redraw(). The plan has its own path through updatePlan(), which shares only the window settings
 * and the velocity factor with the chart.
 */
#include "ui/tools/time_domain_view.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "display/chart_axis.h"
#include "display/chart_model.h"
#include "ui/display/rchart_widget.h"

namespace corvane {

namespace {

constexpr chart::ColorRef kWhite = 0xFFFFFF;
constexpr chart::ColorRef kGridGrey = 0xA0A0A0;
constexpr chart::ColorRef kCrossHairGrey = 0x808080;
constexpr double kDefaultMaxDistanceM = 50;
constexpr int kSideWidth = 230;  // the settings beside the chart, at least
constexpr double kDefaultResolutionM = 0.5;

// The order of the setters matters: QDoubleSpinBox rounds to the current decimals and clamps to
// the current range, which is 0 to 99.99 by default, so both must be set before the value. With
// keyboard tracking off, valueChanged comes when an entry is finished and not at each typed digit,
// which spares a recompute per key.
QDoubleSpinBox* numberField(const QString& name, double min, double max, int decimals, double value, double step,
                            const QString& suffix, QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(name);
    field->setDecimals(decimals);
    field->setRange(min, max);
    field->setSingleStep(step);
    field->setValue(value);
    field->setSuffix(suffix);
    field->setKeyboardTracking(false);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QComboBox* choice(const QString& name, const QStringList& items, int current, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(current);
    // As narrow as its shortest sensible text, so that the settings column keeps the chart wide.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
    return box;
}

QLabel* readout(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The spacing of the labelled ticks the chart draws along a scale of this many pixels.
double tickSpacing(double low, double high, double pixels, double pixelsPerTick) {
    // A scale 450 pixels long at 90 pixels per tick asks for 5 ticks; a very small plot still asks
    // for 2.
    const auto ticks = chart::linearTicks(low, high, std::max(2, static_cast<int>(pixels / pixelsPerTick)));
    std::vector<double> labelled;
    for (const chart::AxisTick& t : ticks)
        if (!t.label.isEmpty()) labelled.push_back(t.value);
    // The first two labelled ticks give the spacing, which puts grid lines in step with the
    // labels. With fewer than two labels a fifth of the range is used, such as 0.2 for 0 to 1.
    return labelled.size() >= 2 ? labelled[1] - labelled[0] : (high - low) / 5;
}

QString mhz(Extended v) { return QLocale().toString(static_cast<double>(v), 'f', 3); }
QString metres(double v) { return QLocale().toString(v, 'f', 2); }

}  // namespace

// The controls must exist first, because the other three calls read them. There is no sweep yet,
// so recompute() only sets the problem text and redraw() shows it on an empty chart. No extender
// source is set at this point either, so the first plan is made as if the extender were off.
TimeDomainView::TimeDomainView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlTimeDomain"));
    buildControls();
    updatePlan();
    recompute();
    redraw();
}

TimeDomainView::~TimeDomainView() = default;

void TimeDomainView::buildControls() {
    m_chart = new chart::RChart(this);
    m_chart->setObjectName(QStringLiteral("rcTimeDomain"));
    m_chart->setMargins(chart::Margins{75, 30, 25, 50});
    chart::ChartModel& m = m_chart->model();
    m.setChartColor(kWhite);
    m.setActiveLayer(1);
    m.setGridColor(kGridGrey);
    m.setGridStyle(chart::GridStyle::Dotted);
    m_chart->setCrossHairVisible(true);
    m_chart->setCrossHairColor(kCrossHairGrey);
    m_chart->setMouseAction(chart::MouseAction::DragCrossHair);
    connect(m_chart, &chart::RChart::crossHairMoved, this, [this] { placeMarkerAt(m_chart->crossHairPosition().x()); });

    auto* settingsBox = new QGroupBox(QStringLiteral("Time domain"), this);
    // wantedResponse() casts the index straight to TdResponseKind, so the order of these entries
    // must follow that enum.
    m_cbResponse = choice(
        QStringLiteral("cbResponse"),
        {QStringLiteral("Low-pass step"), QStringLiteral("Low-pass impulse"), QStringLiteral("Band-pass impulse")}, 0,
        settingsBox);
    // settings() casts this index to TdWindow. Index 2, Kaiser, is also what the handler below
    // tests to enable the β field, so a reordering has to change both places.
    m_cbWindow =
        choice(QStringLiteral("cbWindow"),
               {QStringLiteral("Rectangular"), QStringLiteral("Hann"), QStringLiteral("Kaiser")}, 2, settingsBox);
    m_nioBeta = numberField(QStringLiteral("nioBeta"), 0, kMaxKaiserBeta, 1, 6, 0.5, QString(), settingsBox);
    // The index picks the factor from kPaddingFactors, so the entries must stay in the order of
    // that table.
    m_cbPadding = choice(
        QStringLiteral("cbPadding"),
        {QStringLiteral("×1"), QStringLiteral("×2"), QStringLiteral("×4"), QStringLiteral("×8"), QStringLiteral("×16")},
        2, settingsBox);
    m_cbAxis =
        choice(QStringLiteral("cbAxis"), {QStringLiteral("Distance (m)"), QStringLiteral("Time (ns)")}, 0, settingsBox);
    m_nioVelocityFactor =
        numberField(QStringLiteral("nioVelocityFactor"), 0.1, 1, 2, 0.66, 0.01, QString(), settingsBox);
    m_cbResponse->setToolTip(QStringLiteral("Low-pass needs a sweep on a harmonic grid: see \"Harmonic sweep\""));
    m_cbPadding->setToolTip(QStringLiteral("Zeros added to the spectrum: the response is drawn with more points"));
    m_nioVelocityFactor->setToolTip(QStringLiteral("Of the line, for the distance: the cable tool's value"));
    auto* settingsForm = new QFormLayout(settingsBox);
    settingsForm->addRow(QStringLiteral("Response"), m_cbResponse);
    settingsForm->addRow(QStringLiteral("Window"), m_cbWindow);
    settingsForm->addRow(QStringLiteral("Kaiser β"), m_nioBeta);
    settingsForm->addRow(QStringLiteral("Zero padding"), m_cbPadding);
    settingsForm->addRow(QStringLiteral("Axis"), m_cbAxis);
    settingsForm->addRow(QStringLiteral("Velocity factor"), m_nioVelocityFactor);

    auto* planBox = new QGroupBox(QStringLiteral("Harmonic sweep"), this);
    m_nioMaxDistance = numberField(QStringLiteral("nioMaxDistance"), 0.5, 100000, 1, kDefaultMaxDistanceM, 1,
                                   QStringLiteral(" m"), planBox);
    m_nioResolution = numberField(QStringLiteral("nioResolution"), 0.01, 1000, 2, kDefaultResolutionM, 0.05,
                                  QStringLiteral(" m"), planBox);
    m_nioMaxDistance->setToolTip(QStringLiteral("The farthest distance the time domain shows, one way"));
    m_nioResolution->setToolTip(QStringLiteral("The width of one reflection at half its height, one way"));
    m_lblPlan = readout(QStringLiteral("lblPlan"), planBox);
    m_btnSetSweep = new QPushButton(QStringLiteral("Set sweep"), planBox);
    m_btnSetSweep->setObjectName(QStringLiteral("btnSetSweep"));
    m_btnSetSweep->setToolTip(QStringLiteral("Use this sweep and measure"));
    auto* planForm = new QFormLayout(planBox);
    planForm->addRow(QStringLiteral("Max distance"), m_nioMaxDistance);
    planForm->addRow(QStringLiteral("Resolution"), m_nioResolution);
    planForm->addRow(m_lblPlan);
    planForm->addRow(m_btnSetSweep);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(4, 4, 4, 4);
    sideLayout->addWidget(settingsBox);
    sideLayout->addWidget(planBox);
    sideLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbTimeDomain"));
    scroll->setWidget(side);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal scroll bar is switched off, so the column has to be wide enough for its
    // contents by itself. The scroll bar extent is added so that a vertical bar, when it appears,
    // does not cover the fields.
    scroll->setFixedWidth(std::max(kSideWidth, side->minimumSizeHint().width()) +
                          scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    m_lblShown = readout(QStringLiteral("lblShown"), this);
    m_lblFault = readout(QStringLiteral("lblFault"), this);
    m_lblMarker = readout(QStringLiteral("lblMarker"), this);
    m_lblResolution = readout(QStringLiteral("lblResolution"), this);
    QFont bold = m_lblFault->font();
    bold.setBold(true);
    m_lblFault->setFont(bold);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_chart, 1);
    top->addWidget(scroll);
    // The read-outs, one to a line under the chart, wrapped where the window is narrow.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(top, 1);
    layout->addWidget(m_lblShown);
    layout->addWidget(m_lblFault);
    layout->addWidget(m_lblMarker);
    layout->addWidget(m_lblResolution);

    // The setting fields are connected only from here on, after their initial values are in and
    // all the labels exist, so filling them starts no recompute on a half-built view.
    const auto recomputeAndRedraw = [this] {
        recompute();
        redraw();
    };
    // The window shapes both the response and the planned sweep, hence both updates; the same
    // holds for β.
    connect(m_cbWindow, &QComboBox::currentIndexChanged, this, [this, recomputeAndRedraw] {
        m_nioBeta->setEnabled(m_cbWindow->currentIndex() == 2);
        recomputeAndRedraw();
        updatePlan();
    });
    connect(m_nioBeta, &QDoubleSpinBox::valueChanged, this, [this, recomputeAndRedraw] {
        recomputeAndRedraw();
        updatePlan();
    });
    // Padding is not part of the sweep request, so the plan stays as it is.
    connect(m_cbPadding, &QComboBox::currentIndexChanged, this, recomputeAndRedraw);
    // The response kind and the axis only choose how the computed response is drawn, so it is not
    // computed again.
    connect(m_cbResponse, &QComboBox::currentIndexChanged, this, &TimeDomainView::redraw);
    connect(m_cbAxis, &QComboBox::currentIndexChanged, this, &TimeDomainView::redraw);
    // The velocity factor converts time to distance when drawing and goes into the plan, but the
    // response itself is held in time and does not depend on it.
    connect(m_nioVelocityFactor, &QDoubleSpinBox::valueChanged, this, [this] {
        redraw();
        updatePlan();
    });
    connect(m_nioMaxDistance, &QDoubleSpinBox::valueChanged, this, &TimeDomainView::updatePlan);
    connect(m_nioResolution, &QDoubleSpinBox::valueChanged, this, &TimeDomainView::updatePlan);
    connect(m_btnSetSweep, &QPushButton::clicked, this, &TimeDomainView::btnSetSweepClick);
}

TimeDomainSettings TimeDomainView::settings() const {
    TimeDomainSettings s;
    s.window.kind = static_cast<TdWindow>(m_cbWindow->currentIndex());
    s.window.beta = m_nioBeta->value();
    // A combo box without a selection has index -1, which the clamp turns into the first factor.
    s.padding = kPaddingFactors[std::clamp(m_cbPadding->currentIndex(), 0, 4)];
    return s;
}

TdResponseKind TimeDomainView::wantedResponse() const {
    return static_cast<TdResponseKind>(std::clamp(m_cbResponse->currentIndex(), 0, 2));
}

TdAxis TimeDomainView::axis() const { return m_cbAxis->currentIndex() == 1 ? TdAxis::Time : TdAxis::Distance; }

// Converts a round-trip time into the unit of the current horizontal axis. The fault and the
// marker are both kept as times and pass through here before they are placed on the trace. With a
// factor of 0.66, 100 ns becomes about 9.89 m.
double TimeDomainView::axisPlace(double timeNs) const {
    return axis() == TdAxis::Distance ? oneWayDistanceM(timeNs, velocityFactor()) : timeNs;
}

double TimeDomainView::velocityFactor() const { return m_nioVelocityFactor->value(); }

// Goes through the field, which clamps to 0.1 to 1 and rounds to two decimals; its signal then
// redraws and replans. A value that rounds to the present one, such as 0.659 when 0.66 is shown,
// changes nothing and emits no signal.
void TimeDomainView::setVelocityFactor(double velocityFactor) { m_nioVelocityFactor->setValue(velocityFactor); }

// A marker the user has placed survives a new sweep, because m_markerTimeNs is not reset here; it
// moves to the sample nearest to the same time.
void TimeDomainView::showSweep(std::optional<ReflectionSweep> sweep) {
    m_sweep = std::move(sweep);
    recompute();
    redraw();
}

// Clears the old response first, so that a missing sweep or a failed computation leaves none
// behind and m_problem holds the reason. It touches no widgets, so redraw() must follow for the
// result to be seen.
void TimeDomainView::recompute() {
    m_response.reset();
    if (!m_sweep) {
        m_problem = QStringLiteral(
            "No corrected reflection sweep yet: the time domain is computed from each reflection sweep that is "
            "corrected (with at least one reflection curve ticked).");
        return;
    }
    Result<TimeDomainResponse> r = computeTimeDomain(*m_sweep, settings());
    if (!r) {
        m_problem = r.error();
        return;
    }
    m_problem.clear();
    m_response = std::move(*r);
}

void TimeDomainView::redraw() {
    chart::ChartModel& m = m_chart->model();
    m.clearGraf();
    m_fault.reset();
    // Stays -1 when there is no response, since that branch returns without reaching drawMarker().
    m_markerIndex = -1;
    if (!m_response) {
        m_trace = TdTrace{};
        m.editLayer(1, [&](chart::LayerSettings& l) {
            l.x = {0, 1, false, true, QString(), chart::kBlack, chart::AxisSlot::Bottom};
            l.y = {0, 1, false, true, QString(), chart::kBlack, chart::AxisSlot::LeftInner};
        });
        m_lblShown->setText(m_problem);
        m_lblFault->setText(faultText(std::nullopt, velocityFactor()));
        m_lblMarker->clear();
        m_lblResolution->clear();
        updateGrid();
        m_chart->ShowGraf();
        return;
    }
    const TimeDomainResponse& r = *m_response;
    m_trace = timeDomainTrace(r, settings(), wantedResponse(), axis(), velocityFactor());
    m.editLayer(1, [&](chart::LayerSettings& l) {
        l.x = {m_trace.xLow, m_trace.xHigh, false, true, m_trace.xCaption, chart::kBlack, chart::AxisSlot::Bottom};
        l.y = {m_trace.yLow, m_trace.yHigh, false, true, m_trace.yCaption, chart::kBlack, chart::AxisSlot::LeftInner};
    });
    m.setActiveLayer(1);
    m.setPenStyle(chart::PenStyle::Solid);
    m.setDataColor(chart::kBlue);
    // The class given to each item lets drawMarker() later take away the marker alone, without
    // building the trace and the fault mark again.
    m.setClassDefault(kTraceClass);
    m.addPolyline(m_trace.points);

    // Asks for the kind that the trace really shows and not for the one chosen in the combo box,
    // because the two differ when low-pass is not available.
    m_fault = largestReflection(r, m_trace.shown != TdResponseKind::BandPassImpulse);
    if (m_fault) {
        // The mark stands at the fault's own time, while its height comes from the nearest sample
        // of the trace, as the trace has values only at its points.
        const int at = nearestSample(m_trace, axisPlace(m_fault->timeNs));
        m.setDataColor(chart::kRed);
        m.setClassDefault(kFaultClass);
        m.markAt(axisPlace(m_fault->timeNs), m_trace.points[static_cast<size_t>(at)].y(), chart::kSymbolTraceMark);
    }
    m_lblShown->setText(m_trace.info);
    m_lblFault->setText(faultText(m_fault, velocityFactor()));
    m_lblResolution->setText(m_trace.resolution);
    // Must come after editLayer(), because the grid spacing is worked out from the layer's new
    // scales.
    updateGrid();
    drawMarker();
}

// Replaces only the marker, so moving it with the mouse does not rebuild the trace. Both ways out
// end in ShowGraf(), which is why redraw() does not call it after this.
void TimeDomainView::drawMarker() {
    chart::ChartModel& m = m_chart->model();
    m.removeItemsByClass(kMarkerClass);
    if (!m_response || m_trace.points.empty()) {
        m_chart->ShowGraf();
        return;
    }
    // Until the user places it, the marker stands on the largest reflection.
    const double timeNs = m_markerTimeNs.value_or(m_fault ? m_fault->timeNs : 0.0);
    // The index is looked up again at each drawing, because a change of padding or sweep can give
    // the same time another index. Keeping the time also holds the marker in place when the axis
    // switches between metres and nanoseconds.
    m_markerIndex = nearestSample(m_trace, axisPlace(timeNs));
    const QPointF p = m_trace.points[static_cast<size_t>(m_markerIndex)];
    m.setActiveLayer(1);
    m.setDataColor(chart::kBlack);
    m.setClassDefault(kMarkerClass);
    m.markAt(p.x(), p.y(), chart::kSymbolSmithMark);
    // Back to the trace class, so that an item added later without a class of its own is not
    // removed along with the marker.
    m.setClassDefault(kTraceClass);
    // Moves the cross hair onto the sample itself, so that it agrees with the values in the
    // read-out even when the mouse is between two samples.
    m_chart->setCrossHairPosition(p.x(), p.y());
    m_lblMarker->setText(markerText(m_trace, *m_response, m_markerIndex, velocityFactor()));
    m_chart->ShowGraf();
}

// Takes x in the unit of the current axis, snaps it to the nearest sample and stores that sample's
// time. This relies on the trace points and the response samples sharing one index. Without a
// response it does nothing, and an earlier marker time is kept.
void TimeDomainView::placeMarkerAt(double x) {
    if (!m_response || m_trace.points.empty()) return;
    m_markerTimeNs = m_response->timeNs(nearestSample(m_trace, x));
    drawMarker();
}

// Reads the scales from layer 1, so they must be set before the call. It aims at about one
// labelled tick per 90 pixels across and per 40 pixels up.
void TimeDomainView::updateGrid() {
    const QRect plot = m_chart->plotRect();
    const chart::ScaleSettings& x = m_chart->model().layer(1).x;
    const chart::ScaleSettings& y = m_chart->model().layer(1).y;
    m_chart->model().setGridDx(tickSpacing(x.low, x.high, plot.width(), 90));
    m_chart->model().setGridDy(tickSpacing(y.low, y.high, plot.height(), 40));
}

// A new size changes how many ticks fit but not the scales, so the grid spacing is renewed and the
// trace is left alone.
void TimeDomainView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateGrid();
}

void TimeDomainView::updatePlan() {
    HarmonicSweepRequest request;
    request.maxDistanceM = m_nioMaxDistance->value();
    request.resolutionM = m_nioResolution->value();
    request.velocityFactor = velocityFactor();
    request.window = settings().window;
    // Without an extender source the test stops at the first operand and gives false; calling an
    // empty std::function would throw.
    request.extender = m_extender && m_extender();
    const Result<HarmonicSweepPlan> plan = planHarmonicSweep(request);
    if (!plan) {
        // Dropping the old plan along with disabling the button keeps a sweep that no longer
        // matches the fields from being set.
        m_plan.reset();
        m_lblPlan->setText(plan.error());
        m_btnSetSweep->setEnabled(false);
        return;
    }
    m_plan = *plan;
    // Each arg() call fills the lowest place markers still left, so the calls must follow the
    // numbering: the first takes %1 and %2, the next %3, the last %4 and %5.
    QString text = QStringLiteral("%1 ... %2 MHz in %3 steps: up to %4 m, resolution %5 m.")
                       .arg(mhz(plan->start), mhz(plan->stop))
                       .arg(plan->steps)
                       .arg(QLocale().toString(plan->maxDistanceM, 'f', 1), metres(plan->resolutionM));
    for (const QString& limit : plan->limits) text += QLatin1Char('\n') + limit;
    m_lblPlan->setText(text);
    m_btnSetSweep->setEnabled(true);
}

void TimeDomainView::btnSetSweepClick() {
    updatePlan();  // the extender may have been switched since
    // Nothing is handed on when the fresh plan has failed or no setter has been given.
    if (m_plan && m_setSweep) m_setSweep(*m_plan);
}

}  // namespace corvane

// The time-domain view on the offscreen platform, fed with sweeps made from known reflections: what it
// shows and says for a harmonic and an off-grid sweep, the window, padding and axis choices, the
// marker placed with the mouse, the harmonic sweep it plans and hands over, and its pictures at the
// default size and a small one.

#include "ui/tools/time_domain_view.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <complex>
#include <numbers>

#include "display/chart_model.h"
#include "ui/display/rchart_widget.h"

using namespace corvane;

namespace {

void saveShot(QWidget* w, const QString& name) {
    const QImage image = w->grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(CORVANE_DOCS_DIR)));
    QVERIFY(image.save(QStringLiteral(CORVANE_DOCS_DIR) + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// An open end at 5 m (velocity factor 0.66) behind a 75 ohm section from 1 to 2 m, swept from
// `first` MHz in steps of `step`.
ReflectionSweep cableSweep(double first, double step, int points) {
    const double vf = 0.66;
    const auto delay = [&](double m) { return roundTripTimeNs(m, vf) * 1e-3; };  // us
    ReflectionSweep s;
    for (int i = 0; i < points; ++i) {
        const double f = first + i * step;
        const auto at = [&](double rho, double m) { return std::polar(rho, -2 * std::numbers::pi * f * delay(m)); };
        s.freqMHz.push_back(f);
        s.gamma.push_back(at(0.2, 1) - at(0.2, 2) + at(0.9, 5));
    }
    return s;
}

double metres(const QString& text) {
    // "Distance to fault: 5,00 m ..." / "Marker: 5.00 m, ..." in the locale of the test.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString number = text.mid(colon + 1).trimmed().section(QLatin1Char(' '), 0, 0);
    return QLocale().toDouble(number.endsWith(QLatin1Char(',')) ? number.chopped(1) : number);
}

}  // namespace

class TimeDomainViewTest : public QObject {
    Q_OBJECT

private slots:
    void withoutASweepItSaysWhatItNeeds() {
        TimeDomainView v;
        QVERIFY(!v.response());
        QVERIFY(v.lblShown()->text().contains(QStringLiteral("No corrected reflection sweep")));
        QCOMPARE(v.lblFault()->text(), QStringLiteral("Distance to fault: -"));
        QVERIFY(v.chart()->model().items().empty());
        // A sweep of one point cannot be transformed: the reason replaces the response.
        v.showSweep(ReflectionSweep{{1.0}, {{0.5, 0}}});
        QVERIFY(!v.response());
        QVERIFY(v.lblShown()->text().contains(QStringLiteral("at least 2 points")));
    }

    void aHarmonicSweepShowsTheStepAndTheFault() {
        TimeDomainView v;
        v.resize(900, 520);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.showSweep(cableSweep(1.731, 1.731, 114));
        QVERIFY(v.response());
        QCOMPARE(v.trace().shown, TdResponseKind::LowPassStep);
        QVERIFY(v.lblShown()->text().startsWith(QStringLiteral("Low-pass step")));
        QCOMPARE(v.trace().yCaption, QStringLiteral("Impedance, ohm"));
        QVERIFY2(std::abs(metres(v.lblFault()->text()) - 5.0) < 0.05, qPrintable(v.lblFault()->text()));
        // The marker starts on the largest reflection, and the chart shows the trace, the fault and it.
        QVERIFY(v.lblMarker()->text().startsWith(QStringLiteral("Marker: ")));
        QVERIFY(std::abs(metres(v.lblMarker()->text()) - 5.0) < 0.05);
        QVERIFY(v.lblResolution()->text().startsWith(QStringLiteral("Resolution ")));
        int classes[4] = {0, 0, 0, 0};
        for (const chart::ChartItem& item : v.chart()->model().items()) ++classes[std::clamp(item.itemClass, 0, 3)];
        QCOMPARE(classes[TimeDomainView::kTraceClass], 1);
        QCOMPARE(classes[TimeDomainView::kFaultClass], 1);
        QCOMPARE(classes[TimeDomainView::kMarkerClass], 1);
        saveShot(&v, QStringLiteral("time-domain-view"));

        // Along the 75 ohm section the marker reads about 75 ohm; a click on the plot puts it there.
        const QPoint at = v.chart()->toPixel(1, 1.5, 60).toPoint();
        QTest::mouseClick(v.chart(), Qt::LeftButton, Qt::NoModifier, at);
        // Within a pixel of the plot (about 0.08 m here).
        QVERIFY2(std::abs(metres(v.lblMarker()->text()) - 1.5) < 0.1, qPrintable(v.lblMarker()->text()));
        const double ohms = stepImpedance(v.response()->lowPassStep[static_cast<size_t>(v.markerIndex())]);
        QVERIFY2(std::abs(ohms - 75) < 3, qPrintable(v.lblMarker()->text()));
        QVERIFY(v.lblMarker()->text().contains(QStringLiteral("Ω")));

        // The time axis keeps the marker where it was on the line.
        const int index = v.markerIndex();
        v.cbAxis()->setCurrentIndex(1);
        QVERIFY(v.trace().xCaption.startsWith(QStringLiteral("Time")));
        QCOMPARE(v.markerIndex(), index);
        QCOMPARE(v.chart()->model().layer(1).x.caption, v.trace().xCaption);

        // The impulse responses: the low-pass one carries the sign, the band-pass one the magnitude.
        v.cbResponse()->setCurrentIndex(1);
        QCOMPARE(v.trace().shown, TdResponseKind::LowPassImpulse);
        v.cbResponse()->setCurrentIndex(2);
        QCOMPARE(v.trace().shown, TdResponseKind::BandPassImpulse);
        QCOMPARE(v.trace().yLow, 0.0);
        QVERIFY(v.lblShown()->text().contains(QStringLiteral("available too")));

        v.resize(520, 360);
        saveShot(&v, QStringLiteral("time-domain-view-small"));
    }

    void windowAndPaddingChangeTheResponse() {
        TimeDomainView v;
        v.showSweep(cableSweep(1.731, 1.731, 114));
        const int length = v.response()->length;
        v.cbPadding()->setCurrentIndex(4);  // x16
        QCOMPARE(v.response()->length, length * 4);
        QCOMPARE(v.settings().padding, 16);
        // A wider window: the resolution read-out grows.
        const QString kaiser6 = v.lblResolution()->text();
        QVERIFY(v.nioBeta()->isEnabled());
        v.cbWindow()->setCurrentIndex(0);
        QVERIFY(!v.nioBeta()->isEnabled());
        QCOMPARE(v.settings().window.kind, TdWindow::Rectangular);
        const double rect =
            metres(v.lblResolution()->text().replace(QStringLiteral("Resolution"), QStringLiteral(":")));
        v.cbWindow()->setCurrentIndex(2);
        v.nioBeta()->setValue(13);
        const double kaiser13 =
            metres(v.lblResolution()->text().replace(QStringLiteral("Resolution"), QStringLiteral(":")));
        QVERIFY2(kaiser13 > 2 * rect, qPrintable(kaiser6));
        // The velocity factor moves the distances.
        v.setVelocityFactor(0.5);
        QCOMPARE(v.nioVelocityFactor()->value(), 0.5);
        QVERIFY(std::abs(metres(v.lblFault()->text()) - 5.0 * 0.5 / 0.66) < 0.05);
    }

    void offTheGridItShowsBandPassAndSaysWhy() {
        TimeDomainView v;
        v.showSweep(cableSweep(10, 1.0, 190));
        QCOMPARE(v.cbResponse()->currentIndex(), 0);  // the choice stays
        QCOMPARE(v.trace().shown, TdResponseKind::BandPassImpulse);
        const QString info = v.lblShown()->text();
        QVERIFY2(info.contains(QStringLiteral("instead")) && info.contains(QStringLiteral("not available")),
                 qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("would have to start at")));
        QVERIFY(std::abs(metres(v.lblFault()->text()) - 5.0) < 0.05);
    }

    void theHarmonicSweepIsPlannedAndHandedOver() {
        TimeDomainView v;
        bool extender = false;
        v.setExtenderSource([&] { return extender; });
        std::vector<HarmonicSweepPlan> handed;
        v.setSweepSetter([&](const HarmonicSweepPlan& p) { handed.push_back(p); });
        v.nioMaxDistance()->setValue(30);
        v.nioResolution()->setValue(0.6);
        QVERIFY(v.plan());
        QVERIFY(v.btnSetSweep()->isEnabled());
        QVERIFY(v.lblPlan()->text().contains(QStringLiteral("steps")));
        QTest::mouseClick(v.btnSetSweep(), Qt::LeftButton);
        QCOMPARE(handed.size(), size_t{1});
        QCOMPARE(handed[0].start, v.plan()->start);
        QVERIFY(handed[0].start < 10);
        // Through the extender the first point is 10 MHz, which the plan says.
        extender = true;
        QTest::mouseClick(v.btnSetSweep(), Qt::LeftButton);
        QCOMPARE(handed.size(), size_t{2});
        QCOMPARE(handed[1].start, Extended{10});
        QVERIFY(v.lblPlan()->text().contains(QStringLiteral("cannot lie below")));
        // A range too short for three points: no plan, the reason, no button.
        extender = false;
        v.nioMaxDistance()->setValue(0.5);
        v.nioResolution()->setValue(0.1);
        QVERIFY(!v.plan());
        QVERIFY(!v.btnSetSweep()->isEnabled());
        QVERIFY(v.lblPlan()->text().contains(QStringLiteral("fewer than 3")));
    }
};

QTEST_MAIN(TimeDomainViewTest)
#include "time_domain_view_test.moc"

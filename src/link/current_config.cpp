/*
 * Turns the session's calibration headers, sweep limits and instrument settings into captions and
 * value texts, read afresh on each call with no state kept. currentConfiguration() fixes the order
 * of the groups, and the small helpers format the numbers so that both calibration sets and the
 * sweep look alike.
 */
#include "link/current_config.h"

#include <QLocale>

#include "core/session.h"

namespace corvane {

namespace {

QString mhz(Extended v) { return QLocale().toString(static_cast<double>(v), 'f', 6); }

// A step count of 0 or less yields a dash instead of a division by zero. From 1 to 2 MHz in 4
// steps gives 0.25, written with 7 decimals.
QString stepOf(Extended start, Extended stop, int steps) {
    if (steps <= 0) return QStringLiteral("-");
    return QLocale().toString(static_cast<double>((stop - start) / steps), 'f', 7);
}

// The step count goes through QString::number and stays ungrouped, while the frequencies follow
// the default locale's decimal sign and grouping.
QList<ConfigRow> setRows(const HeaderTypeCal& h, bool withStep) {
    QList<ConfigRow> rows{{QStringLiteral("Comment"), h.Comment},
                          {QStringLiteral("Start (MHz)"), mhz(h.Start)},
                          {QStringLiteral("Stop (MHz)"), mhz(h.Stop)},
                          {QStringLiteral("Steps"), QString::number(h.Steps)}};
    if (withStep) rows.append({QStringLiteral("Frequency step (MHz)"), stepOf(h.Start, h.Stop, h.Steps)});
    return rows;
}

}  // namespace

QList<ConfigGroup> currentConfiguration(const Session& s, const LinkConfig& link) {
    QList<ConfigGroup> groups;
    groups.append({QStringLiteral("Reflection calibration"), setRows(s.RefCal.Header, true)});
    groups.append({QStringLiteral("Sweep"),
                   {{QStringLiteral("Steps"), QString::number(s.StepsToScan)},
                    {QStringLiteral("Start (MHz)"), mhz(s.SweepStart)},
                    {QStringLiteral("Stop (MHz)"), mhz(s.SweepStop)},
                    {QStringLiteral("Frequency step (MHz)"), stepOf(s.SweepStart, s.SweepStop, s.StepsToScan)}}});
    groups.append({QStringLiteral("Transmission calibration"), setRows(s.TraCal.Header, false)});
    groups.append({QStringLiteral("Instrument"),
                   {{QStringLiteral("DDS clock (MHz)"), mhz(s.DDSClockMain)},
                    {QStringLiteral("Serial port"), link.portName.isEmpty() ? QStringLiteral("-") : link.portName},
                    {QStringLiteral("Port assignment delay (ms)"), QString::number(s.paDelay)},
                    {QStringLiteral("Frequency extender"),
                     s.Extender ? QStringLiteral("Connected") : QStringLiteral("Not connected")}}});
    return groups;
}

}  // namespace corvane

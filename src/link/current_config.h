#pragma once

// What the configuration window ("Corvane - current configuration") shows: the active reflection
// calibration set, the sweep, the active transmission calibration set and the instrument link, as
// groups of captions and values.

#include <QList>
#include <QString>

namespace corvane {

class Session;

struct ConfigRow {
    QString caption;
    QString value;
};

struct ConfigGroup {
    QString title;
    QList<ConfigRow> rows;
};

// The link values the session does not hold.
struct LinkConfig {
    QString portName;  // the device the sweeps go to ("" = none chosen)
};

// Groups "Reflection calibration" (comment, start, stop, steps, frequency step), "Sweep" (steps, start,
// stop, frequency step), "Transmission calibration" (comment, start, stop, steps) and "Instrument" (DDS
// clock, serial port, port assignment delay, frequency extender). Frequencies in MHz with 6 decimals,
// frequency steps (stop - start) / steps in MHz with 7 decimals ("-" for 0 steps), in the locale's
// number format.
QList<ConfigGroup> currentConfiguration(const Session& session, const LinkConfig& link);

}  // namespace corvane

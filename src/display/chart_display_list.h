#pragma once

// The cartesian chart's display-list file: every drawn item (polylines, symbols and texts with their
// layer, class, tag, colour, pen and text settings) written back to back after a short header.
// Used by "Save data"/"Load data". Scales are not part of the file: loading puts the drawing back on
// the scales the chart has at that moment.
//
// Layout (QDataStream, big-endian, Qt 6.4 stream version):
//   8 bytes "CVCHART1", quint32 item count, then per item:
//   quint8 kind, qint32 layer, qint32 class, qint32 tag, quint32 colour (0x00BBGGRR), quint8 pen,
//   qint32 symbol type, qint32 text size, quint8 alignment, QString text, quint32 point count,
//   point count × (double x, double y).

#include <QIODevice>
#include <QString>
#include <vector>

#include "core/result.h"
#include "display/chart_model.h"

namespace corvane::chart {

constexpr int kMaxDisplayListItems = 2'000'000;
constexpr int kMaxPointsPerItem = 1'000'000;
constexpr int kMaxTextLength = 4096;

// Writes the items; the message says why when the device refuses the data.
Status writeDisplayList(QIODevice& out, const std::vector<ChartItem>& items);

// Reads a whole display list; a foreign, truncated or damaged file gives its message and no items.
Result<std::vector<ChartItem>> readDisplayList(QIODevice& in);

// File conveniences: saveDisplayListFile writes the chart's items to a file; loadDisplayListFile
// replaces (or, with append, extends) the chart's items from a file and leaves the chart untouched
// on failure.
Status saveDisplayListFile(const QString& path, const ChartModel& model);
Status loadDisplayListFile(const QString& path, ChartModel& model, bool append);

}  // namespace corvane::chart

#pragma once

// The file of "&Save data" / "&Load data": the drawing of the cartesian chart (its display list,
// chart_display_list.h) sealed with its length and a SHA-256 checksum, so that a file cut short, a
// flipped bit or a file of another kind is refused before anything of it reaches the chart.
//
// Layout: 8 bytes "CVSAVED1", quint64 length of the display list (big-endian), the 32 bytes of its
// SHA-256, then the display list itself.

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/result.h"
#include "display/chart_model.h"

namespace corvane::chart {

// Far more than any drawing the chart can hold in practice; a larger file is refused unread.
inline constexpr qint64 kMaxSavedChartBytes = 256LL * 1024 * 1024;

// The file's bytes for these items.
QByteArray savedChartBytes(const std::vector<ChartItem>& items);
// The items of a file's bytes, or why they are refused.
Result<std::vector<ChartItem>> readSavedChart(const QByteArray& bytes);

// Writes the chart's drawing to path (atomically: an older file survives a failure).
Status saveChartFile(const QString& path, const ChartModel& model);
// Replaces the chart's drawing by the file's; on any failure the chart is left as it was. The
// messages name the file.
Status loadChartFile(const QString& path, ChartModel& model);

}  // namespace corvane::chart

#pragma once

// "Copy to clip board" and "Save picture..." of a tool window's chart: the chart as it is on screen,
// to the clipboard or to a PNG file written as every picture is (chart::savePictureAs: the old file
// stays whole when writing fails, and the failure is named in one message).

#include <QString>

class QWidget;

namespace corvane {

class FileDialogs;
class Messages;

namespace chart {
class RChart;
}

void copyChartToClipboard(const chart::RChart& chart);

// Asks for a file name (a dialog over `window`, starting in `folder` with `fileName`) and writes the
// chart there as PNG. True when a picture was written; false when cancelled or failed (the failure
// already shown).
bool saveChartPicture(const chart::RChart& chart, QWidget* window, Messages& messages, FileDialogs& dialogs,
                      const QString& folder, const QString& fileName);

}  // namespace corvane

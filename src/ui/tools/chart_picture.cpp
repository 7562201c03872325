/*
 * Turns a chart into an image for the clipboard or for a picture file. Saving goes through dialog,
 * rendering and writing in that order, so a cancelled dialog costs no rendering.
 */
#include "ui/tools/chart_picture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/native_path.h"
#include "display/chart_images.h"
#include "ui/display/rchart_widget.h"

namespace corvane {

void copyChartToClipboard(const chart::RChart& chart) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(chart.copyToImage());
}

bool saveChartPicture(const chart::RChart& chart, QWidget* window, Messages& messages, FileDialogs& dialogs,
                      const QString& folder, const QString& fileName) {
    FileDialogRequest request;
    request.title = QStringLiteral("Save picture");
    request.folder = folder;
    // The suggested name is joined to the folder here; QDir::filePath returns a name that is
    // already absolute unchanged.
    request.fileName = QDir(folder).filePath(fileName);
    request.filters = QStringList{QStringLiteral("PNG pictures (*.png)")};
    request.defaultSuffix = QStringLiteral("png");
    request.over = window;
    const std::optional<QString> chosen = dialogs.getSaveFileName(request);
    if (!chosen) return false;
    const QString& path = *chosen;
    // Always PNG, whatever the name's extension.
    const QImage picture = chart.copyToImage();
    // A null image has no pixels to encode, so it is reported and the function ends before the
    // writer is called for that path.
    if (picture.isNull()) {
        messages.show(QStringLiteral("The picture could not be made for %1.").arg(shownPath(path)), MessageKind::Error);
        return false;
    }
    const Status written = chart::savePictureAs(picture, path, QByteArrayLiteral("PNG"));
    if (!written) {
        messages.show(written.error(), MessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace corvane

/*
 * Turns what the chart widgets show into images and sends them to the clipboard or to a file.
 * install() sets up the popups' commands; each handler composes its picture first and then passes
 * it on, and the two save handlers share savePicture(). The pictures come from live widgets
 * reached through references, so the views must outlive this object.
 */
#include "app/desktop/gui_picture_feature.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "app/desktop/frm_main.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "display/chart_images.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_marker_list_widget.h"
#include "ui/display/smith_view.h"

namespace corvane {

namespace {

// "Save picture..." right after the popup's "Copy to clipboard".
QAction* addSaveItem(TfrmMain& main, const char* popup, MainActionMember copyItem, const char* name) {
    // A popup that is not found gives null, which install() skips.
    QMenu* menu = main.menu(QString::fromLatin1(popup));
    if (!menu) return nullptr;
    const QAction* copy = main.actions().*copyItem;
    auto* item = new QAction(QStringLiteral("Save picture..."), menu);
    item->setObjectName(QString::fromLatin1(name));
    item->setToolTip(QStringLiteral("Save the chart as a PNG or BMP picture"));
    // The entry after the copy item is the insertion point; the loop stops one short of the end
    // because the last entry has no successor. If the copy item is last, or not in this popup,
    // before stays null and insertAction appends. With entries [copy, print], before is print and
    // the result is [copy, save, print].
    const QList<QAction*> items = menu->actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (items[i] == copy) before = items[i + 1];
    menu->insertAction(before, item);
    return item;
}

}  // namespace

GuiPictureFeature::GuiPictureFeature(TfrmMain& main, FileDialogs& dialogs, CartesianView& cartesian, SmithView& smith)
    : QObject(&main), m_main(main), m_dialogs(dialogs), m_cartesian(cartesian), m_smith(smith) {
    setObjectName(QStringLiteral("GuiPictureFeature"));
}

void GuiPictureFeature::install() {
    // A second run would insert the save items again and connect the handlers twice, so one click
    // would act twice.
    if (m_installed) return;
    m_installed = true;
    const MainActions& actions = m_main.actions();
    const struct {
        QAction* action;
        void (GuiPictureFeature::*handler)();
    } commands[] = {{actions.Copytoclipboard1, &GuiPictureFeature::Copytoclipboard1Click},
                    {actions.Copytoclipboard2, &GuiPictureFeature::Copytoclipboard2Click},
                    {addSaveItem(m_main, "puCart", &MainActions::Copytoclipboard1, "SavePicture1"),
                     &GuiPictureFeature::SavePicture1Click},
                    {addSaveItem(m_main, "puSmith", &MainActions::Copytoclipboard2, "SavePicture2"),
                     &GuiPictureFeature::SavePicture2Click}};
    for (const auto& c : commands) {
        QAction* a = c.action;
        if (!a) continue;
        a->setVisible(true);
        // The handler is copied into the lambda because the table is gone once install() returns.
        connect(a, &QAction::triggered, this, [this, handler = c.handler] { (this->*handler)(); });
    }
}

QImage GuiPictureFeature::cartesianPicture() const { return m_cartesian.rc()->copyToImage(); }

QImage GuiPictureFeature::smithPicture() const {
    return chart::SettSammenBilder(m_smith.sc()->grab().toImage(), m_smith.rcMarkersSC()->grab().toImage());
}

void GuiPictureFeature::Copytoclipboard1Click() { QGuiApplication::clipboard()->setImage(cartesianPicture()); }

void GuiPictureFeature::Copytoclipboard2Click() { QGuiApplication::clipboard()->setImage(smithPicture()); }

// The caller makes the picture before this runs, so the file gets the chart as it was when the
// command was chosen, even if the chart is redrawn while the dialog is open.
void GuiPictureFeature::savePicture(const QImage& picture, const QString& suggestedName) {
    FileDialogRequest request;
    request.title = QStringLiteral("Save picture");
    request.folder = m_main.paths().exportDir();
    request.fileName = request.folder + suggestedName;
    request.defaultSuffix = QStringLiteral("png");
    request.filters = QStringList{QStringLiteral("PNG pictures (*.png)"), QStringLiteral("BMP pictures (*.bmp)"),
                                  QStringLiteral("JPEG pictures (*.jpg)")};
    const std::optional<QString> path = m_dialogs.getSaveFileName(request);
    if (!path) return;
    // The format follows from the chosen name, so a name such as Chart.txt is turned away here,
    // before anything is written.
    if (chart::pictureFormatOf(*path).isEmpty()) {
        m_main.messages().show(
            QStringLiteral("Unsupported format: %1. A picture is saved as a .png, .bmp or .jpg file.").arg(*path),
            MessageKind::Warning);
        return;
    }
    const Status saved = chart::savePicture(picture, *path);
    if (!saved) m_main.messages().show(saved.error(), MessageKind::Error);
}

}  // namespace corvane

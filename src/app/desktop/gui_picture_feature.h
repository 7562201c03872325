#pragma once

// Pictures of the charts from their popups:
//
//   "Copy to clipboard" (Copytoclipboard1) in puCart     the cartesian chart as it is on screen
//   "Copy to clipboard" (Copytoclipboard2) in puSmith    the Smith chart with its marker list drawn
//                                                        over its right edge, as on screen
//   "Save picture..." (SavePicture1 in puCart, SavePicture2 in puSmith)   the same picture as a
//                                                        PNG file, or BMP (or JPEG) by the name chosen
//
// The pictures are composed in memory (chart_images.h); a picture file that cannot be written is
// named in one message.

#include <QImage>
#include <QObject>

namespace corvane {

class CartesianView;
class FileDialogs;
class SmithView;
class TfrmMain;

class GuiPictureFeature : public QObject {
    Q_OBJECT
public:
    GuiPictureFeature(TfrmMain& main, FileDialogs& dialogs, CartesianView& cartesian, SmithView& smith);

    // Adds "Save picture..." to both popups, shows and connects the four commands. Call once.
    void install();

    QImage cartesianPicture() const;
    QImage smithPicture() const;

    void Copytoclipboard1Click();
    void Copytoclipboard2Click();
    void SavePicture1Click() { savePicture(cartesianPicture(), QStringLiteral("Chart.png")); }
    void SavePicture2Click() { savePicture(smithPicture(), QStringLiteral("Smith.png")); }

private:
    void savePicture(const QImage& picture, const QString& suggestedName);

    TfrmMain& m_main;
    FileDialogs& m_dialogs;
    CartesianView& m_cartesian;
    SmithView& m_smith;
    bool m_installed = false;
};

}  // namespace corvane

#pragma once

// Pictures of the charts for the clipboard and for picture files: the image module of the program.
//
//   StrToCoord        "x,y" as a point
//   TmpBitmap         the module's temporary bitmap FTmp, with
//     CombineImage      two pictures into it: the first at the given top-left, the second 5 pixels
//                       left of the first one's right edge and 4 pixels below its top (where the
//                       Smith chart's marker list lies over the chart on screen)
//     SaveTempBitmap    the bitmap to a file, its format chosen by the file's extension
//     ClearTmpBitmap    frees the bitmap
//   SettSammenBilder  the Smith chart and its marker list as one picture
//
// The pictures are composed in memory: no temporary files are written on the way.

#include <QImage>
#include <QPoint>
#include <QString>

#include "core/result.h"
#include "files/output_file.h"

namespace corvane::chart {

// "x,y": x is the trimmed text before the first comma, y the trimmed text after it. A text with no
// comma, or with the comma first, gives "Invalid input value for coordinate"; a part that is not an
// integer gives "'PART' is not a valid integer value".
Result<QPoint> StrToCoord(const QString& text);

// The image format of a file name by its lower-cased extension: "JPEG" (.jpg), "PNG" (.png), "ICO"
// (.ico), "BMP" (.bmp or no extension); empty for any other extension.
QByteArray pictureFormatOf(const QString& fileName);

// Writes the picture in the format of its name, through writeOutputFile (a file replaced whole, a
// device written to). "Unsupported format" for another extension; the file's message when it cannot
// be written.
Status savePicture(const QImage& picture, const QString& fileName);
// The one way every picture of the program and of corvane-cli reaches its file: encoded in `format`
// (an image format Qt writes: "PNG", "BMP", "JPEG", ...) in memory, then written through
// writeOutputFile; `dash` says whether "-" is standard output. "Cannot write PATH: the picture could
// not be encoded as FORMAT." when it cannot be encoded (a null picture, an unknown format).
Status savePictureAs(const QImage& picture, const QString& fileName, const QByteArray& format,
                     DashName dash = DashName::File);

class TmpBitmap {
public:
    bool exists() const { return !m_image.isNull(); }
    // The bitmap (a null image while there is none).
    const QImage& image() const { return m_image; }

    void ClearTmpBitmap() { m_image = QImage(); }
    // Creates the bitmap when there is none and enlarges it (never shrinks it) to hold both
    // pictures side by side: at least (width of first + width of second) × (height of first),
    // counted from topLeft. The offsets 5 and 4 are logical pixels: they scale with the first
    // picture's pixel ratio. New area is white.
    void CombineImage(QPoint topLeft, const QImage& first, const QImage& second);
    // "There is no temporary image to save" when there is no bitmap; otherwise as savePicture.
    Status SaveTempBitmap(const QString& fileName) const;

private:
    QImage m_image;
};

// The Smith chart with its marker list drawn over its right edge: ClearTmpBitmap, the coordinate
// "0,0", CombineImage, the picture taken, ClearTmpBitmap. The result is (width of the chart + width
// of the list) × (height of the chart).
QImage SettSammenBilder(const QImage& smithChart, const QImage& markerList);

}  // namespace corvane::chart

// corvane-svg-to-png: renders the program's SVG icons to PNG pictures at build time, and draws a
// sheet of icons at several sizes for whoever draws or checks them.
//
//   corvane-svg-to-png SIZE IN.svg OUT.png           one picture, SIZE x SIZE pixels
//   corvane-svg-to-png --sheet OUT.png SIZES IN.svg...  one row per icon, one column per size
//                                                    (SIZES as "24,48,24x4": 24x4 is the 24-pixel
//                                                    picture magnified four times, pixel by pixel),
//                                                    on the window's background, named beside it
//
// Exits 1 with a message on standard error when an icon cannot be read or a picture written.

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "corvane-svg-to-png: %s\n", qPrintable(text));
    return 1;
}

bool renderInto(QPainter& painter, const QString& svg, const QRectF& box, QString* error) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        *error = QStringLiteral("%1 is not a readable SVG picture").arg(svg);
        return false;
    }
    renderer.render(&painter, box);
    return true;
}

int renderOne(int size, const QString& svg, const QString& png) {
    if (size < 1 || size > 4096) return fail(QStringLiteral("the size must be 1 to 4096 pixels"));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QString error;
    if (!renderInto(painter, svg, QRectF(0, 0, size, size), &error)) return fail(error);
    painter.end();
    if (!image.save(png, "PNG")) return fail(QStringLiteral("%1 could not be written").arg(png));
    return 0;
}

struct SheetColumn {
    int size = 0;     // pixels the icon is drawn at
    int magnify = 1;  // each of its pixels shown as magnify x magnify
    int shown() const { return size * magnify; }
};

int renderSheet(const QString& png, const QString& sizeList, const QStringList& svgs) {
    std::vector<SheetColumn> columns;
    for (const QString& s : sizeList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = s.split(QLatin1Char('x'));
        bool sizeOk = false, magnifyOk = parts.size() == 1;
        SheetColumn c;
        c.size = parts[0].toInt(&sizeOk);
        if (parts.size() == 2) c.magnify = parts[1].toInt(&magnifyOk);
        if (!sizeOk || !magnifyOk || parts.size() > 2 || c.size < 1 || c.magnify < 1 || c.shown() > 512)
            return fail(QStringLiteral("\"%1\" is not a size (up to 512 pixels shown)").arg(s));
        columns.push_back(c);
    }
    if (columns.empty() || svgs.isEmpty()) return fail(QStringLiteral("--sheet needs sizes and icons"));
    int largest = 0;
    for (const SheetColumn& c : columns) largest = std::max(largest, c.shown());
    constexpr int kGap = 8;
    constexpr int kLabelWidth = 190;
    const int rowHeight = largest + kGap;
    int width = kLabelWidth;
    for (const SheetColumn& c : columns) width += c.shown() + 2 * kGap;
    QImage image(width, rowHeight * static_cast<int>(svgs.size()) + kGap, QImage::Format_ARGB32_Premultiplied);
    image.fill(QGuiApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    for (int row = 0; row < svgs.size(); ++row) {
        const int top = kGap + row * rowHeight;
        painter.drawText(QRect(kGap, top, kLabelWidth - kGap, largest), Qt::AlignVCenter | Qt::AlignLeft,
                         QFileInfo(svgs[row]).completeBaseName());
        int left = kLabelWidth;
        for (const SheetColumn& c : columns) {
            QImage icon(c.size, c.size, QImage::Format_ARGB32_Premultiplied);
            icon.fill(Qt::transparent);
            QPainter iconPainter(&icon);
            QString error;
            if (!renderInto(iconPainter, svgs[row], QRectF(0, 0, c.size, c.size), &error)) return fail(error);
            iconPainter.end();
            painter.drawImage(QRect(left + kGap, top + (largest - c.shown()) / 2, c.shown(), c.shown()), icon);
            left += c.shown() + 2 * kGap;
        }
    }
    painter.end();
    if (!image.save(png, "PNG")) return fail(QStringLiteral("%1 could not be written").arg(png));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A build machine has no display; the pictures need none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 4 && args[0] == QLatin1String("--sheet")) return renderSheet(args[1], args[2], args.mid(3));
    if (args.size() == 3) {
        bool ok = false;
        const int size = args[0].toInt(&ok);
        if (!ok) return fail(QStringLiteral("\"%1\" is not a size in pixels").arg(args[0]));
        return renderOne(size, args[1], args[2]);
    }
    return fail(QStringLiteral("usage: corvane-svg-to-png SIZE IN.svg OUT.png | --sheet OUT.png SIZES IN.svg..."));
}

#pragma once

// A line of text on a dot-matrix display: a proportional font of 7 rows of dots (each character as
// wide as its dots, one dark column between characters, a blank three columns wide), and where each
// dot lies on screen for a dot size and spacing. Pure functions; the widget
// (ui/display/dot_matrix_widget.h) paints the dots they give.
//
// The font holds printable ASCII, the ohm and micro signs and the degree sign. Digits of other
// scripts are shown as their value, other minus and decimal signs as '-' and ','; any other character
// is shown as an outlined box, so nothing a locale produces is lost from the line.

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "display/chart_types.h"

namespace corvane {

inline constexpr int kDotMatrixRows = 7;

struct DotGlyph {
    int width = 0;  // columns
    // One bit per column, bit 0 the leftmost, for each row from the top.
    std::array<std::uint8_t, kDotMatrixRows> rows{};
    bool lit(int column, int row) const { return (rows[static_cast<std::size_t>(row)] >> column) & 1u; }
};

// The glyph a character is shown with.
const DotGlyph& dotGlyph(QChar c);

struct DotMatrixStyle {
    int dotSize = 3;                       // pixels, square
    int dotSpacing = 1;                    // pixels between neighbouring dots
    int border = 1;                        // dark dots around the text on every side
    int charSpacing = 1;                   // dark columns between characters
    chart::ColorRef dotColour = 0x00FF00;  // lime
    chart::ColorRef offColour = 0x003300;  // a dark dot
    chart::ColorRef background = chart::kBlack;
};

// Width of a text in columns of dots: the glyph widths and one spacing between neighbours.
int dotMatrixColumns(const QString& text, const DotMatrixStyle& style = {});
// Size in pixels of the display that holds a text with its border.
QSize dotMatrixSize(const QString& text, const DotMatrixStyle& style = {});
// The lit dots of a text, as (column, row) counted from the display's top left (border included).
std::vector<QPoint> dotMatrixLitDots(const QString& text, const DotMatrixStyle& style = {});
// The top left pixel of the dot at (column, row).
QPoint dotMatrixDotOrigin(int column, int row, const DotMatrixStyle& style = {});

}  // namespace corvane

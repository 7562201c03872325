#pragma once

// Plain value types shared by the cartesian chart's model, its widget and the display logic.
// Colours are kept in the program's own 32-bit layout 0x00BBGGRR (red in the low byte), the form the
// colour settings are stored in; the widget converts them when it paints.

#include <cstdint>

namespace corvane::chart {

using ColorRef = std::uint32_t;

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;  // RGB FF0000
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kOlive = 0x008080;
constexpr ColorRef kFuchsia = 0xFF00FF;
constexpr ColorRef kGreen = 0x008000;
constexpr ColorRef kPaleYellow = 0xC0FFFF;

constexpr int redOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr ColorRef colorRef(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The chart has layers 1 .. kLayerCount; 0 is never a layer.
constexpr int kLayerCount = 16;
constexpr bool isLayer(int layer) { return layer >= 1 && layer <= kLayerCount; }

enum class ItemKind : std::uint8_t { Polyline = 0, Symbol = 1, Text = 2 };
enum class PenStyle : std::uint8_t { Solid = 0, Dotted = 1, Dashed = 2 };
enum class TextAlign : std::uint8_t { Left = 0, Centre = 1, Right = 2 };
enum class GridStyle : std::uint8_t { None = 0, Dotted = 1 };

// Where a layer's scale is drawn. Two vertical scales fit on each side: the inner one next to the
// plot area, the outer one beyond it.
enum class AxisSlot : std::uint8_t { None = 0, Bottom, LeftOuter, LeftInner, RightInner, RightOuter };

// Symbol shapes. Any other type number is drawn as a small cross.
constexpr int kSymbolBaseMark = 36;   // a mark standing on the frequency axis
constexpr int kSymbolTraceMark = 25;  // a mark on a trace
constexpr int kSymbolSmithMark = 48;  // a round mark

// The plot area's distance from the widget's edges, in pixels.
struct Margins {
    int left = 90;
    int top = 20;
    int right = 90;
    int bottom = 45;
};

}  // namespace corvane::chart

#pragma once

// The eleven colours of the charts (traces, backgrounds, Smith grid) as the settings file keeps them
// in section "Colors": one whole number per key in the colour-reference layout 0x00BBGGRR (red in the
// low byte), written as a decimal number. The table gives each colour its key, its built-in value and
// the swatch of the colour window that edits it; the named colours are the colour window's list.

#include <QColor>
#include <QString>
#include <array>

namespace corvane {

class IniFile;
class Session;
namespace chart {
class ChartModel;
}

enum class ChartColour { SWR, RLTL, Phase, Z, X, R, CartesianChart, SmithChart, SmithTrace, SmithGrid1, SmithGrid2 };
inline constexpr int kChartColourCount = 11;

struct ChartColourEntry {
    ChartColour id;
    const char* key;      // in section "Colors"
    int builtIn;          // 0x00BBGGRR
    const char* swatch;   // the swatch panel's name (pSWR ...)
    const char* caption;  // its button's caption
    const char* hint;     // the button's hint (empty: none)
};

// In the colour window's order (pSWR ... pSG2).
const std::array<ChartColourEntry, kChartColourCount>& chartColourTable();
const ChartColourEntry& chartColourEntry(ChartColour id);

// The eleven colours, each as a colour reference.
class ChartColours {
public:
    // The built-in colours.
    ChartColours();
    int value(ChartColour id) const { return m_values[static_cast<size_t>(id)]; }
    void set(ChartColour id, int colourRef) { m_values[static_cast<size_t>(id)] = colourRef; }
    bool operator==(const ChartColours&) const = default;

    // From the session's colour globals (ColSWR ... ColSG2), and back.
    static ChartColours fromSession(const Session& session);
    void toSession(Session& session) const;

private:
    std::array<int, kChartColourCount> m_values{};
};

// The keys of section "Colors"; a missing key or a value that is not a whole number gives the built-in
// colour.
ChartColours readChartColours(const IniFile& ini);
// Writes the eleven keys, in the order the program has always written them ("Phase trace color",
// "Z trace color", "Loss trace color", "SWR trace color", "R trace color", "X trace color", "Cartesian
// chart color", "Smith chart color", "Smith trace color", "Smith grid color light", "Smith grid color
// dark"); other sections and keys stay as they are.
void writeChartColours(IniFile& ini, const ChartColours& colours);

// A colour reference as a colour and back. Only the low 24 bits count.
QColor colourOfRef(int colourRef);
int refOfColour(const QColor& colour);

// Gives the traces already on the cartesian chart the session's trace colours (kept traces too); the
// other items (markers, labels, limit lines) stay as they are. keepS11S21: "Keep S11 and S21", which
// draws the transmission loss in red.
void recolourCartesianTraces(chart::ChartModel& model, const Session& session, bool keepS11S21);

// The colour window's named colours ("Black" ... "Gray dark"), in the list's order.
struct NamedColour {
    const char* name;
    int colourRef;
    bool withImage;  // shown with a small colour image in the list
};
const std::array<NamedColour, 22>& namedColours();
// The colour of a name of the list, matched exactly; false when the text names none (the list's
// prompt "Select color", for one).
bool namedColour(const QString& name, int* colourRef);

}  // namespace corvane

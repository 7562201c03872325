/*
 * Moves the chart colours between the settings file, the session's globals and the chart. A
 * ChartColours object is the carrier: readChartColours or fromSession fills it, and toSession or
 * writeChartColours passes it on. Its values, the colour table and the list of session members are
 * all indexed by the ChartColour enumerator, so the three orders must stay equal.
 * recolourCartesianTraces then applies the session's colours to traces already drawn, so toSession
 * has to come first for new colours to show.
 */
#include "display/colour_settings.h"

#include "core/ini_file.h"
#include "core/session.h"
#include "display/cartesian_plot.h"
#include "display/chart_model.h"

namespace corvane {

namespace {

const QString kSection = QStringLiteral("Colors");

// The colour globals of the session in the table's order.
std::array<int Session::*, kChartColourCount> sessionMembers() {
    // Position i belongs to the enumerator with value i, so X comes before R here as in
    // ChartColour. Swapping two entries would exchange those colours without any compile error.
    return {&Session::ColSWR, &Session::ColRL_TL, &Session::ColPhase, &Session::ColZ,   &Session::ColX,  &Session::ColR,
            &Session::ColC,   &Session::ColS,     &Session::ColDS,    &Session::ColSG1, &Session::ColSG2};
}

// The order of the keys in the settings file.
constexpr std::array<ChartColour, kChartColourCount> kWriteOrder = {
    ChartColour::Phase,      ChartColour::Z,          ChartColour::RLTL,           ChartColour::SWR,
    ChartColour::R,          ChartColour::X,          ChartColour::CartesianChart, ChartColour::SmithChart,
    ChartColour::SmithTrace, ChartColour::SmithGrid1, ChartColour::SmithGrid2};

}  // namespace

// Each row must stand at the position of its enumerator, because chartColourEntry indexes the
// table by id. Decimal and hexadecimal values share one layout: 52275 is 0x00CC33, which means red
// 51, green 204 and blue 0.
const std::array<ChartColourEntry, kChartColourCount>& chartColourTable() {
    static const std::array<ChartColourEntry, kChartColourCount> table = {{
        {ChartColour::SWR, "SWR trace color", 255, "pSWR", "SWR", ""},
        {ChartColour::RLTL, "Loss trace color", 0xFF0000, "pRL", "RL/TL", ""},
        {ChartColour::Phase, "Phase trace color", 3355545, "pPRL", "Ph RL/TL/Z", ""},
        {ChartColour::Z, "Z trace color", 32896, "pZ", "Z", ""},
        {ChartColour::X, "X trace color", 0xFF00FF, "pX", "X", ""},
        {ChartColour::R, "R trace color", 52275, "pR", "R", ""},
        {ChartColour::CartesianChart, "Cartesian chart color", 0xC0FFFF, "pC", "Chart C", ""},
        {ChartColour::SmithChart, "Smith chart color", 0xC0FFFF, "pS", "Smith c", ""},
        {ChartColour::SmithTrace, "Smith trace color", 0xFF0000, "pDS", "Smith d", ""},
        // The key with "light" in its name drives the Smith chart's dark (main) grid lines and the
        // other one its light (fine) lines; the hints name the use.
        {ChartColour::SmithGrid1, "Smith grid color light", 14408667, "pSG1", "Smith g1",
         "Smith chart grid dark color"},
        {ChartColour::SmithGrid2, "Smith grid color dark", 10987431, "pSG2", "Smith g2",
         "Smith chart grid light color"},
    }};
    return table;
}

const ChartColourEntry& chartColourEntry(ChartColour id) { return chartColourTable()[static_cast<size_t>(id)]; }

ChartColours::ChartColours() {
    for (const ChartColourEntry& e : chartColourTable()) set(e.id, e.builtIn);
}

// The constructor first fills in the built-in colours, and the loop then replaces all of them with
// the session's values.
ChartColours ChartColours::fromSession(const Session& session) {
    ChartColours c;
    const auto members = sessionMembers();
    for (size_t i = 0; i < members.size(); ++i) c.m_values[i] = session.*members[i];
    return c;
}

void ChartColours::toSession(Session& session) const {
    const auto members = sessionMembers();
    for (size_t i = 0; i < members.size(); ++i) session.*members[i] = m_values[i];
}

ChartColours readChartColours(const IniFile& ini) {
    ChartColours c;
    // Each key falls back to its own built-in value, so one missing key does not affect the other
    // colours.
    for (const ChartColourEntry& e : chartColourTable())
        c.set(e.id, ini.readInt(kSection, QString::fromLatin1(e.key), e.builtIn));
    return c;
}

void writeChartColours(IniFile& ini, const ChartColours& colours) {
    // The loop follows kWriteOrder instead of the table, so a colour left out of that array would
    // not be saved.
    for (const ChartColour id : kWriteOrder)
        ini.writeInt(kSection, QString::fromLatin1(chartColourEntry(id).key), colours.value(id));
}

QColor colourOfRef(int colourRef) {
    // Converting to unsigned first makes the shifts plain bit moves for negative numbers too; -1
    // gives white.
    const auto v = static_cast<unsigned>(colourRef);
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu), static_cast<int>((v >> 16) & 0xFFu));
}

int refOfColour(const QColor& colour) {
    // The colour may be held in another model such as HSV, so it is converted to RGB before the
    // channels are read. Alpha is dropped. Red 51, green 204, blue 0 packs to 51 + 204 * 256 =
    // 52275, which colourOfRef turns back into the same channels.
    const QColor rgb = colour.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

void recolourCartesianTraces(chart::ChartModel& model, const Session& session, bool keepS11S21) {
    // Works on a copy of the items, which goes back to the model in one call at the end.
    std::vector<chart::ChartItem> items = model.items();
    bool changed = false;
    for (chart::ChartItem& item : items) {
        if (item.kind != chart::ItemKind::Polyline) continue;
        for (int i = 0; i < chart::kCartesianTraceCount; ++i) {
            const int layer = chart::cartesianTrace(i).layer;
            // A polyline counts as a trace only when its class and its data tag both equal the
            // trace's layer. Polylines that fail either test for every trace keep their colour.
            if (item.itemClass != layer || item.dataTag != layer) continue;
            const chart::ColorRef colour = chart::traceColour(session, i, keepS11S21);
            if (item.colour != colour) {
                item.colour = colour;
                changed = true;
            }
            break;
        }
    }
    // When all colours already match, the model is not touched.
    if (changed) model.replaceItems(std::move(items));
}

// The last two entries have the same values as the built-in Smith grid colours, and they are the
// only ones without an image.
const std::array<NamedColour, 22>& namedColours() {
    static const std::array<NamedColour, 22> list = {{
        {"Black", 0x000000, true},      {"Maroon", 0x000080, true},      {"Green", 0x008000, true},
        {"Olive", 0x008080, true},      {"Navy", 0x800000, true},        {"Purple", 0x800080, true},
        {"Teal", 0x808000, true},       {"Gray", 0x808080, true},        {"Silver", 0xC0C0C0, true},
        {"Red", 0x0000FF, true},        {"Lime", 0x00FF00, true},        {"Yellow", 0x00FFFF, true},
        {"Blue", 0xFF0000, true},       {"Fuchsia", 0xFF00FF, true},     {"Aqua", 0xFFFF00, true},
        {"White", 0xFFFFFF, true},      {"Money green", 0xC0DCC0, true}, {"Sky blue", 0xF0CAA6, true},
        {"Cream", 0xF0FBFF, true},      {"Gray medium", 0xA4A0A0, true}, {"Gray light", 14408667, false},
        {"Gray dark", 10987431, false},
    }};
    return list;
}

// Letter case counts, so "black" is not found. colourRef may be null when only the check is
// wanted, and it is left unchanged when the name is unknown.
bool namedColour(const QString& name, int* colourRef) {
    for (const NamedColour& n : namedColours())
        if (name == QLatin1String(n.name)) {
            if (colourRef) *colourRef = n.colourRef;
            return true;
        }
    return false;
}

}  // namespace corvane

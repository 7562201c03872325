/*
 * Holds the help text for keys and mouse actions as plain data and renders it as an HTML page. The
 * list is built once, on first request, and shared by reference from then on; the renderer takes
 * whatever list it is given and escapes the texts as it inserts them. Nothing here is connected to
 * the input handlers, so a change to a key or mouse action needs its sentence changed by hand.
 */
#include "display/chart_input_reference.h"

namespace corvane {

namespace {

// The literals contain characters outside ASCII, such as …, Ω, Γ and the arrows, so they must
// reach this function as UTF-8 bytes.
QString u(const char* text) { return QString::fromUtf8(text); }

// The order of the groups, and of the rows inside them, is the order on the page. Entries are
// filled by position (title, note, actions; input, action), so swapping two texts still compiles
// and puts them in the wrong place. Long texts are split into adjacent literals that the compiler
// joins without a separator: each piece needs its own space at the break. Write texts without
// markup, because the renderer escapes them and tags would show up literally.
std::vector<InputGroup> makeReference() {
    std::vector<InputGroup> groups;

    // The empty note makes the renderer leave out the paragraph under the heading. The keys s and
    // S are separate rows because case decides which dialog opens.
    groups.push_back(
        {u("Anywhere in the main window"),
         QString(),
         {
             {u("s"), u("Opens \"Enter frequency and steps\" (the sweep range and the number of steps).")},
             {u("S (Shift+S)"), u("Opens the preset frequency ranges.")},
             {u("F1"), u("Opens this program's user manual.")},
             {u("Right-click on a toolbar"),
              u("Shows or hides the toolbars (the same items as the \"Toolbar\" menu).")},
             {u("Right-click on Cartesian"), u("Chooses the curves of the cartesian chart, \"Keep traces\" and "
                                               "\"Measure/View s11&s21\".")},
             {u("Right-click on Single"), u("\"Enter frequency\" or \"Enter preset frequency\".")},
             {u("Right-click on L1, L2, R1, R2"), u("Chooses the range of that vertical scale.")},
             {u("Right-click on Grid"), u("Switches a dotted grid on along one of the vertical scales; a click "
                                          "on Grid switches it off.")},
             {u("Right-click on X-axis"), u("A linear or a logarithmic frequency axis.")},
             {u("Right-click on SWR inst, Imp inst"), u("Chooses the full scale of the SWR or the impedance meter; a "
                                                        "click on the button brings back 30 or 500 Ω.")},
         }});

    // The note holds the conditions shared by the marker rows, so they are not repeated there.
    // Dragging with the left button has two rows because its effect depends on which mode is on.
    // Key 0 has its own row since it stands for marker 10, whose label goes to the left-hand
    // column like those of 6 to 9.
    groups.push_back(
        {u("Cartesian chart"),
         u("Markers need a sweep: the keys place nothing before the first one. The next sweep removes them unless "
           "\"Keep traces\" is ticked, and so does switching a curve on or off."),
         {
             {u("Moving the mouse"), u("The status bar shows the frequency under the mouse and the values of the "
                                       "shown curves there.")},
             {u("1 … 9"), u("With the mouse over the chart: places marker 1 … 9 at the frequency under the mouse. "
                            "Markers 1 to 5 are labelled in the right-hand column, 6 to 9 in the left-hand one.")},
             {u("0"), u("With the mouse over the chart: places marker 10 (left-hand column).")},
             {u("The same digit again"), u("Moves that marker; its label stays where it was.")},
             {u("Left button, press or drag"), u("With \"Show cursor lines\" ticked (right-click menu): moves the "
                                                 "cursor lines.")},
             {u("Left button, drag"), u("While \"Pan the smith chart\" (the Pan button beside the Smith chart) is "
                                        "down: moves the frequency range and the vertical scales with the mouse.")},
             {u("Double-click"), u("In reflection mode with the R and X curves shown: places marker 1 and opens the "
                                   "series-section matching calculator with R and X at that frequency.")},
             {u("Right-click"), u("The chart's menu: cursor lines, marker calculations, \"Clear markers\", "
                                  "memories, the chart as a picture, \"Clear graph\".")},
         }});

    // All ten digit keys share one row here, as they differ only in the marker they place. What
    // they aim at depends on what was used last, the mouse or the cursor slider. The rows on mouse
    // movement and clicking belong together: the slider's keyboard focus stops the mouse read-out,
    // and a click on the chart brings it back.
    groups.push_back(
        {u("Smith chart"),
         u("Reflection mode only. Markers need a sweep, as on the cartesian chart."),
         {
             {u("Moving the mouse"), u("The status bar shows the reflection coefficient under the mouse, the "
                                       "impedance normalised to 50 Ω and in ohms (not while the cursor slider "
                                       "has the keyboard focus).")},
             {u("Click"), u("Gives the keyboard focus back to the chart, so that the mouse read-out shows again.")},
             {u("1 … 9, 0"), u("With the mouse over the chart: places marker 1 … 10 on the sweep point nearest to "
                               "the mouse. After the cursor slider has been moved (and the mouse has not moved over "
                               "the chart since): places it on the cursor's point. The list right of the chart shows "
                               "each marker's frequency, Γ and impedance.")},
             {u("Cursor slider under the chart"),
              u("Drag it, or click it and press ← → (one sweep point), Home or End (the first or the last point): "
                "the cursor steps along the sweep and the status bar shows the series and parallel equivalents "
                "there. Giving it the focus switches \"Cursor on/off\" on.")},
             {u("Left button, press or drag"), u("With \"Cursor on/off\" ticked (right-click menu): moves the "
                                                 "cursor lines.")},
             {u("Zoom slider left of the chart"), u("Drag it, or click it and press ↑ ↓, Page Up or Page Down: zooms "
                                                    "in or out around the centre; after a zoom, dragging the chart "
                                                    "moves it.")},
             {u("Left button, drag"), u("While \"Pan the smith chart\" is down, or after a zoom: moves the chart "
                                        "(with the button down, the cartesian chart too).")},
             {u("\"Show whole smith chart\""), u("The Whole button beside the chart: the whole chart, centred, "
                                                 "again.")},
             {u("Double-click"), u("Places marker 1 on the nearest sweep point and opens the series-section matching "
                                   "calculator with its impedance.")},
             {u("Right-click"), u("The chart's menu: \"Cursor on/off\", \"Clear markers\", the chart as a "
                                  "picture. On the cursor slider: the series-section matching calculator.")},
         }});
    // The step sizes, one point for the arrows and ten for the page keys, are only words here and
    // have to be kept equal to the slider's real steps.
    groups.push_back(
        {u("Single-frequency view"),
         u("Shows one point of the last reflection sweep."),
         {
             {u("Slider under the meters"),
              u("Drag it, or click it and press ← → (one sweep point), Page Up or Page Down (ten points), Home or "
                "End (the first or the last point): the dot-matrix lines and the meters show that point, the status "
                "bar its series and parallel equivalents.")},
         }});
    return groups;
}

}  // namespace

const std::vector<InputGroup>& chartInputReference() {
    // A local static is initialised once, even when several threads make the first call, and lives
    // until the program ends, so callers may keep the reference.
    static const std::vector<InputGroup> groups = makeReference();
    return groups;
}

QString inputReferenceHtml(const std::vector<InputGroup>& groups) {
    // An empty list still gives a complete page, just with an empty body.
    QString html = QStringLiteral("<html><body>");
    for (const InputGroup& g : groups) {
        // Escaping is needed for correct display, not only for form: the texts contain quotation
        // marks and ampersands, as in "Measure/View s11&s21".
        html += QStringLiteral("<h2>%1</h2>").arg(g.title.toHtmlEscaped());
        if (!g.note.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(g.note.toHtmlEscaped());
        // Each group gets its own table. Full width here and a fixed 30% first column below keep
        // the columns aligned from one group to the next.
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">");
        // Both texts go into one arg call, which replaces the two markers in a single pass; with
        // chained calls a "%2" inside an input text would be taken for a marker. The percent sign
        // in the column width is followed by a quotation mark, not a digit, so arg leaves it
        // alone.
        for (const InputAction& a : g.actions)
            html += QStringLiteral("<tr><td width=\"30%\" valign=\"top\"><b>%1</b></td><td valign=\"top\">%2</td></tr>")
                        .arg(a.input.toHtmlEscaped(), a.action.toHtmlEscaped());
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

}  // namespace corvane

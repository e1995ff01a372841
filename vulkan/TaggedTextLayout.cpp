// The run walk of tagged texts.
#include "vulkan/TaggedTextLayout.h"

#include <algorithm>

namespace tegl {

namespace {

// Walks a parsed text's runs once, either drawing them or only measuring them, and reports how far
// they reach. Position lives in the painter's cursor, so runs in one column follow each other,
// while a column change or line end sets the cursor anew. The painter's text colour is put back at
// the end, but its cursor is not.
constexpr float kNoExtent = -1000.0f;
constexpr float kKeepColor = -1.0f;

// Lines beyond the mask are shown, so an empty mask hides nothing.
bool LineShown(const LineMask& mask, size_t line) { return line >= mask.size() || mask[line]; }

// The column table is counted by the parser without a bound.
float ColumnOffset(const TaggedText& layout, int32_t column)
{
    if (layout.columns.empty()) return 0;
    if (column < 0 || size_t(column) >= layout.columns.size()) return layout.columns.back();
    return layout.columns[size_t(column)];
}

}  // namespace

tvect::V2f* DrawTaggedText(tvect::V2f& extent, const TaggedText& layout, tvect::V2f origin,
                           const std::vector<std::string>& parameters, const LineMask& lineMask, bool measureOnly,
                           TextRunPainter& painter)
{
    // The extent holds absolute positions, not sizes: the rightmost cursor x and the last shown
    // baseline. Without runs it stays at -1000 and origin.y.
    extent = {kNoExtent, origin.y};
    float baseline = origin.y + layout.lineHeight;
    size_t line = 0;
    bool shown = LineShown(lineMask, line);
    int32_t lastColumn = -1;
    size_t parameter = 0;
    const tvect::V4<float> savedColor = painter.TextColor();

    for (const TaggedText::Run& run : layout.runs) {
        if (run.red != kKeepColor) painter.SetTextColor({run.red, run.green, run.blue, 1.0f});
        // Starting from column -1 makes the first run set the cursor.
        if (run.column != lastColumn) painter.SetTextCursor({origin.x + ColumnOffset(layout, run.column), baseline});
        if (shown) {
            const std::string& text = !run.isParameter                ? run.text
                                      : parameter < parameters.size() ? parameters[parameter]
                                                                      : std::string(kMissingParameterText);
            if (measureOnly) {
                const tvect::V2f cursor = painter.TextCursor();
                painter.SetTextCursor({cursor.x + painter.TextWidth(text, run.face), cursor.y});
            } else {
                painter.DrawGlyphRun(text, painter.TextCursor(), run.face);
            }
            extent.y = std::max(extent.y, baseline);
        }
        extent.x = std::max(extent.x, painter.TextCursor().x);
        // Counted on hidden lines too, so that later lines still get their own strings.
        if (run.isParameter) ++parameter;
        if (run.endOfLine) {
            // With origin.y 10 and line height 12, the baselines are 22, 34, 46.
            baseline += layout.lineHeight;
            painter.SetTextCursor({origin.x + ColumnOffset(layout, 0), baseline});
            lastColumn = 0;
            shown = LineShown(lineMask, ++line);
        } else {
            lastColumn = run.column;
        }
    }
    painter.SetTextColor(savedColor);
    return &extent;
}

}  // namespace tegl

// Styles of icon elements: presentation properties, class rules and attribute numbers.
#include <algorithm>
#include <cmath>

#include "foundation/NumberText.h"
#include "foundation/StringSplit.h"
#include "view/SvgIcon.h"

namespace SvgIcon {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Characters 2 to 7 as three hexadecimal pairs ("#rrggbb"); what is missing or not a
// digit counts as 0.
tvect::V3f HexColour(const std::string& value)
{
    // Index 0 holds the "#" and is not looked at. "#ff8000" gives 255, 128 and 0, hence about (1,
    // 0.502, 0). Short values are padded with '0' instead of being read past their end.
    auto pair = [&](size_t first) {
        const char high = first < value.size() ? value[first] : '0';
        const char low = first + 1 < value.size() ? value[first + 1] : '0';
        return float(HexDigit(high) * 16 + HexDigit(low)) / 255.0f;
    };
    return {pair(1), pair(3), pair(5)};
}

// Sets the flag and, unless the value is "none", the colour.
void ApplyPaint(bool& has, tvect::V3f& rgb, const std::string& value)
{
    // With "none" the earlier colour stays in place, but the cleared flag keeps it from being
    // used.
    has = value != "none";
    if (has) rgb = HexColour(value);
}

// Stores the position of the matching name, so the order of the list must agree with the numbering
// in Style and with the tables in SetDrawingState. "round" as third name stores 2; an unlisted
// value leaves the field as it was.
void ApplyChoice(int32_t& field, const std::string& value, std::initializer_list<const char*> names)
{
    int32_t index = 0;
    for (const char* name : names) {
        if (value == name) {
            field = index;
            return;
        }
        ++index;
    }
}

}  // namespace

std::string RemoveChars(const std::string& text, std::string_view characters)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (characters.find(c) == std::string_view::npos) out += c;
    return out;
}

std::string RemoveTabsAndBreaks(const std::string& text) { return RemoveChars(text, "\t\n\r"); }

float ReadNumber(const std::string& text)
{
    const float value = tutil::ToFloat(RemoveTabsAndBreaks(text));
    // Tested before the clamp, because every comparison with NaN is false and std::clamp would
    // hand it through. Infinities do get clamped, to plus or minus 1000000.
    if (std::isnan(value)) return 0;
    return std::clamp(value, -kMaxNumber, kMaxNumber);
}

void ApplyProperty(Style& style, const std::string& name, const std::string& value)
{
    // StyleOf passes every presentation attribute, present or not; the empty value of an absent
    // one must leave the inherited setting alone.
    if (name.empty() || value.empty()) return;
    if (name == "fill") {
        ApplyPaint(style.hasFill, style.fillRgb, value);
    } else if (name == "stroke") {
        ApplyPaint(style.hasStroke, style.strokeRgb, value);
    } else if (name == "stroke-width") {
        style.strokeWidth = ReadNumber(value);
    } else if (name == "stroke-miterlimit") {
        style.miterLimit = ReadNumber(value);
    } else if (name == "stroke-linejoin") {
        ApplyChoice(style.lineJoin, value, {"miter", "bevel", "round"});
    } else if (name == "stroke-linecap") {
        ApplyChoice(style.lineCap, value, {"butt", "square", "round"});
    } else if (name == "opacity") {
        // Sets both opacities, so a specific one has to be applied after it to count. StyleOf
        // ensures this by its table; in a class rule the written order decides.
        style.fillOpacity = style.strokeOpacity = ReadNumber(value);
    } else if (name == "fill-opacity") {
        style.fillOpacity = ReadNumber(value);
    } else if (name == "stroke-opacity") {
        style.strokeOpacity = ReadNumber(value);
    } else if (name == "stroke-dasharray") {
        for (const std::string& part : tutil::Split(value, ",", false)) {
            const std::string trimmed = tutil::Trim(part);
            // Blank pieces are skipped, so a stray comma adds no zero-length entry.
            if (!trimmed.empty()) style.dashArray.push_back(ReadNumber(trimmed));
        }
    }
}

// Parses line by line and skips what does not fit. For ".a{fill:#ff0000;stroke:none}" the brace is
// at index 2, the name is "a", and the two declarations go to ApplyProperty in order.
ClassTable ReadClassTable(const std::string& text)
{
    ClassTable classes;
    for (const std::string& rawLine : tutil::Split(text, "\n", false)) {
        const std::string line = tutil::Trim(rawLine);
        // The first character is the selector's "." (whatever it is, it is skipped).
        const size_t open = line.size() > 1 ? line.find('{', 1) : std::string::npos;
        if (open == std::string::npos) continue;
        const std::string name = line.substr(1, open - 1);
        if (name.empty()) continue;
        // A name that appears again continues the same entry, so later rules add to or override
        // earlier ones. The entry exists from here on, even if the closing brace is absent, and
        // then keeps its defaults.
        Style& style = classes[name];
        const size_t close = line.find('}', open + 1);
        if (close == std::string::npos) continue;
        for (const std::string& declaration : tutil::Split(line.substr(open + 1, close - open - 1), ";", false)) {
            const std::vector<std::string> parts = tutil::Split(declaration, ":", false);
            // The parts are passed untrimmed, and ApplyProperty compares names exactly, hence the
            // rule that declarations are written without spaces. A declaration without a colon is
            // ignored.
            if (parts.size() >= 2) ApplyProperty(style, parts[0], parts[1]);
        }
    }
    return classes;
}

}  // namespace SvgIcon

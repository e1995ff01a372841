// The template parser of tagged texts.
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "foundation/StringSplit.h"
#include "vulkan/TaggedText.h"

namespace tegl {

namespace {

constexpr int32_t kStartFace = 3;  // small regular

constexpr std::array<std::string_view, 9> kFaceTags = {"n", "nb", "ni", "s", "sb", "si", "b", "bb", "bi"};

struct ColourTag {
    std::string_view name;
    float red, green, blue;
};
constexpr std::array<ColourTag, 5> kColourTags = {{
    {"white", 1, 1, 1},
    {"black", 0, 0, 0},
    {"red", 1, 0, 0},
    {"green", 0, 1, 0},
    {"blue", 0, 0, 1},
}};

// An optional sign and the digits after it; no digits read as 0. Saturates far beyond
// what a colour component means, so that a long digit run cannot overflow.
long ReadInteger(const std::string& text)
{
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < 1000000) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

std::string WithoutTabs(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\t') out += c;
    return out;
}

// What a run is made with: the current column, face and colour.
struct Style {
    int32_t column = 0;
    int32_t face = kStartFace;
    float red = -1, green = -1, blue = -1;
};

TaggedText::Run MakeRun(const Style& style, std::string_view text, bool isParameter, bool endOfLine)
{
    TaggedText::Run run;
    run.column = style.column;
    run.face = style.face;
    run.isParameter = isParameter;
    run.text = WithoutTabs(text);
    run.red = style.red;
    run.green = style.green;
    run.blue = style.blue;
    run.endOfLine = endOfLine;
    return run;
}

// Font names first, then colour names, then "R,G,B"; anything else changes nothing.
void ApplyTag(Style& style, const std::string& name)
{
    for (size_t face = 0; face < kFaceTags.size(); ++face)
        if (name == kFaceTags[face]) {
            style.face = int32_t(face);
            return;
        }
    for (const ColourTag& tag : kColourTags)
        if (name == tag.name) {
            style.red = tag.red;
            style.green = tag.green;
            style.blue = tag.blue;
            return;
        }
    const std::vector<std::string> parts = tutil::Split(name, ",", false);
    if (parts.size() != 3) return;
    style.red = float(ReadInteger(tutil::Trim(parts[0]))) / 255.0f;
    style.green = float(ReadInteger(tutil::Trim(parts[1]))) / 255.0f;
    style.blue = float(ReadInteger(tutil::Trim(parts[2]))) / 255.0f;
}

}  // namespace

TaggedText::TaggedText(std::vector<float> columns_, float lineHeight_, std::string source)
    : columns(std::move(columns_)), lineHeight(lineHeight_)
{
    if (columns.empty() || columns.front() != 0) columns.insert(columns.begin(), 0.0f);

    const std::string_view text = source;
    Style style;
    size_t pending = 0;                        // where the text not yet in a run starts
    size_t tagStart = std::string_view::npos;  // after the "{" of an open tag
    auto emitPending = [&](size_t end) {
        if (end <= pending) return;
        PushRun(MakeRun(style, text.substr(pending, end - pending), false, false));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '\f':
            emitPending(i);
            ++style.column;
            pending = i + 1;
            break;
        case '\n':
            // Even an empty line is a run, so that it still moves the baseline down.
            PushRun(MakeRun(style, text.substr(pending, i - pending), false, true));
            style.column = 0;
            pending = i + 1;
            break;
        case '@':
            emitPending(i);
            PushRun(MakeRun(style, {}, true, false));
            pending = i + 1;
            break;
        case '{':
            emitPending(i);
            // The pending text restarts at the brace: a brace never closed is then shown
            // once, as plain text with what follows it.
            pending = i;
            tagStart = i + 1;
            break;
        case '}':
            // A "}" without its "{" is plain text.
            if (tagStart == std::string_view::npos) break;
            ApplyTag(style, std::string(text.substr(tagStart, i - tagStart)));
            tagStart = std::string_view::npos;
            pending = i + 1;
            break;
        default: break;
        }
    }
}

void TaggedText::PushRun(Run run) { runs.push_back(std::move(run)); }

}  // namespace tegl

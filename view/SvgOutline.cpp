// Outlines of icon paths and point lists.
#include <cctype>

#include "foundation/Bezier.h"
#include "foundation/StringSplit.h"
#include "view/SvgIcon.h"

namespace SvgIcon {

namespace {

using tvect::V2f;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A command's numbers: separated by commas or by the minus sign of the next number.
std::vector<float> Arguments(const std::string& text)
{
    std::string separated;
    // Doubling covers the worst case, text made only of minus signs, each gaining a comma.
    separated.reserve(text.size() * 2);
    for (char c : text) {
        // Path data may leave out the separator before a negative number: "10-5,3" becomes
        // "10,-5,3" and splits into 10, -5 and 3.
        if (c == '-') separated += ',';
        separated += c;
    }
    std::vector<float> numbers;
    for (const std::string& part : tutil::Split(separated, ",", false)) numbers.push_back(ReadNumber(part));
    return numbers;
}

// Turns path commands, fed in document order, into one polyline. The order matters because
// relative commands start from the point the previous one reached.
class OutlineBuilder {
public:
    explicit OutlineBuilder(float flatness) : flatness_(flatness) {}

    void Command(char command, const std::vector<float>& p)
    {
        // Lowercase letters follow the uppercase ones in ASCII. From (5, 5), "l2,3" goes to (7,
        // 8), while "L2,3" goes to (2, 3).
        const bool relative = command >= 'a';
        const V2f base = relative ? current_ : V2f{};
        switch (command) {
        case 'M':
        case 'L':
        case 'm':
        case 'l':
        case 'T':
        case 't':
            if (p.size() >= 2) LineTo(base + V2f{p[0], p[1]});
            break;
        case 'H':
        case 'h':
            if (!p.empty()) LineTo({base.x + p[0], current_.y});
            break;
        case 'V':
        case 'v':
            if (!p.empty()) LineTo({current_.x, base.y + p[0]});
            break;
        case 'C':
        case 'c':
            if (p.size() >= 6) CurveTo(base + V2f{p[0], p[1]}, base + V2f{p[2], p[3]}, base + V2f{p[4], p[5]});
            break;
        case 'S':
        case 's':
            // The first control point mirrors the previous curve's second one about the current
            // point: at (10, 0) with the last control at (8, 2) it is (12, -2).
            if (p.size() >= 4) CurveTo(current_ * 2.0f - lastControl_, base + V2f{p[0], p[1]}, base + V2f{p[2], p[3]});
            break;
        case 'Q':
        case 'q':
            // The control point is read and not used: the segment is drawn straight.
            if (p.size() >= 4) LineTo(base + V2f{p[2], p[3]});
            break;
        case 'Z':
        case 'z': outline_.closed = true; break;
        default: break;  // arcs among them
        }
    }

    // Moves the outline out, so it is called once, after the last command.
    Outline Take() { return std::move(outline_); }

private:
    bool Full() const { return outline_.points.size() >= kMaxOutlinePoints; }

    void LineTo(V2f point)
    {
        // The position advances even when the outline is full and the point is dropped.
        current_ = point;
        if (!Full()) outline_.points.push_back(point);
    }

    void CurveTo(V2f control1, V2f control2, V2f end)
    {
        if (!Full()) {
            tgeom::FlattenCubicBezier(current_, control1, control2, end, flatness_, outline_.points, 0);
            // One curve can add several points and overshoot the limit, so the excess is cut off
            // afterwards.
            if (outline_.points.size() > kMaxOutlinePoints) outline_.points.resize(kMaxOutlinePoints);
        }
        // Updated only after flattening, which needs the old position as the curve's start.
        current_ = end;
        lastControl_ = control2;
    }

    float flatness_;
    V2f current_, lastControl_;
    Outline outline_;
};

}  // namespace

Outline PathOutline(const std::string& data, float flatness)
{
    // Letters and commas carry the structure, so "M 10,20 L 30,40" is read as "M10,20L30,40".
    const std::string text = RemoveChars(data, "\t\n\r ");
    OutlineBuilder builder(flatness);
    size_t i = 0;
    while (i < text.size() && !IsLetter(text[i])) ++i;  // numbers before the first command
    while (i < text.size()) {
        const char command = text[i];
        size_t end = i + 1;
        while (end < text.size() && !IsLetter(text[end])) ++end;
        // The command gets all the text up to the next letter: "M1,2L3,4" calls M with 1 and 2,
        // then L with 3 and 4.
        builder.Command(command, Arguments(text.substr(i + 1, end - i - 1)));
        i = end;
    }
    return builder.Take();
}

std::vector<tvect::V2f> ReadPoints(const std::string& text)
{
    std::vector<tvect::V2f> points;
    // Unlike in path data, spaces stay, because they separate the pairs: "1,2 3,4" gives (1, 2)
    // and (3, 4).
    for (const std::string& item : tutil::Split(RemoveChars(text, "\t\n\r"), " ", false)) {
        if (points.size() >= kMaxOutlinePoints) break;
        const std::vector<std::string> parts = tutil::Split(item, ",", false);
        if (parts.size() >= 2) points.push_back({ReadNumber(parts[0]), ReadNumber(parts[1])});
    }
    return points;
}

}  // namespace SvgIcon

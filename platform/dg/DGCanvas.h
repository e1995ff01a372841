// Internal to the stand-in dialog manager's painter: the colours of its host-like controls
// and the canvas that draws boxes, frames, text and scaled frames into a picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/dg/DGPicture.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTextSize.h"

namespace dg::detail {

constexpr uint32_t kFace = 0xFFF0F0F0, kButton = 0xFFE1E1E1, kButtonFrame = 0xFFADADAD, kFrame = 0xFF7A7A7A;
constexpr uint32_t kWhite = 0xFFFFFFFF, kText = 0xFF000000, kGreyText = 0xFFA0A0A0, kSelection = 0xFF0078D7;
constexpr uint32_t kSplitter = 0xFFD0D0D0, kIcon = 0xFF3C7FB1;
constexpr uint32_t kPressed = 0xFFCCE4F7, kPressedFrame = 0xFF005499;
// An icon stands as a filled square of this side; texts keep this inset from their box.
constexpr int32_t kIconSide = 16, kInset = 3;

inline uint32_t Argb(const DGColor16& colour)
{
    return 0xFF000000u | uint32_t(colour.red >> 8) << 16 | uint32_t(colour.green >> 8) << 8 |
           uint32_t(colour.blue >> 8);
}

struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

class Canvas {
public:
    explicit Canvas(Picture& picture) : picture_(picture) {}

    void Fill(const Box& box, uint32_t colour)
    {
        for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, picture_.height); ++y)
            for (int32_t x = std::max(box.left, 0); x < std::min(box.right, picture_.width); ++x) Set(x, y, colour);
    }
    void Frame(const Box& box, uint32_t colour)
    {
        Fill({box.left, box.top, box.right, box.top + 1}, colour);
        Fill({box.left, box.bottom - 1, box.right, box.bottom}, colour);
        Fill({box.left, box.top, box.left + 1, box.bottom}, colour);
        Fill({box.right - 1, box.top, box.right, box.bottom}, colour);
    }
    // A colour laid over the pixel with its alpha, inside `clip` only.
    void Over(int32_t x, int32_t y, uint32_t colour, uint8_t alpha, const Box& clip)
    {
        if (alpha == 0 || x < std::max(clip.left, 0) || y < std::max(clip.top, 0) ||
            x >= std::min(clip.right, picture_.width) || y >= std::min(clip.bottom, picture_.height))
            return;
        Set(x, y, Blend(Get(x, y), colour, alpha));
    }
    // One line of text with its top left at x, y, clipped to `clip`; its width.
    int32_t Text(const std::string& text, int32_t fontFlags, int32_t x, int32_t y, const Box& clip, uint32_t colour)
    {
        if (text.empty()) return 0;
        const std::string first = text.substr(0, text.find('\n'));
        const DG::Utils::TextCoverage line = DG::Utils::RasterizeLine(GS::UniString::FromUtf8(first), fontFlags, 1.0);
        for (int32_t row = 0; row < line.height; ++row)
            for (int32_t column = 0; column < line.width; ++column) {
                const uint8_t alpha = line.alpha[static_cast<size_t>(row * line.width + column)];
                const int32_t px = x + column, py = y + row;
                if (alpha == 0 || px < std::max(clip.left, 0) || py < std::max(clip.top, 0) ||
                    px >= std::min(clip.right, picture_.width) || py >= std::min(clip.bottom, picture_.height))
                    continue;
                Set(px, py, Blend(Get(px, py), colour, alpha));
            }
        return line.width;
    }
    void Scaled(const Picture& frame, const Box& box)
    {
        if (frame.width <= 0 || frame.height <= 0 || box.Width() <= 0 || box.Height() <= 0) return;
        for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, picture_.height); ++y)
            for (int32_t x = std::max(box.left, 0); x < std::min(box.right, picture_.width); ++x)
                Set(x, y,
                    frame.At(static_cast<int32_t>(static_cast<int64_t>(x - box.left) * frame.width / box.Width()),
                             static_cast<int32_t>(static_cast<int64_t>(y - box.top) * frame.height / box.Height())) |
                        0xFF000000u);
    }

private:
    static uint32_t Blend(uint32_t under, uint32_t over, uint8_t alpha)
    {
        uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
            out |= ((a * (255u - alpha) + b * alpha) / 255u) << shift;
        }
        return out;
    }
    void Set(int32_t x, int32_t y, uint32_t colour)
    {
        picture_.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture_.width) + x] = colour;
    }
    uint32_t Get(int32_t x, int32_t y) const { return picture_.At(x, y); }
    Picture& picture_;
};

inline int32_t TextWidth(const std::string& text, int32_t fontFlags)
{
    return DG::Utils::GetTextDimensions(GS::UniString::FromUtf8(text), fontFlags, 32767, 32767, 1.0, false).width;
}

// The square that stands for an icon, vertically centred in the box from `x` on.
inline void IconSquare(Canvas& canvas, int32_t x, const Box& box, const Box& clip)
{
    const int32_t top = box.top + (box.Height() - kIconSide) / 2;
    canvas.Fill({std::max(x, clip.left), std::max(top, clip.top), std::min(x + kIconSide, clip.right),
                 std::min(top + kIconSide, clip.bottom)},
                kIcon);
}

// The text of the chosen entry (the item's value, from 1); empty when none is chosen.
inline std::string ChosenEntry(const ItemState& item)
{
    const int32_t index = static_cast<int32_t>(item.value) - 1;
    return index >= 0 && static_cast<size_t>(index) < item.entries.size() ? item.entries[static_cast<size_t>(index)]
                                                                          : std::string{};
}

// A text vertically centred in the box from `x` on.
inline int32_t CentredText(Canvas& canvas, const ItemState& item, const std::string& text, int32_t x, const Box& box,
                           uint32_t colour)
{
    const int32_t line = DG::Utils::LineHeight(item.fontFlags);
    return canvas.Text(text, item.fontFlags, x, box.top + (box.Height() - line) / 2, box, colour);
}

}  // namespace dg::detail

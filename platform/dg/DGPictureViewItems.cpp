// Painting splitters, roll-down title bars and scroll bars.
#include "platform/dg/DGPictureViewItems.h"

#include <cmath>

#include "platform/dg/UCRollDown.h"

namespace dg::detail {

namespace {

// Three independent painters share the clipping helper and the mark sizes, and take their state
// from the item alone. The roll-down bar moves a text position rightwards past each part it draws,
// so a missing fold mark or icon gives its room to the title. The scroll bar first has its thumb
// computed in full box coordinates and only then clips it to the shown part, so partial painting
// does not change the thumb's size or place.
constexpr uint32_t kTitleBar = 0xFFD9E1EA, kTrack = 0xFFE9E9E9, kThumb = 0xFFC2C2C2;
constexpr int32_t kMark = 9, kMarkInset = 4, kMinimumThumb = 8;

Box Clip(const Box& box, const Box& clip)
{
    return {std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
            std::min(box.bottom, clip.bottom)};
}

// A triangle in a square of side kMark: pointing down, or pointing right.
void FoldMark(Canvas& canvas, int32_t left, int32_t top, bool down, const Box& clip, uint32_t colour)
{
    // An odd kMark ends the triangle in a single pixel: for 9 there are five lines, of lengths 9,
    // 7, 5, 3 and 1.
    for (int32_t step = 0; step < (kMark + 1) / 2; ++step) {
        const Box line = down ? Box{left + step, top + 2 + step, left + kMark - step, top + 3 + step}
                              : Box{left + 2 + step, top + step, left + 3 + step, top + kMark - step};
        canvas.Fill(Clip(line, clip), colour);
    }
}

// Huge magnitudes count as no limit set, and NaN fails both comparisons, so it is rejected as
// well.
bool Finite(double value) { return value > -1e299 && value < 1e299; }

}  // namespace

void PaintSplitter(Canvas& canvas, const ItemState& item, const Box& shown)
{
    if (item.variant & 2) return;
    canvas.Fill(shown, kSplitter);
    const bool upright = shown.Height() >= shown.Width();
    const int32_t cx = shown.left + shown.Width() / 2, cy = shown.top + shown.Height() / 2;
    for (int32_t dot = -1; dot <= 1; ++dot) {
        // Three dots of 2 by 2 pixels sit 5 apart along the longer side: upright with cy at 50,
        // their tops are at 44, 49 and 54.
        const int32_t x = upright ? cx - 1 : cx - 1 + 5 * dot, y = upright ? cy - 1 + 5 * dot : cy - 1;
        canvas.Fill(Clip({x, y, x + 2, y + 2}, shown), kFrame);
    }
}

void PaintRollDown(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    canvas.Fill(shown, kTitleBar);
    canvas.Fill(Clip({box.left, box.bottom - 1, box.right, box.bottom}, shown), kButtonFrame);
    int32_t textLeft = box.left + kMarkInset;
    if (!(item.style & UC_ROLLDOWN_NOFOLD)) {
        FoldMark(canvas, textLeft, box.top + (box.Height() - kMark) / 2, item.value != 0.0, shown, textColour);
        textLeft += kMark + kMarkInset;
    }
    if (item.iconId != 0) {
        IconSquare(canvas, textLeft, box, shown);
        textLeft += std::max<int32_t>(item.partWidth, kIconSide + kMarkInset);
    }
    CentredText(canvas, item, item.text, textLeft, shown, textColour);
}

Box ScrollBarThumb(const ItemState& item, const Box& box)
{
    const bool across = box.Width() >= box.Height();
    const int32_t track = (across ? box.Width() : box.Height()) - 2;
    if (track <= 0) return {};
    const double minimum = Finite(item.minimum) ? item.minimum : 0.0;
    // A maximum that is not finite or lies below the minimum gives a range of 0, and the thumb
    // then fills the whole track.
    const double range = Finite(item.maximum) ? std::max(item.maximum - minimum, 0.0) : 0.0;
    const double page = std::max<double>(item.pageSize, 0.0);
    int32_t length = track, offset = 0;
    if (range > 0.0) {
        // The thumb's share of the track is the page's share of range plus page: track 100, range
        // 300 and page 100 give 25. A value halfway through the range then puts the offset at
        // 37.5, rounded to 38.
        length = page > 0.0 ? static_cast<int32_t>(track * page / (range + page)) : kMinimumThumb;
        // The track limit comes last, so on a track shorter than kMinimumThumb the thumb shrinks
        // to fit and track - length never goes negative.
        length = std::min(std::max(length, kMinimumThumb), track);
        offset = static_cast<int32_t>(std::lround((item.value - minimum) / range * (track - length)));
        // A value outside the range leaves the thumb at the nearer end.
        offset = std::min(std::max(offset, 0), track - length);
    }
    return across ? Box{box.left + 1 + offset, box.top + 1, box.left + 1 + offset + length, box.bottom - 1}
                  : Box{box.left + 1, box.top + 1 + offset, box.right - 1, box.top + 1 + offset + length};
}

void PaintScrollBar(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown)
{
    canvas.Fill(shown, kTrack);
    canvas.Frame(box, kButtonFrame);
    const Box thumb = ScrollBarThumb(item, box);
    if (thumb.Width() > 0) canvas.Fill(Clip(thumb, shown), kThumb);
}

}  // namespace dg::detail

// Where a person's press or drag puts a slider's or scroll bar's value, read off the item as
// the painter draws it: a slider's thumb centres on the track a thumb's half in from either
// end, a scroll bar's thumb stands for its page of the range and, held, follows the pointer
// by where it was gripped.
#include <algorithm>
#include <cmath>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGPictureViewItems.h"
#include "platform/dg/DGWindowedInternal.h"

namespace dg::detail {

namespace {

constexpr int32_t kSliderThumb = 8;

// The press being dragged: which item, where it went down, and whether a move gave a value.
struct Held {
    int16_t dialog = 0, item = 0;
    int32_t x0 = 0, y0 = 0;
    bool gave = false;
    bool thumb = false;  // a scroll bar pressed on its thumb
    int32_t grip = 0;    // how far into the thumb, along the bar
};

Held& TheHeld()
{
    static Held held;
    return held;
}

Box BoxOf(const HitItem& hit) { return {hit.left, hit.top, hit.right, hit.bottom}; }

bool Across(const HitItem& hit) { return hit.right - hit.left >= hit.bottom - hit.top; }

// How far along the bar a point lies, and where the thumb starts and ends along it.
int32_t Along(const HitItem& hit, int32_t x, int32_t y) { return Across(hit) ? x - hit.left : y - hit.top; }

void ThumbSpan(const ItemState& item, const HitItem& hit, int32_t& start, int32_t& end)
{
    const Box thumb = ScrollBarThumb(item, BoxOf(hit));
    start = Across(hit) ? thumb.left - hit.left : thumb.top - hit.top;
    end = Across(hit) ? thumb.right - hit.left : thumb.bottom - hit.top;
}

// A press at one of the bar's ends, one thickness long, steps instead of gripping the thumb.
bool AtAnEnd(const HitItem& hit, int32_t along)
{
    const int32_t extent = Across(hit) ? hit.right - hit.left : hit.bottom - hit.top;
    const int32_t thickness = Across(hit) ? hit.bottom - hit.top : hit.right - hit.left;
    return along < thickness || along >= extent - thickness;
}

// The value that puts the thumb's start `start` along the bar.
double ScrollBarValueOfThumb(const ItemState& item, const HitItem& hit, int32_t start)
{
    const int32_t extent = Across(hit) ? hit.right - hit.left : hit.bottom - hit.top;
    int32_t thumbStart = 0, thumbEnd = 0;
    ThumbSpan(item, hit, thumbStart, thumbEnd);
    const int32_t room = extent - 2 - (thumbEnd - thumbStart);
    const double range = item.maximum - item.minimum;
    if (room <= 0 || !(range > 0.0)) return item.value;
    const double fraction = std::clamp(static_cast<double>(start - 1) / room, 0.0, 1.0);
    return std::round(item.minimum + fraction * range);
}

void Track(const DialogState& window, const HitItem& hit, double value)
{
    UserAction track = On(UserActionKind::track, hit.dialog, hit.item);
    track.value = static_cast<int32_t>(value);
    Act(window, track);
}

}  // namespace

double SliderValueAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y)
{
    const int32_t length = (Across(hit) ? hit.right - hit.left : hit.bottom - hit.top) - kSliderThumb;
    const double range = item.maximum - item.minimum;
    if (length <= 0 || range <= 0.0) return item.value;
    const int32_t along = Along(hit, x, y) - kSliderThumb / 2;
    const double fraction = std::clamp(static_cast<double>(along) / length, 0.0, 1.0);
    return std::round(item.minimum + fraction * range);
}

double ScrollBarValueAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y)
{
    const int32_t along = Along(hit, x, y);
    const int32_t thickness = Across(hit) ? hit.bottom - hit.top : hit.right - hit.left;
    if (along < thickness) return item.value - 1;
    if (AtAnEnd(hit, along)) return item.value + 1;
    if (!(item.maximum - item.minimum > 0.0)) return item.value;
    const double page = std::max<double>(item.pageSize, 1.0);
    int32_t start = 0, end = 0;
    ThumbSpan(item, hit, start, end);
    if (along < start) return item.value - page;
    if (along >= end) return item.value + page;
    return item.value;
}

void DragTrack(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0, int32_t x,
               int32_t y)
{
    if (item.type == DG_ITM_SCROLLBAR) FollowScrollBarPress(x, y);
    Held& held = TheHeld();
    if (held.dialog != hit.dialog || held.item != hit.item || held.x0 != x0 || held.y0 != y0) {
        held = {hit.dialog, hit.item, x0, y0};
        if (item.type == DG_ITM_SCROLLBAR) {
            const int32_t along = Along(hit, x0, y0);
            int32_t start = 0, end = 0;
            ThumbSpan(item, hit, start, end);
            held.thumb = !AtAnEnd(hit, along) && along >= start && along < end;
            held.grip = along - start;
        }
    }
    double value = item.value;
    if (item.type == DG_ITM_SLIDER) value = SliderValueAt(item, hit, x, y);
    if (held.thumb) value = ScrollBarValueOfThumb(item, hit, Along(hit, x, y) - held.grip);
    if (value == item.value) return;
    held.gave = true;
    Track(window, hit, value);
}

void ReleaseTrack(const DialogState& window, const ItemState& item, const HitItem& hit, int32_t x0, int32_t y0,
                  int32_t x, int32_t y)
{
    const Held held = TheHeld();
    TheHeld() = {};
    if (item.type == DG_ITM_SCROLLBAR && LetGoScrollBar()) return;
    const bool dragged =
        held.gave && held.dialog == hit.dialog && held.item == hit.item && held.x0 == x0 && held.y0 == y0;
    double value = 0.0;
    if (item.type == DG_ITM_SLIDER)
        value = SliderValueAt(item, hit, x, y);
    else if (dragged && held.thumb)
        value = ScrollBarValueOfThumb(item, hit, Along(hit, x, y) - held.grip);
    else
        value = item.value;                      // a thumb pressed and let go where it was
    if (dragged && value == item.value) return;  // the moves have given it
    Track(window, hit, value);
}

}  // namespace dg::detail

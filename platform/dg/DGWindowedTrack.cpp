// Where a person's press puts a slider's or scroll bar's value, read off the item as the
// painter draws it: a slider's thumb centres on the track a thumb's half in from either end,
// a scroll bar's thumb stands for its page of the range.
#include <algorithm>
#include <cmath>

#include "platform/dg/DGManager.h"
#include "platform/dg/DGWindowedInternal.h"

namespace dg::detail {

namespace {

constexpr int32_t kSliderThumb = 8;
constexpr int32_t kMinimumScrollThumb = 8;

}  // namespace

double SliderValueAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y)
{
    const bool across = hit.right - hit.left >= hit.bottom - hit.top;
    const int32_t length = (across ? hit.right - hit.left : hit.bottom - hit.top) - kSliderThumb;
    const double range = item.maximum - item.minimum;
    if (length <= 0 || range <= 0.0) return item.value;
    const int32_t along = (across ? x - hit.left : y - hit.top) - kSliderThumb / 2;
    const double fraction = std::clamp(static_cast<double>(along) / length, 0.0, 1.0);
    return std::round(item.minimum + fraction * range);
}

double ScrollBarValueAt(const ItemState& item, const HitItem& hit, int32_t x, int32_t y)
{
    const bool across = hit.right - hit.left >= hit.bottom - hit.top;
    const int32_t extent = across ? hit.right - hit.left : hit.bottom - hit.top;
    const int32_t thickness = across ? hit.bottom - hit.top : hit.right - hit.left;
    const int32_t along = across ? x - hit.left : y - hit.top;
    if (along < thickness) return item.value - 1;
    if (along >= extent - thickness) return item.value + 1;
    const double range = std::max(item.maximum - item.minimum, 0.0);
    const double page = std::max<double>(item.pageSize, 1.0);
    const int32_t track = extent - 2;
    if (range <= 0.0 || track <= 0) return item.value;
    int32_t length = item.pageSize > 0 ? static_cast<int32_t>(track * page / (range + page)) : kMinimumScrollThumb;
    length = std::min(std::max(length, kMinimumScrollThumb), track);
    const int32_t thumb = 1 + static_cast<int32_t>(std::lround((item.value - item.minimum) / range * (track - length)));
    if (along < thumb) return item.value - page;
    if (along >= thumb + length) return item.value + page;
    return item.value;
}

}  // namespace dg::detail

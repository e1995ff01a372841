// The host's word wrap of a text item: each of the text's lines broken after whole words into
// lines no wider than a width in the item's font; a word wider than that stands on a line of
// its own. Alerts wrap their texts at their text width and static texts at their item's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dg {

std::vector<std::string> WrapText(const std::string& text, int32_t fontFlags, int32_t width);

}  // namespace dg

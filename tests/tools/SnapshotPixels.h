// Reading the pixels of the host program's snapshot pictures.
#pragma once

#include <cstdint>

#include "platform/gx/GxPixelMap.h"

namespace tsltest {

// 0xAARRGGBB at x, y counted from the top left; the map keeps its bottom row first.
inline uint32_t PixelAt(GSPixMapHandle map, int32_t x, int32_t y)
{
    const uint8_t* p = GXGetGSPixMapBaseAddr(map) +
                       static_cast<size_t>(GXGetGSPixMapHeight(map) - 1 - y) * GXGetGSPixMapRowBytes(map) + x * 4;
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace tsltest

// tegl::FloorContour: the contour lines of a scene's floor picture. The floor render fills
// it (edge ids handed out by the meshes, their projected ends and pens) and the
// library-part writer draws its segments as the part's 2D lines.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Vector.h"

namespace tegl {

// Pixel values of the edge-id picture and of its compacted form.
constexpr uint32_t kContourFace = 0xFFFFFFFFu;        // faces hide the edges behind them
constexpr uint32_t kContourBackground = 0xFFFFFFFEu;  // background once compacted
constexpr uint32_t kContourUnassigned = 0xFFFFFFFFu;  // an idToSegment entry without segment

struct FloorContour {
    int32_t nextId = 0;                    // edge ids handed out so far in the edge pass
    std::vector<uint32_t> idToSegment;     // edge id j (1-based) at j - 1: its segment index
    std::vector<tvect::V2<float>> points;  // two per segment: picture pixels, then plan x, y
    std::vector<int16_t> pens;             // one per segment; 0 draws no line

    void Clear()
    {
        nextId = 0;
        idToSegment.clear();
        points.clear();
        pens.clear();
    }
};

}  // namespace tegl

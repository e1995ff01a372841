// The push-constant blocks the mesh widget writes, with their offsets in the shared
// push-constant range, and the small decisions of its passes (material flags, wire colour,
// edge pens, point size).
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/Transform.h"

namespace te3d {
class Material;
}

namespace tegl {

struct ViewEditorSettings;

// `transf`: the 4 x 4 matrix [M t; 0 0 0 1], column by column.
struct TransformPush {
    float transf[16];

    static TransformPush Of(const tvect::Transformf& placement)
    {
        TransformPush out{};
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row) out.transf[4 * column + row] = placement.m.At(row, column);
        out.transf[12] = placement.t.x;
        out.transf[13] = placement.t.y;
        out.transf[14] = placement.t.z;
        out.transf[15] = 1.0f;
        return out;
    }
};
static_assert(sizeof(TransformPush) == 64);

struct MaterialInfoPush {
    uint32_t flags;
    uint32_t matIndex;
};

// Colour and depth bias of the wire and edge fragment blocks.
struct ColourPush {
    float colour[4];
    float depthBias;
};

struct EdgeVertexPush {
    TransformPush transform;
    float thickness;
    uint32_t startId;

    static EdgeVertexPush Of(const tvect::Transformf& placement, float width, uint32_t firstEdgeId)
    {
        return {TransformPush::Of(placement), width, firstEdgeId};
    }
};
static_assert(offsetof(EdgeVertexPush, thickness) == 64 && offsetof(EdgeVertexPush, startId) == 68);

struct PointVertexPush {
    TransformPush transform;
    float pointSize;

    static PointVertexPush Of(const tvect::Transformf& placement, float size)
    {
        return {TransformPush::Of(placement), size};
    }
};
static_assert(offsetof(PointVertexPush, pointSize) == 64);

struct PointColourPush {
    float colour[4];
    float colorBorder[4];
};

constexpr uint32_t kStartVertIdOffset = 64;   // SCAN_polys, vertex stage
constexpr uint32_t kMaterialInfoOffset = 64;  // SOLID, fragment stage
constexpr uint32_t kWireColourOffset = 64;    // WIRE, fragment stage
constexpr uint32_t kEdgeColourOffset = 80;    // EDGE family, fragment stage
constexpr uint32_t kPointColourOffset = 80;   // Point, fragment stage

constexpr float kEdgeThickness = 4.0f;
constexpr float kOutlineThickness = 8.0f;
constexpr float kEdgeDepthBias = 1e-6f;
constexpr float kWireDepthBias = 5e-7f;
constexpr int16_t kPenOfPartWithoutMaterial = 6;
// The hovered element's points are this many view pixels per UI scale.
constexpr float kElementOverlaySize = 6.0f;
constexpr double kElementTriangulationTolerance = 1e-5;

inline float PointSize(float uiScale) { return uiScale * 4.0f; }

// The flags every part of a solid pass starts from.
uint32_t SolidBaseFlags(int16_t selectionMode, bool selected, bool selectedByAncestor, bool hovered, bool elementHover);

struct WireLook {
    float colour[4];
    float depthBias;
};
// The wire colour and depth bias by the mesh's wire display and the selection mode.
WireLook ChooseWireLook(uint32_t glDisplay, int16_t selectionMode, bool hovered, bool selected,
                        const ViewEditorSettings& editor);

// The edge pen of a part: its material's pen, 6 without material.
int16_t PartPen(const te3d::Material* material);

// The host pen's colour; false, and `out` unchanged, when the host cannot read the pen.
bool GetPenColor(int16_t pen, float out[3]);

}  // namespace tegl

// The mesh widget's material flags, wire looks, edge pens and their host colours.
#include "view/MeshWidgetPush.h"

#include "Src/achost/HostAttributes.h"
#include "libpart/te3d/Material.h"
#include "view/MeshWidget.h"
#include "view/ViewDisplayMode.h"

namespace tegl {

// Maps a mesh's selection, hover and wire-display state to the values its passes push. The
// functions keep no state of their own. The pen PartPen picks can be handed to GetPenColor, which
// asks the host for its colour and can fail.
uint32_t SolidBaseFlags(int16_t selectionMode, bool selected, bool selectedByAncestor, bool hovered, bool elementHover)
{
    // Mode 1 leaves before hover is read, so not even the hovered flag survives; in other modes
    // hover combines with the flags below.
    if (selectionMode == 1) return 0;
    uint32_t flags = hovered ? kMaterialHovered : 0u;
    if (selectionMode == 0) {
        if (selected) flags |= kMaterialSelected;
        if (selectedByAncestor) flags |= kMaterialSelectedByAncestor;
    } else if (elementHover) {
        flags |= kMaterialElementHover;
    }
    return flags;
}

WireLook ChooseWireLook(uint32_t glDisplay, int16_t selectionMode, bool hovered, bool selected,
                        const ViewEditorSettings& editor)
{
    const float* h = editor.colorOfHighlight;
    const float* s = editor.colorOfSelection;
    if (glDisplay == 1) {
        if (selectionMode >= 2) return {{0.0f, 0.0f, 0.0f, 0.3f}, 0.0f};
        // Has to stay ahead of the two single tests, or hover alone would win. With highlight red
        // 1.0 and selection red 0.5 the mix is 0.7 + 0.15 = 0.85.
        if (hovered && selected)
            return {{0.7f * h[0] + 0.3f * s[0], 0.7f * h[1] + 0.3f * s[1], 0.7f * h[2] + 0.3f * s[2], 1.0f}, 0.0f};
        if (hovered) return {{h[0], h[1], h[2], 1.0f}, 0.0f};
        if (selected) return {{s[0], s[1], s[2], 1.0f}, 0.0f};
        return {{0.0f, 0.0f, 0.0f, 0.75f}, 0.0f};
    }
    // Other display values ignore hover and the editor colours.
    if (selectionMode >= 2 && selected) return {{0.3f, 0.7f, 0.99f, 0.9f}, kWireDepthBias};
    return {{0.0f, 0.0f, 0.0f, 0.1f}, kWireDepthBias};
}

int16_t PartPen(const te3d::Material* material) { return material ? material->pen : kPenOfPartWithoutMaterial; }

bool GetPenColor(int16_t pen, float out[3])
{
    API_AttributeRecord record;
    if (!achost::GetAttribute(API_PenID, pen, &record, nullptr)) return false;
    out[0] = static_cast<float>(record.penColor.f_red);
    out[1] = static_cast<float>(record.penColor.f_green);
    out[2] = static_cast<float>(record.penColor.f_blue);
    return true;
}

}  // namespace tegl

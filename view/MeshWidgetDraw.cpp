// What the mesh widget records in each pass: the picking ids, the solid and transparent
// parts with their material flags and stencil masks, wire, instanced edges, the outline of
// hovered and selected meshes, vertex points, and the box and normal lines.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Locator.h"
#include "view/MeshWidget.h"
#include "view/MeshWidgetPush.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Pipeline.h"
#include "vulkan/VulkanCalls.h"

namespace tegl {

namespace {

// Records into the view's command buffer with the layout of the pipeline the pass bound;
// without a command buffer (a traced walk) nothing is recorded.
class Recorder {
public:
    // A null boundPipeline gives a null layout, so Active is false and the recorder stays silent
    // just as it does without a command buffer.
    explicit Recorder(const TVView& view)
        : commands(view.commandBuffer), layout(view.boundPipeline ? view.boundPipeline->layout : VK_NULL_HANDLE)
    {
    }
    // Push constants and descriptor sets need the layout as well as the command buffer. Draws are
    // held back by the same test, so a pass without a pipeline records nothing at all instead of
    // half of its calls.
    bool Active() const { return commands != VK_NULL_HANDLE && layout != VK_NULL_HANDLE; }
    void Push(VkShaderStageFlags stage, uint32_t offset, uint32_t size, const void* data) const
    {
        if (Active()) tgl::Vk().vkCmdPushConstants(commands, layout, stage, offset, size, data);
    }
    // Binds the block at vertex binding 0 from its first byte. Binding state stays in the command
    // buffer, so one call serves all the indexed draws that follow it.
    void Vertices(const te3d::GpuBlock& block) const
    {
        if (!Active() || !block.buffer) return;
        const VkDeviceSize offset = 0;
        tgl::Vk().vkCmdBindVertexBuffers(commands, 0, 1, &block.buffer, &offset);
    }
    // Binds the index block and draws count indices from first; nothing for none.
    void Indexed(const te3d::GpuBlock& block, uint32_t first, uint32_t count) const
    {
        // first counts indices, not bytes: the index buffer is bound at offset 0 and
        // vkCmdDrawIndexed skips to first by itself. The zero count test lets callers pass empty
        // parts and empty groups without checking them.
        if (!Active() || !block.buffer || count == 0) return;
        tgl::Vk().vkCmdBindIndexBuffer(commands, block.buffer, 0, VK_INDEX_TYPE_UINT32);
        tgl::Vk().vkCmdDrawIndexed(commands, count, 1, first, 0, 0);
    }
    // Draws four vertices for each instance, without indices. The instance block takes binding 0,
    // the same one that Vertices uses, so an indexed draw after this needs Vertices again.
    void Instanced(const te3d::GpuBlock& instances, uint32_t count) const
    {
        if (!Active() || !instances.buffer || count == 0) return;
        const VkDeviceSize offset = 0;
        tgl::Vk().vkCmdBindVertexBuffers(commands, 0, 1, &instances.buffer, &offset);
        tgl::Vk().vkCmdDraw(commands, 4, count, 0, 0);
    }
    // The mask is dynamic state that holds until it is set again, so a part that should write no
    // stencil bits must set 0 itself.
    void StencilWrite(uint32_t mask) const
    {
        if (Active()) tgl::Vk().vkCmdSetStencilWriteMask(commands, VK_STENCIL_FACE_FRONT_AND_BACK, mask);
    }
    void StencilCompare(uint32_t mask) const
    {
        if (Active()) tgl::Vk().vkCmdSetStencilCompareMask(commands, VK_STENCIL_FACE_FRONT_AND_BACK, mask);
    }
    // Binds the set at index 3 of the pipeline layout. A null set is skipped, which leaves
    // whatever was bound there before.
    void TextureSet(VkDescriptorSet set) const
    {
        if (Active() && set != VK_NULL_HANDLE)
            tgl::Vk().vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 3, 1, &set, 0,
                                              nullptr);
    }

private:
    VkCommandBuffer commands;
    VkPipelineLayout layout;
};

// Gives the count that the draws use: indices for an index block, instances for an edge block.
uint32_t Count(const te3d::GpuBlock& block)
{
    return BlockElementCount(block.byteSize, block.elementSize, block.usedCount);
}

ColourPush Colour(const float rgb[3], float alpha, float depthBias)
{
    return {{rgb[0], rgb[1], rgb[2], alpha}, depthBias};
}

// Narrows to float as the last step, so that callers can do the placement arithmetic in double
// first.
tvect::V3f ToFloat(const tvect::V3<double>& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// The vector along the normal with the length; none for a normal without length.
tvect::V3<double> Scaled(const tvect::V3<float>& normal, float length)
{
    // Each product is widened to double before it is formed, so the square of a very large or very
    // small float component neither overflows nor vanishes.
    const double norm =
        std::sqrt(double{normal.x} * normal.x + double{normal.y} * normal.y + double{normal.z} * normal.z);
    // Written as a negation so that a norm that is not a number is caught together with zero. The
    // caller then gets a zero vector and not a division by zero.
    if (!(norm > 0.0)) return {};
    // The normal need not be of unit length: for (0, 0, 2) and length 5 the norm is 2, k is 2.5
    // and the result is (0, 0, 5).
    const double k = length / norm;
    return {normal.x * k, normal.y * k, normal.z * k};
}

// A corner's normal: the set's normal map, or its polygon's normal without one.
tvect::V3<float> CornerNormalOf(t3d::MeshData& data, t3d::MeshPolygon& polygon, uint32_t corner)
{
    if (data.normalMap && corner < data.normalMap->values.size()) return data.normalMap->values[corner];
    if (!polygon.HasNormal()) data.ComputePolygonNormal(polygon);
    return polygon.normal;
}

}  // namespace

// Chooses by the registry's pass. Without a view or a display set there is nothing to record, and
// the methods called from here rely on this test: they dereference both without checking again.
void Widget_Mesh::Draw()
{
    TVView* view = View();
    if (!view || !displaySet) return;
    // During picking only the solid pass draws. The other modes must record nothing, or their
    // output would mix with the ids.
    if (registry->pickingPass) {
        if (registry->mode == kPassSolid) DrawPicking();
        return;
    }
    switch (registry->mode) {
    case kPassSolid: DrawSolidParts(opaqueParts); break;
    case kPassTransparent: DrawSolidParts(transparentParts); break;
    case kPassWire: DrawWire(); break;
    case kPassEdges: DrawEdges(); break;
    case kPassEdgesOnTop: DrawOutline(); break;
    case kPassPoints: DrawPoints(); break;
    case kPassGuides3D: DrawGuides(); break;
    default: break;
    }
}

// Writes ids for all parts, opaque and transparent alike. The parts share one vertex block and one
// start id, so an id names a display vertex and not a part. HoveredPolygon turns it back by
// subtracting the same firstId.
void Widget_Mesh::DrawPicking()
{
    const Recorder record(*View());
    const TransformPush transform = TransformPush::Of(FloatPlacement());
    record.Push(VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof transform, &transform);
    record.Vertices(displaySet->vertexBlock);
    const uint32_t startVertId = firstId;
    record.Push(VK_SHADER_STAGE_VERTEX_BIT, kStartVertIdOffset, sizeof startVertId, &startVertId);
    for (const te3d::PartBuffers& part : displaySet->parts)
        record.Indexed(part.triangleIndices, 0, Count(part.triangleIndices));
}

// Serves both the solid and the transparent pass; only the list of part numbers differs. Transform
// and vertex block are recorded once, then each part sets its own stencil mask, material push and
// texture set before its draw.
void Widget_Mesh::DrawSolidParts(const std::vector<uint32_t>& list)
{
    TVView& view = *View();
    // The default object is a temporary, so both arms of the choice yield a value and the
    // reference keeps that value alive until the method ends. With a mode set, it is a copy of it.
    const ViewDisplayMode& mode = view.frameDisplayMode ? *view.frameDisplayMode : ViewDisplayMode{};
    const Recorder record(view);
    const TransformPush transform = TransformPush::Of(FloatPlacement());
    record.Push(VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof transform, &transform);
    record.Vertices(displaySet->vertexBlock);

    // Elements can be hovered only in a placement that is already selected, the same condition
    // under which OnClick selects elements.
    const bool elementHover = frameSelectionMode >= 2 && locator->IsSelected() && mode.showElementHover;
    const uint32_t base = SolidBaseFlags(frameSelectionMode, isSelected, isSelectedByAncestor, isHovered, elementHover);
    // Hover wins over selection when both hold. DrawOutline makes its choice in the same order, so
    // the mask it compares matches the one written here.
    const uint32_t baseMask = isHovered ? kStencilHovered : (isSelected ? kStencilSelected : 0u);
    tgl::Widget* hoveredWidget = registry->GetHoveredWidget();
    const te3d::Material* hoveredMaterial = hoveredWidget ? hoveredWidget->HoveredMaterial() : nullptr;
    te3d::Scene* scene = static_cast<te3d::Scene*>(view.Device().activeScene.activeScene);
    const bool resetPending = view.device->gpu.changeFlags != 0;

    for (const uint32_t i : list) {
        te3d::Material* material = PartMaterial(i);
        if (material && mode.solidVariant == 1 && material->mode2D == 4) continue;  // "noFill" on the floor
        int32_t matIndex = -1;
        // An invisible material keeps matIndex at -1, which also switches off its texture below.
        // The part itself is still drawn.
        if (material && material->IsVisible()) {
            // A negative gpuIndex means the material is not on the device yet, so it is uploaded
            // at its first draw. Without a scene it stays negative and the part is drawn as one
            // without a material.
            if (material->gpuIndex < 0 && scene) material->UploadToDevice(*scene);
            matIndex = material->gpuIndex;
        }
        int32_t textureSlot = -1;
        bool oneChannel = false;
        te3d::Texture* texture = material ? static_cast<te3d::Texture*>(material->GetTexture(true)) : nullptr;
        if (matIndex >= 0 && texture) {
            // Texture slots are acquired the same way, at first use. The slot may remain negative,
            // which the tests below take as no texture.
            if (texture->deviceHandle.index < 0 && scene) texture->AcquireDeviceSlot(*scene);
            textureSlot = texture->deviceHandle.index;
            oneChannel = texture->image && texture->image->channels == 1;
        }
        // Both start from the widget's values for each part, so that a choice made for one part
        // does not carry over to the next.
        uint32_t flags = base;
        uint32_t mask = baseMask;
        // In mode 1 materials are picked, not whole items, so the widget's flags and mask are
        // replaced part by part. On a hovered and selected item, the part with the hovered
        // material gets the hover flag and mask, another part with a selected material gets no
        // flag but the selection mask, and the rest get 0 for both.
        if (frameSelectionMode == 1 && (isSelected || isHovered)) {
            const bool h = material == hoveredMaterial && isHovered;
            const bool s = material && material->IsSelected() && isSelected;
            flags = h ? kMaterialHovered : 0u;
            mask = h ? kStencilHovered : (s ? kStencilSelected : 0u);
        }
        // These flags are added after the mode 1 choice, because that choice assigns flags anew
        // and would drop them.
        if (!mesh->hideBackFaces) flags |= kMaterialDoubleSided;
        if (textureSlot >= 0) flags |= kMaterialTextured;
        if (textureSlot >= 0 && oneChannel) flags |= kMaterialOneChannelTexture;
        record.StencilWrite(mask);
        // The push holds an unsigned index, so -1 cannot be passed on and 0 goes in its place.
        const MaterialInfoPush info{flags, matIndex >= 0 ? static_cast<uint32_t>(matIndex) : 0u};
        record.Push(VK_SHADER_STAGE_FRAGMENT_BIT, kMaterialInfoOffset, sizeof info, &info);
        if (!view.materialImageSets.empty() && !view.materialImageSets[0].empty()) {
            const std::vector<VkDescriptorSet>& sets = view.materialImageSets[0];
            // A slot is used only if it has a set in the list and no device change is pending;
            // otherwise set 0 is bound. With five sets, slot 3 takes sets[3] and slot 7 takes
            // sets[0]. Binding a set in either case keeps the previous part's texture from staying
            // bound.
            const bool useSlot = textureSlot >= 0 && !resetPending && static_cast<size_t>(textureSlot) < sets.size();
            record.TextureSet(sets[useSlot ? static_cast<size_t>(textureSlot) : 0]);
        }
        // Part numbers in the list are checked against the display set, as a number past its end
        // has no index block to draw.
        if (i < displaySet->parts.size()) {
            const te3d::GpuBlock& indices = displaySet->parts[i].triangleIndices;
            record.Indexed(indices, 0, Count(indices));
        }
    }
    // Runs once after the parts and only for the widget under the cursor. The element hover flag
    // in base already implies a selected placement and an element mode.
    if (hoveredWidget == this && mode.showHover && frameSelectionMode > 1 && (base & kMaterialElementHover) &&
        registry->HoveredPolygon() != kNoElement)
        ListHoveredElement();
}

// Appends the hovered vertex, edge or polygon to the view's elementOverlay in world coordinates.
// Entries go in by threes whatever the element is: a vertex fills one corner and an edge two, the
// remaining corners being the placed zero point, and a polygon gives three for each of its
// triangles.
void Widget_Mesh::ListHoveredElement()
{
    TVView& view = *View();
    const t3d::MeshData& data = displaySet->data;
    const tvect::Transformf placement = FloatPlacement();
    // A missing position map or a vertex out of range gives the zero point, so the number of
    // entries stays a multiple of three.
    auto position = [&](uint32_t vertex) -> tvect::V3<float> {
        if (!data.positionMap || vertex >= data.positionMap->values.size()) return {};
        const tvect::V3<double>& p = data.positionMap->values[vertex];
        return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    };
    auto add = [&](const tvect::V3<float> corners[3]) {
        for (int k = 0; k < 3; ++k) {
            const tvect::V3<float> world = placement.Apply(corners[k]);
            // The fourth component carries the overlay size, scaled with the user interface.
            view.elementOverlay.push_back({world.x, world.y, world.z, kElementOverlaySize * view.uiScale});
        }
    };
    if (frameSelectionMode == 2) {
        const uint32_t vertex = registry->HoveredVertex();
        if (vertex == kNoElement) return;
        const tvect::V3<float> corners[3] = {position(vertex), {}, {}};
        add(corners);
    } else if (frameSelectionMode == 3) {
        const uint32_t edge = registry->HoveredEdge();
        // Also covers kNoElement as long as that value lies past the end of the edges.
        if (edge >= data.edges.size()) return;
        const tvect::V3<float> corners[3] = {position(data.edges[edge].from), position(data.edges[edge].to), {}};
        add(corners);
    } else if (frameSelectionMode == 4) {
        const uint32_t p = registry->HoveredPolygon();
        if (p >= data.polygons.size()) return;
        const t3d::MeshPolygon& polygon = data.polygons[p];
        std::vector<uint32_t> triangles;
        // Goes through displaySet again because the triangulation takes a polygon it may change,
        // while the references above are const.
        displaySet->data.TriangulatePolygon(displaySet->data.polygons[p], kElementTriangulationTolerance, triangles);
        // Stepping by three with t + 2 in the test ignores an incomplete triple at the end and
        // does nothing for an empty list.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            tvect::V3<float> corners[3];
            for (int c = 0; c < 3; ++c) {
                // The triangle entries count from the polygon's own first corner: with first 12,
                // an entry of 2 means corner 14 of the mesh.
                const uint32_t corner = polygon.first + triangles[t + c];
                corners[c] = corner < data.corners.size() ? position(data.CornerVertex(data.corners[corner]))
                                                          : tvect::V3<float>{};
            }
            add(corners);
        }
    }
}

// Draws edges as index pairs from a single block that holds three counted groups in a row,
// followed by whatever is left. Each range gets its own colour push, as the groups differ in
// colour and depth bias.
void Widget_Mesh::DrawWire()
{
    TVView& view = *View();
    te3d::DisplayBufferSet& set = *displaySet;
    // Must come before the group counts and the block size are read below, since the build fills
    // them. It happens at the first draw and whenever a selection of edges has set rebuildEdges.
    if (!set.edgeIndexBlock.buffer || set.rebuildEdges) te3d::Mesh::BuildEdgeIndexBuffer(view.device->gpu, set);
    const Recorder record(view);
    const TransformPush transform = TransformPush::Of(FloatPlacement());
    record.Push(VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof transform, &transform);
    record.Vertices(set.vertexBlock);

    const ViewEditorSettings& editor = EditorViewSettings();
    // In element modes the placement's own selection counts: isSelected is kept for items.
    const bool selected = frameSelectionMode >= 2 ? locator->IsSelected() : isSelected && locator->IsSelected();
    const WireLook look = ChooseWireLook(glDisplay, frameSelectionMode, IsHovered(), selected, editor);
    const bool acEdges = view.page && view.page->showACEdges;
    const float* contour = view.contourColour;
    const uint32_t a = set.edgeGroupCounts[0], b = set.edgeGroupCounts[1], c = set.edgeGroupCounts[2];
    const uint32_t total = Count(set.edgeIndexBlock);
    // Pushes the colour ahead of each range. The vertex block bound above stays valid for all of
    // them.
    auto draw = [&](const ColourPush& colour, uint32_t first, uint32_t count) {
        record.Push(VK_SHADER_STAGE_FRAGMENT_BIT, kWireColourOffset, sizeof colour, &colour);
        record.Indexed(set.edgeIndexBlock, first, count);
    };
    const ColourPush plain{{look.colour[0], look.colour[1], look.colour[2], look.colour[3]}, look.depthBias};
    // Same colour as plain with twice the bias, which the later groups use in place of the plain
    // one.
    const ColourPush twice{plain.colour[0], plain.colour[1], plain.colour[2], plain.colour[3], 2.0f * look.depthBias};
    const ColourPush selection = Colour(editor.colorOfSelection, 0.8f, 2.0f * look.depthBias);
    const ColourPush contourPush = Colour(contour, 0.8f, 2.0f * look.depthBias);
    // The first group is left out when glDisplay is 0, except in the element modes. The counts are
    // edges and each edge takes two indices: with a = 10, b = 4 and c = 3 the ranges are 0 to 19,
    // 20 to 27 and 28 to 33.
    if ((glDisplay != 0 || frameSelectionMode >= 2) && a > 0) draw(plain, 0, 2 * a);
    // Mode 3 selects edges, and there the second group is shown in the selection colour.
    if (b > 0) draw(frameSelectionMode == 3 ? selection : plain, 2 * a, 2 * b);
    if (c > 0) draw(acEdges ? contourPush : twice, 2 * (a + b), 2 * c);
    const uint32_t grouped = 2 * (a + b + c);
    // The comparison comes first because the subtraction is unsigned and would wrap if the block
    // were shorter than its groups. Clearing the lowest bit keeps whole pairs. With 40 indices and
    // 34 of them grouped, rest is 6 and drawing starts at 34.
    const uint32_t rest = total > grouped ? (total - grouped) & ~1u : 0u;
    if (rest >= 2) draw(frameSelectionMode == 3 ? selection : (acEdges ? contourPush : twice), total - rest, rest);
}

// Draws each part's edges as instances and numbers them through passState, which runs on from
// widget to widget within the pass. Each part pushes the id of its first edge.
void Widget_Mesh::DrawEdges()
{
    TVView& view = *View();
    te3d::DisplayBufferSet& set = *displaySet;
    if (registry->passState == 0) registry->passState = 1;  // id 0 names no edge
    // Looking at the first part is enough to decide, because the build is given the whole set.
    if (!set.parts.empty() && (!set.parts[0].edgeInstances.buffer || set.rebuildEdges))
        mesh->BuildEdgeInstanceBuffer(view.device->gpu, set);
    const Recorder record(view);
    // A pen the host cannot read keeps the colour of the part before.
    ColourPush colour{{0.0f, 0.0f, 0.0f, 1.0f}, kEdgeDepthBias};
    for (uint32_t i = 0; i < set.parts.size(); ++i) {
        const te3d::GpuBlock& instances = set.parts[i].edgeInstances;
        const uint32_t n = Count(instances);
        const int16_t pen = PartPen(PartMaterial(i));
        // Pen 0 means that the part's edges are not drawn.
        if (pen != 0) {
            GetPenColor(pen, colour.colour);
            // Built anew for each part because passState, the start id in it, has moved on since
            // the last one.
            const EdgeVertexPush vertex = EdgeVertexPush::Of(FloatPlacement(), kEdgeThickness, registry->passState);
            record.Push(VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof vertex, &vertex);
            record.Push(VK_SHADER_STAGE_FRAGMENT_BIT, kEdgeColourOffset, sizeof colour, &colour);
            record.Instanced(instances, n);
        }
        // Advances for undrawn parts as well, so the ids do not depend on the pens. Starting at 1,
        // parts with 5 and 3 edges begin at 1 and 6, and the next widget begins at 9.
        registry->passState += n;
    }
}

// Redraws the edge instances with the outline thickness for hovered and selected parts, held
// against the stencil masks that DrawSolidParts wrote. It therefore needs the solid parts recorded
// first.
void Widget_Mesh::DrawOutline()
{
    TVView& view = *View();
    te3d::DisplayBufferSet& set = *displaySet;
    // Repeats the check of DrawEdges, since the outline can be wanted when that pass has not built
    // the instances.
    if (!set.parts.empty() && (!set.parts[0].edgeInstances.buffer || set.rebuildEdges))
        mesh->BuildEdgeInstanceBuffer(view.device->gpu, set);
    const Recorder record(view);
    // Reads passState without advancing it: the outline gives out no ids of its own.
    const EdgeVertexPush vertex = EdgeVertexPush::Of(FloatPlacement(), kOutlineThickness, registry->passState);
    record.Push(VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof vertex, &vertex);
    const ViewEditorSettings& editor = EditorViewSettings();
    tgl::Widget* hoveredWidget = registry->GetHoveredWidget();
    const te3d::Material* hoveredMaterial = hoveredWidget ? hoveredWidget->HoveredMaterial() : nullptr;
    bool sel = isSelected, hov = isHovered;
    for (uint32_t i = 0; i < set.parts.size(); ++i) {
        const te3d::Material* material = PartMaterial(i);
        // In mode 1 the state comes from the part's material, so only the parts with that material
        // get an outline and not the whole item.
        if (frameSelectionMode == 1 && material) {
            sel = material->IsSelected() && isSelected;
            if (isHovered) hov = material == hoveredMaterial;
        }
        if (!sel && !hov) continue;
        // Hover is tested first here and for the colour below, matching the mask the solid pass
        // wrote for a part that is both.
        record.StencilCompare(hov ? kStencilHovered : kStencilSelected);
        const ColourPush colour = Colour(hov ? editor.colorOfHighlight : editor.colorOfSelection, 1.0f, kEdgeDepthBias);
        record.Push(VK_SHADER_STAGE_FRAGMENT_BIT, kEdgeColourOffset, sizeof colour, &colour);
        record.Instanced(set.parts[i].edgeInstances, Count(set.parts[i].edgeInstances));
    }
}

// The index block keeps the selected points at its end, so two draws with different colours cover
// all points without sorting here.
void Widget_Mesh::DrawPoints()
{
    TVView& view = *View();
    te3d::DisplayBufferSet& set = *displaySet;
    // Comes before the counts are read, because a build renews both the block and
    // selectedPointCount.
    if (!set.pointIndexBlock.buffer || set.rebuildPoints) te3d::Mesh::BuildPointIndexBuffer(view.device->gpu, set);
    const Recorder record(view);
    const PointVertexPush vertex = PointVertexPush::Of(FloatPlacement(), PointSize(view.uiScale));
    const PointColourPush unselected{{0.9f, 0.0f, 0.9f, 1.0f}, {0.7f, 0.0f, 0.7f, 1.0f}};
    const float* s = EditorViewSettings().colorOfSelection;
    // The second colour is the first at 70 percent: a selection colour of 1, 0.5, 0 gives 0.7,
    // 0.35, 0.
    const PointColourPush selected{{s[0], s[1], s[2], 1.0f}, {0.7f * s[0], 0.7f * s[1], 0.7f * s[2], 1.0f}};
    const uint32_t n = Count(set.pointIndexBlock);
    // Limits the selected count to the points in the block, as n - chosen is unsigned and would
    // wrap. With 20 points and 3 selected, 17 are drawn from 0 and 3 from 17.
    const uint32_t chosen = std::min(set.selectedPointCount, n);
    record.Push(VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof vertex, &vertex);
    record.Push(VK_SHADER_STAGE_FRAGMENT_BIT, kPointColourOffset, sizeof unselected, &unselected);
    record.Vertices(set.vertexBlock);
    record.Indexed(set.pointIndexBlock, 0, n - chosen);
    record.Push(VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof vertex, &vertex);
    record.Push(VK_SHADER_STAGE_FRAGMENT_BIT, kPointColourOffset, sizeof selected, &selected);
    record.Indexed(set.pointIndexBlock, n - chosen, chosen);
}

// Guides go through the device's painter and not through Recorder, so they depend on the painter's
// state and not on push constants.
void Widget_Mesh::DrawGuides()
{
    TVulkan& painter = View()->Device();
    if (mesh->showBoundingBox) DrawBoundingBox(painter);
    if (mesh->showNormals_pvs || mesh->showNormals_faces) DrawNormals(painter);
}

// The painter is shared, so its transform and stroke colour are saved and put back. An empty box
// returns before either is touched.
void Widget_Mesh::DrawBoundingBox(TVulkan& painter)
{
    t3d::Box box;
    if (!mesh->GetBounds(box) || box.IsEmpty()) return;
    const tvect::Transformf savedTransform = painter.transform3D;
    const tvect::V4<float> savedColour = painter.strokeColor;
    // The bounds are in the mesh's own coordinates. With the placement as transform, the box turns
    // with the mesh and is not aligned to the world axes.
    painter.transform3D = FloatPlacement();
    const ViewEditorSettings& editor = EditorViewSettings();
    const float* rgb = locator->IsSelected() ? editor.colorOfSelection : editor.colorOfWire;
    painter.strokeColor = {rgb[0], rgb[1], rgb[2], 0.5f};
    const float corners[6] = {static_cast<float>(box.min.x), static_cast<float>(box.min.y),
                              static_cast<float>(box.min.z), static_cast<float>(box.max.x),
                              static_cast<float>(box.max.y), static_cast<float>(box.max.z)};
    painter.DrawBoxOutline(corners);
    painter.transform3D = savedTransform;
    painter.strokeColor = savedColour;
}

// Draws lines from the corners and from the polygon centres. The ends are already in world
// coordinates, so unlike the bounding box the painter's transform is not set here.
void Widget_Mesh::DrawNormals(TVulkan& painter)
{
    t3d::MeshData& data = displaySet->data;
    if (!data.positionMap) return;
    const tvect::Transform<double> world = locator->WorldMatrix();
    const float size = mesh->showNormals_size;
    // From a point of the mesh along a normal of the given length, in world coordinates.
    auto line = [&](const tvect::V3<double>& from, const tvect::V3<float>& normal) {
        const tvect::V3<double> along = Scaled(normal, size);
        painter.DrawLineProjected(ToFloat(world.Apply(from)), ToFloat(world.Apply(from + along)));
    };
    const tvect::V4<float> savedColour = painter.strokeColor;
    const float savedWidth = painter.lineWidth;
    if (mesh->showNormals_pvs) {
        painter.strokeColor = {1.0f, 0.3529412f, 0.0f, 0.85f};
        for (t3d::MeshPolygon& polygon : data.polygons)
            for (uint32_t k = 0; k < polygon.count; ++k) {
                const uint32_t corner = polygon.first + k;
                // Corner numbers only rise within a polygon, so after one past the end the rest
                // are past it too. A bad vertex number below says nothing about the next corner,
                // hence continue there.
                if (corner >= data.corners.size()) break;
                const uint32_t vertex = data.CornerVertex(data.corners[corner]);
                if (vertex >= data.positionMap->values.size()) continue;
                line(data.positionMap->values[vertex], CornerNormalOf(data, polygon, corner));
            }
    }
    if (mesh->showNormals_faces) {
        painter.strokeColor = {0.3529412f, 1.0f, 0.0f, 0.85f};
        // Set after the corner normals are drawn, so that those keep the width the painter came
        // with.
        painter.lineWidth = 2.0f;
        for (t3d::MeshPolygon& polygon : data.polygons) {
            if (!polygon.HasNormal()) data.ComputePolygonNormal(polygon);
            line(PolygonCentroid(data, polygon), polygon.normal);
        }
    }
    painter.strokeColor = savedColour;
    painter.lineWidth = savedWidth;
}

// Returns the centre of area in mesh coordinates, computing the polygon's normal first if it is
// missing because the areas are signed against it. Corners without a usable position are left out.
tvect::V3<double> PolygonCentroid(t3d::MeshData& data, t3d::MeshPolygon& polygon)
{
    if (!polygon.HasNormal()) data.ComputePolygonNormal(polygon);
    std::vector<tvect::V3<double>> points;
    for (uint32_t k = 0; k < polygon.count && polygon.first + k < data.corners.size(); ++k) {
        const uint32_t vertex = data.CornerVertex(data.corners[polygon.first + k]);
        if (data.positionMap && vertex < data.positionMap->values.size())
            points.push_back(data.positionMap->values[vertex]);
    }
    // With no usable point the origin is returned, and the mean at the end never divides by zero.
    if (points.empty()) return {};
    // The fan's triangles weighed by their area signed against the normal, so that a fan
    // whose triangles face away still gives the right centre.
    const tvect::V3<double> n{polygon.normal.x, polygon.normal.y, polygon.normal.z};
    tvect::V3<double> sum, plain;
    double total = 0.0;
    // Fans out from the first point. For the square (0,0), (2,0), (2,2), (0,2) both triangles have
    // area 2, the weighted sum is (4,4) and the total 4, which gives (1,1).
    for (size_t k = 2; k < points.size(); ++k) {
        const tvect::V3<double> cross = (points[k - 1] - points[0]).Cross(points[k] - points[0]);
        // The length of the normal does not matter, since it scales the sum and the total alike
        // and cancels in the division.
        const double area = (cross.x * n.x + cross.y * n.y + cross.z * n.z) / 2.0;
        sum = sum + (points[0] + points[k - 1] + points[k]) * (area / 3.0);
        total += area;
    }
    // A total of zero comes from fewer than three points, from points on one line or from a zero
    // normal. The plain mean of the points is then the answer.
    if (total != 0.0) return sum * (1.0 / total);
    for (const tvect::V3<double>& p : points) plain = plain + p;
    return plain * (1.0 / static_cast<double>(points.size()));
}

}  // namespace tegl

// The schema graph's registration: the root boxes laid out in columns, and the links
// between the markers on screen.
#include "t3d/Scene.h"
#include "t3d/Schema.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/SchemaWidget.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Places a box for each root item in columns and joins input markers to output markers with lines.
// Registration takes the roots from the scene, adds their boxes one after another and reads each
// box's rect to place the next, so adding a box has to give it its size at once. Links are worked
// out last, from the markers those boxes hold, and reuse the widgets of earlier frames.
constexpr tvect::V2f kFirstBox{50.0f, 50.0f};
constexpr float kBoxGap = 2.0f;
constexpr float kColumnGap = 5.0f;

}  // namespace

t3d::Schema* FindSchemaComponent(const t3d::Item& item)
{
    for (size_t i = 0; i < item.ComponentCount(); ++i) {
        t3d::Item* component = item.Component(i);
        if (t3d::Item::IsKind(t3d::Schema::StaticClassInfo(), component)) return static_cast<t3d::Schema*>(component);
    }
    return nullptr;
}

float SchemaTextWidth(TVulkan& device, const std::string& text)
{
    return device.currentAtlas ? GlyphRunWidth(*device.currentAtlas, text, device.textFace) : 0.0f;
}

void Widget_Schema::Register()
{
    TVView* view = OverlayViewOf(*this);
    if (!view || !OverlaysShown(*view)) return;
    t3d::Scene* scene = view->Device().activeScene.activeScene;
    if (!scene) return;
    std::vector<t3d::Item*> roots;
    if (scene->IsSelected())
        roots.push_back(scene);
    else
        t3d::Schema::CollectItems(scene, roots, false);
    ResizeWidgetList(items, roots.size());

    tvect::V2f cursor = kFirstBox;
    float rightmost = 0.0f;
    const float viewHeight = view->logicalHeight;
    for (size_t k = 0; k < roots.size(); ++k) {
        Widget_SchemaItem& box = *items[k];
        box.item = roots[k];
        box.layoutPos = cursor;
        registry->Add(box);
        // A box placed by the user keeps the column as it was.
        if (FindSchemaComponent(*box.item)) continue;
        // After a box from y 50 to y 80 the next one starts at 82.
        cursor.y += box.rect[3] - box.rect[1] + kBoxGap;
        rightmost = std::max(rightmost, box.rect[2]);
        // The box that crosses the lower edge stays in its column and only the next one moves. In
        // a view 600 high, a cursor at 610 goes back to y 50, 5 units right of the rightmost box
        // so far.
        if (cursor.y > viewHeight) cursor = {rightmost + kColumnGap, kFirstBox.y};
    }

    linkCount = 0;
    // A link may end in a box of a later root, so the boxes need their markers and anchors before
    // the first link is built.
    for (size_t k = 0; k < roots.size(); ++k) BuildLinks(*items[k]);
    for (size_t k = 0; k < linkCount; ++k) registry->Add(*links[k]);
}

void Widget_Schema::BuildLinks(Widget_SchemaItem& box)
{
    for (const std::unique_ptr<Widget_SchemaItem_inOut>& input : box.inputs) {
        if (!input->slot || input->slot->ComponentCount() == 0) continue;
        // Only the first link of a source slot is drawn.
        const t3d::Item* target = input->slot->Component(0);
        Widget_SchemaItem_inOut* found = nullptr;
        for (const std::unique_ptr<Widget_SchemaItem>& root : items)
            if ((found = Widget_SchemaItem::FindOutput(*root, target))) break;
        if (!found) continue;
        if (linkCount == links.size()) links.push_back(std::make_unique<Widget_SchemaLink>());
        Widget_SchemaLink& link = *links[linkCount++];
        link.from = input->anchor;
        link.to = found->anchor;
    }
    for (const std::unique_ptr<Widget_SchemaItem>& child : box.children) BuildLinks(*child);
}

}  // namespace tegl

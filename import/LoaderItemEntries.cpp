// Entries 0 to 22 of the callback table: items, their creation, links, placement,
// materials, cameras and texture placements.
#include <cstring>

#include "import/LoaderCallbackTable.h"
#include "libpart/te3d/Mesh.h"
#include "t3d/Camera.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Registration.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"
#include "tclass/MemberOffset.h"

namespace {

using t3d::Item;
using t3d::ItemX;

// The material's values from diffuse to transparentFactor lie back to back: the block
// that SetMaterialValues copies.
static_assert(TCLASS_OFFSET(t3d::Material, transparentFactor) - TCLASS_OFFSET(t3d::Material, diffuse) == 72);

// Implements the item callbacks through which a plug-in builds and reads the scene without knowing
// the program's classes. FillItemEntries stores their addresses in the table, and they keep no
// state of their own. Strings and matrices are constructed in raw memory that the caller supplies,
// and item pointers are written through a result pointer. Lists are read in two steps, first the
// count and then the fill. Apart from the owner check in NewItem, items are downcast unchecked, so
// the caller must pass the kind that each function expects.
std::string* ItemId(std::string* result, Item* item) { return new (result) std::string(item->GetId()); }
std::string* ItemName(std::string* result, Item* item) { return new (result) std::string(item->GetName()); }
void SetItemVisible(Item* item, bool visible) { item->SetVisible(visible); }
bool IsItemVisible(Item* item) { return item->IsVisible(); }

// Made through the class record, so a replacing class is made instead; appended to the
// owner's components; then owner, id and name, in that order.
template <class X>
Item** NewItem(Item** result, Item* owner, const std::string* id, const std::string* name)
{
    *result = nullptr;
    // The cast yields null both for a null owner and for one that is no ItemX. In either case
    // nothing is created and the caller finds null in its result.
    auto* holder = dynamic_cast<ItemX*>(owner);
    if (!holder) return result;
    X* made = t3d::CreateThroughRegistry<X>(X::StaticClassInfo());
    // When creation fails the owner is still untouched, because attaching comes only afterwards.
    if (!made) return result;
    holder->AddComponent(made);
    made->SetOwner(holder);
    // A null id or name becomes an empty text, so both are optional here.
    made->SetId(id ? *id : std::string());
    made->SetName(name ? *name : std::string());
    *result = made;
    return result;
}

// A null or empty path gives null and leaves the scene alone. With a path, id and name are
// dereferenced, so unlike in NewItem neither may be null.
Item** FindOrAddTexture(Item** result, Item* scene, const std::string* id, const std::string* name,
                        const std::string* path)
{
    auto* holder = static_cast<ItemX*>(scene);
    *result = path && !path->empty() ? holder->FindOrAddTexture(*id, *name, *path) : nullptr;
    return result;
}

void AttachGeometry(Item* locator, Item* geometry)
{
    auto* holder = static_cast<ItemX*>(locator);
    // The slot is added only if the locator has none yet, so a second geometry goes to the
    // existing slot. GeometryCount and GetGeometries look up the same slot name.
    if (!holder->FindDestSlot("Geometry")) holder->AddDestSlot("Geometry");
    ItemX::LinkSlots(holder, "Locator", static_cast<ItemX*>(geometry), "Geometry");
}

void LinkChild(Item* parent, Item* child)
{
    auto* parentX = static_cast<ItemX*>(parent);
    auto* childX = static_cast<ItemX*>(child);
    t3d::SrcSlot* parentSlot = childX->FindSrcSlot("parent");
    // Both ends are checked before the old link is cut, so a child that cannot be linked stays
    // under its present parent.
    if (!parentX->FindDestSlot("children") || !parentSlot) return;
    // Emptying the child's slot first detaches it from its former parent, so that it moves instead
    // of being linked twice.
    parentSlot->RemoveComponents(true, 0);
    // The slot names are crossed: "parent" is the child's source slot and "children" the parent's
    // destination slot, though each stands beside the other item.
    ItemX::LinkSlots(parentX, "parent", childX, "children");
}

// Splits the matrix into position, rotation and scale and writes them to the item's first
// Transform component. An item without one is left unchanged.
void SetTransform(Item* item, const LoaderTransform* transform, int16_t rotationOrder)
{
    for (size_t i = 0; i < item->ComponentCount(); ++i) {
        Item* component = item->Component(i);
        // The kind test has to come first, since the static_cast below checks nothing.
        if (!Item::IsKind(t3d::Transform::StaticClassInfo(), component)) continue;
        auto* target = static_cast<t3d::Transform*>(component);
        const auto placement = tvect::Placement<double>::FromTransform(*transform, rotationOrder);
        target->position = placement.position;
        target->rotation = placement.rotation;
        target->scale = placement.scale;
        // The angles hold only for the order they were decomposed for.
        target->rotationOrder = rotationOrder;
        return;
    }
}

// The result is constructed in place, so it must point to memory of sufficient size and alignment
// that holds no live object.
LoaderTransform* LocalMatrix(LoaderTransform* result, Item* locator)
{
    return new (result) LoaderTransform(static_cast<t3d::Locator*>(locator)->LocalMatrix());
}

LoaderTransform* WorldMatrix(LoaderTransform* result, Item* locator)
{
    return new (result) LoaderTransform(static_cast<t3d::Locator*>(locator)->WorldMatrix());
}

uint64_t GeometryCount(Item* item) { return static_cast<ItemX*>(item)->GetLinkedGeometries("Geometry").size(); }

// Writes one pointer per linked geometry, with neither a length check nor a closing null. The
// array needs room for GeometryCount pointers, and the links must not change between the two
// calls.
void GetGeometries(Item* item, Item** array)
{
    for (t3d::Geometry* geometry : static_cast<ItemX*>(item)->GetLinkedGeometries("Geometry")) *array++ = geometry;
}

uint64_t ChildCount(Item* item) { return static_cast<ItemX*>(item)->GetLinkedLocators("children").size(); }

// The same contract as GetGeometries, with ChildCount giving the size needed.
void GetChildren(Item* item, Item** array)
{
    for (t3d::Locator* child : static_cast<ItemX*>(item)->GetLinkedLocators("children")) *array++ = child;
}

void SetMaterialValues(Item* material, const float* values)
{
    // The last value starts at byte 72 and takes 4 more, which makes 76 bytes or 19 floats. The
    // caller's array must hold all 19, in the order of the material's fields.
    std::memcpy(static_cast<void*>(&static_cast<t3d::Material*>(material)->diffuse), values, 76);
}

// Reads three doubles from target and stores the field of view as given, without converting its
// unit.
void SetCamera(Item* camera, float fieldOfView, const double* target)
{
    auto* view = static_cast<t3d::Camera*>(camera);
    view->FOV = fieldOfView;
    view->targetPoint = {target[0], target[1], target[2]};
}

void SetPlacementScale(Item* placement, const float* scale)
{
    static_cast<t3d::TexturePlacement*>(placement)->scale = {scale[0], scale[1]};
}

void LinkTexture(Item* placement, Item* texture)
{
    ItemX::LinkSlots(static_cast<ItemX*>(placement), "TexturePlacement", static_cast<ItemX*>(texture), "Texture");
}

}  // namespace

// Assigning by field name lets the compiler compare each function's signature with its field, so a
// mismatch stops the build. A further creatable class needs its own NewItem line here and a field
// in the table.
void FillItemEntries(LoaderCallbackTable& table)
{
    table.ItemId = &ItemId;
    table.ItemName = &ItemName;
    table.SetItemVisible = &SetItemVisible;
    table.IsItemVisible = &IsItemVisible;
    table.NewLocator = &NewItem<t3d::Locator>;
    table.NewMesh = &NewItem<t3d::Mesh>;
    table.NewCamera = &NewItem<t3d::Camera>;
    table.NewMaterial = &NewItem<t3d::Material>;
    table.FindOrAddTexture = &FindOrAddTexture;
    table.NewTexturePlacement = &NewItem<t3d::TexturePlacement>;
    table.AttachGeometry = &AttachGeometry;
    table.LinkChild = &LinkChild;
    table.SetTransform = &SetTransform;
    table.LocalMatrix = &LocalMatrix;
    table.WorldMatrix = &WorldMatrix;
    table.GeometryCount = &GeometryCount;
    table.GetGeometries = &GetGeometries;
    table.ChildCount = &ChildCount;
    table.GetChildren = &GetChildren;
    table.SetMaterialValues = &SetMaterialValues;
    table.SetCamera = &SetCamera;
    table.SetPlacementScale = &SetPlacementScale;
    table.LinkTexture = &LinkTexture;
}

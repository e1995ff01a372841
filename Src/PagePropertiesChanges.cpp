// What follows an edit on the property page: the framework has written the value into every
// bound object; the page tells the other pages (and itself) by the class that declares the
// edited member, drops what the edit made stale and rebuilds where the edit changes which
// controls apply.
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/Globals.h"
#include "Src/MeshRefresh.h"
#include "Src/PageProperties.h"
#include "import/FileImport.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "tclass/ClassDress.h"

namespace ui {

namespace {

// The class that declares the bound member; empty for an unbound control.
std::string DeclaringClass(const archiCad::ui::UIControl& control)
{
    const auto* bound = dynamic_cast<const archiCad::ui::UIBindedControl*>(&control);
    if (!bound || !bound->boundDress || !bound->boundDress->owner) return {};
    return bound->boundDress->owner->name;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

}  // namespace

void PageProperties::InvalidateMaterials()
{
    if (const tclass::ObjectList* materials = ObjectsOf(te3d::Material::StaticClassInfo()))
        for (tclass::Class* object : *materials)
            if (auto* material = dynamic_cast<te3d::Material*>(object)) material->InvalidatePreview();
}

void PageProperties::RefreshMeshes()
{
    if (const tclass::ObjectList* meshes = ObjectsOf(te3d::Mesh::StaticClassInfo()))
        for (tclass::Class* object : *meshes)
            if (auto* mesh = dynamic_cast<te3d::Mesh*>(object)) plugin::RefreshMeshInViews(*mesh);
}

void PageProperties::DispatchValueChange(archiCad::ui::UIControl& control)
{
    const std::string owner = DeclaringClass(control);
    const std::string& id = control.idName;
    if (owner == "CoordConversion") {
        Post("itemValueBasicChanged");
        if (id == "CoordConversion::orient") Post("camera_fitToAll");
    } else if (owner == "ACImportGroup" || owner == "Transform") {
        Post("itemValueBasicChanged");
    } else if (owner == "Material") {
        InvalidateMaterials();
        Post("item_material_changed");
        if (IsOneOf(id, {"Material::disableTexture", "Material::ACmaterial"})) {
            Post("itemValueBasicChanged");
        } else if (id == "Material::type") {
            // The host and internal groups swap at once.
            Rebuild(false);
            Post("itemValueBasicChanged");
        } else {
            Post("itemValueChanged");
        }
    } else if (owner == "TexturePlacement") {
        InvalidateMaterials();
        Post("item_material_changed");
        Post("itemValueChanged");
    } else if (owner == "Texture") {
        if (id == "Texture::path") SetTexturePath(false, {});
    } else if (owner == "LibraryObject") {
        if (id == "LibraryObject::saveMode") {
            UpdateSaveModeWarning();
        } else if (IsOneOf(id, {"LibraryObject::floorBorderPen", "LibraryObject::floorBackgroundFill",
                                "LibraryObject::symbolLinePen", "LibraryObject::hideEdgeLines"})) {
            Post("itemValueChanged");
        }
    } else if (owner == "Mesh") {
        if (IsOneOf(id, {"Mesh::GLDisplay", "Mesh::hideBackFaces", "Mesh::showBoundingBox"})) {
            Post("itemValueChanged");
        } else {
            RefreshMeshes();
            Post("itemValueChanged");
            if (IsOneOf(id, {"Mesh::triangulation", "Mesh::planarityLimit"})) Rebuild(false);
        }
    } else if (owner == "Base") {
        if (id == "Base::isVisible") {
            Post("itemValueBasicChanged");
        } else if (id == "Base::name") {
            // Whatever item was renamed, the scene's name becomes the part's file name.
            LibraryObjectName::Check(plugin::Globals::Instance().Document());
            Post("itemValueBasicChanged");
        }
    } else {
        Post("itemValueChanged");
    }
}

}  // namespace ui

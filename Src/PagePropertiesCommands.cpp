// The property page's buttons: the preview renewal, the defaults of new library objects,
// the mesh files, freezing the reduced geometry, the vertex commands, the modifier menu
// and the texture image. Each runs inside the page's control action, under the device
// lock; the alerts, file dialogs and menus give the lock up while they wait.
#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/Globals.h"
#include "Src/MeshRefresh.h"
#include "Src/PageProperties.h"
#include "Src/VertexCommands.h"
#include "import/SceneDocument.h"
#include "libpart/MeshTextFiles.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Locator.h"
#include "view/TVView.h"

namespace ui {

namespace {

// Groups of three parts divided by "|": a title, the extensions joined by ";", and a type tag. The
// first group offers all images at once, the later ones a single extension each, so a new format
// has to be added in both places.
constexpr const char* kTextureFilter =
    "Images|bmp;dib;rle;gif;jpg;jpeg;jpe;jfif;exif;png;tif;tiff;tga;lwi|IMG|BMP|bmp|BMP|DIB|dib|DIB|RLE|rle|RLE|GIF|"
    "gif|GIF|JPG|jpg|JPG|JPEG|jpeg|JPEG|JPE|jpe|JPE|JFIF|jfif|JFIF|EXIF|exif|EXIF|PNG|png|PNG|TIF|tif|TIF|TIFF|tiff|"
    "TIFF|TGA|tga|TGA|LWI|lwi|LWI";

archiCad::ui::UIContext& Context() { return archiCad::ui::UIContext::Get(); }

void ReportSaved(bool written)
{
    if (written)
        Context().AlertType3("Tessaline", "File saved successfully!", "", "OK");
    else
        Context().AlertType2("Tessaline", "File save failed!", "", "OK");
}

}  // namespace

void PageProperties::DispatchClick(archiCad::ui::UIControl& control)
{
    const std::string& id = control.idName;
    const auto* bound = dynamic_cast<const archiCad::ui::UIBindedControl*>(&control);
    // An unbound control fails the cast and goes on to the tests by id. For a control bound to a
    // material member the cached previews are dropped before the events go out, so that whoever
    // answers them draws from the new values.
    if (bound && bound->boundDress && bound->boundDress->owner && bound->boundDress->owner->name == "Material") {
        InvalidateMaterials();
        Post("item_material_changed");
        Post("itemValueChanged");
    } else if (id == "Texture::openImage") {
        std::string path;
        // A cancelled dialog returns false and the textures keep their image.
        if (Context().ShowOpenDialog("Open Texture file", kTextureFilter, path)) SetTexturePath(true, path);
    }

    // A separate chain, not a continuation of the one above: a click handled there is still
    // compared with these ids.
    if (id == "Mesh::freezePolyReduced") {
        FreezeGeometry();
    } else if (id == "BUTTON_update_preview_scene") {
        if (te3d::Scene* scene = plugin::Globals::Instance().Document().ActiveScene()) {
            tegl::TVView::RenderItemSnapshot(*scene, false);
            // Posted only after the snapshot is rendered, because OnMessage answers it by updating
            // the scene preview. Without an active scene neither happens.
            Post("thumbnail_preview_changed");
        }
    } else if (id == "BUTTON_defaultLibSaveMode") {
        StoreAsDefault("LibraryObject::saveMode");
    } else if (id == "BUTTON_defaultLibAuthor") {
        StoreAsDefault("LibraryObject::author");
    } else if (id == "BUTTON_defaultLibDescription") {
        StoreAsDefault("LibraryObject::description");
    } else if (id == "saveAsDObject") {
        // The developer's dump goes where the developer says, never to a fixed place.
        SaveMeshFile("Save as D object", "C header|h|TEXT", &te3d::DumpAsHeaderFile);
    } else if (id == "saveAsObj") {
        SaveMeshFile("Save as OBJ", "Wavefront OBJ|obj|OBJ", &te3d::WriteObjFile);
    } else if (id == "addMeshModifier") {
        ShowModifierMenu();
    } else if (id == "material::importToAC") {
        AskAndCreateHostMaterials();
    } else if (id == "vertex_delete") {
        CmdVertexDelete();
    } else if (id == "vertex_merge") {
        CmdVertexMerge();
    }
}

// Makes the geometry shown at the current detail level the base of every listed mesh, then
// switches off the settings that produced it.
void PageProperties::FreezeGeometry()
{
    const tclass::ObjectList* meshes = ObjectsOf(te3d::Mesh::StaticClassInfo());
    if (!meshes) return;
    // The answer is the button's number, counted from 1: only "Yes" goes on.
    if (Context().AlertType2("Tessaline - Freeze geometry",
                             "Are you sure you want to set the current geometry as the main geometry base?", "", "Yes",
                             "No") != 1)
        return;
    const int16_t level = plugin::Globals::Instance().detailLevelTS;
    for (tclass::Class* object : *meshes) {
        auto* mesh = dynamic_cast<te3d::Mesh*>(object);
        // The level indexes displayMode, so a mesh without that level is skipped: with three
        // modes, level 2 passes and level 3 does not. The negative test comes first because the
        // cast would turn -1 into a huge index.
        if (!mesh || level < 0 || static_cast<size_t>(level) >= mesh->displayMode.size()) continue;
        // Needs the level's mode and steps as they still are, so it must run before displayMode is
        // cleared on the next line.
        mesh->RebuildDisplayBuffers(mesh->data, mesh->PartMode(level), mesh->PartSteps(level));
        mesh->displayMode[level] = 0;
        // These modifiers are part of the frozen geometry now. Left on, they would act on it
        // again, and a second flip would undo the first.
        mesh->alignPolys = mesh->flipPolys = mesh->recalcNormals = false;
        // Only the value 1 is reset; any other triangulation setting is kept.
        if (mesh->triangulation == 1) mesh->triangulation = 0;
        plugin::RefreshMeshInViews(*mesh);
        Post("itemValueChanged");
    }
}

void PageProperties::StoreAsDefault(const std::string& boundName)
{
    archiCad::ui::UIBindedControl* control = FindBindedControl(boundName);
    // The control is found by its bound name, not by the button that was clicked. With no library
    // object selected its list is empty and nothing is stored.
    if (!control || !control->boundObjects || control->boundObjects->empty()) return;
    // When several library objects are selected, the first one supplies the default.
    auto* object = dynamic_cast<te3d::LibraryObject*>(control->boundObjects->front());
    if (!object) return;
    te3d::LibraryObjectDefaults& defaults = plugin::Globals::Instance().libraryDefaults;
    // Each caller passes one of these three names, so one click changes one default and leaves the
    // other two. A new default button needs its own line here, or the message below would report a
    // change that was not made.
    if (boundName == "LibraryObject::saveMode") defaults.saveMode = object->saveMode;
    if (boundName == "LibraryObject::author") defaults.author = object->author;
    if (boundName == "LibraryObject::description") defaults.description = object->description;
    Context().AlertType3("Default Changed", "The current value is the new default.", "", "OK");
}

// Shared by both mesh formats; only the title, the filter and the writer function differ.
void PageProperties::SaveMeshFile(const char* dialogTitle, const char* filter, MeshWriter write)
{
    auto* mesh = First<te3d::Mesh>(te3d::Mesh::StaticClassInfo());
    // The locator supplies the placement the writer needs. Without a mesh, or without a linked
    // locator, the method ends before any dialog opens.
    t3d::Locator* locator = mesh ? mesh->FindLinkedLocator("Locator") : nullptr;
    if (!locator) return;
    std::string path;
    // A cancelled dialog is the user's choice, not a failure.
    if (!Context().ShowSaveDialog(dialogTitle, filter, path)) return;
    // The writer's result alone decides which message appears, so a writer must return false on
    // failure.
    ReportSaved(write(*mesh, *locator, path));
}

void PageProperties::ShowModifierMenu()
{
    // The first argument of each command is its id and the second the visible text.
    archiCad::ui::MenuSet menu;
    menu.AddCommand("alignPolygons", "Align Polygons", false, true, -1);
    menu.AddCommand("flipPolygons", "Flip Polygons", false, true, -1);
    menu.AddCommand("recalcNornmals", "Recalculate Normals", false, true, -1);
    menu.AddCommand("triangulate", "Triangulate", false, true, -1);
    menu.AddCommand("polyReduction", "Poly Reduction", false, true, -1);
    // The modifiers themselves are not there yet: the choice changes nothing.
    menu.PopupAtMouse(false);
}

}  // namespace ui

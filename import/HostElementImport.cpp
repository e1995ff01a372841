// The host selection read into a scene: element locators under the import group, or the
// one placed library object, and the user's choice of where the origin lies.
#include "import/HostElementImport.h"

#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostObjects.h"
#include "Src/achost/HostText.h"
#include "foundation/Mutex.h"
#include "foundation/UserInterface.h"
#include "import/LoaderCallbackTable.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/host/ModelInterface.h"
#include "t3d/CoordConversion.h"
#include "t3d/Geometry.h"
#include "t3d/Locator.h"
#include "t3d/Registration.h"
#include "vulkan/scene/DeviceLock.h"

namespace {

// Brings the current host selection into a scene, one locator per element, and lets
// ImportHostElement3D hang the bodies below it. ImportHostElements builds the scene and its
// settings, has ImportHostSelection fill it, then names it and moves its first child to suit the
// user's choice of origin. ImportHostSelection also works on a scene that already has content,
// where it recognizes earlier imports by the element's GUID text. A single library object with a
// part name is treated separately: its locator goes directly under the scene, while other new
// locators share an import group.
bool IsLibraryObject(const API_Element& element)
{
    return element.header.typeID == API_ObjectID || element.header.typeID == API_LampID;
}

t3d::Locator* FindElementLocator(const te3d::Scene& scene, const std::string& id)
{
    for (size_t i = 0; i < scene.ComponentCount(); ++i) {
        t3d::Item* item = scene.Component(i);
        if (t3d::Item::IsKind(t3d::Locator::StaticClassInfo(), item) && item->GetId() == id)
            return static_cast<t3d::Locator*>(item);
    }
    return nullptr;
}

// An overwritten element loses the body locators and meshes of its earlier import, so
// the new bodies replace them instead of doubling them.
void RemoveEarlierBodies(te3d::Scene& scene, t3d::Locator& elementLocator)
{
    for (t3d::Locator* body : elementLocator.GetChildren()) {
        // The geometries are reached through the body locator, so they are removed before the body
        // itself is.
        for (t3d::Geometry* geometry : body->GetLinkedGeometries("Geometry")) {
            geometry->RemoveComponents(true, 0);
            scene.RemoveComponent(geometry);
        }
        body->RemoveComponents(true, 0);
        scene.RemoveComponent(body);
    }
}

void SetPlacement(t3d::Item* item, const tvect::Transformd& placement)
{
    LoaderCallbackTable::Entries().SetTransform(item, &placement, 0);
}

}  // namespace

bool ImportOptions::ReadSelection(const std::vector<API_Element>& elements)
{
    // Cleared first, so options used a second time do not stay in single-object mode. An empty
    // name is what the other functions take as the sign of a general selection.
    name.clear();
    libPartIndex = 0;
    if (elements.empty()) return false;
    if (elements.size() == 1 && IsLibraryObject(elements[0])) {
        const std::string partName = achost::ElementLibraryPartName(elements[0]);
        // A single object whose part name cannot be found is still imported, but as a general
        // selection under the import group.
        if (!partName.empty()) {
            name = partName;
            libPartIndex = elements[0].libInd;
        }
    }
    return true;
}

std::vector<API_Element> HostSelection::GetSelectedElements()
{
    std::vector<API_Element> elements;
    API_SelectionInfo info;
    std::vector<API_Guid> guids;
    if (ACAPI_Selection_Get(&info, &guids, true, true, 0) != NoError) return elements;
    for (const API_Guid& guid : guids) {
        API_Element element;
        // An element whose record cannot be read is left out, so the result may be shorter than
        // the selection.
        if (achost::GetElement(guid, element)) elements.push_back(element);
    }
    return elements;
}

bool ImportHostSelection(ImportOptions& options)
{
    constexpr tutil::AlertKind information = tutil::AlertKind::information;
    const std::vector<API_Element> elements = HostSelection::GetSelectedElements();
    if (!options.source || !options.ReadSelection(elements)) {
        tutil::ShowAlert(information, "Invalid selection", "You have to select ARCHICAD object(s) first!", "", "OK");
        return false;
    }
    te3d::Scene& scene = *options.source;
    // The scene may be the active one, which the view threads draw.
    tutil::Mutex& lock = tgl::DeviceLock();
    // Held until after the loop and released by hand. A return added in between would leave the
    // device locked.
    lock.Lock();
    // In single-object mode the scene itself is the parent. Otherwise this stays null until the
    // first new locator needs a group.
    t3d::ItemX* group = options.name.empty() ? nullptr : &scene;
    // The question is put once per import, and its answer then holds for the remaining elements
    // that were imported before.
    bool asked = false, overwrite = false;
    for (const API_Element& element : elements) {
        API_ElemInfo3D info;
        if (ACAPI_Element_Get3DInfo(element.header, &info) != NoError) continue;
        const std::string id = APIGuidToText(element.header.guid);
        t3d::Locator* locator = nullptr;
        if (t3d::Locator* earlier = FindElementLocator(scene, id)) {
            if (!asked) {
                asked = true;
                overwrite = tutil::ShowAlert(information, "Tessaline",
                                             "Some of the selected elements have been already imported to Tessaline",
                                             "Would you like to overwirite the imported model, or import as new mesh",
                                             "Overwrite", "Import as new mesh") == 1;
            }
            if (overwrite) {
                // The earlier locator stays where it hangs and gets new bodies, a new name and,
                // for library objects, a new placement. With the other answer the locator stays
                // null, and the code below makes a second one with the same id.
                locator = earlier;
                RemoveEarlierBodies(scene, *locator);
            }
        }
        if (!locator) {
            locator = scene.AddLocator(id, "locator");
            if (!locator) continue;
            // The group is made on first need, so an import that just overwrites earlier elements
            // does not leave an empty group behind.
            if (!group) {
                t3d::Locator* made = scene.AddLocator("[AC Import]", "[AC Import]");
                if (!made) continue;
                LoaderCallbackTable::Entries().LinkChild(&scene, made);
                // Expresses the project origin relative to the scene's own matrix, so elements
                // below the group keep their project positions even if the scene is moved.
                SetPlacement(made, tvect::Transformd::Relative(tvect::Transformd{}, scene.LocalMatrix()));
                group = made;
            }
            LoaderCallbackTable::Entries().LinkChild(group, locator);
        }
        // Only library objects have a placement of their own. For other elements the default
        // transform is passed on, so their bodies carry the full project position.
        tvect::Transformd placement;
        std::string name;
        if (IsLibraryObject(element)) {
            placement = achost::ObjectTransform(element, false, false);
            SetPlacement(locator, placement);
            name = achost::ElementLibraryPartName(element);
        } else {
            GS::UniString typeName;
            if (ACAPI_Element_GetTypeName(element, &typeName) == NoError) name = achost::FromUniString(typeName);
        }
        locator->SetName(name.empty() ? "unknownType" : name);
        ImportHostElement3D(options, info, locator, placement);
    }
    lock.Unlock();
    return true;
}

te3d::Scene* ImportHostElements(const te3d::LibraryObjectDefaults& defaults)
{
    auto* scene = new te3d::Scene;
    if (auto* settings = t3d::CreateThroughRegistry<te3d::LibraryObject>(te3d::LibraryObject::StaticClassInfo())) {
        settings->ApplyDefaults(defaults);
        scene->AddComponent(settings);
    }
    if (auto* conversion = t3d::CreateThroughRegistry<t3d::CoordConversion>(t3d::CoordConversion::StaticClassInfo()))
        scene->AddComponent(conversion);

    ImportOptions options(scene);
    if (!ImportHostSelection(options)) {
        // Until a successful return this function owns the scene, so the failed import must delete
        // it here.
        delete scene;
        return nullptr;
    }
    // Read after the import, when the first child is the single object's locator or the import
    // group.
    const std::vector<t3d::Locator*> children = scene->GetChildren();
    if (!options.name.empty()) {
        scene->SetName(options.name + " (Tessaline)");
        te3d::LoadHostPicture(scene->snapshot, options.libPartIndex);
        const int16_t answer = tutil::ShowAlert(
            tutil::AlertKind::information, "Tessaline", "Import Library Object",
            "You selected a single Archicad library object to import.\nIn this mode you have 2 options for "
            "positioning the object when placed in Archicad...\n\nClick on \"Local\" to use the default insertion "
            "point of the object\nClick on \"Global\" to use the project origin",
            "Local", "Global");
        // "Local" drops the object's project placement. An object standing at (10, 5, 0) moves to
        // the origin with its shape unchanged, since its bodies are stored relative to this
        // locator.
        if (answer == 1 && !children.empty()) SetPlacement(children[0], tvect::Transformd{});
    } else {
        scene->SetName("Imported from ARCHICAD");
        const int16_t answer = tutil::ShowAlert(
            tutil::AlertKind::information, "Tessaline", "Import Elements",
            "You selected model elements to import from Archicad.\nIn this mode you have 2 options for positioning "
            "the object when placed in Archicad...\n\nClick on \"Local\" to create an insertion point at selection "
            "center\nClick on \"Global\" to use the project origin",
            "Local", "Global");
        // The bounds are computed first and must not be empty, because the centre of an empty box
        // would be meaningless.
        if (answer == 1 && !children.empty() && scene->ComputeBoundingBox(true, 0, 0) && !scene->bounds.IsEmpty()) {
            tvect::Transformd centre;
            // Shifts the group by the negated centre in plan: bounds of 2 to 6 in x and 10 to 14
            // in y give (-4, -12, 0). Z stays 0, so heights above the project origin are kept.
            centre.t = {-(scene->bounds.min.x + scene->bounds.max.x) / 2,
                        -(scene->bounds.min.y + scene->bounds.max.y) / 2, 0};
            SetPlacement(children[0], centre);
        }
    }
    return scene;
}

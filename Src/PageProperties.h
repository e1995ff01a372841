// ui::PageProperties: the editor's property page. Its controls are bound by idName to the
// members of the items selected in the active scene (the scene's own library-object,
// display and import settings; names, visibility, transforms, meshes, materials, texture
// placements and textures), so one control edits every selected object of its class. The
// page's only selection state is the object lists of its bindable classes, refilled in
// place by Rebuild; it also carries the actions that belong to these items and the three
// preview pictures. UI thread only; every scene read and change happens under the device
// lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Src/PageClass.h"
#include "foundation/Mutex.h"

namespace t3d {
class Item;
class Locator;
class Mesh;
class Scene;
class Texture;
}  // namespace t3d

namespace te3d {
class Material;
class Mesh;
class Texture;
}  // namespace te3d

namespace ui {

class PageProperties : public PageClass<PageProperties> {
public:
    using Dress = archiCad::ui::UIPage::Dress;

    // Host dialog messages the page acts on.
    static constexpr int16_t messageClick = 4;
    static constexpr int16_t messageChange = 6;
    // Below this planarity limit (radians, just under 4.5 degrees) a minimal triangulation
    // leaves ngons the host cannot draw.
    static constexpr double kPlanarityWarningLimit = 0.0785;

    // Start-up: "Properties" under the page record, with the page record's descriptor.
    static void RegisterAtStartUp();

    PageProperties(std::string pageName, std::string pageTitle);

    // The device lock is held from the framework's write of a control value into the
    // bound members to the refresh of the controls after the action.
    void BeginControlAction(archiCad::ui::UIControl& control, int16_t message, bool& cancel) override;
    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void EndControlAction(archiCad::ui::UIControl& control, int16_t message) override;
    void OnOpen() override;
    void OnMessage(const archiCad::ui::UIEvent& event) override;
    void GetControlState(archiCad::ui::UIControl& control, bool& shown, bool& enabled) override;
    void OnVisibilityChanged(bool visible) override;

    // Refills the object lists from the active scene's selection and sets the visibility
    // of the groups and warnings; the host items are made again when one changed, or
    // always with `force` while something is selected.
    void Rebuild(bool force);
    void UpdateSaveModeWarning();
    // The scene when selected, then its selected items in component order, nested scenes
    // in their place.
    static std::vector<t3d::Item*> CollectSelectedItems(t3d::Item* scene);

    // The list of the first registered class that is `record` or derives from it; null
    // when there is none or it is empty.
    const tclass::ObjectList* ObjectsOf(const tclass::ClassInfo& record) const;
    tclass::Class* FirstOf(const tclass::ClassInfo& record) const;
    template <class T>
    T* First(const tclass::ClassInfo& record) const
    {
        return dynamic_cast<T*>(FirstOf(record));
    }

    // Host material attributes from the listed materials; the names of those the host
    // refused (a material's own when the naming rule gave none). Then the listed textures'
    // image.
    std::vector<std::string> CreateHostMaterials();
    void SetTexturePath(bool replace, const std::string& path);
    // 0: a file that opens; 1: a library image of that file name among the loaded libraries.
    static int16_t TexturePathSource(const std::string& path);
    // The texture's image can be found neither as a file nor as a library image.
    static bool TextureIsMissing(const t3d::Texture& texture);

    // The icon size of a preview picture: its layout width at the dialog's resolution,
    // rounded to whole pixels.
    static uint32_t PreviewIconSize(const archiCad::ui::UIControl& picture, float resolutionFactor);
    void UpdateMaterialPreview();
    void UpdateScenePreview();
    void UpdateTexturePreview();

private:
    void DispatchValueChange(archiCad::ui::UIControl& control);
    void DispatchClick(archiCad::ui::UIControl& control);
    void Post(const char* eventName);
    void InvalidateMaterials();
    void RefreshMeshes();
    void FreezeGeometry();
    void StoreAsDefault(const std::string& boundName);
    // The first mesh, placed by its locator, written to the path the user chooses.
    using MeshWriter = bool (*)(const t3d::Mesh& mesh, const t3d::Locator& locator, const std::string& path);
    void SaveMeshFile(const char* dialogTitle, const char* filter, MeshWriter write);
    void ShowModifierMenu();
    void AskAndCreateHostMaterials();
    bool UpdateWarnings();

    std::optional<tutil::ScopedLock> actionLock_;
};

}  // namespace ui

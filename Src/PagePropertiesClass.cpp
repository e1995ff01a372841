// The property page's class: its registration, its bindable classes in their fixed order,
// the object lookups, the device lock around control actions and the named events.
#include "LIB_ArchiCad/UIContext.h"
#include "Src/PageLayoutSources.h"
#include "Src/PageProperties.h"
#include "foundation/DeveloperSwitches.h"
#include "libpart/te3d/ACImportGroup.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "resources/layouts/ui_PageProperties_LAYOUT.h"
#include "t3d/Base.h"
#include "t3d/CoordConversion.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

void PageProperties::RegisterAtStartUp() { RegisterClass("Properties", tutil::Guid{}); }

PageProperties::PageProperties(std::string pageName, std::string pageTitle)
    : PageClass(std::move(pageName), std::move(pageTitle))
{
    // The order takes part in the lookup: ObjectsOf returns the first list that fits, so a derived
    // class placed before its base would answer for the base as well.
    for (const tclass::ClassInfo* record :
         {&StaticClassInfo(), &t3d::Base::StaticClassInfo(), &te3d::Material::StaticClassInfo(),
          &t3d::TexturePlacement::StaticClassInfo(), &t3d::Texture::StaticClassInfo(), &te3d::Mesh::StaticClassInfo(),
          &t3d::Transform::StaticClassInfo(), &te3d::Scene::StaticClassInfo(), &te3d::LibraryObject::StaticClassInfo(),
          &t3d::CoordConversion::StaticClassInfo(), &te3d::ACImportGroup::StaticClassInfo()})
        bindables.AddClass(record->dress);
    // The sources have to be set before LoadLayout reads them, and the controls must be loaded
    // before their visibility can be set by name below.
    SetPageLayoutSources(*this, "PageProperties", ui_PageProperties_LAYOUT);
    LoadLayout();
    // Ordinary users see neither the subdivision nor the normal-display controls.
    const bool developer = GetDebugLevel() != 0;
    SetControlVisible("SUBDIVISION", developer);
    SetControlVisible("SHOW_NORMALS", developer);
}

const tclass::ObjectList* PageProperties::ObjectsOf(const tclass::ClassInfo& record) const
{
    for (const tclass::ObjectHandle& entry : bindables.entries) {
        // An empty list does not end the search; a later class that derives from the record can
        // still answer. A returned list thus has at least one object.
        if (!entry.IsValid() || entry.objects->empty()) continue;
        if (tclass::ClassInfo::IsDerivedFrom(entry.descriptor->GetClassInfo(), &record)) return entry.objects.get();
    }
    return nullptr;
}

tclass::Class* PageProperties::FirstOf(const tclass::ClassInfo& record) const
{
    const tclass::ObjectList* objects = ObjectsOf(record);
    // No test for an empty list is needed, since ObjectsOf returns null in that case.
    return objects ? objects->front() : nullptr;
}

void PageProperties::BeginControlAction(archiCad::ui::UIControl&, int16_t, bool&)
{
    // Kept in a member because the lock must outlive this call: the framework writes the value and
    // OnControlAction runs before EndControlAction releases it.
    actionLock_.emplace(tgl::DeviceLock());
}

void PageProperties::EndControlAction(archiCad::ui::UIControl&, int16_t) { actionLock_.reset(); }

void PageProperties::OnOpen()
{
    // Opening is not a control action, so actionLock_ does not cover it and the lock is taken here
    // for the length of the rebuild.
    tutil::ScopedLock lock(tgl::DeviceLock());
    Rebuild(true);
}

void PageProperties::OnVisibilityChanged(bool visible)
{
    // Hiding needs no work. Each showing rebuilds with force, so the host items are made again
    // even if the selection is the same.
    if (!visible) return;
    tutil::ScopedLock lock(tgl::DeviceLock());
    Rebuild(true);
}

void PageProperties::Post(const char* eventName)
{
    archiCad::ui::UIContext::Get().PostEvent(eventName, this, nullptr, false, 0);
}

void PageProperties::OnMessage(const archiCad::ui::UIEvent& event)
{
    // After these events the object lists themselves may be out of date, so refreshing the
    // controls would not be enough.
    static const char* const kRebuilding[] = {"item_selectionChanged", "sceneA_changed",    "item_added",
                                              "item_removed",          "item_link_changed", "tsDetailLevelChanged"};
    tutil::ScopedLock lock(tgl::DeviceLock());
    // A value change leaves the selection as it is: the lists stay and the controls only read
    // their members again.
    if (event.name == "itemValueBasicChanged" || event.name == "itemValueChanged") return RefreshBoundValues(true);
    for (const char* name : kRebuilding)
        if (event.name == name) return Rebuild(false);
    if (event.name == "item_material_changed") return UpdateMaterialPreview();
    // DispatchClick posts this event once it has rendered a new snapshot of the scene.
    if (event.name == "thumbnail_preview_changed") return UpdateScenePreview();
}

void PageProperties::OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData, bool&)
{
    if (message == messageChange) DispatchValueChange(control);
    if (message == messageClick) DispatchClick(control);
    // Runs whichever branch was taken, since a command can change members other than the one its
    // control shows; freezing, for example, clears several mesh settings.
    RefreshBoundValues(true);
}

}  // namespace ui

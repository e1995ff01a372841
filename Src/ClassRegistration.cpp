// The ordered table of class registrations. The order fixes the children order of
// every record and the order of the roots, and so the class numbers that stored scenes
// and layouts rely on: keep it as it is.
#include "Src/ClassRegistration.h"

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "Src/Globals.h"
#include "Src/OverwriteOrRename.h"
#include "Src/Page3dView.h"
#include "Src/Page3dViewOptions.h"
#include "Src/PageAbout.h"
#include "Src/PageBrowser.h"
#include "Src/PageCreateLibraryObject.h"
#include "Src/PageItemList.h"
#include "Src/PageLibraryParts.h"
#include "Src/PageOptions.h"
#include "Src/PagePet.h"
#include "Src/PagePreferences.h"
#include "Src/PageProperties.h"
#include "Src/PageUpdate.h"
#include "Src/PaletteTessaline.h"
#include "libpart/te3d/ACImportGroup.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Base.h"
#include "t3d/Camera.h"
#include "t3d/CoordConversion.h"
#include "t3d/GeomPart.h"
#include "t3d/Mesh.h"
#include "t3d/MeshData.h"
#include "t3d/Schema.h"
#include "t3d/Slot.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"
#include "tclass/Class.h"

namespace plugin {

namespace {

using Registration = void (*)();

constexpr Registration registrations[] = {
    // Scene meshes (their source unit initialises first)
    &t3d::Mesh::RegisterClass,
    &t3d::MeshData::RegisterClass,
    // The root class
    &tclass::Class::RegisterClass,
    // (the view layer's static containers and the overlay window-class name come here)
    // Dialogs and the layout editor's page
    &archiCad::ui::UIDialog::RegisterClass,
    &archiCad::ui::DialogEditor::RegisterClass,
    &archiCad::ui::PageUIEdit::RegisterClass,
    &archiCad::ui::PageUIEdit::Settings::RegisterClass,
    // Scene classes
    &t3d::Item::RegisterClass,
    &t3d::Base::RegisterClass,
    &t3d::ItemX::RegisterClass,
    &t3d::DestSlot::RegisterClass,
    &t3d::SrcSlot::RegisterClass,
    &t3d::Locator::RegisterClass,
    &t3d::Camera::RegisterClass,
    &t3d::Geometry::RegisterClass,
    &t3d::GeomPart::RegisterClass,
    &t3d::Texture::RegisterClass,
    &t3d::Material::RegisterClass,
    &t3d::TexturePlacement::RegisterClass,
    &t3d::Transform::RegisterClass,
    &t3d::CoordConversion::RegisterClass,
    &t3d::Scene::RegisterClass,
    &t3d::Schema::RegisterClass,
    // (the view window-class name and the timer map come here)
    // Controls, then pages and views
    &archiCad::ui::UIControl::RegisterClass,
    &archiCad::ui::UIBindedControl::RegisterClass,
    &archiCad::ui::UIButton::RegisterClass,
    &archiCad::ui::UIPicture::RegisterClass,
    &archiCad::ui::UILabel::RegisterClass,
    &archiCad::ui::UIOpenGL::RegisterClass,
    &archiCad::ui::UICheck::RegisterClass,
    &archiCad::ui::UICheckButton::RegisterClass,
    &archiCad::ui::UIRadio::RegisterClass,
    &archiCad::ui::UIRadioButton::RegisterClass,
    &archiCad::ui::UISpin::RegisterClass,
    &archiCad::ui::UIPopUp::RegisterClass,
    &archiCad::ui::UIPopUp_Standard::RegisterClass,
    &archiCad::ui::UIPopUpButton::RegisterClass,
    &archiCad::ui::UIListView::RegisterClass,
    &archiCad::ui::UITreeView::RegisterClass,
    &archiCad::ui::UIListBox::RegisterClass,
    &archiCad::ui::UIEdit::RegisterClass,
    &archiCad::ui::UISlider::RegisterClass,
    &archiCad::ui::UIMaterial::RegisterClass,
    &archiCad::ui::UIPen::RegisterClass,
    &archiCad::ui::UIFill::RegisterClass,
    &archiCad::ui::UIRoll::RegisterClass,
    &archiCad::ui::UIRollGroup::RegisterClass,
    &archiCad::ui::UIColor::RegisterClass,
    &archiCad::ui::UIGroup::RegisterClass,
    &archiCad::ui::UISeparator::RegisterClass,
    &archiCad::ui::UITab::RegisterClass,
    &archiCad::ui::UIPage::RegisterClass,
    &archiCad::ui::UIView::RegisterClass,
    // Export classes: the four replacements after every scene class, so that no scene
    // class lands under an export class
    &te3d::Scene::RegisterClass,
    &te3d::Mesh::RegisterClass,
    &te3d::Material::RegisterClass,
    &te3d::Texture::RegisterClass,
    &te3d::ACImportGroup::RegisterClass,
    &te3d::LibraryObject::RegisterClass,
    // (the message log's lock and the sockets start here)
    // Global state (its one object is constructed right after)
    &plugin::Globals::RegisterClass,
    // Pages, then the main palette
    &ui::PageAbout::RegisterAtStartUp,
    &ui::PageBrowser::RegisterAtStartUp,
    &ui::PageCreateLibraryObject::RegisterAtStartUp,
    &ui::PageItemList::RegisterAtStartUp,
    &ui::PageLibraryParts::RegisterAtStartUp,
    &ui::Page3dView::RegisterAtStartUp,
    &ui::Page3dViewOptions::RegisterAtStartUp,
    &ui::PageOptions::RegisterAtStartUp,
    &ui::PageOverwriteOrRename::RegisterAtStartUp,
    &ui::PagePet::RegisterAtStartUp,
    &ui::PagePreferences::RegisterAtStartUp,
    &ui::PageProperties::RegisterAtStartUp,
    &ui::PageUpdate::RegisterAtStartUp,
    &ui::PaletteTessaline::RegisterClass,
};

}  // namespace

void RegisterClasses()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (Registration registration : registrations) registration();
}

}  // namespace plugin

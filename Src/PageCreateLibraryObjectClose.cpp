// The end of the create page's dialog: the first button keeps the edits (and tells the
// pages when the scene was renamed), every other end puts the settings and the name back.
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "Src/PageCreateLibraryObject.h"
#include "libpart/te3d/Scene.h"

namespace ui {

void PageCreateLibraryObject::OnDialogClose(int16_t button, const std::string&, bool&)
{
    closed_ = true;
    if (button != 1) {
        RollBack();
        return;
    }
    const te3d::Scene* scene = Page3dView::ActiveScene();
    if (scene && scene->GetName() != openingName)
        archiCad::ui::UIContext::Get().PostEvent("item_nameChanged", this, nullptr, false, 0);
}

void PageCreateLibraryObject::RollBack()
{
    snapshot.ApplyTo(plugin::Globals::Instance());
    if (te3d::Scene* scene = Page3dView::ActiveScene()) scene->SetName(openingName);
}

}  // namespace ui

// The 3D view options pop-up: its construction over the view page's variables, the field of
// view it converts for its edit, and what follows an edit (redraws, the colour shown twice,
// the multisample count the device gives).
#include "Src/Page3dViewOptions.h"

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "Src/Page3dView.h"
#include "Src/PageLayoutSources.h"
#include "resources/layouts/ui_Page3dViewOptions_LAYOUT.h"
#include "view/ViewWindow.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

// The full-precision factor that turns the degrees back into the radians an angle edit takes.
constexpr double kExactDegreesPerRadian = 57.29577951308283;

// The name of the variable a control edits: its own idName, or that of the group it is a
// component of.
std::string BoundName(const archiCad::ui::UIControl& control)
{
    const archiCad::ui::Binding binding = control.GetBinding();
    return binding.descriptor ? binding.descriptor->name : control.idName;
}

int16_t BoundKey(const archiCad::ui::Binding& binding) { return binding.descriptor ? binding.descriptor->key : -1; }

archiCad::ui::UIEdit* EditOf(archiCad::ui::UIControl& control)
{
    if (auto* edit = dynamic_cast<archiCad::ui::UIEdit*>(&control)) return edit;
    for (auto& child : control.children)
        if (auto* edit = dynamic_cast<archiCad::ui::UIEdit*>(child.get())) return edit;
    return nullptr;
}

}  // namespace

void Page3dViewOptions::RegisterAtStartUp() { RegisterClass("3dViewOptions", tutil::Guid{}); }

Page3dViewOptions::Page3dViewOptions(std::string pageName, std::string pageTitle, Page3dView& page)
    : PageClass(std::move(pageName), std::move(pageTitle)), viewPage(page)
{
    bindables.AddClass(Page3dView::StaticClassInfo().dress);
    bindables.AddInstance(&viewPage);
    SetPageLayoutSources(*this, "Page3dViewOptions", ui_Page3dViewOptions_LAYOUT);
    LoadLayout();
    // Once, when the pop-up is built.
    if (viewPage.variables.viewCam != tegl::kCameraPerspective) SetControlVisible("FOV", false);
}

void Page3dViewOptions::BeginControlAction(archiCad::ui::UIControl&, int16_t, bool&)
{
    actionLock_.emplace(tgl::DeviceLock());
}

void Page3dViewOptions::EndControlAction(archiCad::ui::UIControl&, int16_t) { actionLock_.reset(); }

void Page3dViewOptions::OnOpen() { RefreshBoundValues(true); }

void Page3dViewOptions::Redraw() const
{
    if (tegl::Window* window = viewPage.Window()) window->Redraw(0);
}

void Page3dViewOptions::OnControlAction(archiCad::ui::UIControl& control, int16_t, DGMessageData, bool&)
{
    actionLock_.reset();
    if (BoundKey(control.GetBinding()) == Page3dView::kKeyCustomColorBackground) {
        RefreshBoundValues(true);  // the edits and the swatch show one colour
        return Redraw();
    }
    if (BoundName(control) != "AASamples") return Redraw();
    if (!viewPage.ApplySampleCount()) {
        archiCad::ui::UIContext::Get().AlertType2("Tessaline",
                                                  "The requested Antialias level is not supported by the hardware!",
                                                  "Tessaline will use the maximum allowed value.", "OK");
        RefreshBoundValues(true);  // the count in use
    }
    Redraw();
}

double Page3dViewOptions::FieldOfViewForEdit(const archiCad::ui::Binding& binding) const
{
    const float degrees = viewPage.camera.fieldOfView * kDegreesPerRadian;
    const tclass::VarDress* member = binding.PlainVariable();
    if (member && member->unitCode == archiCad::ui::UIEdit::subKindAngle) return degrees / kExactDegreesPerRadian;
    return degrees;
}

void Page3dViewOptions::GetBoundValue(archiCad::ui::UIControl& control, const archiCad::ui::Binding& binding, bool&)
{
    if (binding.ObjectCount() == 0 || BoundKey(binding) != Page3dView::kKeyFieldOfView) return;
    archiCad::ui::UIEdit* edit = EditOf(control);
    if (!edit || edit->itemId == 0) return;
    const tclass::VarDress* member = binding.PlainVariable();
    edit->SetRealValue(FieldOfViewForEdit(binding), member ? member->unitCode : 0);
}

void Page3dViewOptions::SetBoundValue(archiCad::ui::UIControl&, const archiCad::ui::Binding& binding, const void* value,
                                      bool& changed)
{
    if (!value || BoundKey(binding) != Page3dView::kKeyFieldOfView) return;
    // The edit hands over radians as a double.
    const auto radians = static_cast<float>(*static_cast<const double*>(value));
    tutil::ScopedLock lock(tgl::DeviceLock());
    for (size_t i = 0; i < binding.ObjectCount(); ++i) {
        auto* page = dynamic_cast<Page3dView*>((*binding.objects)[i]);
        if (!page) continue;
        page->camera.fieldOfView = radians;
        changed = true;
    }
}

}  // namespace ui

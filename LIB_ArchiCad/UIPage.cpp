// The page: its class record and saved members, the base forms of its hooks, control
// lookup and state by name, and the small services that go through its view.
#include "LIB_ArchiCad/UIPage.h"

#include <utility>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGTabControl.h"
#include "tclass/MemberOffset.h"

namespace archiCad::ui {

namespace {

// Pages belong to their dialog's opener: their record makes none.
tclass::Class* MakesNothing() { return nullptr; }

}  // namespace

// Built at the first call and shared afterwards, so it does not matter whether registration or
// GetClassInfo asks first.
tclass::ClassInfo& UIPage::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void UIPage::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), nullptr, "UIPage", "", 0, new Dress, false, &MakesNothing);
}

UIPage::Dress::Dress()
{
    name = "UIPage";
    // Each entry reaches its member by offset alone, so the kind of variable must match the
    // member's type: allowScroll is two bytes, scrollSize two 16-bit numbers.
    AddStringVar("idName", TCLASS_OFFSET(UIPage, idName))->key = 0;
    AddStringVar("title", TCLASS_OFFSET(UIPage, title))->key = 1;
    AddStringVar("layoutUserPath", TCLASS_OFFSET(UIPage, layoutUserPath))->SetSaved(false)->key = 2;
    AddStringVar("layoutEmbeddedPath", TCLASS_OFFSET(UIPage, layoutEmbeddedPath))->SetSaved(false)->key = 3;
    AddBoolVar("drawBackground", TCLASS_OFFSET(UIPage, drawBackground))->key = 4;
    AddFloat3Var("colorBackground", TCLASS_OFFSET(UIPage, colorBackground))->key = 5;
    AddUInt8x2Var("allowScroll", TCLASS_OFFSET(UIPage, allowScroll))->key = 6;
    AddInt16x2Var("scrollSize", TCLASS_OFFSET(UIPage, scrollSize))->key = 7;
}

UIPage::UIPage(std::string pageName, std::string pageTitle) : idName(std::move(pageName)), title(std::move(pageTitle))
{
}

UIPage::~UIPage() = default;

void UIPage::BeginControlAction(UIControl&, int16_t, bool&) {}
void UIPage::OnControlAction(UIControl&, int16_t, DGMessageData, bool&) {}
// This hook has no preset answer to leave alone, so the base form itself says that the key was not
// handled.
bool UIPage::OnKey(UIControl*, const DG::Key::Code&, bool) { return false; }
void UIPage::EndControlAction(UIControl&, int16_t) {}
void UIPage::OnFilterChar(UIControl&, bool&) {}
void UIPage::GetToolTip(UIControl&, DGMessageData, bool&) {}
void UIPage::OnContextMenu(UIControl&, DGMessageData, bool&) {}
void UIPage::OnDragDrop(UIControl&, DGMessageData, bool&) {}
void UIPage::OnResized() {}
void UIPage::OnOpen() {}
void UIPage::OnClose() {}
void UIPage::OnDialogMessage(int16_t, int16_t, DGMessageData) {}
void UIPage::GetBoundValue(UIControl&, const Binding&, bool&) {}
void UIPage::SetBoundValue(UIControl&, const Binding&, const void*, bool&) {}
void UIPage::OnControlCreated(UIControl&) {}
void UIPage::OnMessage(const UIEvent&) {}
void UIPage::GetControlState(UIControl&, bool&, bool&) {}
void UIPage::OnDialogClose(int16_t, const std::string&, bool&) {}
void UIPage::OnFocusChanged(UIControl&, bool) {}
void UIPage::OnVisibilityChanged(bool) {}
void UIPage::OnResolutionChanged() {}

UIControl* UIPage::FindControl(const std::string& name) { return root.FindByIdName(name); }

// Only the first control of that name is looked at. If it is not a bound one the result is null,
// even when a bound control further down has the same name.
UIBindedControl* UIPage::FindBindedControl(const std::string& name)
{
    UIControl* found = FindControl(name);
    return found && found->IsBindedControl() ? static_cast<UIBindedControl*>(found) : nullptr;
}

UIControl* UIPage::FindControlByItemId(int16_t item, bool ownerMode)
{
    return root.FindByItemId(item, nullptr, ownerMode);
}

UIBindedControl* UIPage::FindIndexedControl(int16_t key)
{
    // Keys above 32767 arrive as negative numbers: 40000 comes in as -25536 and is turned back
    // before it is compared with the wider memberKey.
    const int32_t wanted = static_cast<uint16_t>(key);
    for (UIBindedControl* control : boundControls)
        if (control->memberKey == wanted) return control;
    return nullptr;
}

tclass::ObjectList* UIPage::FindControlObjects()
{
    for (const tclass::ObjectHandle& entry : bindables.entries) {
        const tclass::ClassInfo* record = entry.descriptor ? entry.descriptor->GetClassInfo() : nullptr;
        if (!tclass::ClassInfo::IsDerivedFrom(record, &UIControl::StaticClassInfo())) continue;
        // The first entry of a control class decides. If its list is empty the search ends with
        // null, without a look at later entries. The list still belongs to the entry.
        return entry.objects && !entry.objects->empty() ? entry.objects.get() : nullptr;
    }
    return nullptr;
}

namespace {

// Tells whether the flag really moved, so that a caller can set several states and lay out once if
// one of them answered true.
bool Change(bool& flag, bool value)
{
    if (flag == value) return false;
    flag = value;
    return true;
}

}  // namespace

bool UIPage::SetControlShown(std::string name, bool show)
{
    UIBindedControl* control = FindBindedControl(name);
    return control && Change(control->shown, show);
}

bool UIPage::SetControlShownIfBound(std::string name, bool recursive, bool show)
{
    UIBindedControl* control = FindBindedControl(name);
    if (!control) return false;
    // With show true, a control with objects is shown and one without is hidden. With show false
    // it is the reverse, which suits a text that should appear only when nothing is bound.
    return Change(control->shown, control->HasBoundObjects(recursive) ? show : !show);
}

bool UIPage::SetControlEnabled(std::string name, bool enabled)
{
    UIBindedControl* control = FindBindedControl(name);
    return control && Change(control->isEnabled, enabled);
}

// Works on isVisible, a separate flag from the shown that SetControlShown changes; setting one
// leaves the other as it was.
bool UIPage::SetControlVisible(std::string name, bool visible)
{
    UIBindedControl* control = FindBindedControl(name);
    return control && Change(control->isVisible, visible);
}

bool UIPage::IsInLayoutEditor() const { return DialogEditor::EditsActivePage(this); }

void UIPage::CloseDialog()
{
    if (hostView) hostView->Owner().Close();
}

// Subtracts the corner of the tab control's client area, taken in the dialog that holds it. With
// that corner at 100, 40 the point 130, 90 becomes 30, 50. The page's items must exist, because
// both ids are 0 before.
void UIPage::ToPageCoords(int16_t& x, int16_t& y) const
{
    const DGRect pageItem = DGTabControlGetClientRect(DGGetTabPageParentId(tabPageId), pageItemId);
    x = static_cast<int16_t>(x - pageItem.left);
    y = static_cast<int16_t>(y - pageItem.top);
}

// A page that no view holds has no dialog to ask and counts as unscaled.
float UIPage::GetResolutionFactor() const { return hostView ? hostView->Owner().resolutionFactor : 1.0f; }

}  // namespace archiCad::ui

// The class record of dialogs and the dialog's block in the layout text.
#include "LIB_ArchiCad/UIDialog.h"
#include "tclass/MemberOffset.h"
#include "tclass/TextFormat.h"

namespace archiCad::ui {

// Describes UIDialog to the class system and gives its view tree a place in the layout text.
// RegisterClass ties the shared record to a Dress, whose constructor lists the members by offset
// and key. WriteExtraText adds rootView to the dialog's block, and CreateChild hands out the same
// rootView when the text is read back.
tclass::ClassInfo& UIDialog::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

tclass::Class* UIDialog::Create() { return new UIDialog; }

void UIDialog::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), nullptr, "UIDialog", "", 0, new Dress, false, &Create);
}

UIDialog::Dress::Dress()
{
    name = "UIDialog";
    AddInt16Var("splitSize", TCLASS_OFFSET(UIDialog, splitSize))->key = 0;
    AddInt16Var("borderSize", TCLASS_OFFSET(UIDialog, borderSize))->key = 1;
    AddBoolVar("drawBackground", TCLASS_OFFSET(UIDialog, drawBackground))->key = 2;
    AddFloat3Var("colorBackground", TCLASS_OFFSET(UIDialog, colorBackground))->key = 3;
    AddBoolVar("drawEmptyPage", TCLASS_OFFSET(UIDialog, drawEmptyPage))->key = 4;
    AddBoolVar("hiddenSplitters", TCLASS_OFFSET(UIDialog, hiddenSplitters))->key = 5;
    // The paths belong to the machine, not to the layout: declared, never saved.
    AddStringVar("layoutUserPath", TCLASS_OFFSET(UIDialog, layoutUserPath))->SetSaved(false)->key = 6;
    AddStringVar("layoutEmbeddedPath", TCLASS_OFFSET(UIDialog, layoutEmbeddedPath))->SetSaved(false)->key = 7;
}

void UIDialog::Dress::WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                                     const std::string& indentation) const
{
    const auto* dialog = static_cast<const UIDialog*>(object);
    // One tab deeper than the dialog, the view reads as a nested block. The const_cast is there
    // only to make the handle.
    tclass::WriteText(tclass::Class::MakeHandle(const_cast<UIView*>(&dialog->rootView)), lines, indentation + "\t");
}

tclass::ObjectHandle UIDialog::Dress::CreateChild(tclass::Class* object, const std::string& childName,
                                                  const std::vector<std::string>& values) const
{
    (void)values;
    // Nothing is created: rootView is part of the dialog and is filled in place. Another name gets
    // an empty handle.
    if (childName != "UIView") return {};
    return tclass::Class::MakeHandle(&static_cast<UIDialog*>(object)->rootView);
}

}  // namespace archiCad::ui

// The control descriptor: the properties with their keys and enumerations, and a control's
// children as nested blocks of its layout text.
#include "LIB_ArchiCad/controls/ControlFactory.h"
#include "LIB_ArchiCad/controls/UIControl.h"
#include "tclass/MemberOffset.h"
#include "tclass/TextFormat.h"

namespace archiCad::ui {

namespace {

// Describes a control to the property library and carries its children through the layout text.
// The constructor registers the properties one by one, each numbered by the helper below. On
// writing, WriteExtraText passes a control to WriteChildren, which writes the children in list
// order, one tab deeper than their parent. On reading, CreateChild builds one child from a nested
// block and appends it, so the order of blocks becomes the order of children.
tclass::Dress* Keyed(tclass::Dress* member, int16_t key)
{
    // The pointer is used unchecked, so each Add call below has to yield a member.
    member->key = key;
    return member;
}

}  // namespace

// The declaration order here is the editor's; the layout text follows the storage order.
UIControl::Dress::Dress()
{
    // Made here, not at namespace scope: the add-on registers its classes during its static start, before this file's
    // statics may exist.
    const tclass::EnumTable anchorNames = {{"none", "None", ""},        {"fix", "Fix", ""},   {"near", "Near", ""},
                                           {"next", "Next", ""},        {"prev", "Prev", ""}, {"parent", "Parent", ""},
                                           {"nearNext", "NearNext", ""}};
    const tclass::EnumTable textStyleNames = {{"normal", "Normal", ""},
                                              {"bold", "Bold", ""},
                                              {"italic", "Italic", ""},
                                              {"underline", "Underline", ""},
                                              {"small", "Small", ""},
                                              {"smallBold", "Small Bold", ""},
                                              {"smallItalic", "Small Italic", ""},
                                              {"smallUnderline", "Small Underline", ""},
                                              {"extraSmall", "Extra Small", ""}};
    const tclass::EnumTable textAlignNames = {{"left", "Left", ""}, {"center", "Center", ""}, {"right", "Right", ""}};
    const tclass::EnumTable updateModeNames = {
        {"normal", "Normal", ""}, {"atEnd", "At End", ""}, {"noDelay", "No Delay", ""}};
    name = "UIControl";
    // The key, not the position of the call, numbers a property: rectangleCurrent is declared well
    // after rectangle, yet their keys are 9 and 8. The keys used here are all distinct, and 7 and
    // 30 are not given out; a new property needs a key of its own.
    Keyed(AddStringVar("idName", TCLASS_OFFSET(UIControl, idName)), 0);
    Keyed(AddStringVar("styleGroups", TCLASS_OFFSET(UIControl, styleGroups)), 1);
    Keyed(AddBoolVar("isVisible", TCLASS_OFFSET(UIControl, isVisible)), 2);
    Keyed(AddBoolVar("isEnabled", TCLASS_OFFSET(UIControl, isEnabled)), 3);
    Keyed(AddBoolVar("isComponentChild", TCLASS_OFFSET(UIControl, isComponentChild)), 4);
    Keyed(AddBoolVar("areChildrenVisible", TCLASS_OFFSET(UIControl, areChildrenVisible)), 5);
    Keyed(AddBoolVar("areComponentsVisible", TCLASS_OFFSET(UIControl, areComponentsVisible)), 6);
    // Holds left, top, right and bottom: a control at 10, 20 that is 100 wide and 30 high is 10,
    // 20, 110, 50.
    Keyed(AddInt16x4Var("rectangle", TCLASS_OFFSET(UIControl, rectangle)), 8);
    // The rectangles as x, y, width and height, which the layout editor supplies itself.
    Keyed(AddInt16Binding("rectXYWH"), 10);
    Keyed(AddInt16Binding("realXYWH"), 11);
    Keyed(AddInt16Binding("realCurrXYWH"), 12);
    // One anchor per edge, indexed like the rectangle. An edge left at none follows the opposite
    // edge at unchanged size when that one is anchored.
    Keyed(AddEnumArrayMember("anchors", TCLASS_OFFSET(UIControl, anchors), anchorNames), 13);
    // Layout adds the parent's padding to the child's margin on the same edge: a parent starting
    // at 0 with padding 5 puts a parent-anchored child with margin 3 at 8.
    Keyed(AddInt16x4Var("paddings", TCLASS_OFFSET(UIControl, paddings)), 14);
    Keyed(AddInt16x4Var("margins", TCLASS_OFFSET(UIControl, margins)), 15);
    // Size pairs are indexed by axis, width first. Where the limits conflict the minimum wins: 80
    // with a maximum of 60 gives 80.
    Keyed(AddInt16x2Var("sizeMin", TCLASS_OFFSET(UIControl, sizeMin)), 17);
    Keyed(AddInt16x2Var("sizeMax", TCLASS_OFFSET(UIControl, sizeMax)), 18);
    Keyed(AddInt16x2Var("autoSize", TCLASS_OFFSET(UIControl, autoSize)), 16);
    // Layout derives this from the design rectangle, so it is kept out of what is saved. SetSaved
    // hands the member back, which lets it still be numbered.
    Keyed(AddInt16x4Var("rectangleCurrent", TCLASS_OFFSET(UIControl, rectangleCurrent))->SetSaved(false), 9);
    Keyed(AddBoolVar("isLocked", TCLASS_OFFSET(UIControl, isLocked)), 28);
    Keyed(AddInt16x2Var("isSizeEditable", TCLASS_OFFSET(UIControl, isSizeEditable)), 29);
    Keyed(AddStringVar("text", TCLASS_OFFSET(UIControl, text)), 19);
    Keyed(AddEnumMember("textStyle", TCLASS_OFFSET(UIControl, textStyle), textStyleNames), 20);
    Keyed(AddEnumMember("textAlign", TCLASS_OFFSET(UIControl, textAlign), textAlignNames), 21);
    Keyed(AddStringVar("toolTip", TCLASS_OFFSET(UIControl, toolTip)), 22);
    Keyed(AddStringVar("icon", TCLASS_OFFSET(UIControl, icon)), 23);
    Keyed(AddUInt8x2Var("hasLimitValue", TCLASS_OFFSET(UIControl, hasLimitValue)), 24);
    Keyed(AddDoublex2Var("limitValue", TCLASS_OFFSET(UIControl, limitValue)), 25);
    Keyed(AddBoolVar("isFrame", TCLASS_OFFSET(UIControl, isFrame)), 26);
    Keyed(AddFloat3Var("colorForeground", TCLASS_OFFSET(UIControl, colorForeground)), 31);
    Keyed(AddEnumMember("updateMode", TCLASS_OFFSET(UIControl, updateMode), updateModeNames), 27);
}

void UIControl::Dress::WriteChildren(const UIControl& control, std::vector<std::string>& lines,
                                     const std::string& indentation) const
{
    const std::string inner = indentation + "\t";
    for (const auto& child : control.children) tclass::WriteText(MakeHandle(child.get()), lines, inner);
}

// An object that is null or no control adds no lines.
void UIControl::Dress::WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                                      const std::string& indentation) const
{
    if (const auto* control = dynamic_cast<const UIControl*>(object)) WriteChildren(*control, lines, indentation);
}

tclass::ObjectHandle UIControl::Dress::CreateChild(tclass::Class* object, const std::string& childName,
                                                   const std::vector<std::string>& values) const
{
    auto* control = dynamic_cast<UIControl*>(object);
    // The block name is the same for all controls; the concrete class comes from the first value,
    // or is an empty name if the block has none. An empty handle means the tree was left
    // unchanged.
    if (!control || childName != "UIControl") return {};
    std::unique_ptr<UIControl> child = CreateControlByClassName(values.empty() ? std::string() : values.front(), false);
    if (!child) return {};
    // The parent's child list takes ownership. InsertChild clears isComponentChild, so a component
    // regains that flag only when the property is set on the returned child afterwards.
    return MakeHandle(control->InsertChild(std::move(child), -1));
}

}  // namespace archiCad::ui

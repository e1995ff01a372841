// The class record of views and the view's block in the layout text.
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "tclass/MemberOffset.h"
#include "tclass/TextFormat.h"

namespace archiCad::ui {

namespace {

// Views belong to a dialog: their record makes none.
tclass::Class* MakesNothing() { return nullptr; }

}  // namespace

// The record is built on the first call, so registration during static start finds it whatever
// order the files are initialised in.
tclass::ClassInfo& UIView::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

// A view needs its owner dialog at construction, so nested views come from Dress::CreateChild,
// which knows the parent view, and not from this record.
void UIView::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), nullptr, "UIView", "", 0, new Dress, false, &MakesNothing);
}

UIView::Dress::Dress()
{
    // Made here, not at namespace scope: the add-on registers its classes during its static start, before this file's
    // statics may exist.
    const tclass::EnumTable typeNames = {
        {"empty", "Empty", ""}, {"splitH", "SplitH", ""}, {"splitV", "SplitV", ""}, {"page", "Page", ""}};
    // The rows of both tables stand in the order of the enumerators, with splitV third as value 2;
    // keep the two in step.
    const tclass::EnumTable titleStyleNames = {
        {"normal", "Normal", ""}, {"bold", "Bold", ""}, {"italic", "Italic", ""}};
    name = "UIView";
    // The keys follow this order (titleStyle has none); the text follows the offsets.
    int16_t nextKey = 0;
    // Numbers the members in call order: type gets 0 and titleSize 5, then 6 is skipped, so
    // rectangleCurrent gets 7 and idName ends at 18. A call inserted in the middle shifts every
    // later key.
    auto keyed = [&](tclass::VarDress* member) {
        if (nextKey == 6) ++nextKey;  // no member has key 6
        member->key = nextKey++;
    };
    keyed(AddEnumMember("type", TCLASS_OFFSET(UIView, type), typeNames));
    keyed(AddBoolVar("isVisible", TCLASS_OFFSET(UIView, isVisible)));
    keyed(AddBoolVar("isEditable", TCLASS_OFFSET(UIView, isEditable)));
    keyed(AddBoolVar("isTitle", TCLASS_OFFSET(UIView, isTitle)));
    keyed(AddStringVar("title", TCLASS_OFFSET(UIView, title)));
    keyed(AddInt16Var("titleSize", TCLASS_OFFSET(UIView, titleSize)));
    AddEnumMember("titleStyle", TCLASS_OFFSET(UIView, titleStyle), titleStyleNames);
    // A result of the last layout and not a setting, so it is kept out of the saved text, yet it
    // still takes its key.
    tclass::VarDress* rectangle = AddInt16x4Var("rectangleCurrent", TCLASS_OFFSET(UIView, rectangleCurrent));
    rectangle->flags &= ~savedFlag;
    keyed(rectangle);
    keyed(AddInt16x4Var("paddings", TCLASS_OFFSET(UIView, paddings)));
    keyed(AddInt16x4Var("margins", TCLASS_OFFSET(UIView, margins)));
    keyed(AddInt16x2Var("sizeMin", TCLASS_OFFSET(UIView, sizeMin)));
    keyed(AddInt16x2Var("sizeMax", TCLASS_OFFSET(UIView, sizeMax)));
    keyed(AddBoolVar("isCollapsable", TCLASS_OFFSET(UIView, isCollapsable)));
    keyed(AddBoolVar("isCollapsed", TCLASS_OFFSET(UIView, isCollapsed)));
    keyed(AddFloatVar("splitPercent", TCLASS_OFFSET(UIView, splitPercent)));
    keyed(AddBoolVar("isSizeFixed", TCLASS_OFFSET(UIView, isSizeFixed)));
    keyed(AddInt16Var("fixedSize", TCLASS_OFFSET(UIView, fixedSize)));
    keyed(AddInt16Var("hideTitleSize", TCLASS_OFFSET(UIView, hideTitleSize)));
    keyed(AddStringVar("idName", TCLASS_OFFSET(UIView, idName)));
}

// Pages go before child views, which matters when the text is read back: AttachPage deletes the
// children present, so a page block after a view block would wipe out the view just read. Both are
// written one tab deeper than this view's own block.
void UIView::Dress::WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                                   const std::string& indentation) const
{
    // The cast checks nothing but null below; the object must really be a UIView.
    const auto* view = static_cast<const UIView*>(object);
    if (!view) return;
    const std::string inner = indentation + "\t";
    for (const auto& shown : view->Pages()) tclass::WriteText(MakeHandle(shown.get()), lines, inner);
    for (const auto& child : view->Children()) tclass::WriteText(MakeHandle(child.get()), lines, inner);
}

// The new page or view already belongs to this view when its handle is returned, so the reader
// fills it in place. Blocks are added in text order, which keeps the order of tabs and of split
// parts.
tclass::ObjectHandle UIView::Dress::CreateChild(tclass::Class* object, const std::string& childName,
                                                const std::vector<std::string>& values) const
{
    auto* view = static_cast<UIView*>(object);
    if (!view) return {};
    if (childName == "UIView") return MakeHandle(&view->AppendChild());
    if (childName != "UIPage" || values.empty()) return {};
    // The first value is the page's class name; a class the dialog cannot create gives null, and
    // the view stays unchanged.
    std::unique_ptr<UIPage> created = view->Owner().CreatePage(values.front());
    if (!created) return {};
    // Attaching also sets the view's type to page, whatever the type member in the text said.
    return MakeHandle(view->AttachPage(std::move(created)));
}

}  // namespace archiCad::ui

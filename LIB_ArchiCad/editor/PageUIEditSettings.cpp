// The layout editor's settings: the three options and the names that the editor page's tree
// and buttons bind to, each with its fixed id.
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "tclass/MemberOffset.h"

namespace archiCad::ui {

// Describes the settings to the class system: the three options become typed variables at their
// member offsets, and the tree and buttons become slots without storage. Each entry's key is its
// Settings::Id, the number RunSettingsAction switches on.
PageUIEdit::Settings::Dress::Dress()
{
    name = "Settings";
    AddSlot("tree")->key = tree;
    AddBoolVar("isDirectSelection", TCLASS_OFFSET(Settings, isDirectSelection))->key = isDirectSelectionId;
    AddFloatVar("overlayAlpha", TCLASS_OFFSET(Settings, overlayAlpha))->key = overlayAlphaId;
    AddBoolVar("showRectangles", TCLASS_OFFSET(Settings, showRectangles))->key = showRectanglesId;
    const char* const buttons[] = {"controlToParent", "savePage",    "loadPage",     "conformize",
                                   "reLinkPage",      "saveDialog",  "loadDialog",   "resetDialogUserLayout",
                                   "viewSplitH",      "viewSplitV",  "viewParent",   "viewRemove",
                                   "viewBackward",    "viewForward", "iconSelector", "selectMenu"};
    int16_t id = controlToParent;
    // Keys are handed out by position, so the names must keep the order of the enum:
    // controlToParent gets 4 and selectMenu, the sixteenth, gets 19.
    for (const char* button : buttons) AddSlot(button)->key = id++;
}

tclass::ClassInfo& PageUIEdit::Settings::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void PageUIEdit::Settings::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), nullptr, "Settings", "", 0, new Dress, false,
                                     []() -> tclass::Class* { return new Settings; });
}

}  // namespace archiCad::ui

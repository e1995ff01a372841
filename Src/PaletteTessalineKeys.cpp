// The editor palette's keyboard handler: a key for a focused list, edit, tree or list view
// of one of its pages goes to that page (an edit keeps four text keys of its own); any other
// key the palette has runs the editor's shortcuts and is taken, so that the host never acts
// on it while the palette has the focus.
#include <algorithm>
#include <functional>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "Src/PaletteTessaline.h"
#include "Src/ViewKeyEvent.h"
#include "foundation/DesktopWindows.h"
#include "foundation/Mutex.h"
#include "platform/dg/DGDialogs.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

constexpr size_t kWithCode = 0, kWithoutCode = 1;

// The host item types whose keys their page takes: lists, edits, tree and list views.
bool TakesKeys(int16_t itemType)
{
    constexpr int16_t kTypes[] = {4, 11, 12, 20, 21, 25};
    return std::find(std::begin(kTypes), std::end(kTypes), itemType) != std::end(kTypes);
}

int32_t TextLength(int16_t dialogId, int16_t item)
{
    return static_cast<int32_t>(DGGetItemText(dialogId, item).GetLength());
}

}  // namespace

bool PaletteTessaline::KeyPressed() { return HandleLowLevelKey({}, kWithoutCode); }

bool PaletteTessaline::KeyPressed(const DG::Key::Code& code) { return HandleLowLevelKey(code, kWithCode); }

bool PaletteTessaline::KeyReleased()
{
    ForwardKeyRelease({}, kWithoutCode);
    return false;
}

bool PaletteTessaline::KeyReleased(const DG::Key::Code& code)
{
    ForwardKeyRelease(code, kWithCode);
    return false;
}

bool PaletteTessaline::HandleEditKey(const DG::Key::Code& code, int16_t dialogId, int16_t item)
{
    const ViewKeyEvent key = ToViewKeyEvent(code, true);
    if (key.code == ViewKeyEvent::kNone && key.ctrl && (key.key == 'A' || key.key == 'a')) {
        DGEditTextSetSelection(dialogId, item, 0, TextLength(dialogId, item));
        return true;
    }
    if (key.code == ViewKeyEvent::kEscape) {
        int32_t start = 0, end = 0;
        DGEditTextGetSelection(dialogId, item, &start, &end);
        DGEditTextSetSelection(dialogId, item, start, start);
        return true;
    }
    if (key.code == ViewKeyEvent::kNone && key.ctrl && (key.key == 'Z' || key.key == 'z')) {
        if (key.shift)
            DGEditTextRedo(dialogId, item);
        else
            DGEditTextUndo(dialogId, item);
        return true;
    }
    return false;
}

bool PaletteTessaline::HandleLowLevelKey(const DG::Key::Code& code, size_t channel)
{
    KeyChannel& remembered = keyChannels[channel];
    remembered = {};
    int16_t focusDialog = 0, focusItem = 0;
    const bool paletteFocus = DGGetFocus(hostId, &focusDialog, &focusItem);
    const bool anyFocus = DGGetRealFocus(&focusDialog, &focusItem);
    // A click into a 3D view gives its window the focus, so its keys take the view's road.
    if (!paletteFocus && anyFocus && !tutil::HasFocus(DGGetDialogWindow(hostId))) return false;

    tutil::ScopedLock lock(tgl::DeviceLock());
    if (DGGetRealFocus(&focusDialog, &focusItem) && TakesKeys(DGGetItemType(focusDialog, focusItem))) {
        archiCad::ui::UIDialog* dialog = archiCad::ui::UIContext::Get().FindDialogById(hostId);
        archiCad::ui::UIPage* page = dialog ? dialog->rootView.FindPageById(focusDialog, nullptr) : nullptr;
        archiCad::ui::UIControl* owner = page ? page->FindControlByItemId(focusItem, true) : nullptr;
        auto* control = dynamic_cast<archiCad::ui::UIBindedControl*>(owner);
        if (!control) return false;
        if (dynamic_cast<archiCad::ui::UIEdit*>(page->FindControlByItemId(focusItem, false)) &&
            HandleEditKey(code, focusDialog, focusItem))
            return true;
        remembered = {page, control};
        return page->OnKey(control, code, true);
    }
    ToViewKeyEvent(code, true).Dispatch();
    return true;
}

bool PaletteTessaline::HoldsPage(const archiCad::ui::UIPage* page)
{
    std::function<bool(const archiCad::ui::UIView&)> holds = [&](const archiCad::ui::UIView& view) {
        for (const auto& shown : view.Pages())
            if (shown.get() == page) return true;
        for (const auto& child : view.Children())
            if (holds(*child)) return true;
        return false;
    };
    return page && holds(rootView);
}

void PaletteTessaline::ForwardKeyRelease(const DG::Key::Code& code, size_t channel)
{
    tutil::ScopedLock lock(tgl::DeviceLock());
    const KeyChannel& remembered = keyChannels[channel];
    // The page may have gone with a rebuilt view since it took the press.
    if (!HoldsPage(remembered.keyPage)) return;
    remembered.keyPage->OnKey(remembered.keyControl, code, false);
}

}  // namespace ui

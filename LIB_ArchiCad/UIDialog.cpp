// Opening and closing dialogs, their standard buttons, rebuilds and the opener's record.
#include "LIB_ArchiCad/UIDialog.h"

#include <deque>
#include <utility>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UILabel.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "Src/achost/HostDialogItems.h"
#include "foundation/DesktopWindows.h"
#include "foundation/Guid.h"
#include "platform/dg/DGMenu.h"
#include "platform/dg/DGScriptedUser.h"
#include "vulkan/scene/DeviceLock.h"

namespace archiCad::ui {

namespace {

struct OpenerRecord {
    std::deque<UIDialog::Answer> answers;
    std::vector<UIDialog::Shown> shown;
};

// Built on first use and shared by all dialogs: OpenModal appends to shown and takes from answers,
// while TakeShown, QueueAnswer and Reset work on the same two lists.
OpenerRecord& Record()
{
    static OpenerRecord record;
    return record;
}

// The scripted user presses the answer's controls, then ends the dialog with its item.
void QueueUserActions(const UIDialog::Answer& answer)
{
    for (const std::string& control : answer.controls) {
        dg::UserAction press;
        press.kind = dg::UserActionKind::click;
        press.itemText = control;
        dg::QueueUserAction(press);
    }
    dg::UserAction end;
    // An answer with the control "Apply" and result 1 queues two clicks, first by text and then by
    // item number; with result 0 the second action is a close instead.
    end.kind = answer.result == 0 ? dg::UserActionKind::close : dg::UserActionKind::click;
    end.item = answer.result;
    dg::QueueUserAction(end);
}

// What a page says: the texts of its labels in tree order, one per line.
std::string LabelTexts(const UIControl& control)
{
    std::string said;
    for (const auto& child : control.children) {
        std::string inner = dynamic_cast<const UILabel*>(child.get()) ? child->text : std::string();
        // A control's own label text comes before the texts below it, and empty ones add no line.
        // A label "A" holding a label "B", followed by a label "C", gives "A", "B" and "C" on
        // three lines.
        if (const std::string below = LabelTexts(*child); !below.empty()) inner += (inner.empty() ? "" : "\n") + below;
        if (!inner.empty()) said += (said.empty() ? "" : "\n") + inner;
    }
    return said;
}

}  // namespace

std::array<uint8_t, 16> UIDialog::GuidOf(const std::string& guidText)
{
    std::string text = guidText;
    // Braces are removed only as a pair; text with just one of them goes to the parser as it
    // stands. The size test comes first because front and back need a non-empty string.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
    return tutil::GuidFromString(text).bytes;
}

UIDialog::UIDialog() = default;

UIDialog::~UIDialog()
{
    for (UIEvent* event : events) UIContext::ReleaseEvent(event);  // already emptied when it left the context
}

// Makes the heap object the openers share, without any host window yet. The caller gets a plain
// pointer and must not delete it once the host has the dialog, since the close message does that.
UIDialog* UIDialog::ForPage(std::unique_ptr<UIPage> page, int16_t width, int16_t height, int16_t minW, int16_t minH)
{
    auto* dialog = new UIDialog;
    dialog->clientWidth = width;
    dialog->clientHeight = height;
    if (page) {
        // Each size is settled on its own: a given width stays, while a zero one comes from the
        // layout, so a rectangle of 10, 10, 310, 210 gives 300 by 200. A layout that is itself
        // empty still ends at 400. Title and rectangle are read here because the page is moved
        // away below.
        const ControlRect& layout = page->root.rectangle;
        if (dialog->clientWidth == 0) dialog->clientWidth = static_cast<int16_t>(layout[2] - layout[0]);
        if (dialog->clientHeight == 0) dialog->clientHeight = static_cast<int16_t>(layout[3] - layout[1]);
        dialog->title = page->Title();
        dialog->rootView.RemoveAllPages();
        dialog->rootView.DeleteChildren();
        dialog->rootView.AttachPage(std::move(page));
    }
    if (dialog->clientWidth == 0) dialog->clientWidth = 400;
    if (dialog->clientHeight == 0) dialog->clientHeight = 400;
    dialog->minWidth = minW;
    dialog->minHeight = minH;
    dialog->rootView.isTitle = false;
    dialog->rootView.isEditable = false;
    return dialog;
}

int16_t UIDialog::OpenModal(std::unique_ptr<UIPage> page, int16_t width, int16_t height, const std::string& caption1,
                            const std::string& caption2, const std::string& caption3, const std::string& caption4,
                            int16_t growType, int16_t minW, int16_t minH)
{
    // Without a page nothing is recorded and no queued answer is used up.
    if (!page) return 0;
    tgl::ModalQuestionScope question;
    // Taken while the page is still owned here. Width and height are recorded as passed, so a 0
    // stays 0 rather than becoming the size ForPage settles on.
    Shown shown{page->PageName(), page->Title(), LabelTexts(page->root), width, height, growType, {}};
    for (const std::string* caption : {&caption1, &caption2, &caption3, &caption4})
        if (!caption->empty()) shown.buttons.push_back(*caption);
    Record().shown.push_back(std::move(shown));
    // One answer is used per modal dialog, and its actions have to be queued now because the host
    // call at the end does not return until the dialog has ended.
    if (!Record().answers.empty()) {
        QueueUserActions(Record().answers.front());
        Record().answers.pop_front();
    }
    UIDialog* dialog = ForPage(std::move(page), width, height, minW, minH);
    dialog->buttonCaptions = {caption1, caption2, caption3, caption4};
    dialog->isModal = true;
    dialog->hasDockToggles = false;
    // The dialog deletes itself when it closes, so its pointer must not be used once this call
    // returns.
    return DGBlankModalDialog(dialog->clientWidth, dialog->clientHeight, growType, 0, 0, &UIDialog::DialogCallback,
                              reinterpret_cast<DGUserData>(dialog));
}

// Needs guidText and the client size to be set. The new id is not stored here, yet the callers
// read hostId straight afterwards, so it has to be filled in while the host creates the palette.
// The object travels as user data for DialogCallback.
void UIDialog::CreateHostPalette(int16_t growType, int32_t frameFlags)
{
    const int16_t id =
        DGCreateBlankDockablePalette(clientWidth, clientHeight, growType, 4, frameFlags, 0, &UIDialog::DialogCallback,
                                     reinterpret_cast<DGUserData>(this), GuidOf(guidText));
    DGBeginProcessEvents(id);
}

UIDialog* UIDialog::OpenPage(std::unique_ptr<UIPage> page, int16_t width, int16_t height, const std::string& guidText,
                             bool hasDockToggles, bool* dockableFlag, int16_t growType, int16_t minW, int16_t minH,
                             const std::string& caption1, const std::string& caption2, const std::string& caption3,
                             const std::string& caption4)
{
    UIDialog* dialog = ForPage(std::move(page), width, height, minW, minH);
    dialog->OpenPalette(guidText, hasDockToggles, dockableFlag, growType, minW, minH, caption1, caption2, caption3,
                        caption4);
    return dialog;
}

void UIDialog::OpenPalette(const std::string& guid, bool withDockToggles, bool* dockableFlag, int16_t growType,
                           int16_t minWidthArg, int16_t minHeightArg, const std::string& caption1,
                           const std::string& caption2, const std::string& caption3, const std::string& caption4)
{
    guidText = guid;
    // The toggles need an identifier because SetDockable addresses the palette by its GUID.
    hasDockToggles = withDockToggles && !guidText.empty();
    // The pointer itself is kept, so the caller's flag must outlive the dialog. With null the
    // dialog goes on using its own flag.
    if (dockableFlag) dockable = dockableFlag;
    buttonCaptions = {caption1, caption2, caption3, caption4};
    minWidth = minWidthArg;
    minHeight = minHeightArg;
    CreateHostPalette(growType, 0);
    DGShowModelessDialog(hostId, 0);
}

UIDialog* UIDialog::OpenPopup(std::unique_ptr<UIPage> page, bool atMouse, const std::string& guidText,
                              int32_t frameFlags, bool hasConvertStrip, int16_t width, int16_t height, int16_t growType,
                              int16_t minW, int16_t minH)
{
    DG::NativePoint mouse;
    // Read before the dialog is built, so the pop-up appears where the pointer was at the time of
    // the call.
    if (atMouse) DGGetMousePosition(0, &mouse);
    UIDialog* dialog = ForPage(std::move(page), width, height, minW, minH);
    // These members are set before the host palette is created, because creation reads guidText
    // and hands the object to the callback.
    dialog->guidText = guidText;
    dialog->hasConvertStrip = hasConvertStrip;
    dialog->isPopup = true;
    dialog->hasDockToggles = false;
    dialog->drawBackground = false;
    dialog->CreateHostPalette(growType, frameFlags);
    const int16_t id = dialog->hostId;  // the dialog may be gone after this when it closes
    if (atMouse) {
        // The client size is scaled to screen pixels, so a width of 300 at a factor of 1.5 makes a
        // frame 450 wide. Only the corner is used after the monitor adjustment; the size stays as
        // created.
        win::RECT frame{mouse.x, mouse.y,
                        mouse.x + static_cast<win::LONG>(dialog->clientWidth * dialog->resolutionFactor),
                        mouse.y + static_cast<win::LONG>(dialog->clientHeight * dialog->resolutionFactor)};
        tutil::KeepRectOnMonitor(frame, 10);
        DGSetDialogFramePosition(id, static_cast<int16_t>(frame.left), static_cast<int16_t>(frame.top));
    }
    DGShowModelessDialog(id, 0);
    return dialog;
}

void UIDialog::Close()
{
    // Closing a palette deletes the object, which would pull it away from under the running
    // handler. Repeated calls meanwhile just leave the one flag set.
    if (busy) {
        closePending = true;
        return;
    }
    CloseHostDialog();
}

void UIDialog::CloseHostDialog()
{
    if (isModal)
        DGAbortModalDialog(hostId);
    else
        DGModelessClose(hostId);  // deletes this dialog
}

// Carries out a close that was asked for while busy. The result is a parameter, so returning it
// does not touch the dialog, which may be deleted by then; callers must likewise not use the
// dialog afterwards.
int16_t UIDialog::EndBusy(int16_t result)
{
    busy = false;
    if (closePending) {
        closePending = false;
        CloseHostDialog();  // nothing of the dialog is touched after this
    }
    return result;
}

void UIDialog::Redraw()
{
    DGRedrawDialog(hostId);
    rootView.Invalidate();
}

void UIDialog::Rebuild()
{
    DGDisableDialogDraw(hostId);
    rebuilding = true;
    // Items 1 to 4, the standard buttons, stay. The item numbers remembered for the removed ones
    // are cleared below, since new items can get the same numbers.
    DGRemoveDialogItems(hostId, 5);
    splitters.clear();
    dockToggleItems = {};
    convertStripItem = 0;
    rootView.ResetItemIds();
    if (isPopup && hasConvertStrip) {
        // Created empty and off screen; PlaceButtons gives it its place once the views exist.
        convertStripItem = DGAppendDialogItem(hostId, DG_ITM_USERITEM, 0, 0, -100, -100, 0, 0);
        DGUserSetBackgroundColor(hostId, convertStripItem, 0x4141, 0xAFAF, 0xFFFF);
        DGShowItem(hostId, convertStripItem);
    }
    rootView.CreateItems(true);
    rebuilding = false;
    DGEnableDialogDraw(hostId);
    PlaceButtons();
    Redraw();
}

void UIDialog::PlaceButtons()
{
    DGBeginMoveGrowItems(hostId);
    bool anyCaption = false;
    for (const std::string& caption : buttonCaptions) anyCaption = anyCaption || !caption.empty();
    if (anyCaption) {
        // The views give up the bottom 25 units as soon as one button has a caption.
        rootView.Layout(clientWidth, static_cast<int16_t>(clientHeight - 25));
        // From the right edge leftwards; the gap after button 2 is 10 wider.
        const int16_t steps[4] = {105, 115, 105, 0};
        int16_t x = static_cast<int16_t>(clientWidth - 105);
        const int16_t y = static_cast<int16_t>(clientHeight - 25);
        for (size_t i = 0; i < 4; ++i) {
            // A button without a caption takes no room. At a width of 500 four buttons stand at
            // 395, 290, 175 and 70; with only the first and third they stand at 395 and 290.
            if (buttonCaptions[i].empty()) continue;
            achost::MoveGrowItem(hostId, buttonItems[i], x, y, 100, 20);
            x = static_cast<int16_t>(x - steps[i]);
        }
    } else {
        rootView.Layout(clientWidth, clientHeight);
    }
    if (convertStripItem) achost::MoveGrowItem(hostId, convertStripItem, 0, 0, 30, borderSize);
    DGEndMoveGrowItems(hostId);
}

void UIDialog::QueueItem(int16_t item)
{
    tutil::ScopedLock lock(itemMutex);
    queuedItems.push_back(item);
}

// The flag may be the caller's own, given to OpenPalette. It is written before the toggles are
// recoloured because their colour is chosen from it.
void UIDialog::SetDockable(bool value)
{
    *dockable = value;
    const std::array<uint8_t, 16> guid = GuidOf(guidText);
    if (value) {
        DGSetModelessDialogDockState(hostId, 1);
        DGDisablePaletteDock(guid, 0);
    } else {
        DGDisablePaletteDock(guid, 3);
    }
    UpdateDockToggleColor();
}

void UIDialog::UpdateDockToggleColor()
{
    for (int16_t toggle : dockToggleItems) {
        // Zero means that the toggle has no item at present, as after Rebuild has cleared the
        // numbers.
        if (toggle == 0) continue;
        if (*dockable)
            DGUserSetBackgroundColor(hostId, toggle, 0x4141, 0xAFAF, 0xFFFF);
        else
            DGUserSetBackgroundColor(hostId, toggle, 0xA0A0, 0xAFAF, 0xBEBE);
    }
}

// Converts both coordinates in place even when the result is false, so the screen values are lost
// either way. With the client area starting at 100 and a factor of 1.5, a screen x of 400 becomes
// 200.
bool UIDialog::ScreenToClient(int16_t& x, int16_t& y) const
{
    int16_t left = 0, top = 0, width = 0, height = 0;
    DGGetDialogClientPosition(hostId, &left, &top);
    DGGetDialogClientSize(hostId, &width, &height);
    x = static_cast<int16_t>((x - left) / resolutionFactor);
    y = static_cast<int16_t>((y - top) / resolutionFactor);
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

bool UIDialog::IsBeingEdited() const { return DialogEditor::IsEdited(this); }

// Hands over the record and leaves it empty, so a second call returns only dialogs opened since
// the first.
std::vector<UIDialog::Shown> UIDialog::TakeShown() { return std::exchange(Record().shown, {}); }

void UIDialog::QueueAnswer(const Answer& answer) { Record().answers.push_back(answer); }

void UIDialog::Reset()
{
    Record().answers.clear();
    Record().shown.clear();
}

}  // namespace archiCad::ui

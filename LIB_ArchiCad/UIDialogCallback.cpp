// The one host callback of every dialog and of its pages' tab pages.
#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIWheelTracking.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "LIB_ArchiCad/controls/UIOpenGL.h"
#include "LIB_ArchiCad/controls/UISpin.h"
#include "LIB_ArchiCad/controls/UITab.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "foundation/DesktopWindows.h"
#include "platform/dg/DGDialogFrame.h"
#include "platform/win/WinDesktop.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"

namespace archiCad::ui {

// Routes the host's messages to the UIDialog that comes along as user data. The first init message
// stores the host id; from then on a message with that id goes to OnDialogMessage and one with
// another id to OnTabPageMessage, which finds the page by it. Idle messages drive the delayed
// work: a requested update, the items queued under itemMutex and the events of UIContext. Item,
// wheel and context menu messages set busy before they run foreign code and leave through EndBusy,
// where the dialog may be deleted.
int16_t UIDialog::DialogCallback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData,
                                 DGMessageData messageData)
{
    auto* dialog = reinterpret_cast<UIDialog*>(userData);
    if (!dialog) return 0;
    // A hostId of 0 marks a dialog not yet initialised. Once it is set, the init message of a tab
    // page fails this test and goes on to OnTabPageMessage.
    if (message == DG_MSG_INIT && dialogId != dialog->hostId && dialog->hostId == 0) {
        dialog->OnInitMessage(dialogId);
        return 0;
    }
    if (dialogId != dialog->hostId) return dialog->OnTabPageMessage(message, dialogId, item, messageData);
    return dialog->OnDialogMessage(message, item, messageData);
}

// The id is stored before the host calls below, which all take it. OnInit runs before Rebuild, and
// OnOpened after it with opened already true.
void UIDialog::OnInitMessage(int16_t dialogId)
{
    UIContext::Get().AddDialog(this);
    hostId = dialogId;
    DGSetDialogTitle(hostId, GS::UniString::FromUtf8(title));
    // WS_CLIPCHILDREN keeps the window's own painting out of the areas of its child windows. It is
    // added to the style read back, so the other style bits stay.
    if (const win::HWND window = DGGetDialogWindow(hostId))
        win::SetWindowLongPtrW(window, win::GWL_STYLE,
                               win::GetWindowLongPtrW(window, win::GWL_STYLE) | win::WS_CLIPCHILDREN);
    if (!hasDockToggles && !guidText.empty()) SetDockable(false);
    // OnIdle hangs on these messages; without them queued items and events would wait for an
    // update message.
    DGEnableMessage(hostId, 0, DG_MSG_NULL, true);
    resolutionFactor = static_cast<float>(DGGetDialogScaleFactor(hostId));
    // Clicks are recognised as standard buttons by the item numbers 1 to 4, so the ids returned
    // here have to be those. The left edges are 60, 125, 190 and 255, which leaves 5 between
    // buttons 60 wide.
    for (size_t i = 0; i < 4; ++i) {
        buttonItems[i] =
            DGAppendDialogItem(hostId, DG_ITM_BUTTON, 7, 0, static_cast<int16_t>(60 + 65 * i), -30, 60, 24);
        DGSetItemText(hostId, buttonItems[i], GS::UniString::FromUtf8(buttonCaptions[i]));
        DGShowItem(hostId, buttonItems[i]);
    }
    rootView.rectangleCurrent[2] = static_cast<int16_t>(rootView.rectangleCurrent[0] + clientWidth);
    rootView.rectangleCurrent[3] = static_cast<int16_t>(rootView.rectangleCurrent[1] + clientHeight);
    // A minimum of 0 means none was set: the opening size then becomes the smallest one the user
    // can drag to.
    if (minWidth == 0) minWidth = clientWidth;
    if (minHeight == 0) minHeight = clientHeight;
    DGSetDialogClientMinSize(hostId, minWidth, minHeight);
    OnInit();
    // Read only after OnInit, so that a value changed there is the one applied.
    SetDockable(*dockable);
    Rebuild();
    opened = true;
    OnOpened();
}

// One idle step. A pop-up that has lost the foreground ends it early even when keepPopupsOpen
// spares it from closing, so its updates, queued items and events wait.
void UIDialog::OnIdle()
{
    UIContext& context = UIContext::Get();
    if (isPopup && !IsBeingEdited()) {
        const win::HWND window = DGGetDialogWindow(hostId);
        // Until it has been in front once, the pop-up is pulled forward at each step. Only after
        // that does losing the foreground count as the user leaving; without the flag a pop-up
        // still waiting to be activated would close itself at once.
        if (tutil::IsForeground(window)) {
            hasBeenForeground = true;
        } else if (hasBeenForeground) {
            if (!context.keepPopupsOpen) Close();
            return;
        } else {
            win::SetForegroundWindow(window);
        }
    }
    DialogEditor::IdleHook(*this);
    // Cleared before the call, so that a request made inside OnDeferredUpdate survives to the next
    // step.
    if (updateRequested) {
        updateRequested = false;
        OnDeferredUpdate();
    }
    context.PostEvent("timeChanged", nullptr, nullptr, false, 0);
    // The lock covers the swap alone. OnQueuedItems then runs without it, and items queued
    // meanwhile land in the emptied list for the next step.
    std::vector<int16_t> items;
    {
        tutil::ScopedLock lock(itemMutex);
        items.swap(queuedItems);
    }
    if (!items.empty()) OnQueuedItems(items);
    if (isModal)
        context.DispatchAllEvents();
    else
        context.DispatchEvents(this);
}

// A modeless dialog closes itself. A modal one is ended by the answer: the pages are asked first,
// and when one sets keepOpen a click on item 2 answers 0 instead of 2, which leaves the dialog
// open.
int16_t UIDialog::OnStandardButton(int16_t item)
{
    if (!isModal) {
        Close();
        return 0;
    }
    // Item -1 also arrives here and is no button, so the pages get an empty caption for it.
    const std::string caption = item >= 1 && item <= 4 ? DGGetItemText(hostId, item).ToUtf8() : std::string();
    bool keepOpen = false;
    rootView.BroadcastDialogClose(item, caption, keepOpen);
    return keepOpen ? 0 : item;
}

void UIDialog::OnSplitterDrop(int16_t item, int16_t position)
{
    auto record = std::find_if(splitters.begin(), splitters.end(), [&](const Splitter& s) { return s.item == item; });
    if (record == splitters.end() || !record->view) return;
    const auto& children = record->view->Children();
    const size_t index = static_cast<size_t>(record->index);
    // The splitter divides the view before it from the next visible one.
    size_t next = index + 1;
    while (next < children.size() && !children[next]->isVisible) ++next;
    if (next >= children.size()) return;
    UIView& a = *children[index];
    UIView& b = *children[next];
    const bool horizontal = record->view->type == UIView::splitH;
    // Rectangles hold left, top, right, bottom, so axis 0 measures [2] - [0] and axis 1 measures
    // [3] - [1].
    const int axis = horizontal ? 0 : 1;
    const DGRect rect = DGGetItemRect(hostId, item);
    const float shares = a.splitPercent + b.splitPercent;
    const int32_t sizeA = a.rectangleCurrent[2 + axis] - a.rectangleCurrent[axis];
    const int32_t sizeB = b.rectangleCurrent[2 + axis] - b.rectangleCurrent[axis];
    const int32_t sum = sizeA + sizeB;
    // Two views without extent give no ratio to divide by: the shares stay as they are.
    if (sum <= 0) return;
    const int32_t delta = position - (horizontal ? rect.left : rect.top);
    int32_t newA = sizeA + delta;
    const int32_t newB = sizeB - delta;
    // One limit at most is applied, and those of b are looked at only when newA keeps those of a.
    // With sizes 300 and 100, a drag of 50 and a minimum of 80 for b, newB would be 50, so newA
    // becomes 400 - 80 = 320.
    if (newA < a.sizeMin[axis])
        newA = a.sizeMin[axis];
    else if (newA > a.sizeMax[axis])
        newA = a.sizeMax[axis];
    else if (newB < b.sizeMin[axis])
        newA = sum - b.sizeMin[axis];
    else if (newB > b.sizeMax[axis])
        newA = sum - b.sizeMax[axis];
    // The pair's common share is split by the new sizes. Sizes 300 and 100 with shares 0.6 and
    // 0.2, dragged by 50, give 350 / 400 * 0.8 = 0.7 for a and 0.1 for b.
    a.splitPercent = static_cast<float>(newA) / static_cast<float>(sum) * shares;
    // Taking the rest keeps the sum of both shares, so the other children of the view keep their
    // part.
    b.splitPercent = shares - a.splitPercent;
    // The view keeps its outer size and only its inside is laid out again, with the item moves
    // gathered between this call and its matching end.
    DGBeginMoveGrowItems(hostId);
    const auto& r = record->view->rectangleCurrent;
    record->view->Layout(static_cast<int16_t>(r[2] - r[0]), static_cast<int16_t>(r[3] - r[1]));
    DGEndMoveGrowItems(hostId);
}

void UIDialog::PaintBackground(const DGPaintMsgData& paint, const std::array<float, 3>& color) const
{
    (void)paint;
    (void)color;  // not filled yet: the stand-in's picture keeps its plain face
}

// The flag flips first, so that both the relayout and the pages' OnVisibilityChanged meet the new
// state.
void UIDialog::OnTitleChange(UIView& view)
{
    view.isCollapsed = !view.isCollapsed;
    // A view with pages is drawn again by its pages' items; an empty one needs the dialog.
    view.Relayout(view.Pages().empty());
    for (const auto& shown : view.Pages()) shown->OnVisibilityChanged(!view.isCollapsed);
}

// The area has the same size as before; laying the page out again is what moves its items to the
// new scroll position. A tabPageId of 0 means there are no items to move yet.
void UIDialog::OnScrollBarTrack(UIView& view)
{
    UIPage* active = view.GetActivePage();
    if (!active || active->tabPageId == 0) return;
    const auto& area = view.pageArea;
    DGBeginMoveGrowItems(active->tabPageId);
    active->LayoutItems(static_cast<int16_t>(area[2] - area[0]), static_cast<int16_t>(area[3] - area[1]));
    DGEndMoveGrowItems(active->tabPageId);
}

int16_t UIDialog::OnDialogMessage(int16_t message, int16_t item, DGMessageData messageData)
{
    switch (message) {
    case DG_MSG_NULL:
    case DG_MSG_UPDATE: OnIdle(); return 0;
    // The order matters: OnClose still finds the pages and views, which go next, and the context
    // forgets the dialog before it is freed. The dialog must have been made with new, and no
    // member may be touched after the delete.
    case DG_MSG_CLOSE: {
        DialogEditor::OnEditedDialogClosed(*this);
        OnClose();
        rootView.RemoveAllPages();
        rootView.DeleteChildren();
        UIContext::Get().RemoveDialog(this);
        delete this;
        return 0;
    }
    case DG_MSG_CLICK:
        if (item == -1 || (item >= 1 && item <= 4)) return OnStandardButton(item);
        // Item 0 is ruled out first, because it would match a stored id that is still 0.
        if (item != 0 && (item == dockToggleItems[0] || item == dockToggleItems[1])) {
            SetDockable(!*dockable);
        } else if (item != 0 && item == convertStripItem) {
            // With isPopup cleared, OnIdle no longer closes the dialog when it loses the
            // foreground. The input block has to go as well: OnTabPageMessage lets pop-ups through
            // it, and this dialog no longer counts as one.
            isPopup = false;
            UIContext::Get().LiftInputBlock();
            if (DGIsItemVisible(hostId, convertStripItem)) DGHideItem(hostId, convertStripItem);
        } else {
            int16_t x = 0, y = 0;
            DGGetDialogFramePosition(hostId, &x, &y);
            rootView.ShowContextMenu(x, y, item);
        }
        return 0;
    case DG_MSG_CHANGE:
        // A view is found by its title item and by its scroll bars alike. Change messages are
        // taken from the title only, track messages below from the rest.
        if (UIView* view = rootView.FindByItem(item); view && item == view->titleItem) OnTitleChange(*view);
        return 0;
    case DG_MSG_TRACK:
        if (UIView* view = rootView.FindByItem(item); view && item != view->titleItem) OnScrollBarTrack(*view);
        return 0;
    case DG_MSG_BACKGROUNDPAINT: {
        const auto* paint = reinterpret_cast<const DGPaintMsgData*>(messageData);
        if (!paint || paint->kind != 1) return 0;
        if (drawBackground) PaintBackground(*paint, colorBackground);
        if (drawEmptyPage) rootView.DrawEmptyFrames(static_cast<win::HDC>(paint->drawContext));
        return 0;
    }
    case DG_MSG_GROW:
    case DG_MSG_RESOLUTIONCHANGE: {
        if (message == DG_MSG_RESOLUTIONCHANGE) {
            resolutionFactor = static_cast<float>(reinterpret_cast<const DGResolutionMsgData*>(messageData)->factor);
            PlaceButtons();
            return 0;
        }
        const auto* grow = reinterpret_cast<const DGGrowMsgData*>(messageData);
        if (!grow) return 0;
        // Phase 0 takes the editor's overlay away and phase 2 brings it back, once the buttons
        // have their final places.
        if (grow->phase == 0) DialogEditor::SuspendOverlay(true, hostId);
        if (grow->phase == 1) {
            // The growth is relative to the current size and adds up over the messages: 400 with
            // an hGrow of 20 becomes 420, and a following -5 makes it 415.
            clientWidth = static_cast<int16_t>(clientWidth + grow->hGrow);
            clientHeight = static_cast<int16_t>(clientHeight + grow->vGrow);
            PlaceButtons();
        }
        if (grow->phase == 2) {
            // A palette the host reports as docked must be dockable, so the flag and the colour of
            // its toggle follow. Without a GUID there is nothing to ask the host about.
            if (!guidText.empty() && DGIsPaletteDocked(GuidOf(guidText)) && !ownDockable) {
                ownDockable = true;
                UpdateDockToggleColor();
            }
            PlaceButtons();
            DialogEditor::SuspendOverlay(false, hostId);
            Redraw();
        }
        return 0;
    }
    case DG_MSG_CONTEXTMENU: {
        // A command of the menu may ask for the dialog to close. EndBusy carries that out, so it
        // has to be the last thing done here.
        busy = true;
        if (DialogEditor::IsActive()) {
            const auto* at = reinterpret_cast<const DGContextMenuMsgData*>(messageData);
            DialogEditor::ShowEditMenu(*this, at ? at->x : 0, at ? at->y : 0);
        }
        return EndBusy(1);
    }
    case DG_MSG_ITEMHELP: {
        auto* help = reinterpret_cast<DGHelpMsgData*>(messageData);
        if (!help || item == 0) return 0;
        if (item == dockToggleItems[0] || item == dockToggleItems[1]) {
            help->text = GS::UniString::FromUtf8("Toggle Palette Dockable/Not dockable state");
            return 1;
        }
        if (item == convertStripItem) {
            help->text = GS::UniString::FromUtf8("Change Pop-Up palette to normal palette");
            return 1;
        }
        return 0;
    }
    case DG_MSG_SPLITTER: {
        const auto* drag = reinterpret_cast<const DGSplitterMsgData*>(messageData);
        if (!drag) return 0;
        if (drag->phase == 0) DialogEditor::SuspendOverlay(true, hostId);
        if (drag->phase == 1) {
            OnSplitterDrop(item, drag->position);
            // The drop ends the drag: the overlay taken away at its start comes back.
            DialogEditor::SuspendOverlay(false, hostId);
        }
        return 0;
    }
    default: return 0;
    }
}

namespace {

// The first toolTip from the item's control up through its parents; empty when none has one.
std::string ToolTipOf(UIPage& page, int16_t item)
{
    // Looked up without owner mode, so a component child's own toolTip wins over that of its
    // owner.
    for (const UIControl* control = page.FindControlByItemId(item, false); control; control = control->parent)
        if (!control->toolTip.empty()) return control->toolTip;
    return {};
}

// A press on a spin of a bound compound control steps the edit at the spin's place among
// the compound's edits.
void BeginSpinTracking(UIPage& page, int16_t item)
{
    // Owner mode is needed here: the item is that of the spin, but the binding sits on the
    // compound control around it.
    UIControl* owner = page.FindControlByItemId(item, true);
    if (!owner || !owner->IsBindedControl() || !owner->GetBinding().descriptor) return;
    const std::vector<UIEdit*> edits = owner->ChildrenOfClass<UIEdit>(true, false, false);
    const std::vector<UISpin*> spins = owner->ChildrenOfClass<UISpin>(true, false, false);
    // Spins and edits pair up by position: in a compound of three, the second spin steps the
    // second edit. A spin beyond the last edit starts nothing.
    for (size_t i = 0; i < spins.size() && i < edits.size(); ++i)
        if (spins[i]->itemId == item) spins[i]->BeginTracking(*edits[i], page);
}

}  // namespace

// Painting, toolTips and resolution changes come before the checks for the layout editor and the
// input block, so they work under both. An item help message without a toolTip goes on to the
// page, whose GetToolTip then gets its turn.
int16_t UIDialog::OnTabPageMessage(int16_t message, int16_t dialogId, int16_t item, DGMessageData messageData)
{
    if (message == DG_MSG_BACKGROUNDPAINT) {
        const auto* paint = reinterpret_cast<const DGPaintMsgData*>(messageData);
        UIPage* painted = rootView.FindPageById(dialogId, nullptr);
        if (!paint || paint->kind != 1 || !painted) return 0;
        if (painted->drawBackground) PaintBackground(*paint, painted->colorBackground);
        painted->root.OnNotify(UITab::notifyPaint, paint->drawContext);
        for (auto& child : painted->root.children) child->BroadcastNotify(UITab::notifyPaint, paint->drawContext);
        return 0;
    }
    if (message == DG_MSG_ITEMHELP) {
        auto* help = reinterpret_cast<DGHelpMsgData*>(messageData);
        UIPage* asked = rootView.FindPageById(dialogId, nullptr);
        if (help && help->kind == 0 && asked)
            if (const std::string tip = ToolTipOf(*asked, item); !tip.empty()) {
                help->text = GS::UniString::FromUtf8(tip);
                return 1;
            }
    }
    if (message == DG_MSG_RESOLUTIONCHANGE && !rebuilding) {
        if (const auto* change = reinterpret_cast<const DGResolutionMsgData*>(messageData))
            resolutionFactor = static_cast<float>(change->factor);
        // The new factor is already stored, and the controls are told before the page, so
        // OnResolutionChanged can rely on both. The message is not used up here and may still
        // reach the page's OnDialogMessage.
        if (UIPage* changed = rootView.FindPageById(dialogId, nullptr)) {
            changed->root.OnNotify(UIOpenGL::notifyResolution, nullptr);
            for (auto& child : changed->root.children) child->BroadcastNotify(UIOpenGL::notifyResolution, nullptr);
            changed->OnResolutionChanged();
        }
    }
    // While the layout editor is active, the pages of other dialogs are there to be edited, not
    // used: a context menu message opens the edit menu and the rest is answered with 0.
    if (DialogEditor::IsActive() && !DialogEditor::IsEditorDialog(this)) {
        if (message == DG_MSG_CONTEXTMENU) {
            busy = true;
            const auto* at = reinterpret_cast<const DGContextMenuMsgData*>(messageData);
            DialogEditor::ShowEditMenu(*this, at ? at->x : 0, at ? at->y : 0);
            return EndBusy(1);
        }
        return 0;
    }
    UIPage* page = rootView.FindPageById(dialogId, nullptr);
    if (!page) return 0;
    // During an input block only pop-ups and the editor's own dialogs still pass messages to their
    // pages.
    if (UIContext::Get().InputBlocked() && !isPopup && !DialogEditor::IsEditorDialog(this)) return 0;
    switch (message) {
    case DG_MSG_CLICK:
    case DG_MSG_DOUBLECLICK:
    case DG_MSG_CHANGE:
    case DG_MSG_FILTERCHAR:
    case DG_MSG_DRAGDROP:
    case DG_MSG_CONTEXTMENU:
    case DG_MSG_ITEMHELP: {
        busy = true;
        // A drop on no item is refused, but still through EndBusy, because busy is already set.
        if (message == DG_MSG_DRAGDROP && item == 0) return EndBusy(0);
        // A close the handler asked for runs in EndBusy, after which the dialog may be gone.
        return EndBusy(page->DispatchItemMessage(message, item, messageData));
    }
    case DG_MSG_FOCUS:
        // Owner mode makes the page hear of the compound control, not of the part that holds the
        // focus.
        if (UIControl* control = page->FindControlByItemId(item, true))
            page->OnFocusChanged(*control, messageData == 1);
        return 0;
    case DG_MSG_TRACK:
        if (messageData == 0) BeginSpinTracking(*page, item);
        return 0;
    case DG_MSG_WHEELTRACK: {
        const auto* wheel = reinterpret_cast<const DGWheelMsgData*>(messageData);
        if (item == 0 || !wheel) return 0;
        busy = true;
        const int16_t result = TrackWheel(*page, item, *wheel);
        // Events raised by the wheel step are delivered now instead of at the next idle step. The
        // dialog is still busy, so a close they cause waits for EndBusy.
        UIContext::Get().DispatchEvents(this);
        return EndBusy(result);
    }
    case 11:  // a host message of the dialog that no page takes
    case DG_MSG_GROW: return 0;
    default: page->OnDialogMessage(message, item, messageData); return 0;
    }
}

}  // namespace archiCad::ui

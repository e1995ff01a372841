// What the stand-in dialog manager holds, for the manager's own files, the painting of a
// dialog into a picture and the tests: every open dialog with its items, and the log of the
// calls that changed an item or a dialog (so that "an unchanged item gets no call" can be
// seen). UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGIcon.h"

struct UC257CallBackRec;

namespace dg {

struct TreeViewState;
struct ListBoxState;
struct ListViewState;

// The icon and font of one pop-up or split-button entry.
struct EntryLook {
    int16_t iconId = 0;     // the icon's resource id; 0: none
    int32_t fontFlags = 0;  // DGSetItemFont's flags
};

struct ItemState {
    int16_t id = 0;
    int16_t type = 0, variant = 0;
    int32_t data = 0;
    DGRect rect;  // a tab page's from the client area of the tab control that holds it
    bool visible = false;
    bool enabled = true;
    std::string text;      // UTF-8
    std::string helpText;  // the tool tip of the dialog resource's help record
    double value = 0.0;
    double minimum = -1e300, maximum = 1e300;
    int32_t fontFlags = 0;
    bool hasTextColor = false, hasBackground = false;
    DGColor16 textColor, background;
    int16_t iconId = 0;
    DG::Icon image;  // a picture item's image made from pixels (DGSetItemImageIcon)
    // While on, the item shows `variousText` in place of its value (the values it stands for
    // disagree); the user's own value ends it.
    bool various = false;
    std::string variousText;                  // UTF-8
    std::vector<std::string> entries;         // pop-up, list and tab entries
    std::vector<EntryLook> entryLooks;        // of the pop-ups' and split buttons' entries; shorter: none
    int16_t style = 0;                        // a roll-down's (UCRollDownSetStyle)
    int16_t alignment = 0;                    // a split button's or user-control pop-up's, in its own numbering
    int16_t partWidth = 0;                    // a split button's arrow part, a roll-down's icon field
    int16_t controlKind = 0, buttonType = 0;  // a user-control pop-up's
    // A user-control pop-up's button once it was given a look of its own (UCPopupSetButtonText,
    // UCPopupSetButtonIcon, UCPopupSetButtonTextStyle): shown in place of the chosen entry's.
    bool hasButtonLook = false;
    std::string buttonText;
    EntryLook buttonLook;
    int32_t pageSize = 0;  // a scroll bar's (DGScrollBarSetPageSize)
    // An attribute pop-up's (UC257SetUserData, UC257SetCallBack, UC257SetType, UC257SetStyle).
    const void* attributeUserData = nullptr;
    void (*attributeCallBack)(UC257CallBackRec* record) = nullptr;
    int16_t attributeListType = 0, attributeStyle = 0;
    std::shared_ptr<TreeViewState> tree;      // a tree view's nodes (DGTreeViewState.h)
    std::shared_ptr<ListBoxState> list;       // a list box's rows (DGListBoxState.h)
    std::shared_ptr<ListViewState> listView;  // a list view's items (DGListViewState.h)
};

enum class DialogKind { modal, palette, tabPage };

struct DialogState {
    int16_t id = 0;
    DialogKind kind = DialogKind::modal;
    DGDialCallBack callback = nullptr;
    DGUserData userData = 0;
    int16_t holder = 0;        // a tab page's dialog
    int16_t holderItem = 0;    // and its tab control item
    int16_t tabIndex = 0;      // and the tab it shows (from 1); 0: the tabs in creation order
    int16_t fixPoint = 0;      // DGSetTabPageFixPoint
    bool ownCallback = false;  // a tab page object's messages go to it, not to its dialog
    int16_t growType = 0;
    int32_t frameFlags = 0;
    std::array<uint8_t, 16> guid{};
    std::string title;
    int16_t clientWidth = 0, clientHeight = 0, minWidth = 0, minHeight = 0;
    int16_t frameLeft = 0, frameTop = 0;
    double scaleFactor = 1.0;
    bool visible = false;
    bool idleEnabled = false;
    bool docked = false;
    int16_t dockState = 0;
    int32_t drawDisabled = 0;   // DGDisableDialogDraw nesting
    int32_t moveGrowBatch = 0;  // DGBeginMoveGrowItems nesting
    bool initialised = false;   // the init message has been sent
    bool ended = false;         // a modal dialog's loop ends
    int16_t result = 0;
    win::HWND window = nullptr;
    std::vector<ItemState> items;  // item id i at i - 1
};

// The open dialogs (palettes, modal dialogs and alerts, not tab pages), oldest first.
std::vector<int16_t> OpenDialogs();
// Null for an id that is not open.
const DialogState* FindDialog(int16_t dialogId);
const ItemState* FindItem(int16_t dialogId, int16_t item);
// The tab pages of a dialog, in creation order.
std::vector<int16_t> TabPagesOf(int16_t dialogId);

// One line per call that changed something: "<call> <dialog> <item> <arguments>".
std::vector<std::string> TakeCallLog();
// Palette docking, as the user or the host docks them.
void SetPaletteDocked(const std::array<uint8_t, 16>& guid, bool docked);
// The dock mask a palette was given last (DGDisablePaletteDock); -1 when none.
int16_t PaletteDockMask(const std::array<uint8_t, 16>& guid);

// Sends a message to a dialog's callback (a tab page's to its holder's); 0 for a closed one.
int16_t SendMessage(int16_t dialogId, int16_t message, int16_t item, DGMessageData data);
// One idle message to every open dialog that asked for them, oldest first.
void SendIdleToAll();

// The dialog moves to a screen of that scale factor and gets the resolution message.
void SetScaleFactor(int16_t dialogId, double factor);

// Closes every dialog and forgets the log, the dock masks and the language's decimal character
// (tests start clean).
void Reset();

}  // namespace dg

// The host dialog manager's dialogs, stood in for: blank modal dialogs, dockable palettes
// and the tab pages of their tab controls, each with its items in append order (ids from
// 1). A tab page's items are given and reported in the coordinates of the dialog that
// holds its tab control, and move with the control. One callback per dialog receives every message; a tab page's
// messages go to the callback of the dialog that holds it, with the tab page's own id. The dialogs run on the UI thread
// only: the manager takes no lock.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gs/UniString.h"
#include "platform/win/WinTypes.h"

namespace DG {
class Icon;
}

using DGUserData = intptr_t;
using DGMessageData = intptr_t;
using DGDialCallBack = int16_t (*)(int16_t message, int16_t dialogId, int16_t item, DGUserData userData,
                                   DGMessageData messageData);

// Messages.
constexpr int16_t DG_MSG_NULL = 0;  // idle
constexpr int16_t DG_MSG_INIT = 1;
constexpr int16_t DG_MSG_CLOSE = 3;
constexpr int16_t DG_MSG_CLICK = 4;
constexpr int16_t DG_MSG_DOUBLECLICK = 5;
constexpr int16_t DG_MSG_CHANGE = 6;
constexpr int16_t DG_MSG_TRACK = 7;
constexpr int16_t DG_MSG_FOCUS = 9;  // message data 1: the item got the focus
constexpr int16_t DG_MSG_FILTERCHAR = 10;
constexpr int16_t DG_MSG_GROW = 13;
constexpr int16_t DG_MSG_DRAGDROP = 17;
constexpr int16_t DG_MSG_CONTEXTMENU = 18;
constexpr int16_t DG_MSG_WHEELTRACK = 20;
constexpr int16_t DG_MSG_ITEMHELP = 21;
constexpr int16_t DG_MSG_BACKGROUNDPAINT = 22;
constexpr int16_t DG_MSG_SPLITTER = 27;
constexpr int16_t DG_MSG_RESOLUTIONCHANGE = 41;
constexpr int16_t DG_MSG_UPDATE = 0x3FFF;  // idle as well

// What the messages carry (the message data points to one of these).
struct DGGrowMsgData {
    int16_t phase = 0;  // 0 starts, 1 changes (by the growths), 2 ends
    int16_t hGrow = 0, vGrow = 0;
};
struct DGWheelMsgData {
    int16_t phase = 0;  // 0 starts, 1 turns, 2 ends
    int16_t steps = 0;  // signed
};
struct DGSplitterMsgData {
    int16_t phase = 0;     // 0 starts, 1 drops
    int16_t position = 0;  // the splitter's new left (or top)
};
struct DGHelpMsgData {
    int16_t kind = 0;  // 0 the tool tip
    GS::UniString text;
    int16_t listItem = 0;  // a list view's item under the pointer (from 1) with its per-item help style
};
struct DGPaintMsgData {
    int16_t kind = 1;  // 1 the background
    int16_t width = 0, height = 0;
    void* drawContext = nullptr;
};
struct DGResolutionMsgData {
    double factor = 1.0;
};
struct DGContextMenuMsgData {
    int16_t x = 0, y = 0;  // mouse position on the screen
};
struct DGFilterCharMsgData {
    uint32_t key = 0;
};

// Item types.
constexpr int16_t DG_ITM_BUTTON = 1;
constexpr int16_t DG_ITM_CHECKBOX = 2;
constexpr int16_t DG_ITM_RADIOBUTTON = 3;
constexpr int16_t DG_ITM_LISTBOX = 4;
constexpr int16_t DG_ITM_POPUPCONTROL = 5;
constexpr int16_t DG_ITM_TABCONTROL = 6;
constexpr int16_t DG_ITM_SPIN = 7;
constexpr int16_t DG_ITM_SCROLLBAR = 9;
constexpr int16_t DG_ITM_SLIDER = 10;
constexpr int16_t DG_ITM_EDITTEXT = 12;
constexpr int16_t DG_ITM_STATICTEXT = 13;
constexpr int16_t DG_ITM_GROUPBOX = 14;
constexpr int16_t DG_ITM_SEPARATOR = 15;
constexpr int16_t DG_ITM_PICTURE = 16;
constexpr int16_t DG_ITM_USERITEM = 18;
constexpr int16_t DG_ITM_USERCONTROL = 19;
constexpr int16_t DG_ITM_TREEVIEW = 20;
constexpr int16_t DG_ITM_LISTVIEW = 21;
constexpr int16_t DG_ITM_SPLITTER = 23;
// Edit variants: a kind, to which the flags are added.
constexpr int16_t DG_ET_TEXT = 0;
constexpr int16_t DG_ET_REALNUMBER = 3;
constexpr int16_t DG_ET_ANGLE = 4;  // degrees
constexpr int16_t DG_ET_REAL = 6;   // a real number standing for a length
constexpr int16_t DG_ET_INTEGER = 8;
constexpr int16_t DG_ET_MULTILINEWRAP = 16385;  // text over several lines, wrapped
constexpr int16_t DG_ET_MULTILINE = 6145;       // text over several lines
constexpr int16_t DG_ET_NOFRAME = 32;
constexpr int16_t DG_ET_READONLY = 256;
constexpr int16_t DG_ET_UPDATEATEND = 512;
constexpr int16_t DG_ET_NODELAY = 1024;
// Static text variants: the alignment.
constexpr int16_t DG_IS_CENTER = 256;
constexpr int16_t DG_IS_RIGHT = 512;
// A push button's or push-like check's fourth argument: without a frame.
constexpr int32_t DG_BUTTON_FLAT = 32;

struct DGRect {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
};
struct DGColor16 {
    uint16_t red = 0, green = 0, blue = 0;
};

// Dialogs. The init message is sent inside the creating call, the close message inside
// the closing one. A modal dialog runs the host's loop until a click answered with a
// nonzero result ends it (that result is returned) or it is aborted (0).
int16_t DGBlankModalDialog(int16_t width, int16_t height, int16_t growType, int16_t closeType, int16_t frameType,
                           DGDialCallBack callback, DGUserData userData);
int16_t DGCreateBlankDockablePalette(int16_t width, int16_t height, int16_t growType, int16_t closeType,
                                     int32_t frameFlags, int32_t reserved, DGDialCallBack callback, DGUserData userData,
                                     const std::array<uint8_t, 16>& guid);
// A tab page of a tab control item; its messages reach the holder's callback.
int16_t DGCreateTabPage(int16_t dialogId, int16_t tabItem, int16_t width, int16_t height);
void DGDestroyTabPage(int16_t tabPageId);
void DGAbortModalDialog(int16_t dialogId);
void DGModelessClose(int16_t dialogId);
void DGBeginProcessEvents(int16_t dialogId);
void DGShowModelessDialog(int16_t dialogId, int16_t flags);
bool DGIsDialogOpen(int16_t dialogId);
void DGSetDialogTitle(int16_t dialogId, const GS::UniString& title);
GS::UniString DGGetDialogTitle(int16_t dialogId);
void DGEnableMessage(int16_t dialogId, int16_t item, int16_t message, bool enable);
double DGGetDialogScaleFactor(int16_t dialogId);
win::HWND DGGetDialogWindow(int16_t dialogId);
void DGGetDialogClientSize(int16_t dialogId, int16_t* width, int16_t* height);
void DGSetDialogClientSize(int16_t dialogId, int16_t width, int16_t height, int16_t anchor, bool keepOnScreen);
void DGSetDialogClientMinSize(int16_t dialogId, int16_t width, int16_t height);
void DGGetDialogClientPosition(int16_t dialogId, int16_t* left, int16_t* top);
void DGSetDialogFramePosition(int16_t dialogId, int16_t left, int16_t top);
void DGRedrawDialog(int16_t dialogId);
void DGDisableDialogDraw(int16_t dialogId);
void DGEnableDialogDraw(int16_t dialogId);
void DGSetModelessDialogDockState(int16_t dialogId, int16_t state);
void DGDisablePaletteDock(const std::array<uint8_t, 16>& guid, int16_t mask);
bool DGIsPaletteDocked(const std::array<uint8_t, 16>& guid);

// Items. Appending answers the new id (0 for an unknown dialog); removing drops every item
// from the given id on, so the next append takes that id again.
int16_t DGAppendDialogItem(int16_t dialogId, int16_t type, int16_t variant, int32_t data, int16_t x, int16_t y,
                           int16_t width, int16_t height);
void DGRemoveDialogItems(int16_t dialogId, int16_t firstItem);
void DGShowItem(int16_t dialogId, int16_t item);
void DGHideItem(int16_t dialogId, int16_t item);
bool DGIsItemVisible(int16_t dialogId, int16_t item);
void DGEnableItem(int16_t dialogId, int16_t item);
void DGDisableItem(int16_t dialogId, int16_t item);
void DGSetItemText(int16_t dialogId, int16_t item, const GS::UniString& text);
GS::UniString DGGetItemText(int16_t dialogId, int16_t item);
void DGSetItemValDouble(int16_t dialogId, int16_t item, double value);
double DGGetItemValDouble(int16_t dialogId, int16_t item);
// A radio button set on clears the other radio buttons of its group (its fourth argument) in
// its dialog.
void DGSetItemValLong(int16_t dialogId, int16_t item, int32_t value);
int32_t DGGetItemValLong(int16_t dialogId, int16_t item);
void DGSetItemMinDouble(int16_t dialogId, int16_t item, double value);
void DGSetItemMaxDouble(int16_t dialogId, int16_t item, double value);
void DGSetItemFont(int16_t dialogId, int16_t item, int32_t fontFlags);
void DGSetItemImage(int16_t dialogId, int16_t item, int16_t iconId);
// A picture item's image from an icon made of pixels (an empty icon clears it); the item
// keeps the icon's picture.
void DGSetItemImageIcon(int16_t dialogId, int16_t item, const DG::Icon& icon);
void DGUserSetBackgroundColor(int16_t dialogId, int16_t item, uint16_t red, uint16_t green, uint16_t blue);
void DGSetItemTextColor(int16_t dialogId, int16_t item, uint16_t red, uint16_t green, uint16_t blue);
// Pop-ups, list boxes and tab controls: entries, numbered from 1.
void DGAppendListEntry(int16_t dialogId, int16_t item, const GS::UniString& text);
int16_t DGTabControlGetSelectedItem(int16_t dialogId, int16_t item);
DGRect DGGetItemRect(int16_t dialogId, int16_t item);
void DGMoveGrowItem(int16_t dialogId, int16_t item, int16_t dx, int16_t dy, int16_t dw, int16_t dh);
void DGBeginMoveGrowItems(int16_t dialogId);
void DGEndMoveGrowItems(int16_t dialogId);

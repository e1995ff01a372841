// Raw input of the stand-in: windows that register for the mouse or the keyboard get a
// WM_INPUT record of each pointer and key event. The records are made only from the input of
// the process's own windows while the pointer is over one of them (the X events of its
// windows, or the injected input): the desktop's other applications are never listened to.
// A window's registrations end with it.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

using USHORT = uint16_t;
using ULONG = uint32_t;

constexpr UINT WM_INPUT = 0x00FF;
// WM_INPUT's wParam: the window was in the foreground, or not.
constexpr WPARAM RIM_INPUT = 0;
constexpr WPARAM RIM_INPUTSINK = 1;

constexpr DWORD RIDEV_REMOVE = 0x00000001;
constexpr DWORD RIDEV_INPUTSINK = 0x00000100;

constexpr USHORT HID_USAGE_PAGE_GENERIC = 1;
constexpr USHORT HID_USAGE_GENERIC_MOUSE = 2;
constexpr USHORT HID_USAGE_GENERIC_KEYBOARD = 6;

struct RAWINPUTDEVICE {
    USHORT usUsagePage;
    USHORT usUsage;
    DWORD dwFlags;
    HWND hwndTarget;
};

// Only the generic mouse and keyboard; RIDEV_REMOVE drops a usage (its target must be null).
// FALSE for another usage, a wrong size or a stale target, and then nothing is registered.
BOOL RegisterRawInputDevices(const RAWINPUTDEVICE* devices, UINT count, UINT size);

constexpr DWORD RIM_TYPEMOUSE = 0;
constexpr DWORD RIM_TYPEKEYBOARD = 1;
constexpr DWORD RIM_TYPEHID = 2;

struct RAWINPUTHEADER {
    DWORD dwType;
    DWORD dwSize;  // of the whole record; 0 for a record without data
    HANDLE hDevice;
    WPARAM wParam;
};

constexpr USHORT RI_MOUSE_LEFT_BUTTON_DOWN = 0x0001;
constexpr USHORT RI_MOUSE_LEFT_BUTTON_UP = 0x0002;
constexpr USHORT RI_MOUSE_RIGHT_BUTTON_DOWN = 0x0004;
constexpr USHORT RI_MOUSE_RIGHT_BUTTON_UP = 0x0008;
constexpr USHORT RI_MOUSE_MIDDLE_BUTTON_DOWN = 0x0010;
constexpr USHORT RI_MOUSE_MIDDLE_BUTTON_UP = 0x0020;
constexpr USHORT RI_MOUSE_WHEEL = 0x0400;

struct RAWMOUSE {
    USHORT usFlags;        // 0: lLastX and lLastY are relative movement
    USHORT usButtonFlags;  // RI_MOUSE_ flags
    USHORT usButtonData;   // the wheel delta
    ULONG ulRawButtons;
    LONG lLastX;
    LONG lLastY;
    ULONG ulExtraInformation;
};

constexpr USHORT RI_KEY_MAKE = 0;
constexpr USHORT RI_KEY_BREAK = 1;

struct RAWKEYBOARD {
    USHORT MakeCode;
    USHORT Flags;  // RI_KEY_BREAK on release
    USHORT Reserved;
    USHORT VKey;
    UINT Message;
    ULONG ExtraInformation;
};

struct RAWINPUT {
    RAWINPUTHEADER header;
    union {
        RAWMOUSE mouse;
        RAWKEYBOARD keyboard;
    } data;
};

struct HRAWINPUT__;
using HRAWINPUT = HRAWINPUT__*;
constexpr UINT RID_INPUT = 0x10000003;
constexpr UINT RID_HEADER = 0x10000005;

// With null data: the size needed in *size and 0. Else copies the record (RID_INPUT) or its
// header (RID_HEADER) and answers the bytes copied; (UINT)-1 for a record no longer kept, a
// buffer too small or a wrong header size. A record is kept while its message is recent.
UINT GetRawInputData(HRAWINPUT input, UINT command, void* data, UINT* size, UINT headerSize);

// Test aid: a record as the devices would give it, sent to the windows registered for its
// device (a record of another type to every registered window), whatever the pointer is over.
BOOL InjectRawInput(const RAWINPUT& record);

}  // namespace win

// Raw input registrations and records: the input layer hands every mouse and key event of
// the process's windows here, and the registered windows get them as WM_INPUT. Records are
// kept in a short ring, so that reading one after its message stays safe and nothing grows.
#include "platform/win/WinRawInput.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win/WinInput.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

// Turns mouse and key events into numbered records and posts the handle of each to the registered
// windows. An event enters through RawInputFromMouse, RawInputFromKey or InjectRawInput; Dispatch
// picks the targets, stores the record and posts WM_INPUT, and the window passes the handle to
// GetRawInputData to get a copy. One table with its own lock holds the registrations, the kept
// records and the last pointer position. A registration ends by RIDEV_REMOVE, by a newer one for
// its usage, or by ForgetRawInputTarget.
struct Registration {
    USHORT usage;
    HWND target;
    DWORD flags;
};

// Records older than this many later ones are gone; a window reads its record while handling
// the message, long before.
constexpr size_t kKeptRecords = 1024;

struct RawInputTable {
    std::mutex lock;  // guards everything below; never held while the window table's lock is taken
    std::vector<Registration> registrations;
    std::deque<std::pair<uintptr_t, RAWINPUT>> records;  // by handle, oldest first
    // Counting from 1 keeps 0, a null HRAWINPUT, from naming a record.
    uintptr_t nextHandle = 1;
    POINT lastPointer{0, 0};
};

RawInputTable& RawInputs()
{
    // Never destroyed: windows of other modules' static objects may end after it would.
    alignas(RawInputTable) static unsigned char storage[sizeof(RawInputTable)];
    // The static pointer is initialised once even when two threads come here first, and placement
    // new registers no destructor to run at exit.
    static RawInputTable* table = new (storage) RawInputTable;
    return *table;
}

USHORT UsageOf(DWORD type)
{
    if (type == RIM_TYPEMOUSE) return HID_USAGE_GENERIC_MOUSE;
    if (type == RIM_TYPEKEYBOARD) return HID_USAGE_GENERIC_KEYBOARD;
    return 0;  // every registration
}

void Dispatch(const RAWINPUT& record)
{
    // The targets are copied out so that the focus query and the posting run without this table's
    // lock, which must not be held while the window table's lock is taken.
    std::vector<HWND> targets;
    uintptr_t handle = 0;
    {
        RawInputTable& table = RawInputs();
        std::lock_guard<std::mutex> guard(table.lock);
        const USHORT usage = UsageOf(record.header.dwType);
        // A type that is neither mouse nor keyboard has usage 0 and matches every registration. A
        // window registered for both usages is still listed once, so it gets one message per
        // record.
        for (const Registration& registration : table.registrations)
            if ((usage == 0 || registration.usage == usage) &&
                std::find(targets.begin(), targets.end(), registration.target) == targets.end())
                targets.push_back(registration.target);
        if (targets.empty()) return;
        handle = table.nextHandle++;
        table.records.emplace_back(handle, record);
        // With 1024 records kept, storing handle 1025 drops handle 1, and a late read of handle 1
        // then fails.
        if (table.records.size() > kKeptRecords) table.records.pop_front();
    }
    // Read once per record, so at most one target gets RIM_INPUT even if the focus moves during
    // the posting.
    const HWND focus = GetFocus();
    for (HWND target : targets)
        PostMessageW(target, WM_INPUT, target == focus ? RIM_INPUT : RIM_INPUTSINK, static_cast<LPARAM>(handle));
}

RAWINPUT Record(DWORD type)
{
    RAWINPUT record{};
    record.header.dwType = type;
    record.header.dwSize = sizeof(RAWINPUT);
    return record;
}

USHORT ButtonFlags(UINT message, int wheelDelta)
{
    switch (message) {
    case WM_LBUTTONDOWN: return RI_MOUSE_LEFT_BUTTON_DOWN;
    case WM_LBUTTONUP: return RI_MOUSE_LEFT_BUTTON_UP;
    case WM_RBUTTONDOWN: return RI_MOUSE_RIGHT_BUTTON_DOWN;
    case WM_RBUTTONUP: return RI_MOUSE_RIGHT_BUTTON_UP;
    case WM_MBUTTONDOWN: return RI_MOUSE_MIDDLE_BUTTON_DOWN;
    case WM_MBUTTONUP: return RI_MOUSE_MIDDLE_BUTTON_UP;
    case WM_MOUSEWHEEL: return wheelDelta ? RI_MOUSE_WHEEL : 0;
    default: return 0;
    }
}

}  // namespace

BOOL RegisterRawInputDevices(const RAWINPUTDEVICE* devices, UINT count, UINT size)
{
    if (!devices || size != sizeof(RAWINPUTDEVICE)) return FALSE;
    // Every entry is checked before the first change, so one bad entry leaves the registrations as
    // they were. IsWindow is also called here, before this table's lock is taken.
    for (UINT i = 0; i < count; ++i) {
        const RAWINPUTDEVICE& device = devices[i];
        const bool known = device.usUsagePage == HID_USAGE_PAGE_GENERIC &&
                           (device.usUsage == HID_USAGE_GENERIC_MOUSE || device.usUsage == HID_USAGE_GENERIC_KEYBOARD);
        const bool removing = (device.dwFlags & RIDEV_REMOVE) != 0;
        if (!known || (removing && device.hwndTarget) || (!removing && !IsWindow(device.hwndTarget))) return FALSE;
    }
    RawInputTable& table = RawInputs();
    std::lock_guard<std::mutex> guard(table.lock);
    // Entries are applied in order, so when two name the same usage the later one stays.
    for (UINT i = 0; i < count; ++i) {
        const RAWINPUTDEVICE& device = devices[i];
        // One target per usage, as in Win32: a new registration replaces the old one.
        std::erase_if(table.registrations, [&](const Registration& kept) { return kept.usage == device.usUsage; });
        if (!(device.dwFlags & RIDEV_REMOVE))
            table.registrations.push_back(Registration{device.usUsage, device.hwndTarget, device.dwFlags});
    }
    return TRUE;
}

UINT GetRawInputData(HRAWINPUT input, UINT command, void* data, UINT* size, UINT headerSize)
{
    constexpr UINT kFailed = static_cast<UINT>(-1);
    if (!size || headerSize != sizeof(RAWINPUTHEADER) || (command != RID_INPUT && command != RID_HEADER))
        return kFailed;
    RAWINPUT record{};
    {
        RawInputTable& table = RawInputs();
        std::lock_guard<std::mutex> guard(table.lock);
        const uintptr_t handle = reinterpret_cast<uintptr_t>(input);
        auto found = std::find_if(table.records.begin(), table.records.end(),
                                  [handle](const auto& kept) { return kept.first == handle; });
        if (found == table.records.end()) return kFailed;
        // Copied under the lock, since a Dispatch on another thread may drop the kept record at
        // any time after it.
        record = found->second;
    }
    // An injected record states its own size: 0 makes a read with a buffer copy nothing and return
    // 0, and a size above that of RAWINPUT is cut to it, so the copy below stays within the local
    // record.
    const UINT needed =
        command == RID_HEADER ? sizeof(RAWINPUTHEADER) : std::min<UINT>(record.header.dwSize, sizeof(RAWINPUT));
    if (!data) {
        *size = needed;
        return 0;
    }
    // The caller learns the size needed and can try again with the same handle while the record is
    // kept.
    if (*size < needed) {
        *size = needed;
        return kFailed;
    }
    std::memcpy(data, &record, needed);
    return needed;
}

BOOL InjectRawInput(const RAWINPUT& record)
{
    Dispatch(record);
    return TRUE;
}

void RawInputFromMouse(UINT message, POINT screen, int wheelDelta)
{
    RAWINPUT record = Record(RIM_TYPEMOUSE);
    record.data.mouse.usButtonFlags = ButtonFlags(message, wheelDelta);
    // The cast keeps the low 16 bits: a delta of -120 is stored as 65416, which is -120 again when
    // read as a signed 16-bit value.
    record.data.mouse.usButtonData = static_cast<USHORT>(wheelDelta);
    {
        RawInputTable& table = RawInputs();
        std::lock_guard<std::mutex> guard(table.lock);
        // Movement is the difference from the last event: from (100, 50) to (103, 48) gives 3 and
        // -2. Reading and replacing the last position under one lock keeps two events from
        // counting the same movement.
        record.data.mouse.lLastX = screen.x - table.lastPointer.x;
        record.data.mouse.lLastY = screen.y - table.lastPointer.y;
        table.lastPointer = screen;
    }
    // The lock is free again here; Dispatch takes it itself, and a std::mutex cannot be locked
    // twice by one thread.
    Dispatch(record);
}

void RawInputFromKey(UINT message, UINT virtualKey)
{
    RAWINPUT record = Record(RIM_TYPEKEYBOARD);
    record.data.keyboard.VKey = static_cast<USHORT>(virtualKey);
    record.data.keyboard.Flags = message == WM_KEYUP ? RI_KEY_BREAK : RI_KEY_MAKE;
    record.data.keyboard.Message = message;
    Dispatch(record);
}

void ForgetRawInputTarget(HWND window)
{
    RawInputTable& table = RawInputs();
    std::lock_guard<std::mutex> guard(table.lock);
    // Stops later events from being posted to a window that is gone. Records already kept stay
    // readable by their handles.
    std::erase_if(table.registrations, [window](const Registration& kept) { return kept.target == window; });
}

}  // namespace win

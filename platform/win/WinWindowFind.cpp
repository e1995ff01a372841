// FindWindowA over the window table: top-level windows from the top of the z-order down.
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

// A narrow text against a wide one: equal only for the same characters, all below 128.
bool NarrowEquals(const char* narrow, const std::wstring& wide)
{
    size_t i = 0;
    for (; narrow[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(narrow[i]);
        if (c >= 128 || i >= wide.size() || static_cast<wchar_t>(c) != wide[i]) return false;
    }
    return i == wide.size();
}

}  // namespace

HWND FindWindowA(const char* className, const char* windowName)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* best = nullptr;
    for (WindowRecord* record : table.windows) {
        if (record->parent || record->destroying || record->className.empty()) continue;
        if (className && !NarrowEquals(className, record->className)) continue;
        if (windowName && !NarrowEquals(windowName, record->title)) continue;
        if (!best || record->z > best->z) best = record;
    }
    return best ? HandleOf(best) : nullptr;
}

}  // namespace win

// System cursors over X font cursors, cursor files checked and owned, the current cursor.
#include "platform/win/WinCursor.h"

#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/win/WinFiles.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

struct CursorRecord {
    unsigned long xCursor = 0;  // 0: shown as the X default
    bool shared = false;
};

struct SystemCursor {
    uintptr_t id;
    unsigned int shape;
};

constexpr SystemCursor kSystemCursors[] = {
    {32512, XC_left_ptr},
    {32513, XC_xterm},
    {32514, XC_watch},
    {32515, XC_crosshair},
    {32516, XC_sb_up_arrow},
    {32642, XC_bottom_right_corner},
    {32643, XC_bottom_left_corner},
    {32644, XC_sb_h_double_arrow},
    {32645, XC_sb_v_double_arrow},
    {32649, XC_hand2},
    {32651, XC_question_arrow},
};
constexpr size_t kSystemCount = sizeof(kSystemCursors) / sizeof(kSystemCursors[0]);

std::mutex cursorLock;  // guards everything below
CursorRecord systemCursors[kSystemCount];
std::set<CursorRecord*> fileCursors;
HCURSOR current = nullptr;

std::string Utf8(LPCWSTR text)
{
    std::string out;
    for (; *text; ++text) {
        uint32_t code = static_cast<uint32_t>(*text);
        if (code >= 0xD800 && code <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(text[1]) - 0xDC00);
            ++text;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

uint32_t Little(const std::vector<unsigned char>& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// A cursor file: a 6-byte header (0, type 2, image count), 16-byte directory entries, each
// naming the size and offset of its image inside the file.
bool IsCursorFile(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < 6 || Little(bytes, 0, 2) != 0 || Little(bytes, 2, 2) != 2) return false;
    const uint32_t count = Little(bytes, 4, 2);
    if (count == 0 || 6 + 16 * static_cast<size_t>(count) > bytes.size()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * static_cast<size_t>(i);
        const uint64_t size = Little(bytes, entry + 8, 4);
        const uint64_t offset = Little(bytes, entry + 12, 4);
        if (size == 0 || offset + size > bytes.size()) return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    constexpr long kMaxCursorFile = 1 << 22;  // far beyond any cursor
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && size <= kMaxCursorFile && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

bool IsCursor(HCURSOR cursor)
{
    auto* record = reinterpret_cast<CursorRecord*>(cursor);
    if (fileCursors.count(record)) return true;
    for (CursorRecord& system : systemCursors) {
        if (record == &system) return true;
    }
    return false;
}

}  // namespace

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    if (instance || !IS_INTRESOURCE(name)) return nullptr;
    for (size_t i = 0; i < kSystemCount; ++i) {
        if (kSystemCursors[i].id != reinterpret_cast<uintptr_t>(name)) continue;
        Display* display = SharedDisplay();
        std::lock_guard<std::mutex> guard(cursorLock);
        CursorRecord& record = systemCursors[i];
        record.shared = true;
        if (display && !record.xCursor) record.xCursor = XCreateFontCursor(display, kSystemCursors[i].shape);
        return reinterpret_cast<HCURSOR>(&record);
    }
    return nullptr;
}

HCURSOR LoadCursorFromFileW(LPCWSTR fileName)
{
    if (!fileName) return nullptr;
    std::vector<unsigned char> bytes;
    if (!ReadFile(FindHostPath(Utf8(fileName).c_str()), bytes) || !IsCursorFile(bytes)) return nullptr;
    auto* record = new CursorRecord;
    std::lock_guard<std::mutex> guard(cursorLock);
    fileCursors.insert(record);
    return reinterpret_cast<HCURSOR>(record);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = nullptr;
    unsigned long xCursor = 0;
    {
        std::lock_guard<std::mutex> guard(cursorLock);
        if (cursor && !IsCursor(cursor)) return current;
        previous = current;
        current = cursor;
        if (cursor) xCursor = reinterpret_cast<CursorRecord*>(cursor)->xCursor;
    }
    unsigned long xWindow = 0;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        if (WindowRecord* record = FindRecord(table, table.pointerWindow)) xWindow = record->xWindow;
    }
    if (Display* display = SharedDisplay(); display && xWindow) {
        XDefineCursor(display, xWindow, xCursor);
        XFlush(display);
    }
    return previous;
}

HCURSOR GetCursor()
{
    std::lock_guard<std::mutex> guard(cursorLock);
    return current;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    std::lock_guard<std::mutex> guard(cursorLock);
    if (!IsCursor(cursor)) return FALSE;
    auto* record = reinterpret_cast<CursorRecord*>(cursor);
    if (record->shared) return TRUE;
    fileCursors.erase(record);
    if (current == cursor) current = nullptr;
    delete record;
    return TRUE;
}

}  // namespace win

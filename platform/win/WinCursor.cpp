// System cursors over X font cursors, cursor files read and owned, the current cursor.
#include "platform/win/WinCursor.h"

#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/win/WinCursorFile.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

// Hands out cursor handles that are really addresses of records, each holding an X cursor id.
// System cursors use a fixed array with one record per table entry, while cursors read from files
// get a heap record kept in a set until DestroyCursor. Loading a file converts the name to UTF-8,
// reads the bytes, decodes them with ReadCursorImage and draws a two-colour X cursor. SetCursor
// remembers the chosen handle and defines its X cursor on the window under the pointer. One mutex
// guards the records and the current cursor; the last load problem is kept per thread.
struct CursorRecord {
    unsigned long xCursor = 0;  // 0: shown as the X default
    bool shared = false;
};

struct SystemCursor {
    uintptr_t id;
    unsigned int shape;
};

// The ids are those of the IDC_ constants in the header. An entry's position also selects its
// record in systemCursors.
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
// Owns the heap records. A handle from a file counts as valid only while its record is in this
// set.
std::set<CursorRecord*> fileCursors;
HCURSOR current = nullptr;
thread_local std::string lastProblem;

// The text must not be null and must end in a zero unit. The units D83D DE00 join to 0x10000 +
// 0xF400 + 0x200 = 0x1F600, which is written as F0 9F 98 80.
std::string Utf8(LPCWSTR text)
{
    std::string out;
    for (; *text; ++text) {
        uint32_t code = static_cast<uint32_t>(*text);
        // Looking one unit ahead stays inside the text, since the current unit is not the
        // terminator.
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

// An X cursor of the image's two colours: its dark pixels in black, the others in white,
// the transparent ones left out. 0 without a display.
unsigned long MakeXCursor(Display* display, const CursorImage& image)
{
    if (!display) return 0;
    // Rounds up to whole bytes: a width of 33 gives (33 + 7) / 8 = 5.
    const uint32_t rowBytes = (image.width + 7) / 8;  // X bitmaps: bytes of 8 pixels, lowest bit first
    std::vector<char> source(static_cast<size_t>(rowBytes) * image.height, 0);
    std::vector<char> mask(source.size(), 0);
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
            // Leaves the mask bit clear, and X draws only where the mask is set.
            if ((pixel >> 24) == 0) continue;
            const uint32_t luminance = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
            const size_t at = static_cast<size_t>(y) * rowBytes + x / 8;
            const char bit = static_cast<char>(1 << (x % 8));
            mask[at] = static_cast<char>(mask[at] | bit);
            // The sum of three channels is compared with three times 128, so the average decides.
            // Pure blue sums to 255 and turns black; yellow sums to 510 and stays white. A set
            // source bit takes the foreground colour, which is black below.
            if (luminance < 3 * 128) source[at] = static_cast<char>(source[at] | bit);
        }
    }
    const ::Window root = DefaultRootWindow(display);
    const Pixmap sourceMap = XCreateBitmapFromData(display, root, source.data(), image.width, image.height);
    const Pixmap maskMap = XCreateBitmapFromData(display, root, mask.data(), image.width, image.height);
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    white.flags = black.flags = DoRed | DoGreen | DoBlue;
    const Cursor cursor = sourceMap && maskMap ? XCreatePixmapCursor(display, sourceMap, maskMap, &black, &white,
                                                                     image.hotspotX, image.hotspotY)
                                               : 0;
    // The X server keeps what the cursor needs, so both bitmaps can go at once, also when only one
    // of them was made.
    if (sourceMap) XFreePixmap(display, sourceMap);
    if (maskMap) XFreePixmap(display, maskMap);
    return cursor;
}

// Measures the file by seeking to its end, so the size is known and limited before any memory is
// taken. An empty file counts as read; ReadCursorImage then turns it down for lack of a header.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    constexpr long kMaxCursorFile = 1 << 22;  // far beyond any cursor
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    // A failed ftell gives -1 and is caught by the lower bound.
    ok = ok && size >= 0 && size <= kMaxCursorFile && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// The caller must hold cursorLock. The handle is only compared as an address and not followed, so
// a destroyed or foreign value can be tested. Null is no cursor.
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
        // Makes DestroyCursor leave the record alone: it lives in the array and must not reach
        // delete.
        record.shared = true;
        // The X cursor is made once and reused. If there was no display at an earlier load, a
        // later load makes it, and the handle stays the same.
        if (display && !record.xCursor) record.xCursor = XCreateFontCursor(display, kSystemCursors[i].shape);
        return reinterpret_cast<HCURSOR>(&record);
    }
    return nullptr;
}

HCURSOR LoadCursorFromFileW(LPCWSTR fileName)
{
    // Cleared first, so that a success leaves no reason from an earlier failure.
    lastProblem.clear();
    if (!fileName) {
        lastProblem = "no file name";
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (!ReadFile(FindHostPath(Utf8(fileName).c_str()), bytes)) {
        lastProblem = "the file cannot be read (missing, unreadable or larger than 4 MB)";
        return nullptr;
    }
    CursorImage image;
    const CursorFileResult result = ReadCursorImage(bytes, image);
    if (result != CursorFileResult::ok) {
        lastProblem = DescribeCursorFileResult(result);
        return nullptr;
    }
    auto* record = new CursorRecord;
    // Without a display the X cursor is 0, yet the handle is still valid. No lock is needed here,
    // as no other thread knows the record until it enters the set.
    record->xCursor = MakeXCursor(SharedDisplay(), image);
    std::lock_guard<std::mutex> guard(cursorLock);
    fileCursors.insert(record);
    return reinterpret_cast<HCURSOR>(record);
}

// The pointer refers to this thread's string, so copy the text before the thread loads another
// cursor file.
const char* LastCursorFileProblem() { return lastProblem.c_str(); }

// An unknown handle changes nothing and returns the current cursor. Null is accepted and leaves
// xCursor at 0. The X id is copied out under cursorLock, which is released before the window table
// is locked, so this function never holds both locks.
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
        // Xlib buffers requests; without the flush the new cursor could appear late.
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
    // Must come before the delete, or GetCursor would return a dangling handle.
    if (current == cursor) current = nullptr;
    if (Display* display = SharedDisplay(); display && record->xCursor) XFreeCursor(display, record->xCursor);
    delete record;
    return TRUE;
}

}  // namespace win

// Windows: creation and destruction, placement, visibility and surfaces, over X11 where a
// display is open and as off-screen records otherwise.
#include "platform/win/WinWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/win/WinLayeredWindow.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinThreads.h"
#include "platform/win/WinWindowRecords.h"

#define VK_NO_PROTOTYPES
#define VK_USE_PLATFORM_XLIB_KHR
#include <vulkan/vulkan.h>

namespace win {

namespace {

// The X server reports only the kinds of event a window has asked for, so an input or state change
// missing here would never arrive.
constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | PointerMotionMask | ButtonPressMask |
                               ButtonReleaseMask | KeyPressMask | KeyReleaseMask | FocusChangeMask;

// Keeps ASCII and turns each other character into one question mark: "Aé" gives "A?". Null gives
// an empty string.
std::string Narrow(LPCWSTR text)
{
    std::string out;
    for (; text && *text; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return out;
}

// A layered top-level window on a visual with alpha, where the server has one, so that a
// compositing manager can show its opacity; 0 where it has none.
::Window MakeArgbWindow(Display* display, ::Window parentWindow, WindowRecord& record)
{
    XVisualInfo argb{};
    if (!XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &argb)) return 0;
    XSetWindowAttributes attributes{};
    // A window whose visual differs from its parent's needs its own colormap and an explicit
    // border pixel, or X refuses it with BadMatch. The pixels stay 0 from the zeroed attributes,
    // which is fully transparent.
    attributes.colormap = XCreateColormap(display, parentWindow, argb.visual, AllocNone);
    const ::Window made =
        XCreateWindow(display, parentWindow, record.x, record.y, static_cast<unsigned>(std::max<LONG>(record.width, 1)),
                      static_cast<unsigned>(std::max<LONG>(record.height, 1)), 0, 32, InputOutput, argb.visual,
                      CWColormap | CWBorderPixel | CWBackPixel, &attributes);
    if (!made) {
        // No window took the colormap over, so it is released here.
        XFreeColormap(display, attributes.colormap);
        return 0;
    }
    // Set only on success, so a record that falls back to a plain window keeps its default depth
    // and colormap.
    record.xDepth = 32;
    record.xColormap = attributes.colormap;
    return made;
}

// The X side of a new window; 0 off-screen.
::Window MakeXWindow(::Window xParent, WindowRecord& record, LPCWSTR title)
{
    Display* display = SharedDisplay();
    // The 0 returned here means off-screen, while a 0 further down is a failure. Callers tell them
    // apart by asking SharedDisplay themselves.
    if (!display) return 0;
    const ::Window parentWindow = xParent ? xParent : DefaultRootWindow(display);
    ::Window made = !xParent && (record.exStyle & WS_EX_LAYERED) ? MakeArgbWindow(display, parentWindow, record) : 0;
    // Reached by ordinary windows, by children, and by layered ones for which no alpha visual was
    // to be had. X rejects a width or height of 0, hence the minimum of 1.
    if (!made)
        made = XCreateSimpleWindow(display, parentWindow, record.x, record.y,
                                   static_cast<unsigned>(std::max<LONG>(record.width, 1)),
                                   static_cast<unsigned>(std::max<LONG>(record.height, 1)), 0, 0, 0);
    if (!made) return 0;
    XSelectInput(display, made, kWindowEvents);
    // Tool and layered windows bypass the window manager, which would otherwise frame and place
    // them. The manager looks at this attribute when the window is mapped, so it has to be set
    // before that.
    if (!xParent && (record.exStyle & (WS_EX_TOOLWINDOW | WS_EX_LAYERED))) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        XChangeWindowAttributes(display, made, CWOverrideRedirect, &attributes);
    }
    if (record.exStyle & WS_EX_TRANSPARENT)  // an empty input shape: the pointer reaches what lies beneath
        XShapeCombineRectangles(display, made, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    // Window managers deal with top-level windows only. With WM_DELETE_WINDOW registered, the
    // close button sends a message; without it the manager may cut the whole X connection.
    if (!xParent) {
        Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, made, &deleteWindow, 1);
        const std::string name = Narrow(title);
        XStoreName(display, made, name.c_str());
    }
    XFlush(display);
    return made;
}

// Makes the record visible to other threads, so it must be filled in beforehand. z comes from a
// rising counter, which puts the newest window highest.
WindowRecord* AddRecord(WindowRecord* record, ::Window xWindow)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    record->xWindow = xWindow;
    record->z = table.nextZ++;
    table.windows.insert(record);
    return record;
}

// The caller must hold table.lock. Every reference to the window goes together with its table
// entry, so that capture, focus and pointer never name a window that is gone. The record itself is
// left for the caller to delete.
void Forget(WindowTable& table, WindowRecord* record)
{
    table.windows.erase(record);
    const HWND handle = HandleOf(record);
    ForgetRawInputTarget(handle);
    if (table.capture == handle) table.capture = nullptr;
    if (table.focus == handle) table.focus = nullptr;
    if (table.pointerWindow == handle) table.pointerWindow = nullptr;
}

// Topmost windows are a band of their own above the others: the X windows of the top-level
// topmost ones, lowest first, to raise again after another window came up on top.
std::vector<::Window> TopmostBand(WindowTable& table)
{
    // Reads the window table, so the caller must hold its lock. Children and off-screen windows
    // are left out, having no place in the display's top-level stacking.
    std::vector<WindowRecord*> band;
    for (WindowRecord* record : table.windows)
        if (!record->parent && (record->exStyle & WS_EX_TOPMOST) && record->xWindow) band.push_back(record);
    // RaiseBand raises them in this order and the last one raised ends on top: z values 9, 4, 7
    // become 4, 7, 9, which leaves 9 uppermost as before.
    std::sort(band.begin(), band.end(), [](const WindowRecord* a, const WindowRecord* b) { return a->z < b->z; });
    std::vector<::Window> windows;
    for (const WindowRecord* record : band) windows.push_back(record->xWindow);
    return windows;
}

// Works on copied window ids and so needs no table lock. The caller flushes afterwards.
void RaiseBand(Display* display, const std::vector<::Window>& band)
{
    for (::Window window : band) XRaiseWindow(display, window);
}

// Does nothing for an off-screen window. The callback is a plain function pointer, so a lambda
// passed here cannot capture.
void XCall(::Window xWindow, void (*call)(Display*, ::Window))
{
    Display* display = SharedDisplay();
    if (!display || !xWindow) return;
    call(display, xWindow);
    // Waits until the server has carried it out: the messages that report the change follow
    // at once, and whoever reads the window's state through another connection then finds
    // it changed (a flush alone leaves the order of the two connections to the server).
    XSync(display, False);
}

}  // namespace

// Null means that no surface extension is needed, which matches CreateWindowSurface giving
// off-screen windows a null surface.
const char* SurfaceExtensionName() { return SharedDisplay() ? VK_KHR_XLIB_SURFACE_EXTENSION_NAME : nullptr; }

bool WindowsOnDisplay() { return SharedDisplay() != nullptr; }

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    // A class atom travels as a small number in the pointer and cannot be read as a string, so
    // only class names are accepted.
    if (!className || IS_INTRESOURCE(className)) return nullptr;
    WindowTable& table = Windows();
    auto* record = new WindowRecord;
    ::Window xParent = 0;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        auto found = table.classes.find(className);
        WindowRecord* parentRecord = FindRecord(table, parent);
        // Refuses an unknown class, a parent or owner handle that is no live window, and a child
        // without a parent. The record is not in the table yet, so a plain delete is enough.
        if (found == table.classes.end() || (parent && !parentRecord) || ((style & WS_CHILD) && !parentRecord)) {
            delete record;
            return nullptr;
        }
        record->className = found->first;
        record->proc = found->second.proc;
        record->background = found->second.background;
        // Zero for owned and unowned top-level windows alike, which makes the root window their X
        // parent.
        if (parentRecord) xParent = (style & WS_CHILD) ? parentRecord->xWindow : 0;
    }
    record->style = style;
    record->exStyle = exStyle;
    if (windowName) record->title = windowName;
    // The creating thread owns the window: posted messages go to it, and DestroyWindow hands its
    // work over to it.
    record->threadId = GetCurrentThreadId();
    record->parent = (style & WS_CHILD) ? parent : nullptr;  // an owner is not a parent
    record->x = x;
    record->y = y;
    // A negative size is stored as 0. The record keeps that 0 even though the X window gets at
    // least one pixel.
    record->width = std::max(width, 0);
    record->height = std::max(height, 0);
    // Comes before the window enters the table, because from then on other threads can find it and
    // post to it.
    EnsureMessageQueue();
    const bool onDisplay = SharedDisplay() != nullptr;
    const ::Window xWindow = MakeXWindow(xParent, *record, windowName);
    // With a display open, 0 means that X made no window; without one it is the normal off-screen
    // case.
    if (onDisplay && !xWindow) {
        delete record;
        return nullptr;
    }
    // From here on other threads can find the window, so a later failure has to go through
    // DestroyWindow instead of a plain delete.
    const HWND handle = HandleOf(AddRecord(record, xWindow));
    // A new top-level window comes up on top of the display's others, but not above the band.
    if (Display* display = SharedDisplay(); display && xWindow && !xParent && !(exStyle & WS_EX_TOPMOST)) {
        std::vector<::Window> band;
        {
            // Only the ids are gathered under the lock; the X calls follow once it is released.
            std::lock_guard<std::mutex> guard(Windows().lock);
            band = TopmostBand(Windows());
        }
        RaiseBand(display, band);
        XFlush(display);
    }
    // The members run height before width and y before x, the reverse of this function's
    // parameters.
    CREATESTRUCTW creation{
        param,      instance,  menu,   parent, record->height, record->width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    // Called without the table lock, a non-recursive mutex, since the procedure may well call
    // window functions that take it. An answer of -1 vetoes the creation.
    if (record->proc(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // Follows WM_CREATE so that the procedure can set itself up before the first size message.
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    // The procedure may have destroyed the window during WM_CREATE or while it was being shown.
    return IsWindow(handle) ? handle : nullptr;
}

HWND CreateHiddenWindow(int width, int height)
{
    // Unlike CreateWindowExW, which raises negative sizes to 0, this refuses an empty size. No
    // class is looked up, no WM_CREATE is sent and the window is not mapped.
    if (width <= 0 || height <= 0) return nullptr;
    auto* record = new WindowRecord;
    record->threadId = GetCurrentThreadId();
    record->width = width;
    record->height = height;
    EnsureMessageQueue();
    const ::Window xWindow = MakeXWindow(0, *record, L"");
    if (SharedDisplay() && !xWindow) {
        delete record;
        return nullptr;
    }
    return HandleOf(AddRecord(record, xWindow));
}

BOOL IsWindow(HWND window)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    return FindRecord(table, window) ? TRUE : FALSE;
}

// Marks the window under the lock, runs the procedure and destroys the children without it, then
// takes the lock again to remove the record. The work is done on the owning thread only.
BOOL DestroyWindow(HWND window)
{
    WindowTable& table = Windows();
    WNDPROC proc = nullptr;
    DWORD owner = 0;
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        // The mark stops re-entry: a procedure that calls DestroyWindow again from WM_DESTROY gets
        // FALSE instead of recursing without end.
        if (!record || record->destroying) return FALSE;
        owner = record->threadId;
        if (owner == GetCurrentThreadId()) {
            record->destroying = true;
            proc = record->proc;
            // Handles are collected rather than records, because a child may go away before its
            // turn; its own DestroyWindow then just answers FALSE.
            for (WindowRecord* other : table.windows) {
                if (other->parent == window) children.push_back(HandleOf(other));
            }
        }
    }
    if (owner != GetCurrentThreadId()) {
        // TRUE here means that the request was queued. The window still exists until the owning
        // thread handles it.
        if (PostMessageToThread(owner, window, kDestroyRequest, 0, 0)) return TRUE;
        ForgetThreadWindows(owner);  // the owning thread has ended
        return TRUE;
    }
    // The parent hears of its end before its children do, as on Windows, so they still exist while
    // it handles WM_DESTROY.
    if (proc) proc(window, WM_DESTROY, 0, 0);
    for (HWND child : children) DestroyWindow(child);
    WindowRecord* record = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        // Looked up afresh, since the lock was free while the procedures ran and the record may be
        // gone.
        record = FindRecord(table, window);
        if (!record) return TRUE;
        Forget(table, record);
    }
    // The record has left the table by now, so no other thread can find it while its X window and
    // memory are released.
    DestroyXWindow(*record);
    delete record;
    return TRUE;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        // A procedure that leaves WM_PAINT to this default has its window marked as painted, as
        // Windows validates it there.
        if (WindowRecord* record = FindRecord(table, window)) record->invalid = false;
        return 0;
    }
    default: return 0;
    }
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD owner = 0;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return FALSE;
        owner = record->threadId;
    }
    // Posted after the lock is released, with the owner copied out. The message carries the handle
    // only, so the window may be gone by the time it is read.
    return PostMessageToThread(owner, window, message, wParam, lParam);
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId)
{
    // Filled in even for an unknown window, so only a return value of 0 tells that there is none.
    if (processId) *processId = static_cast<DWORD>(_getpid());
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    return record ? record->threadId : 0;
}

LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    if (!record) return 0;
    switch (index) {
    case GWLP_USERDATA: return record->userData;
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(record->exStyle);
    default: return 0;
    }
}

// Answers the previous value. Any index other than user data and style changes nothing and gives
// 0, the same answer as for an unknown window.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    if (!record) return 0;
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_USERDATA:
        previous = record->userData;
        record->userData = value;
        break;
    case GWL_STYLE:
        previous = static_cast<LONG_PTR>(record->style);
        record->style = static_cast<DWORD>(value);
        break;
    default: break;
    }
    return previous;
}

// Changes the record under the lock and copies out what is needed, then moves and raises the X
// window, and tells the procedure last. A call that changes nothing sends no message.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    WindowTable& table = Windows();
    bool resized = false, moved = false, raise = false;
    LONG newX = 0, newY = 0, newWidth = 0, newHeight = 0;
    ::Window xWindow = 0;
    std::vector<::Window> band;  // raised again above a window that is not topmost
    {
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return FALSE;
        if (!(flags & SWP_NOMOVE) && (record->x != x || record->y != y)) {
            record->x = x;
            record->y = y;
            moved = true;
        }
        // Compared after the clamp, so asking for a width of -5 on a window already 0 wide is no
        // change and sends no WM_SIZE.
        if (!(flags & SWP_NOSIZE) && (record->width != std::max(width, 0) || record->height != std::max(height, 0))) {
            record->width = std::max(width, 0);
            record->height = std::max(height, 0);
            resized = true;
        }
        // Only these two values of insertAfter alter the order; others leave z as it is.
        if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)) {
            record->z = table.nextZ++;
            raise = true;
        }
        // Has to come before the band is gathered, so that a window becoming topmost in this very
        // call counts as one of the band and not as an ordinary window.
        if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOPMOST) record->exStyle |= WS_EX_TOPMOST;
        if (raise && !record->parent && !(record->exStyle & WS_EX_TOPMOST)) band = TopmostBand(table);
        if (!(flags & SWP_NOREDRAW) && (moved || resized)) record->invalid = true;
        newX = record->x;  // kept under SWP_NOMOVE, whatever the call gives
        newY = record->y;
        newWidth = record->width;
        newHeight = record->height;
        xWindow = record->xWindow;
    }
    if (Display* display = SharedDisplay(); display && xWindow) {
        if (moved || resized)
            XMoveResizeWindow(display, xWindow, newX, newY, static_cast<unsigned>(std::max<LONG>(newWidth, 1)),
                              static_cast<unsigned>(std::max<LONG>(newHeight, 1)));
        // The window goes up first and the band after it; the other way round it would cover the
        // topmost windows.
        if (raise) XRaiseWindow(display, xWindow);
        RaiseBand(display, band);
        XFlush(display);
    }
    // Sent with the lock free, as the procedure may call back into these functions. A call that
    // both moves and resizes reports the move first.
    if (moved) SendOrPost(window, WM_MOVE, 0, MAKELPARAM(x, y));
    if (resized) SendOrPost(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(newWidth, newHeight));
    return TRUE;
}

// Works out from the old state what has to change, then maps or unmaps, reports sizes and asks for
// a repaint, in that order and without the lock. The answer is whether the window was visible
// before, not whether the call succeeded.
BOOL ShowWindow(HWND window, int command)
{
    WindowTable& table = Windows();
    bool wasVisible = false;
    bool reportRestored = false, reportMinimised = false;
    bool map = false, unmap = false;
    LONG width = 0, height = 0;
    ::Window xWindow = 0;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return FALSE;
        wasVisible = record->visible;
        switch (command) {
        case SW_HIDE:
            // The X window is mapped only while the record is visible and not minimised, so a
            // minimised window needs no second unmapping.
            unmap = record->visible && !record->minimised;
            record->visible = false;
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            unmap = record->visible && !record->minimised;
            reportMinimised = !record->minimised;
            // A minimised window still counts as visible, so the next call answers TRUE for it.
            record->visible = true;
            record->minimised = true;
            record->shown = true;
            break;
        default:
            map = !record->visible || record->minimised;
            // The size is reported on the first showing and on return from minimised. A new window
            // shown, hidden and shown again is mapped twice but gets WM_SIZE once, because shown
            // stays set.
            reportRestored = !record->shown || record->minimised;
            record->visible = true;
            record->minimised = false;
            record->shown = true;
            record->invalid = record->invalid || map;
            break;
        }
        width = record->width;
        height = record->height;
        xWindow = record->xWindow;
    }
    if (map) XCall(xWindow, [](Display* display, ::Window shown) { XMapWindow(display, shown); });
    if (unmap) XCall(xWindow, [](Display* display, ::Window hidden) { XUnmapWindow(display, hidden); });
    if (reportMinimised) SendOrPost(window, WM_SIZE, SIZE_MINIMIZED, 0);
    if (reportRestored) SendOrPost(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    // After the size message, so that the repaint finds the procedure already knowing its size.
    if (map) InvalidateWindow(window);
    return wasVisible ? TRUE : FALSE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    // Client coordinates start at the window's own corner, so left and top are 0 wherever it
    // stands.
    if (!record || !rect) return FALSE;
    *rect = RECT{0, 0, record->width, record->height};
    return TRUE;
}

UINT GetDpiForWindow(HWND window)
{
    constexpr UINT kDefaultDpi = 96;
    ::Window xWindow = 0;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return kDefaultDpi;
        // Off-screen windows take the value set by SetOffscreenDpiForTest, where 0 stands for none
        // set.
        if (!record->xWindow) return record->dpi ? record->dpi : kDefaultDpi;
        xWindow = record->xWindow;
    }
    Display* display = SharedDisplay();
    if (!display || !xWindow) return kDefaultDpi;
    const int screen = DefaultScreen(display);
    const int millimetres = DisplayWidthMM(display, screen);
    // A screen that reports no physical size has no resolution of its own.
    if (millimetres <= 0) return kDefaultDpi;
    // There are 25.4 mm to the inch: 1920 pixels across 508 mm give 96.
    const double dpi = DisplayWidth(display, screen) * 25.4 / millimetres;
    // Rounded, not cut off: 1920 pixels across 509 mm are about 95.8, which becomes 96.
    return static_cast<UINT>(std::lround(dpi));
}

BOOL SetOffscreenDpiForTest(HWND window, UINT dpi)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    // A window on the display is refused, as GetDpiForWindow takes its resolution from the screen.
    if (!record || record->xWindow) return FALSE;
    record->dpi = dpi;
    return TRUE;
}

// Answers 0 both for an unknown window and for an off-screen one; CreateWindowSurface asks
// IsWindow first to tell them apart.
unsigned long XWindowOf(HWND window)
{
    WindowTable& table = Windows();
    std::lock_guard<std::mutex> guard(table.lock);
    WindowRecord* record = FindRecord(table, window);
    return record ? record->xWindow : 0;
}

int32_t CreateWindowSurface(HWND window, VkInstance instance, GetInstanceProcAddress getProc, VkSurfaceKHR* surface)
{
    *surface = VK_NULL_HANDLE;
    if (!instance || !getProc || !IsWindow(window)) return VK_ERROR_INITIALIZATION_FAILED;
    if (const ::Window xWindow = XWindowOf(window)) {
        // VK_NO_PROTOTYPES leaves the Vulkan functions undeclared, so this one is fetched by name.
        // It is null when the instance was made without the Xlib surface extension.
        auto create = reinterpret_cast<PFN_vkCreateXlibSurfaceKHR>(getProc(instance, "vkCreateXlibSurfaceKHR"));
        if (!create) return VK_ERROR_EXTENSION_NOT_PRESENT;
        VkXlibSurfaceCreateInfoKHR info{};
        info.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
        info.dpy = SharedDisplay();
        info.window = xWindow;
        return create(instance, &info, nullptr, surface);
    }
    // An off-screen window succeeds with a null surface, so the caller must look at the surface as
    // well as the result.
    return VK_SUCCESS;
}

}  // namespace win

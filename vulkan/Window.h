// tgl::Window: the window one 3D view is drawn in. Every window has its own thread with its
// own message loop, on which the window procedure runs: it makes the window's swapchain
// when the window is created, rebuilds it when the size changes, draws only on paint and
// only when the device lock can be taken at once, and turns mouse and key messages into
// gestures and key events for its virtual operations.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include <vulkan/vulkan_core.h>

#include "foundation/MouseEvent.h"
#include "foundation/PointerGesture.h"
#include "foundation/Timer.h"
#include "platform/win/WinTypes.h"
#include "vulkan/RenderPassKey.h"

namespace tegl {
struct PipelineTable;
}

namespace tgl {

class TVView;
class VulkanSwapchain;

// Special keys: 1 Escape, 2 Space, 3 Delete, 4 Backspace, 5 Left, 6 Up, 7 Right, 8 Down,
// 9 Control, 10 Shift.
struct KeyEvent {
    int32_t pressed = 0;
    int32_t specialKey = 0;
    uint8_t character = 0;  // the virtual key when it is no special key and below 256
    uint8_t ctrl = 0;
    uint8_t shift = 0;
    int32_t reserved = 0;
};
static_assert(sizeof(KeyEvent) == 16);

// Modifier mask bits.
constexpr int32_t kModifierShift = 1;
constexpr int32_t kModifierAlt = 2;
constexpr int32_t kModifierControl = 4;

class Window : public tutil::GestureWindow {
public:
    static constexpr int kCursorSlots = 20;
    static constexpr int kSystemCursors = 11;

    Window() = default;
    // Destroys the window when it still exists and waits (at most 10 s) for its thread to end.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Virtual operations, empty here.
    virtual void InitCursors() {}
    void OnMouse(const tegl::MouseEvent&) override {}
    virtual void OnKey(KeyEvent, int32_t) {}
    virtual void RequestRedraw() {}

    bool Create(win::HWND parent, uint8_t topLevel, uint8_t wait);
    bool Destroy();
    void Release();
    void SetSize(int32_t width, int32_t height);
    void Redraw(uint8_t now);
    bool Focus();
    bool HasFocus() const;
    float DpiScale() const;
    // Into one of the slots after the system cursors; a file that gives no cursor leaves
    // the slot empty and is named with the reason in the error log.
    void LoadCursorFile(int32_t index, const char* path);
    bool SelectCursor(int32_t index, uint8_t force);
    void SetFormats(VkFormat colorFormat, VkFormat depthFormat);
    bool SetSampleCount(int32_t requested, int32_t& actual);
    void RefreshRenderPass();
    static bool UnregisterWindowClass(uint8_t wait);

    // The gesture machine's side.
    tegl::MouseEvent& GestureRecord() override { return gesture; }
    void KeepGesture(const tegl::MouseEvent& record) override;

    TVView* view = nullptr;
    VulkanSwapchain* swapchain = nullptr;
    RenderPassKey key;  // off-screen false for windows
    VkRenderPass renderPass = VK_NULL_HANDLE;
    tegl::PipelineTable* pipelineTable = nullptr;
    int64_t lastFrameTime = 0;  // nanoseconds
    float cpuFrameTime = 0.0f;  // milliseconds of the last frame's recording
    std::string text;
    std::string title;
    uint8_t focusOnClick = 1;
    win::HCURSOR cursors[kCursorSlots] = {};
    win::HCURSOR currentCursor = nullptr;
    win::HWND handle = nullptr;
    win::HWND parent = nullptr;
    int32_t currentCursorIndex = 0;
    uint8_t topLevel = 0;
    uint8_t created = 0;
    uint8_t creationFailed = 0;              // the window thread could not make the window
    std::atomic<bool> threadRunning{false};  // from Create until the window thread ends
    tegl::MouseEvent gesture;
    tutil::Timer paintRetry;  // a paint the busy device put off, retried on the window thread
    int32_t pressModifiers = 0;
    int32_t moveModifiers = 0;
    uint8_t hover = 0;
};

}  // namespace tgl

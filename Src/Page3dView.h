// ui::Page3dView: the editor page that shows the active scene in a 3D view. It hosts the
// view window in its "GView" control, keeps the display variables its view draws with (saved
// with the palette layout) and the camera records the view looks through, runs the strip of
// buttons and pop-ups below the window, takes a material dropped from the item list, and
// brings the view's events to the UI thread: widget self events, the pop-up menus of the
// view's widgets, input the busy device left to the UI thread, the context menu request and
// the broadcasts that fit or redraw every view. All 3D view pages share one timer that
// polls the host's sun while any of them is open.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Src/PageClass.h"
#include "foundation/Mutex.h"
#include "foundation/Timer.h"
#include "view/ViewPage.h"
#include "vulkan/ViewCamera.h"

namespace te3d {
class Scene;
}
namespace tegl {
class Window;
}

namespace ui {

class Page3dView : public PageClass<Page3dView> {
public:
    // Descriptor keys that the strip's actions and the options page test (10 is not used).
    static constexpr int16_t kKeyOptions = 0;
    static constexpr int16_t kKeyThumbnail = 1;
    static constexpr int16_t kKeyFitAll = 2;
    static constexpr int16_t kKeyFitSelected = 3;
    static constexpr int16_t kKeyViewCam = 4;
    static constexpr int16_t kKeyFieldOfView = 5;
    static constexpr int16_t kKeyCustomColorBackground = 12;
    // The host's drag-and-drop message, which the page's dialog does not get.
    static constexpr int16_t kDragDropMessage = 17;

    // The four actions, the variables in the order of the record (which is the saved order),
    // and the storage-less field of view of the options page.
    struct Dress : archiCad::ui::UIPage::Dress {
        Dress();
    };
    // Start-up: "3dView" under the page record; the record makes no page (the palette does).
    static void RegisterAtStartUp();

    Page3dView(std::string pageName, std::string pageTitle);
    // The window is the "GView" control's: the page leaves it alone.
    ~Page3dView() override;

    // The framework writes a control's value into the variables between these two, under
    // the device lock, which the view threads hold while they read them.
    void BeginControlAction(archiCad::ui::UIControl& control, int16_t message, bool& cancel) override;
    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void EndControlAction(archiCad::ui::UIControl& control, int16_t message) override;
    void OnDragDrop(archiCad::ui::UIControl& control, DGMessageData data, bool& result) override;
    void OnOpen() override;
    void OnClose() override;
    void OnControlCreated(archiCad::ui::UIControl& control) override;
    void OnMessage(const archiCad::ui::UIEvent& event) override;
    void OnResolutionChanged() override;

    // The view looks through the camera of the current viewCam (normal mode: its preset,
    // fitted to the scene at once; developer mode: the page's own camera).
    void ApplyCamera();
    // "displayOptions" is enabled unless viewCam is "floor"; the page is redrawn when that
    // changed it.
    void UpdateDisplayModeEnabled();
    // The entries of the shared "displayOptions" descriptor from the global display-mode
    // table: all of them in debug mode, the ordinary ones otherwise.
    static void FillDisplayModes(bool debugMode);
    // Samples for AASamples: 1 -> 2, 2 -> 4, ... 6 -> 64; anything else 1.
    int32_t SampleCountFromIndex() const;
    // Asks the window for SampleCountFromIndex samples; true when the device gave exactly
    // that, else AASamples takes the index of the count it gave (a count without an index
    // leaves it) and false.
    bool ApplySampleCount();
    // The shared timer's handler: the host's sun, and a redraw of every view when it moved.
    static void PollHostSun(tutil::Timer* timer, bool* keepRunning);
    // The host's sun into the shared record; true when either angle changed. A failed
    // request keeps the last angles.
    static bool UpdateHostSun();

    // The state all 3D view pages share.
    struct Shared {
        tutil::Timer timer;  // 1000 ms, on the UI thread, while a page is open
        int32_t openPages = 0;
    };
    static Shared& SharedState();

    // The view window, once the "GView" control has a host item; null before and after.
    tegl::Window* Window() const;
    // The scene the editor shows; null without one.
    static te3d::Scene* ActiveScene();

    // The variables the view reads while it draws; its widgets name the record as the sender
    // of the events they post for the page.
    tegl::ViewPage variables;
    tgl::ViewCamera camera;                                         // the page's own (developer mode)
    std::array<tgl::ViewCamera, tegl::kCameraPresetCount> presets;  // by viewCam (normal mode)

private:
    void FitToScene(float duration, bool selectedOnly);
    void RunControlAction(archiCad::ui::UIControl& control);
    // Developer mode: the page's own camera flies to the orientation of the new viewCam.
    void StartDeveloperFlight();
    void ShowCaptureMenu();
    void OpenContextPage() const;
    void Redraw(bool now) const;

    std::optional<tutil::ScopedLock> actionLock_;  // the device lock around a value's write
};

}  // namespace ui

// tegl::Widget_UIPanel: a small window in the view's overlay, a title bar with a caption
// over a content area that a subclass fills. Dragging the title bar moves it, dragging its
// frame resizes it, a double-click on the title bar folds it to its title bar. It takes
// three ids: title bar, frame and content.
#pragma once

#include <cstdint>
#include <string>

#include "view/MeasureLines.h"
#include "view/Widget.h"

namespace tegl {

class TVView;
class TVulkan;

// What a panel's drag changes.
enum PanelDragMode : uint16_t {
    kPanelMove = 1,
    kPanelLeft = 2,
    kPanelRight = 4,
    kPanelTop = 8,
    kPanelBottom = 16,
};

class Widget_UIPanel : public Widget {
public:
    void Register() override;
    void Draw() override;
    bool OnDoubleClick() override;
    // Begins and ends moves and resizes; a drag anywhere on a panel never moves the camera.
    bool OnDrag() override;

    // Draws inside the content area, clipped to it.
    virtual void DrawContent(const OverlayRect& content) { (void)content; }
    // Refreshes the caption and the subclass's data; not called while collapsed.
    virtual void UpdateTitle() {}

    // What a drag starting at the current cursor would change.
    static uint16_t PickDragMode(const Widget_UIPanel& panel);
    // `rect` with the running drag applied, kept where its title bar can still be reached.
    static OverlayRect LiveRect(const Widget_UIPanel& panel);
    // The cursor of a drag mode (an index of the view window's cursor table); -1 leaves it.
    static int32_t CursorOfDragMode(uint16_t mode);

    static constexpr float kTitleBarHeight = 20.0f;

    std::string title = "Title";
    uint16_t dragMode = 0;
    bool collapsed = false;
    OverlayRect drawnRect{0.0f, 0.0f, 0.0f, 0.0f};
    OverlayRect rect{200.0f, 200.0f, 600.0f, 600.0f};

protected:
    TVView* View() const;
};

// The rectangle moved, keeping its size, just as far as keeps at least `reachable` units of
// its title bar inside the view (of that size in overlay units) on both axes.
OverlayRect KeepTitleBarReachable(const OverlayRect& rect, float viewWidth, float viewHeight, float reachable);

// What the overlay's 2D list receives from now on is clipped to the rectangle (overlay
// units), scaled to device pixels and clamped so that its extent is never negative.
void PushClipRect(TVulkan& device, const OverlayRect& rect);

}  // namespace tegl

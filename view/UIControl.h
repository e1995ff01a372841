// The overlay's controls: push buttons with a label or an SVG icon, and the rows and
// columns that lay them out. A control is a widget that reports its clicks to an owner
// widget; the owner decides what a click means. Controls and their children are members of
// the same owner, which sets their places, texts and switches directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/MeasureLines.h"
#include "view/Widget.h"

namespace tegl {

class TVView;
class TVulkan;

class Widget_UIControl : public Widget {
public:
    // Registers nothing when the frame's display mode hides overlays or the control is
    // hidden; otherwise one id in the overlay pass, then UpdateState, the children, and
    // LayoutChildren.
    void Register() override;
    // The picking fill of `rect` in the picking pass, DrawContent otherwise.
    void Draw() override;
    // The help text in the view's tool tip; false without one.
    bool OnHover(bool entered) override;
    // A drag that starts on a control never moves the camera.
    bool OnDrag() override { return true; }

    virtual OverlayRect GetRect() const { return rect; }
    virtual std::string GetText() const { return {}; }
    virtual void SetText(const std::string& text) { (void)text; }
    virtual void SetIcons(const std::string& iconFile, const std::string& hoverIconFile)
    {
        (void)iconFile;
        (void)hoverIconFile;
    }
    virtual void UpdateState() {}
    virtual void DrawContent() {}
    virtual OverlayRect FitToText(bool fitW, bool fitH)
    {
        (void)fitW;
        (void)fitH;
        return {};
    }
    virtual void LayoutChildren() {}

    // Makes the child one of the layout's children, laid out and registered by it.
    static void AddChild(Widget_UIControl& layout, Widget_UIControl& child);
    // Moves the control, keeping its size, so that its top-left corner is at (x, y).
    void MoveTo(float x, float y);

    float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, top, right, bottom
    OverlayRect rect{0.0f, 0.0f, 0.0f, 0.0f};
    bool fitWidth = false;
    bool fitHeight = false;
    bool visible = true;
    float opacity = 1.0f;  // 0 draws nothing; the control still takes its id
    std::string helpText;
    tgl::Widget* owner = nullptr;  // told of clicks; not owned
    Widget_UIControl* parent = nullptr;
    std::vector<Widget_UIControl*> children;  // not owned

protected:
    TVView* View() const;
    // Hides the view's tool tip, as every click on a control does.
    void HideToolTip() const;
};

class Widget_UIButton : public Widget_UIControl {
public:
    Widget_UIButton();

    bool OnClick() override;
    bool OnHover(bool entered) override;
    std::string GetText() const override { return label; }
    void SetText(const std::string& text) override { label = text; }
    void SetIcons(const std::string& iconFile, const std::string& hoverIconFile) override;
    void DrawContent() override;
    // The label measured with margin (4, 2); a fitted width takes its width (label + 8).
    OverlayRect FitToText(bool fitW, bool fitH) override;

    std::string label;
    std::string icon;       // drawn at rest; a button with an icon draws no face and no label
    std::string hoverIcon;  // drawn while hovered
    bool disabled = false;  // ignores clicks and shows no tool tip
    bool toggledOn = true;  // label alpha 0.8, or 0.3 when clear
    float iconScale = 1.0f;
    float hoverIconScale = 1.1f;
};

// A row (horizontal) or a column of children, `spacing` apart inside the insets.
class Widget_UILayout_Horizontal : public Widget_UIControl {
public:
    Widget_UILayout_Horizontal();
    void LayoutChildren() override;

    bool horizontal = true;
    float spacing = 2.0f;
};

class Widget_UILayout_Vertical : public Widget_UILayout_Horizontal {
public:
    Widget_UILayout_Vertical() { horizontal = false; }
};

}  // namespace tegl

namespace tutil {

// The hover test over a run of consecutive widgets: `widget` accepts the reading (it is
// interactive or the pick was exact) and hoverId lies from the first's block to the end of
// the last's.
bool IsIndexInRange(const tgl::Widget& widget, const tgl::Widget& first, const tgl::Widget& last);

}  // namespace tutil

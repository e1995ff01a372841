// Small handles of the overlay's panels: tegl::Widget_UISpot, a circular handle that is a
// draggable point, a value changed by a horizontal drag, a vertical drag distance, an on/off
// switch or a three-position switch; and tegl::Widget_UILineSlider, a knob along a segment
// whose owner reads the drags and moves it. Both take one id and draw in the overlay pass.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/Vector.h"
#include "view/Widget.h"

namespace tegl {

enum SpotKind : int32_t {
    kSpotPoint = 0,     // dragged to a new place
    kSpotValue = 1,     // a horizontal drag changes the value
    kSpotDistance = 2,  // a vertical drag distance only, never committed
    kSpotSwitch = 3,    // on/off
    kSpotThreeWay = 4,  // values 0, 1, 2
};

// The handle is easier to hit than it is large.
constexpr float kSpotPickRadius = 7.0f;
constexpr float kSpotRadius = 5.0f;

class Widget_UISpot : public Widget {
public:
    void Register() override;
    void Draw() override;
    bool OnClick() override;
    bool OnDrag() override;
    bool OnHover(bool entered) override;

    // value + pendingDrag / valueScale within the bounds; a value set from outside is never
    // clamped, only what a drag shows and commits.
    float CurrentValue() const;
    tvect::V2f CurrentPosition() const { return position + dragOffset; }
    bool IsOn() const { return value != 0.0f; }

    int32_t kind = kSpotPoint;
    tvect::V2f position{0.0f, 0.0f};  // centre at rest
    tvect::V2f dragOffset{0.0f, 0.0f};
    float value = 0.0f;
    float valueScale = 40.0f;  // overlay units of drag per unit of value; never 0
    float pendingDrag = 0.0f;  // overlay units of a running drag
    float minimum = std::numeric_limits<float>::min();
    float maximum = std::numeric_limits<float>::max();
    // Told of clicks with OnChildAction(this, 0, the bits of value as a 32-bit float); not owned.
    tgl::Widget* owner = nullptr;
    std::string helpText;
};

class Widget_UILineSlider : public Widget {
public:
    explicit Widget_UILineSlider(tgl::Widget* ownerWidget = nullptr) : owner(ownerWidget) {}

    void Register() override;
    void Draw() override;
    // Clicks and every phase of a drag go to the owner, which reads the mouse itself.
    bool OnClick() override;
    bool OnDrag() override;
    bool OnHover(bool entered) override;

    tvect::V2f Knob() const { return start + (end - start) * knobT; }

    tvect::V2f start{0.0f, 0.0f};
    tvect::V2f end{0.0f, 0.0f};
    float knobT = 1.0f;
    tgl::Widget* owner;   // told with OnChildAction(this, 0, this); not owned
    bool hidden = false;  // not drawn, but still picked
    std::string helpText;
};

// Shows the help text in the view's tool tip; false for an empty text.
bool ShowHelpText(const tgl::Widget& widget, const std::string& helpText);
void HideToolTip(const tgl::Widget& widget);

}  // namespace tegl

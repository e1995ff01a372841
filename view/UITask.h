// Task badges: a round 52 x 52 badge with an icon that proposes an action to its owner,
// and the small accept badge at its upper right with which the user dismisses it.
#pragma once

#include <string>

#include "view/UIControl.h"

namespace tegl {

class Widget_UIAccept : public Widget_UIControl {
public:
    Widget_UIAccept();

    bool OnClick() override;
    // The "ok.svg" icon: at rest as a faint shadow under a light green tick, recoloured in
    // the overlay's vertex list; hovered, larger in its own colours.
    void DrawContent() override;
};

class Widget_UITask : public Widget_UIControl {
public:
    Widget_UITask();

    bool OnMouseDown() override;
    bool OnClick() override;
    // From the badge: the task hides itself and tells its owner nothing.
    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override;
    // While the task itself is dragged, `rect` moved with the pointer.
    OverlayRect GetRect() const override;
    void SetIcons(const std::string& iconFile, const std::string& hoverIconFile) override;
    // Places the badge at the task's upper right and registers it right after the task.
    void UpdateState() override;
    void DrawContent() override;

    Widget_UIAccept accept;
    std::string icon;
    std::string hoverIcon;
    float radius = 26.0f;
};

}  // namespace tegl

// archiCad::ui::UILabel: a static text, aligned as `textAlign` says; the labels that are
// components of a compound control take the mixed-value colour while its objects disagree.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UILabel : public ControlClass<UILabel, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UILabel";
    UILabel();
    // A static text item aligned as `textAlign` says, with the control's text, style and colour.
    void CreateItem(UIPage& page) override;
};

}  // namespace archiCad::ui

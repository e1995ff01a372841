// The list controls: archiCad::ui::UIListView, UITreeView and UIListBox. Made from zeroed
// memory (value-initialised): what their constructors leave unset is 0.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIListView : public ControlClass<UIListView, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIListView";
    void CreateItem(UIPage& page) override;
};

class UITreeView : public ControlClass<UITreeView, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UITreeView";
    void CreateItem(UIPage& page) override;
};

class UIListBox : public ControlClass<UIListBox, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIListBox";
    void CreateItem(UIPage& page) override;
};

}  // namespace archiCad::ui

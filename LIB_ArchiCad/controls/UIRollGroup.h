// archiCad::ui::UIRollGroup: a collapsible section, a UIRoll header (a component child)
// over a UIGroup body (an ordinary child) that holds the section's controls. Built with
// components it makes both itself; read from a layout text it gets them from the text. A
// click on the header folds or unfolds the body; the folding finds header and body by class,
// so both kinds fold alike.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIGroup;
class UIRoll;

class UIRollGroup : public ControlClass<UIRollGroup, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIRollGroup";
    static constexpr int16_t headerHeight = 16;
    explicit UIRollGroup(bool withComponents = false);

    // The text is the header's caption; the roll group's own `text` stays.
    UIControl* SetText(const std::string& value) override;
    // The header takes the top 16 of the rectangle and the body the rest.
    UIControl* SetRect(int16_t x, int16_t y, int16_t width, int16_t height) override;
    // The roll-down's value toggles (1 open, 0 folded), its icon follows and the body shows
    // or hides; handled. Without a roll component or a group child nothing happens.
    void OnChange(bool& handled) override;
    // The header takes `firstItem` and its rectangle from it, the body no item. The next id.
    int16_t AttachToDialog(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner) override;
    // A UC::RollDown for the header's item, once.
    void CreateItemObject(DG::Panel& panel) override;

    UIRoll* header = nullptr;  // the ones it made itself, in its child list; null otherwise
    UIGroup* body = nullptr;
};

}  // namespace archiCad::ui

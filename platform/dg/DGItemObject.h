// The host's object interface to dialogs and items as far as the controls hold it: a panel
// (a dialog or tab page by id) and the base of the item objects made for one of its items
// (buttons, roll-downs), which their control owns and destroys.
#pragma once

#include <cstdint>

namespace DG {

class Panel {
public:
    explicit Panel(int16_t dialogId) : id_(dialogId) {}
    int16_t GetId() const { return id_; }

private:
    int16_t id_;
};

class Item {
public:
    Item(const Panel& panel, int16_t item) : panelId_(panel.GetId()), id_(item) {}
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    int16_t GetPanelId() const { return panelId_; }
    int16_t GetId() const { return id_; }

private:
    int16_t panelId_;
    int16_t id_;
};

}  // namespace DG

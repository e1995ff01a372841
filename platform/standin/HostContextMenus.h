// The host's context menus, stood in for: each shown menu is recorded as lines of text
// and answered by the next queued choice, an item text (none queued, or a text that no
// enabled command item carries, dismisses the menu).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace DG {
class Menu;
struct NativePoint;
}  // namespace DG

namespace host {

// A menu as shown: one line per item in order, "-" for a separator, a sub-menu's items
// after its own line, indented by two blanks per level; a checked item ends with " [x]",
// a disabled one with " (disabled)".
struct ContextMenuRecord {
    int16_t x = 0, y = 0;
    std::vector<std::string> lines;
};

class HostContextMenus {
public:
    static HostContextMenus& Get();

    void QueueChoice(const std::string& itemText);
    bool HasQueuedChoice() const;
    std::vector<ContextMenuRecord> Shown() const;
    void SetMousePosition(int16_t x, int16_t y);
    void Reset();

    int32_t OnContextMenu(const DG::Menu* root, const DG::NativePoint* at, bool flag);
    void OnMousePosition(DG::NativePoint* position) const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> choices_;
    std::vector<ContextMenuRecord> shown_;
    int16_t mouseX_ = 0, mouseY_ = 0;
};

}  // namespace host

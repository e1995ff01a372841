// The stand-in's context menus: recorded, and answered from the queue of choices.
#include "platform/standin/HostContextMenus.h"

#include "platform/dg/DGMenu.h"

namespace host {

namespace {

// Writes a menu out as indented text lines and, in the same pass, looks up the command number of
// the item the test chose beforehand. OnContextMenu takes one choice from the front of the queue,
// lets Walk go through the menu tree, stores the record and returns the number, or 0 for a
// dismissed menu. Queue, records and mouse position share one mutex, which the public methods hold
// while they touch them.
constexpr int kMaxDepth = 16;  // sub-menus nested deeper are not shown

// Appends the menu's lines; the command number of the first enabled item whose text
// is `choice` goes into `chosen` when it is still 0.
void Walk(const DG::Menu& menu, int depth, const std::string& choice, std::vector<std::string>& lines, int32_t& chosen)
{
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    for (const DG::MenuItem& item : menu.Items()) {
        switch (item.GetKind()) {
        case DG::MenuItem::Kind::separator: lines.push_back(indent + "-"); break;
        case DG::MenuItem::Kind::popup:
            lines.push_back(indent + item.Popup()->Title().ToUtf8());
            // The title is listed before the depth test, so a sub-menu just past the limit shows
            // as a line without its items.
            if (depth + 1 < kMaxDepth) Walk(*item.Popup(), depth + 1, choice, lines, chosen);
            break;
        case DG::MenuItem::Kind::simple: {
            const DG::CommandDescriptor& command = *item.Descriptor();
            const std::string text = command.Text().ToUtf8();
            std::string line = indent + text;
            if (command.IsChecked()) line += " [x]";
            if (!command.IsEnabled()) line += " (disabled)";
            lines.push_back(line);
            // Compared with the bare text, without indent or marks. The first enabled match in
            // menu order wins, and a disabled item of the same text is passed over.
            if (chosen == 0 && command.IsEnabled() && text == choice) chosen = command.CommandNumber();
            break;
        }
        }
    }
}

}  // namespace

HostContextMenus& HostContextMenus::Get()
{
    static HostContextMenus menus;
    return menus;
}

void HostContextMenus::QueueChoice(const std::string& itemText)
{
    std::lock_guard lock(mutex_);
    choices_.push_back(itemText);
}

bool HostContextMenus::HasQueuedChoice() const
{
    std::lock_guard lock(mutex_);
    return !choices_.empty();
}

std::vector<ContextMenuRecord> HostContextMenus::Shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

void HostContextMenus::SetMousePosition(int16_t x, int16_t y)
{
    std::lock_guard lock(mutex_);
    mouseX_ = x;
    mouseY_ = y;
}

void HostContextMenus::Reset()
{
    std::lock_guard lock(mutex_);
    choices_.clear();
    shown_.clear();
    mouseX_ = mouseY_ = 0;
}

int32_t HostContextMenus::OnContextMenu(const DG::Menu* root, const DG::NativePoint* at, bool)
{
    // Returns before the queue is touched, so such a call uses up no choice and leaves no record.
    if (!root || !at) return 0;
    std::lock_guard lock(mutex_);
    std::string choice;
    if (!choices_.empty()) {
        choice = std::move(choices_.front());
        choices_.pop_front();
    }
    ContextMenuRecord record;
    record.x = at->x;
    record.y = at->y;
    int32_t chosen = 0;
    Walk(*root, 0, choice, record.lines, chosen);
    shown_.push_back(std::move(record));
    // With nothing queued the choice is empty and could match an item without text, hence the
    // test.
    return choice.empty() ? 0 : chosen;
}

void HostContextMenus::OnMousePosition(DG::NativePoint* position) const
{
    if (!position) return;
    std::lock_guard lock(mutex_);
    position->x = mouseX_;
    position->y = mouseY_;
}

}  // namespace host

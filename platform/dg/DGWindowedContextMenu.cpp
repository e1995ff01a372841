// A context menu as a person answers it in the windowed mode: its items become the rows of
// a drop-down at the pointer (a sub-menu's items after its title, indented), and the host's
// loop waits until a press picks a command or dismisses the menu.
#include "platform/dg/DGWindowed.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"

namespace dg::detail {

namespace {

constexpr int kMaxDepth = 16;  // sub-menus nested deeper are not shown

struct MenuRows {
    std::vector<std::string> texts;
    std::vector<bool> pickable;
    std::vector<int32_t> commands;  // 0 for a row that picks none
};

void AddRow(MenuRows& rows, std::string text, int32_t command)
{
    rows.texts.push_back(std::move(text));
    rows.pickable.push_back(command != 0);
    rows.commands.push_back(command);
}

void Walk(const DG::Menu& menu, int depth, MenuRows& rows)
{
    const std::string indent(static_cast<size_t>(depth) * 4, ' ');
    for (const DG::MenuItem& item : menu.Items()) {
        switch (item.GetKind()) {
        case DG::MenuItem::Kind::separator: AddRow(rows, {}, 0); break;
        case DG::MenuItem::Kind::popup:
            AddRow(rows, indent + item.Popup()->Title().ToUtf8(), 0);
            if (depth + 1 < kMaxDepth) Walk(*item.Popup(), depth + 1, rows);
            break;
        case DG::MenuItem::Kind::simple: {
            const DG::CommandDescriptor& command = *item.Descriptor();
            const std::string check = command.IsChecked() ? "\xE2\x80\xA2 " : "";  // a bullet
            AddRow(rows, indent + check + command.Text().ToUtf8(), command.IsEnabled() ? command.CommandNumber() : 0);
            break;
        }
        }
    }
}

int32_t& PickedRow()
{
    static int32_t row = 0;
    return row;
}

}  // namespace

void PickMenuRow(int32_t row) { PickedRow() = row; }

int32_t RunContextMenuWindow(const DG::Menu& root)
{
    MenuRows rows;
    Walk(root, 0, rows);
    win::POINT pointer{0, 0};
    win::GetCursorPos(&pointer);
    PickedRow() = 0;
    OpenMenuAt(pointer, rows.texts, rows.pickable);
    while (OpenDropDown().menu) WaitForPerson();
    const int32_t row = PickedRow();
    PickedRow() = 0;
    return row >= 1 && static_cast<size_t>(row) <= rows.commands.size() ? rows.commands[static_cast<size_t>(row) - 1]
                                                                        : 0;
}

}  // namespace dg::detail

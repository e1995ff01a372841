// Helpers of the view tests: a palette whose root view a test shapes by hand, named views,
// item rectangles as text, and the items the call log saw appended.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/ui/UIFixture.h"

namespace tsltest {

class ViewTest : public UITest {
protected:
    using UIDialog = archiCad::ui::UIDialog;
    using UIView = archiCad::ui::UIView;

    // A palette without pages: its root view is an empty leaf without title or handle.
    static UIDialog* OpenPalette(int16_t width, int16_t height, bool dockToggles = false)
    {
        return UIDialog::OpenPage(nullptr, width, height, "{5D1E3A70-0000-4000-8000-00000000A11E}", dockToggles,
                                  nullptr, 0, 0, 0);
    }
    // Makes the view a split of the kind with one new child per name.
    static void MakeSplit(UIView& view, int16_t kind, const std::vector<std::string>& names)
    {
        view.type = kind;
        for (const std::string& name : names) view.AppendChild().idName = name;
    }
    static UIView& View(UIDialog& dialog, const std::string& name)
    {
        UIView* found = dialog.rootView.FindByIdName(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : dialog.rootView;
    }
    // "left,top,width,height".
    static std::string RectText(int16_t dialog, int16_t item)
    {
        const DGRect r = DGGetItemRect(dialog, item);
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
               std::to_string(r.bottom - r.top);
    }
    static std::string RectText(const std::array<int16_t, 4>& r)
    {
        return std::to_string(r[0]) + "," + std::to_string(r[1]) + "," + std::to_string(r[2] - r[0]) + "," +
               std::to_string(r[3] - r[1]);
    }
    static bool Visible(int16_t dialog, int16_t item)
    {
        const dg::ItemState* state = dg::FindItem(dialog, item);
        return state && state->visible;
    }
    // The items the log saw appended to the dialog: id to "type variant x y width height".
    static std::map<int16_t, std::string> Appended(const std::vector<std::string>& log, int16_t dialog)
    {
        std::map<int16_t, std::string> items;
        const std::string prefix = "AppendItem " + std::to_string(dialog) + " ";
        for (const std::string& line : log) {
            if (line.rfind(prefix, 0) != 0) continue;
            const std::string rest = line.substr(prefix.size());
            const size_t space = rest.find(' ');
            items[static_cast<int16_t>(std::stoi(rest.substr(0, space)))] = rest.substr(space + 1);
        }
        return items;
    }
    // The log's lines that start with the call's name.
    static std::vector<std::string> Calls(const std::vector<std::string>& log, const std::string& call)
    {
        std::vector<std::string> lines;
        for (const std::string& line : log)
            if (line.rfind(call + " ", 0) == 0) lines.push_back(line);
        return lines;
    }
};

}  // namespace tsltest

// ui::PageLibraryParts: the active scene as a host tree view: the scene, one node per part of
// the first mesh it holds (labelled with the part's material), and its child items to any
// depth. Selecting nodes selects the items, an eye shows and flips visibility, a label edit
// renames the item (through the file-name check, since the scene's name is the part's file
// name). It is rebuilt only when opened and when the active scene changes; it shares the
// item list's selection and visibility operations.
#pragma once

#include <cstdint>

#include "LIB_ArchiCad/controls/HostRef.h"
#include "Src/PageClass.h"
#include "Src/PageItemList.h"

namespace t3d {
class Item;
}

namespace ui {

class PageLibraryParts : public PageClass<PageLibraryParts> {
public:
    // One binding slot, "tree", index 0.
    struct Dress : archiCad::ui::UIPage::Dress {
        Dress();
    };

    // Start-up: "LibraryParts" under the page record.
    static void RegisterAtStartUp();

    PageLibraryParts(std::string pageName, std::string pageTitle);

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void OnOpen() override;
    void OnMessage(const archiCad::ui::UIEvent& event) override;

    void RebuildTree();
    void RefreshNodes();

    int16_t treeItem = 0;  // the host item of the "tree" control; 0 until opened

private:
    archiCad::ui::HostRef Tree() const { return {treeItem, tabPageId}; }
    void AddItemNode(t3d::Item* item, int32_t parent);
    int32_t AppendNode(t3d::Item& item, int32_t parent) { return PageItemList::AppendNode(Tree(), item, parent); }
    void UpdateNode(int32_t node, t3d::Item& item);
    void ApplyTreeSelection();
    void Rename(int32_t node, const GS::UniString& text);
};

}  // namespace ui

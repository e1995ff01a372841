// A tree view in a palette's window on an X display, under a person's pointer: a row pressed
// and moved is dragged onto, before or after the row it is let go over, with the host's
// drag-and-drop phases (or none when let go elsewhere or after Escape, and no more than the
// start when the dialog refuses it), a drop mark shows only in the window's picture while it
// is dragged, the tree scrolls at its edge, and clicks on a row's state icon and fold mark
// click the icon and open or close the node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGDragDrop.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTextSize.h"
#include "platform/dg/DGTreeView.h"
#include "platform/dg/DGTreeViewState.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

struct Heard {
    std::vector<std::string> lines;
    bool refuseStart = false;
    static int16_t Callback(int16_t message, int16_t, int16_t item, DGUserData userData, DGMessageData data)
    {
        auto* self = reinterpret_cast<Heard*>(userData);
        if (item == 0) return 0;
        if (message == DG_MSG_CHANGE) {
            self->lines.push_back("change " +
                                  std::to_string(reinterpret_cast<const DGTreeViewChangeData*>(data)->changeFlag));
        } else if (message == DG_MSG_CLICK || message == DG_MSG_DOUBLECLICK) {
            self->lines.push_back(std::string(message == DG_MSG_CLICK ? "click " : "double ") +
                                  std::to_string(reinterpret_cast<const DGTreeViewClickData*>(data)->treeItem));
        } else if (message == DG_MSG_DRAGDROP) {
            auto& drag = *reinterpret_cast<DGDragDropMsgData*>(data);
            self->lines.push_back("drag " + std::to_string(drag.subMessage) + " " + std::to_string(drag.treeItem) +
                                  " " + std::to_string(drag.relativePosition));
            if (drag.subMessage == DG_DRAG_STARTING) return self->refuseStart ? 0 : 1;
            if (drag.subMessage == DG_DRAG_ENTER || drag.subMessage == DG_DRAG_OVER) drag.effect = DG_DRAG_ACCEPT;
            return 1;
        }
        return 0;
    }
};

// The tree's box in the palette and its rows as the painter draws them: a row as high as an
// icon and its gap, or a line of text and its gap if that is higher; the fold mark 3 pixels
// in (and 14 further a level down), 9 wide, then 2 pixels and the state icon, 16 wide.
constexpr int kLeft = 10, kTop = 10, kWidth = 200;

class DGWindowedTree : public tsltest::WindowedPaletteTest<Heard> {
protected:
    DGWindowedTree() : rowHeight(std::max(DG::Utils::LineHeight(0) + 2, 18)) {}
    // 1 "scene" { 2 "box" { 3 "paint" }, 4 "lamp" }, 5 "other", the scene open: the rows
    // scene, box, lamp, other; each node with a state icon.
    void MakeTree(int height)
    {
        tree = DGAppendDialogItem(palette, DG_ITM_TREEVIEW, 0, 0, kLeft, kTop, kWidth, static_cast<int16_t>(height));
        DGShowItem(palette, tree);
        for (auto [parent, text] : std::vector<std::pair<int32_t, const char*>>{
                 {DG_TVI_ROOT, "scene"}, {1, "box"}, {2, "paint"}, {1, "lamp"}, {DG_TVI_ROOT, "other"}}) {
            const int32_t node = DGTreeViewAppendItem(palette, tree, parent);
            DGTreeViewSetItemText(palette, tree, node, GS::UniString::FromUtf8(text));
            DGTreeViewSetItemIcon(palette, tree, node, DG_TVIT_STATE, DG::Icon(1, 502));
        }
        DGTreeViewExpandItem(palette, tree, 1);
    }
    int RowTop(int row) const { return kTop + 1 + row * rowHeight; }
    std::vector<int32_t> Rows() const { return dg::FindTree(palette, tree)->ShownRows(); }

    int16_t tree = 0;
    const int rowHeight;
};

TEST_F(DGWindowedTree, ARowDraggedAndLetGoOverAnotherDropsThereWithTheHostsPhases)
{
    MakeTree(200);
    // The lamp (third row, node 4) is pressed and dragged to the last row, the other (node 5).
    const int x = 120, lamp = RowTop(2) + rowHeight / 2, other = RowTop(3);
    const std::vector<std::string> taken{"change 0", "drag 0 4 0", "drag 1 4 0"};
    const auto dropped = [&](int position) {
        std::vector<std::string> lines = taken;
        const std::string at = " 5 " + std::to_string(position);
        lines.insert(lines.end(), {"drag 4" + at, "drag 5" + at, "drag 7" + at, "drag 2 4 0"});
        return lines;
    };
    const struct {
        const char* what;
        int releaseX, releaseY;
        bool refuse, escape;
        std::vector<std::string> heard;
    } cases[] = {
        {"onto the row's middle", x, other + rowHeight / 2, false, false, dropped(DG_DRAG_ONTO)},
        {"before it, in its upper quarter", x, other + 1, false, false, dropped(DG_DRAG_BEFORE)},
        {"after it, in its lower quarter", x, other + rowHeight - 2, false, false, dropped(DG_DRAG_AFTER)},
        {"refused by the dialog as it starts", x, other + rowHeight / 2, true, false, {"change 0", "drag 0 4 0"}},
        {"let go beside the tree", kLeft + kWidth + 40, other + rowHeight / 2, false, false, {}},
        {"let go below the last row", x, RowTop(6), false, false, {}},
        {"Escape before it is let go", x, other + rowHeight / 2, false, true, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        DGTreeViewSelectItem(palette, tree, DG_TVI_ROOT, false);
        heard.lines.clear();
        heard.refuseStart = each.refuse;
        Mouse(win::WM_LBUTTONDOWN, x, lamp);
        Mouse(win::WM_MOUSEMOVE, x, lamp + 6);
        Mouse(win::WM_MOUSEMOVE, each.releaseX, each.releaseY);
        if (each.escape) {
            win::InjectKey(window, win::WM_KEYDOWN, win::VK_ESCAPE);
            Pump();
        }
        Mouse(win::WM_LBUTTONUP, each.releaseX, each.releaseY);
        EXPECT_EQ(heard.lines, each.heard);
    }

    // A press that moves no more than a few pixels clicks its row.
    heard.lines.clear();
    Mouse(win::WM_LBUTTONDOWN, x, lamp);
    Mouse(win::WM_MOUSEMOVE, x + 3, lamp + 3);
    Mouse(win::WM_LBUTTONUP, x + 3, lamp + 3);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"change 0"});
    EXPECT_EQ(DGTreeViewGetSelectedItems(palette, tree), std::vector<int32_t>{4});
}

TEST_F(DGWindowedTree, TheDropMarkShowsOnlyInTheWindowsPictureWhereTheRowWouldFall)
{
    MakeTree(200);
    const int x = 120, other = RowTop(3);
    // The band of rows (from the tree's top) where the window's picture differs from the
    // snapshot's; -1, -1 where they do not differ.
    const auto markedBand = [&] {
        const dg::Picture shown = dg::detail::PaintDialogForWindow(palette);
        const dg::Picture snapshot = dg::PaintDialog(palette);
        int first = -1, last = -1;
        for (int y = 0; y < shown.height; ++y)
            for (int column = 0; column < shown.width; ++column)
                if (shown.At(column, y) != snapshot.At(column, y)) {
                    if (first < 0) first = y;
                    last = y;
                }
        return std::pair{first, last};
    };
    const struct {
        const char* what;
        int y;
        std::pair<int, int> band;
    } cases[] = {
        {"onto: a frame round the row", other + rowHeight / 2, {other, other + rowHeight - 1}},
        {"before: a line on its top", other + 1, {other, other + 1}},
        {"after: a line at its bottom", other + rowHeight - 2, {other + rowHeight - 2, other + rowHeight - 1}},
        {"over no row", RowTop(6), {-1, -1}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Mouse(win::WM_LBUTTONDOWN, x, RowTop(0) + rowHeight / 2);
        Mouse(win::WM_MOUSEMOVE, x, each.y);
        EXPECT_EQ(markedBand(), each.band);
        Mouse(win::WM_LBUTTONUP, kLeft + kWidth + 40, each.y);  // dropped nowhere
        EXPECT_EQ(markedBand(), (std::pair{-1, -1})) << "gone once let go";
    }
}

TEST_F(DGWindowedTree, ADragAtTheTreesBottomEdgeScrollsItTowardsThePointer)
{
    MakeTree(2 * rowHeight + 2);  // two rows of the four shown
    const int x = 120, bottom = kTop + 2 * rowHeight;
    Mouse(win::WM_LBUTTONDOWN, x, RowTop(0) + rowHeight / 2);
    for (int move = 0; move < 6; ++move) Mouse(win::WM_MOUSEMOVE, x, bottom - (move % 2));
    EXPECT_EQ(DGTreeViewGetScrollPosition(palette, tree), 2) << "as far as the last row";
    Mouse(win::WM_MOUSEMOVE, x, kTop);
    EXPECT_EQ(DGTreeViewGetScrollPosition(palette, tree), 1) << "and back at the top";
    Mouse(win::WM_LBUTTONUP, kLeft + kWidth + 40, kTop);
}

TEST_F(DGWindowedTree, AClickOnARowsStateIconClicksItAndOnItsFoldMarkOpensOrClosesTheNode)
{
    MakeTree(200);
    const int middle = rowHeight / 2;
    const struct {
        const char* what;
        int x, y;
        std::vector<std::string> heard;
        std::vector<int32_t> rows;
    } cases[] = {
        {"the lamp's state icon, a level down", kLeft + 3 + 14 + 11 + 8, RowTop(2) + middle, {"click 4"}, {1, 2, 4, 5}},
        {"the scene's fold mark closes it", kLeft + 3 + 4, RowTop(0) + middle, {}, {1, 5}},
        {"and opens it again", kLeft + 3 + 4, RowTop(0) + middle, {}, {1, 2, 4, 5}},
        {"the box's fold mark opens it", kLeft + 3 + 14 + 4, RowTop(1) + middle, {}, {1, 2, 3, 4, 5}},
        {"beside the icons the row is selected", 150, RowTop(1) + middle, {"change 0"}, {1, 2, 3, 4, 5}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        heard.lines.clear();
        Mouse(win::WM_LBUTTONDOWN, each.x, each.y);
        Mouse(win::WM_LBUTTONUP, each.x, each.y);
        EXPECT_EQ(heard.lines, each.heard);
        EXPECT_EQ(Rows(), each.rows);
    }
}

}  // namespace

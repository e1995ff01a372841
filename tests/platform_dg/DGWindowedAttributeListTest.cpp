// An attribute pop-up clicked in the windowed mode: its callback's whole list opens in the
// list window below it, each entry with its swatch and the current attribute marked, and a
// press on an entry gives the item that attribute index (the special entries' 0 and -1 too)
// with the change message; a list longer than the screen shows what fits and scrolls.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGTextSize.h"
#include "platform/dg/UC257.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowDisplay.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

constexpr int kLeft = 10, kTop = 10, kWidth = 150, kHeight = 22;  // the pop-up in its palette
// Pixel gives colours as red, green and blue with no alpha byte, so this has none either; the red
// pen's swatch is compared as 0xFF0000 in the same way.
constexpr uint32_t kMarked = 0x0078D7;

struct Pens {
    struct Pen {
        int32_t index;
        std::string name;
        uint8_t red, green, blue;
    };
    std::vector<Pen> pens;
    std::vector<std::string> heard;

    // Answers both the size requests and the fill requests from one filtered list, so the size
    // reported and the bytes written agree as long as pens does not change between the two calls.
    static void CallBack(UC257CallBackRec* record)
    {
        const auto* self = static_cast<const Pens*>(record->userData);
        std::vector<Pen> listed;
        // Messages below UC257_SizeOfList concern the current attribute alone, the others the
        // whole list. With the four pens of the first test and 7 current, that is one entry or
        // four.
        for (const Pen& pen : self->pens)
            if (record->message >= UC257_SizeOfList || pen.index == record->currentIndex) listed.push_back(pen);
        // The buffer is one header followed directly by the entries, so the fill below must write
        // entry i at the header's size plus i entry sizes.
        const auto needed = static_cast<int32_t>(sizeof(UC257Header) + listed.size() * sizeof(UC257Entry));
        if (record->message == UC257_SizeOfCurrent || record->message == UC257_SizeOfList) {
            record->bufferSize = needed;
            return;
        }
        UC257Header header;
        header.count = static_cast<int32_t>(listed.size());
        std::memcpy(record->buffer, &header, sizeof header);
        for (size_t i = 0; i < listed.size(); ++i) {
            UC257Entry entry;
            // Each char is widened by itself, which is right for ASCII names only; a UTF-8 name
            // would come out as separate bytes.
            for (size_t c = 0; c < listed[i].name.size(); ++c) entry.text[c] = static_cast<char16_t>(listed[i].name[c]);
            entry.red = listed[i].red;
            entry.green = listed[i].green;
            entry.blue = listed[i].blue;
            entry.index = entry.indexAgain = listed[i].index;
            std::memcpy(record->buffer + sizeof header + i * sizeof entry, &entry, sizeof entry);
        }
    }
    // Only change messages are recorded, with the item number, so a test can tell both that the
    // pop-up sent one and that it sent no second.
    static int16_t Dialog(int16_t message, int16_t, int16_t item, DGUserData userData, DGMessageData)
    {
        if (message == DG_MSG_CHANGE)
            reinterpret_cast<Pens*>(userData)->heard.push_back("change " + std::to_string(item));
        return 0;
    }
};

class DGWindowedAttributeList : public tsltest::WindowedTest {
protected:
    void SetUp() override
    {
        WindowedTest::SetUp();
        // A skip or a fatal failure in the base's SetUp only returns from that function, so it has
        // to be asked about here before a palette is opened.
        if (IsSkipped() || HasFatalFailure()) return;
        OpenPalette(&Pens::Dialog, reinterpret_cast<DGUserData>(&pens));
        popUp = DGAppendDialogItem(palette, DG_ITM_USERCONTROL, 0, UC_ATTRIBUTEPOPUP, kLeft, kTop, kWidth, kHeight);
        UC257SetUserData(palette, popUp, &pens);
        UC257SetCallBack(palette, popUp, &Pens::CallBack);
        UC257SetType(palette, popUp, UC257_PenList);
        DGShowItem(palette, popUp);
    }
    // A click on the pop-up; the list window it opened below, or null.
    win::HWND OpenList()
    {
        Click(window, kLeft + 5, kTop + 5);
        // The point lies 5 pixels under the pop-up's bottom edge, at y 37 in the palette. With no
        // list open the palette itself is found there, which is the case turned into null.
        win::POINT below{kLeft + 5, kTop + kHeight + 5};
        win::ClientToScreen(window, &below);
        const win::HWND list = win::WindowFromPoint(below);
        return list != window ? list : nullptr;
    }
    static int RowMiddle(int row)
    {
        // Rows count from 1 and start under a border of one pixel. With a line height of 16 a row
        // is 20 high, and the middle of row 3 is 1 + 40 + 10 = 51.
        const int height = DG::Utils::LineHeight(0) + 4;
        return 1 + (row - 1) * height + height / 2;
    }
    // The button going down is enough to choose an entry; no release is sent.
    void Press(win::HWND list, int row) { Mouse(win::WM_LBUTTONDOWN, 30, RowMiddle(row), list); }

    Pens pens;
    int16_t popUp = 0;
};

TEST_F(DGWindowedAttributeList, AClickListsTheAttributesWithTheirSwatchesAndAPressChoosesOneByItsIndex)
{
    pens.pens = {{-1, "Background", 255, 255, 255},
                 {0, "Transparent", 255, 255, 255},
                 {1, "Red", 255, 0, 0},
                 {7, "Blue", 0, 0, 255}};
    DGSetItemValLong(palette, popUp, 7);
    const struct {
        const char* what;
        int row;
        int32_t index;
    } cases[] = {
        {"a pen", 3, 1},
        {"the current one again", 4, 7},
        {"the window background's special entry", 1, -1},
        {"the transparent pen's special entry", 2, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        pens.heard.clear();
        // Each case starts from the attribute the case before it chose, so the lists open with 7,
        // 1, 7 and -1 current and the order of the cases matters.
        const int32_t before = DGGetItemValLong(palette, popUp);
        const win::HWND list = OpenList();
        ASSERT_TRUE(list);
        // The position in pens plus one is the row, since the callback lists the pens in their own
        // order: index 7 is at offset 3 and so in row 4.
        const int current = static_cast<int>(std::find_if(pens.pens.begin(), pens.pens.end(),
                                                          [&](const Pens::Pen& pen) { return pen.index == before; }) -
                                             pens.pens.begin() + 1);
        EXPECT_EQ(Pixel(list, 2, RowMiddle(current)), kMarked) << "the current attribute is marked";
        // Some other row is probed as well, row 4 when the current one is row 3, so a list painted
        // wholly in the highlight colour would fail.
        EXPECT_NE(Pixel(list, 2, RowMiddle(current == 3 ? 4 : 3)), kMarked);
        // In the second case row 3 is also the marked row, so this shows too that the mark does
        // not cover the swatch.
        EXPECT_EQ(Pixel(list, 10, RowMiddle(3)), 0xFF0000u) << "the red pen's swatch";
        Press(list, each.row);
        EXPECT_EQ(DGGetItemValLong(palette, popUp), each.index);
        EXPECT_EQ(pens.heard, std::vector<std::string>{"change " + std::to_string(popUp)});
        EXPECT_FALSE(win::IsWindow(list)) << "the list closes";
    }
}

TEST_F(DGWindowedAttributeList, AListLongerThanTheScreenShowsTheCurrentOneAndScrollsByTheWheel)
{
    for (int32_t index = 1; index <= 300; ++index)
        pens.pens.push_back({index, "Pen " + std::to_string(index), 0, 0, 0});
    DGSetItemValLong(palette, popUp, 250);
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(win::GetScreenSize(&screenWidth, &screenHeight));

    win::HWND list = OpenList();
    ASSERT_TRUE(list);
    win::RECT size{};
    win::GetClientRect(list, &size);
    EXPECT_LE(size.bottom, screenHeight);
    win::POINT top{0, 0};
    win::ClientToScreen(list, &top);
    EXPECT_GE(top.y, 0);
    EXPECT_LE(top.y + size.bottom, screenHeight) << "on the screen";
    const int rowHeight = DG::Utils::LineHeight(0) + 4;
    int marked = 0;  // the row of the window that shows the current pen
    // Only rows that end above the window's bottom are probed. The search stops at the first
    // marked row, and 0 stays if there is none.
    for (int row = 1; row * rowHeight < size.bottom && marked == 0; ++row)
        if (Pixel(list, 2, RowMiddle(row)) == kMarked) marked = row;
    ASSERT_GT(marked, 0) << "the current pen shows";
    // The row is counted from the window's top and not from the list's start, so getting 250 back
    // shows that a press allows for the scrolling.
    Press(list, marked);
    EXPECT_EQ(DGGetItemValLong(palette, popUp), 250);

    list = OpenList();
    ASSERT_TRUE(list);
    // At most 249 rows lie above the list's first shown row, so 100 notches reach the top if each
    // moves three rows, and the notches left over must not scroll past it.
    for (int notch = 0; notch < 100; ++notch) win::InjectMouse(list, win::WM_MOUSEWHEEL, 5, 5, win::WHEEL_DELTA);
    Pump();
    Press(list, 1);
    EXPECT_EQ(DGGetItemValLong(palette, popUp), 1) << "scrolled up to the first pen";
}

}  // namespace

// A modal dialog painted into snapshots while its loop runs: its standard buttons as
// framed buttons with their captions, its page's text, and the empty face around them; a
// user item with a view frame and without one.
#include <gtest/gtest.h>

#include "platform/dg/DGPicture.h"
#include "platform/gx/GxPixelMap.h"
#include "tests/common/TempFolder.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::UIDialog;
using tsltest::RecordingPage;

class TextPage : public RecordingPage {
public:
    TextPage() { AddLabel("Hello picture"); }
};

// What the observer saw while the modal dialog was open.
struct Seen {
    std::string folder;
    std::vector<std::string> files;
    std::vector<DGRect> buttons;
    DGRect text;  // in client coordinates
    std::string error;
} seen;

void Snapshot(const dg::UserAction&)
{
    if (!seen.files.empty()) return;  // the first step only: the user's closing click follows
    if (!dg::WriteSnapshots(seen.folder, 1, seen.files, seen.error)) return;
    const int16_t dialog = dg::OpenDialogs().back();
    for (int16_t item = 1; item <= 4; ++item)
        if (const dg::ItemState* state = dg::FindItem(dialog, item); state && state->visible && !state->text.empty())
            seen.buttons.push_back(state->rect);
    // The host reports a tab page's items in the coordinates of the dialog that holds its tab control.
    for (int16_t page : dg::TabPagesOf(dialog))
        for (const dg::ItemState& item : dg::FindDialog(page)->items)
            if (item.type == DG_ITM_STATICTEXT) seen.text = DGGetItemRect(page, item.id);
}

// ARGB of a pixel of a map whose rows run bottom to top.
uint32_t Pixel(GSPixMapHandle map, int32_t x, int32_t y)
{
    const uint8_t* p = GXGetGSPixMapBaseAddr(map) +
                       static_cast<size_t>(GXGetGSPixMapHeight(map) - 1 - y) * GXGetGSPixMapRowBytes(map) + x * 4;
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

int DarkPixels(GSPixMapHandle map, const DGRect& r)
{
    int dark = 0;
    for (int32_t y = r.top + 1; y < r.bottom - 1; ++y)
        for (int32_t x = r.left + 1; x < r.right - 1; ++x)
            if ((Pixel(map, x, y) & 0xFF) < 0x60) ++dark;
    return dark;
}

class DialogPicture : public tsltest::UITest {
protected:
    void TearDown() override
    {
        dg::SetActionObserver(nullptr);
        UITest::TearDown();
    }
};

TEST_F(DialogPicture, AModalDialogsSnapshotShowsItsButtonsAndText)
{
    tsltest::TempFolder temp;
    seen = {};
    seen.folder = temp.Host();
    dg::SetActionObserver(&Snapshot);
    Queue("wait 10");  // one step inside the modal loop, then the user closes the dialog
    UIDialog::OpenModal(std::make_unique<TextPage>(), 300, 200, "OK", "Cancel", "", "", 0);
    ASSERT_EQ(seen.error, "");
    ASSERT_EQ(seen.files.size(), 1u);
    EXPECT_NE(seen.files[0].find("/001-"), std::string::npos);
    const GX::Image image(IO::Location(GS::UniString::FromUtf8(seen.files[0])));
    GSPixMapHandle map = image.ToGSPixMapHandle();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(GXGetGSPixMapWidth(map), 300);
    EXPECT_EQ(GXGetGSPixMapHeight(map), 200);
    ASSERT_EQ(seen.buttons.size(), 2u);
    for (const DGRect& button : seen.buttons) {
        EXPECT_EQ(Pixel(map, button.left, button.top), 0xFFADADADu);  // the frame
        EXPECT_EQ(Pixel(map, button.right - 1, button.bottom - 1), 0xFFADADADu);
        EXPECT_EQ(Pixel(map, button.left + 2, button.top + 2), 0xFFE1E1E1u);  // the face
        EXPECT_GT(DarkPixels(map, button), 10);                               // the caption
    }
    EXPECT_GT(DarkPixels(map, seen.buttons[1]), DarkPixels(map, seen.buttons[0]));  // "Cancel" is longer than "OK"
    EXPECT_GT(DarkPixels(map, seen.text), 40);                                      // "Hello picture"
    EXPECT_EQ(Pixel(map, 2, 190), 0xFFF0F0F0u);                                     // the face left of the buttons
    GXDeleteGSPixMap(map);
}

TEST_F(DialogPicture, AUserItemShowsItsViewsFrameOrAPlainFrame)
{
    UIDialog* dialog = UIDialog::OpenPage(nullptr, 200, 100, "{P}", false, nullptr, 0, 0, 0);
    const int16_t item = DGAppendDialogItem(dialog->hostId, DG_ITM_USERITEM, 0, 0, 10, 10, 40, 20);
    DGShowItem(dialog->hostId, item);
    dg::Picture plain = dg::PaintDialog(dialog->hostId);
    EXPECT_EQ(plain.At(10, 10), 0xFF7A7A7Au);
    EXPECT_EQ(plain.At(20, 20), 0xFFFFFFFFu);
    dg::SetItemFrame(dialog->hostId, item, {2, 1, {0xFFFF0000u, 0xFF00FF00u}});
    const dg::Picture framed = dg::PaintDialog(dialog->hostId);
    EXPECT_EQ(framed.At(10, 10), 0xFFFF0000u);
    EXPECT_EQ(framed.At(49, 29), 0xFF00FF00u);
    dg::SetItemFrame(dialog->hostId, item, {3, 3, {0xFF000000u}});  // pixels that do not fit: taken away
    EXPECT_EQ(dg::PaintDialog(dialog->hostId).At(20, 20), 0xFFFFFFFFu);
    EXPECT_TRUE(dg::PaintDialog(-5).pixels.empty());
}

// A live view's item is read when it is painted: the source's frame goes before one set
// beforehand, and an empty or malformed answer, or no source, leaves the set one.
TEST_F(DialogPicture, AUserItemAsksItsFrameSourceAtEachPaint)
{
    UIDialog* dialog = UIDialog::OpenPage(nullptr, 200, 100, "{P}", false, nullptr, 0, 0, 0);
    const int16_t item = DGAppendDialogItem(dialog->hostId, DG_ITM_USERITEM, 0, 0, 10, 10, 40, 20);
    DGShowItem(dialog->hostId, item);
    dg::SetItemFrame(dialog->hostId, item, {1, 1, {0xFF0000FFu}});
    const struct {
        const char* what;
        dg::Picture answer;
        uint32_t shown;
    } cases[] = {
        {"a frame", {1, 1, {0xFFFF0000u}}, 0xFFFF0000u},
        {"nothing", {}, 0xFF0000FFu},
        {"pixels that do not fit", {2, 2, {0xFFFF0000u}}, 0xFF0000FFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        dg::SetItemFrameSource(dialog->hostId, item, [&] {
            ++asked;
            return c.answer;
        });
        EXPECT_EQ(asked, 0);  // nothing is read until a picture is made
        EXPECT_EQ(dg::PaintDialog(dialog->hostId).At(20, 20), c.shown);
        EXPECT_EQ(dg::PaintDialog(dialog->hostId).At(20, 20), c.shown);
        EXPECT_EQ(asked, 2);
        dg::SetItemFrameSource(dialog->hostId, item, nullptr);
        EXPECT_EQ(dg::PaintDialog(dialog->hostId).At(20, 20), 0xFF0000FFu);
        EXPECT_EQ(asked, 2);
    }
}

}  // namespace

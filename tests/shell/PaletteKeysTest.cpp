// The editor palette's keyboard handler: keys for a focused list, edit or tree item of one of
// its pages go to that page (an edit keeps Ctrl+A, Escape, Ctrl+Z and Ctrl+Shift+Z for its
// text), releases follow the press to the same page, any other key runs the editor's
// shortcuts on the active scene and is taken, and a key while another dialog has the focus
// goes on to the host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/UIButton.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "LIB_ArchiCad/controls/UIListControls.h"
#include "Src/Globals.h"
#include "Src/PageOpener.h"
#include "Src/PaletteGuids.h"
#include "Src/PaletteTessaline.h"
#include "import/SceneDocument.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/gs/UniString.h"
#include "tests/shell/EditorSceneFixture.h"
#include "tests/ui/UIFixture.h"
#include "tests/vulkan/TestDevice.h"

namespace {

using archiCad::ui::UIContext;
using archiCad::ui::UIControl;
using ui::PaletteTessaline;

// A page with an edit, a tree and a button that records the keys it is given.
class KeyPage : public archiCad::ui::UIPage {
public:
    KeyPage() : UIPage("keys", "Keys")
    {
        root.rectangle = {0, 0, 200, 200};
        Add<archiCad::ui::UIEdit>("edit", 5);
        Add<archiCad::ui::UITreeView>("tree", 40);
        Add<archiCad::ui::UIButton>("button", 120);
        RebuildControlIndex();
    }
    bool OnKey(UIControl* control, const DG::Key::Code& code, bool isDown) override
    {
        keys.push_back((control ? control->idName : std::string("none")) + (isDown ? " down " : " up ") +
                       std::to_string(code.special) + " " + std::to_string(static_cast<int>(code.character)));
        return takesKeys;
    }
    std::vector<std::string> keys;
    bool takesKeys = true;

private:
    template <class Control>
    void Add(const std::string& name, int16_t top)
    {
        UIControl* control = root.InsertChild(std::make_unique<Control>(), -1);
        control->idName = name;
        control->SetRect(5, top, 120, 30);
    }
};

class PaletteKeys : public tsltest::EditorScene {
protected:
    void SetUp() override
    {
        device = tsltest::Device();
        ASSERT_NE(device, nullptr) << "no Vulkan device could be started";
        EditorScene::SetUp();
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        dg::Reset();
        plugin::Globals& globals = plugin::Globals::Instance();
        globals.vulkan.reset(device);
        globals.StartDocument();
        globals.Document().SetActiveScene(&scene);
        plugin::OpenPageByName("Tessaline", nullptr);
        palette = dynamic_cast<PaletteTessaline*>(UIContext::Get().FindDialog(plugin::kMainPaletteGuid));
        ASSERT_NE(palette, nullptr);
        archiCad::ui::UIView* view = palette->rootView.FindByIdName("main3dView");
        ASSERT_NE(view, nullptr);
        page = static_cast<KeyPage*>(view->AttachPage(std::make_unique<KeyPage>()));
        palette->Rebuild();
        // The view shows the page's tab; its items exist.
        ASSERT_NE(page->tabPageId, 0);
        ASSERT_NE(page->FindControl("edit")->itemId, 0);
    }
    void TearDown() override
    {
        plugin::Globals& globals = plugin::Globals::Instance();
        UIContext::Get().CloseAllDialogs();
        if (globals.sceneDocument) globals.Document().SetActiveScene(nullptr);
        globals.StopDocument();
        globals.vulkan.release();  // the test program owns its device
        globals.selectionMode = 0;
        dg::Reset();
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
        EditorScene::TearDown();
    }
    void Focus(const char* control) { DGSetFocus(page->tabPageId, page->FindControl(control)->itemId); }
    int16_t Item(const char* control) { return page->FindControl(control)->itemId; }
    static bool Press(int32_t special, char32_t character, int32_t modifiers)
    {
        const DG::Key::Code code{special, character};
        return dg::PressKey(&code, modifiers);
    }

    tegl::TVulkan* device = nullptr;
    PaletteTessaline* palette = nullptr;
    KeyPage* page = nullptr;
};

TEST_F(PaletteKeys, AFocusedTreeOrListHandsEveryKeyToItsPageAndTheReleaseFollows)
{
    const struct {
        int32_t special;
        char32_t character;
        int32_t modifiers;
        std::string down, up;
    } cases[] = {
        {DG::Key::Escape, 0, 0, "tree down -5 0", "tree up -5 0"},
        {0, 'z', DG::Key::Ctrl, "tree down 0 122", "tree up 0 122"},
        {DG::Key::Delete, 0, 0, "tree down -11 0", "tree up -11 0"},
    };
    Focus("tree");
    for (const auto& c : cases) {
        page->keys.clear();
        EXPECT_TRUE(Press(c.special, c.character, c.modifiers));
        EXPECT_EQ(page->keys, (std::vector<std::string>{c.down, c.up}));
    }
    // A page that does not take the key leaves it to the host.
    page->takesKeys = false;
    EXPECT_FALSE(Press(DG::Key::Left, 0, 0));
    EXPECT_EQ(palette->keyChannels[0].keyPage, page);
}

TEST_F(PaletteKeys, AFocusedEditKeepsItsFourTextKeysAndPassesTheOthersToItsPage)
{
    const int16_t edit = Item("edit");
    const int16_t tab = page->tabPageId;
    for (const char* typed : {"first", "second"}) {  // the user's typing, as the host keeps it
        dg::RecordTyping(tab, edit, dg::FindItem(tab, edit)->text);
        DGSetItemText(tab, edit, GS::UniString::FromUtf8(typed));
    }
    Focus("edit");
    int32_t start = -1, end = -1;

    EXPECT_TRUE(Press(0, 'a', DG::Key::Ctrl));
    DGEditTextGetSelection(tab, edit, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    DGEditTextSetSelection(tab, edit, 2, 5);
    EXPECT_TRUE(Press(DG::Key::Escape, 0, 0));
    DGEditTextGetSelection(tab, edit, &start, &end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
    EXPECT_TRUE(Press(0, 26, 0));  // Ctrl+Z as a control character
    EXPECT_EQ(dg::FindItem(tab, edit)->text, "first");
    EXPECT_TRUE(Press(0, 'Z', DG::Key::Ctrl | DG::Key::Shift));
    EXPECT_EQ(dg::FindItem(tab, edit)->text, "second");
    EXPECT_TRUE(page->keys.empty()) << "the text keys never reach the page";

    EXPECT_TRUE(Press(DG::Key::Left, 0, 0));
    EXPECT_EQ(page->keys, (std::vector<std::string>{"edit down -6 0", "edit up -6 0"}));
}

TEST_F(PaletteKeys, WithoutAFocusedItemTheShortcutsRunAndEveryKeyIsTaken)
{
    t3d::Locator* locator = AddLocator(scene);
    locator->SetSelected(true);
    EXPECT_TRUE(Press(DG::Key::Escape, 0, 0));
    EXPECT_FALSE(locator->IsSelected());
    EXPECT_TRUE(Press(0, 'q', 0)) << "no shortcut, taken all the same";

    // A button's focus is no list or edit: the shortcuts run.
    Focus("button");
    locator->SetSelected(true);
    plugin::Globals::Instance().selectionMode = 0;
    EXPECT_TRUE(Press(DG::Key::Back, 0, 0));
    EXPECT_FALSE(Contains(locator));
    EXPECT_TRUE(page->keys.empty());

    // Without an active scene the key is still taken.
    plugin::Globals::Instance().Document().SetActiveScene(nullptr);
    EXPECT_TRUE(Press(0, 'z', DG::Key::Ctrl));
    // A release after a press that went to no page reaches nobody.
    EXPECT_EQ(palette->keyChannels[0].keyPage, nullptr);
    EXPECT_TRUE(page->keys.empty());
}

TEST_F(PaletteKeys, AKeyWhileAnotherDialogHasTheFocusGoesOnToTheHost)
{
    tsltest::RecordingPage* other = nullptr;
    {
        auto owned = std::make_unique<tsltest::RecordingPage>("other");
        other = owned.get();
        other->AddButton("elsewhere");
        archiCad::ui::UIDialog::OpenPage(std::move(owned), 200, 100, "{5D1E3A70-0000-4000-8000-00000000AB01}", false,
                                         nullptr, 0, 0, 0);
    }
    DGSetFocus(other->tabPageId, other->FindControl("elsewhere")->itemId);
    t3d::Locator* locator = AddLocator(scene);
    locator->SetSelected(true);
    EXPECT_FALSE(Press(DG::Key::Escape, 0, 0));
    EXPECT_TRUE(locator->IsSelected()) << "the palette ran no shortcut";
}

}  // namespace

// The editor's key record and shortcuts: the host's and the view window's keys become one
// record (special codes, control characters as letters with Ctrl, the host's key state), and
// the dispatcher runs Escape, Delete/Backspace by selection mode and Ctrl+Z / Ctrl+Shift+Z on
// the active scene of the scene document.
#include "Src/ViewKeyEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Src/Globals.h"
#include "import/SceneDocument.h"
#include "platform/dg/DGDialogs.h"
#include "tests/shell/EditorSceneFixture.h"
#include "vulkan/Window.h"

namespace {

using ui::ToViewKeyEvent;
using ui::ViewKeyEvent;

// Converts each key while the stand-in host holds its modifiers, as the palette's handler does.
struct Converter : DG::LowLevelKeyboardHandler {
    // The host is given this object's address, so the object must stay in place while installed,
    // and the destructor takes it out again before the next key is converted.
    Converter() { InstallHandler(this); }
    ~Converter() override { RemoveHandler(this); }
    bool KeyPressed(const DG::Key::Code& code) override
    {
        converted = ToViewKeyEvent(code, true);
        return true;
    }
    ViewKeyEvent converted;
};

// The result is read right after the key press, so the handler has to run within that call. If it
// did not run, the untouched default record would come back. Callers set either the special code
// or the character and leave the other at 0.
ViewKeyEvent Converted(int32_t special, char32_t character, int32_t modifiers)
{
    Converter converter;
    const DG::Key::Code code{special, character};
    dg::PressKey(&code, modifiers);
    return converter.converted;
}

TEST(ViewKeyEventConversion, HostSpecialKeysHaveTheirCodesAndOthersNone)
{
    // Seven host codes have a counterpart and the other six give 0. The last row shows that a host
    // code is looked up, not passed through: 1 is a code of the record, but as a host code it
    // means nothing.
    const struct {
        int32_t special;
        int32_t code;
    } cases[] = {{-5, 1},  {-11, 3}, {-1, 4}, {-6, 5}, {-8, 6},  {-7, 7}, {-9, 8},
                 {-10, 0}, {-4, 0},  {-3, 0}, {-2, 0}, {-12, 0}, {1, 0}};
    for (const auto& c : cases) {
        const ViewKeyEvent event = Converted(c.special, 0, 0);
        EXPECT_EQ(event.code, c.code) << c.special;
        EXPECT_TRUE(event.isDown);
        EXPECT_FALSE(event.ctrl);
    }
    EXPECT_EQ(Converted(0, ' ', 0).key, ' ') << "Space comes from the host as a character";
}

TEST(ViewKeyEventConversion, ControlCharactersBecomeLettersWithCtrlAndTheKeyStateIsTheHosts)
{
    // Characters 1 to 26 become 'A' to 'Z' and set Ctrl even when the host reports no modifier: 26
    // gives 'A' + 25 = 'Z'. The next one, 27, stays as it is without Ctrl. A letter that arrives
    // as a letter keeps its case, so Ctrl+Z can reach the dispatcher as 'z' or as 'Z'.
    const struct {
        char32_t character;
        int32_t modifiers;
        char key;
        bool ctrl, shift, modifier1, modifier2;
    } cases[] = {
        {1, 0, 'A', true, false, false, false},
        {26, 0, 'Z', true, false, false, false},
        {26, DG::Key::Shift, 'Z', true, true, false, false},
        {'z', DG::Key::Ctrl, 'z', true, false, false, false},
        {'a', 0, 'a', false, false, false, false},
        {27, 0, 27, false, false, false, false},
        {'q', DG::Key::Modifier1 | DG::Key::Modifier2, 'q', false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        const ViewKeyEvent event = Converted(0, c.character, c.modifiers);
        EXPECT_EQ(event.code, 0);
        EXPECT_EQ(event.key, c.key);
        EXPECT_EQ(event.ctrl, c.ctrl);
        EXPECT_EQ(event.shift, c.shift);
        EXPECT_EQ(event.modifier1, c.modifier1);
        EXPECT_EQ(event.modifier2, c.modifier2);
    }
}

TEST(ViewKeyEventConversion, AWindowKeyKeepsItsCodeCharacterAndModifiers)
{
    tgl::KeyEvent down;
    down.pressed = 1;
    down.character = 'Z';
    down.ctrl = 1;
    down.shift = 1;
    const ViewKeyEvent event = ToViewKeyEvent(down);
    EXPECT_TRUE(event.isDown);
    EXPECT_EQ(event.code, 0);
    EXPECT_EQ(event.key, 'Z');
    EXPECT_TRUE(event.ctrl);
    EXPECT_TRUE(event.shift);

    // Only the special key is set; the pressed field keeps its default, which stands for a
    // release.
    tgl::KeyEvent escapeUp;
    escapeUp.specialKey = 1;
    const ViewKeyEvent released = ToViewKeyEvent(escapeUp);
    EXPECT_FALSE(released.isDown);
    EXPECT_EQ(released.code, 1);
    EXPECT_EQ(released.key, 0);
}

class Shortcuts : public tsltest::EditorScene {
protected:
    // The document has to be started before it can take the scene. The event names raised by this
    // preparation are thrown away last, so a test sees only those it causes itself.
    void SetUp() override
    {
        EditorScene::SetUp();
        plugin::Globals::Instance().StartDocument();
        plugin::Globals::Instance().Document().SetActiveScene(&scene);
        TakeEventNames();
    }
    void TearDown() override
    {
        plugin::Globals& globals = plugin::Globals::Instance();
        // The global state is shared by all tests in the process, so the mode that a test has set
        // must not carry over. The scene is then detached before the document stops and the base
        // fixture cleans up.
        globals.selectionMode = 0;
        globals.Document().SetActiveScene(nullptr);
        globals.StopDocument();
        EditorScene::TearDown();
    }
    static ViewKeyEvent Key(int32_t code, char key = 0, bool ctrl = false, bool shift = false)
    {
        ViewKeyEvent event;
        event.isDown = true;
        event.code = code;
        event.key = key;
        event.ctrl = ctrl;
        event.shift = shift;
        return event;
    }
};

TEST_F(Shortcuts, EscapeClearsTheSelectionAndOtherKeysAreNotHandled)
{
    t3d::Locator* locator = AddLocator(scene);
    locator->SetSelected(true);
    EXPECT_TRUE(Key(ViewKeyEvent::kEscape).Dispatch());
    EXPECT_FALSE(locator->IsSelected());
    // Escape does not leave the selection empty: the scene itself is selected afterwards.
    EXPECT_TRUE(scene.IsSelected());

    ViewKeyEvent release = Key(ViewKeyEvent::kEscape);
    release.isDown = false;
    // These fail for different reasons: a key release, a 'Z' without Ctrl, a Ctrl letter without a
    // shortcut, and special keys that have no action here.
    for (const ViewKeyEvent& event : {release, Key(0, 'Z'), Key(0, 'x', true), Key(ViewKeyEvent::kSpace),
                                      Key(ViewKeyEvent::kLeft), Key(ViewKeyEvent::kShift)})
        EXPECT_FALSE(event.Dispatch()) << event.code << " " << event.key;
}

TEST_F(Shortcuts, DeleteAndBackspaceDeleteBySelectionModeAndAreAlwaysHandled)
{
    // Mode 0 deletes the selected locator and mode 1 the selected material. Modes 2 to 4 delete
    // neither, yet the key still counts as handled.
    const struct {
        int16_t mode;
        int32_t code;
        bool locatorGoes, materialGoes;
    } cases[] = {
        {0, ViewKeyEvent::kDelete, true, false},     {0, ViewKeyEvent::kBackspace, true, false},
        {1, ViewKeyEvent::kDelete, false, true},     {2, ViewKeyEvent::kBackspace, false, false},
        {3, ViewKeyEvent::kBackspace, false, false}, {4, ViewKeyEvent::kDelete, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        t3d::Locator* locator = AddLocator(scene);
        te3d::Material* material = AddMaterial();
        locator->SetSelected(true);
        material->SetSelected(true);
        plugin::Globals::Instance().selectionMode = c.mode;
        EXPECT_TRUE(Key(c.code).Dispatch());
        EXPECT_EQ(!Contains(locator), c.locatorGoes);
        EXPECT_EQ(!Contains(material), c.materialGoes);
        // An object that survives is deselected, or the next pass would find it still selected:
        // the material left over from mode 0 would be deleted along with the new one in mode 1.
        // The pointers are followed only after Contains has found them, since a deleted object
        // must not be touched.
        if (Contains(locator)) locator->SetSelected(false);
        if (Contains(material)) material->SetSelected(false);
    }
}

TEST_F(Shortcuts, CtrlZUndoesAndCtrlShiftZRedoesOneStep)
{
    plugin::UndoStack& undo = plugin::Globals::Instance().UndoStack;
    // Counts are compared with this starting value, so steps already on the stack do not matter.
    const int32_t before = undo.undoCount;
    // Opens and closes a group with nothing in it, which still counts as one step to undo.
    undo.EndGroup(undo.BeginGroup("typed"));
    ASSERT_EQ(undo.undoCount, before + 1);

    EXPECT_TRUE(Key(0, 'z', true).Dispatch());
    EXPECT_EQ(undo.undoCount, before);
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"undoRedo"});
    EXPECT_TRUE(Key(0, 'Z', true, true).Dispatch());
    EXPECT_EQ(undo.undoCount, before + 1);
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"undoRedo"});
    // A capital 'Z' without Shift undoes, so the Shift flag chooses between undo and redo, not the
    // case of the letter.
    EXPECT_TRUE(Key(0, 'Z', true).Dispatch());
    EXPECT_EQ(undo.undoCount, before);
}

TEST_F(Shortcuts, WithoutAnActiveSceneNoKeyIsHandled)
{
    plugin::Globals::Instance().Document().SetActiveScene(nullptr);
    // All three keys are handled in the tests above, so the missing scene is what makes them fail
    // here.
    for (const ViewKeyEvent& event : {Key(0, 'Z', true), Key(ViewKeyEvent::kEscape), Key(ViewKeyEvent::kDelete)})
        EXPECT_FALSE(event.Dispatch());
    // The one event comes from taking the scene away; the refused keys raise none.
    EXPECT_EQ(TakeEventNames(), std::vector<std::string>{"sceneA_changed"});
}

}  // namespace

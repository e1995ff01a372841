// Test helpers of the create-library-object page: an active scene of a given name, library
// parts that take names, the user's actions on the open page and what the page and its
// dialog showed after each of them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/Globals.h"
#include "Src/PageCreateLibraryObject.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/standin/HostProject.h"
#include "tests/shell/EditorFixture.h"
#include "vulkan/scene/ActiveScene.h"

namespace tsltest {

// What the open page showed after one of the user's actions.
struct CreatePageLook {
    // Text of dialog item 1, the button whose caption changes between "Create" and "Overwrite".
    std::string firstButton;
    // Visibility of the page's sections as Visible reads it, so a control the page does not have
    // counts as hidden too.
    bool warning = false, importFolder = false, names = false, options = false, materials = false;
    bool overwrite = false;  // the caller's flag
    std::string name;        // the scene's
    // Texts of the page's EVAL_ controls, which show a rule with its placeholders filled in;
    // "(missing)" when the page has no such control.
    std::string evaluatedLibFolder, evaluatedTextureFolder, evaluatedMaterial;
    int16_t width = 0, height = 0;
};

// A test queues its actions first and then calls Open, which returns only with the pressed button.
// While the dialog is up, Observe runs after each action and appends a look, so the looks are
// checked once Open is back. A queue without a closing Click would leave the dialog open.
class CreatePageTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        archiCad::ui::UIDialog::Reset();
        // Taken before the rules below are written, so that TearDown puts back the values from
        // before the test.
        saved_ = ui::PageCreateLibraryObject::Settings::From(plugin::Globals::Instance());
        // The rules the add-on's start sets.
        plugin::Globals::Instance().partFolders.saveLibSubFolder = "%LibObjectName%";
        // With the scene named "Chair" this rule evaluates to "Chair_MyMaterial" on the page, as
        // the tests expect.
        plugin::Globals::Instance().materialNamingRule = "%LibObjectName%_%MaterialName%";
        scene.SetName("Chair");
        tegl::SetActiveScene(tegl::MainActiveScene(), &scene);
        // These three are function statics that outlive a test, so each test starts by emptying
        // them.
        looks().clear();
        extra() = nullptr;
        flag() = nullptr;
        // The observer is a static function without a fixture pointer; this is why the state it
        // works with is static as well.
        dg::SetActionObserver(&Observe);
    }
    void TearDown() override
    {
        // First of all, because extra() may still hold a lambda with references to locals of the
        // test body, which are gone by now.
        dg::SetActionObserver(nullptr);
        // Actions a failed test left queued would otherwise play in the next test's dialog.
        dg::ClearUserActions();
        saved_.ApplyTo(plugin::Globals::Instance());
        archiCad::ui::UIDialog::Reset();
        EditorTest::TearDown();
    }

    // A part of that name among the loaded libraries.
    static void TakePartName(const std::string& name)
    {
        // The same name serves as document name, file name and path: "Table" gives Table.gsm. Call
        // it before Open if the first look is to see the name as taken.
        host::HostLibraryPart part;
        part.documentName = name;
        part.fileName = name + ".gsm";
        part.path = "C:\\Lib\\" + name + ".gsm";
        host::HostProject::Get().libraryParts.push_back(part);
    }

    static constexpr const char* kTitle = "Tessaline - Create Library Object";

    // The page as the toolbar's create command opens it; the pressed button.
    int16_t Open(int32_t mode, bool* overwrite)
    {
        // Set before the dialog opens, because Observe reads the flag while OpenModal is still
        // running. Null is allowed and reads as false in the looks.
        flag() = overwrite;
        return archiCad::ui::UIDialog::OpenModal(
            std::make_unique<ui::PageCreateLibraryObject>("createLibraryObject", kTitle, mode, overwrite), 0, 0,
            "Create", "Cancel", "", "", 3);
    }

    static void Act(dg::UserAction action)
    {
        // Only an action that names no dialog, by title or by id, is sent to the page's dialog;
        // one that has a target keeps it.
        if (action.dialog.empty() && action.dialogId == 0) action.dialog = kTitle;
        dg::QueueUserAction(action);
    }
    static void Pause()
    {
        // A wait changes nothing on the page, but it is an action, so it yields a look at the page
        // as it opened.
        dg::UserAction wait;
        wait.kind = dg::UserActionKind::wait;
        wait.value = 10;
        Act(wait);
    }
    static void Click(int16_t button)
    {
        // Buttons count from 1: 1 is Create or Overwrite, 2 is Cancel.
        dg::UserAction click;
        click.item = button;
        Act(click);
    }
    // Typing into the edit that shows `shown`, in the page's tab page.
    static void Type(const std::string& shown, const std::string& text)
    {
        // The edit is found by its present text, so a second typing must name what the first one
        // left: "Chair" to "Table", then "Table" to "Table2".
        dg::UserAction typing;
        typing.kind = dg::UserActionKind::typeText;
        typing.itemText = shown;
        typing.text = text;
        // Left empty and queued directly, since Act would fill in the modal dialog's title while
        // the edit sits in the tab page.
        typing.dialog.clear();
        dg::QueueUserAction(typing);
    }

    static std::vector<CreatePageLook>& looks()
    {
        static std::vector<CreatePageLook> seen;
        return seen;
    }
    // More to do with the open page and its dialog at each step.
    static std::function<void(ui::PageCreateLibraryObject& page, int16_t dialog)>& extra()
    {
        static std::function<void(ui::PageCreateLibraryObject&, int16_t)> more;
        return more;
    }
    static bool*& flag()
    {
        static bool* watched = nullptr;
        return watched;
    }

    // Finds the open page through the dialog that holds it, and writes dialogId only when it
    // returns a page.
    static ui::PageCreateLibraryObject* OpenPage(int16_t& dialogId)
    {
        for (int16_t id : dg::OpenDialogs()) {
            const dg::DialogState* state = dg::FindDialog(id);
            // Other open dialogs, such as palettes, are passed over: only a modal one with the
            // page's title counts.
            if (!state || state->kind != dg::DialogKind::modal || state->title != kTitle) continue;
            archiCad::ui::UIDialog* dialog = archiCad::ui::UIContext::Get().FindDialogById(id);
            if (!dialog) continue;
            for (const auto& page : dialog->rootView.Pages())
                if (auto* create = dynamic_cast<ui::PageCreateLibraryObject*>(page.get())) {
                    dialogId = id;
                    return create;
                }
        }
        return nullptr;
    }
    static bool Visible(ui::PageCreateLibraryObject& page, const std::string& name)
    {
        // A missing control gives false rather than a crash, so a test expecting "hidden" does not
        // notice a renamed control.
        const archiCad::ui::UIControl* control = page.FindControl(name);
        return control && control->isVisible;
    }
    static std::string Text(ui::PageCreateLibraryObject& page, const std::string& name)
    {
        const archiCad::ui::UIControl* control = page.FindControl(name);
        // Told apart from a control that is there with an empty text.
        return control ? control->text : std::string("(missing)");
    }

    static void Observe(const dg::UserAction&)
    {
        int16_t dialog = 0;
        ui::PageCreateLibraryObject* page = OpenPage(dialog);
        // Actions played while the page is not open leave no look, so looks() holds nothing but
        // states of the page.
        if (!page) return;
        CreatePageLook look;
        // Not checked for null, as OpenPage has just found this dialog by the same id.
        const dg::DialogState* state = dg::FindDialog(dialog);
        look.width = state->clientWidth;
        look.height = state->clientHeight;
        look.firstButton = dg::FindItem(dialog, 1)->text;
        look.warning = Visible(*page, "warningOverwrite");
        look.importFolder = Visible(*page, "GROUP_IMPORTFOLDER");
        look.names = Visible(*page, "GROUP_LIBOBJECTNAME");
        look.options = Visible(*page, "GROUP_IMPORTOBJECT_OPTIONS");
        look.materials = Visible(*page, "ROLL_CREATEMATERIALS");
        look.overwrite = flag() && *flag();
        // Read from the active scene and not from the edit, so a look proves that the typed name
        // has reached the scene.
        if (const te3d::Scene* active = dynamic_cast<te3d::Scene*>(tegl::MainActiveScene().activeScene))
            look.name = active->GetName();
        look.evaluatedLibFolder = Text(*page, "EVAL_saveLibSubFolder");
        look.evaluatedTextureFolder = Text(*page, "EVAL_saveTextureSubFolder");
        look.evaluatedMaterial = Text(*page, "EVAL_materialNamingRule");
        // Stored before extra() runs, so that code finds the current look at the back of looks().
        looks().push_back(look);
        if (extra()) extra()(*page, dialog);
    }

    // The active scene keeps a pointer to this member, which SetUp names and registers.
    te3d::Scene scene;

private:
    ui::PageCreateLibraryObject::Settings saved_;
};

}  // namespace tsltest

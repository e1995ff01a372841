// The selected-part pop-up as the host selection handler opens it: a small pop-up at the
// mouse with its one "TS" button, the element copied when it opens, and a click that opens
// the part's stored scene in the editor and closes the pop-up, with or without a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "BatchFixture.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "Src/HostNotifications.h"
#include "Src/OpenCommands.h"
#include "Src/PageOpener.h"
#include "Src/PagePet.h"
#include "Src/PaletteGuids.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Scene.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "tests/common/DialogPictures.h"

namespace {

using archiCad::ui::UIContext;

// Imports one part, which leaves a stored scene and a cache entry for it, and fills the argument
// that the opener hands to the page. The tests choose whether the entry has a scene, open the
// pop-up by its name and click in it.
class PagePetTest : public tsltest::BatchTest {
protected:
    void SetUp() override
    {
        BatchTest::SetUp();
        UIContext::Get().SetPageOpener(&plugin::OpenPageByName);  // as Initialize installs it
        // Queued before the command runs, since the command takes its files from the host's open
        // dialog.
        host::HostOpenDialog::Get().QueueChoice({CubeNamed("one")});
        plugin::CmdBatchImport();
        stored_ = Document().FindSceneByName("one", 1);
        ASSERT_NE(stored_, nullptr);
        // The cache gives its entry under a more general type. The cast keeps a null as null, so
        // the check below still catches a part that was not found.
        entry_ = static_cast<lib::GDLSceneCache*>(plugin::Globals::Instance().bridge.gdlHandler->Find("one", true));
        ASSERT_NE(entry_, nullptr);
        argument_.entry = entry_;
        argument_.element.header.typeID = API_ObjectID;
        // Marks the element. Tests later write 0x72 here to tell the page's copy from this
        // original.
        argument_.element.header.guid.bytes[0] = 0x71;
        argument_.element.libInd = 1;
    }
    void TearDown() override
    {
        // TearDown runs even when a check in SetUp stopped it early, so the entry may still be
        // null. The scene is unhooked before the base fixture clears up, so that the entry is not
        // left pointing to it.
        if (entry_) entry_->scene = nullptr;
        BatchTest::TearDown();
        UIContext::Get().SetPageOpener(nullptr);
    }
    // The pop-up's host dialog; 0 when none is open.
    static int16_t PetDialog()
    {
        // Found by its title, because the pet's opening has an empty dialog name to look up.
        for (int16_t id : dg::OpenDialogs())
            if (dg::FindDialog(id)->title == "Tessaline - Pet") return id;
        return 0;
    }
    // Parses a line of the user script and runs it at once. That works here because the pop-up is
    // not modal: opening it has already returned.
    static void Click(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        dg::QueueUserAction(action);
        dg::RunUserActions();
    }

    te3d::Scene* stored_ = nullptr;
    lib::GDLSceneCache* entry_ = nullptr;
    PetPageArgument argument_;
};

TEST_F(PagePetTest, PopUpIsTheLayoutsSizeWithItsFlagsAndOneButton)
{
    entry_->scene = stored_;
    EXPECT_EQ(plugin::OpenPageByName("Tessaline_Pet", &argument_), 0);
    const int16_t id = PetDialog();
    ASSERT_NE(id, 0);
    const dg::DialogState& dialog = *dg::FindDialog(id);
    EXPECT_EQ(dialog.kind, dg::DialogKind::palette);
    EXPECT_EQ(dialog.frameFlags, 32);
    EXPECT_EQ(dialog.growType, 0);
    // The opening gives 0 by 0, so 45 by 30 can only come from the page's layout.
    EXPECT_EQ(dialog.clientWidth, 45);
    EXPECT_EQ(dialog.clientHeight, 30);
    archiCad::ui::UIDialog* popUp = UIContext::Get().FindDialogById(id);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->isPopup);
    EXPECT_FALSE(popUp->drawBackground);

    // Pages are held by their base type. The cast gives null if the opener made a page of another
    // class.
    auto* page = dynamic_cast<ui::PagePet*>(popUp->rootView.Pages().at(0).get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->idName, "pet");
    const archiCad::ui::UIControl* button = page->FindControl("open");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->itemId, 0);
    const dg::ItemState* item = dg::FindItem(page->tabPageId, button->itemId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "TS");
    EXPECT_TRUE(item->visible);

    // What a person sees: the pop-up's picture.
    const std::string folder = tsltest::PictureFolder("pet");
    // Painted from the host's state, so it shows what the items hold and where they lie, not just
    // that they exist.
    const dg::Picture picture = dg::PaintDialog(id);
    EXPECT_EQ(picture.width, 45);
    EXPECT_EQ(picture.height, 30);
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(folder, 1, written, error)) << error;
    for (const std::string& file : written) std::cout << "pet picture: " << file << "\n";
    EXPECT_GT(tsltest::DarkPixels(picture, {0, 0, 45, 30}), 0) << "the button's text shows";
}

TEST_F(PagePetTest, ClickOpensThePartCopiedAtOpeningInTheEditorAndClosesThePopUp)
{
    entry_->scene = stored_;
    plugin::OpenPageByName("Tessaline_Pet", &argument_);
    ASSERT_NE(PetDialog(), 0);
    // Another selection afterwards: the pop-up keeps the element it was opened with.
    argument_.element.header.guid.bytes[0] = 0x72;
    // The entry is cleared as well. A page that had kept the address of the argument would now
    // find no scene, and the click would open nothing.
    argument_.entry = nullptr;
    // Drops the events of opening, so that those read below come from the click.
    EventNames();

    Click("click TS");

    EXPECT_EQ(PetDialog(), 0);
    te3d::Scene* edited = Document().ActiveScene();
    ASSERT_NE(edited, nullptr);
    // The editor works on a scene of its own, tied to the stored one by sourceScene. Changes there
    // are made to another object than the stored scene.
    EXPECT_NE(edited, stored_);
    EXPECT_EQ(edited->sourceScene, stored_);
    // Asking again for the stored scene finds the copy already being edited.
    EXPECT_EQ(Document().SceneForHostObject(stored_, API_Element{}, false), edited);
    EXPECT_TRUE(UIContext::Get().HasDialog(plugin::kMainPaletteGuid));
    const std::vector<std::string> events = EventNames();
    // Looked for among the others, since opening a scene in the editor may post further events.
    EXPECT_NE(std::find(events.begin(), events.end(), "camera_fitToAll"), events.end());
}

TEST_F(PagePetTest, ElementIsCopiedWhenThePopUpIsMade)
{
    // Built directly, without a dialog, which places the copying in the constructor and not in the
    // opening of the pop-up.
    ui::PagePet page("pet", "Tessaline - Pet", argument_);
    argument_.element.header.guid.bytes[0] = 0x72;
    EXPECT_EQ(page.element.header.guid.bytes[0], 0x71);
    EXPECT_EQ(page.element.libInd, 1);
    // The entry is not copied: the page points to the same record as the argument did.
    EXPECT_EQ(page.selectionCache, entry_);
    EXPECT_EQ(page.root.rectangle, (archiCad::ui::ControlRect{0, 0, 45, 30}));
}

TEST_F(PagePetTest, WithoutAStoredSceneTheClickOpensNothingAndStillCloses)
{
    // Here the record exists and just its scene is missing, so the pop-up opens. In the test below
    // the record itself is missing and nothing opens.
    entry_->scene = nullptr;
    plugin::OpenPageByName("Tessaline_Pet", &argument_);
    ASSERT_NE(PetDialog(), 0);
    Click("click TS");
    EXPECT_EQ(PetDialog(), 0);
    EXPECT_EQ(Document().ActiveScene(), nullptr);
    EXPECT_FALSE(UIContext::Get().HasDialog(plugin::kMainPaletteGuid));
}

TEST_F(PagePetTest, WithoutTheSelectionRecordNothingOpens)
{
    // 0 is the answer of a successful opening too, so the search for the dialog decides.
    EXPECT_EQ(plugin::OpenPageByName("Tessaline_Pet", nullptr), 0);
    EXPECT_EQ(PetDialog(), 0);
}

}  // namespace

// The toolbar's command buttons follow the editor and the host: "Open" without a scene,
// "Create" for a scene of its own, "Update" for a scene opened from a library part, and
// "Edit" while the host selection is one object whose part has a stored scene that is not
// the active scene's source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libpart/GdlHandler.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Scene.h"
#include "tests/shell/ToolbarFixture.h"

namespace {

// The part's stored scene is planted straight into the handler's cache entry, so a test controls
// by pointer which scene counts as the part's own. Each test then changes the host selection
// through Select and reads the items of the toolbar page.
class ToolbarButtons : public tsltest::ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function; without this check
        // the setup would go on with a half-built host.
        if (HasFatalFailure()) return;
        host::HostProject& project = host::HostProject::Get();
        host::HostLibraryPart part;
        part.documentName = "chair";
        project.libraryParts.push_back(part);
        // Both elements carry the same library index, so selecting the two still means one part.
        // Byte 0 of the guid, 1 or 2, tells them apart, and Select builds its guids the same way.
        for (uint8_t n : {1, 2}) {
            host::HostElement element;
            element.record.header.typeID = API_ObjectID;
            element.record.header.guid.bytes[0] = n;
            element.record.libInd = 1;
            project.elements.push_back(element);
        }
        entry_ = static_cast<lib::GDLSceneCache*>(plugin::Globals::Instance().bridge.gdlHandler->Find("chair", true));
        ASSERT_NE(entry_, nullptr);
        entry_->scene = &stored_;
    }
    void TearDown() override
    {
        // The entry holds a plain pointer to a fixture member, so it has to let go before the
        // fixture is destroyed. entry_ is still null when the setup stopped early.
        if (entry_) entry_->scene = nullptr;
        ToolbarTest::TearDown();
    }
    static void Select(std::vector<uint8_t> elements)
    {
        host::HostProject::Get().selection.clear();
        for (uint8_t n : elements) {
            API_Guid guid;
            guid.bytes[0] = n;
            host::HostProject::Get().selection.push_back(guid);
        }
        archiCad::ui::UIContext::Get().PostEvent("AC_selectionChanged");
        // Dispatched here so that the event's handlers have run before the caller reads the
        // buttons.
        archiCad::ui::UIContext::Get().DispatchAllEvents();
    }

    te3d::Scene stored_;  // the library part's stored scene
    lib::GDLSceneCache* entry_ = nullptr;
};

TEST_F(ToolbarButtons, TheButtonsFollowTheSceneItsSourceAndTheHostSelection)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    // Only its address matters: it differs from &stored_. The last two cases set the source to
    // &stored_ again, so the open scene does not keep a pointer to this local.
    te3d::Scene other;
    const struct {
        const char* what;
        bool withScene;
        te3d::Scene* source;
        std::vector<uint8_t> selection;
        bool open, create, update, edit;
    } cases[] = {
        {"nothing", false, nullptr, {}, true, false, false, false},
        {"one object of the part, no scene", false, nullptr, {1}, true, false, false, true},
        {"two objects", false, nullptr, {1, 2}, true, false, false, false},
        {"a scene of its own", true, nullptr, {}, false, true, false, false},
        {"a scene of its own and one object", true, nullptr, {1}, false, true, false, true},
        {"a scene from another part and one object", true, &other, {1}, false, false, true, true},
        {"the object's own part open", true, &stored_, {1}, false, false, true, false},
        {"the object's own part open, two objects", true, &stored_, {1, 2}, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        te3d::Scene* scene = Document().ActiveScene();
        if (c.withScene && !scene) scene = OpenCube("cube");
        // The open scene carries over from case to case and only its source changes; a case
        // without a scene has to close it first.
        if (!c.withScene && scene) {
            Document().CloseScene(scene);
            archiCad::ui::UIContext::Get().DispatchAllEvents();
        }
        if (c.withScene) {
            ASSERT_NE(scene, nullptr);
            // Set before Select, so that the source is in place when the selection event is
            // handled.
            scene->sourceScene = c.source;
        }
        Select(c.selection);
        EXPECT_EQ(Visible(*page, "open"), c.open);
        EXPECT_EQ(Visible(*page, "toAC"), c.create);
        EXPECT_EQ(Visible(*page, "update"), c.update);
        EXPECT_EQ(Visible(*page, "editSelectedTessalinePart"), c.edit);
        EXPECT_FALSE(Visible(*page, "importAC")) << "never shown by the page";
    }
}

TEST_F(ToolbarButtons, AShownButtonTakesItsPlaceInTheLeftChain)
{
    ui::PageOptions* page = OpenToolbar();
    ASSERT_NE(page, nullptr);
    const archiCad::ui::UIControl* open = page->FindControl("open");
    const archiCad::ui::UIControl* edit = page->FindControl("editSelectedTessalinePart");
    // The rectangles are read only after this call, once the edit button has been shown and the
    // chain laid out again.
    Select({1});
    ASSERT_TRUE(Visible(*page, "editSelectedTessalinePart"));
    EXPECT_EQ(edit->rectangleCurrent[0], open->rectangleCurrent[2]) << "right after \"Open\"";
    const archiCad::ui::UIControl* modes = page->FindControl("selectionMode");
    EXPECT_GT(modes->rectangleCurrent[0], edit->rectangleCurrent[2]) << "the chain moved on";
}

}  // namespace

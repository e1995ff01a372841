// The property page's binding and rules over the opened sample cube: its bindable classes in
// their order with bracketed element bindings, the groups shown for a selection, the control
// states, what each edit tells the other pages, the triangulation warning and the detail
// level's roll groups.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/Globals.h"
#include "libpart/te3d/LibraryObject.h"
#include "t3d/CoordConversion.h"
#include "t3d/Transform.h"
#include "tests/shell/PagePropertiesFixture.h"

namespace {

using tsltest::PagePropertiesTest;

// Drives the fixture's property page directly, without opening a dialog. A test changes the sample
// cube's objects or the global modes, lets Select rebuild the page for a selection, and reads the
// controls by their id names; Act sends a message to one control and returns the events it caused.
// The objects and the plugin's globals are changed in place, so the order of set, select and check
// matters, and values that would reach beyond a test are put back. Tables of cases run on the same
// page one after another, which also shows that a state left by one case does not stick in the
// next.
TEST_F(PagePropertiesTest, ElevenClassesInTheirOrderAndElementsByBracketedIndex)
{
    // The page's own class first, with the plain page descriptor.
    EXPECT_EQ(page->GetClassInfo()->name, "Properties");
    ASSERT_FALSE(page->bindables.entries.empty());
    EXPECT_EQ(page->bindables.entries[0].descriptor, ui::PageProperties::StaticClassInfo().dress);
    std::vector<std::string> names;
    for (const tclass::ObjectHandle& entry : page->bindables.entries) names.push_back(entry.descriptor->name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"UIPage", "Base", "Material", "TexturePlacement", "Texture", "Mesh",
                                        "Transform", "Scene", "LibraryObject", "CoordConversion", "ACImportGroup"}));
    // The part before the bracket names the member and the number in it becomes the array index,
    // so "Mesh::displayMode[2]" binds to displayMode with index 2. An id without a bracket has
    // index 0, the same as "[0]".
    const struct {
        const char* idName;
        const char* member;
        int16_t element;
    } cases[] = {{"Mesh::displayMode[0]", "displayMode", 0},   {"Mesh::displayMode[2]", "displayMode", 2},
                 {"Mesh::lowPolySteps[1]", "lowPolySteps", 1}, {"TexturePlacement::scale[1]", "scale", 1},
                 {"Transform::position[2]", "position", 2},    {"Mesh::smoothAngle", "smoothAngle", 0}};
    for (const auto& c : cases) {
        archiCad::ui::UIBindedControl& control = Control(c.idName);
        // Asserted first because the next check reads the bound member's name through this
        // pointer.
        ASSERT_NE(control.boundDress, nullptr) << c.idName;
        EXPECT_EQ(control.boundDress->name, c.member) << c.idName;
        EXPECT_EQ(control.arrayIndex, c.element) << c.idName;
    }
    // Every object of a class in one list: two selected meshes show in one control.
    auto* mesh = Find<te3d::Mesh>();
    ASSERT_NE(mesh, nullptr);
    Select({mesh});
    EXPECT_EQ(Control("Mesh::smoothAngle").boundObjects->size(), 1u);
    EXPECT_EQ(Control("Mesh::smoothAngle").boundObjects->front(), mesh);
}

TEST_F(PagePropertiesTest, TheGroupsShownFollowTheSelection)
{
    auto* mesh = Find<te3d::Mesh>();
    auto* material = Find<te3d::Material>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(material, nullptr);
    t3d::Locator* locator = mesh->FindLinkedLocator("Locator");
    ASSERT_NE(locator, nullptr);

    // Nothing selected: neither group.
    Select({});
    EXPECT_FALSE(Shown("rollGroupRoot"));
    EXPECT_FALSE(Shown("rollGroupNormal"));

    // The scene with a mesh: only the scene's group, though the mesh fills its list.
    Select({scene, mesh});
    EXPECT_TRUE(Shown("rollGroupRoot"));
    EXPECT_FALSE(Shown("rollGroupNormal"));
    // The mesh gets into the list by two ways, its own selection and the selected scene that
    // contains it. A duplicate would make an edit reach it twice.
    EXPECT_EQ(Count(te3d::Mesh::StaticClassInfo()), 1u) << "listed once, though selected and a component";

    // The locator brings its mesh along, so both the transform and the mesh group show. Selecting
    // the mesh itself does not work the other way round and leaves the transform group hidden.
    const struct {
        const char* what;
        std::vector<t3d::Item*> selected;
        bool transform, mesh, material, texture;
    } cases[] = {
        {"a locator shows its transform and its geometry", {locator}, true, true, false, false},
        {"a mesh shows no transform", {mesh}, false, true, false, false},
        {"a material", {material}, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selected);
        EXPECT_FALSE(Shown("rollGroupRoot"));
        EXPECT_TRUE(Shown("rollGroupNormal"));
        EXPECT_EQ(Shown("rollGroupTransform"), c.transform);
        EXPECT_EQ(Shown("rollGroupMesh"), c.mesh);
        EXPECT_EQ(Shown("rollGroupMaterial"), c.material);
        EXPECT_EQ(Shown("rollGroupTexture"), c.texture);
        // The mesh case shows that a selected mesh alone is not enough for this group: the
        // selection mode has to be 2 as well.
        EXPECT_FALSE(Shown("rollGroupVertex"));
    }

    // The vertex buttons only in vertex selection.
    plugin::Globals::Instance().selectionMode = 2;
    Select({mesh});
    EXPECT_TRUE(Shown("rollGroupVertex"));
    // The globals are one shared instance, so the mode is put back before the material cases use
    // it.
    plugin::Globals::Instance().selectionMode = 0;

    // A material's type swaps the host and the internal groups.
    for (int16_t type : {0, 1}) {
        material->type = type;
        // The page is built anew after the type is set, because the groups are switched during
        // that build. Type 1 shows the host's group and hides the three others, and type 0 does
        // the reverse.
        Select({material});
        EXPECT_EQ(Visible("GROUP_MATTYPE_AC"), type == 1);
        EXPECT_EQ(Visible("GROUP_MATTYPE_INTERNAL"), type != 1);
        EXPECT_EQ(Visible("material::importToAC"), type != 1);
        EXPECT_EQ(Visible("GROUP_MATTEXTURE_PARAMS"), type != 1);
    }
}

TEST_F(PagePropertiesTest, OnlyTheDetailLevelsRollGroupIsVisible)
{
    auto* mesh = Find<te3d::Mesh>();
    ASSERT_NE(mesh, nullptr);
    const char* const rolls[] = {"rollDetailLevelFull", "rollDetailLevelSimplified", "rollDetailLevelSchematic"};
    // The levels are taken out of order, so each step has to hide the roll shown before as well as
    // show the new one. Level 1 comes last, and the check after the loop depends on that.
    for (int16_t level : {2, 0, 1}) {
        plugin::Globals::Instance().detailLevelTS = level;
        Select({mesh});
        for (int16_t i = 0; i < 3; ++i) EXPECT_EQ(Visible(rolls[i]), i == level) << level << " " << rolls[i];
    }
    // A level outside the three leaves the rolls as they are.
    plugin::Globals::Instance().detailLevelTS = 5;
    Select({mesh});
    // Still visible from level 1, the last one in the loop. Level 5 matches no roll, and hiding
    // all three would leave the user without any.
    EXPECT_TRUE(Visible("rollDetailLevelSimplified"));
    plugin::Globals::Instance().detailLevelTS = 0;
}

TEST_F(PagePropertiesTest, ControlStatesFollowTheFirstMeshAndMaterial)
{
    auto* mesh = Find<te3d::Mesh>();
    auto* material = Find<te3d::Material>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(material, nullptr);
    // Stands in the scene's sourceScene for the last case only. It is a local object, so the
    // pointer has to be cleared before the test ends or the scene would keep a dangling one.
    te3d::Scene source;
    // Step counts follow the display mode of the same element: lowPolySteps[1] is enabled by
    // displayMode[1] = 1, while displayMode[0] = 0 disables lowPolySteps[0]. Only the simplified
    // detail level hides a control here; the other rules just disable it.
    const struct {
        const char* what;
        const char* control;
        std::function<void()> set;
        bool shown, enabled;
    } cases[] = {
        {"reduced level", "Mesh::lowPolySteps[1]", [&] { mesh->displayMode[1] = 1; }, true, true},
        {"normal level", "Mesh::lowPolySteps[0]", [&] { mesh->displayMode[0] = 0; }, true, false},
        {"normals kept", "Mesh::smoothAngle", [&] { mesh->recalcNormals = false; }, true, false},
        {"normals recalculated", "Mesh::smoothAngle", [&] { mesh->recalcNormals = true; }, true, true},
        {"minimal triangulation", "Mesh::planarityLimit", [&] { mesh->triangulation = 0; }, true, true},
        {"all triangulated", "Mesh::planarityLimit", [&] { mesh->triangulation = 1; }, true, false},
        {"flat fill", "Material::fillColor", [&] { material->mode2D = 0; }, true, true},
        {"shaded fill", "Material::fillColor", [&] { material->mode2D = 3; }, true, false},
        {"shaded fill texture", "Material::enableFillTexture", [&] { material->mode2D = 3; }, true, false},
        {"texture on", "TEXTUREPLACEMENT", [&] { material->disableTexture = false; }, true, true},
        {"texture off", "USETEXTUREALPHAAS", [&] { material->disableTexture = true; }, true, false},
        {"full detail", "Mesh::freezePolyReduced", [] { plugin::Globals::Instance().detailLevelTS = 0; }, true, true},
        {"simplified", "Mesh::freezePolyReduced", [] { plugin::Globals::Instance().detailLevelTS = 1; }, false, true},
        {"an imported scene's name", "Base::name", [&] { scene->sourceScene = nullptr; }, true, true},
        {"a library part's name", "Base::name", [&] { scene->sourceScene = &source; }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Select({scene, mesh, material});
        // The change comes after the selection and no rebuild follows, so the state has to be
        // worked out from the objects at the moment of the call.
        c.set();
        // Both flags go in as true and are passed by reference. A rule only has to clear the one
        // it objects to, and a control without a rule keeps them.
        bool shown = true, enabled = true;
        page->GetControlState(Control(c.control), shown, enabled);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(enabled, c.enabled);
    }
    // Put back because the scene outlives the local source and the globals outlive the test.
    scene->sourceScene = nullptr;
    plugin::Globals::Instance().detailLevelTS = 0;

    // Without a mesh the mesh rules leave the flags.
    Select({material});
    bool shown = true, enabled = true;
    page->GetControlState(Control("Mesh::smoothAngle"), shown, enabled);
    // With no mesh to ask, the control stays enabled even though its last mesh case may have
    // disabled it.
    EXPECT_TRUE(enabled);
}

TEST_F(PagePropertiesTest, EachEditTellsThePagesByTheClassThatDeclaresIt)
{
    auto* mesh = Find<te3d::Mesh>();
    auto* material = Find<te3d::Material>("checker");
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(material, nullptr);
    // The scene, the locator with its mesh, the material and its texture together give the edited
    // controls objects to work on.
    Select({scene, mesh->FindLinkedLocator("Locator"), material, material->GetTexture(false)});
    const std::string basic = "itemValueBasicChanged", value = "itemValueChanged", changed = "item_material_changed";
    // The lists are compared whole, so the order and number of events count too. Material edits
    // start with the material's own event. A texture path sends the value event, then the
    // texture's, then the material's, because materials show the texture. An empty list means that
    // the edit is not announced at all, as for the save mode and the author.
    const struct {
        const char* control;
        std::vector<std::string> events;
    } cases[] = {
        {"CoordConversion::scale", {basic}},
        {"CoordConversion::orient", {basic, "camera_fitToAll"}},
        {"ACImportGroup::lockTransform", {basic}},
        {"Transform::position[0]", {basic}},
        {"Material::diffuseAtt", {changed, value}},
        {"Material::transparentFactor", {changed, value}},
        {"Material::disableTexture", {changed, basic}},
        {"Material::ACmaterial", {changed, basic}},
        {"Material::type", {changed, basic}},
        {"TexturePlacement::scale[0]", {changed, value}},
        {"Texture::path", {value, "item_texture_changed", changed}},
        {"LibraryObject::saveMode", {}},
        {"LibraryObject::symbolLinePen", {value}},
        {"LibraryObject::hideEdgeLines", {value}},
        {"LibraryObject::author", {}},
        {"acDetailLevel", {}},
        {"Mesh::hideBackFaces", {value}},
        {"Mesh::smoothAngle", {value}},
        {"Mesh::triangulation", {value}},
        {"Base::isVisible", {basic}},
        {"Base::name", {basic}},
        {"Scene::showBoundingBox", {value}},
    };
    for (const auto& c : cases) {
        material->GetPreviewSceneIcon(75, 4);
        EXPECT_EQ(Act(c.control, ui::PageProperties::messageChange), c.events) << c.control;
        // True when the id starts with "Material::", since the search is allowed to match at
        // position 0 only.
        if (std::string(c.control).rfind("Material::", 0) == 0) {
            EXPECT_EQ(material->previewSceneIcon, nullptr) << c.control << ": the preview is stale";
        }
    }
    // A mesh edit drops the display buffers, which the views make again.
    mesh->displaySets[0].parts.resize(1);
    // The one part put in beforehand makes the drop visible; an empty list would prove nothing.
    Act("Mesh::smoothAngle", ui::PageProperties::messageChange);
    EXPECT_TRUE(mesh->displaySets[0].parts.empty());
}

TEST_F(PagePropertiesTest, TheTriangulationWarningFollowsTheFirstMesh)
{
    auto* mesh = Find<te3d::Mesh>();
    ASSERT_NE(mesh, nullptr);
    // With triangulation 0 the warning depends on the limit: 0.0784 is warned about and 0.0785 is
    // not. With 1 even a limit of 0 passes, and with 2 the warning shows although the limit is
    // 0.3.
    const struct {
        int16_t triangulation;
        double limit;
        bool warned;
    } cases[] = {{0, 0.0785, false}, {0, 0.0784, true}, {0, 0.3, false}, {1, 0.0, false}, {2, 0.3, true}};
    for (const auto& c : cases) {
        mesh->triangulation = c.triangulation;
        mesh->planarityLimit = c.limit;
        // The warning is worked out while the page is built, so the values are set before the
        // selection.
        Select({mesh});
        EXPECT_EQ(Visible("WARNING_triangulation"), c.warned) << c.triangulation << " " << c.limit;
    }
    // An edit of the triangulation rebuilds the page at once.
    mesh->triangulation = 2;
    Act("Mesh::triangulation", ui::PageProperties::messageChange);
    EXPECT_TRUE(Visible("WARNING_triangulation"));
}

TEST_F(PagePropertiesTest, TheSaveModeWarningTellsWhatTheModeKeeps)
{
    auto* object = Find<te3d::LibraryObject>();
    ASSERT_NE(object, nullptr);
    // Modes 0 and 1 have texts of their own. Mode 7 gets the same text as mode 2, so an unknown
    // value falls back to that one rather than leaving the text empty.
    const struct {
        int16_t mode;
        const char* start;
    } cases[] = {{0, "You need the Tessaline plugin"},
                 {1, "GDL mode doesn't store"},
                 {2, "This mode provides"},
                 {7, "This mode provides"}};
    for (const auto& c : cases) {
        object->saveMode = c.mode;
        Select({scene});
        // Only the start of the text is compared: a search limited to position 0 returns 0 exactly
        // when the text begins with it.
        EXPECT_EQ(Control("SAVEMODE_WARNING").text.rfind(c.start, 0), 0u) << c.mode;
        // The text is filled in although the control itself stays hidden.
        EXPECT_FALSE(Visible("SAVEMODE_WARNING"));
    }
}

}  // namespace

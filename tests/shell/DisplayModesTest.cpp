// The display-mode list and the icon table of the global state.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"

namespace {

using plugin::DisplayMode;

// Checks what a Globals builds at start: the list of display modes, the records the renderer draws
// them with, and the icon table. Every test makes its own Globals and, apart from the last, calls
// the build method before it reads a result. A mode's GUID ties the parts together:
// displayModeGuids is indexed by DisplayModeSlot, not by position in the list, and
// FindViewDisplayMode turns such a GUID into the renderer's record. Named icons go to the
// UIContext that the Globals points at, so the icon test supplies a local one.
TEST(DisplayModes, EightModesWithTheirPasses)
{
    plugin::Globals globals;
    globals.BuildDisplayModes();
    // name, GUID, shading, edge variant, id, edge, wire, point, widgets, A, B, C, detail, background
    const DisplayMode expected[] = {
        {"Shaded", tutil::GuidFromString("1F4A9B30-C2D5-4E67-8A19-5B3C7D2E6F04"), 0, 0, 2, 0, 2, 2, 1, 1, 1, 1, 2, 1},
        {"Floor", tutil::GuidFromString("3D8E2F47-A6B9-4C50-8E37-2C9F6A1D4B75"), 1, 0, 2, 1, 2, 2, 1, 1, 1, 1, 0, 2},
        {"Floor no Contour (Debug)", tutil::GuidFromString("4E9F3A52-B7C0-4D61-9F48-3D0A7B2E5C86"), 1, 0, 1, 0, 0, 0, 0,
         0, 0, 0, 2, 2},
        {"EdgeIDs (Debug)", tutil::GuidFromString("5F0A4B63-C8D1-4D72-8A59-4E1B8C3F6D97"), 2, 1, 1, 1, 0, 0, 0, 0, 0, 0,
         2, 0},
        {"Thumbnail (Debug)", tutil::GuidFromString("6A1B5C74-D8F2-4F83-9B6A-5F2C9D4A7E08"), 0, 0, 1, 0, 0, 0, 0, 0, 0,
         0, 0, 0},
        {"Thumbnail Floor (Debug)", tutil::GuidFromString("7B2C6D85-EAF3-4094-8C7B-603DAE5B8F19"), 1, 0, 2, 1, 0, 0, 0,
         0, 0, 0, 0, 0},
        {"ScanIds (Debug)", tutil::GuidFromString("8C3D7E96-FB04-41A5-9D8C-714EBF6C9A2B"), 3, 0, 1, 0, 0, 0, 1, 1, 1, 1,
         2, 0},
        {"Depth (Debug)", tutil::GuidFromString("2B6C0D19-E4A7-4F35-9D28-1A7E5C3B9F60"), 4, 0, 2, 0, 2, 2, 1, 1, 1, 1,
         2, 1},
    };
    // This must stop the test on failure, because the loop below indexes eight entries and would
    // read past the end of a shorter list.
    ASSERT_EQ(globals.displayModes.size(), 8u);
    // The standard modes are counted from the front of the list: "Shaded" and "Floor" come first,
    // and the six names after them end in "(Debug)".
    EXPECT_EQ(globals.standardDisplayModeCount, 2u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(expected[i].name);
        const DisplayMode& mode = globals.displayModes[i];
        const DisplayMode& want = expected[i];
        EXPECT_EQ(mode.name, want.name);
        EXPECT_EQ(mode.guid, want.guid);
        EXPECT_EQ(mode.shadingType, want.shadingType);
        EXPECT_EQ(mode.edgeVariant, want.edgeVariant);
        EXPECT_EQ(mode.idPass, want.idPass);
        EXPECT_EQ(mode.edgePass, want.edgePass);
        EXPECT_EQ(mode.wirePass, want.wirePass);
        EXPECT_EQ(mode.pointPass, want.pointPass);
        EXPECT_EQ(mode.showWidgets, want.showWidgets);
        EXPECT_EQ(mode.meshFlagA, want.meshFlagA);
        EXPECT_EQ(mode.meshFlagB, want.meshFlagB);
        EXPECT_EQ(mode.meshFlagC, want.meshFlagC);
        EXPECT_EQ(mode.useDetailLevel, want.useDetailLevel);
        EXPECT_EQ(mode.background, want.background);
    }
    // The GUID member keeps its own order: "Shaded", then "Depth (Debug)", then the rest.
    EXPECT_EQ(globals.displayModeGuids[0], expected[0].guid);
    // "Depth (Debug)" is last in the list, at index 7, but second here. The modes between move up
    // by one, so "ScanIds (Debug)" at list index 6 has its GUID at index 7.
    EXPECT_EQ(globals.displayModeGuids[1], expected[7].guid);
    EXPECT_EQ(globals.displayModeGuids[7], expected[6].guid);
}

TEST(DisplayModes, RebuildingDoesNotAddModes)
{
    plugin::Globals globals;
    globals.BuildDisplayModes();
    // The second call has to replace the first result; if it appended, the size would be 16.
    globals.BuildDisplayModes();
    EXPECT_EQ(globals.displayModes.size(), 8u);
}

TEST(DisplayModes, TheRendererDrawsEachModeWithItsSwitches)
{
    plugin::Globals globals;
    globals.BuildDisplayModes();
    ASSERT_EQ(globals.viewDisplayModes.size(), 8u);
    // Six of the eight modes, with the switches that follow from the list. "Shaded" has edge pass
    // 0 and wire and point passes 2, so it draws wires and points but no edges; its shading type 0
    // becomes the solid variant. All six draw solid, whether their id pass is 1 or 2.
    struct Case {
        plugin::Globals::DisplayModeSlot slot;
        bool solid, wire, edges, points;
        uint32_t solidVariant, edgeVariant;
        bool overlays;
        int32_t background;
        uint8_t detail;
        bool selection;
    } cases[] = {
        {plugin::Globals::kShaded, true, true, false, true, 0, 0, true, 1, 2, true},
        {plugin::Globals::kFloor, true, true, true, true, 1, 0, true, 2, 0, true},
        {plugin::Globals::kEdgeIds, true, false, true, false, 2, 1, false, 0, 2, false},
        {plugin::Globals::kThumbnail, true, false, false, false, 0, 0, false, 0, 0, false},
        {plugin::Globals::kScanIds, true, false, false, false, 3, 0, true, 0, 2, true},
        {plugin::Globals::kDepth, true, true, false, true, 4, 0, true, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const tegl::ViewDisplayMode* mode = globals.FindViewDisplayMode(globals.displayModeGuids[c.slot]);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->drawSolid, c.solid);
        EXPECT_EQ(mode->drawWire, c.wire);
        EXPECT_EQ(mode->drawEdges, c.edges);
        EXPECT_EQ(mode->drawPoints, c.points);
        EXPECT_EQ(mode->solidVariant, c.solidVariant);
        EXPECT_EQ(mode->edgeVariant, c.edgeVariant);
        EXPECT_EQ(mode->showOverlays, c.overlays);
        EXPECT_EQ(mode->backgroundKind, c.background);
        EXPECT_EQ(mode->useDetailLevel, c.detail);
        EXPECT_EQ(mode->showSelection, c.selection);
        // One column covers selection and both hover switches, since the three go on and off
        // together in these modes.
        EXPECT_EQ(mode->showHover, c.selection);
        EXPECT_EQ(mode->showElementHover, c.selection);
    }
    // A GUID that belongs to no mode gives null, not a default mode, so callers have to check the
    // result.
    EXPECT_EQ(globals.FindViewDisplayMode(tutil::GuidFromString("00000000-0000-0000-0000-000000000001")), nullptr);

    // The renderer keeps pointers to the records: building the list again leaves them in place.
    const tegl::ViewDisplayMode* thumbnail =
        globals.FindViewDisplayMode(globals.displayModeGuids[plugin::Globals::kThumbnail]);
    globals.BuildDisplayModes();
    // The addresses are compared, not the contents: a rebuild that made new records would leave
    // the renderer with dangling pointers even if the values were equal.
    EXPECT_EQ(globals.FindViewDisplayMode(globals.displayModeGuids[plugin::Globals::kThumbnail]), thumbnail);
}

TEST(IconTable, ResourceIconsAndNamedIcons)
{
    plugin::Globals globals;
    archiCad::ui::UIContext context;
    // This has to be set before the build, which writes the named icons into the context.
    globals.uiContext = &context;
    globals.BuildIconTable();
    EXPECT_EQ(globals.icons.size(), 30u);
    EXPECT_EQ(globals.icons.at(578).ResourceId(), 578);
    EXPECT_EQ(globals.icons.at(500).Module(), ACAPI_GetOwnResModule());

    struct Case {
        const char* name;
        int16_t ids[3];
    };
    // The three ids answer the indexes 0 to 2 of a name. "cameraFitAll" has the same icon for all
    // three, and "check" differs only at index 1. "Check" shows that names are case-sensitive and
    // that an unknown name gives 0.
    const Case cases[] = {
        {"selectionMode::vert", {568, 567, 568}}, {"check", {500, 501, 500}}, {"cameraFitAll", {523, 523, 523}},
        {"detail::low", {537, 540, 537}},         {"info", {578, 578, 578}},  {"Check", {0, 0, 0}},
    };
    for (const Case& test : cases)
        for (int32_t index = 0; index < 3; ++index)
            EXPECT_EQ(context.IconId(test.name, index), test.ids[index]) << test.name << " " << index;
    EXPECT_EQ(context.IconId("check", 3), 0);

    // A second build replaces the named icons rather than adding to them.
    context.AddIcon("extra", 1, 0, 0);
    globals.BuildIconTable();
    EXPECT_EQ(context.IconId("extra", 0), 0);
    // The context is declared after the Globals and so is destroyed first; clearing the pointer
    // keeps the Globals from holding a dead address in its destructor.
    globals.uiContext = nullptr;
}

// Looking up an id is not read-only: an id without an icon gets an empty entry, which stays in the
// table.
TEST(IconTable, UnknownIdIsAddedEmpty)
{
    plugin::Globals globals;
    EXPECT_TRUE(globals.FindIcon(999).IsEmpty());
    EXPECT_EQ(globals.icons.count(999), 1u);
}

}  // namespace

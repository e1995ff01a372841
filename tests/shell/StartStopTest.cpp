// The start and stop sequence of the version 26 build in the stand-in host: the
// environment check, menu registration and its stop at a refusal, the detail-level
// marks, palettes, and the preferences read at start and written once at stop.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/HostRecords.h"
#include "platform/standin/HostPanels.h"
#include "tests/common/FullDisk.h"
#include "tests/shell/AddOnFixture.h"

namespace {

using host::HostRegistrations;
using tsltest::AddOnTest;
using tsltest::LoadedAddOn;

// The tests play the host: LoadedAddOn loads the add-on, GiveHostTable must come before any of its
// functions is called, Start registers and initialises it, and freeData stops it and writes the
// preferences. Results are read back from HostRegistrations, a shared record of menus, palettes,
// panels and item marks, and from the preferences file. The record outlives a loaded add-on, so
// tests that load it more than once call Reset in between. MenuIds lists the recorded menus in
// their order, which the tests compare with the expected sequence.
std::vector<int16_t> MenuIds()
{
    std::vector<int16_t> ids;
    for (const host::MenuRecord& menu : HostRegistrations::Get().Menus()) ids.push_back(menu.menuId);
    return ids;
}

// Menu items count from 1, while the stored detail level counts from 0: detailLevelAC=2 puts the
// mark on item 3, the last entry of the result.
std::vector<int32_t> DetailLevelMarks()
{
    std::vector<int32_t> marks;
    for (int32_t item = 1; item <= 3; ++item) marks.push_back(HostRegistrations::Get().ItemFlags(32512, item));
    return marks;
}

TEST_F(AddOnTest, CheckEnvironmentAnswersOnlyTheHostApplication)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    for (int32_t code : {0, 2, -1, 7}) {
        API_EnvirParams envir;
        envir.applicationCode = code;
        // A marker value: for a foreign application code the add-on must return 0 and leave the
        // structure as it was.
        envir.addOnName = "untouched";
        EXPECT_EQ(addOn.funcs.checkEnvironment(&envir), 0) << code;
        EXPECT_EQ(envir.addOnName, "untouched");
        EXPECT_TRUE(envir.addOnDescription.empty());
    }
    API_EnvirParams envir;
    envir.applicationCode = 1;
    EXPECT_EQ(addOn.funcs.checkEnvironment(&envir), 2);
    EXPECT_EQ(envir.addOnName, "Tessaline");
    EXPECT_EQ(envir.addOnDescription,
              "Tessaline provides advanced tools to create/edit ARCHICAD library parts and import 3D geometries "
              "from various file formats.\nVersion: 3.0.18");
}

TEST_F(AddOnTest, MenusRegisterInOrderWithHandlersAndPalettes)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    const std::vector<int16_t> order = {32500, 32502, 32522, 32520, 32504, 32506, 32510, 32512, 32550, 32552};
    EXPECT_EQ(MenuIds(), order);  // no developer menu 32514 on a normal installation
    // Each registered menu needs a handler too, installed in the same order.
    EXPECT_EQ(HostRegistrations::Get().HandlerMenus(), order);
    const auto menus = HostRegistrations::Get().Menus();
    // The indexes below follow the order list, so 1 is menu 32502, 5 is 32506, 8 is 32550 and 9 is
    // 32552. A menu inserted in between shifts them.
    EXPECT_EQ(menus[1].flags, 1);
    EXPECT_EQ(menus[8].position, 12);
    EXPECT_EQ(menus[9].flags, 2);
    EXPECT_EQ(menus[5].texts[1], "Preferences...^E3^525^ES^EE^EI^ED^EW^EL^ET");

    const auto palettes = HostRegistrations::Get().Palettes();
    // ASSERT, because the lines after it index into the list.
    ASSERT_EQ(palettes.size(), 2u);
    EXPECT_EQ(palettes[0].referenceID, 10);
    EXPECT_EQ(palettes[0].guidText, "{3A61F0C2-7D94-4B2E-9C15-6E0F28B3D7A1}");
    EXPECT_EQ(palettes[1].guidText, "{6D31E4B9-15F3-4A8D-B6E2-93D14F07A5C8}");
    EXPECT_EQ(palettes[1].flags, 511u);
    const auto panels = HostRegistrations::Get().Panels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].pageId, 3600);
    EXPECT_EQ(panels[0].iconId, 554);
    EXPECT_EQ(panels[1].pageId, 3601);
    EXPECT_TRUE(panels[1].infoBox);
    // The panels' pages are made through the handlers Initialize installed; after FreeData
    // the panels are gone and the creator refuses.
    API_Element object;
    object.header.typeID = API_ObjectID;
    object.libInd = 1;
    EXPECT_EQ(host::ShowObjectSettings(object, {}).created, NoError);
    EXPECT_EQ(host::InfoBox::Get().Show(API_ObjectID, object).created, NoError);
    // Closes the info box while the add-on is still running, before freeData takes the panels
    // away.
    host::InfoBox::Get().Hide();

    EXPECT_EQ(addOn.funcs.freeData(), NoError);
    EXPECT_TRUE(HostRegistrations::Get().Palettes().empty());
    EXPECT_EQ(host::ShowObjectSettings(object, {}).created, APIERR_GENERAL);
}

// Registration goes through the menus in a fixed order and ends at the first refusal, handing the
// host's error code back. Refusing 32504, for example, leaves the four menus before it registered
// and none after it.
TEST_F(AddOnTest, RefusedMenuStopsTheLaterOnesAndIsReported)
{
    constexpr GSErrCode kRefused = APIERR_GENERAL;
    struct Case {
        int16_t refused;
        std::vector<int16_t> registered;
    };
    const Case cases[] = {
        {32500, {}},
        {32504, {32500, 32502, 32522, 32520}},
        {32512, {32500, 32502, 32522, 32520, 32504, 32506, 32510}},
        {32550, {32500, 32502, 32522, 32520, 32504, 32506, 32510, 32512}},
        {32552, {32500, 32502, 32522, 32520, 32504, 32506, 32510, 32512, 32550}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.refused);
        // Clears the menus of the previous case, which MenuIds would otherwise list as well.
        HostRegistrations::Get().Reset();
        HostRegistrations::Get().RefuseMenu(test.refused, kRefused);
        LoadedAddOn addOn(26);
        ASSERT_TRUE(addOn.Loaded());
        addOn.GiveHostTable();
        // Called directly instead of through Start, so that the returned error code can be
        // checked.
        EXPECT_EQ(addOn.funcs.registerInterface(), kRefused);
        EXPECT_EQ(MenuIds(), test.registered);
        // The panels and the followed element type are still registered.
        EXPECT_EQ(HostRegistrations::Get().Panels().size(), 2u);
        EXPECT_EQ(HostRegistrations::Get().SupportedElemTypes().size(), 1u);
    }
}

// The build lays out a complete installation: the add-on's start finds the GDL extension,
// "plugins", "assets" and the preview scene, and reports nothing.
TEST_F(AddOnTest, StartedFromTheInstallationTheAddOnFindsEveryPartOfIt)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
}

TEST_F(AddOnTest, StoredDetailLevelIsCheckedAfterStart)
{
    WritePreferences("\tdetailLevelAC=2\r\n");
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    EXPECT_EQ(DetailLevelMarks(), (std::vector<int32_t>{0, 0, API_MenuItemChecked}));
    // Setting the mark from the stored value at start is no change of level, so no rebuild may be
    // asked for.
    EXPECT_EQ(HostRegistrations::Get().RebuildCount(), 0);

    // Choosing "Simplified" moves the mark and makes the host rebuild the placed parts.
    EXPECT_EQ(HostRegistrations::Get().Choose(32512, 2), NoError);
    EXPECT_EQ(DetailLevelMarks(), (std::vector<int32_t>{0, API_MenuItemChecked, 0}));
    EXPECT_EQ(HostRegistrations::Get().RebuildCount(), 1);
}

TEST_F(AddOnTest, PreferencesWrittenAtStopAreReadAtNextStart)
{
    WritePreferences("\tselectionMode=edge\r\n\tsaveLibSubFolder=\"Parts\"\r\n");
    {
        // The block ends the first add-on before the next one is loaded, so the level can reach
        // the second run only through the file.
        LoadedAddOn addOn(26);
        ASSERT_TRUE(addOn.Loaded());
        addOn.GiveHostTable();
        addOn.Start();
        // Item 3 sets level 2 in memory; the file does not have it until freeData writes it.
        ASSERT_EQ(HostRegistrations::Get().Choose(32512, 3), NoError);
        ASSERT_EQ(addOn.funcs.freeData(), NoError);
    }
    const std::string written = ReadFile(PreferencesFile());
    // What changed, what the file gave (over the start-up template), and the defaults.
    EXPECT_NE(written.find("\tdetailLevelAC=2\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\tselectionMode=edge\r\n"), std::string::npos);
    EXPECT_NE(written.find("\tsaveLibSubFolder=\"Parts\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("\tmaterialNamingRule=\"%LibObjectName%_%MaterialName%\"\r\n"), std::string::npos);
    EXPECT_NE(written.find("\tselectedInACEvent=pet\r\n"), std::string::npos);
    EXPECT_NE(written.find("\tcolorOfSelection=0.7,1,0.3\r\n"), std::string::npos);

    // Without this the marks recorded in the first run would satisfy the last check, even if the
    // second start read nothing.
    HostRegistrations::Get().Reset();
    LoadedAddOn again(26);
    ASSERT_TRUE(again.Loaded());
    again.GiveHostTable();
    again.Start();
    EXPECT_EQ(DetailLevelMarks(), (std::vector<int32_t>{0, 0, API_MenuItemChecked}));
}

TEST_F(AddOnTest, FirstStopWithoutFileWritesEveryDefault)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    ASSERT_EQ(addOn.funcs.freeData(), NoError);
    const std::string written = ReadFile(PreferencesFile());
    // A sample of each form of value: strings stand in quotes, numbers and named choices do not.
    // The leading tab and the line end are part of the comparison.
    for (const char* line : {"\tsaveLibSubFolder=\"%LibObjectName%\"\r\n", "\tsaveTextureSubFolder=\"Texture\"\r\n",
                             "\tdefaultLibAuthor=\"Tessaline Add-On\"\r\n", "\tthumbnailFloorSize=1000\r\n",
                             "\tisDockingON_browser=1\r\n", "\tdetailLevelTS=full\r\n", "\tvarrowen_savePLN=1\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
}

TEST_F(AddOnTest, SecondFreeDataDoesNothing)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    ASSERT_EQ(addOn.funcs.freeData(), NoError);
    // Succeeds only if the first stop wrote the file; with it gone, a second write would show as a
    // new file.
    ASSERT_TRUE(std::filesystem::remove(PreferencesFile()));
    EXPECT_EQ(addOn.funcs.freeData(), NoError);
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
}

TEST_F(AddOnTest, FailedPreferencesWriteKeepsTheOldFile)
{
    WritePreferences("\tdetailLevelAC=1\r\n");
    const std::string before = ReadFile(PreferencesFile());
    // The new file cannot be created where a folder stands.
    std::filesystem::create_directories(PreferencesFile().string() + ".new/blocked");
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    // Changes the level from 1 to 2, so a write that did get through would make the file differ
    // from the text kept above.
    ASSERT_EQ(HostRegistrations::Get().Choose(32512, 3), NoError);
    // The failed write does not turn into an error code, so the host sees a normal stop.
    EXPECT_EQ(addOn.funcs.freeData(), NoError);
    EXPECT_EQ(ReadFile(PreferencesFile()), before);
}

// The add-on's own file calls see a disk that is full from its start.
TEST_F(AddOnTest, PreferencesWrittenOntoAFullDiskKeepTheOldFileAndLeaveNoTemporaryFile)
{
    WritePreferences("\tdetailLevelAC=1\r\n");
    const std::string before = ReadFile(PreferencesFile());
    {
        // Declared before the add-on is loaded, so it covers start and stop, and gone at the end
        // of the block, before the folder is examined.
        const tsltest::FullDisk full(0);
        LoadedAddOn addOn(26);
        ASSERT_TRUE(addOn.Loaded());
        addOn.GiveHostTable();
        addOn.Start();
        ASSERT_EQ(HostRegistrations::Get().Choose(32512, 3), NoError);
        EXPECT_EQ(addOn.funcs.freeData(), NoError);
    }
    EXPECT_EQ(ReadFile(PreferencesFile()), before);
    const std::string name = PreferencesFile().filename().string();
    // An entry passes if it is the preferences file itself or does not begin with its name. One
    // such as the name followed by ".new" fails as a leftover.
    for (const std::string& entry : tsltest::FolderEntries(DataFolder().string()))
        EXPECT_TRUE(entry == name || entry.rfind(name, 0) != 0) << entry;
}

TEST_F(AddOnTest, DamagedPreferencesLeaveTheDefaults)
{
    std::filesystem::create_directories(DataFolder());
    // Combines an empty value, an unknown word for a choice and a brace that is never closed; a
    // very long line and a string without its closing quote follow.
    std::string damaged = "Globals=Globals\r\n{\r\n\tdetailLevelAC=\r\n\tselectionMode=nonsense\r\n\t{\r\n";
    damaged += std::string(100000, 'x') + "\r\n\tsaveLibSubFolder=\"unterminated\r\n";
    // The explicit length is needed because the text begins with a zero byte, at which a plain
    // literal would end, adding nothing.
    damaged += std::string("\0\xff\xfe", 3);
    std::ofstream(PreferencesFile(), std::ios::binary) << damaged;
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    // The empty level counts as not given, so the default 0 marks the first item.
    EXPECT_EQ(DetailLevelMarks(), (std::vector<int32_t>{API_MenuItemChecked, 0, 0}));
    EXPECT_EQ(addOn.funcs.freeData(), NoError);
    // The stop writes a readable file again, with the default in place of the unknown word.
    EXPECT_NE(ReadFile(PreferencesFile()).find("\tselectionMode=item\r\n"), std::string::npos);
}

TEST_F(AddOnTest, OutOfRangePreferencesKeepTheDefaultsAndTheFileSettlesAfterOneSave)
{
    // The size has 20 digits and does not fit 64 bits; 1e999 is beyond a double, and 1e39 fits a
    // double but not a float. The string lacks its closing quote.
    WritePreferences(
        "\tthumbnailBrowserSize=99999999999999999999\r\n\tcolorOfWire=1e999,-1e999,1e39\r\n"
        "\tdefaultLibAuthor=\"Jane Doe\r\n");
    std::vector<std::string> logs, files;
    // The first pass reads the bad file and saves it; the second reads what the first one saved.
    for (int start = 0; start < 2; ++start) {
        HostRegistrations::Get().Reset();
        LoadedAddOn addOn(26);
        ASSERT_TRUE(addOn.Loaded());
        addOn.GiveHostTable();
        testing::internal::CaptureStderr();
        addOn.Start();
        logs.push_back(testing::internal::GetCapturedStderr());
        ASSERT_EQ(addOn.funcs.freeData(), NoError);
        files.push_back(ReadFile(PreferencesFile()));
    }
    EXPECT_NE(logs[0].find("Tessaline.VO26.PREFS: line 3: \"thumbnailBrowserSize=99999999999999999999\""),
              std::string::npos)
        << logs[0];
    EXPECT_NE(logs[0].find("Tessaline.VO26.PREFS: line 4: \"colorOfWire=1e999,-1e999,1e39\""), std::string::npos);
    EXPECT_EQ(logs[1].find("PREFS: line"), std::string::npos) << logs[1];
    // Rejected numbers fall back to their defaults, while the unclosed string keeps its text and
    // gets its quote back.
    for (const char* line :
         {"\tthumbnailBrowserSize=300\r\n", "\tcolorOfWire=0.2,0.2,0.2\r\n", "\tdefaultLibAuthor=\"Jane Doe\"\r\n"})
        EXPECT_NE(files[0].find(line), std::string::npos) << line << files[0];
    // The second save must equal the first byte for byte, so the file does not drift from one run
    // to the next.
    EXPECT_EQ(files[1], files[0]);
}

}  // namespace

// The four add-on builds as the host sees them: the exported record, the entry points
// before and with the host's table, and what differs per host version.
#include <cstring>
#include <filesystem>

#include "tests/shell/AddOnFixture.h"

namespace {

using tsltest::AddOnTest;
using tsltest::LoadedAddOn;

// Loads each add-on build from its shared library and checks what it exports, how its entry points
// answer with no table or an incomplete one, and what it registers once it has the full table. The
// table of builds below holds the values that differ, and the tests that cover each build loop
// over it. A build is loaded afresh through LoadedAddOn, whose destructor unloads it.
struct BuildCase {
    int version;
    uint32_t interfaceWord;
    int32_t hostVersion;
    const char* fileTag;
    bool elemTypeRecord;
};

// The upper half of the interface word equals the version, as 0x17 is 23, and the host version is
// the version times 1000.
constexpr BuildCase kBuilds[] = {
    {23, 0x170001, 23000, "AC23", false},
    {24, 0x180002, 24000, "AC24", false},
    {25, 0x190001, 25000, "AC25", false},
    {26, 0x1A0001, 26000, "VO26", true},
};

TEST_F(AddOnTest, ExportRecordOfEachBuild)
{
    for (const BuildCase& build : kBuilds) {
        SCOPED_TRACE(build.version);
        LoadedAddOn addOn(build.version);
        ASSERT_TRUE(addOn.Loaded());
        uint8_t bytes[120];
        // Filling with a nonzero pattern shows up any byte that the add-on leaves unwritten, since
        // the unused ones must come back as zero.
        std::memset(bytes, 0xAB, sizeof bytes);
        ASSERT_EQ(addOn.GetExported(reinterpret_cast<GSPtr>(bytes)), NoError);
        uint32_t word = 0;
        int32_t hostVersion = 0;
        std::memcpy(&word, bytes, 4);
        std::memcpy(&hostVersion, bytes + 40, 4);
        EXPECT_EQ(word, build.interfaceWord);
        EXPECT_EQ(hostVersion, build.hostVersion);
        for (int slot = 0; slot < 4; ++slot) {
            uint64_t address = 0;
            // The four addresses fill bytes 8 to 39, so slot 3 starts at 32. Copying avoids any
            // need for the byte array to be aligned.
            std::memcpy(&address, bytes + 8 + 8 * slot, 8);
            EXPECT_NE(address, 0u) << "entry point " << slot;
        }
        for (size_t i : {4, 5, 6, 7}) EXPECT_EQ(bytes[i], 0) << i;
        // Bytes 40 to 43 hold the host version, and the rest of the 120 must be zero.
        for (size_t i = 44; i < 120; ++i) EXPECT_EQ(bytes[i], 0) << i;
    }
}

// No table is given here, so each entry point must refuse, and neither a menu nor a preferences
// file may appear as a side effect.
TEST_F(AddOnTest, EntryPointsRefuseUntilTheHostTableArrives)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    API_EnvirParams envir;
    envir.applicationCode = 1;
    EXPECT_EQ(addOn.funcs.checkEnvironment(&envir), 0);
    EXPECT_TRUE(envir.addOnName.empty());
    EXPECT_EQ(addOn.funcs.registerInterface(), APIERR_GENERAL);
    EXPECT_EQ(addOn.funcs.initialize(), APIERR_GENERAL);
    EXPECT_EQ(addOn.funcs.freeData(), APIERR_GENERAL);
    EXPECT_TRUE(host::HostRegistrations::Get().Menus().empty());
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
}

TEST_F(AddOnTest, EmptyTableSlotAnswersMissingFunction)
{
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    // A copy, so that clearing one slot leaves the host's own table intact.
    HostFunctionTable table = HostFunctions();
    table.registerMenu = nullptr;
    addOn.GiveTable(table);
    EXPECT_EQ(addOn.funcs.registerInterface(), APIERR_MISSINGFUNC);
    EXPECT_TRUE(host::HostRegistrations::Get().Menus().empty());
}

TEST_F(AddOnTest, BuildsDifferInElementTypeAndPreferencesFileName)
{
    for (const BuildCase& build : kBuilds) {
        SCOPED_TRACE(build.version);
        // Clears what the previous build registered, or the exact counts below would fail from the
        // second build on.
        host::HostRegistrations::Get().Reset();
        {
            LoadedAddOn addOn(build.version);
            ASSERT_TRUE(addOn.Loaded());
            addOn.GiveHostTable();
            addOn.Start();
            EXPECT_EQ(addOn.funcs.freeData(), NoError);
        }
        // Read after the inner scope has unloaded the add-on, so the registrations must hold up
        // without its module in memory.
        const auto panels = host::HostRegistrations::Get().Panels();
        const auto followed = host::HostRegistrations::Get().SupportedElemTypes();
        ASSERT_EQ(panels.size(), 2u);
        ASSERT_EQ(followed.size(), 1u);
        for (const host::ElemTypeRecord& type : {panels[0].type, panels[1].type, followed[0]}) {
            EXPECT_EQ(type.asRecord, build.elemTypeRecord);
            EXPECT_EQ(type.typeID, API_ObjectID);
            EXPECT_EQ(type.variationID, 0);
        }
        // The tag keeps the builds' preferences apart: version 23 writes a file name containing
        // AC23, version 26 one containing VO26.
        EXPECT_TRUE(std::filesystem::is_regular_file(PreferencesFile(build.fileTag)));
    }
}

}  // namespace

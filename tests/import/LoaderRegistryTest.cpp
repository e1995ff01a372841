// The loader registry: extension lookup in any case, loader order per extension and the
// default-loader preference.
#include <gtest/gtest.h>

#include "import/LoaderAssimp.h"
#include "import/LoaderRegistry.h"

namespace {

// Registers a plug-in record and the built-in record, rebuilds the extension table and reads the
// resulting loader order back as GUID texts. Where a loader stands follows from its priority, then
// from its place in the registration order, unless a default loader is set for the extension. The
// defaults live in one string that the fixture owns and the registry works on, so a test can
// inspect what was stored or put in a setting of its own. Loaders have to be registered before the
// table is rebuilt, while a change of default shows in the order without another rebuild.
const char* const kBuiltIn = "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d458";
const char* const kPlugin = "11111111-2222-3333-4444-555555555555";

// Sets a name, a GUID and one format and leaves the rest at its defaults, so the record can be
// sorted and looked up but has nothing to load a file with. A text that does not parse as a GUID
// gives the zero GUID, which one test below relies on.
LoaderRecord PluginRecord(const char* guidText, const char* extension, int32_t priority)
{
    LoaderRecord record;
    record.name = std::string("plug-in ") + guidText;
    record.guid = tutil::GuidFromString(guidText);
    record.formats.push_back({extension, "Plug-in format", priority});
    return record;
}

class LoaderRegistryTest : public ::testing::Test {
protected:
    // A plug-in loader registered before the built-in one, as the scan does.
    void Build(const LoaderRecord& pluginRecord)
    {
        // This order matters for ties: at equal priority the loader registered first comes first,
        // so the plug-in wins against the built-in loader.
        registry.RegisterLoader(pluginRecord);
        registry.RegisterLoader(LoaderAssimp::MakeRecord(0));
        registry.RebuildExtensionTable();
    }
    // Gives the GUIDs in the order the entry offers its loaders, as texts so that a failed
    // comparison can be read. An extension without an entry gives an empty list.
    std::vector<std::string> Order(const std::string& extension) const
    {
        std::vector<std::string> names;
        if (const ExtensionEntry* entry = registry.FindExtensionEntry(extension))
            for (const LoaderRecord* record : entry->loaders) names.push_back(tutil::GuidToString(record->guid));
        return names;
    }

    std::string defaults;  // the preference the registry reads and writes
    // Members are initialised in the order of their declaration, so the string has to stay above
    // the registry that receives it.
    LoaderRegistry registry{defaults};
};

TEST_F(LoaderRegistryTest, BuiltInRecordListsItsFormatsAndDeveloperFormatsOnlyAboveLevelZero)
{
    const LoaderRecord record = LoaderAssimp::MakeRecord(0);
    EXPECT_EQ(record.name, "Assimp Loader");
    EXPECT_EQ(record.version, "1.0.0");
    EXPECT_EQ(tutil::GuidToString(record.guid), kBuiltIn);
    // The checks by index below depend on the order of the formats as well as on their number.
    ASSERT_EQ(record.formats.size(), 14u);
    EXPECT_STREQ(record.formats[0].extension, "fbx");
    EXPECT_STREQ(record.formats[11].extension, "glTF");
    EXPECT_EQ(record.formats[11].priority, 3);
    EXPECT_STREQ(record.formats[12].extension, "glb");
    EXPECT_STREQ(record.formats[12].description, "glTF Binary");
    EXPECT_EQ(record.formats[12].priority, 3);
    // At level 0 the format is absent. Level 1 appends it at index 14, behind the 14 regular ones.
    EXPECT_EQ(record.FindFormat("IFC"), nullptr);
    EXPECT_NE(record.description.find("* ASSIMP Library 5.2."), std::string::npos) << record.description;
    EXPECT_NE(record.create, nullptr);

    const LoaderRecord developer = LoaderAssimp::MakeRecord(1);
    ASSERT_EQ(developer.formats.size(), 16u);
    EXPECT_STREQ(developer.formats[14].extension, "ifc");
    EXPECT_STREQ(developer.formats[15].extension, "stp");
}

TEST_F(LoaderRegistryTest, ExtensionsMatchInAnyCaseAndTheEntryShowsItsFirstLoadersText)
{
    Build(PluginRecord(kPlugin, "xyz", 1));
    for (const char* extension : {"gltf", "GLTF", "glTF", "GlTf"}) {
        const ExtensionEntry* entry = registry.FindExtensionEntry(extension);
        ASSERT_NE(entry, nullptr) << extension;
        // The entry keeps the spelling of the loader's format, whatever letters the query used.
        EXPECT_EQ(entry->extension, "glTF");
        EXPECT_EQ(entry->description, "Graphics Library Transmission Format");
        ASSERT_NE(registry.FindForExtension(extension), nullptr);
        EXPECT_NE(registry.FindForExtension(extension)->FindFormat(extension), nullptr);
    }
    EXPECT_EQ(registry.FindExtensionEntry("abc")->loaders.size(), 1u);
    EXPECT_EQ(registry.CountLoadersForExtension("XYZ"), 1);
    EXPECT_EQ(registry.CountLoadersForExtension("none"), 0);
    EXPECT_EQ(registry.FindForExtension("none"), nullptr);
}

TEST_F(LoaderRegistryTest, PriorityThenRegistrationOrderDecideWithoutDefaults)
{
    // A smaller number comes first. The built-in loader reads OBJ at priority 2: a plug-in at 0 or
    // 1 beats it, one at 2 ties and wins by being registered first, and one at 3 falls behind.
    struct Case {
        int32_t priority;
        bool pluginFirst;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        // A new registry for each case keeps the records of earlier cases out, and without a
        // preference string no default can disturb the order.
        LoaderRegistry fresh;
        fresh.RegisterLoader(PluginRecord(kPlugin, "obj", c.priority));
        fresh.RegisterLoader(LoaderAssimp::MakeRecord(0));
        fresh.RebuildExtensionTable();
        const ExtensionEntry* entry = fresh.FindExtensionEntry("OBJ");
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->loaders.size(), 2u);
        EXPECT_EQ(tutil::GuidToString(entry->loaders[0]->guid), c.pluginFirst ? kPlugin : kBuiltIn);
        // The entry's texts are those of its first loader's format.
        EXPECT_EQ(entry->description, c.pluginFirst ? "Plug-in format" : "Wavefront OBJ");
    }
}

TEST_F(LoaderRegistryTest, DefaultLoaderComesFirstAndIsStoredAsExtensionAndLowerCaseGuid)
{
    Build(PluginRecord(kPlugin, "fbx", 0));
    EXPECT_EQ(Order("fbx"), (std::vector<std::string>{kPlugin, kBuiltIn}));

    // The pair is stored although this loader has no OBJ format, so a stored default does not
    // prove that the loader can read the extension.
    registry.SetDefaultLoader("obj", tutil::GuidFromString(kPlugin));  // the plug-in does not read OBJ
    registry.SetDefaultLoader("fbx", tutil::GuidFromString("9C4E1A07-5B32-4D8F-A6E1-2F7B0C93D458"));
    // Pairs stand in the order they were set, with the extension in capitals: OBJ and its GUID,
    // then FBX and its GUID, joined by bars.
    EXPECT_EQ(defaults, std::string("OBJ|") + kPlugin + "|FBX|" + kBuiltIn);
    EXPECT_EQ(Order("FBX"), (std::vector<std::string>{kBuiltIn, kPlugin}));
    EXPECT_EQ(tutil::GuidToString(registry.GetDefaultLoader("Fbx")), kBuiltIn);

    // FindByGuid wants a loader that reads the extension: the importer then falls back.
    EXPECT_EQ(registry.FindByGuid(tutil::GuidFromString(kPlugin), "obj"), nullptr);
    // An empty extension drops the demand for a matching format, so the GUID alone decides.
    EXPECT_NE(registry.FindByGuid(tutil::GuidFromString(kPlugin), ""), nullptr);

    // The zero GUID removes the pair and keeps the others in their order.
    registry.SetDefaultLoader("fbx", {});
    EXPECT_EQ(defaults, std::string("OBJ|") + kPlugin);
    EXPECT_EQ(Order("fbx"), (std::vector<std::string>{kPlugin, kBuiltIn}));

    // For an extension without a pair, the zero GUID is appended and means no default.
    registry.SetDefaultLoader("dae", {});
    EXPECT_EQ(defaults, std::string("OBJ|") + kPlugin + "|DAE|00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(registry.GetDefaultLoader("dae").IsNull());
}

TEST_F(LoaderRegistryTest, BinaryGltfIsAnEntryOfItsOwnWithItsOwnDefaultKey)
{
    Build(PluginRecord(kPlugin, "gltf", 1));
    const ExtensionEntry* entry = registry.FindExtensionEntry("GLB");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->extension, "glb");
    EXPECT_EQ(entry->description, "glTF Binary");
    EXPECT_EQ(Order("glb"), (std::vector<std::string>{kBuiltIn}));

    registry.SetDefaultLoader("glb", tutil::GuidFromString(kBuiltIn));
    EXPECT_EQ(defaults, std::string("GLB|") + kBuiltIn);
    // The plug-in's priority 1 still beats the built-in loader's 3, so the GLB default has not
    // leaked into glTF.
    EXPECT_EQ(Order("gltf"), (std::vector<std::string>{kPlugin, kBuiltIn}));  // the text format keeps its order
}

// The zero GUID of a loader whose GUID text did not parse is no default: the loader is
// placed by its priority like any other.
TEST_F(LoaderRegistryTest, LoaderWithUnparsedGuidTakesNoDefaults)
{
    // The plug-in is registered first and has the zero GUID. If "no default" were compared with it
    // as a GUID, it would match and move to the front.
    Build(PluginRecord("not a guid", "stl", 3));
    EXPECT_TRUE(registry.Records().front().guid.IsNull());
    EXPECT_EQ(Order("stl"), (std::vector<std::string>{kBuiltIn, "00000000-0000-0000-0000-000000000000"}));
}

TEST_F(LoaderRegistryTest, DefaultSettingWithAnOddFieldIgnoresTheLastOne)
{
    // Three fields make one pair and a key without a value. The string is changed after the
    // registry was built, so this also shows that the preference is read at the time of the call.
    defaults = std::string("FBX|") + kPlugin + "|OBJ";
    EXPECT_EQ(tutil::GuidToString(registry.GetDefaultLoader("fbx")), kPlugin);
    EXPECT_TRUE(registry.GetDefaultLoader("obj").IsNull());
}

}  // namespace

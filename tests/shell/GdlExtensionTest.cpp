// The GDL extension module of the installation folder, loaded beside the real add-on build
// as the host loads it: OPEN reaches the started add-on and fails without it or without
// its bridge file; planted bridge files that name anything but the add-on's record are
// refused without a crash; OUTPUT sends the statement's values through the record's entry.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/host/BridgeFile.h"
#include "platform/host/GdlExtensionInterface.h"
#include "platform/standin/GdlRecording.h"
#include "tests/shell/AddOnFixture.h"

namespace {

namespace fs = std::filesystem;
using tsltest::LoadedAddOn;

class LoadedGdlExtension {
public:
    LoadedGdlExtension()
    {
        module_ = host::LoadModule(std::string(TSL_ADDON_DIR) + "/" + host::GdlExtensionFileName(26));
        get =
            reinterpret_cast<GetGDLExtensionFunctionsProc>(host::ModuleFunction(module_, GetGDLExtensionFunctionsName));
        if (get) functions = get(kGDLExtensionInterfaceVersion);
    }
    ~LoadedGdlExtension() { host::FreeModule(module_); }
    LoadedGdlExtension(const LoadedGdlExtension&) = delete;
    LoadedGdlExtension& operator=(const LoadedGdlExtension&) = delete;

    int32_t Open() const { return functions->open("nofile", "MODE = RO"); }

    GetGDLExtensionFunctionsProc get = nullptr;
    const GDLExtensionFunctions* functions = nullptr;

private:
    host::Module* module_ = nullptr;
};

GDLExtensionValue Text(const char* text)
{
    GDLExtensionValue value;
    value.kind = GDLArg_Text;
    value.text = text;
    return value;
}

GDLExtensionValue Integer(int32_t number)
{
    GDLExtensionValue value;
    value.integer = number;
    return value;
}

class GdlExtensionTest : public tsltest::AddOnTest {
protected:
    fs::path OwnBridgeFile() const { return DataFolder() / "temp" / host::BridgeFileName(host::CurrentProcessId()); }
    // A bridge file as a user could write it: private to the user, written now.
    void Plant(const fs::path& path, const std::string& text) const
    {
        fs::remove(path);
        std::ofstream(path, std::ios::binary) << text;
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
    // The extension's answer to one OPEN; a channel that opened is closed again.
    std::string OpenFailure(const LoadedGdlExtension& extension) const
    {
        const int32_t channel = extension.Open();
        if (channel >= 0) {
            extension.functions->close(channel);
            return "<opened>";
        }
        return extension.functions->failure();
    }
};

TEST_F(GdlExtensionTest, ModuleServesItsTableOnlyForItsInterfaceVersion)
{
    const LoadedGdlExtension extension;
    ASSERT_NE(extension.functions, nullptr);
    EXPECT_STREQ(extension.functions->name, "tessaline_GDL");
    ASSERT_NE(extension.get, nullptr);
    EXPECT_EQ(extension.get(kGDLExtensionInterfaceVersion + 1), nullptr);
    // Every host version's build has its own module beside its add-on.
    for (int version : {23, 24, 25, 26}) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(TSL_ADDON_DIR) / host::GdlExtensionFileName(version))) << version;
        EXPECT_TRUE(fs::is_regular_file(fs::path(TSL_ADDON_DIR) / ("tessaline_" + std::to_string(version) + ".so")));
    }
    for (const char* folder : {"plugins", "assets/icon", "assets/preview"})
        EXPECT_TRUE(fs::is_directory(fs::path(TSL_ADDON_DIR) / folder)) << folder;
}

TEST_F(GdlExtensionTest, OpenFailsWithoutTheAddOnOrItsBridgeFile)
{
    const LoadedGdlExtension extension;
    ASSERT_NE(extension.functions, nullptr);
    EXPECT_NE(OpenFailure(extension).find("tessaline_26.so is not loaded"), std::string::npos)
        << OpenFailure(extension);

    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    // Loaded but not started: no bridge file yet.
    const std::string failure = OpenFailure(extension);
    EXPECT_NE(failure.find("bridge file "), std::string::npos) << failure;
    EXPECT_NE(failure.find(host::BridgeFileName(host::CurrentProcessId()) + ": missing"), std::string::npos) << failure;

    addOn.Start();
    EXPECT_EQ(OpenFailure(extension), "<opened>");
    EXPECT_STREQ(extension.functions->failure(), "");
    EXPECT_EQ(addOn.funcs.freeData(), NoError);
}

TEST_F(GdlExtensionTest, PlantedBridgeFilesAreRefusedWithoutACrash)
{
    const LoadedGdlExtension extension;
    ASSERT_NE(extension.functions, nullptr);
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    std::ifstream in(OwnBridgeFile(), std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(in)), {});
    const uint64_t address = std::stoull(real);
    ASSERT_EQ(OpenFailure(extension), "<opened>");

    // The record's own 64 bytes copied elsewhere: a genuine table and entry, but not the
    // add-on's record.
    std::vector<uint8_t> copy(64);
    std::memcpy(copy.data(), reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), copy.size());
    struct Case {
        const char* what;
        std::string content;
        bool otherProcess;
        const char* reason;
    };
    const Case cases[] = {
        {"another process id", real, true, ": missing"},
        {"outside the add-on", std::to_string(reinterpret_cast<uintptr_t>(copy.data())), false,
         "lies outside the add-on"},
        {"the real address plus 8", std::to_string(address + 8), false, "has no table of the add-on"},
        {"a small number", "12345", false, "is not readable memory of this process"},
        {"the largest 64-bit number", std::to_string(std::numeric_limits<uint64_t>::max()), false,
         "is not readable memory of this process"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const fs::path other = DataFolder() / "temp" / host::BridgeFileName(host::CurrentProcessId() + 1);
        if (test.otherProcess) {
            fs::remove(OwnBridgeFile());
            Plant(other, test.content);
        } else {
            Plant(OwnBridgeFile(), test.content);
        }
        const std::string failure = OpenFailure(extension);
        EXPECT_NE(failure.find(test.reason), std::string::npos) << failure;
        fs::remove(other);
    }
    // The add-on's own address, written again, is trusted again.
    Plant(OwnBridgeFile(), real);
    EXPECT_EQ(OpenFailure(extension), "<opened>");
    EXPECT_EQ(addOn.funcs.freeData(), NoError);
}

TEST_F(GdlExtensionTest, OutputSendsTheStatementThroughTheOpenChannel)
{
    const LoadedGdlExtension extension;
    ASSERT_NE(extension.functions, nullptr);
    LoadedAddOn addOn(26);
    ASSERT_TRUE(addOn.Loaded());
    addOn.GiveHostTable();
    addOn.Start();
    const GDLExtensionFunctions& functions = *extension.functions;
    const int32_t first = extension.Open();
    const int32_t second = extension.Open();
    ASSERT_EQ(first, 0) << functions.failure();
    EXPECT_EQ(second, 1);

    host::GdlOutputRecorder recorder;
    GDLExtensionCall call;
    call.output = &recorder.Begin(host::GdlOutputRecorder::request3D);
    // A part the library does not hold: the add-on answers that it drew nothing.
    const GDLExtensionValue statement[] = {
        Integer(0),           Integer(0),         Text("GLOB_CONTEXT"),     Integer(3),
        Text("GLOB_INTGUID"), Text(""),           Text("GLOB_SCRIPT_TYPE"), Integer(3),
        Text("gsmFileName"),  Text("missing.tlp")};
    EXPECT_EQ(functions.output(first, statement, std::size(statement), &call), 1);
    EXPECT_STREQ(functions.failure(), "");

    struct Case {
        const char* what;
        int32_t channel;
        size_t count;
        const char* reason;
    };
    const Case cases[] = {
        {"no record and field numbers", first, 1, "record and field numbers"},
        {"a name without its value", first, 3, "last name has no value"},
        {"a channel never opened", 7, std::size(statement), "channel 7, which is not open"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(functions.output(test.channel, statement, test.count, &call), -1);
        EXPECT_NE(std::string(functions.failure()).find(test.reason), std::string::npos) << functions.failure();
    }
    const GDLExtensionValue numberAsName[] = {Integer(0), Integer(0), Integer(5), Integer(3)};
    EXPECT_EQ(functions.output(first, numberAsName, std::size(numberAsName), &call), -1);
    EXPECT_NE(std::string(functions.failure()).find("must be a name text"), std::string::npos);

    // A closed channel takes no more output, and its number is given out again.
    functions.close(first);
    EXPECT_EQ(functions.output(first, statement, std::size(statement), &call), -1);
    EXPECT_EQ(extension.Open(), first);
    EXPECT_EQ(addOn.funcs.freeData(), NoError);
}

}  // namespace

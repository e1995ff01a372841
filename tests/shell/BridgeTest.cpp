// The bridge file and record: place, name and content of the file, the record's layout
// as the GDL extension reads it, replacement of a leftover file, and the extension's
// refusal of files it must not trust.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "tests/common/TempFolder.h"
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "Src/Bridge.h"
#include "platform/host/BridgeFile.h"
#include "platform/win/WinFiles.h"

namespace {

namespace fs = std::filesystem;

// Checks how the add-on passes the address of its bridge record to the GDL extension through a
// small text file named after the process. Publish writes the address as a decimal number, and
// ReadBridgeAddress reads it back from the same folder, or returns 0 for a file it refuses. SetUp
// points the documents folder at a temporary one before a bridge exists, which matters because a
// bridge keeps its path once built.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Neither the data folder nor its "temp" folder exists yet.
        setenv("TSL_DOCUMENTS_FOLDER", documents_.c_str(), 1);
    }

    fs::path TempFolder() const { return fs::path(documents_) / "Tessaline" / "temp"; }
    fs::path OwnFile() const { return TempFolder() / host::BridgeFileName(host::CurrentProcessId()); }
    // The bridge code takes paths in the program's form, while std::filesystem needs the host's,
    // so paths are converted wherever the two meet.
    std::string ProgramTempFolder() const { return win::FromHostPath(TempFolder().string()); }
    std::string Read(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Makes the parent folders first, as the temp folder may not exist yet. An existing file is
    // emptied and keeps its permissions.
    void Write(const fs::path& path, const std::string& text) const
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    tsltest::TempFolder temp_;
    // Has to stay below temp_: members are initialised in the order they are declared, and this
    // one reads temp_.
    std::string documents_ = temp_.Host();
};

TEST_F(BridgeTest, PublishWritesTheRecordAddressIntoTheProcessFile)
{
    Bridge bridge;
    ASSERT_TRUE(bridge.Publish());
    // The process id at the end of the name keeps two running instances from sharing one file.
    EXPECT_EQ(OwnFile().filename().string(), "youCanDeleteThisFileIfArchiCadIsNotRunning." + std::to_string(getpid()));
    EXPECT_EQ(Read(OwnFile()), std::to_string(reinterpret_cast<uintptr_t>(&bridge)));
    // The mask compares all the permission bits, so a read right for the group or others would
    // fail as well.
    EXPECT_EQ(fs::status(OwnFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(host::ReadBridgeAddress(ProgramTempFolder()), reinterpret_cast<uintptr_t>(&bridge));
}

TEST_F(BridgeTest, RecordLayoutAsTheExtensionReadsIt)
{
    Bridge bridge;
    ASSERT_TRUE(bridge.Publish());
    // Only the addresses of these two variables are used, as recognisable values for the pointer
    // fields. Nothing reads them as a handler or an entry.
    int handler = 0, entry = 0;
    bridge.gdlHandler = reinterpret_cast<lib::TessalineGDLHandler*>(&handler);
    bridge.gdlOutputEntry = &entry;
    const auto* record = reinterpret_cast<const uint8_t*>(host::ReadBridgeAddress(ProgramTempFolder()));
    ASSERT_EQ(record, reinterpret_cast<const uint8_t*>(&bridge));
    const void* at48 = nullptr;
    const void* at56 = nullptr;
    // Starts at 1 so that the zero expected below has to come from the record.
    uint64_t at40 = 1;
    std::memcpy(&at40, record + 40, 8);
    std::memcpy(&at48, record + 48, 8);
    std::memcpy(&at56, record + 56, 8);
    EXPECT_EQ(at40, 0u);
    EXPECT_EQ(at48, &handler);
    EXPECT_EQ(at56, &entry);
    // The path string starts at byte 8, behind the pointer to the virtual table. A member added or
    // moved in the bridge shifts these offsets and breaks the extension's reading.
    EXPECT_EQ(*reinterpret_cast<const std::string*>(record + 8), bridge.GetFilePath());
}

TEST_F(BridgeTest, PathIsBuiltOnceAndTheFileRemovedWithTheBridge)
{
    struct CountingBridge : tbridge::TBridge {
        void GetFileLocation(std::string& folder, std::string& name) const override
        {
            ++calls;
            folder = location;
            name = "bridge";
        }
        std::string location;
        // Mutable because GetFileLocation is const but has to count its calls.
        mutable int calls = 0;
    };
    // Stands for the file of another running instance, which must survive when this bridge removes
    // its own.
    const fs::path other = TempFolder() / host::BridgeFileName(host::CurrentProcessId() + 1);
    Write(other, "42");
    std::string path;
    {
        CountingBridge bridge;
        // The folder has to be set before the first GetFilePath, since the path built there is
        // kept.
        bridge.location = ProgramTempFolder();
        path = bridge.GetFilePath();
        EXPECT_EQ(bridge.GetFilePath(), path);
        EXPECT_EQ(bridge.calls, 1);
        ASSERT_TRUE(bridge.Publish());
        EXPECT_TRUE(fs::exists(win::ToHostPath(path.c_str())));
    }
    // The block's end destroyed the bridge, and with it went its own file only.
    EXPECT_FALSE(fs::exists(win::ToHostPath(path.c_str())));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(BridgeTest, EmptyLocationBuildsNoPathAndIsRetried)
{
    struct LateBridge : tbridge::TBridge {
        void GetFileLocation(std::string& folder, std::string& name) const override
        {
            folder = location;
            name = "bridge";
        }
        std::string location;
    };
    LateBridge bridge;
    // An empty folder gives an empty path, and that result is not kept. Once the location is
    // known, the next call builds the real path.
    EXPECT_EQ(bridge.GetFilePath(), "");
    EXPECT_FALSE(bridge.Publish());
    bridge.location = ProgramTempFolder();
    EXPECT_NE(bridge.GetFilePath(), "");
}

TEST_F(BridgeTest, LeftoverFileOrLinkOfTheSameNameIsReplaced)
{
    // A file left by an earlier process with this id, open to everyone.
    Write(OwnFile(), "12345");
    // If Publish wrote into this file instead of replacing it, the open permissions would remain
    // and the check for owner-only rights would fail.
    fs::permissions(OwnFile(), fs::perms::all);
    {
        Bridge bridge;
        ASSERT_TRUE(bridge.Publish());
        EXPECT_EQ(Read(OwnFile()), std::to_string(reinterpret_cast<uintptr_t>(&bridge)));
        EXPECT_EQ(fs::status(OwnFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
    // A link planted under the name: the bridge never writes through it.
    const fs::path target = fs::path(documents_) / "target";
    Write(target, "keep");
    // create_symlink throws if the name is taken, so this relies on the bridge of the block above
    // having removed its file.
    fs::create_symlink(target, OwnFile());
    Bridge bridge;
    ASSERT_TRUE(bridge.Publish());
    EXPECT_FALSE(fs::is_symlink(OwnFile()));
    // Writing through the link would have put the address here in place of "keep".
    EXPECT_EQ(Read(target), "keep");
}

TEST_F(BridgeTest, ExtensionRefusesFilesItMustNotTrust)
{
    Bridge bridge;
    // The address is a real one, so in the cases that use it unchanged, only the permissions or
    // the age can be the reason for the refusal.
    const std::string address = std::to_string(reinterpret_cast<uintptr_t>(&bridge));
    struct Case {
        const char* what;
        std::string content;
        fs::perms extra;
        bool old;
    };
    // The largest 64-bit number, 18446744073709551615, has 20 digits. So 21 nines are too long,
    // while 20 nines pass on length and must be caught as an overflow.
    const Case cases[] = {
        {"not a number", "12ab", fs::perms::none, false},
        {"leading zero", "0" + address, fs::perms::none, false},
        {"zero", "0", fs::perms::none, false},
        {"too long", std::string(21, '9'), fs::perms::none, false},
        {"above 64 bits", "99999999999999999999", fs::perms::none, false},
        {"line end", address + "\n", fs::perms::none, false},
        {"empty", "", fs::perms::none, false},
        {"writable by others", address, fs::perms::others_write, false},
        {"writable by the group", address, fs::perms::group_write, false},
        {"older than the process", address, fs::perms::none, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Without the removal, a file would carry over the permissions of the case before it.
        fs::remove(OwnFile());
        Write(OwnFile(), test.content);
        fs::permissions(OwnFile(), fs::perms::owner_read | fs::perms::owner_write | test.extra);
        if (test.old) {
            // Sets both file times back by 365 days, long before this process started.
            const utimbuf times{time(nullptr) - 365 * 24 * 3600, time(nullptr) - 365 * 24 * 3600};
            ASSERT_EQ(utime(OwnFile().c_str(), &times), 0);
        }
        EXPECT_EQ(host::ReadBridgeAddress(ProgramTempFolder()), 0u);
    }
    // Neither a link to a good file nor a file of another process id is read.
    fs::remove(OwnFile());
    // The target has good content and owner-only rights, so the refusal can only come from the
    // link.
    const fs::path good = fs::path(documents_) / "good";
    Write(good, address);
    fs::permissions(good, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(good, OwnFile());
    EXPECT_EQ(host::ReadBridgeAddress(ProgramTempFolder()), 0u);
    fs::remove(OwnFile());
    // With the own file gone, a valid address under the next process id must not be picked up in
    // its place.
    Write(TempFolder() / host::BridgeFileName(host::CurrentProcessId() + 1), address);
    EXPECT_EQ(host::ReadBridgeAddress(ProgramTempFolder()), 0u);
}

}  // namespace

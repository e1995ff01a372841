// The scene stream: its header, a scene written and read back whole, a scene whose mesh
// block cannot be compressed, newer and foreign streams, streams read from library parts,
// damaged streams refused cleanly or, from a part, kept as far as they were read and reported, and hierarchy loops
// dropped when read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>

#include "ImportFixture.h"
#include "import/LoaderAssimp.h"
#include "import/LoaderCallbackTable.h"
#include "import/MessageLog.h"
#include "import/RunLoader.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "platform/host/AddOnInterface.h"
#include "platform/standin/LibraryPartFile.h"
#include "t3d/Base.h"
#include "t3d/Locator.h"
#include "t3d/Slot.h"
#include "t3d/TexturePlacement.h"
#include "tests/common/AddressSpaceLimit.h"
#include "tests/common/ForcedLinks.h"
#include "tests/common/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SceneStreamTest : public tsltest::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // Locators, a mesh with two parts, materials, a texture and placements, all linked.
        MessageLog log;
        LoaderProgressState progress;
        ASSERT_TRUE(RunLoader(LoaderAssimp::MakeRecord(0), Model("cube.obj"), scene, log, progress));
        scene.SetName("stored name");
        scene.showBoundingBox = true;
        scene.loaderGuid = tutil::NewGuid();
        ASSERT_TRUE(SceneStream::Write(scene, stream));
    }

    // A library folder holding one part "Part" whose 'tscu' section holds the bytes.
    void StorePart(const Bytes& bytes)
    {
        host::LibraryPartFile part;
        part.sections.push_back({HostCode("tscu"), 0, bytes});
        ASSERT_TRUE(part.Write(folder.Host() + "/Part.tlp"));
        host::StandInHost::Get().SetLibraryFolder(folder.Host());
    }

    static size_t ItemCount(const t3d::Item& item)
    {
        size_t count = 1;
        for (size_t i = 0; i < item.ComponentCount(); ++i) {
            const t3d::Item* component = item.Component(i);
            if (component && (!component->GetOwner() || component->GetOwner() == &item)) count += ItemCount(*component);
        }
        return count;
    }

    te3d::Scene scene;
    Bytes stream;
    tsltest::TempFolder folder;
};

TEST_F(SceneStreamTest, HeaderHoldsMagicVersionTextReservedWordsAndFlags)
{
    ASSERT_GT(stream.size(), 54u);
    const Bytes header(stream.begin(), stream.begin() + 54);
    Bytes expected = {0x73, 0x6F, 0xAB, 0x14, 2, 0, '3', '.', '0', '.', '1', '8', 0};
    expected.resize(53, 0);
    expected.push_back(1);
    EXPECT_EQ(header, expected);
    EXPECT_EQ(stream[54], tclass::schemaTag);  // the scene's class schema opens the items
}

TEST_F(SceneStreamTest, SceneReadBackHasEqualItemsMembersLinksAndMeshData)
{
    te3d::Scene read;
    ASSERT_EQ(SceneStream::Read(stream.data(), stream.size(), read, nullptr), SceneStream::ReadResult::ok);

    // Writing the read scene gives the same bytes: the same items in the same order, the
    // same member values, links naming the same slots and the same mesh blocks.
    Bytes again;
    ASSERT_TRUE(SceneStream::Write(read, again));
    EXPECT_EQ(again, stream);
    EXPECT_EQ(ItemCount(read), ItemCount(scene));
    EXPECT_TRUE(read.showBoundingBox);
    EXPECT_EQ(read.loaderGuid, scene.loaderGuid);

    // The mesh, its data and its locator link, joined again by pointer.
    te3d::Mesh* mesh = nullptr;
    for (t3d::Item* item : read.components)
        if (auto* found = dynamic_cast<te3d::Mesh*>(item)) mesh = found;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->data.polygonCount, 6u);
    EXPECT_EQ(mesh->data.vertices.size(), 24u);
    EXPECT_EQ(mesh->parts.size(), 2u);
    const std::vector<t3d::Locator*> locators = mesh->GetLocators();
    ASSERT_EQ(locators.size(), 1u);
    EXPECT_EQ(locators[0]->GetName(), "cube");
    EXPECT_EQ(locators[0]->GetOwner(), &read);
    EXPECT_EQ(locators[0]->GetLinkedGeometries("Geometry").size(), 1u);
    ASSERT_NE(locators[0]->GetParent(), nullptr);
}

// In a child with its address space capped, so that the mesh block cannot be compressed:
// 0 when the writer says so, hands on no bytes and logs an error naming the scene and why.
// The scene is small and made here: a model loaded first would leave free heap enough
// for the encoder behind, whatever the cap.
int WriteWithoutMemory()
{
    te3d::Scene scene;
    scene.SetName("stored name");
    auto* mesh = new te3d::Mesh;
    scene.AddComponent(mesh);
    mesh->SetName("box");
    mesh->data.AddBox({0, 0, 0}, {1, 2, 3}, 0);
    Bytes bytes(10, 1);
    if (!tsltest::CapAddressSpace()) return 10;
    const bool written = SceneStream::Write(scene, bytes);
    if (!tsltest::LiftAddressSpaceCap()) return 11;
    if (written) return 12;
    if (!bytes.empty()) return 13;
    const std::vector<LogMessage>& messages = MessageLog::Global().messages;
    if (messages.empty() || messages.back().level != 2) return 14;
    const std::string& text = messages.back().text;
    if (text.rfind("The scene \"stored name\" could not be stored: the Mesh \"box\" could not be written (Mesh "
                   "compression failed for ",
                   0) != 0)
        return 15;
    return 0;
}

using SceneStreamDeathTest = tsltest::ImportTest;

TEST_F(SceneStreamDeathTest, SceneWhoseMeshBlockCannotBeCompressedIsNotWrittenAndLogged)
{
    if (!tsltest::kAllocationsCanFail) GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(WriteWithoutMemory()), ::testing::ExitedWithCode(0), "");
}

TEST_F(SceneStreamTest, ClassUsedBySeveralItemsHasOneSchemaRecordBeforeItsFirstObject)
{
    te3d::Scene small;
    for (const char* name : {"a", "b", "c"}) {
        auto* locator = new t3d::Locator;
        small.AddComponent(locator);
        locator->SetName(name);
    }
    Bytes bytes;
    ASSERT_TRUE(SceneStream::Write(small, bytes));
    // The schema record of "Locator": tag 0, its index, its version, then the name.
    const std::string name = "Locator";
    size_t schemas = 0;
    for (size_t i = 0; i + 5 + name.size() < bytes.size(); ++i)
        if (bytes[i] == 0 && std::memcmp(&bytes[i + 5], name.c_str(), name.size() + 1) == 0) ++schemas;
    EXPECT_EQ(schemas, 1u);
    te3d::Scene read;
    ASSERT_EQ(SceneStream::Read(bytes.data(), bytes.size(), read, nullptr), SceneStream::ReadResult::ok);
    EXPECT_EQ(ItemCount(read), ItemCount(small));
}

TEST_F(SceneStreamTest, OlderVersionsReadAlikeAndUnknownTagBytesArePassedOver)
{
    for (uint8_t version : {0, 1}) {
        Bytes older = stream;
        older[4] = version;
        te3d::Scene read;
        EXPECT_EQ(SceneStream::Read(older.data(), older.size(), read, nullptr), SceneStream::ReadResult::ok);
        EXPECT_EQ(ItemCount(read), ItemCount(scene));
    }
    Bytes padded(stream.begin(), stream.begin() + 54);
    for (int tag = 7; tag < 256; ++tag) padded.push_back(static_cast<uint8_t>(tag));
    padded.insert(padded.end(), stream.begin() + 54, stream.end());
    te3d::Scene read;
    EXPECT_EQ(SceneStream::Read(padded.data(), padded.size(), read, nullptr), SceneStream::ReadResult::ok);
    EXPECT_EQ(ItemCount(read), ItemCount(scene));
}

TEST_F(SceneStreamTest, LibraryPartSceneTakesTheAskedNameAndJoinsTheList)
{
    StorePart(stream);
    std::vector<te3d::Scene*> list;
    std::unique_ptr<te3d::Scene> read(SceneStream::ReadFromLibraryPart(list, 1, "Part"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "Part");
    EXPECT_EQ(list, (std::vector<te3d::Scene*>{read.get()}));
    EXPECT_EQ(ItemCount(*read), ItemCount(scene));
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());

    // No such part, or no 'tscu' section: none, and nothing is shown.
    EXPECT_EQ(SceneStream::ReadFromLibraryPart(list, 2, "Other"), nullptr);
    host::LibraryPartFile empty;
    ASSERT_TRUE(empty.Write(folder.Host() + "/Plain.tlp"));
    EXPECT_EQ(SceneStream::ReadFromLibraryPart(list, 2, "Plain"), nullptr);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
}

TEST_F(SceneStreamTest, ForeignMagicGivesNoSceneAndNoMessage)
{
    Bytes foreign = stream;
    foreign[0] = 0x74;
    StorePart(foreign);
    std::vector<te3d::Scene*> list;
    EXPECT_EQ(SceneStream::ReadFromLibraryPart(list, 1, "Part"), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
}

TEST_F(SceneStreamTest, NewerStreamWarnsNamingThePartUntilTheUserSkipsTheWarnings)
{
    Bytes newer = stream;
    newer[4] = 3;
    StorePart(newer);
    host::StandInHost::Get().QueueAlertAnswer(2);  // "Skip these messages"
    std::vector<te3d::Scene*> list;
    bool skipWarnings = false;
    std::unique_ptr<te3d::Scene> first(SceneStream::ReadFromLibraryPart(list, 1, "Part", true, &skipWarnings));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Part");
    EXPECT_EQ(ItemCount(*first), ItemCount(te3d::Scene{}));  // only what its constructor made

    const auto alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Tessaline - Can not read the library part");
    EXPECT_EQ(alerts[0].largeText,
              "The library part \"Part\" was saved from a newer version of Tessaline.\n"
              "The opened model can be incomplete!");
    EXPECT_EQ(alerts[0].buttons[1], "Skip these messages");
    EXPECT_TRUE(skipWarnings);

    std::unique_ptr<te3d::Scene> second(SceneStream::ReadFromLibraryPart(list, 1, "Part", true, &skipWarnings));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(host::StandInHost::Get().Alerts().size(), 1u);
}

// Builds a stream from the header and the given record bytes.
Bytes Stream(const Bytes& records)
{
    Bytes bytes = {0x73, 0x6F, 0xAB, 0x14, 2, 0, '3', '.', '0', '.', '1', '8', 0};
    bytes.resize(53, 0);
    bytes.push_back(1);
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

TEST_F(SceneStreamTest, DamagedStreamsAreRefusedCleanly)
{
    // The scene's schema record alone: tag 0, index 0, version 0, "Scene", no members.
    const Bytes schema = {0, 0, 0, 0, 0, 'S', 'c', 'e', 'n', 'e', 0, 0, 0};
    auto with = [&](Bytes records) {
        Bytes all = schema;
        all.insert(all.end(), records.begin(), records.end());
        return Stream(all);
    };
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"object of a class index without schema", Stream({1, 9, 0, 3})},
        {"schema with a fixed element size of 0",
         Stream({0, 0, 0, 0, 0, 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'x', 0})},
        {"members record without an object", with({3})},
        {"object without members record", with({1, 0, 0})},
        {"components end at the top", with({6})},
        {"components never closed", with({1, 0, 0, 5})},
        {"link record cut off", with({1, 0, 0, 5, 2, 1, 2, 3})},
        {"extra block longer than the data", with({1, 0, 0, 3, 4, 0xFF, 0, 0, 0, 0, 0, 0, 0})},
        {"schema cut off", Stream({0, 0, 0, 0, 0, 'S', 'c'})},
        {"header cut off in the version text", Bytes{0x73, 0x6F, 0xAB, 0x14, 2, 0, '3', '.'}},
        {"header cut off in the reserved words", Bytes{0x73, 0x6F, 0xAB, 0x14, 2, 0, '3', 0, 0, 0}},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    Bytes deep = schema;
    for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {1, 0, 0, 5});
    all.push_back({"items nested too deeply", Stream(deep)});
    // Every cut of the real stream after its header.
    std::deque<std::string> cuts;
    for (size_t size = 54; size < stream.size(); size += 7)
        all.push_back({cuts.emplace_back("real stream cut at " + std::to_string(size)).c_str(),
                       Bytes(stream.begin(), stream.begin() + static_cast<long>(size))});

    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        te3d::Scene read;
        std::string error;
        EXPECT_EQ(SceneStream::Read(c.bytes.data(), c.bytes.size(), read, &error), SceneStream::ReadResult::damaged);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(SceneStreamTest, DamagedPartKeepsWhatCouldBeReadAndSaysSoInTheLogAndTheSessionReport)
{
    const size_t whole = ItemCount(scene);
    struct Case {
        const char* what;
        Bytes bytes;
        bool everyItem;  // only the scene's own members record is lost
    } cases[] = {
        {"cut in the scene's members record", Bytes(stream.begin(), stream.end() - 3), true},
        {"cut halfway", Bytes(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StorePart(c.bytes);
        std::vector<te3d::Scene*> list;
        std::unique_ptr<te3d::Scene> read(SceneStream::ReadFromLibraryPart(list, 1, "Part"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetName(), "Part");
        EXPECT_EQ(list, std::vector<te3d::Scene*>{read.get()});
        const size_t kept = ItemCount(*read);
        if (c.everyItem) {
            EXPECT_EQ(kept, whole);
        }
        EXPECT_GT(kept, ItemCount(te3d::Scene{}));
        EXPECT_LE(kept, whole);
        Bytes again;  // what was kept is a whole scene again
        EXPECT_TRUE(SceneStream::Write(*read, again));

        MessageLog::GlobalMutex().Lock();
        const LogMessage last = MessageLog::Global().messages.back();
        MessageLog::GlobalMutex().Unlock();
        EXPECT_EQ(last.level, logError);
        const std::string expected[] = {"The library part \"Part\" holds a damaged scene: ", " (at byte ",
                                        " of " + std::to_string(c.bytes.size()) + "). What could be read is shown."};
        for (const std::string& text : expected)
            EXPECT_NE(last.text.find(text), std::string::npos) << text << " in " << last.text;
        const std::vector<std::string> report = host::StandInHost::Get().ReportLines();
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(report.back(), last.text);
    }
}

TEST_F(SceneStreamTest, StreamsTheFuzzerFoundAreReadWithoutCrashOrLeak)
{
    // fuzz-link-cycle: a link naming the scene made the searches for later links circle.
    // fuzz-link-before-scene: a link before the scene's object record lost its place when
    // the scene's components started over, and its target overwrote an owned item.
    // self-parent: a locator whose parent link names its own children slot; the reader
    // kept it (it compared the far slot's owner with the near slot, not with its owner)
    // and drawing the part then recursed without end.
    // fuzz-bool-visibility: a locator's visibility byte 50 went into its bool member as
    // it was, a value no bool holds, read again by every walk that asks IsVisible.
    for (const char* name :
         {"fuzz-link-cycle.tscu", "fuzz-link-before-scene.tscu", "self-parent.tscu", "fuzz-bool-visibility.tscu"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(TSL_TEST_DATA) + "/models/" + name, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        te3d::Scene read;
        SceneStream::Read(bytes.data(), bytes.size(), read, nullptr);
        for (t3d::Item* item : read.components) {
            const auto* locator = dynamic_cast<const t3d::Locator*>(item);
            if (!locator) continue;
            const t3d::Locator* up = locator->GetParent();
            for (int steps = 0; up && up != locator && steps < 64; ++steps) up = up->GetParent();
            EXPECT_NE(up, locator) << locator->GetName() << " is its own ancestor";
            if (const t3d::Base* base = locator->GetBase()) {
                unsigned char stored = 2;
                std::memcpy(&stored, &base->isVisible, 1);
                EXPECT_LE(stored, 1) << locator->GetName() << "'s visibility is no bool";
            }
        }
        Bytes again;
        ASSERT_TRUE(SceneStream::Write(read, again));  // the read scene is a tree again
        EXPECT_FALSE(again.empty());
    }
}

TEST_F(SceneStreamTest, NestedScenesAreSkippedWhenReadAndLeftOutWhenCopied)
{
    te3d::Scene outer;
    auto* locator = new t3d::Locator;
    outer.AddComponent(locator);
    auto* inner = new te3d::Scene;
    outer.AddComponent(inner);
    inner->AddComponent(new t3d::Locator);
    Bytes bytes;
    ASSERT_TRUE(SceneStream::Write(outer, bytes));

    te3d::Scene read;
    ASSERT_EQ(SceneStream::Read(bytes.data(), bytes.size(), read, nullptr), SceneStream::ReadResult::ok);
    EXPECT_EQ(ItemCount(read), ItemCount(outer) - ItemCount(*inner));

    te3d::Scene copy;
    copy.CopyFrom(&outer, nullptr);
    EXPECT_EQ(ItemCount(copy), ItemCount(outer) - ItemCount(*inner));
}

TEST_F(SceneStreamTest, LinksThatDoNotJoinTwoSlotsBothWaysAreLeftEmpty)
{
    te3d::Scene small;
    auto* a = new t3d::Locator;
    small.AddComponent(a);
    auto* b = new t3d::Locator;
    small.AddComponent(b);
    t3d::DestSlot* children = a->FindDestSlot("children");
    ASSERT_NE(children, nullptr);
    // Links a reader must not join: one to an item that is no slot, and one to a slot
    // that does not list this one back.
    children->components.push_back(b);
    children->components.push_back(b->FindSrcSlot("parent"));
    // And one by the zero GUID of an item without identity, which the scene's own
    // identity record (no slot, no item with components) answers first.
    auto* placement = new t3d::TexturePlacement;
    b->AddComponent(placement);
    children->components.push_back(placement);
    Bytes bytes;
    ASSERT_TRUE(SceneStream::Write(small, bytes));
    children->components.clear();  // such links would not survive the scene's destruction

    te3d::Scene read;
    ASSERT_EQ(SceneStream::Read(bytes.data(), bytes.size(), read, nullptr), SceneStream::ReadResult::ok);
    t3d::Locator* readA = nullptr;
    for (t3d::Item* item : read.components)
        if (auto* locator = dynamic_cast<t3d::Locator*>(item); locator && !readA) readA = locator;
    ASSERT_NE(readA, nullptr);
    t3d::DestSlot* readChildren = readA->FindDestSlot("children");
    ASSERT_NE(readChildren, nullptr);
    EXPECT_EQ(readChildren->components, (std::vector<t3d::Item*>{nullptr, nullptr, nullptr}));
}

// The messages the global log gained since it held `from` of them.
std::vector<std::string> LoggedSince(size_t from)
{
    MessageLog::GlobalMutex().Lock();
    std::vector<std::string> texts;
    const auto& messages = MessageLog::Global().messages;
    for (size_t i = from; i < messages.size(); ++i) texts.push_back(messages[i].text);
    MessageLog::GlobalMutex().Unlock();
    return texts;
}

size_t LoggedCount()
{
    MessageLog::GlobalMutex().Lock();
    const size_t count = MessageLog::Global().messages.size();
    MessageLog::GlobalMutex().Unlock();
    return count;
}

// The locators of a scene by name.
t3d::Locator* LocatorNamed(const te3d::Scene& in, const std::string& name)
{
    for (t3d::Item* item : in.components)
        if (auto* locator = dynamic_cast<t3d::Locator*>(item); locator && locator->GetName() == name) return locator;
    return nullptr;
}

TEST_F(SceneStreamTest, ALocatorStoredUnderItselfIsReadWithoutThatLinkAndLogged)
{
    te3d::Scene looped;
    looped.SetName("looped");
    auto* self = new t3d::Locator;
    looped.AddComponent(self);
    self->SetName("self");
    ASSERT_TRUE(t3d::ItemX::LinkSlots(&looped, "parent", self, "children"));
    tsltest::ForceParentLink(*self, *self);
    Bytes bytes;
    ASSERT_TRUE(SceneStream::Write(looped, bytes));

    const size_t before = LoggedCount();
    te3d::Scene read;
    ASSERT_EQ(SceneStream::Read(bytes.data(), bytes.size(), read, nullptr), SceneStream::ReadResult::ok);
    t3d::Locator* readSelf = LocatorNamed(read, "self");
    ASSERT_NE(readSelf, nullptr);
    EXPECT_EQ(readSelf->GetParent(), &read);
    EXPECT_TRUE(readSelf->GetChildren().empty());
    EXPECT_EQ(read.GetChildren(), std::vector<t3d::Locator*>{readSelf});
    EXPECT_EQ(LoggedSince(before),
              std::vector<std::string>{"The scene \"looped\" places \"self\" under itself: that link is dropped."});
}

TEST_F(SceneStreamTest, TwoLocatorsStoredUnderEachOtherKeepTheLinkMadeFirst)
{
    // a under the scene and b under a, then a under b: the loop LinkSlots once let the
    // writer store.
    te3d::Scene looped;
    looped.SetName("looped");
    auto* a = new t3d::Locator;
    auto* b = new t3d::Locator;
    looped.AddComponent(a);
    looped.AddComponent(b);
    a->SetName("a");
    b->SetName("b");
    ASSERT_TRUE(t3d::ItemX::LinkSlots(&looped, "parent", a, "children"));
    ASSERT_TRUE(t3d::ItemX::LinkSlots(a, "parent", b, "children"));
    tsltest::ForceParentLink(*b, *a);
    Bytes bytes;
    ASSERT_TRUE(SceneStream::Write(looped, bytes));

    const size_t before = LoggedCount();
    te3d::Scene read;
    ASSERT_EQ(SceneStream::Read(bytes.data(), bytes.size(), read, nullptr), SceneStream::ReadResult::ok);
    t3d::Locator* readA = LocatorNamed(read, "a");
    t3d::Locator* readB = LocatorNamed(read, "b");
    ASSERT_NE(readA, nullptr);
    ASSERT_NE(readB, nullptr);
    EXPECT_EQ(read.GetChildren(), std::vector<t3d::Locator*>{readA});
    EXPECT_EQ(readA->GetChildren(), std::vector<t3d::Locator*>{readB});
    EXPECT_TRUE(readB->GetChildren().empty());
    EXPECT_EQ(readA->FindSrcSlot("parent")->components.size(), 1u);
    EXPECT_EQ(readB->FindDestSlot("children")->components.size(), 0u);
    EXPECT_EQ(LoggedSince(before),
              std::vector<std::string>{"The scene \"looped\" places \"a\" under itself: that link is dropped."});

    // What was read is a tree: written again, it reads back without a word.
    Bytes again;
    ASSERT_TRUE(SceneStream::Write(read, again));
    const size_t after = LoggedCount();
    te3d::Scene reread;
    ASSERT_EQ(SceneStream::Read(again.data(), again.size(), reread, nullptr), SceneStream::ReadResult::ok);
    EXPECT_TRUE(LoggedSince(after).empty());
}

}  // namespace

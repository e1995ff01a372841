// Reading the scene stream: the item tree on the calling thread, the extra blocks read
// independently (the meshes' blocks) then expanded side by side, and the links joined
// again by GUID.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "foundation/ByteBuffer.h"
#include "foundation/UserInterface.h"
#include "foundation/WorkerPool.h"
#include "import/MessageLog.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "platform/host/AddOnInterface.h"
#include "t3d/Slot.h"
#include "tclass/BinaryReader.h"
#include "tclass/ClassDress.h"
#include "tclass/ClassInfo.h"

namespace {

constexpr uint8_t kLinkTag = 2;
constexpr uint8_t kComponentsBegin = 5;
constexpr uint8_t kComponentsEnd = 6;
constexpr size_t kHeaderBeforeText = 6;
constexpr size_t kAfterText = 41;  // ten reserved words and the flags byte
// Real scenes nest a few levels (scene, item, slot); the bound keeps a hostile stream
// from exhausting the stack.
constexpr int kMaxDepth = 64;

using LinkTable = std::map<std::pair<t3d::ItemX*, size_t>, tutil::Guid>;

// An extra block its class reads independently (a mesh's block), noted during the walk
// and read after it.
struct LaterBlock {
    t3d::Item* object;
    uint16_t classVersion;
    std::span<const uint8_t> bytes;
};

struct Reader {
    tclass::BinaryReader records;  // its schema table is the stream's
    LinkTable links;
    std::string error;
    // Where the meshes' blocks go to be expanded later; none expands each where it stands.
    std::vector<LaterBlock>* later;

    Reader(const uint8_t* data, size_t size, uint16_t version, std::vector<LaterBlock>* laterBlocks)
        : records(data, size, version), later(laterBlocks)
    {
    }

    bool Fail(tclass::BinaryReadResult result)
    {
        error = tclass::BinaryReadResultText(result);
        return false;
    }
    bool Fail(const char* text)
    {
        error = text;
        return false;
    }

    // Reads records into `parent` up to the matching "components end" (or, at the top,
    // the end of the data). A null parent reads past the records and makes nothing.
    // When the read fails, an item whose members record never came keeps its defaults
    // and is rebuilt from the components that were read, so what stays is consistent.
    bool ReadItems(t3d::ItemX* parent, bool first, int depth);
    // The records of ReadItems; `unfinished` is the item read up to its members record.
    bool ReadRecords(t3d::ItemX* parent, bool first, int depth, t3d::Item*& unfinished);
    // A new object of the stored class, a component of the parent; null when the class
    // is unknown or makes nothing.
    t3d::Item* MakeObject(const tclass::BinarySchemaEntry& entry, t3d::ItemX* parent);
    // The extra record of `object`: noted for later when its class reads it
    // independently (a mesh's block), read here otherwise.
    bool ReadExtra(const tclass::BinarySchemaEntry& entry, t3d::Item* object);
    // Reads the noted blocks on a few threads; false when any is refused.
    bool ExpandLaterBlocks();
};

bool Reader::ReadExtra(const tclass::BinarySchemaEntry& entry, t3d::Item* object)
{
    const tclass::ClassDress* descriptor = object ? object->GetClassInfo()->dress : nullptr;
    if (!later || !descriptor || !descriptor->ExtraBinaryIsIndependent()) {
        const auto result = records.ReadExtra(entry, object);
        return result == tclass::BinaryReadResult::ok || Fail(result);
    }
    std::span<const uint8_t> block;
    if (auto result = records.TakeExtra(block); result != tclass::BinaryReadResult::ok) return Fail(result);
    // A second block of one object follows the first: that one is read here, so that the
    // two are never read into the object at once.
    if (!later->empty() && later->back().object == object) {
        const LaterBlock earlier = later->back();
        later->pop_back();
        const auto result = records.ReadExtraFrom(earlier.classVersion, object, earlier.bytes);
        if (result != tclass::BinaryReadResult::ok) return Fail(result);
    }
    later->push_back({object, entry.version, block});
    return true;
}

bool Reader::ExpandLaterBlocks()
{
    std::vector<uint8_t> refused(later->size(), 0);
    tutil::RunOnWorkers(later->size(), tutil::WorkerCount(later->size()), [&](size_t i) {
        const LaterBlock& block = (*later)[i];
        refused[i] =
            records.ReadExtraFrom(block.classVersion, block.object, block.bytes) != tclass::BinaryReadResult::ok;
    });
    return std::find(refused.begin(), refused.end(), 1) == refused.end();
}

t3d::Item* Reader::MakeObject(const tclass::BinarySchemaEntry& entry, t3d::ItemX* parent)
{
    tclass::ClassInfo* record = tclass::ClassInfo::FindByName(&t3d::Item::StaticClassInfo(), entry.name);
    if (!record || !record->factory) return nullptr;
    std::unique_ptr<tclass::Class> made(record->factory());
    auto* item = dynamic_cast<t3d::Item*>(made.get());
    if (!item) return nullptr;
    made.release();
    parent->components.push_back(item);
    item->SetOwner(parent);
    item->RemoveComponents(true, 0);  // the stream brings the components
    return item;
}

bool Reader::ReadItems(t3d::ItemX* parent, bool first, int depth)
{
    t3d::Item* unfinished = nullptr;
    if (ReadRecords(parent, first, depth, unfinished)) return true;
    if (unfinished) unfinished->Rebuild();
    return false;
}

bool Reader::ReadRecords(t3d::ItemX* parent, bool first, int depth, t3d::Item*& unfinished)
{
    if (depth > kMaxDepth) return Fail("the items are nested too deeply");
    t3d::Item* current = nullptr;
    const tclass::BinarySchemaEntry* entry = nullptr;
    // Every object record is followed, after its components, by its members record; a
    // stream cut off between records shows as an object without one.
    bool awaitingMembers = false;
    while (!records.AtEnd()) {
        const uint8_t tag = *records.pos++;
        switch (tag) {
        case tclass::schemaTag:
            if (auto result = records.ReadSchema(); result != tclass::BinaryReadResult::ok) return Fail(result);
            break;
        case tclass::objectTag: {
            if (awaitingMembers) return Fail("an object has no members record");
            awaitingMembers = true;
            current = nullptr;
            // Without its schema the members that follow cannot be framed: stop here.
            if (auto result = records.ReadObjectRecord(entry); result != tclass::BinaryReadResult::ok)
                return Fail(result);
            if (!parent) break;
            if (first) {
                first = false;
                current = parent;
                // Its component list starts over: links noted in it so far lose their place.
                std::erase_if(links, [parent](const auto& link) { return link.first.first == parent; });
                parent->RemoveComponents(true, 0);
            } else {
                current = MakeObject(*entry, parent);
            }
            unfinished = current;
            break;
        }
        case kLinkTag: {
            if (static_cast<size_t>(records.end - records.pos) < 16) return Fail(tclass::BinaryReadResult::truncated);
            tutil::Guid guid;
            std::memcpy(guid.bytes.data(), records.pos, 16);
            records.pos += 16;
            if (parent) {
                links[{parent, parent->components.size()}] = guid;
                parent->components.push_back(nullptr);
            }
            break;
        }
        case tclass::membersTag: {
            if (!awaitingMembers) return Fail(tclass::BinaryReadResult::unexpectedRecord);
            awaitingMembers = false;
            const auto result = records.ReadMembers(*entry, current);
            // A member whose stored size the class no longer has is passed over.
            if (result != tclass::BinaryReadResult::ok && result != tclass::BinaryReadResult::wrongMemberSize)
                return Fail(result);
            if (current) current->Rebuild();
            unfinished = nullptr;
            break;
        }
        case tclass::extraTag:
            if (!entry) return Fail(tclass::BinaryReadResult::unexpectedRecord);
            if (!ReadExtra(*entry, current)) return false;
            break;
        case kComponentsBegin:
            // Only items with a component list can hold what is nested.
            if (!ReadItems(dynamic_cast<t3d::ItemX*>(current), false, depth + 1)) return false;
            break;
        case kComponentsEnd:
            if (depth == 0) return Fail(tclass::BinaryReadResult::unexpectedRecord);
            if (awaitingMembers) return Fail("an object has no members record");
            return true;
        default: break;  // not a record tag: passed over
        }
    }
    if (depth > 0 || awaitingMembers) return Fail(tclass::BinaryReadResult::truncated);
    if (first && parent) return Fail("the stream holds no scene");
    return true;
}

size_t Count(const std::vector<t3d::Item*>& list, const t3d::Item* item)
{
    return static_cast<size_t>(std::count(list.begin(), list.end(), item));
}

void LogLoop(const std::string& sceneName, const t3d::ItemX& item)
{
    MessageLog::GlobalMutex().Lock();
    MessageLog::Global().Add(
        logWarning,
        "The scene \"" + sceneName + "\" places \"" + item.GetName() + "\" under itself: that link is dropped.",
        logTextOnly);
    MessageLog::GlobalMutex().Unlock();
}

// Joins the links again. A link is kept only between a SrcSlot and a DestSlot of
// different owners, neither inside the other, that list each other equally often, so that unlinking
// either one never leaves the other pointing at a deleted slot. A hierarchy link
// between two slots of one item is logged as the loop it is.
void ResolveLinks(const LinkTable& links, te3d::Scene& scene)
{
    // All targets are found before any is set: the searches then walk the owned tree
    // alone, which holds no cycles, whatever the stream's links name.
    std::vector<t3d::Item*> targets;
    targets.reserve(links.size());
    for (const auto& [place, guid] : links) {
        t3d::Item* target = nullptr;
        if (scene.GetGuid() == guid) {
            target = &scene;
        } else {
            for (t3d::Item* component : scene.components) {
                if (!component || (component->GetOwner() && component->GetOwner() != &scene)) continue;
                if ((target = SceneStream::FindItemByGuid(component, guid))) break;
            }
        }
        targets.push_back(target);
    }
    size_t next = 0;
    for (const auto& entry : links) entry.first.first->components[entry.first.second] = targets[next++];
    for (const auto& entry : links) {
        t3d::ItemX* holder = entry.first.first;
        t3d::Item*& target = holder->components[entry.first.second];
        if (!target) continue;
        const bool slots = holder->IsSlot() && target->IsSlot() && target != holder &&
                           t3d::Item::IsKind(t3d::SrcSlot::StaticClassInfo(), holder) !=
                               t3d::Item::IsKind(t3d::SrcSlot::StaticClassInfo(), target);
        const bool sound =
            slots && target->GetOwner() && holder->GetOwner() && target->GetOwner() != holder->GetOwner() &&
            target->GetOwner() != holder && holder->GetOwner() != target &&
            Count(holder->components, target) == Count(static_cast<t3d::ItemX*>(target)->components, holder);
        if (!sound && slots && target->GetOwner() == holder->GetOwner() &&
            t3d::Item::IsKind(t3d::SrcSlot::StaticClassInfo(), holder) && t3d::ItemX::IsHierarchyLink(*holder, *target))
            LogLoop(scene.GetName(), *holder->GetOwner());
        if (!sound) target = nullptr;
    }
}

// Drops, on both sides, each hierarchy link that would make an item its own ancestor,
// in stream order, so that of a loop only the link closing it goes. The owned tree is
// as deep as the reader allowed.
void DropAncestorLoops(t3d::ItemX& item, const std::string& sceneName)
{
    for (t3d::Item* entry : item.components) {
        if (!entry || entry->GetOwner() != &item) continue;
        auto* owned = dynamic_cast<t3d::ItemX*>(entry);
        if (!owned) continue;
        if (t3d::Item::IsKind(t3d::SrcSlot::StaticClassInfo(), owned)) {
            for (size_t i = 0; i < owned->components.size();) {
                t3d::Item* link = owned->components[i];
                if (!link || !link->IsSlot() || link->GetOwner() == owned ||
                    !t3d::ItemX::IsHierarchyLink(*owned, *link) ||
                    !t3d::ItemX::IsAncestorOrSelf(&item, link->GetOwner())) {
                    ++i;
                    continue;
                }
                owned->components.erase(owned->components.begin() + static_cast<std::ptrdiff_t>(i));
                std::vector<t3d::Item*>& back = static_cast<t3d::ItemX*>(link)->components;
                if (auto found = std::find(back.begin(), back.end(), owned); found != back.end()) back.erase(found);
                LogLoop(sceneName, item);
            }
        }
        DropAncestorLoops(*owned, sceneName);
    }
}

}  // namespace

t3d::Item* SceneStream::FindItemByGuid(t3d::Item* item, const tutil::Guid& guid)
{
    if (item->GetGuid() == guid) return item;
    for (size_t i = 0; i < item->ComponentCount(); ++i) {
        t3d::Item* component = item->Component(i);
        if (!component || (component->GetOwner() && component->GetOwner() != item)) continue;
        if (t3d::Item* found = FindItemByGuid(component, guid)) return found;
    }
    return nullptr;
}

SceneStream::ReadResult SceneStream::Read(const uint8_t* data, size_t size, te3d::Scene& scene, std::string* error)
{
    const uint8_t* end = data + size;
    uint32_t storedMagic = 0;
    if (tutil::ByteBuffer::ReadU32(data, end, storedMagic) != 4 || storedMagic != magic) return ReadResult::wrongMagic;
    uint16_t version = 0;
    if (tutil::ByteBuffer::ReadU16(data + 4, end, version) != 2) {
        if (error) *error = "the header is cut off";
        return ReadResult::damaged;
    }
    if (version > formatVersion) return ReadResult::newerVersion;

    const uint8_t* text = data + kHeaderBeforeText;
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(text, 0, static_cast<size_t>(end - text)));
    if (!nul || static_cast<size_t>(end - nul - 1) < kAfterText) {
        if (error) *error = "the header is cut off";
        return ReadResult::damaged;
    }
    const uint8_t* items = nul + 1 + kAfterText;
    const size_t itemBytes = static_cast<size_t>(end - items);
    std::vector<LaterBlock> later;
    auto reader = std::make_unique<Reader>(items, itemBytes, version, &later);
    bool read = reader->ReadItems(&scene, true, 0);
    if (!reader->ExpandLaterBlocks()) {
        // A damaged block stops the read where it stands, and what follows it must not
        // stay: the items are read again, each block expanded in its place.
        reader = std::make_unique<Reader>(items, itemBytes, version, nullptr);
        read = reader->ReadItems(&scene, true, 0);
    }
    ResolveLinks(reader->links, scene);
    DropAncestorLoops(scene, scene.GetName());
    if (!read) {
        if (error)
            *error = reader->error + " (at byte " + std::to_string(reader->records.pos - data) + " of " +
                     std::to_string(size) + ")";
        return ReadResult::damaged;
    }
    return ReadResult::ok;
}

te3d::Scene* SceneStream::ReadFromLibraryPart(std::vector<te3d::Scene*>& list, int32_t libInd, const std::string& name,
                                              bool mayAsk, bool* skipWarnings)
{
    const API_LibPartSection section{HostCode("tscu"), 0};
    GSHandle data = nullptr;
    if (ACAPI_LibPart_GetSection(libInd, &section, &data) != NoError) {
        BMKillHandle(&data);
        return nullptr;
    }
    auto scene = std::make_unique<te3d::Scene>();
    std::string error;
    const ReadResult result =
        Read(reinterpret_cast<const uint8_t*>(*data), static_cast<size_t>(BMGetHandleSize(data)), *scene, &error);
    BMKillHandle(&data);
    if (result == ReadResult::wrongMagic) return nullptr;

    if (result == ReadResult::newerVersion) {
        bool askEveryTime = false;
        bool& skip = skipWarnings ? *skipWarnings : askEveryTime;
        if (!skip && !mayAsk) {
            MessageLog::GlobalMutex().Lock();
            MessageLog::Global().Add(logWarning,
                                     "The library part \"" + name +
                                         "\" was saved from a newer version of Tessaline. The opened model "
                                         "can be incomplete!",
                                     logNewerFormat);
            MessageLog::GlobalMutex().Unlock();
        } else if (!skip) {
            const int16_t answer = tutil::ShowAlert(
                tutil::AlertKind::warning, "Tessaline - Can not read the library part",
                "The library part \"" + name +
                    "\" was saved from a newer version of Tessaline.\nThe opened model can be incomplete!",
                "Please Update you Tessaline version!\n \nClick on \"Skip these messages\" to Hide the same "
                "messages during the current session.",
                "OK", "Skip these messages");
            if (answer == 2) skip = true;
        }
    } else if (result == ReadResult::damaged) {
        // The items read before the damage are whole and stay; the user learns that the
        // part shows less than it stored, in the log and in the host's session report.
        const std::string text =
            "The library part \"" + name + "\" holds a damaged scene: " + error + ". What could be read is shown.";
        MessageLog::GlobalMutex().Lock();
        MessageLog::Global().Add(logError, text, logTextOnly);
        MessageLog::GlobalMutex().Unlock();
        if (mayAsk) ACAPI_WriteReport(text, false);
    }
    scene->SetName(name);
    list.push_back(scene.get());
    return scene.release();
}

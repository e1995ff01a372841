// Writing the scene stream: the extra blocks that can be made on their own (the meshes'
// compressed blocks) first, side by side, then the records in tree order on the calling
// thread.
#include "foundation/ByteBuffer.h"
#include "foundation/Mutex.h"
#include "foundation/WorkerPool.h"
#include "import/MessageLog.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "tclass/ClassDress.h"

namespace {

// Turns a scene into a header followed by records in tree order. The tree is walked twice: once to
// gather the items whose extra blocks worker threads can make in advance, then on the calling
// thread to write the records, picking up each finished block by its item's address. The tree must
// therefore not change between the two passes. An item missing from the prepared blocks is written
// in place. Both walks follow ownership alone, and the first item that can't be written ends the
// whole write.
constexpr uint8_t kLinkTag = 2;
constexpr uint8_t kComponentsBegin = 5;
constexpr uint8_t kComponentsEnd = 6;

// Null when the item has no class descriptor or its kind bits differ from classKind. Both walks
// then pass over the item together with everything below it.
const tclass::ClassDress* WrittenClass(const t3d::Item* item)
{
    const tclass::ClassDress* descriptor = item->GetClassInfo()->dress;
    if (!descriptor || (descriptor->flags & tclass::Dress::kindMask) != tclass::Dress::classKind) return nullptr;
    return descriptor;
}

// The items WriteItem reaches whose extra blocks can be made on their own, in its order.
void CollectIndependent(const t3d::Item* item, std::vector<const t3d::Item*>& items)
{
    const tclass::ClassDress* descriptor = WrittenClass(item);
    if (!descriptor) return;
    if (item->IsSaved()) {
        for (size_t i = 0; i < item->ComponentCount(); ++i) {
            const t3d::Item* component = item->Component(i);
            if (!component) continue;
            const t3d::ItemX* owner = component->GetOwner();
            // A component without an owner counts as this item's own. One owned elsewhere is a
            // link and isn't entered: linked slots list each other, so following them would
            // recurse without end.
            if (!owner || owner == item) CollectIndependent(component, items);
        }
    }
    // Comes after the components because WriteItem, too, writes an item's own data after them.
    if (descriptor->ExtraBinaryIsIndependent()) items.push_back(item);
}

}  // namespace

SceneStream::PreparedBlocks SceneStream::PrepareExtraBlocks(const t3d::Item* item)
{
    std::vector<const t3d::Item*> items;
    CollectIndependent(item, items);
    std::vector<PreparedBlock> blocks(items.size());
    // The vector has its full size beforehand and each task touches only its own element, so the
    // tasks need no lock.
    tutil::RunOnWorkers(items.size(), tutil::WorkerCount(items.size()), [&](size_t i) {
        const tclass::ClassDress* descriptor = items[i]->GetClassInfo()->dress;
        blocks[i].written = descriptor->WriteExtraBinary(items[i], blocks[i].bytes, blocks[i].report);
    });
    PreparedBlocks prepared;
    for (size_t i = 0; i < items.size(); ++i) prepared.emplace(items[i], std::move(blocks[i]));
    return prepared;
}

bool SceneStream::Write(const te3d::Scene& scene, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    tclass::BinarySchemaTable table;
    tutil::ByteBuffer::WriteU32(bytes, magic);
    tutil::ByteBuffer::WriteU16(bytes, formatVersion);
    tutil::ByteBuffer::WriteString(bytes, "3.0.18");
    // Ten words of 4 bytes and the flags byte make the 41 bytes the reader skips after the text's
    // zero byte. With the six-character text the records begin at 6 + 7 + 41 = 54.
    for (int i = 0; i < 10; ++i) tutil::ByteBuffer::WriteU32(bytes, 0);
    tutil::ByteBuffer::WriteU8(bytes, 1);
    std::string failure;
    const PreparedBlocks prepared = PrepareExtraBlocks(&scene);
    if (WriteItem(bytes, table, &scene, failure, &prepared)) return true;

    // A stream missing an item would read back as a different scene: none is handed on.
    bytes.clear();
    MessageLog::GlobalMutex().Lock();
    MessageLog::Global().Add(2, "The scene \"" + scene.GetName() + "\" could not be stored: " + failure, 0);
    MessageLog::GlobalMutex().Unlock();
    return false;
}

bool SceneStream::WriteItem(std::vector<uint8_t>& bytes, tclass::BinarySchemaTable& table, const t3d::Item* item,
                            std::string& failure, const PreparedBlocks* prepared)
{
    const tclass::ClassDress* descriptor = WrittenClass(item);
    // A skipped item is no failure, so its siblings are still written.
    if (!descriptor) return true;
    tclass::BinarySchemaIndex(*descriptor, bytes, table);

    if (const size_t count = item->ComponentCount(); count > 0) {
        tutil::ByteBuffer::WriteU8(bytes, kComponentsBegin);
        for (size_t i = 0; i < count; ++i) {
            const t3d::Item* component = item->Component(i);
            if (!component) continue;
            const t3d::ItemX* owner = component->GetOwner();
            if (owner && owner != item) {
                // The far end of a slot link, owned by another item.
                if (owner->IsSaved() && item->IsSaved()) {
                    // Only the target's GUID is stored, 17 bytes with the tag; the reader looks
                    // the target up once all items are read. If either end isn't saved, the link
                    // leaves no trace.
                    tutil::ByteBuffer::WriteU8(bytes, kLinkTag);
                    const tutil::Guid guid = component->GetGuid();
                    bytes.insert(bytes.end(), guid.bytes.begin(), guid.bytes.end());
                }
            } else if (item->IsSaved()) {
                if (!WriteItem(bytes, table, component, failure, prepared)) return false;
            }
        }
        tutil::ByteBuffer::WriteU8(bytes, kComponentsEnd);
    }

    std::vector<std::string> report;
    // Without prepared blocks this iterator stays unused, as the test of the pointer comes first
    // below.
    const auto found = prepared ? prepared->find(item) : PreparedBlocks::const_iterator();
    if (prepared && found != prepared->end()) {
        if (found->second.written) {
            tclass::WriteBinaryObject(*descriptor, bytes, item, found->second.bytes);
            return true;
        }
        // A block that failed on a worker isn't tried again; its report goes into the message.
        report = found->second.report;
    } else if (tclass::WriteBinaryObject(*descriptor, bytes, item, report)) {
        return true;
    }
    const std::string name = item->GetName();
    failure = "the " + descriptor->name + (name.empty() ? "" : " \"" + name + "\"") + " could not be written";
    if (!report.empty()) failure += " (" + report.back() + ")";
    return false;
}

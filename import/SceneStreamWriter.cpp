// Writing the scene stream.
#include "foundation/ByteBuffer.h"
#include "foundation/Mutex.h"
#include "import/MessageLog.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "tclass/ClassDress.h"

namespace {

constexpr uint8_t kLinkTag = 2;
constexpr uint8_t kComponentsBegin = 5;
constexpr uint8_t kComponentsEnd = 6;

}  // namespace

bool SceneStream::Write(const te3d::Scene& scene, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    tclass::BinarySchemaTable table;
    tutil::ByteBuffer::WriteU32(bytes, magic);
    tutil::ByteBuffer::WriteU16(bytes, formatVersion);
    tutil::ByteBuffer::WriteString(bytes, "3.0.18");
    for (int i = 0; i < 10; ++i) tutil::ByteBuffer::WriteU32(bytes, 0);
    tutil::ByteBuffer::WriteU8(bytes, 1);
    std::string failure;
    if (WriteItem(bytes, table, &scene, failure)) return true;

    // A stream missing an item would read back as a different scene: none is handed on.
    bytes.clear();
    MessageLog::GlobalMutex().Lock();
    MessageLog::Global().Add(2, "The scene \"" + scene.GetName() + "\" could not be stored: " + failure, 0);
    MessageLog::GlobalMutex().Unlock();
    return false;
}

bool SceneStream::WriteItem(std::vector<uint8_t>& bytes, tclass::BinarySchemaTable& table, const t3d::Item* item,
                            std::string& failure)
{
    const tclass::ClassDress* descriptor = item->GetClassInfo()->dress;
    if (!descriptor || (descriptor->flags & tclass::Dress::kindMask) != tclass::Dress::classKind) return true;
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
                    tutil::ByteBuffer::WriteU8(bytes, kLinkTag);
                    const tutil::Guid guid = component->GetGuid();
                    bytes.insert(bytes.end(), guid.bytes.begin(), guid.bytes.end());
                }
            } else if (item->IsSaved()) {
                if (!WriteItem(bytes, table, component, failure)) return false;
            }
        }
        tutil::ByteBuffer::WriteU8(bytes, kComponentsEnd);
    }

    std::vector<std::string> report;
    if (tclass::WriteBinaryObject(*descriptor, bytes, item, report)) return true;
    const std::string name = item->GetName();
    failure = "the " + descriptor->name + (name.empty() ? "" : " \"" + name + "\"") + " could not be written";
    if (!report.empty()) failure += " (" + report.back() + ")";
    return false;
}

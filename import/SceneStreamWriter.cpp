// Writing the scene stream.
#include "foundation/ByteBuffer.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "tclass/ClassDress.h"

namespace {

constexpr uint8_t kLinkTag = 2;
constexpr uint8_t kComponentsBegin = 5;
constexpr uint8_t kComponentsEnd = 6;

}  // namespace

void SceneStream::Write(const te3d::Scene& scene, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    tclass::BinarySchemaTable table;
    tutil::ByteBuffer::WriteU32(bytes, magic);
    tutil::ByteBuffer::WriteU16(bytes, formatVersion);
    tutil::ByteBuffer::WriteString(bytes, "3.0.18");
    for (int i = 0; i < 10; ++i) tutil::ByteBuffer::WriteU32(bytes, 0);
    tutil::ByteBuffer::WriteU8(bytes, 1);
    WriteItem(bytes, table, &scene);
}

void SceneStream::WriteItem(std::vector<uint8_t>& bytes, tclass::BinarySchemaTable& table, const t3d::Item* item)
{
    const tclass::ClassDress* descriptor = item->GetClassInfo()->dress;
    if (!descriptor || (descriptor->flags & tclass::Dress::kindMask) != tclass::Dress::classKind) return;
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
                WriteItem(bytes, table, component);
            }
        }
        tutil::ByteBuffer::WriteU8(bytes, kComponentsEnd);
    }

    std::vector<std::string> report;
    tclass::WriteBinaryObject(*descriptor, bytes, item, report);
}

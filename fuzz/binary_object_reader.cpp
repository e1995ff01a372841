// Fuzz target of the binary object reader. The first byte picks the class subtree and
// whether the records are read as whole objects or one by one as a framing stream
// reads them; the rest is the stream. Every object read must write and read back.
#include <cstdlib>
#include <memory>

#include "tclass/BinaryReader.h"
#include "tclass/BinaryWriter.h"
#include "tests/tclass/TestClasses.h"

using namespace tclass;

namespace {

void WritesAndReadsBack(const Class& object, ClassInfo* root)
{
    std::vector<uint8_t> bytes;
    BinarySchemaTable table;
    std::vector<std::string> report;
    const ClassDress& dress = *object.GetClassInfo()->dress;
    BinarySchemaIndex(dress, bytes, table);
    WriteBinaryObject(dress, bytes, &object, report);
    BinaryReader reader(bytes.data(), bytes.size());
    std::unique_ptr<Class> again;
    if (reader.ReadObject(root, again) != BinaryReadResult::ok || !reader.AtEnd()) std::abort();
}

void ReadObjects(BinaryReader& reader, ClassInfo* root)
{
    while (!reader.AtEnd()) {
        std::unique_ptr<Class> object;
        if (reader.ReadObject(root, object) != BinaryReadResult::ok) return;
        WritesAndReadsBack(*object, root);
    }
}

// Records one at a time, as the scene stream applies them.
void ReadRecords(BinaryReader& reader, ClassInfo* root)
{
    std::unique_ptr<Class> current;
    const BinarySchemaEntry* entry = nullptr;
    BinaryReadResult result = BinaryReadResult::ok;
    while (!reader.AtEnd() && result == BinaryReadResult::ok) {
        switch (*reader.pos++) {
        case schemaTag:
            // A schema record may replace the entry in use.
            entry = nullptr;
            current.reset();
            result = reader.ReadSchema();
            break;
        case objectTag: {
            result = reader.ReadObjectRecord(entry);
            ClassInfo* record = entry ? ClassInfo::FindByName(root, entry->name) : nullptr;
            current.reset(record && record->factory ? record->factory() : nullptr);
            break;
        }
        case membersTag:
            if (entry) result = reader.ReadMembers(*entry, current.get());
            break;
        case extraTag:
            if (entry) result = reader.ReadExtra(*entry, current.get());
            break;
        default: break;
        }
    }
    if (current) WritesAndReadsBack(*current, root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tsltest::RegisterTestClasses();
    if (size < 1) return 0;
    ClassInfo* roots[] = {&tsltest::Sample::StaticClassInfo(), &tsltest::Small::StaticClassInfo(),
                          &tsltest::Blob::StaticClassInfo(), &tsltest::Shape::StaticClassInfo()};
    ClassInfo* root = roots[data[0] & 3];
    BinaryReader reader(data + 1, size - 1);
    if (data[0] & 4)
        ReadRecords(reader, root);
    else
        ReadObjects(reader, root);
    return 0;
}

// Seeds of the binary object reader: objects of the test classes written by the binary
// writer, one or several to a stream, behind the options byte that picks the class
// subtree (Sample, Small, Blob, Shape) and whether the records are read one by one.
#include <string>
#include <vector>

#include "fuzz/seeds/SeedFiles.h"
#include "tclass/BinaryWriter.h"
#include "tests/tclass/TestClasses.h"

namespace {

std::vector<uint8_t> Stream(uint8_t root, const std::vector<const tclass::Class*>& objects)
{
    std::vector<uint8_t> bytes{root};
    tclass::BinarySchemaTable table;
    std::vector<std::string> report;
    for (const tclass::Class* object : objects) {
        const tclass::ClassDress& dress = *object->GetClassInfo()->dress;
        tclass::BinarySchemaIndex(dress, bytes, table);
        tclass::WriteBinaryObject(dress, bytes, object, report);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    tsltest::RegisterTestClasses();
    constexpr uint8_t kSample = 0, kSmall = 1, kBlob = 2, kShape = 3, kRecords = 4;

    tsltest::Sample plain, changed;
    changed.numbers = {};
    changed.paths = {"one", "", "three,with\"quote"};
    changed.modeList = {1, 2, 0, 1};
    changed.part.inner = std::make_unique<tsltest::Part>();
    tsltest::Small small;
    small.mode = 2;
    small.size[1] = 4.5f;
    small.label = "small";
    small.ids = {1, 2, 3};
    tsltest::Blob blob;
    blob.tag = 7;
    blob.payload = "ok, the extra block";
    tsltest::Box box;
    box.serial = 3;
    box.size[0] = 2;
    tsltest::Ball ball;
    tsltest::SubMesh subMesh;

    const std::vector<std::pair<std::string, std::vector<uint8_t>>> streams = {
        {"sample", Stream(kSample, {&plain})},
        {"sample-changed", Stream(kSample, {&changed})},
        {"samples-as-records", Stream(kSample | kRecords, {&plain, &changed})},
        {"small", Stream(kSmall, {&small, &small})},
        {"small-as-records", Stream(kSmall | kRecords, {&small})},
        {"blob", Stream(kBlob, {&blob})},
        {"blob-as-records", Stream(kBlob | kRecords, {&blob})},
        {"shapes", Stream(kShape, {&box, &ball, &subMesh})},
        {"shapes-as-records", Stream(kShape | kRecords, {&box, &subMesh})},
    };
    for (const auto& [name, bytes] : streams) tslfuzz::WriteSeed(folder, name, bytes);
    return 0;
}

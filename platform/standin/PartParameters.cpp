// Reading a part's parameters, and a saved part joining the project's library parts.
#include "platform/standin/PartParameters.h"

#include <cstring>
#include <type_traits>

#include "platform/standin/HostProject.h"

namespace host {

// Takes the sizes and parameter records out of a saved part's container and enters the part in the
// project's library list. Registration relies on the reading step but tolerates its failure: the
// part is then listed without sizes or records from the file. The byte layout must match what
// LibPartBuilder::BuildParamSection writes.
bool ReadParameters(const LibraryPartFile& file, PartParameters& parameters)
{
    // The records are filled by memcpy, which is valid only for trivially copyable types.
    static_assert(std::is_trivially_copyable_v<API_AddParType>);
    const LibraryPartSection* section = file.Find(HostCode("PARD"), 0);
    if (section == nullptr) return false;
    const std::vector<uint8_t>& bytes = section->data;
    int32_t count = 0;
    constexpr size_t kHead = 2 * sizeof(double) + sizeof(int32_t);
    if (bytes.size() < kHead) return false;
    std::memcpy(&parameters.a, bytes.data(), sizeof(double));
    std::memcpy(&parameters.b, bytes.data() + sizeof(double), sizeof(double));
    std::memcpy(&count, bytes.data() + 2 * sizeof(double), sizeof count);
    // The negative test must come before the cast to size_t. Dividing the remaining bytes avoids
    // overflow; bytes beyond the counted records are ignored. A false result may leave a and b
    // already changed.
    if (count < 0 || (bytes.size() - kHead) / sizeof(API_AddParType) < static_cast<size_t>(count)) return false;
    parameters.records.resize(static_cast<size_t>(count));
    if (count > 0) std::memcpy(parameters.records.data(), bytes.data() + kHead, count * sizeof(API_AddParType));
    return true;
}

int32_t RegisterSavedPart(const std::string& name, const std::string& path, const LibraryPartFile& file)
{
    HostLibraryPart part;
    part.documentName = name;
    part.fileName = name + ".tlp";
    part.path = path;
    PartParameters parameters;
    if (ReadParameters(file, parameters)) {
        part.a = parameters.a;
        part.b = parameters.b;
        part.parameters = std::move(parameters.records);
    }
    std::vector<HostLibraryPart>& parts = HostProject::Get().libraryParts;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Entries are matched by path, not by name. A part saved again takes over its old slot, so
        // its index stays the same.
        if (parts[i].path != path) continue;
        parts[i] = std::move(part);
        // Indexes are 1-based: the entry in slot 0 is returned as 1.
        return static_cast<int32_t>(i) + 1;
    }
    parts.push_back(std::move(part));
    return static_cast<int32_t>(parts.size());
}

}  // namespace host

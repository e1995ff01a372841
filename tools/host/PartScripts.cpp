// Reading the scripts and parameters of a part file.
#include "tools/host/PartScripts.h"

#include <cstring>
#include <type_traits>

#include "platform/host/AddOnInterface.h"

namespace tessaline_host {

namespace {

std::string SectionText(const host::LibraryPartFile& file, uint32_t type)
{
    const host::LibraryPartSection* section = file.Find(type, 0);
    if (section == nullptr) return {};
    return std::string(section->data.begin(), section->data.end());
}

}  // namespace

PartScripts ReadScripts(const host::LibraryPartFile& file)
{
    return {SectionText(file, HostCode("VLSC")), SectionText(file, HostCode("2DSC")),
            SectionText(file, HostCode("3DSC"))};
}

bool ReadParameters(const host::LibraryPartFile& file, PartParameters& parameters)
{
    static_assert(std::is_trivially_copyable_v<API_AddParType>);
    const host::LibraryPartSection* section = file.Find(HostCode("PARD"), 0);
    if (section == nullptr) return false;
    const std::vector<uint8_t>& bytes = section->data;
    int32_t count = 0;
    constexpr size_t kHead = 2 * sizeof(double) + sizeof(int32_t);
    if (bytes.size() < kHead) return false;
    std::memcpy(&parameters.a, bytes.data(), sizeof(double));
    std::memcpy(&parameters.b, bytes.data() + sizeof(double), sizeof(double));
    std::memcpy(&count, bytes.data() + 2 * sizeof(double), sizeof count);
    if (count < 0 || (bytes.size() - kHead) / sizeof(API_AddParType) < static_cast<size_t>(count)) return false;
    parameters.records.resize(static_cast<size_t>(count));
    if (count > 0) std::memcpy(parameters.records.data(), bytes.data() + kHead, count * sizeof(API_AddParType));
    return true;
}

}  // namespace tessaline_host

// Reading the scripts and parameters of a part file.
#include "tools/host/PartScripts.h"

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

}  // namespace tessaline_host

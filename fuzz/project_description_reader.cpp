// Fuzz target of the project description reader: any text is read or refused whole,
// without reading out of bounds, and what is read keeps its tables consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/standin/ProjectDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    host::HostProject project;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!host::ReadProjectDescription(text, project, &error)) {
        if (!project.elements.empty() || error.empty()) std::abort();
        return 0;
    }
    for (const host::HostElement& element : project.elements) {
        if (element.record.libInd < 0 || static_cast<size_t>(element.record.libInd) > project.libraryParts.size())
            std::abort();
        for (const host::HostBody& body : element.bodies) {
            if (body.iMaterial < 0 || static_cast<size_t>(body.iMaterial) > project.materials3D.size()) std::abort();
            for (const int32_t pedg : body.pedges)
                if (pedg == 0 || static_cast<size_t>(std::abs(pedg)) > body.edges.size()) std::abort();
        }
    }
    for (const API_Guid& guid : project.selection)
        if (!project.FindElement(guid)) std::abort();
    return 0;
}

// The input of obj_material_check: the first byte holds the check's four switches (bits 0
// to 3: as written, beside the file, beside the file by name, skip when a same-named
// library exists) and where the material library goes (bits 4 and 5, a MtlPlace); the
// rest is the OBJ file up to the first kMtlMarker and the material library after it.
#pragma once

#include <cstdint>
#include <string_view>

namespace tslfuzz {

enum class MtlPlace : uint8_t {
    none,       // no material library is written
    beside,     // "materials.mtl" beside the OBJ file
    sameNamed,  // "model.mtl", the OBJ file's own name
    subFolder,  // "lib/materials.mtl"
};

inline constexpr std::string_view kMtlMarker = "\n#MTL\n";

inline uint8_t ObjCheckControlByte(bool asWritten, bool besideFile, bool besideFileByName, bool skipSameNamed,
                                   MtlPlace place)
{
    return static_cast<uint8_t>(asWritten | besideFile << 1 | besideFileByName << 2 | skipSameNamed << 3 |
                                static_cast<uint8_t>(place) << 4);
}

}  // namespace tslfuzz

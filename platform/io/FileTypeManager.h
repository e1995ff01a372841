// FTM::FileTypeManager of the host's InputOutput library: file types looked up by MIME
// type. The stand-in knows the image types its pixel maps are read and written as.
#pragma once

#include <cstdint>

namespace FTM {

using TypeID = int32_t;  // 0 and negative values: no type

constexpr TypeID PngType = 1;
constexpr TypeID JpegType = 2;
constexpr TypeID BmpType = 3;
constexpr TypeID TgaType = 4;

class FileTypeManager {
public:
    // The type of that MIME type; -1 when the manager knows none.
    static TypeID SearchForMime(const char* mimeType);
};

}  // namespace FTM

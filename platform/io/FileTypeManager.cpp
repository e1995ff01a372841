// The stand-in's table of MIME types.
#include "platform/io/FileTypeManager.h"

#include <cstring>

namespace FTM {

// Finds the type of a MIME string by an exact, case-sensitive search of a small fixed table; null
// and unlisted strings both give -1.
TypeID FileTypeManager::SearchForMime(const char* mimeType)
{
    static const struct {
        const char* mime;
        TypeID type;
    } known[] = {{"image/png", PngType}, {"image/jpeg", JpegType}, {"image/bmp", BmpType}, {"image/x-tga", TgaType}};
    if (!mimeType) return -1;
    for (const auto& entry : known)
        if (std::strcmp(entry.mime, mimeType) == 0) return entry.type;
    return -1;
}

}  // namespace FTM

// Decoding a part's pictures and writing them as PNG files through the stand-in's GX.
#include "tools/host/PartPictures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gs/MemoryHandles.h"
#include "platform/gs/UniString.h"
#include "platform/gx/GxPixelMap.h"
#include "platform/host/AddOnInterface.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/Location.h"

namespace tessaline_host {

namespace {

// Each of the two fixed picture kinds is looked up in the part, stripped of its MIME head, copied
// into a memory handle, decoded to a pixel map and written out as a PNG. Every outcome adds a
// phrase to the result's text. A failure is also put in its errors and does not keep the other
// kind from being tried, while a lacking section counts as no error.
struct PictureKind {
    const char* name;
    uint32_t type;
    int16_t subIdent;
};

// The image file after the section's MIME type and its zero byte; false when the section
// does not start with an image MIME type.
bool ImageBytes(const std::vector<uint8_t>& data, const uint8_t*& bytes, size_t& size)
{
    // The zero byte must lie within the first 64 bytes, so binary data that happens to begin like
    // a MIME type is not searched to its end.
    constexpr size_t kLongestMime = 64;
    static const char kPrefix[] = "image/";
    const size_t prefix = sizeof kPrefix - 1;
    // The size is compared first, so memcmp never reads past the end of a short or empty section.
    if (data.size() < prefix || std::memcmp(data.data(), kPrefix, prefix) != 0) return false;
    const size_t limit = std::min(data.size(), kLongestMime);
    const void* end = std::memchr(data.data(), 0, limit);
    if (end == nullptr) return false;
    // Counts the zero byte too: "image/png" is 9 characters, so head is 10 and the image file
    // starts at byte 10.
    const size_t head = static_cast<size_t>(static_cast<const uint8_t*>(end) - data.data()) + 1;
    bytes = data.data() + head;
    size = data.size() - head;
    return true;
}

}  // namespace

PartPicturesResult WritePartPictures(const host::LibraryPartFile& file, const std::string& base)
{
    static const PictureKind kinds[] = {{"preview", HostCode("GIFF"), 0}, {"floor", HostCode("GDLP"), 1}};
    PartPicturesResult result;
    for (const PictureKind& kind : kinds) {
        // The text is empty only before the first kind, which makes "; " open the list and ", "
        // separate what follows.
        result.text += result.text.empty() ? "; " : ", ";
        const host::LibraryPartSection* section = file.Find(kind.type, kind.subIdent);
        if (section == nullptr) {
            result.text += std::string("no ") + kind.name + " picture";
            continue;
        }
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        GSPixMapHandle pixMap = nullptr;
        if (!ImageBytes(section->data, bytes, size)) {
            result.errors.push_back(std::string(kind.name) + " picture: its section does not start with an image type");
        } else if (size == 0 || size > static_cast<size_t>(GX::MaxImageFileBytes)) {
            result.errors.push_back(std::string(kind.name) + " picture: its image file is empty or too large");
        } else {
            GSHandle handle = BMAllocateHandle(static_cast<int32_t>(size), 0, 0);
            if (handle) {
                std::memcpy(*handle, bytes, size);
                pixMap = GX::Image(handle, FTM::PngType).ToGSPixMapHandle();
                BMKillHandle(&handle);
            }
            // A handle that could not be allocated also ends here, with the same message as a
            // failed decode.
            if (pixMap == nullptr) result.errors.push_back(std::string(kind.name) + " picture: it does not decode");
        }
        if (pixMap == nullptr) {
            result.text += std::string("unreadable ") + kind.name + " picture";
            continue;
        }
        const std::string path = base + "." + kind.name + ".png";
        if (GX::ImageBase::WriteFile(IO::Location(GS::UniString::FromUtf8(path)), FTM::PngType, pixMap, nullptr) !=
            NoError) {
            // The loop goes on after a failed write: the picture did decode, so its size is still
            // reported below.
            result.errors.push_back(std::string(kind.name) + " picture: " + path + " cannot be written");
            result.written = false;
        }
        result.text += std::string(kind.name) + " " + std::to_string(GXGetGSPixMapWidth(pixMap)) + "×" +
                       std::to_string(GXGetGSPixMapHeight(pixMap)) + " picture";
        // Reached only with a pixel map in hand, as the branches that continue early have none to
        // delete.
        GXDeleteGSPixMap(pixMap);
    }
    return result;
}

}  // namespace tessaline_host

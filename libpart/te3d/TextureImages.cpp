// Texture images through the host's image library and the add-on's TGA reader.
#include "libpart/te3d/TextureImages.h"

#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "foundation/Files.h"
#include "foundation/Folders.h"
#include "foundation/Paths.h"
#include "foundation/TextTransforms.h"
#include "libpart/te3d/Texture.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/host/ModelInterface.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/IOFile.h"
#include "t3d/EmbeddedImage.h"
#include "t3d/TgaImage.h"

namespace te3d {

namespace {

// A TGA file read through the host's file objects and decoded by the add-on's reader.
// The reader sizes its pixels from the header, so a header that claims more than the
// host's decoder would accept is refused before it runs.
bool LoadTga(t3d::Image& image, const std::string& path)
{
    IO::File file(achost::LocationFromPath(path));
    uint64_t length = 0;
    // A TGA header takes 18 bytes, so this minimum also covers the size fields read from bytes 12
    // to 15 below.
    if (file.Open(IO::File::ReadMode) != NoError || file.GetDataLength(&length) != NoError || length < 18 ||
        length > static_cast<uint64_t>(GX::MaxImageFileBytes))
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    uint32_t read = 0;
    if (file.ReadBin(reinterpret_cast<char*>(bytes.data()), static_cast<uint32_t>(length), &read) != NoError ||
        read != length)
        return false;
    // Width and height are 16-bit values with the low byte first: bytes 0 and 2 give 512. Holding
    // them in 64 bits keeps their product from overflowing in the check.
    const int64_t width = bytes[12] | bytes[13] << 8, height = bytes[14] | bytes[15] << 8;
    if (width > GX::MaxImageSide || height > GX::MaxImageSide || width * height > GX::MaxImagePixels) return false;
    t3d::TgaImage tga;
    if (tga.Decode(bytes.data(), bytes.size()) != t3d::TgaStatus::Ok) return false;
    // The reader gives B, G, R, A words; a grey file repeats its byte in all four.
    const bool grey = tga.bytesPerPixel == 1;
    const size_t count = static_cast<size_t>(tga.width) * static_cast<size_t>(tga.height);
    image.width = static_cast<uint32_t>(tga.width);
    image.height = static_cast<uint32_t>(tga.height);
    image.channels = grey ? 1 : 4;
    image.sampleBits = 8;
    image.pixels.resize(count * image.channels);
    // The source advances four bytes per pixel even for grey, while a grey target takes one byte
    // per pixel. Rows keep the order in which the reader delivers them.
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* from = tga.pixels.data() + i * 4;
        if (grey) {
            image.pixels[i] = from[0];
            continue;
        }
        uint8_t* to = image.pixels.data() + i * 4;
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = from[3];
    }
    return true;
}

}  // namespace

// Picks one source for the picture: embedded data, the add-on's TGA reader or the host. A library
// path goes to the host even if the texture has embedded data or the file is a TGA. There is no
// result to test, so callers look at whether the pixels are empty.
void LoadImageFile(Texture& texture, bool force)
{
    if (!force && texture.imageLoaded) return;
    if (!texture.image) texture.image = std::make_unique<t3d::Image>();
    t3d::Image& image = *texture.image;
    image.Free();
    // Set before the outcome is known, so a missing or broken file is not read again at each call.
    // Another attempt needs `force` or a cleared flag.
    texture.imageLoaded = true;
    const std::string path = texture.path.empty() ? std::string() : texture.path[0];
    const bool library = !texture.pathSource.empty() && texture.pathSource[0] != 0;
    if (!library && texture.embedded) {
        const t3d::EmbeddedImage& embedded = *texture.embedded;
        // Embedded file bytes come first and still need decoding; the texels are ready pixels and
        // are simply copied.
        if (!embedded.fileBytes.empty()) {
            DecodeImageBytes(image, embedded.fileBytes.data(), embedded.fileBytes.size());
        } else {
            image = embedded.texels;
        }
        return;
    }
    // The extension is compared in upper case, so "tga" and "Tga" reach this reader as well.
    if (!library && tutil::ToUpper(tutil::FileExtension(path)) == "TGA") {
        LoadTga(image, path);
        return;
    }
    LoadFileViaHost(image, path, library);
}

bool LoadFileViaHost(t3d::Image& image, const std::string& path, bool library)
{
    image.Free();
    IO::Location location;
    if (library) {
        location = achost::LocationFromPath(achost::LibraryPartFilePath(achost::ToUniString(path), true));
    } else {
        location = achost::LocationFromPath(path);
        // Opening the file first turns a missing or unreadable one into a plain failure before any
        // decoding. The file object ends with this block, ahead of the decoder's own access.
        // Library locations skip this test.
        IO::File file(location);
        if (file.GetStatus() != NoError || file.Open(IO::File::ReadMode) != NoError) return false;
    }
    // Only what decodes as an image is taken: the host refuses anything else, and
    // pictures too large to be sensible, before they reach memory.
    const GX::Image decoded(location);
    GSPixMapHandle pixMap = decoded.ToGSPixMapHandle();
    // ReadPixMap copies the pixels into `image`, so the pixmap can be deleted right after, whether
    // or not the copy succeeded.
    const bool ok = ReadPixMap(image, pixMap);
    GXDeleteGSPixMap(pixMap);
    return ok;
}

bool IsImageFile(const std::string& path)
{
    // The whole picture is decoded and thrown away, so the content decides and not the extension.
    // A TGA file is judged by the host's decoder here, not by LoadTga.
    t3d::Image image;
    return LoadFileViaHost(image, path, false);
}

bool DecodeImageBytes(t3d::Image& image, const uint8_t* bytes, size_t size)
{
    // Emptied ahead of the checks, so each failure leaves an empty image. `bytes` must therefore
    // not point into this image's own pixels.
    image.Free();
    if (bytes == nullptr || size == 0 || size > static_cast<size_t>(GX::MaxImageFileBytes)) return false;
    GSHandle data = BMAllocateHandle(static_cast<int32_t>(size), 0, 0);
    if (!data) return false;
    std::copy(bytes, bytes + size, *data);
    bool ok = false;
    {
        // The inner block ends the life of `decoded` before the handle holding its bytes is freed
        // below.
        const GX::Image decoded(data, 0);
        GSPixMapHandle pixMap = decoded.ToGSPixMapHandle();
        ok = ReadPixMap(image, pixMap);
        GXDeleteGSPixMap(pixMap);
    }
    BMKillHandle(&data);
    return ok;
}

bool WriteEmbeddedImage(const t3d::EmbeddedImage& embedded, const IO::Location& location)
{
    // Only bare texels are encoded as PNG. Embedded file bytes are written unchanged and so keep
    // their own format, whatever extension the location has.
    if (embedded.fileBytes.empty()) return WritePng(embedded.texels, location);
    if (location.IsEmpty()) return false;
    const std::string_view bytes(reinterpret_cast<const char*>(embedded.fileBytes.data()), embedded.fileBytes.size());
    return tutil::WriteFileAtomically(location.ToPath().ToUtf8(), bytes);
}

// Copies a host pixmap into tightly packed rows, bottom row first, with colour as R, G, B, A.
// ToPixMap does the reverse, so the two must change together.
bool ReadPixMap(t3d::Image& image, GSPixMapHandle pixMap)
{
    image.Free();
    if (!pixMap) return false;
    const int32_t width = GXGetGSPixMapWidth(pixMap), height = GXGetGSPixMapHeight(pixMap);
    const int32_t type = GXGetGSPixMapPixelType(pixMap);
    const int32_t rowBytes = GXGetGSPixMapRowBytes(pixMap);
    const uint8_t* base = GXGetGSPixMapBaseAddr(pixMap);
    if (width <= 0 || height <= 0 || !base) return image.Free();
    const bool argb = type == GXPixelType_ARGB32;
    if (!argb && type != GXPixelType_Grey8) return image.Free();
    const uint8_t channels = argb ? 4 : 1;
    // Host rows may be padded and longer than their pixels, but a shorter row would make the copy
    // read past its end.
    if (rowBytes < width * channels) return image.Free();
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.channels = channels;
    image.sampleBits = 8;
    image.pixels.resize(static_cast<size_t>(width) * height * channels);
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* from = base + static_cast<size_t>(row) * rowBytes;
        // Flips the rows: with height 3, host row 0 lands in row 2 and row 2 in row 0. The source
        // steps by rowBytes, the target by the bare pixel width.
        uint8_t* to = image.pixels.data() + static_cast<size_t>(height - 1 - row) * width * channels;
        if (!argb) {
            std::copy(from, from + width, to);
            continue;
        }
        for (int32_t x = 0; x < width; ++x, from += 4, to += 4) {
            // The host keeps alpha in the first byte, the image in the last.
            to[0] = from[1];
            to[1] = from[2];
            to[2] = from[3];
            to[3] = from[0];
        }
    }
    return true;
}

bool LoadHostPicture(t3d::Image& image, int32_t libInd)
{
    image.Free();
    API_LibPartSection section;
    section.sectType = HostCode("GIFF");
    section.subIdent = 0;
    GSHandle data = nullptr;
    bool ok = false;
    if (ACAPI_LibPart_GetSection(libInd, &section, &data) == NoError && data) {
        // The section holds a MIME type text, a zero byte and the file's bytes.
        const int32_t size = BMGetHandleSize(data);
        // Finds the zero byte that ends the type text. For "image/png" it stands at index 9, so
        // the picture starts at index 10 and takes size − 10 bytes.
        int32_t start = 0;
        while (start < size && (*data)[start] != 0) ++start;
        // False both when no zero byte was found, as `start` then equals `size`, and when nothing
        // follows it.
        if (start + 1 < size) {
            GSHandle picture = BMAllocateHandle(size - start - 1, 0, 0);
            if (picture) {
                std::copy(*data + start + 1, *data + size, *picture);
                // Declared inside this block so that it is gone before `picture` is freed.
                const GX::Image decoded(picture, 0);
                GSPixMapHandle pixMap = decoded.ToGSPixMapHandle();
                ok = ReadPixMap(image, pixMap);
                GXDeleteGSPixMap(pixMap);
            }
            BMKillHandle(&picture);
        }
    }
    BMKillHandle(&data);
    return ok;
}

// Builds a host pixmap that the caller must delete with GXDeleteGSPixMap. Null means an empty
// picture, a channel count other than 1 or 4, too few pixels for the stated size, or a failed
// allocation.
GSPixMapHandle ToPixMap(const t3d::Image& image)
{
    if (image.pixels.empty() || image.width == 0 || image.height == 0) return nullptr;
    if ((image.channels != 4 && image.channels != 1) ||
        image.pixels.size() < size_t{image.width} * image.height * image.channels)
        return nullptr;
    const bool argb = image.channels == 4;
    GSPixMapHandle pixMap = GXCreateGSPixMap(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height),
                                             argb ? GXPixelType_ARGB32 : GXPixelType_Grey8, 72, 0);
    if (!pixMap) return nullptr;
    // The row length is asked from the host, since its rows may be longer than width × channels.
    const int32_t rowBytes = GXGetGSPixMapRowBytes(pixMap);
    uint8_t* base = GXGetGSPixMapBaseAddr(pixMap);
    for (uint32_t row = 0; row < image.height; ++row) {
        // Reads from the last image row upwards, as the image holds its bottom row first and the
        // pixmap its top row.
        const uint8_t* from = image.pixels.data() + size_t{image.height - 1 - row} * image.width * image.channels;
        uint8_t* to = base + size_t{row} * rowBytes;
        if (!argb) {
            std::copy(from, from + image.width, to);
            continue;
        }
        for (uint32_t x = 0; x < image.width; ++x, from += 4, to += 4) {
            to[0] = from[3];
            to[1] = from[0];
            to[2] = from[1];
            to[3] = from[2];
        }
    }
    return pixMap;
}

std::unique_ptr<GX::Image> GsPixMapToImage(const t3d::Image& image)
{
    GSPixMapHandle pixMap = ToPixMap(image);
    // An empty image stands for failure, so callers such as IconFromPicture can dereference the
    // result without a null test.
    if (!pixMap) return std::make_unique<GX::Image>();
    auto result = std::make_unique<GX::Image>(pixMap);
    GXDeleteGSPixMap(pixMap);
    return result;
}

bool WritePng(const t3d::Image& image, const IO::Location& location)
{
    GSPixMapHandle pixMap = ToPixMap(image);
    if (!pixMap) return false;
    FTM::TypeID type = FTM::FileTypeManager::SearchForMime("image/png");
    // A negative result means no PNG type was found; type 0 is then passed to the writer.
    if (type < 0) type = 0;
    const GSErrCode result = GX::ImageBase::WriteFile(location, type, pixMap, nullptr);
    // Deleted before the result is examined, so a failed write releases the pixmap too.
    GXDeleteGSPixMap(pixMap);
    return result == NoError;
}

bool WriteImagePng(const t3d::Image& image, const std::string& path)
{
    if (path.empty()) return false;
    const std::string folder = tutil::ParentFolder(path, 1);
    // A path without a folder part skips the creation; a folder that cannot be made ends the call
    // before anything is written.
    if (!folder.empty() && !tutil::CreateFolderPath(folder)) return false;
    return WritePng(image, achost::LocationFromPath(path));
}

}  // namespace te3d

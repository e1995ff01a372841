// The part's pictures: the floor picture with the 2D drawing, and the preview picture,
// each through the one temporary PNG file.
#include <algorithm>

#include "Src/achost/HostFiles.h"
#include "Src/achost/HostText.h"
#include "foundation/Files.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"
#include "libpart/FloorView.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/host/LibPartInterface.h"

std::string GetTempFolder() { return tutil::JoinPath(tutil::GetDataFolder(), "temp"); }

namespace {

// The rendered pictures keep their rows bottom first, as the host's pixel maps hold them;
// a picture file holds them top first.
t3d::Image TopRowFirst(const t3d::Image& rendered)
{
    t3d::Image image = rendered;
    const size_t row = size_t{image.width} * image.channels;
    if (row == 0 || image.pixels.size() < row * image.height) return image;
    for (uint32_t top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(top * row),
                         image.pixels.begin() + static_cast<ptrdiff_t>((top + 1) * row),
                         image.pixels.begin() + static_cast<ptrdiff_t>(bottom * row));
    return image;
}

// The rendered picture as a section of the part; its size, 0 when none was added.
uint32_t AddPicture(const t3d::Image& rendered, uint32_t type, int16_t subIdent)
{
    const std::string path = tutil::JoinPath(GetTempFolder(), "103141thumbnail.png");
    if (!te3d::WriteImagePng(TopRowFirst(rendered), path)) return 0;
    const int32_t size = achost::AddPictureSection(achost::LocationFromPath(path), "png", type, subIdent);
    tutil::RemoveFile(path);
    return size > 0 ? static_cast<uint32_t>(size) : 0;
}

}  // namespace

// The floor picture as the installed floor view renders it from above.
uint32_t LibraryPartWriter::Write2DDrawing(te3d::Scene& scene)
{
    tegl::FloorContour contour;
    const t3d::Image& floor = lib::RenderFloorView(scene, contour);
    if (ACAPI_LibPart_SetUpSect_2DDrawHdl() != NoError) return 0;
    uint32_t size = 0;
    if (!floor.pixels.empty()) size += AddPicture(floor, HostCode("GDLP"), 1);
    GSHandle drawing = nullptr;
    if (ACAPI_LibPart_GetSect_2DDrawHdl(&drawing) == NoError && drawing) {
        API_LibPartSectionHeader header;
        header.sectType = HostCode("2DDR");
        if (ACAPI_LibPart_AddSectionHandle(&header, drawing, nullptr) == NoError)
            size += static_cast<uint32_t>(BMGetHandleSize(drawing));
        BMKillHandle(&drawing);
    }
    return size;
}

uint32_t LibraryPartWriter::WritePreviewPicture(const t3d::Image& snapshot)
{
    if (snapshot.pixels.empty()) return 0;
    return AddPicture(snapshot, HostCode("GIFF"), 0);
}

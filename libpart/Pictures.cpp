// The part's pictures: the floor picture with the 2D drawing, and the preview picture,
// each through the one temporary PNG file.
#include <algorithm>
#include <string>

#include "Src/achost/HostFiles.h"
#include "Src/achost/HostText.h"
#include "foundation/ErrorLog.h"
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

// The contour's segments as line elements of the part's 2D drawing; segments of pen 0 draw
// nothing. An element the host refuses is left out and the others go on.
void AddContourLines(const tegl::FloorContour& contour)
{
    const size_t segments = std::min(contour.pens.size(), contour.points.size() / 2);
    size_t refused = 0;
    for (size_t k = 0; k < segments; ++k) {
        const int16_t pen = contour.pens[k];
        if (pen == 0) continue;
        API_ElementRecord line;
        line.Set(API_ElementRecord::kTypeAt, API_LineID);
        if (ACAPI_Element_GetDefaults(&line) != NoError) {
            ++refused;
            continue;
        }
        line.Set(API_ElementRecord::kPenAt, pen);
        line.Set(API_ElementRecord::kColourPenAt, pen);
        line.Set(API_ElementRecord::kLineTypeAt, int32_t{1});
        const tvect::V2<float>& begin = contour.points[2 * k];
        const tvect::V2<float>& end = contour.points[2 * k + 1];
        line.Set(API_ElementRecord::kBeginAt, static_cast<double>(begin.x));
        line.Set(API_ElementRecord::kBeginAt + 8, static_cast<double>(begin.y));
        line.Set(API_ElementRecord::kEndAt, static_cast<double>(end.x));
        line.Set(API_ElementRecord::kEndAt + 8, static_cast<double>(end.y));
        if (ACAPI_Element_Create(&line) != NoError) ++refused;
    }
    if (refused == 0) return;
    const std::string what = "the host refused " + std::to_string(refused) + " of the contour's line elements";
    tutil::LogError("LibraryPartWriter::Write2DDrawing", what.c_str());
}

}  // namespace

// The floor picture as the installed floor view renders it from above, and its contour as
// the 2D drawing's lines.
uint32_t LibraryPartWriter::Write2DDrawing(te3d::Scene& scene)
{
    tegl::FloorContour contour;
    const t3d::Image& floor = lib::RenderFloorView(scene, contour);
    if (ACAPI_LibPart_SetUpSect_2DDrawHdl() != NoError) return 0;
    uint32_t size = 0;
    if (!floor.pixels.empty()) size += AddPicture(floor, HostCode("GDLP"), 1);
    AddContourLines(contour);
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

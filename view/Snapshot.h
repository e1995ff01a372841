// Off-screen pictures of a scene through a 3D view: the preview picture, the browser
// thumbnail, the floor picture with its contour, and the fitted preview of materials.
// The shell fills SnapshotSettings at start (the main device and the sizes of its
// preferences) and the four display modes the pictures are drawn in, from its table.
#pragma once

#include <cstdint>
#include <functional>

#include "t3d/Image.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "vulkan/ViewCamera.h"

namespace tegl {

struct SnapshotSettings {
    TVulkan* device = nullptr;   // temporary views are made on it; none renders nothing
    uint32_t previewSize = 450;  // "thumbnailPreviewSize"
    uint32_t browserSize = 300;  // "thumbnailBrowserSize"
    uint32_t floorSize = 1000;   // "thumbnailFloorSize"
    // Null modes draw with the view's own display mode.
    const ViewDisplayMode* thumbnail = nullptr;       // "Thumbnail (Debug)"
    const ViewDisplayMode* thumbnailFloor = nullptr;  // "Thumbnail Floor (Debug)"
    const ViewDisplayMode* edgeIds = nullptr;         // "EdgeIDs (Debug)"
    const ViewDisplayMode* floorNoContour = nullptr;  // "Floor no Contour (Debug)"
};

SnapshotSettings& Snapshots();

// Picture kinds: 0 preview picture, 1 browser thumbnail, 2 floor picture, 3 the edge-id
// picture the contour is read from.
constexpr int32_t kPicturePreview = 0;
constexpr int32_t kPictureBrowser = 1;
constexpr int32_t kPictureFloor = 2;
constexpr int32_t kPictureEdgeIds = 3;
constexpr uint32_t kEdgeIdPictureSide = 1500;

// The long side and the sample count of a kind; 0 for other kinds.
uint32_t PictureSide(int32_t kind);
uint32_t PictureSamples(int32_t kind);
// The picture of long side `side` for an aspect (width / height).
void PictureSize(uint32_t side, float aspect, uint32_t& width, uint32_t& height);
// Green and blue limited to 254, so that no pixel reads as the pure white of the host's
// transparent colour.
void ClampGreenBlue(t3d::Image& image);
// b x b pixels of the colour.
void FillPicture(t3d::Image& image, uint32_t side, const float colour[4]);

// The perspective camera of the preview picture and thumbnail, and the camera looking
// straight down of the floor picture.
tgl::ViewCamera SnapshotCamera();
tgl::ViewCamera FloorCamera();

// The contour of the edge-id picture the view has just drawn, in plan coordinates. The
// picture is emptied before anything else: its raw ids are never a picture of the part.
void ReadEdgeIdContour(TVView& view, t3d::Image& picture, FloorContour& contour);

// The fitted preview's search: renders at max(first, target), then again at the size
// scaled by target / height until the height is the target, repeats or overshoots. The
// render gives the cropped height, false when it failed. Returns the last size asked for;
// failed is set when a render failed (the search stops there).
uint32_t FitPreviewHeight(uint32_t first, uint32_t target, const std::function<bool(uint32_t, uint32_t&)>& render,
                          bool& failed);

}  // namespace tegl

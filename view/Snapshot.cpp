// Sizes, cameras and pixel rules of the off-screen pictures, and the render of one picture
// through a view into a scene's image.
#include "view/Snapshot.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "libpart/te3d/Scene.h"
#include "platform/dg/DGIcon.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/ViewFramePicture.h"

namespace tegl {

// One record for the process, made at the first call. RenderSnapshotFitted changes the preview
// size in it for the length of its search.
SnapshotSettings& Snapshots()
{
    static SnapshotSettings settings;
    return settings;
}

uint32_t PictureSide(int32_t kind)
{
    switch (kind) {
    case kPicturePreview: return Snapshots().previewSize;
    case kPictureBrowser: return Snapshots().browserSize;
    case kPictureFloor: return Snapshots().floorSize;
    case kPictureEdgeIds: return kEdgeIdPictureSide;
    default: return 0;
    }
}

// The edge-id picture needs a single sample: averaging several along an edge would blend the bytes
// of two ids into an id that belongs to neither.
uint32_t PictureSamples(int32_t kind)
{
    if (kind == kPicturePreview || kind == kPictureBrowser) return 4;
    return kind == kPictureFloor || kind == kPictureEdgeIds ? 1 : 0;
}

// The side goes to the longer dimension and the other is rounded to the nearest pixel: side 450
// gives 450 x 300 at aspect 1.5 and 225 x 450 at aspect 0.5.
void PictureSize(uint32_t side, float aspect, uint32_t& width, uint32_t& height)
{
    const auto s = static_cast<float>(side);
    if (aspect > 1.0f) {
        width = side;
        height = static_cast<uint32_t>(s / aspect + 0.5f);
    } else {
        width = static_cast<uint32_t>(s * aspect + 0.5f);
        height = side;
    }
    // A very thin object still gets a picture one pixel across.
    width = std::max(width, 1u);
    height = std::max(height, 1u);
}

void ClampGreenBlue(t3d::Image& image)
{
    if (image.channels != 4) return;
    // The bound i + 3 skips an incomplete pixel at the end. Red and alpha stay as they are, so
    // white becomes 255, 254, 254.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        image.pixels[i + 1] = std::min<uint8_t>(image.pixels[i + 1], 254);
        image.pixels[i + 2] = std::min<uint8_t>(image.pixels[i + 2], 254);
    }
}

void FillPicture(t3d::Image& image, uint32_t side, const float colour[4])
{
    image.Free();
    image.width = image.height = side;
    image.channels = 4;
    image.sampleBits = 8;
    image.pixels.resize(size_t{side} * side * 4);
    // The colour's components must lie between 0 and 1, since a larger product does not fit the
    // byte. The fraction is cut off: 0.5 becomes 127.
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(colour[i % 4] * 255.0f);
}

tgl::ViewCamera SnapshotCamera()
{
    tgl::ViewCamera camera;
    camera.mode = kCameraPerspective;
    camera.fieldOfView = std::numbers::pi_v<float> / 4.0f;
    camera.secondAngle = std::numbers::pi_v<float> / 4.0f;
    // Only a starting distance; fitting the camera to the scene replaces the whole transform. The
    // two rotations below do not commute, so their order is part of the viewing direction.
    camera.transform.t = {0.0f, 0.0f, 600.0f};
    camera.transform.RotateAxis(0, 80.0f * std::numbers::pi_v<float> / 180.0f);
    camera.transform.RotateAxis(2, 45.0f * std::numbers::pi_v<float> / 180.0f);
    camera.allowRotation = 1;
    camera.secondFlag = 0;
    return camera;
}

tgl::ViewCamera FloorCamera()
{
    tgl::ViewCamera camera;
    camera.mode = kCameraPerspective;
    // So narrow an angle makes the rays almost parallel, and height hardly shifts a point in the
    // plan.
    camera.fieldOfView = 0.0001f;
    camera.secondAngle = std::numbers::pi_v<float> / 4.0f;
    camera.allowRotation = 0;
    camera.secondFlag = 1;  // orthographic
    return camera;
}

// With a target of 300 and a first size of 600 that yields a height of 400, the next size is 300 /
// 400 * 600 = 450. Cropping and rounding can keep the target from being met exactly, hence the
// other ways to stop.
uint32_t FitPreviewHeight(uint32_t first, uint32_t target, const std::function<bool(uint32_t, uint32_t&)>& render,
                          bool& failed)
{
    uint32_t size = std::max(first, target);
    uint32_t height = 0;
    // A height of 0 counts as a failure, which also keeps the division in the loop from dividing
    // by zero.
    failed = !render(size, height) || height == 0;
    uint32_t previous = 0, over = 0xFFFFFFFFu;
    while (!failed && height != target && height != previous && height != over) {
        previous = height;
        size =
            static_cast<uint32_t>(static_cast<float>(target) / static_cast<float>(height) * static_cast<float>(size));
        failed = !render(size, height) || height == 0;
        // Keeps the lowest height above the target met in the loop; a render that sets or repeats
        // it ends the search. The first render is not entered, so starting too tall still leads to
        // a second try.
        if (!failed && height > target) over = std::min(over, height);
    }
    return size;
}

namespace {

// The floor and the edge-id picture share one image, so the ids must be read out before the floor
// picture is drawn.
t3d::Image* PictureOf(te3d::Scene& scene, int32_t kind)
{
    switch (kind) {
    case kPicturePreview: return &scene.snapshot;
    case kPictureBrowser: return &scene.itemPreview;
    case kPictureFloor:
    case kPictureEdgeIds: return &scene.floorImage;
    default: return nullptr;
    }
}

bool ThumbnailFileOpens(const te3d::Scene& scene)
{
    return !scene.thumbnailPath.empty() && std::ifstream(scene.thumbnailPath, std::ios::binary).is_open();
}

// For the browser kind the thumbnail file decides, not the picture held in memory; the other kinds
// count as present once they have pixels.
bool PictureExists(te3d::Scene& scene, int32_t kind)
{
    if (kind == kPictureBrowser) return ThumbnailFileOpens(scene);
    const t3d::Image* picture = PictureOf(scene, kind);
    return picture && !picture->pixels.empty();
}

}  // namespace

// Borrows the view: its size, read rectangle, display mode and picking flag are replaced for one
// render and then put back. The target is emptied first, so any failure leaves it without pixels,
// which is how the callers recognise one.
void TVView::RenderToImage(TVView& view, uint32_t width, uint32_t height, bool cropToAlpha, const ViewDisplayMode* mode,
                           t3d::Image& target, uint32_t samples, bool clampGreenBlue, bool flipRows)
{
    target.Free();
    if (!view.device || !view.device->device.ready || width == 0 || height == 0) return;
    TVulkan& vulkan = view.Device();
    // Held until the pixels are read back, because the render target belongs to the device and not
    // to this view.
    tutil::ScopedLock lock(vulkan.deviceLock);
    // From here to the end there must be no early return, or the view would keep the picture's
    // size and mode.
    const float keptSize[2] = {view.width, view.height};
    float keptRect[4];
    std::copy(view.readRect, view.readRect + 4, keptRect);
    const ViewDisplayMode* keptMode = view.displayMode;
    const uint8_t keptPicking = view.picking;
    view.width = static_cast<float>(width);
    view.height = static_cast<float>(height);
    const float whole[4] = {0.0f, 0.0f, view.width, view.height};
    std::copy(whole, whole + 4, view.readRect);
    view.displayMode = mode;
    view.picking = 0;
    tgl::RenderTarget& renderTarget = vulkan.pickTarget;
    uint32_t actual = renderTarget.key.samples;
    if (actual != samples) renderTarget.SetSampleCount(samples, actual);
    // Pixels are read only when the target has exactly the requested size; otherwise the picture
    // stays empty.
    if (renderTarget.Render(view) && renderTarget.readBack.image && renderTarget.readSize[0] == width &&
        renderTarget.readSize[1] == height)
        tgl::ReadTargetPixels(renderTarget, cropToAlpha, flipRows, target);
    if (clampGreenBlue && !target.pixels.empty()) ClampGreenBlue(target);
    view.picking = keptPicking;
    view.displayMode = keptMode;
    std::copy(keptRect, keptRect + 4, view.readRect);
    view.width = keptSize[0];
    view.height = keptSize[1];
}

// False means that nothing was drawn, because the picture exists or the view has no size, or that
// the render failed. An unknown kind draws nothing and returns true.
bool TVView::RenderSnapshot(TVView& view, te3d::Scene& scene, bool onlyIfMissing, int32_t kind, bool cropToAlpha,
                            const ViewDisplayMode* mode, bool clampGreenBlue, bool flipRows)
{
    if (view.width < 1.0f || view.height < 1.0f) return false;
    if (onlyIfMissing && PictureExists(scene, kind)) return false;
    t3d::Image* picture = PictureOf(scene, kind);
    if (!picture) return true;
    if (kind == kPicturePreview) scene.previewIcon.reset();  // made again from the new picture
    uint32_t width = 0, height = 0;
    // The view supplies only the aspect, the kind supplies the size: a 100 x 100 view gives a 450
    // x 450 preview at the default setting.
    PictureSize(PictureSide(kind), view.width / view.height, width, height);
    RenderToImage(view, width, height, cropToAlpha, mode, *picture, PictureSamples(kind), clampGreenBlue, flipRows);
    return !picture->pixels.empty();
}

}  // namespace tegl

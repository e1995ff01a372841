// Pictures of a scene through temporary views: the preview picture, the browser
// thumbnail, the fitted preview, the floor picture with its contour; and fitting a view's
// camera to an item.
#include <cmath>
#include <fstream>
#include <numbers>

#include "foundation/ErrorLog.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Scene.h"
#include "view/ContourTrace.h"
#include "view/Snapshot.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// The scene made the device's active scene for the render, and the one before restored.
class ActiveSceneSwitch {
public:
    // Members are initialised in the order of their declaration, so the lock is held before the
    // active scene is read.
    ActiveSceneSwitch(TVulkan& device, te3d::Scene& scene)
        : vulkan(device), lock(device.deviceLock), kept(device.activeScene.activeScene)
    {
        vulkan.SetActiveScene(&scene);
    }
    // The body runs before the members are destroyed, so the earlier scene is put back while the
    // lock is still held.
    ~ActiveSceneSwitch() { vulkan.SetActiveScene(kept); }
    ActiveSceneSwitch(const ActiveSceneSwitch&) = delete;
    ActiveSceneSwitch& operator=(const ActiveSceneSwitch&) = delete;

private:
    TVulkan& vulkan;
    tutil::ScopedLock lock;
    t3d::Scene* kept;
};

// The snapshot camera's view of the scene, made the active scene meanwhile, fitted to it.
struct FittedSnapshotView {
    // The fit and the render lock the device again on the same thread, so the device lock has to
    // allow re-entry.
    FittedSnapshotView(TVulkan& device, te3d::Scene& scene) : active(device, scene), view(&device)
    {
        // Only the square shape matters here; the pixel size of the picture is worked out when it
        // is rendered.
        view.Resize(100, 100);
        view.SetCamera(&camera);
        TVView::FitCameraToItem(view, &scene, false, 0, 5.0f, 0.0f);
    }
    // The order of these members matters: they are destroyed from the last to the first, so the
    // view goes before the camera it points to, and both go before the scene is switched back and
    // the lock released.
    ActiveSceneSwitch active;
    tgl::ViewCamera camera = SnapshotCamera();
    TVView view;
};

// Recomputes the item's own bounds as a side effect. The box is written as the three minima, then
// the three maxima, and is left untouched when the result is false.
bool BoxOf(t3d::Scene& item, bool selectedOnly, int32_t selectionMode, float box[6])
{
    if (!item.ComputeBoundingBox(false, selectedOnly ? 1 : 0, selectionMode) || item.bounds.IsEmpty()) return false;
    const t3d::Box& b = item.bounds;
    const double corners[6] = {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z};
    for (int i = 0; i < 6; ++i) box[i] = static_cast<float>(corners[i]);
    return true;
}

// The view's size for the long side at the box's plan aspect.
void SizeForSide(TVView& view, uint32_t side, float aspect)
{
    uint32_t width = 0, height = 0;
    PictureSize(side, aspect, width, height);
    view.Resize(width, height);
}

}  // namespace

// The edge-id picture read as ids, numbered by the meshes in one edge pass that only
// counts, then compacted and given the edges' projected ends in a second.
void ReadEdgeIdContour(TVView& view, t3d::Image& picture, FloorContour& contour)
{
    // Copied now, because the picture is freed before the tracing needs its size.
    const uint32_t width = picture.width, height = picture.height;
    std::vector<uint32_t> ids(size_t{width} * height);
    // If the picture holds fewer pixels than its size promises, the remaining ids stay 0.
    for (size_t i = 0; i < ids.size() && 4 * i + 3 < picture.pixels.size(); ++i) {
        const uint8_t* p = &picture.pixels[4 * i];
        // The first byte is the lowest: the bytes 1, 2, 0, 0 read as 1 + 2 * 256 = 513.
        ids[i] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    picture.Free();
    contour.Clear();
    // Stands before the registry's mode is changed, so nothing has to be put back; the picture is
    // already freed and the contour empty.
    if (!view.camera) return;
    WidgetRegistry& registry = view.registry;
    const uint32_t keptMode = registry.mode;
    registry.mode = 4;
    auto edgePass = [&] {
        // Both passes count from 0 over the same widgets in the same order, so an edge meets the
        // same number in each. Registering or removing widgets between the passes would break that
        // match.
        contour.nextId = 0;
        for (tgl::Widget* widget : registry.widgets)
            if (widget->passFlags & 0x10) {
                widget->registry = &registry;
                widget->DrawThumbnail(0, &contour);
            }
    };
    edgePass();
    // The count is signed, so a negative one is raised to 0 before the cast could turn it into a
    // huge number.
    const auto drawn = static_cast<uint32_t>(std::max(contour.nextId, 0));
    CompactEdgeIds(ids, drawn, contour);
    edgePass();
    registry.mode = keptMode;
    TraceContourPieces(ids, width, height, contour);
    // Uses the camera as it was fitted for the edge-id picture, so this must run before the caller
    // fits it again for the floor picture.
    ContourProjection projection{view.camera->target, view.camera->transform.t, view.camera->fieldOfView, width,
                                 height};
    ContourToPlan(projection, contour);
}

// Returns false, with the camera unmoved, when there is no item, device or box, or the fit fails.
// A duration of 0 moves the camera at once, any other starts an animation towards the same
// placement.
bool TVView::FitCameraToItem(TVView& view, t3d::Scene* item, bool selectedOnly, int32_t selectionMode, float margin,
                             float duration)
{
    if (!item || !view.device) return false;
    tutil::ScopedLock lock(view.Device().deviceLock);
    float box[6];
    if (!BoxOf(*item, selectedOnly, selectionMode, box)) return false;
    tvect::Transformf placement;
    // No camera, no field of view or no size: nothing is moved, and the caller learns it.
    if (!view.FitTransformToBox(box, placement, margin)) return false;
    const tvect::V3<float> centre{(box[0] + box[3]) / 2, (box[1] + box[4]) / 2, (box[2] + box[5]) / 2};
    if (duration == 0.0f) {
        view.camera->transform = placement;
        view.camera->target = centre;
        return true;
    }
    tgl::ViewCamera goal;
    goal.mode = kCameraPerspective;
    goal.allowRotation = 1;
    // The placement was computed for the present field of view, so the goal keeps it; with another
    // angle the box would no longer fit as asked.
    goal.fieldOfView = view.camera->fieldOfView;
    goal.secondAngle = std::numbers::pi_v<float> / 4.0f;
    goal.transform = placement;
    goal.target = centre;
    const float middle[2] = {view.width / 2, view.height / 2};
    view.animation.Start(*view.camera, goal, centre, middle, 0.0f, duration, 0);
    ++view.registry.animationRequests;
    return true;
}

bool TVView::RenderItemSnapshot(te3d::Scene& scene, bool onlyIfMissing)
{
    TVulkan* device = Snapshots().device;
    if (!device) return false;
    FittedSnapshotView snapshot(*device, scene);
    // Cropped to the drawn part, so the finished picture can be smaller than the preview size;
    // RenderSnapshotFitted searches because of this.
    return RenderSnapshot(snapshot.view, scene, onlyIfMissing, kPicturePreview, true, Snapshots().thumbnail, false,
                          true);
}

bool TVView::RenderItemPreview(te3d::Scene& scene, bool onlyIfMissing)
{
    TVulkan* device = Snapshots().device;
    if (!device) return false;
    // Tested before the fitted view is built, so an existing file costs no change of the active
    // scene.
    if (onlyIfMissing && !scene.thumbnailPath.empty() && std::ifstream(scene.thumbnailPath).is_open()) return false;
    FittedSnapshotView snapshot(*device, scene);
    TVView& view = snapshot.view;
    uint32_t width = 0, height = 0;
    PictureSize(PictureSide(kPictureBrowser), view.width / view.height, width, height);
    // The result goes to the scene's picture in memory; the thumbnail file is not written here.
    RenderToImage(view, width, height, true, Snapshots().thumbnail, scene.itemPreview, 4, false, true);
    return !scene.itemPreview.pixels.empty();
}

// Drives the search through the shared preview size, which RenderItemSnapshot reads, and restores
// it afterwards. On failure the scene gets a plain square of the target height, so there is a
// picture either way.
uint32_t TVView::RenderSnapshotFitted(te3d::Scene& scene, uint32_t firstSize, uint32_t targetHeight,
                                      const float colour[4])
{
    SnapshotSettings& settings = Snapshots();
    const uint32_t kept = settings.previewSize;
    bool failed = false;
    const uint32_t size = FitPreviewHeight(
        firstSize, targetHeight,
        [&](uint32_t side, uint32_t& height) {
            settings.previewSize = side;
            // Must not ask for missing pictures only: the one left by the previous round would end
            // the search as a failure.
            const bool made = RenderItemSnapshot(scene, false);
            height = scene.snapshot.height;
            return made;
        },
        failed);
    settings.previewSize = kept;
    if (failed) {
        tutil::LogError("TVView::RenderSnapshotFitted", "the preview picture could not be rendered");
        FillPicture(scene.snapshot, targetHeight, colour);
    }
    return size;
}

// The result is the scene's own floor image, valid as long as the scene keeps it. The early
// returns leave that image as it was, with an empty contour.
const t3d::Image& TVView::RenderItemThumbnail(te3d::Scene& scene, FloorContour& contour)
{
    contour.Clear();
    TVulkan* device = Snapshots().device;
    if (!device) return scene.floorImage;
    ActiveSceneSwitch active(*device, scene);
    const te3d::LibraryObject* settings = te3d::FindLibraryObject(&scene);
    // A scene without a library object takes the path with the contour; only floor mode 0 draws
    // the plain picture alone.
    const int16_t floorMode = settings ? settings->floorMode : 1;
    float box[6];
    if (!BoxOf(scene, false, 0, box)) return scene.floorImage;
    tgl::ViewCamera camera = FloorCamera();
    tvect::V3<float> lo{box[0], box[1], box[2]}, hi{box[3], box[4], box[5]};
    // The box is taken into the camera's space, where x and y span the picture. An extent of 400 x
    // 200 gives aspect 2, so a long side of 1000 makes a 1000 x 500 view.
    tvect::TransformBox(tvect::Transformf::InverseOf(camera.transform), lo, hi);
    const float dx = hi.x - lo.x, dy = hi.y - lo.y;
    // A box without width or depth has no usable aspect, and a zero dy would be divided by.
    if (dx == 0.0f || dy == 0.0f) return scene.floorImage;
    const float aspect = dx / dy;
    TVView view(device);
    view.SetCamera(&camera);
    if (floorMode == 0) {
        SizeForSide(view, Snapshots().floorSize, aspect);
        FitCameraToItem(view, &scene, false, 0, 2.0f, 0.0f);
        RenderToImage(view, static_cast<uint32_t>(view.width), static_cast<uint32_t>(view.height), false,
                      Snapshots().thumbnailFloor, scene.floorImage, 1, true, true);
        return scene.floorImage;
    }
    // The size is set before the fit, which depends on the view's proportions.
    SizeForSide(view, kEdgeIdPictureSide, aspect);
    FitCameraToItem(view, &scene, false, 0, 4.0f, 0.0f);
    // The ids must arrive byte for byte: one sample, so that none are blended, and no clamping,
    // which would turn a green or blue byte of 255 into 254.
    RenderToImage(view, static_cast<uint32_t>(view.width), static_cast<uint32_t>(view.height), false,
                  Snapshots().edgeIds, scene.floorImage, 1, false, false);
    if (!scene.floorImage.pixels.empty()) ReadEdgeIdContour(view, scene.floorImage, contour);
    // Whatever the edge-id render left is no floor picture.
    scene.floorImage.Free();
    SizeForSide(view, Snapshots().floorSize, aspect);
    // The contour is already in plan coordinates, so the new size and the margin of 0 in place of
    // 4 do not disturb it.
    FitCameraToItem(view, &scene, false, 0, 0.0f, 0.0f);
    RenderSnapshot(view, scene, false, kPictureFloor, false, Snapshots().floorNoContour, true, true);
    return scene.floorImage;
}

}  // namespace tegl

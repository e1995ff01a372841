// The handler's answers: parameter changes, the 2D symbol and the 3D model of a part.
#include "libpart/GdlHandler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Src/achost/HostMatrices.h"
#include "foundation/Mutex.h"
#include "libpart/GdlOutput.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "t3d/LocatorWalk.h"

namespace lib {

namespace {

// A usable scale: rescaling by zero or by a non-finite value would lose the scene.
bool Usable(double scale) { return std::isfinite(scale) && scale != 0; }

// Packs the nine matrix values first and the translation into places 9 to 11, the layout handed to
// achost::ToTranMat.
TRANMAT ToTranMat(const tvect::Transformd& placement)
{
    double values[12];
    std::copy(placement.m.m, placement.m.m + 9, values);
    values[9] = placement.t.x;
    values[10] = placement.t.y;
    values[11] = placement.t.z;
    return achost::ToTranMat(values);
}

}  // namespace

// CurrentScene looks for exactly this cache type; with another one the handler would find no
// scene.
std::unique_ptr<archiCad::lib::gdl::GDLCache> TessalineGDLHandler::CreateCache()
{
    return std::make_unique<GDLSceneCache>(hostDetailLevel);
}

// Null when there is no current cache or it is of another type, so callers test the result before
// use.
te3d::Scene* TessalineGDLHandler::CurrentScene() const
{
    const auto* entry = dynamic_cast<const GDLSceneCache*>(current);
    return entry != nullptr ? entry->scene : nullptr;
}

// The first changed parameter that is not a size decides: a rotation asks for a reload, anything
// else for a rebuild. When only sizes changed, both flags keep the caller's values, because
// scaling is applied at output and the stored scene still fits.
void TessalineGDLHandler::ParametersAffectGeometry(const std::vector<int32_t>& changed, bool& reload, bool& rebuild)
{
    const int32_t rotX = request.FindParameter("_rotX");
    const int32_t rotY = request.FindParameter("_rotY");
    static const char* const sizeNames[] = {"A",     "B",     "ZZYZX", "ac_bottomlevel", "ac_toplevel",
                                            "_sclX", "_sclY", "_sclZ", "_trigger"};
    std::vector<int32_t> sizes;
    for (const char* name : sizeNames) sizes.push_back(request.FindParameter(name));
    for (const int32_t index : changed) {
        if (index == rotX || index == rotY) {
            reload = true;
            return;
        }
        if (std::find(sizes.begin(), sizes.end(), index) == sizes.end()) {
            rebuild = true;
            return;
        }
    }
}

double TessalineGDLHandler::GetParamValue(const std::string& name) const
{
    const int32_t p = request.FindArgumentValue(name);
    if (p >= 0) return request.NumberAt(static_cast<size_t>(p));
    // The query's number counts only when the call reports success; otherwise the part's own
    // record is read.
    if (request.query != nullptr && request.query->getValue != nullptr) {
        int32_t kind = 0;
        double number = 0;
        GS::UniString text;
        if (request.query->getValue(request.query, name.c_str(), -1, &kind, &number, &text)) return number;
    }
    const int32_t i = request.FindParameter(name);
    return i >= 0 ? request.parameters[i].value_real : 0.0;
}

// Does nothing when the answer has no setter, so callers need not test for one.
void TessalineGDLHandler::SetParamValue(const std::string& name, double value) const
{
    if (output == nullptr || output->parameterSetter == nullptr || output->parameterSetter->table == nullptr ||
        output->parameterSetter->table->setValue == nullptr)
        return;
    output->parameterSetter->table->setValue(output->parameterSetter, request.FindParameter(name), value);
}

// Keeps sizes and scales in step by the rule that size is the scene's extent times the scale. For
// a scene 2 wide, setting A to 5 makes _sclX 2.5, and setting _sclX to 3 makes A 6. A missing
// scene gives false; an empty name or empty bounds give true with nothing changed.
bool TessalineGDLHandler::OnParameterChange(const std::string& name)
{
    te3d::Scene* scene = CurrentScene();
    if (scene == nullptr) return false;
    scene->output2DLock.Lock();  // the scene document rewrites scenes under both locks
    // The bounds are copied so that the lock is released before any parameter is set.
    const t3d::Box bounds = scene->bounds;
    scene->output2DLock.Unlock();
    if (name.empty() || bounds.IsEmpty()) return true;
    const double dx = bounds.max.x - bounds.min.x;
    const double dy = bounds.max.y - bounds.min.y;
    const double dz = bounds.max.z - bounds.min.z;
    // The levels are the scaled ends of the scene's height: from -1 to 3 at scale 2 they become -2
    // and 6.
    auto levels = [&](double s) {
        SetParamValue("ac_bottomlevel", s * bounds.min.z);
        SetParamValue("ac_toplevel", s * bounds.max.z);
    };
    // Sets `target` to size times scale when the scale is usable.
    auto size = [&](const char* target, double extent, double scale) {
        if (Usable(scale) && std::isfinite(extent * scale)) SetParamValue(target, extent * scale);
    };
    if (name == "A") {
        // A scene without width has no scale to derive, and dividing by it would fail. An A of 0
        // gives scale 0, which Usable refuses, so the old scale stays.
        if (dx != 0 && Usable(GetParamValue("A") / dx)) SetParamValue("_sclX", GetParamValue("A") / dx);
    } else if (name == "B") {
        if (dy != 0 && Usable(GetParamValue("B") / dy)) SetParamValue("_sclY", GetParamValue("B") / dy);
    } else if (name == "ZZYZX") {
        const double s = dz != 0 ? GetParamValue("ZZYZX") / dz : 0.0;
        if (dz != 0 && Usable(s)) {
            SetParamValue("_sclZ", s);
            // The height was typed in by the user's side of the rule, so only the scale and the
            // two levels follow it here.
            levels(s);
        }
    } else if (name == "_sclX") {
        size("A", dx, GetParamValue("_sclX"));
    } else if (name == "_sclY") {
        size("B", dy, GetParamValue("_sclY"));
    } else if (name == "_sclZ") {
        const double s = GetParamValue("_sclZ");
        // One test guards both height and levels, so an unusable scale leaves all three as they
        // were.
        if (Usable(s)) {
            size("ZZYZX", dz, s);
            levels(s);
        }
    } else {
        // Any other name, _trigger among them, derives all sizes from the scales and leaves the
        // scales alone.
        size("A", dx, GetParamValue("_sclX"));
        size("B", dy, GetParamValue("_sclY"));
        const double s = GetParamValue("_sclZ");
        if (Usable(s)) {
            size("ZZYZX", dz, s);
            levels(s);
        }
    }
    return true;
}

// GetParamValue gives 0 for an absent name, so a part without one of these parameters is flattened
// along that axis.
tvect::M33<double> TessalineGDLHandler::Scaling() const
{
    return tvect::M33<double>::Diagonal(GetParamValue("_sclX"), GetParamValue("_sclY"), GetParamValue("_sclZ"));
}

// Answers with hotspots and a filled box around the scene. False means that the scene, output or
// transformation is missing; an empty scene still counts as answered.
bool TessalineGDLHandler::Output2D(bool)
{
    te3d::Scene* scene = CurrentScene();
    if (scene == nullptr || output == nullptr || transformation == nullptr) return false;
    // Held until the return, because the bounds are recomputed in the shared scene and its
    // settings are read afterwards.
    const tutil::ScopedLock hold(scene->output2DLock);
    scene->ComputeBoundingBox(false, 0, 0);
    // A copy, since TransformBox changes the corners in place and the scene must keep its unscaled
    // bounds.
    t3d::Box box = scene->bounds;
    // A scene that shows nothing has no box to draw; infinite corners would reach the engine.
    if (!box.IsEmpty()) {
        const tvect::Transformd q =
            tvect::Transformd::Compose(achost::FromTranMatRecord(*transformation, 1), Scaling());
        tvect::TransformBox(q, box.min, box.max);
        GdlOutput::Hotspots2D(*output, box.min.x, box.min.y, box.max.x, box.max.y, requestValues[0], requestValues[4],
                              *transformation, true);
        int16_t borderPen = requestValues[1];
        int16_t fillPen = requestValues[1];
        // The scene's settings replace both pens, even with 0; the request's pen serves only when
        // there are none.
        if (const te3d::LibraryObject* settings = te3d::FindLibraryObject(scene)) {
            borderPen = settings->floorBorderPen;
            fillPen = settings->floorBackgroundFill;
        }
        const int16_t fill = GdlOutput::AttributeIndex(*output, "Tessaline_AirSpace");
        GdlOutput::FillBox(*output, box.min, box.max, requestValues[0], borderPen, fillPen, fillPen, requestValues[4],
                           requestValues[5], fill, *transformation);
    }
    return true;
}

bool TessalineGDLHandler::Output3D(bool)
{
    // Other contexts are answered with true and no output, before the scene is even looked up.
    if (context != 0 && context != 3 && context != 4 && context != 5) return true;
    te3d::Scene* scene = CurrentScene();
    if (scene == nullptr || output == nullptr || transformation == nullptr) return false;
    tvect::Transformd w = achost::FromTranMatRecord(*transformation, 1);
    // Only the matrix is multiplied, so the part's position is not scaled: with scale 2, no
    // rotation and a translation of 10, a point at 1 lands at 12.
    w.m = tvect::M33<double>::Mul(Scaling(), w.m);  // the scaling first
    int16_t linePen = requestValues[1];
    bool hideEdges = false;
    if (const te3d::LibraryObject* settings = te3d::FindLibraryObject(scene)) {
        // A pen of 0 becomes 1, as in the written 3D script.
        linePen = settings->symbolLinePen != 0 ? settings->symbolLinePen : int16_t{1};
        hideEdges = settings->hideEdgeLines;
    }
    const tutil::ScopedLock hold(scene->output3DLock);
    scene->ComputeBoundingBox(false, 0, 0);
    t3d::Box box = scene->bounds;
    if (!box.IsEmpty()) {
        tvect::TransformBox(w, box.min, box.max);
        // The corners already include scaling and placement, so the identity goes with them; w
        // would move them twice.
        GdlOutput::Hotspots3D(*output, box.min, box.max, GdlOutput::IdentityTransformation());
    }
    GdlOutput::DefinedMaterials materials;
    // The group record starts empty because group identifiers belong to this answer.
    OutputLocatorGroups(*scene, {}, linePen, hideEdges, requestValues[3], materials, w);
    return true;
}

// Defines a mesh when its branch first meets it and places it with the locator's world matrix. The
// record travels by copy, so descendants reuse a group while two sibling locators sharing a mesh
// each define their own.
void TessalineGDLHandler::OutputLocatorGroups(const t3d::Locator& item, GroupRecord record, int16_t linePen,
                                              bool hideEdges, int16_t defaultMaterial,
                                              GdlOutput::DefinedMaterials& materials,
                                              const tvect::Transformd& parent) const
{
    struct Walk {
        GroupRecord record;
        tvect::Transformd world;
    };
    // Read once, so the whole answer uses one detail level even if the shell changes it meanwhile.
    const int part = hostDetailLevel.load();
    const TRANMAT identity = GdlOutput::IdentityTransformation();
    t3d::WalkLocators(item, Walk{std::move(record), parent}, [&](const t3d::Locator& locator, Walk& walk) {
        if (!locator.IsVisible()) return false;
        walk.world = tvect::Transformd::Combine(locator.LocalMatrix(), walk.world);
        for (const t3d::Geometry* geometry : locator.GetLinkedGeometries("Geometry")) {
            // The kind test is what makes the static_cast below valid; other geometry is skipped.
            if (!t3d::Item::IsKind(te3d::Mesh::StaticClassInfo(), geometry)) continue;
            const auto* mesh = static_cast<const te3d::Mesh*>(geometry);
            if (mesh->PartMode(part) == te3d::partHidden) continue;
            auto it = walk.record.find(mesh);
            if (it == walk.record.end()) {
                const GDLGroupName name;
                // Filled in by beginGroup and kept in the record, because placeGroup needs it for
                // each later placement.
                API_Guid guid;
                output->beginGroup(output->context3D, &name, &guid);
                // The body goes out in the mesh's own coordinates, so that one group can serve
                // several placements.
                GdlOutput::MeshBody(*output, *mesh, mesh->hostDisplayCopy, mesh->edgeStatus, hideEdges, 1.0, linePen,
                                    defaultMaterial, materials, tvect::Transformd{}, identity);
                output->endGroup(output->context3D);
                it = walk.record.emplace(mesh, guid).first;
            }
            const TRANMAT placement = ToTranMat(walk.world);
            output->placeGroup(output->context3D, &it->second, &placement);
        }
        return true;
    });
}

}  // namespace lib

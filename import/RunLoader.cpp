// Driving one loader through one import.
#include "import/RunLoader.h"

#include <memory>

#include "import/Loader.h"
#include "import/LoaderRegistry.h"
#include "import/MessageLog.h"
#include "libpart/te3d/Scene.h"
#include "t3d/CoordConversion.h"
#include "t3d/Registration.h"

namespace {

// Presets that tell that the loader left a value alone.
constexpr double kPresetScale = -1000.0;
constexpr int16_t kPresetOrientation = -100;

t3d::CoordConversion* FindOrAddConversion(te3d::Scene& scene)
{
    for (t3d::Item* component : scene.components)
        if (t3d::Item::IsKind(t3d::CoordConversion::StaticClassInfo(), component))
            return static_cast<t3d::CoordConversion*>(component);
    auto* conversion = t3d::CreateThroughRegistry<t3d::CoordConversion>(t3d::CoordConversion::StaticClassInfo());
    if (conversion) scene.AddComponent(conversion);
    return conversion;
}

}  // namespace

bool RunLoader(const LoaderRecord& record, const std::string& path, te3d::Scene& scene, MessageLog& log,
               LoaderProgressState& progress)
{
    if (!record.create) return false;
    std::unique_ptr<Loader> loader(record.create());
    if (!loader) return false;
    LoaderCallbackTable table{};
    LoaderCallbackTable::Fill(table);
    table.progress.state = &progress;
    table.log.log = &log;
    loader->callbacks = table;
    if (!loader->Open(path, &scene)) return false;

    const int32_t count = loader->Count();
    progress.scale = count > 0 ? 100.0f / static_cast<float>(count) : 0.0f;
    double scale = kPresetScale;
    int16_t orientation = kPresetOrientation;
    loader->Load(&scale, &orientation);
    loader->Close();

    // A preset that came back unchanged must not reach the scene: a negative scale
    // would mirror and shrink the model, and -100 is no orientation.
    if (t3d::CoordConversion* conversion = FindOrAddConversion(scene)) {
        conversion->scale = scale == kPresetScale ? 1.0 : scale;
        if (orientation != kPresetOrientation) conversion->orient = orientation;
    }
    return true;
}

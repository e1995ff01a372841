// The export material's registration: a fresh copy of the scene material's member list.
#include "libpart/te3d/Material.h"

#include "platform/dg/DGIcon.h"
#include "t3d/Registration.h"

namespace te3d {

// Drops the cached device state of the export material and registers the class under the scene
// material's record with a fresh member list.
Material::Material() = default;
Material::~Material() = default;

void Material::InvalidatePreview()
{
    // Entry 5 becomes -5, so UploadToDevice can reuse the same entry and write it again.
    if (gpuIndex >= 0) gpuIndex = static_cast<int16_t>(-gpuIndex);
    gpuTexture = nullptr;
    primaryIcon.reset();
    secondaryIcon.reset();
    previewSceneIcon.reset();
}

tclass::ClassInfo& Material::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Material::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &t3d::Material::StaticClassInfo(), "Material", "", 0,
                                     new t3d::Material::Dress, true, &t3d::MakeInstance<Material>);
}

}  // namespace te3d

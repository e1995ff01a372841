// The export material's registration: a fresh copy of the scene material's member list.
#include "libpart/Material.h"

#include "t3d/Registration.h"

namespace te3d {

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

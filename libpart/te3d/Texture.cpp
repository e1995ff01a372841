// The export texture: its image and its registration, sharing the scene texture's
// member list.
#include "libpart/te3d/Texture.h"

#include "t3d/Registration.h"

namespace te3d {

Texture::Texture() { image = std::make_unique<t3d::Image>(); }

tclass::ClassInfo& Texture::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Texture::RegisterClass()
{
    tclass::ClassDress* dress = t3d::Texture::StaticClassInfo().dress;
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &t3d::Texture::StaticClassInfo(), "Texture", "", 0,
                                     dress ? dress : new t3d::Texture::Dress, true, &t3d::MakeInstance<Texture>);
}

}  // namespace te3d

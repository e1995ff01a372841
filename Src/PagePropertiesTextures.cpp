// The image of the listed textures: where it comes from (a file, or an image of the host's
// loaded libraries), a new path for all of them, and whether it can be found at all.
#include "Src/PageProperties.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "foundation/Files.h"
#include "libpart/te3d/Texture.h"

namespace ui {

namespace {

bool LibraryImageExists(const std::string& fileName)
{
    return achost::LibraryPartExists(achost::ToUniString(fileName), true);
}

std::string FirstPath(const t3d::Texture& texture) { return texture.path.empty() ? std::string() : texture.path[0]; }

}  // namespace

int16_t PageProperties::TexturePathSource(const std::string& path)
{
    if (tutil::FileCanBeOpened(path)) return 0;
    return !path.empty() && LibraryImageExists(path) ? 1 : 0;
}

bool PageProperties::TextureIsMissing(const t3d::Texture& texture)
{
    const std::string path = FirstPath(texture);
    const int16_t source = texture.pathSource.empty() ? 0 : texture.pathSource[0];
    if (source != 0) return !LibraryImageExists(path);
    return !tutil::FileCanBeOpened(path);
}

void PageProperties::SetTexturePath(bool replace, const std::string& path)
{
    const tclass::ObjectList* textures = ObjectsOf(t3d::Texture::StaticClassInfo());
    if (textures) {
        const auto* first = dynamic_cast<const t3d::Texture*>(textures->front());
        const int16_t source = TexturePathSource(replace ? path : (first ? FirstPath(*first) : std::string()));
        for (tclass::Class* object : *textures) {
            auto* texture = dynamic_cast<t3d::Texture*>(object);
            if (!texture) continue;
            if (texture->path.empty()) texture->path.resize(1);
            if (texture->pathSource.empty()) texture->pathSource.resize(1);
            if (replace) texture->path[0] = path;
            texture->pathSource[0] = source;
            if (auto* device = dynamic_cast<te3d::Texture*>(texture)) device->ReleaseDeviceData();
        }
        Post("itemValueChanged");
        Post("item_texture_changed");
        Post("item_material_changed");
    }
    Rebuild(false);
}

}  // namespace ui

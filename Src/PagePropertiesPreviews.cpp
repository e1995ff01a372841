// The property page's three pictures: the scene's preview, the first material on the
// preview scene and the first texture's image, each asked of its object at the picture's
// size on the screen. A picture with nothing to show is cleared, so it never shows the
// previous selection.
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "Src/PageProperties.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGIcon.h"

namespace ui {

namespace {

constexpr uint32_t kPreviewBorder = 4;

// The picture when it is shown: itself and every control above it.
archiCad::ui::UIBindedControl* ShownPicture(PageProperties& page, const char* name)
{
    archiCad::ui::UIBindedControl* picture = page.FindBindedControl(name);
    return picture && picture->IsVisibleInTree() ? picture : nullptr;
}

void Show(const archiCad::ui::UIControl& picture, const DG::Icon& icon)
{
    if (picture.itemId != 0) DGSetItemImageIcon(picture.DialogId(), picture.itemId, icon);
}

template <class Object, class MakeIcon>
void UpdatePicture(PageProperties& page, const char* name, const tclass::ClassInfo& record, MakeIcon makeIcon)
{
    archiCad::ui::UIBindedControl* picture = ShownPicture(page, name);
    if (!picture) return;
    Object* object = page.First<Object>(record);
    if (!object) return Show(*picture, DG::Icon());
    Show(*picture, makeIcon(*object, PageProperties::PreviewIconSize(*picture, page.GetResolutionFactor())));
}

}  // namespace

uint32_t PageProperties::PreviewIconSize(const archiCad::ui::UIControl& picture, float resolutionFactor)
{
    const int32_t width = picture.rectangle[2] - picture.rectangle[0];
    return static_cast<uint32_t>(std::max(0.0f, width * resolutionFactor + 0.5f));
}

void PageProperties::UpdateMaterialPreview()
{
    UpdatePicture<te3d::Material>(*this, "PREVIEW_MATERIAL", te3d::Material::StaticClassInfo(),
                                  [](te3d::Material& material, uint32_t size) -> const DG::Icon& {
                                      return material.GetPreviewSceneIcon(size, kPreviewBorder);
                                  });
}

void PageProperties::UpdateScenePreview()
{
    UpdatePicture<te3d::Scene>(*this, "PREVIEW_SCENE", te3d::Scene::StaticClassInfo(),
                               [](te3d::Scene& scene, uint32_t size) -> const DG::Icon& {
                                   return scene.GetPreviewIcon(size, kPreviewBorder);
                               });
}

void PageProperties::UpdateTexturePreview()
{
    UpdatePicture<te3d::Texture>(*this, "PREVIEW_TEXTURE", t3d::Texture::StaticClassInfo(),
                                 [](te3d::Texture& texture, uint32_t size) -> const DG::Icon& {
                                     return texture.GetPreviewIcon(size, kPreviewBorder);
                                 });
}

}  // namespace ui

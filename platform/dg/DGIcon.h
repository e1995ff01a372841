// DG::Icon as the add-on uses it: an icon resource of a resource module, or a picture
// made from a host image. The stand-in keeps the module and the id, or a copy of the
// picture's pixel map; the host draws it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gx/GxPixelMap.h"

using GSResModule = int32_t;

// The add-on's own resource module.
GSResModule ACAPI_GetOwnResModule();

namespace DG {

class Icon {
public:
    Icon() = default;
    Icon(GSResModule module, int16_t resourceId) : module_(module), resourceId_(resourceId) {}
    // A copy of the image's pixels; an empty image gives an empty icon.
    explicit Icon(const GX::Image& image);

    bool IsEmpty() const { return resourceId_ == 0 && !pixMap_; }
    GSResModule Module() const { return module_; }
    int16_t ResourceId() const { return resourceId_; }
    // The picture of an icon made from an image, owned by the icon; null otherwise.
    GSPixMapHandle PixMap() const { return pixMap_.get(); }

private:
    GSResModule module_ = 0;
    int16_t resourceId_ = 0;
    std::shared_ptr<GSPixMap> pixMap_;
};

}  // namespace DG

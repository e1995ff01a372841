// DG::Icon as the add-on uses it: an icon resource of a resource module. The stand-in
// keeps the module and the id; the host draws it.
#pragma once

#include <cstdint>

using GSResModule = int32_t;

// The add-on's own resource module.
GSResModule ACAPI_GetOwnResModule();

namespace DG {

class Icon {
public:
    Icon() = default;
    Icon(GSResModule module, int16_t resourceId) : module_(module), resourceId_(resourceId) {}

    bool IsEmpty() const { return resourceId_ == 0; }
    GSResModule Module() const { return module_; }
    int16_t ResourceId() const { return resourceId_; }

private:
    GSResModule module_ = 0;
    int16_t resourceId_ = 0;
};

}  // namespace DG

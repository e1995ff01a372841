// The add-on's resource module in the stand-in (the add-on has exactly one), and icons
// made from host images.
#include "platform/dg/DGIcon.h"

GSResModule ACAPI_GetOwnResModule() { return 1; }

namespace DG {

Icon::Icon(const GX::Image& image)
{
    if (GSPixMapHandle copy = image.ToGSPixMapHandle()) pixMap_.reset(copy, &GXDeleteGSPixMap);
}

}  // namespace DG

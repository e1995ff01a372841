// tgl::FontAtlas: the faces of one UI scale rasterised into one texture, which the overlay
// text samples.
#pragma once

#include "vulkan/Texture.h"

namespace tgl {

struct FontAtlas {
    Texture texture;
};

}  // namespace tgl

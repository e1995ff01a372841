// t3d::EmbeddedImage: a picture that a model file carries inside itself instead of naming
// an image file. It stays with its texture in memory only: once written into the library
// the texture names that file, so a stored scene never needs these bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "t3d/Image.h"

namespace t3d {

struct EmbeddedImage {
    std::string fileName;            // the file it becomes, its extension naming its format
    std::vector<uint8_t> fileBytes;  // an image file's bytes, written as they are
    Image texels;                    // four channels; used when fileBytes is empty, written as PNG
};

}  // namespace t3d

// The file name under which a model's texture is written into the texture folder (also
// the safe form of a scene's name as a folder name).
#pragma once

#include <string>

namespace te3d {

// The file-name part of the name without separators, drive colons, the characters a
// file name may not hold and leading dots or blanks, so that it always names a file
// inside the folder it is joined to; empty when nothing usable is left.
std::string SafeTextureFileName(const std::string& name);

}  // namespace te3d

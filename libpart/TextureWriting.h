// The file name under which a model's texture is written into the texture folder (also
// the safe form of a scene's name as a folder name), and the name a part's materials
// give a texture.
#pragma once

#include <string>

namespace t3d {
class Texture;
}

namespace te3d {

// The file-name part of the name without separators, drive colons, the characters a
// file name may not hold and leading dots or blanks, so that it always names a file
// inside the folder it is joined to; empty when nothing usable is left.
std::string SafeTextureFileName(const std::string& name);

// The file a part's materials name for the texture: the library file when texture writing
// pointed the texture at the file it put there (path source 1), else empty. A texture whose
// file is missing, or that was not written, keeps its paths in the stored scene, but the
// part's scripts and GDL answers never name a file the library does not hold.
std::string LibraryTextureName(const t3d::Texture& texture);

}  // namespace te3d

// Texture images and pictures between t3d::Image and the host's image library: loading a
// texture's file once, reading and building host pixel maps, a library part's preview
// picture, and writing PNG files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gx/GxPixelMap.h"
#include "t3d/Image.h"

namespace t3d {
struct EmbeddedImage;
}

namespace te3d {

class Texture;

// Loads the texture's image once (again only with force); a failed load leaves an empty
// image marked loaded. A texture not yet in the library that holds an embedded picture
// shows that picture; a "TGA" file path goes to the add-on's TGA reader, everything else
// (and every file of the host libraries) to the host's image reader.
void LoadImageFile(Texture& texture, bool force);

// The bytes of an image file decoded by the host; false leaves an empty image.
bool DecodeImageBytes(t3d::Image& image, const uint8_t* bytes, size_t size);
// The embedded picture as a file: its file bytes as they are, else its texels as PNG.
bool WriteEmbeddedImage(const t3d::EmbeddedImage& embedded, const IO::Location& location);

// The file (with `library`: the file of that name in the loaded host libraries) decoded
// by the host; false leaves an empty image.
bool LoadFileViaHost(t3d::Image& image, const std::string& path, bool library);
// Whether the file is a picture the host decodes. A model's texture path may name any
// readable file; only a picture may become a texture of the library.
bool IsImageFile(const std::string& path);
// Pixel maps of type 0 (ARGB) and 3 (grey); rows are turned upside down.
bool ReadPixMap(t3d::Image& image, GSPixMapHandle pixMap);
// The preview picture section of a library part.
bool LoadHostPicture(t3d::Image& image, int32_t libInd);
// A new pixel map (the caller deletes it) of a four-channel or grey image, else null.
GSPixMapHandle ToPixMap(const t3d::Image& image);
// An empty host image when the image has no pixel map.
std::unique_ptr<GX::Image> GsPixMapToImage(const t3d::Image& image);

bool WritePng(const t3d::Image& image, const IO::Location& location);
// Creates the path's folder when needed; false for an empty path.
bool WriteImagePng(const t3d::Image& image, const std::string& path);

}  // namespace te3d

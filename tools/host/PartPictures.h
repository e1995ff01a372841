// The pictures a library part holds, as the host shows them: the preview picture ('GIFF',
// sub-identifier 0) and the floor picture ('GDLP', sub-identifier 1), each stored as its
// MIME type, a zero byte and the image file.
#pragma once

#include <string>
#include <vector>

#include "platform/standin/LibraryPartFile.h"

namespace tessaline_host {

struct PartPicturesResult {
    // "; preview 450×450 picture, floor 1000×1000 picture"; a picture the part lacks reads
    // "no preview picture", one that does not decode "unreadable floor picture".
    std::string text;
    // "<which> picture: <reason>" per picture held but not decoded or not written.
    std::vector<std::string> errors;
    bool written = true;  // false when a decoded picture could not be written
};

// Writes "<base>.preview.png" and "<base>.floor.png" for the pictures the part holds.
PartPicturesResult WritePartPictures(const host::LibraryPartFile& file, const std::string& base);

}  // namespace tessaline_host

// tutil::SanitizeFileName: removes or replaces the characters a file name
// (file-name mode) or a path (path mode) may not hold.
#pragma once

#include <string>

namespace tutil {

// `replacement`: its first character replaces each forbidden one; null or "" drops them.
std::string SanitizeFileName(const std::string& text, const char* replacement, bool fileNameMode);

}  // namespace tutil

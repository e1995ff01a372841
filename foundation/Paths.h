// Path texts: the program's paths are UTF-8 with "\" as separator ("/" is accepted too).
// Failures come back as the empty text.
#pragma once

#include <cstdint>
#include <string>

namespace tutil {

// left "\" right, without doubling a separator at the seam (existing ones stay); the
// right side's "/" become "\".
std::string JoinPath(const std::string& left, const std::string& right);
// "/" become "\"; with `resolve`, "." and ".." are resolved and repeated separators
// collapse; a ".." above the start stays only with `keepLeadingParent`.
std::string NormalizePath(const std::string& path, bool resolve, bool keepLeadingParent);
std::string ParentFolder(const std::string& path, uint16_t levels);
std::string ParentOf(const std::string& path);  // no trailing separator; "" when there is no parent
std::string FileName(const std::string& path, bool withoutExtension);
std::string FileExtension(const std::string& path);  // without the dot

}  // namespace tutil

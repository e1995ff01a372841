// FileNames::CheckCharacters: cleans a name the user typed for a file, folder or
// sub-folder path and tells the user which characters are not allowed.
#pragma once

#include <string>

namespace FileNames {

// Removes the characters a name (name mode) or a path (path mode) may not hold. When it
// had to, it shows the "Wrong Character" information alert with the explanation and
// returns true.
bool CheckCharacters(const std::string& explanation, std::string& name, bool nameMode);

}  // namespace FileNames

// Dotted version texts for the update check.
#pragma once

#include <string>

namespace tutil {

bool IsVersionText(const std::string& text);                                // "1.10.0" yes; "01", "1.", "" no
bool IsNewerVersion(const std::string& current, const std::string& other);  // other > current

}  // namespace tutil

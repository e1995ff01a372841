// tutil::ShowOpenFileDialog: the system's open-file dialog for one file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tutil {

// Filter text: "|"-separated fields in groups of three (display name, extensions without
// "*." separated by ";", unused). Gives (display text, pattern) per usable group, e.g.
// "BMP|bmp|BMP" -> ("BMP (*.bmp)", "*.bmp").
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter);

// The chosen file's path, or the empty text on cancel or failure.
std::string ShowOpenFileDialog(const std::string& filter, const std::string& title, const std::string& defaultFileName,
                               const std::string& startFolder);

}  // namespace tutil

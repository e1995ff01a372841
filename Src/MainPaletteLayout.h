// Where the main editor palette keeps the user's arrangement of its views: one layout file
// per host version in the add-on's data folder.
#pragma once

#include <string>

namespace plugin {

// "<data folder>\Tessaline3_001.<host tag>.LAYOUT".
std::string MainPaletteLayoutPath();

}  // namespace plugin

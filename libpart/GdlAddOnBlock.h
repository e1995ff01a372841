// The add-on call blocks of the written scripts: open the GDL extension, send the
// script's context and parameter pairs, and run the fallback when it cannot be opened.
#pragma once

#include <string>

namespace GdlScript {

void AddOnBlock3D(std::string& text, const std::string& addOnName, const std::string& productName,
                  const std::string& warningText, const std::string& pairList, const std::string& fallback);
void AddOnBlock2D(std::string& text, const std::string& addOnName, const std::string& pairList,
                  const std::string& fallback);
void AddOnBlockParameters(std::string& text, const std::string& addOnName, const std::string& pairList,
                          const std::string& fallback);

}  // namespace GdlScript

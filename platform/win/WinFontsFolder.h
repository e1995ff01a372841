// The Windows Fonts folder of the stand-in. The program sees it as "C:\Windows\Fonts"
// whatever the drive root; the Windows font files the add-on asks for by name map onto
// Debian's fonts with the same metrics or the same scripts, every other name onto
// Debian's TrueType folder.
#pragma once

#include <optional>
#include <string>

namespace win {

// The folder as the program sees it.
const char* FontsFolderPath();
// The Linux file of a path inside the Fonts folder ("/" separators); nothing for a path
// outside it. The folder itself maps onto Debian's TrueType folder.
std::optional<std::string> FontsFolderHostPath(const std::string& path);

}  // namespace win

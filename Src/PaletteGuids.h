// The GUID texts under which the add-on's two palettes are registered with the host; an
// open palette is found by this text as its dialog name.
#pragma once

namespace plugin {

inline constexpr const char* kBrowserPaletteGuid = "{3A61F0C2-7D94-4B2E-9C15-6E0F28B3D7A1}";
inline constexpr const char* kMainPaletteGuid = "{6D31E4B9-15F3-4A8D-B6E2-93D14F07A5C8}";

}  // namespace plugin

// The main palette's user layout file.
#include "Src/MainPaletteLayout.h"

#include "Src/HostVersion.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"

namespace plugin {

std::string MainPaletteLayoutPath()
{
    return tutil::JoinPath(tutil::GetDataFolder(),
                           std::string("Tessaline3_001.") + ThisHostVersion().fileTag + ".LAYOUT");
}

}  // namespace plugin

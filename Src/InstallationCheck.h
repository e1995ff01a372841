// The start-up check of the installation beside the add-on: each missing part is one
// error alert, and the add-on runs on without it.
#pragma once

#include <string>

namespace plugin {

// The GDL extension is looked for in the module folder; "plugins", "assets" and the
// preview scene in "assets/preview" in the installation folder.
void CheckInstallationOf(const std::string& moduleFolder, const std::string& installationFolder);

}  // namespace plugin

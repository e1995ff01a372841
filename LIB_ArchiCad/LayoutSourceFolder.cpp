// The developer's layout source folder.
#include "LIB_ArchiCad/LayoutSourceFolder.h"

#include "foundation/Paths.h"

namespace archiCad::ui {

namespace {

// Holds one process-wide folder setting in a function-local static, empty until set, and derives a
// layout's two file paths from it.
std::string& Folder()
{
    static std::string folder;
    return folder;
}

}  // namespace

void SetLayoutSourceFolder(const std::string& folder) { Folder() = folder; }

const std::string& LayoutSourceFolder() { return Folder(); }

SourceLayoutFiles SourceLayoutPaths(const std::string& relativeFolder, const std::string& stem)
{
    // Stops an unset folder from yielding paths relative to the working directory.
    if (Folder().empty()) return {};
    const std::string base = tutil::JoinPath(tutil::JoinPath(Folder(), relativeFolder), stem);
    return {base + ".LAYOUT", base + "_LAYOUT.h"};
}

}  // namespace archiCad::ui

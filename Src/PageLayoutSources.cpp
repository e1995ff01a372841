// The layout sources of editor pages.
#include "Src/PageLayoutSources.h"

#include "LIB_ArchiCad/LayoutSourceFolder.h"

namespace ui {

// Builds the stem that a page's layout files share from its class name, finds the user and header
// paths under "Src" by it, and hands both to the page with the built-in table.
std::string PageSourceStem(const std::string& className) { return "ui_" + className; }

void SetPageLayoutSources(archiCad::ui::UIPage& page, const std::string& className, const char* const* table,
                          uint64_t lineCount)
{
    const archiCad::ui::SourceLayoutFiles files = archiCad::ui::SourceLayoutPaths("Src", PageSourceStem(className));
    page.SetLayoutSources(files.user, files.header, table, lineCount);
}

}  // namespace ui

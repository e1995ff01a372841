// A page's layout text: its sources, loading it into the root control (and binding the
// new tree) and saving the tree as a user file and a C header.
#include "LIB_ArchiCad/LayoutSources.h"
#include "LIB_ArchiCad/UIPage.h"
#include "tclass/TextFormat.h"

namespace archiCad::ui {

void UIPage::SetLayoutSources(const std::string& userPath, const std::string& headerPath, const char* const* table,
                              uint64_t lineCount)
{
    SetSourcesOf(*this, userPath, headerPath, table, lineCount);
}

bool UIPage::LoadLayout()
{
    UnbindAll();
    root.DeleteChildren();
    std::vector<std::string> lines;
    const bool found = SourcesOf(*this).ChooseLines(lines);
    size_t index = 0;
    tclass::ReadText(MakeHandle(&root), lines, index, false, layoutUserPath);
    RebuildControlIndex();
    return found;
}

bool UIPage::SaveLayout(bool writeUser, bool writeHeader) const
{
    std::vector<std::string> lines;
    tclass::WriteText(MakeHandle(const_cast<UIControl*>(&root)), lines, "");
    return SourcesOf(*this).Save(lines, writeUser, writeHeader);
}

}  // namespace archiCad::ui

// A dialog's layout text: its sources, loading it over the view tree and saving it.
#include "LIB_ArchiCad/UIDialog.h"
#include "tclass/TextFormat.h"

namespace archiCad::ui {

// Ties a dialog's view tree to its layout sources. They have to be set before LoadLayout or
// SaveLayout, since both work through SourcesOf.
void UIDialog::SetLayoutSources(const std::string& userPath, const std::string& headerPath, const char* const* table,
                                uint64_t lineCount)
{
    SetSourcesOf(*this, userPath, headerPath, table, lineCount);
}

bool UIDialog::LoadLayout()
{
    // Reading fills the existing rootView, so the old pages and children have to go first. They
    // are gone even when no layout is found.
    rootView.RemoveAllPages();
    rootView.DeleteChildren();
    std::vector<std::string> lines;
    const bool found = SourcesOf(*this).ChooseLines(lines);
    size_t index = 0;
    tclass::ReadText(MakeHandle(this), lines, index, false, layoutUserPath);
    return found;
}

bool UIDialog::SaveLayout(bool writeUser, bool writeHeader)
{
    std::vector<std::string> lines;
    tclass::WriteText(MakeHandle(this), lines, "");
    return SourcesOf(*this).Save(lines, writeUser, writeHeader);
}

}  // namespace archiCad::ui

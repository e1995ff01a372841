// The name check: the foundation's sanitiser without a replacement, then the alert.
#include "Src/services/FileNames.h"

#include "LIB_ArchiCad/UIContext.h"
#include "foundation/FileNameSanitize.h"

namespace FileNames {

bool CheckCharacters(const std::string& explanation, std::string& name, bool nameMode)
{
    const std::string cleaned = tutil::SanitizeFileName(name, nullptr, nameMode);
    if (cleaned == name) return false;
    name = cleaned;
    // Control characters are removed as well, but only the visible ones are listed.
    const std::string listed = nameMode ? "\\ / : * ? \" < > |" : ": * ? \" < > |";
    archiCad::ui::UIContext::Get().AlertType3("Wrong Character", "Can not use the following characters:    " + listed,
                                              explanation, "OK");
    return true;
}

}  // namespace FileNames

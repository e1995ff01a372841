// The name check: the sanitiser without a replacement, then the alert.
#include "foundation/FileNames.h"

#include "foundation/FileNameSanitize.h"
#include "foundation/PathEscapes.h"
#include "foundation/UserInterface.h"

namespace FileNames {

bool CheckCharacters(const std::string& explanation, std::string& name, bool nameMode)
{
    const std::string sanitized = tutil::SanitizeFileName(name, nullptr, nameMode);
    // A sub-folder path may hold several levels, but none that climbs out of its folder.
    const std::string cleaned = nameMode ? sanitized : tutil::WithoutParentSteps(sanitized);
    if (cleaned == name) return false;
    name = cleaned;
    // Control characters are removed as well, but only the visible ones are listed.
    std::string listed = nameMode ? "\\ / : * ? \" < > |" : ": * ? \" < > |";
    if (cleaned != sanitized) listed += "    nor a \"..\" folder";
    tutil::ShowAlert(tutil::AlertKind::information, "Wrong Character",
                     "Can not use the following characters:    " + listed, explanation, "OK");
    return true;
}

}  // namespace FileNames

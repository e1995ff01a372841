// The name check: the sanitiser without a replacement, then the alert.
#include "foundation/FileNames.h"

#include "foundation/FileNameSanitize.h"
#include "foundation/UserInterface.h"

namespace FileNames {

bool CheckCharacters(const std::string& explanation, std::string& name, bool nameMode)
{
    const std::string cleaned = tutil::SanitizeFileName(name, nullptr, nameMode);
    if (cleaned == name) return false;
    name = cleaned;
    // Control characters are removed as well, but only the visible ones are listed.
    const std::string listed = nameMode ? "\\ / : * ? \" < > |" : ": * ? \" < > |";
    tutil::ShowAlert(tutil::AlertKind::information, "Wrong Character",
                     "Can not use the following characters:    " + listed, explanation, "OK");
    return true;
}

}  // namespace FileNames

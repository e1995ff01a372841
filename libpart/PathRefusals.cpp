// The writer's refusals of names and sub-folders that would lead out of a library folder.
#include "libpart/PathRefusals.h"

#include "foundation/PathEscapes.h"
#include "foundation/UserInterface.h"
#include "import/MessageLog.h"

namespace PathRefusals {

namespace {

// The name as the alert and the log show it: control characters as "?".
std::string Shown(const std::string& name)
{
    std::string shown = name;
    // The cast matters where char is signed: the bytes of a UTF-8 letter, 0x80 and above, would be
    // negative there, count as less than 0x20 and turn into "?".
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

void LogError(const std::string& text) { MessageLog::LogGlobal(logError, text); }

}  // namespace

bool RefusePartName(const std::string& name)
{
    // An empty reason means that the name may be used. Any other is a phrase that follows "its
    // name" in the log line and the alert, so its wording has to fit both sentences.
    const std::string reason = tutil::NameEscapeReason(name);
    if (reason.empty()) return false;
    const std::string why = "its name " + reason + ", so it would not be one file inside the library folder";
    LogError("The Library part \"" + Shown(name) + "\" was not saved: " + why);
    tutil::ShowAlert(tutil::AlertKind::error, "Tessaline - ERROR",
                     "The Library part \"" + Shown(name) + "\" can not be saved",
                     "Its name " + reason +
                         ", so it would not be one file inside the library folder. Please rename "
                         "the Library Object!",
                     "OK");
    return true;
}

bool RefuseSubFolder(const std::string& subFolder, const std::string& settingsKind)
{
    // Only a parent step is refused, so nested folders pass. The text must already be expanded, as
    // WriteTextures' folder lookup does through SubFolder; a check on the bare template would miss
    // what a placeholder brings in.
    if (!tutil::HasParentStep(subFolder)) return false;
    LogError("The sub-folder \"" + Shown(subFolder) + "\" was not used: its \"..\" folder leads out of the " +
             settingsKind);
    tutil::ShowAlert(tutil::AlertKind::error, "Tessaline - ERROR",
                     "Tessaline can not save the file into the " + settingsKind,
                     "The sub-folder \"" + Shown(subFolder) +
                         "\" holds a \"..\" folder, which leads out of it. "
                         "Please check your " +
                         settingsKind + " settings!",
                     "OK");
    return true;
}

bool RefuseTextureName(const std::string& name)
{
    // The name gets the same test as a part's name, but a refusal raises no alert. WriteFile asks
    // before it builds the target path and returns false on a refusal, whereupon WriteTextures
    // adds the name to its notWritten list, if given, and goes on with the next texture.
    const std::string reason = tutil::NameEscapeReason(name);
    if (reason.empty()) return false;
    LogError("The texture \"" + Shown(name) + "\" was not written: its name " + reason +
             ", so it would not be one file inside the texture folder");
    return true;
}

}  // namespace PathRefusals

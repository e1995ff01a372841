// Reading and safely replacing the preferences file.
#include "Src/PreferencesFile.h"

#include "Src/Globals.h"
#include "Src/HostVersion.h"
#include "foundation/Files.h"
#include "foundation/Folders.h"
#include "foundation/InstallationFolders.h"
#include "foundation/PathEscapes.h"
#include "foundation/Paths.h"
#include "import/MessageLog.h"

namespace plugin {

std::string PreferencesPath()
{
    return tutil::JoinPath(tutil::GetDataFolder(), std::string("Tessaline.") + ThisHostVersion().fileTag + ".PREFS");
}

// A stored sub-folder rule that climbs out of its folder is kept as the user left it: the
// writer refuses to write through it, and the page's edit takes the step out once edited.
void ReportParentSteps(const Globals& globals)
{
    const std::string path = PreferencesPath();
    const std::pair<const char*, const std::string*> rules[] = {
        {"saveLibSubFolder", &globals.partFolders.saveLibSubFolder},
        {"saveTextureSubFolder", &globals.partFolders.saveTextureSubFolder}};
    for (const auto& [key, rule] : rules) {
        if (!tutil::HasParentStep(*rule)) continue;
        MessageLog::LogGlobal(logError, path + ": " + key + " \"" + *rule +
                                            "\" holds a \"..\" folder, which leads out of its folder; nothing is "
                                            "written through it until it is changed");
    }
}

bool ReadPreferences(Globals& globals) { return globals.LoadText(PreferencesPath()); }

bool WritePreferences(Globals& globals)
{
    const std::string path = PreferencesPath();
    const std::string fresh = path + ".new";
    const std::string old = path + ".old";
    if (!tutil::CreateFolderPath(tutil::GetDataFolder())) return false;
    tutil::RemoveFile(fresh);
    if (!globals.SaveText(fresh)) {
        tutil::RemoveFile(fresh);
        return false;
    }
    // Renaming does not replace a file, so the old one steps aside first and comes back
    // when the new one cannot take its place.
    if (!tutil::PathExists(path)) return tutil::RenameFile(fresh, path);
    tutil::RemoveFile(old);
    if (!tutil::RenameFile(path, old)) {
        tutil::RemoveFile(fresh);
        return false;
    }
    if (!tutil::RenameFile(fresh, path)) {
        tutil::RenameFile(old, path);
        tutil::RemoveFile(fresh);
        return false;
    }
    tutil::RemoveFile(old);
    return true;
}

}  // namespace plugin

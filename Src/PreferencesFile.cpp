// Reading and safely replacing the preferences file.
#include "Src/PreferencesFile.h"

#include "Src/Globals.h"
#include "Src/HostVersion.h"
#include "foundation/Files.h"
#include "foundation/Folders.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"

namespace plugin {

std::string PreferencesPath()
{
    return tutil::JoinPath(tutil::GetDataFolder(), std::string("Tessaline.") + ThisHostVersion().fileTag + ".PREFS");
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

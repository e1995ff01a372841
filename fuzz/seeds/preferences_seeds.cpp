// Seeds of preferences: preference files written by the add-on's own writer, once with
// the defaults and once with every kind of member changed (enumerations, flags, numbers
// at their limits, colours, texts with quotes, backslashes, separators and UTF-8).
#include <stdlib.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "Src/PreferencesFile.h"
#include "fuzz/seeds/SeedFiles.h"
#include "platform/win/WinFiles.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"

namespace {

// Saves two sets of preferences through the add-on's writer and keeps each resulting file as a
// seed. WriteSeedOf has WritePreferences save the object, then reads the file at PreferencesPath
// back as raw bytes; a failed write ends the process with status 1 before a seed is stored. Before
// the first write, main points TSL_DOCUMENTS_FOLDER at a temporary folder and registers and
// numbers the classes.
void WriteSeedOf(plugin::Globals& globals, const std::filesystem::path& folder, const std::string& name)
{
    if (!plugin::WritePreferences(globals)) {
        std::fprintf(stderr, "cannot write the preferences for %s\n", name.c_str());
        std::exit(1);
    }
    std::ifstream in(win::ToHostPath(plugin::PreferencesPath().c_str()), std::ios::binary);
    tslfuzz::WriteSeed(folder, name, std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

int main(int argc, char** argv)
{
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    const tsltest::TempFolder documents;
    // The last argument, 1, replaces a value the environment already holds.
    setenv("TSL_DOCUMENTS_FOLDER", documents.Host().c_str(), 1);
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);

    plugin::Globals defaults;
    WriteSeedOf(defaults, folder, "defaults.prefs");

    plugin::Globals changed;
    changed.selectionMode = 4;
    changed.detailLevelTS = 2;
    changed.detailLevelAC = 1;
    changed.isACSmoothingSimulated = 1;
    changed.selectedInACEvent = 0;
    changed.triangleWarningAt = INT_MAX;
    changed.thumbnailBrowserSize = INT_MIN;
    // 3.4e38 lies just below the largest finite float, about 3.4028e38.
    changed.colorOfWire[0] = 1e-7f;
    changed.colorOfWire[1] = 3.4e38f;
    changed.colorOfSelection[2] = -0.125f;
    changed.isDockingON_browser = 0;
    changed.autoCheckUpdate = 2;
    changed.lastSkippedUpdate = "26.1.0";
    // OBJ is paired with a well-formed GUID, FBX with text that is none.
    changed.formats_defaultLoaders = "OBJ|{00000000-0000-0000-0000-000000000001}|FBX|not a guid";
    changed.libraryDefaults.saveMode = 1;
    changed.libraryDefaults.author = "Jane \"JD\" Doe";
    // The t ends the escape before it, as it is no hexadecimal digit.
    changed.libraryDefaults.description = "a back\\slash, a tab\tand \xc3\xa9t\xc3\xa9";
    changed.partFolders.saveLibTo = 1;
    // The text ends in a backslash, so quoting puts it next to the closing quote.
    changed.partFolders.saveLibCustomFolder = "C:\\Library Parts\\";
    changed.partFolders.saveTextureTo = 2;
    changed.partFolders.saveTextureHasSubFolder = 1;
    changed.materialNamingRule = "%MaterialName%=%LibObjectName%";
    changed.varrowen_changePostfixTo = "{}";
    changed.importTextures = 0;
    WriteSeedOf(changed, folder, "changed.prefs");
    return 0;
}

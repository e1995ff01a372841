// The check that an OBJ file's material libraries can be found, run at a developer
// debug level above 0 before the built-in loader reads the file.
#include <chrono>
#include <vector>

#include "foundation/DeveloperSwitches.h"
#include "foundation/Files.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/StringSplit.h"
#include "foundation/TextFile.h"
#include "foundation/TextTransforms.h"
#include "foundation/UserInterface.h"
#include "import/LoaderCallbackTable.h"
#include "import/MessageLog.h"

// Looks through an OBJ file for mtllib lines and warns when a named material library cannot be
// opened. Each of the three place flags adds one location to try, and one hit is enough; with all
// three false, every name counts as missing. The alert names just the first missing library. The
// scan time is logged even when the file could not be opened, and nothing is returned to the
// caller.
void CheckObjMaterials(const std::string* path, bool asWritten, bool besideFile, bool besideFileByName,
                       bool skipWhenSameNamedLibrary)
{
    if (GetDebugLevel() == 0) return;
    if (tutil::ToUpper(tutil::FileExtension(*path)) != "OBJ") return;
    const std::string folder = tutil::ParentOf(*path);
    // A library with the OBJ file's own name ends the check, whether or not the file refers to it.
    if (skipWhenSameNamedLibrary &&
        tutil::FileCanBeOpened(tutil::JoinPath(folder, tutil::FileName(*path, true) + ".mtl")))
        return;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> missing;
    tutil::TextFile file;
    if (file.OpenRead(*path, false)) {
        while (const char* read = file.ReadLine(1024)) {
            const std::string line = tutil::Trim(read);
            if (line.size() < 6 || line.compare(0, 6, "mtllib") != 0) continue;
            // A blank must follow the keyword, so mtllibx is passed over, as is a trimmed line
            // holding mtllib alone.
            if (line.size() < 7 || (line[6] != ' ' && line[6] != '\t')) continue;
            // The whole rest of the line is one name, so my parts.mtl keeps its space.
            const std::string name = tutil::Trim(line.substr(7));
            // For textures/wood.mtl, besideFile looks in the textures folder beside the OBJ file,
            // besideFileByName for wood.mtl right next to it.
            const bool found =
                (asWritten && tutil::FileCanBeOpened(name)) ||
                (besideFile &&
                 tutil::FileCanBeOpened(tutil::NormalizePath(tutil::JoinPath(folder, name), true, false))) ||
                (besideFileByName && tutil::FileCanBeOpened(tutil::NormalizePath(
                                         tutil::JoinPath(folder, tutil::FileName(name, false)), true, false)));
            if (!found) missing.push_back(name);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    MessageLog::LogGlobal("Obj check time: " + tutil::DoubleToText(elapsed.count()) + " secs");

    if (missing.empty()) return;
    tutil::ShowAlert(
        tutil::AlertKind::warning, "OBJ file without material information",
        "The \"" + tutil::FileName(*path, false) + "\" file can not find the referenced \"" + missing.front() +
            "\" file.",
        "Explanation: *.obj files contain only geometric information, material properties are stored in the "
        "referenced *.mtl file(s).\n\nTessaline will load the file with a default material.",
        "OK");
}

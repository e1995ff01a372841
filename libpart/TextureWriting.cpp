// Texture files: each texture's image copied (TGA converted to PNG) into the texture
// folder, registered with the host's library, and its path pointed at the library file.
#include "libpart/TextureWriting.h"

#include "Src/achost/HostFiles.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "foundation/FileNameSanitize.h"
#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/TextTransforms.h"
#include "foundation/UserInterface.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "t3d/Texture.h"

namespace te3d {

std::string SafeTextureFileName(const std::string& name)
{
    std::string safe = tutil::SanitizeFileName(tutil::FileName(name, false), nullptr, true);
    const size_t start = safe.find_first_not_of(". ");
    if (start == std::string::npos) return {};
    safe.erase(0, start);
    return safe;
}

}  // namespace te3d

namespace {

enum class Decision { write, skip };

struct RunState {
    bool overwriteAll = false;
    bool skipAll = false;
    bool result = true;
};

Decision Ask(const AskName& ask, RunState& run, std::string& name, bool several)
{
    if (!ask) return Decision::write;
    const NameQuestion question{"createLibraryObject", "Tessaline - Texture Name already exists in Library",
                                NameQuestion::modeTexture, several};
    switch (ask(question, name)) {
    case 2: run.result = false; return Decision::skip;
    case 3: run.overwriteAll = true; return Decision::write;
    case 4:
        run.result = false;
        run.skipAll = true;
        return Decision::skip;
    default: return Decision::write;
    }
}

// False when no file was put into the library under that name.
bool WriteFile(const std::string& source, bool tga, const IO::Location& folder, const std::string& name)
{
    IO::Location target = folder;
    target.AppendToLocal(achost::NameFromText(name));
    if (tga) {
        // Read through the host's files, which know the program's paths. An unreadable TGA
        // writes nothing, and nothing is registered for it.
        t3d::Image image;
        if (!te3d::LoadFileViaHost(image, source, false) || !te3d::WritePng(image, target)) return false;
    } else if (!achost::CopyFile(achost::LocationFromPath(source), target)) {
        return false;
    }
    return achost::RegisterLibraryFile(target);
}

}  // namespace

bool LibraryPartWriter::TextureFolderLocation(const te3d::Scene& scene, const PartFolderSettings& folders,
                                              IO::Location& location)
{
    const std::string subFolder = SubFolder(scene, folders.saveTextureSubFolder);
    bool embedded = false;
    std::string path;
    if (folders.saveTextureTo == 2) {
        path = folders.saveTextureCustomFolder;
    } else if (folders.saveTextureTo == 1) {
        embedded = true;
    } else {
        ImportFolderPath(scene, folders, embedded, path);
    }
    if (folders.saveTextureHasSubFolder) path = path.empty() ? subFolder : tutil::JoinPath(path, subFolder);
    if (achost::PrepareLibraryFolder(embedded, path, location)) return true;
    tutil::ShowAlert(tutil::AlertKind::error, "Tessaline - ERROR",
                     "Tessaline can not save the file into the Import Folder",
                     "Please check your Texture Folder settings!", "OK");
    return false;
}

bool LibraryPartWriter::WriteTextures(const te3d::Scene& scene, const PartFolderSettings& folders,
                                      const std::vector<t3d::Texture*>& textures, bool rewritePaths, const AskName& ask)
{
    IO::Location folder;
    if (!TextureFolderLocation(scene, folders, folder)) return false;
    RunState run;
    for (t3d::Texture* texture : textures) {
        if (!texture || texture->path.size() < 2 || texture->pathSource.size() < 2) continue;
        const std::string source = texture->path[0];
        if (texture->pathSource[0] == 1 || !tutil::FileCanBeOpened(source)) continue;
        const bool tga = tutil::ToUpper(tutil::FileExtension(source)) == "TGA";
        std::string name = tga ? tutil::FileName(source, true) + ".png" : tutil::FileName(source, false);
        name = te3d::SafeTextureFileName(name);
        if (name.empty()) continue;
        const bool exists = !run.overwriteAll && achost::LibraryPartExists(achost::ToUniString(name), true);
        Decision decision = Decision::write;
        if (exists) decision = run.skipAll ? Decision::skip : Ask(ask, run, name, textures.size() > 1);
        // The page may hand back an edited name; it still names a file in the folder.
        name = te3d::SafeTextureFileName(name);
        if (name.empty()) continue;
        if (decision == Decision::write && !WriteFile(source, tga, folder, name)) continue;
        if (rewritePaths) {
            texture->path[1] = texture->path[0];
            texture->pathSource[0] = 1;
            texture->pathSource[1] = 0;
            texture->path[0] = name;
        }
    }
    return run.result;
}

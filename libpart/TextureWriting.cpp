// Texture files: each texture's image copied (TGA converted to PNG, an embedded picture
// written out) into the texture folder, registered with the host's library, and its path
// pointed at the library file.
#include "libpart/TextureWriting.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Src/achost/HostFiles.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "foundation/FileNameSanitize.h"
#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/TextTransforms.h"
#include "foundation/UserInterface.h"
#include "libpart/LibraryPartWriter.h"
#include "libpart/PathRefusals.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "t3d/EmbeddedImage.h"
#include "t3d/Texture.h"

namespace te3d {

std::string SafeTextureFileName(const std::string& name)
{
    std::string safe = tutil::SanitizeFileName(tutil::FileName(name, false), nullptr, true);
    // No file system takes a control character in a name.
    std::erase_if(safe, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    const size_t start = safe.find_first_not_of(". ");
    if (start == std::string::npos) return {};
    safe.erase(0, start);
    return safe;
}

std::string LibraryTextureName(const t3d::Texture& texture)
{
    if (texture.path.empty() || texture.pathSource.empty() || texture.pathSource[0] != 1) return {};
    return tutil::FileName(texture.path[0], false);
}

}  // namespace te3d

namespace {

enum class Decision { write, skip };

struct RunState {
    bool overwriteAll = false;
    bool skipAll = false;
    bool result = true;
    // The names this run gave, in upper case: the library's file system ignores case.
    std::set<std::string> givenNames;
    std::map<std::string, std::string> nameOfSource;  // by SourceKey
};

// Where a texture's picture comes from; textures of one key are one picture.
std::string SourceKey(const t3d::Texture& texture)
{
    if (texture.embedded) return "embedded " + std::to_string(reinterpret_cast<uintptr_t>(texture.embedded.get()));
    return "file " + tutil::ToUpper(tutil::NormalizePath(texture.path[0], true, true));
}

bool GivenInRun(const RunState& run, const std::string& name) { return run.givenNames.count(tutil::ToUpper(name)) > 0; }

// Two pictures of one model may have the same file name (wood.png from two folders): the
// later one gets the first "<name>_<n>.<extension>", n counting from 2, that neither this
// run nor the host's libraries hold, so that it replaces neither.
std::string FreeNumberedName(const RunState& run, const std::string& name)
{
    const std::string extension = tutil::FileExtension(name);
    const std::string base = extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
    for (uint32_t n = 2;; ++n) {
        const std::string candidate = base + "_" + std::to_string(n) + (extension.empty() ? "" : "." + extension);
        if (!GivenInRun(run, candidate) && !achost::LibraryPartExists(achost::ToUniString(candidate), true))
            return candidate;
    }
}

void PointAtLibraryFile(t3d::Texture& texture, const std::string& name)
{
    texture.path[1] = texture.path[0];
    texture.pathSource[0] = 1;
    texture.pathSource[1] = 0;
    texture.path[0] = name;
}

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
bool WriteFile(const t3d::Texture& texture, bool tga, const IO::Location& folder, const std::string& name)
{
    const std::string& source = texture.path[0];
    if (PathRefusals::RefuseTextureName(name)) return false;
    IO::Location target = folder;
    target.AppendToLocal(achost::NameFromText(name));
    if (texture.embedded) {
        if (!te3d::WriteEmbeddedImage(*texture.embedded, target)) return false;
    } else if (tga) {
        // Read through the host's files, which know the program's paths. An unreadable TGA
        // writes nothing, and nothing is registered for it.
        t3d::Image image;
        if (!te3d::LoadFileViaHost(image, source, false) || !te3d::WritePng(image, target)) return false;
    } else if (!te3d::IsImageFile(source) || !achost::CopyFile(achost::LocationFromPath(source), target)) {
        // Only a picture is copied: anything else the path names stays out of the library.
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
        if (folders.saveLibHasSubFolder &&
            PathRefusals::RefuseSubFolder(SubFolder(scene, folders.saveLibSubFolder), "Import Folder"))
            return false;
        ImportFolderPath(scene, folders, embedded, path);
    }
    if (folders.saveTextureHasSubFolder) {
        if (PathRefusals::RefuseSubFolder(subFolder, "Texture Folder")) return false;
        path = path.empty() ? subFolder : tutil::JoinPath(path, subFolder);
    }
    if (achost::PrepareLibraryFolder(embedded, path, location)) return true;
    tutil::ShowAlert(tutil::AlertKind::error, "Tessaline - ERROR",
                     "Tessaline can not save the file into the Import Folder",
                     "Please check your Texture Folder settings!", "OK");
    return false;
}

bool LibraryPartWriter::WriteTextures(const te3d::Scene& scene, const PartFolderSettings& folders,
                                      const std::vector<t3d::Texture*>& textures, bool rewritePaths, const AskName& ask,
                                      std::vector<std::string>* notWritten)
{
    IO::Location folder;
    if (!TextureFolderLocation(scene, folders, folder)) return false;
    RunState run;
    for (t3d::Texture* texture : textures) {
        if (!texture || texture->path.size() < 2 || texture->pathSource.size() < 2) continue;
        const std::string source = texture->path[0];
        const t3d::EmbeddedImage* embedded = texture->embedded.get();
        if (texture->pathSource[0] == 1 || (!embedded && !tutil::FileCanBeOpened(source))) continue;
        const std::string key = SourceKey(*texture);
        const auto same = run.nameOfSource.find(key);
        if (same != run.nameOfSource.end()) {
            // Another texture of a picture this run has handled: its file is there already.
            if (rewritePaths) PointAtLibraryFile(*texture, same->second);
            continue;
        }
        const bool tga = !embedded && tutil::ToUpper(tutil::FileExtension(source)) == "TGA";
        std::string name = embedded ? embedded->fileName
                                    : (tga ? tutil::FileName(source, true) + ".png" : tutil::FileName(source, false));
        name = te3d::SafeTextureFileName(name);
        if (name.empty()) continue;
        if (GivenInRun(run, name)) name = FreeNumberedName(run, name);
        const bool exists = !run.overwriteAll && achost::LibraryPartExists(achost::ToUniString(name), true);
        Decision decision = Decision::write;
        const std::string held = name;
        if (exists) decision = run.skipAll ? Decision::skip : Ask(ask, run, name, textures.size() > 1);
        // A skipped texture names the library's file of the name asked about, never a name
        // edited in the page, which no file may have.
        if (decision == Decision::skip) name = held;
        // The page may hand back an edited name; it still names a file in the folder, and
        // not one that this run has given to another picture.
        name = te3d::SafeTextureFileName(name);
        if (name.empty()) continue;
        if (GivenInRun(run, name)) name = FreeNumberedName(run, name);
        if (decision == Decision::write && !WriteFile(*texture, tga, folder, name)) {
            if (notWritten) notWritten->push_back(name);
            continue;
        }
        run.givenNames.insert(tutil::ToUpper(name));
        run.nameOfSource[key] = name;
        if (rewritePaths) PointAtLibraryFile(*texture, name);
    }
    return run.result;
}

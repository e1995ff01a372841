// The texture replacement search and the folder substitutions it learns.
#include "import/TextureReplacement.h"

#include "foundation/Files.h"
#include "foundation/OpenFileDialog.h"
#include "foundation/Paths.h"
#include "foundation/TextTransforms.h"
#include "foundation/UserInterface.h"
#include "libpart/te3d/TextureImages.h"
#include "vulkan/scene/DeviceLock.h"

namespace Textures {

namespace {

const char* const kImageFilter =
    "Images|bmp;dib;rle;gif;jpg;jpeg;jpe;jfif;exif;png;tif;tiff;tga;lwi|IMG|BMP|bmp|BMP|DIB|dib|DIB|RLE|rle|RLE|GIF|"
    "gif|"
    "GIF|JPG|jpg|JPG|JPEG|jpeg|JPEG|JPE|jpe|JPE|JFIF|jfif|JFIF|EXIF|exif|EXIF|PNG|png|PNG|TIF|tif|TIF|TIFF|tiff|TIFF|"
    "TGA|tga|TGA|LWI|lwi|LWI";

std::string LastPart(const std::string& path) { return tutil::FileName(path, false); }

// A drive ("C:") or a root ("\\" or "/") starts an absolute program path.
bool IsAbsolute(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

}  // namespace

void ReplacementRules::Learn(const std::string& missingPath, const std::string& chosenPath)
{
    const std::string name = tutil::ToUpper(LastPart(missingPath));
    // Folders are compared only if both files have the same name, ignoring case; a differently
    // named choice teaches nothing.
    if (name.empty() || name != tutil::ToUpper(LastPart(chosenPath))) return;
    std::string missing = missingPath, chosen = chosenPath;
    for (;;) {
        missing = tutil::ParentOf(missing);
        chosen = tutil::ParentOf(chosen);
        if (missing.empty() || chosen.empty()) break;
        // Climbs while the folder names agree. For C:\a\tex\x.png and D:\b\tex\x.png, "tex"
        // matches, then "a" and "b" differ, so C:\a is paired with D:\b. If either path runs out
        // first, no rule is made.
        if (tutil::ToUpper(LastPart(missing)) != tutil::ToUpper(LastPart(chosen))) break;
    }
    if (missing.empty() || chosen.empty()) return;
    missingFolders.push_back(missing);
    foundFolders.push_back(chosen);
}

std::string ReplacementRules::Lookup(const std::string& path, bool folderMode) const
{
    for (size_t i = 0; i < missingFolders.size(); ++i) {
        const std::string& from = missingFolders[i];
        if (from.size() >= path.size() || path.compare(0, from.size(), from) != 0) continue;
        // The rest keeps its leading separator, so with that pair C:\a\tex\y.png gives D:\b plus
        // \tex\y.png.
        std::string rest = path.substr(from.size());
        for (char& c : rest)
            if (c == '/') c = '\\';
        const std::string candidate = foundFolders[i] + rest;
        const bool usable = folderMode ? tutil::FolderExists(candidate) : tutil::FileCanBeOpened(candidate);
        return usable ? candidate : std::string();
    }
    return {};
}

bool FindReplacement(ReplacementRules& rules, const std::string& baseFolder, std::string& path)
{
    // A relative path belongs to the model's folder, never to the program's current one;
    // a file that is not a picture counts as missing.
    const bool relative = !IsAbsolute(path);
    // False here means that nothing needs replacing.
    if (!relative && te3d::IsImageFile(path)) return false;
    // For "maps\a.png" this tries maps\a.png and then a.png in the base folder; an absolute path
    // gets only the second attempt.
    for (const std::string& candidate :
         {relative ? tutil::JoinPath(baseFolder, path) : std::string(), tutil::JoinPath(baseFolder, LastPart(path))}) {
        if (!candidate.empty() && te3d::IsImageFile(candidate)) {
            path = candidate;
            return true;
        }
    }
    // After "No to All" the model's folder is still searched, but neither the learned rules nor
    // the question is reached.
    if (rules.noToAll) return false;
    const std::string learned = rules.Lookup(path, false);
    if (!learned.empty()) {
        path = learned;
        return true;
    }
    const int16_t answer = tutil::ShowAlert(tutil::AlertKind::warning, "Tessaline - WARNING",
                                            "Texture file can not be found:\n\n\"" + path + "\"",
                                            "Do you want to find a replacement file?", "Yes", "No", "No to All");
    if (answer == 3) {
        rules.noToAll = true;
        return false;
    }
    if (answer != 1) return false;
    const std::string fileName = LastPart(path);
    std::string chosen;
    {
        tgl::ModalQuestionScope question;
        chosen = tutil::ShowOpenFileDialog(kImageFilter, "Find replacement for: " + fileName, fileName,
                                           tutil::ParentOf(path));
    }
    if (chosen.empty() || !tutil::FileCanBeOpened(chosen)) return false;
    // Must run before the path is overwritten, since the rule is derived from the missing one.
    rules.Learn(path, chosen);
    path = chosen;
    return true;
}

}  // namespace Textures

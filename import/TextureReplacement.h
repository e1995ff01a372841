// Textures::FindReplacement: finds a texture image that a model file names by a path that
// does not exist here: next to the model, through folder substitutions learned earlier in
// the same check, or by asking the user for a replacement.
#pragma once

#include <string>
#include <vector>

namespace Textures {

// Folder substitutions of one run of the post-import texture check.
struct ReplacementRules {
    std::vector<std::string> missingFolders;  // entry i belongs to foundFolders[i]
    std::vector<std::string> foundFolders;
    bool noToAll = false;

    // Learns at most one substitution from the deepest folders in which the two paths of
    // the same file name differ.
    void Learn(const std::string& missingPath, const std::string& chosenPath);
    // The first rule whose missing folder starts the path gives the candidate; it is the
    // result when that file is readable (folder mode: when that folder exists), else "".
    std::string Lookup(const std::string& path, bool folderMode) const;
};

// True when the path was replaced by the path of a readable file.
bool FindReplacement(ReplacementRules& rules, const std::string& baseFolder, std::string& path);

}  // namespace Textures

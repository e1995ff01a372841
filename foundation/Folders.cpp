// Folder creation and listing over the platform's folder calls.
#include "foundation/Folders.h"

#include <algorithm>

#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/StringSplit.h"
#include "foundation/TextTransforms.h"
#include "platform/win/WinFiles.h"

namespace tutil {

// Creates chains of folders and lists a folder's entries by wildcard. CreateFolderPath climbs from
// the wanted path to the nearest ancestor that exists, then CreateFolders walks back down and
// makes each missing level. Listing collects folder and file names apart, so that each group can
// be sorted by itself before they are joined.
bool CreateFolders(const std::string& base, const std::string& relativePath)
{
    std::string current = base;
    for (const std::string& part : Split(relativePath, "\\", false)) {
        current = JoinPath(current, part);
        if (FolderExists(current)) continue;
        if (win::_mkdir(current.c_str()) != 0) return false;
    }
    return true;
}

bool CreateFolderPath(const std::string& path)
{
    std::string tail = FileName(path, false);
    std::string candidate = ParentOf(path);
    // For "C:\a\b\c" where only "C:\a" exists, the tail grows from "c" to "b\c" while the
    // candidate shrinks from "C:\a\b" to "C:\a".
    while (!FolderExists(candidate)) {
        // FolderExists is false for the empty text, so without this test a path with no existing
        // ancestor would never end the loop.
        if (candidate.empty()) return false;
        tail = JoinPath(FileName(candidate, false), tail);
        candidate = ParentOf(candidate);
    }
    return CreateFolders(candidate, tail);
}

namespace {

// Computes each upper-case key once instead of in every comparison. Names that differ only in case
// have equal keys, and std::sort promises no order between those.
void SortByUpperCase(std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    // std::move is only a cast here; the name is emptied inside emplace_back, after ToUpper has
    // read it.
    for (std::string& name : names) keyed.emplace_back(ToUpper(name), std::move(name));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

}  // namespace

std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern, bool sorted, bool files,
                                    bool folders)
{
    std::vector<std::string> fileNames, folderNames;
    win::WIN32_FIND_DATAA entry;
    win::HANDLE search = win::FindFirstFileA(JoinPath(folder, pattern).c_str(), &entry);
    if (search == win::INVALID_HANDLE_VALUE) return {};
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..") continue;
        if ((entry.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if (folders) folderNames.push_back(name);
        } else if (files) {
            fileNames.push_back(name);
        }
    } while (win::FindNextFileA(search, &entry));
    win::FindClose(search);
    if (sorted) {
        SortByUpperCase(folderNames);
        SortByUpperCase(fileNames);
    }
    folderNames.insert(folderNames.end(), fileNames.begin(), fileNames.end());
    return folderNames;
}

}  // namespace tutil

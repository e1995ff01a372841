// Path text operations; pure text, no file-system access.
#include "foundation/Paths.h"

#include <algorithm>
#include <vector>

#include "foundation/StringSplit.h"

namespace tutil {

namespace {

// Joins, normalises and takes apart path texts without keeping any state. Both slash kinds count
// as separators when a path is cut, while joining and normalising write backslashes. ParentOf is
// the shared step: NormalizePath uses it to undo a part for "..", and ParentFolder repeats it once
// per level.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

std::string Slashes(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

std::string JoinPath(const std::string& left, const std::string& right)
{
    // An empty side gets no separator, so joining onto an empty left does not turn a relative
    // right into a rooted path.
    const bool seam = !left.empty() && !right.empty() && !IsSeparator(left.back()) && !IsSeparator(right.front());
    return left + (seam ? "\\" : "") + Slashes(right);
}

std::string NormalizePath(const std::string& path, bool resolve, bool keepLeadingParent)
{
    const std::string slashed = Slashes(path);
    if (!resolve) return slashed;
    std::string result = !slashed.empty() && slashed[0] == '\\' ? "\\" : "";
    // Counts the named parts that a ".." may still remove. Kept leading ".." parts are not
    // counted, so a later ".." cannot cancel them: with keepLeadingParent, "a\..\..\b" becomes
    // "..\b".
    int kept = 0;
    for (const std::string& part : Split(slashed, "\\", true)) {
        if (part == ".") continue;
        if (part == "..") {
            if (kept > 0) {
                result = ParentOf(result);
                --kept;
            } else if (keepLeadingParent) {
                if (!result.empty()) result += "\\";
                result += "..";
            }
            continue;
        }
        if (!result.empty() && result.back() != '\\') result += "\\";
        result += part;
        ++kept;
    }
    return kept == 0 ? std::string() : result;
}

std::string ParentFolder(const std::string& path, uint16_t levels)
{
    std::string result = path;
    // Levels beyond the top are harmless, since ParentOf of the empty text is empty again.
    for (uint16_t i = 0; i < levels; ++i) result = ParentOf(result);
    return result;
}

std::string ParentOf(const std::string& path)
{
    size_t end = path.size();
    while (end > 0 && IsSeparator(path[end - 1])) --end;
    // The search starts at the last character of the final name, past any trailing separators:
    // "a\b\" is cut after "a". The test for 0 keeps end - 1 from wrapping around.
    const size_t cut = path.find_last_of("\\/", end == 0 ? 0 : end - 1);
    if (end == 0 || cut == std::string::npos) return std::string();
    // A run of separators before the name goes as a whole, so the parent does not end in one.
    size_t parentEnd = cut;
    while (parentEnd > 0 && IsSeparator(path[parentEnd - 1])) --parentEnd;
    return path.substr(0, parentEnd);
}

std::string FileName(const std::string& path, bool withoutExtension)
{
    const size_t cut = LastSeparator(path);
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (withoutExtension) {
        // Only the last dot counts: "a.tar.gz" becomes "a.tar", and ".cfg" becomes empty.
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.erase(dot);
    }
    return name;
}

std::string FileExtension(const std::string& path)
{
    const size_t cut = LastSeparator(path);
    const size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder, so "dir.v2\file" has no extension.
    if (dot == std::string::npos || (cut != std::string::npos && dot < cut)) return std::string();
    return path.substr(dot + 1);
}

}  // namespace tutil

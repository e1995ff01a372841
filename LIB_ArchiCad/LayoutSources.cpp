// Choosing a layout's lines and writing them back as a user file and a C header.
#include "LIB_ArchiCad/LayoutSources.h"

#include "LIB_ArchiCad/LayoutHeader.h"
#include "foundation/ErrorLog.h"
#include "foundation/Files.h"
#include "foundation/Paths.h"
#include "foundation/StringSplit.h"
#include "foundation/TextLines.h"

namespace archiCad::ui {

namespace {

// Decides whether a layout comes from the user's file or the compiled-in table, and writes edited
// lines back. Set filters the paths and the table once, so the other methods only test for an
// empty path or a null table. ChooseLines accepts a user file only if IsCompleteLayout finds its
// block closed; otherwise SetAside renames it and the table is used.
std::string KeptIfFolderExists(const std::string& path)
{
    return tutil::FolderExists(tutil::ParentFolder(path, 1)) ? path : std::string();
}

// A damaged user file is kept for the user under another name rather than read as an
// empty or partial interface, which the next save would write over it.
void SetAside(const std::string& path)
{
    // For example "A.LAYOUT" becomes "A.LAYOUT.bad". An earlier ".bad" file is removed first, as
    // it could block the rename, so only the latest damaged file is kept.
    const std::string aside = path + ".bad";
    tutil::RemoveFile(aside);
    const std::string what = tutil::RenameFile(path, aside)
                                 ? "not a whole layout; set aside as " + aside + ", the built-in layout is used"
                                 : "not a whole layout and it could not be set aside; the built-in layout is used";
    tutil::LogError(path.c_str(), what.c_str());
}

}  // namespace

void LayoutSources::Set(const std::string& user, const std::string& header, const char* const* lines, uint64_t count)
{
    userPath = KeptIfFolderExists(user);
    embeddedPath = KeptIfFolderExists(header);
    const bool hasTable = lines != nullptr && count > 0 && lines[0] != nullptr;
    table = hasTable ? lines : nullptr;
    lineCount = hasTable ? count : 0;
}

bool LayoutSources::ChooseLines(std::vector<std::string>& lines) const
{
    lines.clear();
    if (!userPath.empty() && tutil::FileCanBeOpened(userPath)) {
        if (tutil::ReadTextLines(userPath, lines) && IsCompleteLayout(lines)) return true;
        // A failed or partial read may have left lines behind, and the table's lines are appended
        // below.
        lines.clear();
        SetAside(userPath);
    }
    if (table == nullptr) return false;
    lines.reserve(lineCount);
    for (uint64_t i = 0; i < lineCount; ++i) lines.emplace_back(table[i] ? table[i] : "");
    return true;
}

bool LayoutSources::Save(const std::vector<std::string>& lines, bool writeUser, bool writeHeader) const
{
    bool written = true;
    if (writeUser && !userPath.empty()) written = tutil::WriteTextLines(userPath, lines);
    // A user file that was not asked for or has no path leaves written true, so the header can
    // still be saved alone.
    if (writeHeader && !embeddedPath.empty() && written)
        written = tutil::WriteTextLines(embeddedPath, LayoutHeaderLines(lines, embeddedPath));
    return written;
}

bool IsCompleteLayout(const std::vector<std::string>& lines)
{
    size_t index = 0;
    auto nextLine = [&](std::string& line) {
        while (index < lines.size()) {
            line = tutil::Trim(lines[index++]);
            if (!line.empty()) return true;
        }
        return false;
    };
    std::string line;
    if (!nextLine(line) || line.find('=') == std::string::npos) return false;
    if (!nextLine(line) || line != "{") return false;
    // Only a brace alone on its trimmed line counts. For "a=b", "{", "{", "}", "}" the depth goes
    // 1, 2, 1, 0 and the last line gives true; without that line the text runs out and the result
    // is false. Lines after the closing brace are not looked at.
    for (int depth = 1; nextLine(line);) {
        if (line == "{") ++depth;
        if (line == "}" && --depth == 0) return true;
    }
    return false;
}

}  // namespace archiCad::ui

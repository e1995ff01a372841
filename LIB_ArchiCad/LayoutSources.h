// Where a page or a dialog takes its layout text from and where it saves it: a user layout
// file that wins when it holds a whole layout, the layout table compiled into the add-on,
// and the C header that a save regenerates from the current layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archiCad::ui {

struct LayoutSources {
    std::string userPath;                // ".LAYOUT" file; empty: none
    std::string embeddedPath;            // "_LAYOUT.h" header; empty: none
    const char* const* table = nullptr;  // compiled-in lines, not owned; a null line is empty
    uint64_t lineCount = 0;

    // Keeps a path only when its folder exists, and the table only when it has a first line.
    void Set(const std::string& user, const std::string& header, const char* const* lines, uint64_t count);

    // The lines of the user file, or of the table when the user file cannot be opened or
    // does not hold a whole layout; false when neither gives any. A user file that is
    // empty or cut short is renamed with ".bad" appended, so that nobody saves the
    // built-in layout over what is left of it and the user can still look at it.
    bool ChooseLines(std::vector<std::string>& lines) const;

    // Writes the user file and the header as asked and as their paths allow; false when a
    // write failed (the header is then not written either).
    bool Save(const std::vector<std::string>& lines, bool writeUser, bool writeHeader) const;
};

// The sources a page or a dialog keeps in its members layoutUserPath, layoutEmbeddedPath,
// embeddedLines and embeddedLineCount.
template <class Owner>
LayoutSources SourcesOf(const Owner& owner)
{
    return {owner.layoutUserPath, owner.layoutEmbeddedPath, owner.embeddedLines, owner.embeddedLineCount};
}
template <class Owner>
void SetSourcesOf(Owner& owner, const std::string& user, const std::string& header, const char* const* lines,
                  uint64_t count)
{
    LayoutSources sources;
    sources.Set(user, header, lines, count);
    owner.layoutUserPath = sources.userPath;
    owner.layoutEmbeddedPath = sources.embeddedPath;
    owner.embeddedLines = sources.table;
    owner.embeddedLineCount = sources.lineCount;
}

// Whether the lines hold one whole layout block: a "name=class" head, its "{" and the "}"
// that closes it.
bool IsCompleteLayout(const std::vector<std::string>& lines);

}  // namespace archiCad::ui

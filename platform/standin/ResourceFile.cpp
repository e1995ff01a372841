// Reading the stand-in's text resource file.
#include "platform/standin/ResourceFile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// Reads string lists, dialogs and help records from a text file into three maps keyed by resource
// id. Read checks the file and hands its text to Parse, which goes line by line and is either
// between records or inside exactly one. Both start by emptying the maps, and a failure leaves
// them empty, so a partly read file is not kept. Dialogs joins the help records to the dialogs
// when asked, so the two may stand in either order in the file.
constexpr std::uintmax_t kMaxFileSize = 1u << 20;

// The carriage return counts as blank, so files with Windows line ends read the same; a line of
// blanks alone becomes empty.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Reads a quoted string starting at text[at] == '"'; `at` ends after the closing quote.
bool ReadQuoted(const std::string& text, size_t& at, std::string& out)
{
    if (at >= text.size() || text[at] != '"') return false;
    out.clear();
    for (++at; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            return true;
        }
        // Steps over the backslash and takes the next character as it is, so "a\"b" gives a"b.
        // Another escaped character or a backslash at the end of the line fails the string.
        if (c == '\\') {
            if (++at >= text.size()) return false;
            if (text[at] != '"' && text[at] != '\\') return false;
        }
        out += text[at];
    }
    return false;
}

}  // namespace

bool ResourceFile::Read(const std::string& hostPath, std::string& error)
{
    lists_.clear();
    dialogs_.clear();
    help_.clear();
    std::error_code code;
    // The overload with an error code reports a problem as false instead of throwing; a directory
    // is refused here as well.
    if (!std::filesystem::is_regular_file(hostPath, code)) {
        error = "resource file " + hostPath + " not found";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(hostPath, code);
    if (code || size > kMaxFileSize) {
        error = "resource file " + hostPath + " is larger than 1 MiB";
        return false;
    }
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The copy goes through the buffer directly, so the flags of `in` mainly tell whether the file
    // could be opened. An empty file passes and parses to no resources.
    if (!in && !in.eof()) {
        error = "resource file " + hostPath + " cannot be read";
        return false;
    }
    if (!Parse(text.str(), error)) {
        error = hostPath + ": " + error;
        return false;
    }
    return true;
}

bool ResourceFile::Parse(const std::string& text, std::string& error)
{
    lists_.clear();
    dialogs_.clear();
    help_.clear();
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    // At most one of `open` and `dialog` is set, and both are null between records. They point
    // into map entries, which stay in place until the maps are cleared.
    std::vector<std::string>* open = nullptr;  // a string list or help record being read
    DGDialogResource* dialog = nullptr;        // a dialog being read
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        lists_.clear();
        dialogs_.clear();
        help_.clear();
        return false;
    };
    // Skips blanks, reads a decimal number and leaves `at` just behind it, so calls can be chained
    // along a line. It fails at the end of the line and on a number too large for int32_t;
    // from_chars does not depend on the locale.
    auto readNumber = [](const std::string& line, size_t& at, int32_t& value) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) return false;
        const auto [end, result] = std::from_chars(line.data() + at, line.data() + line.size(), value);
        if (result != std::errc()) return false;
        at = static_cast<size_t>(end - line.data());
        return true;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (open || dialog) {
            // Only a brace alone on its line closes a record, so a brace within a quoted string is
            // ordinary text.
            if (line == "}") {
                open = nullptr;
                dialog = nullptr;
                continue;
            }
            size_t at = 0;
            std::string value;
            if (open) {
                if (!ReadQuoted(line, at, value) || at != line.size()) return fail("expected a quoted string or \"}\"");
                open->push_back(value);
                continue;
            }
            const std::string button = "Button";
            if (line.compare(0, button.size(), button) != 0) return fail("expected Button or \"}\"");
            at = button.size();
            int32_t box[4] = {};
            // The range is checked here so that the casts to int16_t below keep the value: 40000
            // is refused and would otherwise come out negative.
            for (int32_t& number : box)
                if (!readNumber(line, at, number) || number < -32768 || number > 32767)
                    return fail("bad item rectangle");
            at = line.find_first_not_of(" \t", at);
            if (at == std::string::npos || !ReadQuoted(line, at, value) || at != line.size())
                return fail("expected the item's quoted text");
            DGResourceItem item;
            item.x = static_cast<int16_t>(box[0]);
            item.y = static_cast<int16_t>(box[1]);
            item.width = static_cast<int16_t>(box[2]);
            item.height = static_cast<int16_t>(box[3]);
            item.text = value;
            dialog->items.push_back(item);
            continue;
        }
        // All three kinds are six characters long with their quotes; a shorter line gives a
        // shorter text that matches none of them.
        const std::string kind = line.substr(0, 6);
        if (kind != "'STR#'" && kind != "'GDLG'" && kind != "'DHLP'") return fail("expected 'STR#', 'GDLG' or 'DHLP'");
        size_t at = kind.size();
        int32_t id = 0;
        if (!readNumber(line, at, id) || id <= 0) return fail("bad resource id");
        at = line.find_first_not_of(" \t", at);
        std::string comment;
        if (at != std::string::npos && line[at] == '"') {
            if (!ReadQuoted(line, at, comment)) return fail("unterminated comment string");
        }
        int32_t width = 0, height = 0;
        // Only a dialog reads the two sizes. In the other kinds a number at this place is left
        // unread and then fails the test for the opening brace.
        if (kind == "'GDLG'" && (!readNumber(line, at, width) || !readNumber(line, at, height) || width <= 0 ||
                                 height <= 0 || width > 32767 || height > 32767))
            return fail("a dialog needs its width and height");
        // If the line ended early, `at` is already npos and stays so, which leads to the message
        // about the missing brace.
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos || line.substr(at) != "{") return fail("expected \"{\"");
        if (kind == "'STR#'") {
            // Ids must be unique within a kind only. A help record has to share the id of its
            // dialog, as that is how Dialogs pairs them.
            if (lists_.count(id)) return fail("list " + std::to_string(id) + " given twice");
            // The index operator creates the entry at once, so a list without strings exists and
            // StringList returns an empty list for it, not null.
            open = &lists_[id];
        } else if (kind == "'DHLP'") {
            if (help_.count(id)) return fail("help " + std::to_string(id) + " given twice");
            open = &help_[id];
        } else {
            if (dialogs_.count(id)) return fail("dialog " + std::to_string(id) + " given twice");
            dialog = &dialogs_[id];
            dialog->title = comment;
            dialog->width = static_cast<int16_t>(width);
            dialog->height = static_cast<int16_t>(height);
        }
    }
    if (open || dialog) return fail("resource not closed before the end of the file");
    return true;
}

std::map<int32_t, DGDialogResource> ResourceFile::Dialogs() const
{
    // Works on a copy, so the stored dialogs stay without tool tips and repeated calls give the
    // same result.
    std::map<int32_t, DGDialogResource> dialogs = dialogs_;
    for (auto& [id, dialog] : dialogs) {
        auto help = help_.find(id);
        if (help == help_.end()) continue;
        // Tips are matched by position and the shorter side ends the loop: with three items and
        // two tips the third item keeps its default, and surplus tips are ignored.
        for (size_t i = 0; i < dialog.items.size() && i < help->second.size(); ++i)
            dialog.items[i].help = help->second[i];
    }
    return dialogs;
}

const std::vector<std::string>* ResourceFile::StringList(int32_t id) const
{
    auto found = lists_.find(id);
    // Points into this object's map, so the result must not be used after another Read or Parse.
    return found == lists_.end() ? nullptr : &found->second;
}

std::string ResourceFileOf(const std::string& libraryHostPath)
{
    // Swaps only the last extension, so lib/Tool.so becomes lib/Tool.grc; a path without an
    // extension gets one.
    return std::filesystem::path(libraryHostPath).replace_extension(".grc").string();
}

}  // namespace host

// Reading the stand-in's text resource file.
#include "platform/standin/ResourceFile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace {

constexpr std::uintmax_t kMaxFileSize = 1u << 20;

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
    std::error_code code;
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
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    std::vector<std::string>* open = nullptr;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        lists_.clear();
        return false;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (open) {
            if (line == "}") {
                open = nullptr;
                continue;
            }
            size_t at = 0;
            std::string value;
            if (!ReadQuoted(line, at, value) || at != line.size()) return fail("expected a quoted string or \"}\"");
            open->push_back(value);
            continue;
        }
        const std::string head = "'STR#'";
        if (line.compare(0, head.size(), head) != 0) return fail("expected 'STR#'");
        size_t at = line.find_first_not_of(" \t", head.size());
        if (at == std::string::npos) return fail("missing list id");
        int32_t id = 0;
        const auto [end, result] = std::from_chars(line.data() + at, line.data() + line.size(), id);
        if (result != std::errc() || id <= 0) return fail("bad list id");
        at = static_cast<size_t>(end - line.data());
        at = line.find_first_not_of(" \t", at);
        std::string comment;
        if (at != std::string::npos && line[at] == '"') {
            if (!ReadQuoted(line, at, comment)) return fail("unterminated comment string");
            at = line.find_first_not_of(" \t", at);
        }
        if (at == std::string::npos || line.substr(at) != "{") return fail("expected \"{\"");
        if (lists_.count(id)) return fail("list " + std::to_string(id) + " given twice");
        open = &lists_[id];
    }
    if (open) return fail("list not closed before the end of the file");
    return true;
}

const std::vector<std::string>* ResourceFile::StringList(int32_t id) const
{
    auto found = lists_.find(id);
    return found == lists_.end() ? nullptr : &found->second;
}

std::string ResourceFileOf(const std::string& libraryHostPath)
{
    return std::filesystem::path(libraryHostPath).replace_extension(".grc").string();
}

}  // namespace host

// Parent steps and the names that are no single file name.
#include "foundation/PathEscapes.h"

namespace tutil {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool IsParentStep(const std::string& part)
{
    size_t dots = 0;
    for (const char c : part) {
        if (c == '.')
            ++dots;
        else if (c != ' ' || dots == 0)
            return false;
    }
    return dots >= 2;
}

bool HasParentStep(const std::string& path) { return WithoutParentSteps(path) != path; }

std::string WithoutParentSteps(const std::string& path)
{
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string part = path.substr(start, end - start);
        // A kept part takes its separator with it; a dropped one drops its own.
        if (!IsParentStep(part)) {
            out += part;
            if (end < path.size()) out += path[end];
        }
        start = end + 1;
    }
    // A step dropped at the end leaves the separator before it.
    if (!out.empty() && IsSeparator(out.back()) && (path.empty() || !IsSeparator(path.back()))) out.pop_back();
    return out;
}

std::string NameEscapeReason(const std::string& name)
{
    if (name.empty()) return "is empty";
    for (const char c : name) {
        if (IsSeparator(c)) return "holds a path separator";
        if (c == ':') return "holds a drive or stream colon";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "holds a control character";
    }
    if (name.find_first_not_of(". ") == std::string::npos) return "is made of dots and spaces only";
    return {};
}

}  // namespace tutil

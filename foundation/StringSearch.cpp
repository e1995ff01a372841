// Search, replace, wildcard patterns and comparison.
#include "foundation/StringSearch.h"

#include "foundation/StringSplit.h"

#include <cstring>

namespace tutil {

namespace {

// The walk shared by WildcardMatch and WildcardCapture: first occurrence, no
// backtracking. Fills `captured` with the stretches the wildcards covered.
bool WildcardWalk(const std::string& text, const std::string& pattern, char wildcard, std::string* captured)
{
    // Empty parts are kept so that every part after the first follows a wildcard: "*.fbx" gives ""
    // and ".fbx".
    const std::vector<std::string> parts = Split(pattern, std::string(1, wildcard), true);
    size_t cursor = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (i > 0) {
            const size_t found = text.find(part, cursor);
            if (found == std::string::npos) return false;
            if (captured) captured->append(text, cursor, found - cursor);
            cursor = found;
        }
        // Only the first part can fail here, which ties it to the start of the text; find has
        // already placed the later ones.
        if (text.compare(cursor, part.size(), part) != 0) return false;
        cursor += part.size();
    }
    // The last part is then empty and matches at the cursor, so the rest of the text is taken
    // here.
    const bool endsWithWildcard = !pattern.empty() && pattern.back() == wildcard;
    if (endsWithWildcard) {
        if (captured) captured->append(text, cursor, std::string::npos);
        return true;
    }
    // For "*.fbx" on "a.fbx.fbx" the cursor stops at 5 of 9, hence no match. An empty pattern
    // matches only an empty text.
    return cursor == text.size();
}

}  // namespace

std::string Replace(const std::string& text, const std::string& search, const std::string& replacement)
{
    // An empty search is found at every position, so the loop below would not end.
    if (search.empty()) return text;
    std::string out = text;
    size_t pos = out.find(search);
    while (pos != std::string::npos) {
        out.replace(pos, search.size(), replacement);
        // Resumes after the inserted text, so replacing "a" with "aa" does not match its own
        // output.
        pos = out.find(search, pos + replacement.size());
    }
    return out;
}

bool WildcardMatch(const std::string& text, const std::string& pattern, char wildcard)
{
    return WildcardWalk(text, pattern, wildcard, nullptr);
}

std::string WildcardCapture(const std::string& text, const std::string& pattern, char wildcard)
{
    std::string captured;
    // A failed walk may have captured something already, which is discarded. Several stretches are
    // joined without a separator: "a*c*" on "abcde" gives "bde".
    if (!WildcardWalk(text, pattern, wildcard, &captured)) return text;
    return captured;
}

int CompareText(const std::string& a, const std::string& b)
{
    const int c = a.compare(b);  // char_traits<char> compares as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool StrEquals(const std::string& text, const char* other)
{
    if (other == nullptr) return text.empty();
    return text.size() == std::strlen(other) && text.compare(other) == 0;
}

std::string SubString(const std::string& text, size_t start, size_t count) { return text.substr(start, count); }

}  // namespace tutil

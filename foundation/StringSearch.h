// Search, replace, wildcard patterns and byte-wise comparison.
#pragma once

#include <cstddef>
#include <string>

namespace tutil {

// An empty search text leaves the text unchanged.
std::string Replace(const std::string& text, const std::string& search, const std::string& replacement);
// First occurrence, no backtracking: "*.fbx" does not match "a.fbx.fbx".
bool WildcardMatch(const std::string& text, const std::string& pattern, char wildcard);
// The text the wildcards covered; the text itself on a mismatch.
std::string WildcardCapture(const std::string& text, const std::string& pattern, char wildcard);
int CompareText(const std::string& a, const std::string& b);  // -1, 0 or 1, byte-wise
bool StrEquals(const std::string& text, const char* other);   // null counts as empty
// `count` is clipped at the end, so (size_t)-1 takes the rest; start > size throws
// std::out_of_range (a caller error).
std::string SubString(const std::string& text, size_t start, size_t count);

}  // namespace tutil

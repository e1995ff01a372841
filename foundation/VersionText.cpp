// Dotted version texts.
#include "foundation/VersionText.h"

#include "foundation/StringSplit.h"

namespace tutil {

// Checks and orders dotted version texts part by part, as strings, so a long number can't
// overflow. IsNewerVersion doesn't validate: its length comparison needs parts without leading
// zeros, which IsVersionText ensures.
bool IsVersionText(const std::string& text)
{
    const std::vector<std::string> parts = Split(text, ".", true);
    if (parts.empty()) return false;
    for (const std::string& part : parts) {
        if (part.empty()) return false;
        if (part.size() > 1 && part[0] == '0') return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
    }
    return true;
}

bool IsNewerVersion(const std::string& current, const std::string& other)
{
    const std::vector<std::string> a = Split(current, ".", false);
    const std::vector<std::string> b = Split(other, ".", false);
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        // The longer number is the larger: 1.10 beats 1.9 because "10" has two digits.
        if (a[i].size() != b[i].size()) return b[i].size() > a[i].size();
        const int c = a[i].compare(b[i]);  // equal lengths: digit by digit from the left
        if (c != 0) return c < 0;
    }
    // All common parts are equal here, so 1.2.1 is newer than 1.2.
    return b.size() > a.size();
}

}  // namespace tutil

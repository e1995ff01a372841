// tutil::WideText: UTF-16 text for the Windows-style and host interfaces,
// converted to and from the add-on's UTF-8. The conversion is our own (there is no
// Win32 here) and behaves like code page 65001: invalid input becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tutil {

class WideText {
public:
    WideText();  // the empty text: one NUL unit

    void FromUtf8(const char* utf8);         // null counts as empty
    void FromUtf8(const std::string& utf8);  // embedded NULs end the text
    void Set(const char16_t* units);         // copies the units and the NUL; null = empty
    std::string ToUtf8() const;

    const char16_t* Data() const { return units_.data(); }  // NUL-terminated
    size_t Length() const { return units_.size(); }         // units including the NUL
    bool Empty() const { return units_.size() <= 1; }

private:
    std::vector<char16_t> units_;
};

std::string WideToUtf8(const char16_t* units);  // null gives ""
std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& units);

}  // namespace tutil

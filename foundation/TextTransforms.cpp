// Small text transforms. Case conversion is ASCII-only by construction, so
// neither the C locale nor the C++ global locale can change it.
#include "foundation/TextTransforms.h"

#include <cstdarg>
#include <cstdio>

namespace tutil {

// Stateless helpers that work byte by byte: the string functions return a new value, and UrlEncode
// passes each byte it can't keep to PercentEncodeByte.
std::string ToLower(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ToUpper(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Packs up to four bytes, the first one highest, and ignores the rest. Shorter text ends up in the
// low bytes: "AB" gives 0x4142, an empty text 0.
uint32_t FourCharCode(const std::string& text)
{
    uint32_t code = 0;
    // The cast keeps a byte of 0x80 or more from sign-extending over the bytes already packed.
    for (size_t i = 0; i < text.size() && i < 4; ++i) code = (code << 8) | static_cast<uint8_t>(text[i]);
    return code;
}

std::string PercentEncodeByte(uint8_t byte)
{
    static const char digits[] = "0123456789abcdef";
    return std::string{'%', digits[byte >> 4], digits[byte & 0x0F]};
}

std::string UrlEncode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '~';
        if (plain)
            out += c;
        else
            out += PercentEncodeByte(static_cast<uint8_t>(c));
    }
    return out;
}

int Sprintf(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // No size is passed on, so buffer must have room for the whole text and its terminating zero.
    const int count = std::vsprintf(buffer, format, args);
    va_end(args);
    return count < 0 ? -1 : count;
}

}  // namespace tutil

// UTF-8 <-> UTF-16, written out because there is no MultiByteToWideChar here.
// Invalid input becomes U+FFFD, one per maximal invalid subpart (the Unicode
// recommendation that Windows' code page 65001 also follows); lone surrogates in UTF-16
// become U+FFFD too.
#include "foundation/WideText.h"

#include <cstring>

namespace tutil {

namespace {

// Converts text between UTF-8 and UTF-16, with DecodeUtf8 and EncodeUtf8 doing the work for both
// the class and the free functions. Each reads one code point at a time and hands it to an Append
// helper, except that ASCII bytes are copied directly. WideText keeps its units zero-terminated at
// all times, so a size of 1 means empty. Its setters stop at the first zero, while the
// string-based free functions convert the full length.
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // The remaining 20 bits are split into two tens: U+1F600 leaves 0xF600, which gives 0xD83D
        // and 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// The lead byte carries the top bits and each following byte six more: U+20AC becomes E2 82 AC.
// Surrogates aren't filtered here; EncodeUtf8 replaces lone ones first.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string DecodeUtf8(const unsigned char* s, size_t n)
{
    std::u16string out;
    // An upper bound: no sequence, valid or not, yields more units than it has bytes.
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        int need;
        // Range allowed for the next byte. Some lead bytes narrow it for the second byte only, so
        // the loop widens it again after each accepted byte.
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;  // no overlong forms
            if (b == 0xED) hi = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;  // no overlong forms
            if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
        } else {
            // Stray continuation bytes, C0, C1 and F5 upwards can't start a sequence, so each is
            // replaced on its own.
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        ++i;
        bool ok = true;
        for (int k = 0; k < need; ++k) {
            if (i >= n || s[i] < lo || s[i] > hi) {
                ok = false;  // the offending byte starts the next sequence
                break;
            }
            cp = (cp << 6) | (s[i] & 0x3F);
            ++i;
            lo = 0x80;
            hi = 0xBF;
        }
        // A broken sequence gives one replacement for all bytes consumed so far: E2 82 41 becomes
        // U+FFFD followed by "A".
        AppendUtf16(out, ok ? cp : kReplacement);
    }
    return out;
}

std::string EncodeUtf8(const char16_t* s, size_t n)
{
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = s[i];
        // The bound is tested before the next unit is read; a high surrogate at the very end
        // counts as lone.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

size_t UnitCount(const char16_t* units)
{
    size_t n = 0;
    while (units[n] != 0) ++n;
    return n;
}

}  // namespace

WideText::WideText() : units_(1, u'\0') {}

void WideText::FromUtf8(const char* utf8)
{
    if (utf8 == nullptr) {
        units_.assign(1, u'\0');
        return;
    }
    const std::u16string wide = DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8), std::strlen(utf8));
    units_.assign(wide.begin(), wide.end());
    units_.push_back(u'\0');
}

// Passing c_str() cuts the text at an embedded zero, unlike Utf8ToUtf16.
void WideText::FromUtf8(const std::string& utf8) { FromUtf8(utf8.c_str()); }

void WideText::Set(const char16_t* units)
{
    if (units == nullptr) {
        units_.assign(1, u'\0');
        return;
    }
    // The extra unit copies the terminator along.
    units_.assign(units, units + UnitCount(units) + 1);
}

std::string WideText::ToUtf8() const
{
    if (units_.size() <= 1) return std::string();
    return EncodeUtf8(units_.data(), units_.size() - 1);
}

std::string WideToUtf8(const char16_t* units)
{
    if (units == nullptr) return std::string();
    return EncodeUtf8(units, UnitCount(units));
}

std::u16string Utf8ToUtf16(const std::string& utf8)
{
    return DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
}

std::string Utf16ToUtf8(const std::u16string& units) { return EncodeUtf8(units.data(), units.size()); }

}  // namespace tutil

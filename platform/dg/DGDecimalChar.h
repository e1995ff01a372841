// The host's language-dependent decimal character, stood in for ("." until the host program
// or a test sets the language's), and the host's conversion of UTF-16 characters into the
// single-byte default code page, through which callers take it as one byte.
#pragma once

#include <cstdint>

char16_t DGGetLanguageDependentDecimalChar();
// Converts up to `count` UTF-16 units into `target` (room for `targetSize` bytes): a unit of the
// code page (below 256) as itself, any other as "?". The number of bytes written.
int32_t CHUnicode2ANSI(const char16_t* source, int32_t count, char* target, int32_t targetSize);

namespace dg {

// The language's decimal character from now on; dg::Reset gives "." again.
void SetLanguageDecimalChar(char16_t character);

}  // namespace dg

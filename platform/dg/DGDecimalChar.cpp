// The stand-in's language setting of the decimal character and its single-byte conversion.
#include "platform/dg/DGDecimalChar.h"

#include "platform/dg/DGManager.h"

char16_t DGGetLanguageDependentDecimalChar() { return dg::detail::State().decimalChar; }

int32_t CHUnicode2ANSI(const char16_t* source, int32_t count, char* target, int32_t targetSize)
{
    if (!source || !target) return 0;
    int32_t written = 0;
    for (; written < count && written < targetSize; ++written) {
        const char16_t unit = source[written];
        target[written] = unit < 256 ? static_cast<char>(static_cast<unsigned char>(unit)) : '?';
    }
    return written;
}

namespace dg {

void SetLanguageDecimalChar(char16_t character) { detail::State().decimalChar = character; }

}  // namespace dg

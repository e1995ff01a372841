// File-name sanitising.
#include "foundation/FileNameSanitize.h"

#include <cstring>

namespace tutil {

std::string SanitizeFileName(const std::string& text, const char* replacement, bool fileNameMode)
{
    const char* forbidden = fileNameMode ? "\\/:*?\"<>|\n\t\r" : "*?\"<>|\n\t\r";
    const bool replace = replacement != nullptr && replacement[0] != '\0';
    // Path mode keeps the colon of a drive such as "C:\" and refuses every other one.
    const bool driveColon = !fileNameMode && text.size() > 2 && text[1] == ':' && text[2] == '\\';

    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        bool bad = c != '\0' && std::strchr(forbidden, c) != nullptr;
        if (!fileNameMode && c == ':') bad = !(driveColon && i == 1);
        if (!bad)
            out += c;
        else if (replace)
            out += replacement[0];
    }
    return out;
}

}  // namespace tutil

// Escaping and framing of a layout text as a C array.
#include "LIB_ArchiCad/LayoutHeader.h"

#include "foundation/Paths.h"
#include "foundation/StringEscape.h"

namespace archiCad::ui {

std::vector<std::string> LayoutHeaderLines(const std::vector<std::string>& lines, const std::string& headerPath)
{
    std::vector<std::string> header;
    header.reserve(lines.size() + 2);
    header.push_back("const char *" + tutil::FileName(headerPath, true) + "[]={");
    for (size_t i = 0; i < lines.size(); ++i)
        header.push_back("\"" + tutil::Escape(lines[i]) + "\"" + (i + 1 < lines.size() ? "," : ""));
    header.push_back("};");
    return header;
}

}  // namespace archiCad::ui

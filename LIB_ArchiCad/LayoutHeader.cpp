// Escaping and framing of a layout text as a C array.
#include "LIB_ArchiCad/LayoutHeader.h"

#include "foundation/Paths.h"

namespace archiCad::ui {

std::string EscapeLayoutLine(const std::string& line)
{
    std::string out;
    out.reserve(line.size() + 8);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n':
        case '\r':
            out += "\\n";
            // One break of either order is one \n.
            if (i + 1 < line.size() && (line[i + 1] == '\n' || line[i + 1] == '\r') && line[i + 1] != c) ++i;
            break;
        case '"':
        case '\'':
        case '\\':
            out += '\\';
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

std::vector<std::string> LayoutHeaderLines(const std::vector<std::string>& lines, const std::string& headerPath)
{
    std::vector<std::string> header;
    header.reserve(lines.size() + 2);
    header.push_back("const char *" + tutil::FileName(headerPath, true) + "[]={");
    for (size_t i = 0; i < lines.size(); ++i)
        header.push_back("\"" + EscapeLayoutLine(lines[i]) + "\"" + (i + 1 < lines.size() ? "," : ""));
    header.push_back("};");
    return header;
}

}  // namespace archiCad::ui

// The C header form of a layout text: one array of quoted, escaped lines named after the
// header's file, which the next build compiles in as the layout table.
#pragma once

#include <string>
#include <vector>

namespace archiCad::ui {

// TAB as \t; CR, LF, CR LF and LF CR as one \n; ", ' and \ behind a backslash; every other
// byte as it is.
std::string EscapeLayoutLine(const std::string& line);

// "const char *<stem>[]={", the quoted lines with "," on all but the last, "};".
std::vector<std::string> LayoutHeaderLines(const std::vector<std::string>& lines, const std::string& headerPath);

}  // namespace archiCad::ui

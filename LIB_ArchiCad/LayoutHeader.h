// The C header form of a layout text: one array of quoted, escaped lines named after the
// header's file, which the next build compiles in as the layout table.
#pragma once

#include <string>
#include <vector>

namespace archiCad::ui {

// "const char *<stem>[]={", the quoted lines with "," on all but the last, "};". A line is
// escaped as the text format escapes its texts (tutil::Escape), which is also a C string's
// form: TAB as \t; CR, LF, CR LF and LF CR as one \n; ", ' and \ behind a backslash.
std::vector<std::string> LayoutHeaderLines(const std::vector<std::string>& lines, const std::string& headerPath);

}  // namespace archiCad::ui

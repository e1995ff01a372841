// Whole-file line reading and writing of text files (preferences, page states, layouts):
// lines joined by line feeds, stored as CR LF, no line break after the last line, no
// byte-order mark, bytes as they are.
#pragma once

#include <string>
#include <vector>

namespace tutil {

// Appends every line of the file, without its line break. False only when the file
// cannot be opened. A line longer than the 1023 bytes of the line buffer is read whole.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// Replaces the file with the lines once all of them are stored; false when it cannot be
// written, and the old file then stays as it was.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace tutil

// The add-on's resources as the stand-in host reads them: string lists from a text file
// beside the add-on library (its path with the extension ".grc"). A list is written as
//   'STR#' 32500 "comment" {
//       "first string"
//   }
// with "\"" and "\\" as the only escapes; lines starting with "#" are comments.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

class ResourceFile {
public:
    // False, with a message naming the line, when the file is missing, larger than
    // 1 MiB or not in the form above; the lists read so far are then dropped.
    bool Read(const std::string& hostPath, std::string& error);
    bool Parse(const std::string& text, std::string& error);

    // Null when the file has no such list.
    const std::vector<std::string>* StringList(int32_t id) const;

private:
    std::map<int32_t, std::vector<std::string>> lists_;
};

// The resource file beside an add-on library.
std::string ResourceFileOf(const std::string& libraryHostPath);

}  // namespace host

// The add-on's resources as the stand-in host reads them: string lists from a text file
// beside the add-on library (its path with the extension ".grc"). A list is written as
//   'STR#' 32500 "comment" {
//       "first string"
//   }
// with "\"" and "\\" as the only escapes; lines starting with "#" are comments. A dialog
// is written as
//   'GDLG' 3600 "title" 444 25 {
//       Button 2 4 235 20 "text"
//   }
// (left, top, width, height), and its help record, one tool tip per item, as
//   'DHLP' 3600 "help record name" {
//       "tool tip of item 1"
//   }
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/dg/DGDialogResource.h"

namespace host {

class ResourceFile {
public:
    // False, with a message naming the line, when the file is missing, larger than
    // 1 MiB or not in the form above; the lists read so far are then dropped.
    bool Read(const std::string& hostPath, std::string& error);
    bool Parse(const std::string& text, std::string& error);

    // Null when the file has no such list.
    const std::vector<std::string>* StringList(int32_t id) const;
    // The dialogs with the tool tips of their help records.
    std::map<int32_t, DGDialogResource> Dialogs() const;

private:
    std::map<int32_t, std::vector<std::string>> lists_;
    std::map<int32_t, DGDialogResource> dialogs_;
    std::map<int32_t, std::vector<std::string>> help_;
};

// The resource file beside an add-on library.
std::string ResourceFileOf(const std::string& libraryHostPath);

}  // namespace host

// The folder of the add-on's sources on a developer's machine, where pages keep their user
// layout files and regenerate their layout headers. It is a setting of the shell (empty in
// every installation), never a path of the machine the add-on was built on, so a user's
// add-on only ever reads its compiled-in layouts.
#pragma once

#include <string>

namespace archiCad::ui {

// UI thread, at start.
void SetLayoutSourceFolder(const std::string& folder);
const std::string& LayoutSourceFolder();

struct SourceLayoutFiles {
    std::string user, header;  // both empty without a source folder
};
// "<folder>\<relativeFolder>\<stem>.LAYOUT" and "..._LAYOUT.h".
SourceLayoutFiles SourceLayoutPaths(const std::string& relativeFolder, const std::string& stem);

}  // namespace archiCad::ui

// What in a name or a sub-folder path could lead a file out of the folder it is meant for:
// a parent step ("..", or dots alone, which the file system reads the same way), a
// separator or a drive in a name, and control characters.
#pragma once

#include <string>

namespace tutil {

// True for a path part that begins with a dot and holds two or more dots and otherwise
// only spaces, which the file system may trim down to "..".
bool IsParentStep(const std::string& part);
// True when a part of the path between "\" and "/" is a parent step.
bool HasParentStep(const std::string& path);
// The path without its parent steps, each taken out with the separator after it.
std::string WithoutParentSteps(const std::string& path);

// Why the name is not one plain file name inside a folder ("is empty", "holds a path
// separator", ...); empty when it is one.
std::string NameEscapeReason(const std::string& name);

}  // namespace tutil

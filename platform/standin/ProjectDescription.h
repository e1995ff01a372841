// A small text description of a stand-in project, from which tests and the host program
// fill the project. One statement per line; "#" starts a comment line; texts in double
// quotes (without quotes inside); numbers in the C locale:
//
//   material "<name>" [attribute <index>] [colour <r> <g> <b>] [transparency <percent>]
//            [texture "<file>" <width> <height>]          3D materials, numbered from 1
//   part "<document name>" ["<file name>"]               library parts, numbered from 1
//   element <kind> <guid> ["<type name>"] [part <index>] [position <x> <y>] [elevation <z>]
//            [angle <radians>] [size <a> <b>] [mirrored] kind: wall, column, beam, object,
//                                                        lamp, slab, roof or mesh
//   box <x0> <y0> <z0> <x1> <y1> <z1> [material <index>] a body of the last element
//   select <guid>                                        adds an element to the selection
//
// Reading is bounded (line length, line count and table sizes) and all or nothing: a
// description with any fault leaves the project as it was and names the line.
#pragma once

#include <string>

#include "platform/standin/HostProject.h"

namespace host {

constexpr size_t MaxDescriptionBytes = size_t{1} << 22;
constexpr size_t MaxDescriptionLine = 1024;
constexpr size_t MaxDescriptionEntries = 10000;  // per table: materials, parts, elements, bodies

// Replaces the project's elements, materials, library parts and selection.
bool ReadProjectDescription(const std::string& text, HostProject& project, std::string* error);
// The same from a file (a Linux path).
bool LoadProjectDescription(const std::string& hostPath, HostProject& project, std::string* error);

}  // namespace host

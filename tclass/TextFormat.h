// The text object format: one line per saved member as name, "=", value; nested
// objects in "{" / "}" blocks; one TAB of indentation per level. Used for the
// preferences, page states and layouts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tclass/ObjectHandle.h"

namespace tclass {

// Appends the lines of the handle's first object (nothing for an unnamed or unsaved
// descriptor).
void WriteText(const ObjectHandle& handle, std::vector<std::string>& lines, const std::string& indentation);

// Reads lines from `index` into the handle's first object and advances `index` past
// what it consumed. Names it does not know, values that do not fit and a missing "}"
// leave the members concerned as they were, and a nested block that no object takes is
// passed over whole; it never fails. A value out of its member's
// range or not finite is logged with its line number under `source` (a file's path).
void ReadText(const ObjectHandle& handle, const std::vector<std::string>& lines, size_t& index, bool inside,
              const std::string& source = {});

}  // namespace tclass

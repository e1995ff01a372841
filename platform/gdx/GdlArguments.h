// An OUTPUT statement's expressions as the add-on's GDL entry takes them: the record and
// field numbers dropped, the name/value pairs as 24-byte arguments whose texts refer to a
// table of host strings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/host/GdlExtensionInterface.h"

namespace gdx {

struct ArgumentList {
    std::vector<GDLArgument> arguments;
    std::vector<GS::UniString> texts;
};

// False with the reason when the record and field numbers are missing or not numbers, a
// name has no value, a name is not a text, or a value has an unknown kind or no text.
bool ToArgumentList(const GDLExtensionValue* values, size_t count, ArgumentList& list, std::string& failure);

}  // namespace gdx

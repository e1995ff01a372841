// achost text helpers: the add-on's UTF-8 texts to and from the host's Unicode strings,
// locations and file names.
#pragma once

#include <string>

#include "platform/gs/UniString.h"
#include "platform/io/Location.h"

namespace achost {

GS::UniString ToUniString(const std::string& utf8);
std::string FromUniString(const GS::UniString& text);
IO::Location LocationFromPath(const std::string& path);
std::string LocationToPath(const IO::Location& location);
IO::Name NameFromText(const std::string& text);

}  // namespace achost

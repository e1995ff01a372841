// UTF-8 and the host's UTF-16 texts, through the foundation's conversions.
#include "Src/achost/HostText.h"

#include "foundation/WideText.h"

namespace achost {

GS::UniString ToUniString(const std::string& utf8) { return GS::UniString(tutil::Utf8ToUtf16(utf8)); }
std::string FromUniString(const GS::UniString& text) { return tutil::Utf16ToUtf8(text.ToUStr()); }
IO::Location LocationFromPath(const std::string& path) { return IO::Location(ToUniString(path)); }
std::string LocationToPath(const IO::Location& location) { return FromUniString(location.ToPath()); }
IO::Name NameFromText(const std::string& text) { return IO::Name(ToUniString(text)); }

}  // namespace achost

// GSRoot's end-of-line string, which the host's scripts use between lines.
#pragma once

namespace GS {

inline constexpr const char* EOL = "\r\n";

}  // namespace GS

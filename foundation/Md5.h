// tutil::Md5Hex: RFC 1321 digest of a text's bytes as 32 lower-case hex digits.
#pragma once

#include <string>

namespace tutil {

std::string Md5Hex(const std::string& text);

}  // namespace tutil

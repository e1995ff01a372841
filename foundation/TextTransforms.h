// Small text transforms: ASCII case conversion, four-character codes,
// percent / URL encoding and sprintf into a caller buffer.
#pragma once

#include <cstdint>
#include <string>

namespace tutil {

std::string ToLower(const std::string& text);  // ASCII letters only
std::string ToUpper(const std::string& text);
uint32_t FourCharCode(const std::string& text);  // "IPWD" -> 0x49505744
std::string PercentEncodeByte(uint8_t byte);     // "%2e"
std::string UrlEncode(const std::string& text);  // all but A-Z a-z 0-9 - _ ~
int Sprintf(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tutil

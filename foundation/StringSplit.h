// Trimming and splitting of UTF-8 text as bytes.
#pragma once

#include <string>
#include <vector>

namespace tutil {

std::string Trim(const std::string& text);  // trim set "\n\t\r "
// An empty delimiter gives the whole text as one part.
std::vector<std::string> Split(const std::string& text, const std::string& delimiter, bool keepEmpty);
// Delimiters inside quotes stay; outer quotes of a part are removed; empty parts dropped.
std::vector<std::string> SplitQuoted(const std::string& text, const std::string& delimiter, char quote);

}  // namespace tutil

// Escaping and quoting for the text object format.
#pragma once

#include <string>

namespace tutil {

std::string Escape(const std::string& text);
std::string Quote(const std::string& text, char quote, bool escape);
std::string StripPair(const std::string& text, char first, char last);
std::string Unescape(const std::string& text);

}  // namespace tutil

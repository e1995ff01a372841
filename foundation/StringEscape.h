// Escaping and quoting for the text object format.
#pragma once

#include <string>

namespace tutil {

std::string Escape(const std::string& text);
std::string Quote(const std::string& text, char quote, bool escape);
std::string StripPair(const std::string& text, char first, char last);
std::string Unescape(const std::string& text);
// The text with its line breaks as Escape writes them and Unescape reads them back: every
// CR LF or LF CR pair and every other CR or LF becomes one LF.
std::string LineBreaksAsLf(const std::string& text);

}  // namespace tutil

// archiCad::ui::AskNumber and AskText: a small modal box with a title, up to two prompts, one
// input field, OK and Cancel. True when the user confirmed with OK; the variable then holds
// the last value typed. Any other end gives the variable back the value it had. An empty
// prompt is left out. UI thread.
#pragma once

#include <string>

namespace archiCad::ui {

bool AskNumber(const std::string& title, const std::string& prompt1, const std::string& prompt2, double& number);
bool AskText(const std::string& title, const std::string& prompt1, const std::string& prompt2, std::string& text);

}  // namespace archiCad::ui

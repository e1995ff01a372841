// The clipboard's text, kept for the whole process: what the last copy or cut of an edit put
// there, for the next paste. The layer holds no display's selection, so it reaches this
// process's windows only. Any thread.
#pragma once

#include <string>

namespace win {

// UTF-8 text.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();

}  // namespace win

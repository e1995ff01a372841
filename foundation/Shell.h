// Opening a document or link with the shell, and the process id.
#pragma once

#include <string>

namespace tutil {

void ShellOpen(const std::string& pathOrLink);  // default verb; the outcome is not examined
int ProcessId();

}  // namespace tutil

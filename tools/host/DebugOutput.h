// Where the add-on's debug output goes: the process's standard error, on which the
// add-on, the Vulkan loader and the driver write their messages, is sent into a log file,
// as Windows drops a desktop program's; the host program's own errors and any sanitizer
// report still reach the terminal.
#pragma once

#include <cstdio>
#include <string>

namespace tessaline_host {

// Truncates the log at `logPath` and sends standard error there. False with a message
// when the log cannot be opened; standard error then stays as it was.
bool SendDebugOutputTo(const std::string& logPath, std::string& error);

// The terminal's error stream for the host program's own lines: standard error until
// SendDebugOutputTo has moved it.
FILE* TerminalErrors();

}  // namespace tessaline_host

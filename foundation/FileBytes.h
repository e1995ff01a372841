// Reading a whole file of bounded size into memory, through the platform's file calls.
#pragma once

#include <cstddef>
#include <string>

namespace tutil {

enum class FileBytesResult { Read, NotOpened, TooLarge };

// The file's bytes; nothing is kept when it cannot be opened or holds more than maxBytes.
FileBytesResult ReadFileBytes(const std::string& path, size_t maxBytes, std::string& bytes);

}  // namespace tutil

// Whole-file writes that replace a file only once all of its new bytes are stored.
#pragma once

#include <cstddef>

namespace win {

// Writes the bytes to a new file in the folder of `path` (a program path, as WinFiles.h
// maps them) and renames it over `path` once every byte is stored and flushed. When any
// step fails, the file at `path` stays as it was and no temporary file is left.
bool WriteFileAtomically(const char* path, const void* data, size_t size);

}  // namespace win

// Loading a shared library by its full path and finding its functions by name
// (LoadLibraryW and GetProcAddress on the host's platform).
#pragma once

#include <string>

namespace host {

struct Module;

// Null when the file cannot be loaded as a library. The path is the program's path.
Module* LoadModule(const std::string& path);
// Null when the library has no such symbol.
void* ModuleFunction(Module* module, const char* name);
void FreeModule(Module* module);

}  // namespace host

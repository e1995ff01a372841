// Shared libraries through the dynamic loader.
#include "platform/host/ModuleLibrary.h"

#include <dlfcn.h>

#include "platform/win/WinFiles.h"

namespace host {

// Wraps the dynamic loader; the null of a failed load passes through lookup and release without
// reaching it.
Module* LoadModule(const std::string& path)
{
    // RTLD_NOW resolves function symbols at load, so a missing one fails here and not at a later
    // call.
    return static_cast<Module*>(dlopen(win::ToHostPath(path.c_str()).c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* ModuleFunction(Module* module, const char* name) { return module ? dlsym(module, name) : nullptr; }

void FreeModule(Module* module)
{
    if (module) dlclose(module);
}

}  // namespace host

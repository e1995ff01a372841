// Loading the model-import library and binding its functions.
#include "import/AssimpLibrary.h"

#include "foundation/Files.h"
#include "import/MessageLog.h"
#include "platform/host/ModuleLibrary.h"

#ifndef TSL_ASSIMP_LIBRARY
// Loads the import library and looks up its functions by exported name. Load fills local variables
// first and stores module and table together once every lookup has succeeded, so a failed call
// leaves the object unloaded and a later call tries again. EnsureAssimpLoaded and GetAssimpVersion
// share the one instance from Process. Pointers from Functions are null until a load succeeds.
#define TSL_ASSIMP_LIBRARY "libassimp.so.5"
#endif

namespace {

// F is deduced from the table field, so the address is cast to that field's type. Nothing checks
// the signature: name and field must belong together.
template <class F>
bool Bind(host::Module* module, F& function, const char* name)
{
    function = reinterpret_cast<F>(host::ModuleFunction(module, name));
    return function != nullptr;
}

}  // namespace

AssimpLibrary::~AssimpLibrary() { host::FreeModule(module_); }

bool AssimpLibrary::Load(const std::string& path, MessageLog* log)
{
    // Once loaded, the library stays as it is, even when another path is given.
    if (module_) return true;
    if (!tutil::FileCanBeOpened(path)) {
        if (log)
            log->Add(logError, "Can not find the dll file: \"" + path + "\"\n(Installation problem?)",
                     logLibraryMissing);
        return false;
    }
    host::Module* module = host::LoadModule(path);
    AssimpFunctions bound;
    // The chain stops at the first failure, so a null module is never searched.
    const bool complete = module && Bind(module, bound.importFile, "aiImportFile") &&
                          Bind(module, bound.releaseImport, "aiReleaseImport") &&
                          Bind(module, bound.getErrorString, "aiGetErrorString") &&
                          Bind(module, bound.getMaterialString, "aiGetMaterialString") &&
                          Bind(module, bound.getMaterialColor, "aiGetMaterialColor") &&
                          Bind(module, bound.getMaterialFloatArray, "aiGetMaterialFloatArray") &&
                          Bind(module, bound.getMaterialTextureCount, "aiGetMaterialTextureCount") &&
                          Bind(module, bound.getMaterialTexture, "aiGetMaterialTexture") &&
                          Bind(module, bound.getVersionMajor, "aiGetVersionMajor") &&
                          Bind(module, bound.getVersionMinor, "aiGetVersionMinor") &&
                          Bind(module, bound.getVersionPatch, "aiGetVersionPatch");
    if (!complete) {
        // A failed load arrives here with a null module, so FreeModule has to accept null, as it
        // must for the destructor of a library never loaded.
        host::FreeModule(module);
        if (log) log->Add(logError, "Can not load the dll file: \"" + path + "\"", logLibraryNotLoadable);
        return false;
    }
    module_ = module;
    functions_ = bound;
    return true;
}

AssimpLibrary& AssimpLibrary::Process()
{
    static AssimpLibrary library;
    return library;
}

std::string AssimpLibrary::LibraryPath() { return TSL_ASSIMP_LIBRARY; }

bool EnsureAssimpLoaded(MessageLog* log) { return AssimpLibrary::Process().Load(AssimpLibrary::LibraryPath(), log); }

void GetAssimpVersion(uint32_t& major, uint32_t& minor, uint32_t& patch)
{
    major = minor = patch = 0;
    if (!EnsureAssimpLoaded(nullptr)) return;
    const AssimpFunctions& ai = AssimpLibrary::Process().Functions();
    major = ai.getVersionMajor();
    minor = ai.getVersionMinor();
    patch = ai.getVersionPatch();
}

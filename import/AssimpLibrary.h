// The model-import library, loaded at run time from its library file by full path, its
// functions bound by name. One instance serves the process; the file is loaded before
// the first call and stays loaded until the process ends.
#pragma once

#include <cstdint>
#include <string>

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/version.h>

namespace host {
struct Module;
}

class MessageLog;

struct AssimpFunctions {
    decltype(&aiImportFile) importFile = nullptr;
    decltype(&aiReleaseImport) releaseImport = nullptr;
    decltype(&aiGetErrorString) getErrorString = nullptr;
    decltype(&aiGetMaterialString) getMaterialString = nullptr;
    decltype(&aiGetMaterialColor) getMaterialColor = nullptr;
    decltype(&aiGetMaterialFloatArray) getMaterialFloatArray = nullptr;
    decltype(&aiGetMaterialTextureCount) getMaterialTextureCount = nullptr;
    decltype(&aiGetMaterialTexture) getMaterialTexture = nullptr;
    decltype(&aiGetVersionMajor) getVersionMajor = nullptr;
    decltype(&aiGetVersionMinor) getVersionMinor = nullptr;
    decltype(&aiGetVersionPatch) getVersionPatch = nullptr;
};

class AssimpLibrary {
public:
    AssimpLibrary() = default;
    ~AssimpLibrary();
    AssimpLibrary(const AssimpLibrary&) = delete;
    AssimpLibrary& operator=(const AssimpLibrary&) = delete;

    // True when loaded already or now. Otherwise adds an error to the log (when there is
    // one): code 3 when the file cannot be opened, code 4 when it is not a loadable
    // library with every function. Both texts name the file looked for.
    bool Load(const std::string& path, MessageLog* log);
    bool IsLoaded() const { return module_ != nullptr; }
    const AssimpFunctions& Functions() const { return functions_; }

    // The process's library, loaded from LibraryPath.
    static AssimpLibrary& Process();
    // The library file the build found.
    static std::string LibraryPath();

private:
    host::Module* module_ = nullptr;
    AssimpFunctions functions_;
};

bool EnsureAssimpLoaded(MessageLog* log);
// 0, 0, 0 when the library cannot be loaded.
void GetAssimpVersion(uint32_t& major, uint32_t& minor, uint32_t& patch);

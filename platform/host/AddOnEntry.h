// The load handshake between the host and an add-on: the record of the add-on's four
// entry points, the environment record of CheckEnvironment and the two exports through
// which they are exchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/AddOnInterface.h"

// What the host tells an add-on about itself, and where the add-on answers its name.
struct API_EnvirParams {
    int32_t applicationCode = 0;  // 1 for the host application itself
    std::string addOnName;
    std::string addOnDescription;
};

// CheckEnvironment's answer: 0 do not load, 2 a normal add-on.
constexpr int32_t APIAddon_DontRegister = 0;
constexpr int32_t APIAddon_Normal = 2;

using APICheckEnvironmentProc = int32_t (*)(API_EnvirParams* envir);
using APIEntryProc = GSErrCode (*)();

// The 120-byte record that GetExportedFuncAddrs fills.
struct API_ExportedFuncs {
    uint32_t interfaceWord;
    uint32_t reserved0;
    APICheckEnvironmentProc checkEnvironment;
    APIEntryProc registerInterface;
    APIEntryProc initialize;
    APIEntryProc freeData;
    int32_t hostVersion;
    uint8_t reserved1[76];
};
static_assert(sizeof(API_ExportedFuncs) == 120);
static_assert(offsetof(API_ExportedFuncs, checkEnvironment) == 8);
static_assert(offsetof(API_ExportedFuncs, hostVersion) == 40);

// The two exports of an add-on library, as the host finds them by name.
using GetExportedFuncAddrsProc = GSErrCode (*)(int32_t format, GSPtr record);
using SetImportedFuncAddrsProc = GSErrCode (*)(int32_t format, const HostFunctionTable* table);
constexpr const char* GetExportedFuncAddrsName = "GetExportedFuncAddrs";
constexpr const char* SetImportedFuncAddrsName = "SetImportedFuncAddrs";

// Marks the two exports; everything else of an add-on library stays hidden.
#define ACAPI_EXPORT extern "C" __attribute__((visibility("default")))

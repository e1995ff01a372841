// The loader plug-in interface: what a plug-in module ("*.tsp") and the program hand each
// other. Plug-ins are built separately, so the records, argument orders and the C calling
// convention are fixed. A plug-in exports pluginMain, which registers its loaders through
// the host record; a loader's functions then build the scene through the callback table.
#pragma once

#include <cstdint>

struct LoaderCallbackTable;

extern "C" {

// One file format of a loader. The registry copies a plug-in's texts; the built-in
// loader's are constants.
struct LoaderFormat {
    const char* extension;  // without dot, any case; null counts as empty
    const char* description;
    int32_t priority;  // lower first; 0 marks the recommended loader
};
static_assert(sizeof(LoaderFormat) == 24);

// fnOpen stores the plug-in's own handle in *handle (null before the call); the scene is
// opaque and only handed back to the callbacks. After false nothing else is called.
typedef bool (*LoaderPluginOpen)(LoaderCallbackTable* callbacks, void** handle, const char* path, void* scene);
typedef int32_t (*LoaderPluginCount)(void* handle);
// Overwrites the unit scale and the orientation only when the file fixes them.
typedef bool (*LoaderPluginLoad)(void* handle, double* scale, int16_t* orientation);
typedef void (*LoaderPluginClose)(void* handle);

// Texts may be null. Registers one loader; always true.
typedef bool (*LoaderPluginRegister)(const char* name, const char* version, const char* description,
                                     const char* guidText, LoaderPluginOpen fnOpen, LoaderPluginCount fnCount,
                                     LoaderPluginLoad fnLoad, LoaderPluginClose fnClose, uint64_t formatCount,
                                     const LoaderFormat* formats);

struct LoaderPluginHost {
    LoaderPluginRegister registerLoader;
};
static_assert(sizeof(LoaderPluginHost) == 8);

// The export every plug-in has.
typedef void (*LoaderPluginMain)(LoaderPluginHost* host);

}  // extern "C"

// The module's one export, built once per host version (TSL_HOST_VERSION).
#include "platform/gdx/GdlExtension.h"

extern "C" __attribute__((visibility("default"))) const GDLExtensionFunctions* GetGDLExtensionFunctions(
    uint32_t interfaceVersion)
{
    return gdx::ExtensionFunctions(interfaceVersion, TSL_HOST_VERSION);
}

// The host version of this build, from TSL_HOST_VERSION.
#include "Src/HostVersion.h"

#ifndef TSL_HOST_VERSION
#error "TSL_HOST_VERSION names the host version of the build"
#endif

namespace plugin {

// Fixes the host's version record and the form of its object type at compile time; a version
// outside 23 to 26 stops the build.
const HostVersion& ThisHostVersion()
{
#if TSL_HOST_VERSION == 26
    static constexpr HostVersion version{0x1A0001, 26000, "VO26"};
#elif TSL_HOST_VERSION == 25
    static constexpr HostVersion version{0x190001, 25000, "AC25"};
#elif TSL_HOST_VERSION == 24
    static constexpr HostVersion version{0x180002, 24000, "AC24"};
#elif TSL_HOST_VERSION == 23
    static constexpr HostVersion version{0x170001, 23000, "AC23"};
#else
#error "unknown host version"
#endif
    return version;
}

ElemTypeArgument ObjectElemType()
{
#if TSL_HOST_VERSION >= 26
    // Static because the returned argument carries its address; before 26 the pointer is null and
    // the plain type ID is set instead.
    static constexpr API_ElemType type{API_ObjectID, 0, {}};
    return {&type, 0, 0};
#else
    return {nullptr, API_ObjectID, 0};
#endif
}

}  // namespace plugin

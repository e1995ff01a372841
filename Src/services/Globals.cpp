// The global state object, its registration and its preference schema.
#include "Src/services/Globals.h"

#include "tclass/MemberOffset.h"

#ifndef TSL_ASSIMP_LIBRARY
// Holds the add-on's single state object, built on first use, and registers its class with a
// schema that lists one preference by its member offset. The import library's name is a default
// that the build can override.
#define TSL_ASSIMP_LIBRARY "libassimp.so.5"
#endif

namespace plugin {

Globals::Globals() : assimpLibraryPath(TSL_ASSIMP_LIBRARY) {}

Globals::~Globals() = default;

Globals& Globals::Instance()
{
    static Globals instance;
    return instance;
}

Globals::Dress::Dress()
{
    name = "Globals";
    AddStringVar("formats_defaultLoaders", TCLASS_OFFSET(Globals, formats_defaultLoaders));
}

tclass::ClassInfo& Globals::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Globals::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), nullptr, "Globals", "", 0, new Dress, false, &Create);
}

// Returns a separate new object, not the one Instance() hands out.
tclass::Class* Globals::Create() { return new Globals; }

}  // namespace plugin

// plugin::Globals: the add-on's one global state object. Its reflected members are the
// preferences, saved and read in the text object format; the rest is the state that
// lives as long as the library.
#pragma once

#include <string>

#include "tclass/Class.h"

namespace plugin {

class Globals : public tclass::Class {
public:
    Globals();
    ~Globals() override;

    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // The static instance, constructed on first use and living until unload.
    static Globals& Instance();

    // Not saved: set by the scene stream reader when the user chose to skip its
    // newer-version warnings for this session.
    bool skipNewerSceneWarnings = false;

    // Preferences.
    // Default loader per file extension: "|"-joined pairs of upper-case extension and
    // GUID text; read and written only by the loader registry.
    std::string formats_defaultLoaders;

    // Not saved: the model-import library file that the built-in loader loads.
    std::string assimpLibraryPath;

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
    static tclass::Class* Create();
};

}  // namespace plugin

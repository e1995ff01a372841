// te3d::LibraryObject: the library-part settings record of a scene: author and texts,
// which sections to write, the host detail level and the floor-plan symbol settings.
#pragma once

#include <cstdint>
#include <string>

#include "t3d/Item.h"

namespace te3d {

// The names of the library-part save modes, shared by every scene's library-object
// settings and the default of the preferences.
const tclass::EnumTable& SaveModeNames();

// What a new scene's library-object settings start with: the preferences
// defaultLibSaveMode, defaultLibAuthor and defaultLibDescription.
struct LibraryObjectDefaults {
    int16_t saveMode = 0;
    std::string author = "Tessaline Add-On";
    std::string description = "This Library Object was created by the Tessaline Add-On";
};

class LibraryObject : public t3d::Item {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Record order: the three texts, then the six int16 values, then the flag.
    std::string author;
    std::string description;
    std::string keywords;
    int16_t saveMode = 0;       // "tessaline"
    int16_t acDetailLevel = 0;  // "modelView"
    int16_t floorMode = 1;      // "bitmapAndContour"
    int16_t floorBorderPen = 0;
    int16_t floorBackgroundFill = 0;
    int16_t symbolLinePen = 1;
    bool hideEdgeLines = false;

    void ApplyDefaults(const LibraryObjectDefaults& defaults);

    struct Dress : tclass::ClassDress {
        Dress();
    };

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace te3d

// t3d::Scene: the root locator of a scene and the holder of all its items (locators of
// every depth, geometries, materials, textures, its coordinate conversion, nested
// scenes) as components, with the bounds of what it shows.
#pragma once

#include <string>

#include "t3d/Box.h"
#include "t3d/Locator.h"

namespace t3d {

class Scene : public Locator {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Neither saved nor copied.
    Box bounds;            // the result of the last ComputeBoundingBox
    std::string filePath;  // the model file the scene was imported from

    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace t3d

// Test support: the scene classes registered in start-up order and numbered, plus two
// test classes: a geometry with a box of its own, and an item class without factory,
// as the export scene of a later layer has.
#pragma once

#include <gtest/gtest.h>

#include "t3d/Box.h"
#include "t3d/Geometry.h"

namespace t3d::testing {

// A geometry whose bounds are whatever the test sets.
class TestGeometry : public Geometry {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    bool GetBounds(Box& out) const override
    {
        out = box;
        return !box.IsEmpty();
    }
    bool IsSaved() const override { return saved; }

    Box box;
    bool saved = true;

    static tclass::ClassInfo& StaticClassInfo();
};

// An item class whose record has no factory.
class Unmakeable : public ItemX {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    static tclass::ClassInfo& StaticClassInfo();
};

// Registers and numbers the classes once per test program.
void RegisterSceneClasses();

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterSceneClasses(); }
};

}  // namespace t3d::testing

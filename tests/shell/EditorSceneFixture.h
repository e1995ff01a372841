// A small editor scene made active on the device record: locators with placed export
// meshes, materials and textures, with the class registry numbered once.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/ClassRegistration.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Locator.h"
#include "t3d/TexturePlacement.h"
#include "tclass/ClassInfo.h"
#include "vulkan/scene/ActiveScene.h"

namespace tsltest {

// Gives each test a scene of its own, makes it the active one and discards the UI events recorded
// earlier, so that a test reads only its own. The Add helpers put each new object into the scene
// and return a plain pointer, which the test links further with Place or UseTexture. A derived
// fixture has to run this SetUp before its own and this TearDown after it.
class EditorScene : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // This runs once per derived suite, so one process may repeat both calls; registration
        // comes first because numbering works on the registered classes.
        plugin::RegisterClasses();
        ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    }
    void SetUp() override
    {
        tegl::SetActiveScene(tegl::MainActiveScene(), &scene);
        archiCad::ui::UIContext::Get().TakeRecordedEvents();
    }
    void TearDown() override
    {
        // The active-scene record outlives the fixture, so it must let go of the scene before that
        // member is destroyed.
        tegl::SetActiveScene(tegl::MainActiveScene(), nullptr);
        archiCad::ui::UIContext::Get().TakeRecordedEvents();
    }

    static std::vector<std::string> TakeEventNames()
    {
        std::vector<std::string> names;
        for (const auto& event : archiCad::ui::UIContext::Get().TakeRecordedEvents()) names.push_back(event.name);
        return names;
    }

    t3d::Locator* AddLocator(t3d::ItemX& parent)
    {
        auto* locator = new t3d::Locator;
        scene.AddComponent(locator);
        t3d::ItemX::LinkSlots(&parent, "parent", locator, "children");
        return locator;
    }
    // A unit cube: 8 vertices, 6 quads.
    te3d::Mesh* AddCube()
    {
        auto* mesh = new te3d::Mesh;
        scene.AddComponent(mesh);
        mesh->data.AddBox({0, 0, 0}, {1, 1, 1}, 0);
        mesh->Rebuild();
        return mesh;
    }
    static void Place(t3d::Locator& locator, t3d::Geometry& geometry)
    {
        // The slot is added only when missing, so placing a second geometry on the same locator
        // reuses it.
        if (!locator.FindDestSlot("Geometry")) locator.AddDestSlot("Geometry");
        t3d::ItemX::LinkSlots(&locator, "Locator", &geometry, "Geometry");
    }
    te3d::Material* AddMaterial()
    {
        auto* material = new te3d::Material;
        scene.AddComponent(material);
        return material;
    }
    te3d::Texture* AddTexture(te3d::Material& material)
    {
        auto* texture = new te3d::Texture;
        scene.AddComponent(texture);
        UseTexture(material, *texture);
        return texture;
    }
    static void UseTexture(te3d::Material& material, te3d::Texture& texture)
    {
        // Material and texture are joined through a placement that is added to the material, so
        // several materials can share one texture.
        auto* placement = new t3d::TexturePlacement;
        material.AddComponent(placement);
        t3d::ItemX::LinkSlots(placement, "TexturePlacement", &texture, "Texture");
    }
    bool Contains(const t3d::Item* item) const
    {
        // Only addresses are compared and the item is never dereferenced, so a test may ask about
        // an object that has already been deleted.
        for (std::size_t i = 0; i < scene.ComponentCount(); ++i)
            if (scene.Component(i) == item) return true;
        return false;
    }

    te3d::Scene scene;
};

}  // namespace tsltest

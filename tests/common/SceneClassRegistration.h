// Test helper: the scene and export classes registered and numbered once, in the add-on's
// own relative order, for the tests of the layers below the shell (which registers them
// together with its own classes).
#pragma once

#include <gtest/gtest.h>

#include "libpart/te3d/ACImportGroup.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "t3d/Base.h"
#include "t3d/Camera.h"
#include "t3d/CoordConversion.h"
#include "t3d/GeomPart.h"
#include "t3d/Mesh.h"
#include "t3d/MeshData.h"
#include "t3d/Schema.h"
#include "t3d/Slot.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"
#include "tclass/ClassInfo.h"

namespace tsltest {

// Fills the class registry once per process and then numbers it. The call goes through a table of
// function pointers, so the table's order is the order of registration, and NumberAll runs after
// the last entry. The outcome is kept in a static local, so a test may call this first without
// caring whether another did, and a repeated call only checks the stored result again.
inline void RegisterSceneClasses()
{
    // The lambda runs during the first call only; a failed numbering is therefore remembered and
    // reported by later calls too.
    static const bool numbered = [] {
        for (void (*registration)() : {
                 &t3d::Mesh::RegisterClass,
                 &t3d::MeshData::RegisterClass,
                 &tclass::Class::RegisterClass,
                 &t3d::Item::RegisterClass,
                 &t3d::Base::RegisterClass,
                 &t3d::ItemX::RegisterClass,
                 &t3d::DestSlot::RegisterClass,
                 &t3d::SrcSlot::RegisterClass,
                 &t3d::Locator::RegisterClass,
                 &t3d::Camera::RegisterClass,
                 &t3d::Geometry::RegisterClass,
                 &t3d::GeomPart::RegisterClass,
                 &t3d::Texture::RegisterClass,
                 &t3d::Material::RegisterClass,
                 &t3d::TexturePlacement::RegisterClass,
                 &t3d::Transform::RegisterClass,
                 &t3d::CoordConversion::RegisterClass,
                 &t3d::Scene::RegisterClass,
                 &t3d::Schema::RegisterClass,
                 &te3d::Scene::RegisterClass,
                 &te3d::Mesh::RegisterClass,
                 &te3d::Material::RegisterClass,
                 &te3d::Texture::RegisterClass,
                 &te3d::ACImportGroup::RegisterClass,
                 &te3d::LibraryObject::RegisterClass,
             })
            registration();
        // Has to stay behind the loop, since a class registered after it would miss this
        // numbering.
        return tclass::ClassInfo::NumberAll(0, 0);
    }();
    // A failed ASSERT_TRUE returns from this function alone, not from the test that called it.
    ASSERT_TRUE(numbered);
}

}  // namespace tsltest

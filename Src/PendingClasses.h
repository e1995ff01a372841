// Stand-ins for the reflected classes of subsystems that are not built yet. Each one
// holds its class's place in the class tree (record, parent, name, replace flag and a
// factory) so that the start-up registration numbers the whole tree as it will be.
// When a subsystem builds a real class, the real class takes its stand-in's line in
// ClassRegistration.cpp and its tag here goes away; a stand-in whose parent has become
// real names that class as its Parent instead.
#pragma once

#include <type_traits>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "t3d/Geometry.h"
#include "t3d/Item.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Scene.h"
#include "t3d/Texture.h"
#include "tclass/Class.h"

namespace pending {

template <class Tag>
class Pending final : public tclass::Class {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    static tclass::ClassInfo& StaticClassInfo()
    {
        static tclass::ClassInfo record;
        return record;
    }

    static void RegisterClass()
    {
        tclass::ClassInfo* parent = nullptr;
        if constexpr (!std::is_void_v<typename Tag::Parent>) parent = &Tag::Parent::StaticClassInfo();
        tclass::ClassInfo::RegisterUnder(StaticClassInfo(), parent, Tag::name, "", 0, new tclass::ClassDress,
                                         Tag::replace, []() -> tclass::Class* { return new Pending; });
    }
};

// One tag per class: its registered name, its parent class (void for a root) and
// whether it replaces its parent.
#define TSL_PENDING_CLASS(tag, registeredName, parentClass, replaces) \
    struct tag {                                                      \
        static constexpr const char* name = registeredName;           \
        using Parent = parentClass;                                   \
        static constexpr bool replace = replaces;                     \
    }

namespace tag {
// Editor pages and palette
TSL_PENDING_CLASS(PageBrowser, "Browser", archiCad::ui::UIPage, false);
}  // namespace tag

#undef TSL_PENDING_CLASS

}  // namespace pending

// Test helper: objects whose members a control can be bound to, a value of every kind the
// controls treat apart (numbers with their sub-kinds, texts, bytes, GUIDs, enumerations with
// and without icon names, arrays of three, binding-only members), the member-changed notices
// their class hears, and the binding of a control to them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "foundation/Guid.h"
#include "tclass/ClassDress.h"
#include "tclass/MemberOffset.h"

namespace tsltest {

struct Numbers : tclass::Class {
    double length = 0.0;
    double angle = 0.0;  // radians
    double ratio = 0.0;  // a fraction
    int16_t count = 0;
    int32_t total = 0;
    std::string name;
    double position = 0.0;
    float thickness = 0.0f;
    uint8_t flag = 0;
    tutil::Guid id{};
    int16_t shape = 0, tool = 0;  // enumerations
    std::array<float, 3> colour{};
    std::array<double, 3> place{};
    int8_t level = 0;
    std::array<int16_t, 2> pair{};
};

struct NumbersDress : tclass::ClassDress {
    NumbersDress()
    {
        using archiCad::ui::UIEdit;
        AddDoubleVar("length", TCLASS_OFFSET(Numbers, length));
        AddDoubleVar("angle", TCLASS_OFFSET(Numbers, angle), UIEdit::subKindAngle);
        AddDoubleVar("ratio", TCLASS_OFFSET(Numbers, ratio), UIEdit::subKindRatio);
        AddInt16Var("count", TCLASS_OFFSET(Numbers, count));
        AddInt32Var("total", TCLASS_OFFSET(Numbers, total));
        AddStringVar("name", TCLASS_OFFSET(Numbers, name));
        AddDoubleVar("position", TCLASS_OFFSET(Numbers, position), UIEdit::subKindPosition);
        AddFloatVar("thickness", TCLASS_OFFSET(Numbers, thickness));
        AddBoolVar("flag", TCLASS_OFFSET(Numbers, flag));
        AddGuidVar("id", TCLASS_OFFSET(Numbers, id));
        AddEnumMember("shape", TCLASS_OFFSET(Numbers, shape),
                      {{"box", "Box", ""}, {"ball", "Ball", ""}, {"cone", "Cone", ""}});
        AddEnumMember("tool", TCLASS_OFFSET(Numbers, tool),
                      {{"move", "Move", "move"}, {"turn", "Turn", "missing"}, {"scale", "Scale", ""}});
        AddFloat3Var("colour", TCLASS_OFFSET(Numbers, colour));
        AddDouble3Var("place", TCLASS_OFFSET(Numbers, place));
        auto* level = new tclass::VarDress;  // no creator declares a signed byte
        level->owner = this;
        level->name = "level";
        level->offset = TCLASS_OFFSET(Numbers, level);
        level->elementSize = 1;
        level->valueType = tclass::ValueType::Int8;
        members.push_back({true, level});
        AddInt16x2Var("pair", TCLASS_OFFSET(Numbers, pair));
        AddFloatBinding("pageAngle", UIEdit::subKindAngle);
        AddInt16Binding("pageCount");
    }
    // Each notice as {member, object}, oldest first.
    void OnMemberChanged(const std::string& memberName, tclass::Class* object) const override
    {
        changes.emplace_back(memberName, object);
    }
    mutable std::vector<std::pair<std::string, const tclass::Class*>> changes;
};

inline const NumbersDress& NumbersDescriptor()
{
    static const NumbersDress dress;
    return dress;
}

inline void Bind(archiCad::ui::UIBindedControl& control, const char* member, std::vector<tclass::Class*> objects)
{
    control.boundDress = NumbersDescriptor().FindMember(member);
    control.boundObjects = std::make_shared<tclass::ObjectList>(std::move(objects));
}

}  // namespace tsltest

// Test helper: objects whose members a control can be bound to, a number of every kind the
// controls treat apart, and the binding of a control to one of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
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
    }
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

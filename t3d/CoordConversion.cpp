// The coordinate conversion of a scene: up-axis rotation and unit scale.
#include "t3d/CoordConversion.h"

#include <numbers>

#include "foundation/AxisRotation.h"
#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace t3d {

tvect::Transform<double> CoordConversion::GetMatrix() const
{
    constexpr double halfPi = std::numbers::pi / 2;
    tvect::Transform<double> matrix;
    switch (orient) {
    case 1: matrix.m = tvect::AxisRotation<double>(0, halfPi); break;            // yUp
    case 2: matrix.m = tvect::AxisRotation<double>(1, -halfPi); break;           // xUp
    case 3: matrix.m = tvect::AxisRotation<double>(0, std::numbers::pi); break;  // -zUp
    case 4: matrix.m = tvect::AxisRotation<double>(0, -halfPi); break;           // -yUp
    case 5: matrix.m = tvect::AxisRotation<double>(1, halfPi); break;            // -xUp
    default: break;                                                              // zUp, unknown
    }
    matrix.SetScale({scale, scale, scale});
    return matrix;
}

CoordConversion::Dress::Dress()
{
    name = "CoordConversion";
    AddDoubleVar("scale", TCLASS_OFFSET(CoordConversion, scale), 2);
    AddEnumMember("orient", TCLASS_OFFSET(CoordConversion, orient),
                  {{"zUp", "Z-Up", ""},
                   {"yUp", "Y-Up", ""},
                   {"xUp", "X-Up", ""},
                   {"-zUp", "-Z-Up", ""},
                   {"-yUp", "-Y-Up", ""},
                   {"-xUp", "-X-Up", ""}});
}

tclass::ClassInfo& CoordConversion::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void CoordConversion::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &Item::StaticClassInfo(), "CoordConversion", "", 0, new Dress,
                                     false, &MakeInstance<CoordConversion>);
}

}  // namespace t3d

// The coordinate conversion of a scene: up-axis rotation and unit scale.
#include "t3d/CoordConversion.h"

#include <numbers>

#include "foundation/AxisRotation.h"
#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace t3d {

// Turns a saved up-axis choice and unit scale into one transform. GetMatrix takes its rotation
// from GetRotation and adds the scale, while the dress exposes both values as saved members.
tvect::M33<double> CoordConversion::GetRotation() const
{
    constexpr double halfPi = std::numbers::pi / 2;
    // Each case turns the named axis onto +z: for yUp, a quarter turn about x carries y to z. Case
    // 3 is a half turn rather than a mirror, so y reverses too and handedness is kept.
    switch (orient) {
    case 1: return tvect::AxisRotation<double>(0, halfPi);            // yUp
    case 2: return tvect::AxisRotation<double>(1, -halfPi);           // xUp
    case 3: return tvect::AxisRotation<double>(0, std::numbers::pi);  // -zUp
    case 4: return tvect::AxisRotation<double>(0, -halfPi);           // -yUp
    case 5: return tvect::AxisRotation<double>(1, halfPi);            // -xUp
    default: return {};                                               // zUp, unknown
    }
}

tvect::Transform<double> CoordConversion::GetMatrix() const
{
    tvect::Transform<double> matrix;
    matrix.m = GetRotation();
    // One factor serves all three axes, so angles and proportions are kept.
    matrix.SetScale({scale, scale, scale});
    return matrix;
}

CoordConversion::Dress::Dress()
{
    name = "CoordConversion";
    AddDoubleVar("scale", TCLASS_OFFSET(CoordConversion, scale), 2);
    // The order of these entries must match the cases in GetRotation: xUp, at index 2, selects the
    // turn about y.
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

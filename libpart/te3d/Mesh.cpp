// The export mesh's members and its registration as the replacement of t3d::Mesh.
#include "libpart/te3d/Mesh.h"

#include "tclass/MemberOffset.h"

namespace te3d {

// Describes the export mesh's saved members to the class registry and puts the class in place
// under the scene mesh's record. The constructor extends the inherited member list with a name, a
// type and an offset for each added member; RegisterClass hands that list over together with the
// factory. A member's name and the order of its enum entries have to agree with the fields and
// constants in the headers.
Mesh::Dress::Dress()
{
    name = "Mesh";
    // Declaration order; the descriptor sorts them into record order.
    AddBoolVar("showBoundingBox", TCLASS_OFFSET(Mesh, showBoundingBox));
    AddEnumMember("GLDisplay", TCLASS_OFFSET(Mesh, GLDisplay),
                  {{"solid", "Solid", ""}, {"wire", "Wire", ""}, {"solidAndWire", "Solid and Wire", ""}});
    AddBoolVar("hideBackFaces", TCLASS_OFFSET(Mesh, hideBackFaces));
    AddBoolVar("showNormals_pvs", TCLASS_OFFSET(Mesh, showNormals_pvs));
    AddBoolVar("showNormals_faces", TCLASS_OFFSET(Mesh, showNormals_faces));
    AddFloatVar("showNormals_size", TCLASS_OFFSET(Mesh, showNormals_size));
    AddBoolVar("alignPolys", TCLASS_OFFSET(Mesh, alignPolys));
    AddBoolVar("flipPolys", TCLASS_OFFSET(Mesh, flipPolys));
    AddBoolVar("recalcNormals", TCLASS_OFFSET(Mesh, recalcNormals));
    AddFloatVar("smoothAngle", TCLASS_OFFSET(Mesh, smoothAngle), 1);
    // The entries stand in the order of the PartMode constants, so "polyReduced" is 1 and "hidden"
    // is 3. Moving one would change what a stored mode means.
    AddEnumListMember("displayMode", TCLASS_OFFSET(Mesh, displayMode),
                      {{"normal", "Normal", ""},
                       {"polyReduced", "Poly Reduced", ""},
                       {"boundingBox", "Bounding Box", ""},
                       {"hidden", "Hidden", ""}});
    AddInt32VectorVar("lowPolySteps", TCLASS_OFFSET(Mesh, lowPolySteps));
    AddEnumMember("triangulation", TCLASS_OFFSET(Mesh, triangulation),
                  {{"minimal", "Minimal", ""}, {"all", "All", ""}, {"disabled", "Disabled", ""}});
    AddBoolVar("unTriangulate", TCLASS_OFFSET(Mesh, unTriangulate));
    AddDoubleVar("planarityLimit", TCLASS_OFFSET(Mesh, planarityLimit), 1);
    AddBoolVar("subdivPolys", TCLASS_OFFSET(Mesh, subdivPolys));
    AddInt32Var("subdivLevel", TCLASS_OFFSET(Mesh, subdivLevel));
}

tclass::Class* Mesh::Create() { return new Mesh; }

tclass::ClassInfo& Mesh::StaticClassInfo()
{
    // Built on the first call and shared by later ones, so its address can serve as the identity
    // of the class.
    static tclass::ClassInfo record;
    return record;
}

void Mesh::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &t3d::Mesh::StaticClassInfo(), "Mesh", "", 0, new Dress, true,
                                     &Mesh::Create);
}

}  // namespace te3d

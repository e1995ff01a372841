// te3d::Mesh: the export mesh, which replaces t3d::Mesh in the class registry. Its
// members steer how the mesh is shown and how the host's detail parts are derived; its
// mesh data travels in the inherited mesh block.
#pragma once

#include <cstdint>
#include <vector>

#include "t3d/Mesh.h"

namespace te3d {

// Detail parts, the index of displayMode and lowPolySteps.
enum DetailPart : int16_t { detailFull = 0, detailSimplified = 1, detailSchematic = 2 };

class Mesh : public t3d::Mesh {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    // Record order of the members.
    std::vector<int16_t> displayMode{0, 1, 2};  // "normal", "polyReduced", "boundingBox"
    std::vector<int32_t> lowPolySteps{2, 2, 2};
    bool alignPolys = false;
    bool flipPolys = false;
    bool recalcNormals = false;
    bool subdivPolys = false;
    int32_t subdivLevel = 1;
    float smoothAngle = 1.0471976f;  // radians
    int16_t triangulation = 0;       // "minimal"
    bool unTriangulate = false;
    bool showBoundingBox = false;
    int16_t GLDisplay = 0;           // "solid"
    bool hideBackFaces = false;
    bool showNormals_pvs = false;
    bool showNormals_faces = false;
    float showNormals_size = 1.0f;
    double planarityLimit = 0.0785;

    struct Dress : t3d::Mesh::Dress {
        Dress();
    };

    static tclass::Class* Create();
    static tclass::ClassInfo& StaticClassInfo();
    static void RegisterClass();
};

}  // namespace te3d

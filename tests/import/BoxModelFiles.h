// Test helper: one box written as a model file of several formats, each stating or implying
// its own unit and up axis, so that an import shows them in the box's size and way up.
#pragma once

#include <string>

namespace tsltest {

// The box's extents along the file's own axes; one corner lies at the origin.
struct FileBox {
    double x, y, z;
};

// ASCII FBX 7.5 with the given global settings (UnitScaleFactor in centimetres per unit;
// UpAxis 0, 1 or 2 for X, Y or Z, its sign +1 or -1).
std::string FbxBox(const FileBox& box, const std::string& unitScaleFactor, int upAxis, int upAxisSign);
// Collada 1.4.1 with <unit meter> and <up_axis> (for example "Z_UP") as given.
std::string ColladaBox(const FileBox& box, const std::string& meter, const std::string& upAxis);
// glTF 2.0: the JSON naming its buffer file, and that buffer. The box's node may be turned
// by a rotation quaternion, the text of its four numbers (x, y, z, w).
std::string GltfBox(const FileBox& box, const std::string& bufferName, const std::string& nodeRotation = "");
std::string GltfBoxBuffer(const FileBox& box);
// The binary glTF container of the same JSON and buffer.
std::string GlbBox(const FileBox& box);
std::string X3dBox(const FileBox& box);
// A LightWave object (LWO2) of one layer.
std::string LwoBox(const FileBox& box);

}  // namespace tsltest

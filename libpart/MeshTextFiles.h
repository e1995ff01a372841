// Mesh geometry written as text: an OBJ file, and the developer dump as a C header.
#pragma once

#include <string>

namespace t3d {
class Locator;
class Mesh;
}  // namespace t3d

namespace te3d {

// Positions placed by the locator's world matrix, polygons with 1-based vertex numbers.
// False without a current position map or a live vertex, or when the file cannot be written.
bool WriteObjFile(const t3d::Mesh& mesh, const t3d::Locator& locator, const std::string& path);
// The same geometry as arrays kTW5::v (positions) and kTW5::p (corner count, then
// 0-based vertex numbers, per polygon), written to the path the caller was given.
bool DumpAsHeaderFile(const t3d::Mesh& mesh, const t3d::Locator& locator, const std::string& path);

}  // namespace te3d

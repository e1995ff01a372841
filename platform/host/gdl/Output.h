// What a running script draws and defines, as the interpreter hands it on. Coordinates
// are final: the transformation stack is already applied to vertices, hotspots and
// polygon points; groups, pictures, texts and fragments carry the matrix in effect.
// Inside GROUP ... ENDGROUP, geometry is in the group's own coordinates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/gdl/Matrix.h"
#include "platform/host/gdl/Value.h"

namespace gdl {

struct Body {
    struct Edge {
        int32_t vertex1 = 0, vertex2 = 0;      // from 0
        int32_t polygon1 = -1, polygon2 = -1;  // from 0; -1 for none
        int32_t status = 0;
        int32_t pen = 0;
    };
    struct Polygon {
        int32_t pen = 0, material = 0, status = 0;
        int32_t mode = 0;              // PGON{2}'s fourth argument; 0 for PGON
        std::vector<int32_t> corners;  // signed edge numbers from 1
        std::vector<double> uv;        // two per corner (PGON{2}), or none
    };
    std::vector<Point> vertices;
    std::vector<Edge> edges;
    std::vector<Polygon> polygons;
    int32_t status = 0;  // BODY's argument
};

// DEFINE MATERIAL: `values` are the numbers after the type, the texture (when the type
// takes one) is named by its definition.
struct MaterialDefinition {
    std::string name;
    int32_t type = 0;
    std::vector<double> values;
    std::string texture;
};

struct TextureDefinition {
    std::string name, file;
    double width = 0, height = 0;
    int32_t mask = 0;
    double angle = 0;
};

struct StyleDefinition {
    std::string name, font;
    double size = 0;
    int32_t anchor = 0, face = 0;
};

// POLY2_b: the frame-fill bits, the pens and fill in effect, the points with their statuses.
struct Polygon2D {
    int32_t frameFill = 0, pen = 0, fill = 0, fillPen = 0, backgroundPen = 0, drawIndex = 0;
    std::vector<double> x, y;
    std::vector<int32_t> statuses;
};

struct Picture2D {
    Value picture;  // its number in the part, or its name
    double width = 0, height = 0;
    int32_t mask = 0, drawIndex = 0;
    Matrix placement;
};

struct Fragment2D {
    bool all = false;
    int32_t fragment = 0;  // when not all
    int32_t useCurrentAttributes = 0, drawIndex = 0;
    Matrix placement;
};

struct Text {
    std::string text, style;
    double thickness = 0;
    Matrix placement;
};

class Output {
public:
    virtual ~Output() = default;

    // Definitions answer the index that statements and IND use for them.
    virtual int32_t DefineMaterial(const MaterialDefinition& material) = 0;
    virtual int32_t DefineTexture(const TextureDefinition& texture) = 0;
    virtual int32_t DefineEmptyFill(const std::string& name) = 0;
    virtual void DefineStyle(const StyleDefinition& style) = 0;

    virtual void BeginGroup(const std::string& name) = 0;
    virtual void EndGroup() = 0;
    virtual void PlaceGroup(const std::string& name, const Matrix& placement) = 0;
    virtual void AddBody(const Body& body) = 0;
    virtual void Hotspot3D(const Point& at) = 0;
    virtual void Hotspot2D(double x, double y) = 0;
    virtual void AddPolygon2D(const Polygon2D& polygon) = 0;
    virtual void AddPicture2D(const Picture2D& picture) = 0;
    virtual void AddFragment2D(const Fragment2D& fragment) = 0;
    virtual void AddText(const Text& text) = 0;
    virtual void Print(const std::string& text) = 0;
    // PARAMETERS: the part's parameter gets a new value.
    virtual void SetParameter(const std::string& name, const Value& value) = 0;
};

}  // namespace gdl

// The stand-in GDL engine's output interface: it records every hotspot, filled polygon,
// group, body, material and parameter value the add-on sends, for tests and the host
// program to inspect, and writes what was drawn as OBJ (3D) or SVG (2D) to look at.
// One recorder serves one request at a time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/host/GdlOutput.h"

namespace host {

struct GdlRecording {
    struct Hotspot2D {
        double x = 0, y = 0;
        int32_t id = 0, kind = 0, value1 = 0, value5 = 0;
        int16_t transformationStatus = 0;
    };
    struct Hotspot3D {
        double x = 0, y = 0, z = 0;
        int32_t id = 0;
        int16_t transformationStatus = 0;
    };
    struct FillPolygon {
        std::vector<double> x, y;
        int32_t value1 = 0, borderPen = 0, value5 = 0, value6 = 0, fillIndex = 0, fillPen = 0, backgroundPen = 0;
        int32_t statuses[2] = {};
    };
    // A line of the part's 2D drawing, where a FRAGMENT2 placed it.
    struct Line2D {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int32_t pen = 0;
    };
    struct Vertex {
        double x = 0, y = 0, z = 0;
        int16_t transformationStatus = 0;
    };
    struct Edge {
        int32_t pen = 0, vertex1 = 0, vertex2 = 0, polygon1 = 0, polygon2 = 0, status = 0;
    };
    struct Polygon {
        int32_t pen = 0, material = 0, status1 = 0, status2 = 0;
        std::vector<int32_t> corners;
        std::vector<double> uv;  // two per corner, or none
        int16_t transformationStatus = 0;
    };
    struct Body {
        std::vector<Vertex> vertices;
        std::vector<Edge> edges;
        std::vector<Polygon> polygons;
    };
    struct Group {
        API_Guid guid;
        std::vector<Body> bodies;
        bool ended = false;
    };
    struct Placement {
        API_Guid guid;
        TRANMAT transformation;
    };
    struct Material {
        std::string name;
        int32_t kind = 0;
        double record[20] = {};
        std::string texture;  // empty: none
        int32_t textureMode = 0;
        double textureRecord[16] = {};
        int32_t index = 0;
    };

    std::vector<Hotspot2D> hotspots2D;
    std::vector<FillPolygon> fills;
    std::vector<Line2D> lines2D;
    std::vector<Hotspot3D> hotspots3D;
    std::vector<Group> groups;
    std::vector<Body> looseBodies;  // bodies sent outside any group
    std::vector<Placement> placements;
    std::vector<Material> materials;
    std::vector<std::string> attributeLookups;
    std::vector<std::pair<int32_t, double>> parameterValues;  // index, value

    // The bodies of every placement, placed, as OBJ; false when the file cannot be written.
    bool WriteObj(const std::string& path) const;
    // The filled polygons and 2D hotspots as SVG.
    bool WriteSvg(const std::string& path) const;
};

class GdlOutputRecorder {
public:
    enum Request { request2D, request3D, requestParameters };

    GdlOutputRecorder();
    GdlOutputRecorder(const GdlOutputRecorder&) = delete;
    GdlOutputRecorder& operator=(const GdlOutputRecorder&) = delete;

    // The interface with the markers of that request set; the recording is emptied.
    GDLOutputInterface& Begin(Request request, const GDLQueryInterface* query = nullptr);
    // The same, recording into `shared` (kept as it is, added to), as the engine does when a
    // script's own statements and the add-on's answers to its OUTPUT draw one result.
    GDLOutputInterface& BeginInto(Request request, GdlRecording& shared, const GDLQueryInterface* query = nullptr);

    GdlRecording recording;
    // Attribute indices the engine answers by name; unknown names answer 0.
    std::map<std::string, int16_t> attributes;
    // Material definitions the engine refuses (answered 0) by name.
    std::vector<std::string> refusedMaterials;

private:
    GDLOutputInterface interface_;
    GDLParameterSetterTable setterTable_;
    struct Setter : GDLParameterSetter {
        GdlOutputRecorder* owner = nullptr;
    } setter_;
    int32_t markerWord_ = 1;
    GdlRecording* target_ = &recording;

    GdlRecording& Target() { return *target_; }

    friend struct GdlRecorderCalls;
};

}  // namespace host

// The recording output interface of the stand-in GDL engine and its OBJ and SVG views.
#include "platform/standin/GdlRecording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace host {

// Callbacks store what is sent through the output interface, and writers turn the stored data into
// OBJ and SVG text. The callbacks find their recorder through the context pointer or the setter
// and append to the recording that Begin or BeginInto chose. Order matters: vertices, edges and
// polygons go to the newest body, and bodies go to the newest group until EndGroup marks it as
// ended. Geometry in a group reaches the OBJ file only through a placement with the same GUID.
struct GdlRecorderCalls {
    static GdlOutputRecorder& Owner(void* context) { return *static_cast<GdlOutputRecorder*>(context); }

    // Picks the body for the next vertex, edge or polygon: the last one of the newest group while
    // that group is open, else the last loose body. One is created when there is none, so geometry
    // sent without BeginBody is kept. The reference points into a vector and holds only until
    // another body or group is added.
    static GdlRecording::Body& CurrentBody(GdlRecording& r)
    {
        if (!r.groups.empty() && !r.groups.back().ended) {
            if (r.groups.back().bodies.empty()) r.groups.back().bodies.emplace_back();
            return r.groups.back().bodies.back();
        }
        if (r.looseBodies.empty()) r.looseBodies.emplace_back();
        return r.looseBodies.back();
    }

    static int32_t DefineMaterial(void* context, int32_t, const GS::UniString* name, int32_t, int32_t kind,
                                  const double* record, const GS::UniString* textureName, int32_t textureMode,
                                  const double* textureRecord, const void*, int32_t, int32_t)
    {
        GdlOutputRecorder& owner = Owner(context);
        GdlRecording::Material m;
        m.name = name != nullptr ? name->ToUtf8() : std::string();
        m.kind = kind;
        // The caller must supply 20 numbers here and 16 in textureRecord, even for a material
        // without a texture name.
        std::copy(record, record + 20, m.record);
        m.texture = textureName != nullptr ? textureName->ToUtf8() : std::string();
        m.textureMode = textureMode;
        std::copy(textureRecord, textureRecord + 16, m.textureRecord);
        const bool refused = std::find(owner.refusedMaterials.begin(), owner.refusedMaterials.end(), m.name) !=
                             owner.refusedMaterials.end();
        // Numbers follow the materials recorded so far, refused ones included: the first gets 100,
        // and if the second is refused the third still gets 102.
        m.index = refused ? 0 : static_cast<int32_t>(owner.Target().materials.size()) + 100;
        owner.Target().materials.push_back(m);
        // The answer is the negated index, -100 for the first material, which leaves 0 to mean
        // refused.
        return -m.index;
    }

    static int16_t AttributeIndex(void* context, int32_t, const GS::UniString* name, int32_t, const GS::UniString*,
                                  int32_t, GDLAttributeRecord*, const void*)
    {
        GdlOutputRecorder& owner = Owner(context);
        const std::string text = name != nullptr ? name->ToUtf8() : std::string();
        // Recorded before the search, so names that are not found show up in the recording too.
        owner.Target().attributeLookups.push_back(text);
        const auto it = owner.attributes.find(text);
        return it != owner.attributes.end() ? it->second : int16_t{0};
    }

    static int32_t BeginGroup(void* context, const GDLGroupName*, API_Guid* guid)
    {
        GdlOutputRecorder& owner = Owner(context);
        GdlRecording::Group g;
        // Numbered after the groups already recorded, so that a recording shared with a
        // script's own groups keeps every group's GUID apart.
        const uint32_t n = static_cast<uint32_t>(owner.Target().groups.size()) + 1;
        // The number fills the first four bytes in the machine's byte order; the second group's
        // GUID starts with 02 00 00 00 on a little-endian machine.
        std::memcpy(g.guid.bytes.data(), &n, sizeof n);
        g.guid.bytes[15] = 0x47;
        if (guid != nullptr) *guid = g.guid;
        owner.Target().groups.push_back(g);
        return 0;
    }

    static int32_t EndGroup(void* context)
    {
        GdlRecording& r = Owner(context).Target();
        // The group stays the newest one, so the mark alone sends later bodies to looseBodies
        // until the next BeginGroup.
        if (!r.groups.empty()) r.groups.back().ended = true;
        return 0;
    }

    static int32_t PlaceGroup(void* context, const API_Guid* guid, const TRANMAT* transformation)
    {
        GdlRecording::Placement p;
        // The GUID is not checked against the groups here; WriteObj passes over a placement that
        // matches none.
        p.guid = *guid;
        p.transformation = *transformation;
        Owner(context).Target().placements.push_back(p);
        return 0;
    }

    static int32_t BeginBody(void* context)
    {
        GdlRecording& r = Owner(context).Target();
        // Adds a body even when the last one is still empty. Vertex and edge numbers start afresh
        // with each body, because CornerVertex looks them up in the body's own lists.
        if (!r.groups.empty() && !r.groups.back().ended)
            r.groups.back().bodies.emplace_back();
        else
            r.looseBodies.emplace_back();
        return 0;
    }

    static int32_t Vertex(void* context, double x, double y, double z, int32_t, const TRANMAT* transformation)
    {
        // The coordinates are stored as sent; of the transformation only its status is kept, and
        // the matrix is not applied.
        CurrentBody(Owner(context).Target()).vertices.push_back({x, y, z, transformation->status});
        return 0;
    }

    static int32_t Edge(void* context, int32_t pen, int32_t, int32_t v1, int32_t v2, int32_t p1, int32_t p2,
                        int32_t status)
    {
        // Vertex numbers are stored unchecked; CornerVertex tests their range when the OBJ file is
        // written.
        CurrentBody(Owner(context).Target()).edges.push_back({pen, v1, v2, p1, p2, status});
        return 0;
    }

    static int32_t Polygon(void* context, int32_t pen, int32_t material, int32_t, int32_t cornerCount,
                           const int32_t* corners, int32_t, int32_t, int32_t status1, int32_t status2, int32_t,
                           const double*, const double* uv, const TRANMAT* transformation)
    {
        GdlRecording::Polygon p;
        p.pen = pen;
        p.material = material;
        p.status1 = status1;
        p.status2 = status2;
        // Corners are signed edge numbers, not vertex numbers; CornerVertex resolves them.
        p.corners.assign(corners, corners + cornerCount);
        // Two numbers per corner: a polygon of 4 corners brings 8.
        if (uv != nullptr) p.uv.assign(uv, uv + 2 * cornerCount);
        p.transformationStatus = transformation->status;
        CurrentBody(Owner(context).Target()).polygons.push_back(std::move(p));
        return 0;
    }

    static int32_t Hotspot3D(void* context, int32_t, double x, double y, double z, int32_t, int32_t, int32_t id,
                             int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                             const TRANMAT* transformation)
    {
        Owner(context).Target().hotspots3D.push_back({x, y, z, id, transformation->status});
        return 0;
    }

    static int32_t Hotspot2D(void* context, int32_t, int32_t value1, int32_t, int32_t value5, double x, double y,
                             int32_t, int32_t, int32_t id, int32_t, int32_t, int32_t, int32_t kind, int32_t, int32_t,
                             int32_t, int32_t, const TRANMAT* transformation)
    {
        // The values are assigned by position, so their order must follow the fields of Hotspot2D.
        Owner(context).Target().hotspots2D.push_back({x, y, id, kind, value1, value5, transformation->status});
        return 0;
    }

    static int32_t FillPolygon(void* context, int32_t, int32_t value1, int32_t borderPen, int32_t value5,
                               int32_t value6, int32_t, int32_t, int32_t, double, double, double, double, int32_t,
                               double, int32_t fillIndex, int32_t, int32_t, int32_t, int32_t fillPen,
                               int32_t backgroundPen, int32_t count, const double* x, const double* y, const double*,
                               const int32_t* statuses, int32_t, int32_t, const TRANMAT*, int32_t, char, const int16_t*)
    {
        GdlRecording::FillPolygon f;
        f.x.assign(x, x + count);
        f.y.assign(y, y + count);
        f.value1 = value1;
        f.borderPen = borderPen;
        f.value5 = value5;
        f.value6 = value6;
        f.fillIndex = fillIndex;
        f.fillPen = fillPen;
        f.backgroundPen = backgroundPen;
        // Two statuses are read whatever the count, so the array must hold at least two.
        f.statuses[0] = statuses[0];
        f.statuses[1] = statuses[1];
        Owner(context).Target().fills.push_back(std::move(f));
        return 0;
    }

    static int32_t SetValue(GDLParameterSetter* self, int32_t index, double value)
    {
        // No context pointer comes with this call. The setter itself leads to the recorder, as the
        // constructor hands out only the base part of a Setter, which also carries the owner.
        auto* setter = static_cast<GdlOutputRecorder::Setter*>(self);
        setter->owner->Target().parameterValues.emplace_back(index, value);
        return 0;
    }
};

// Connects the callbacks once for the recorder's whole life. The interface then holds pointers
// into this very object, which a copy would carry over unchanged, hence the deleted copy
// operations.
GdlOutputRecorder::GdlOutputRecorder()
{
    using C = GdlRecorderCalls;
    interface_.defineMaterial = &C::DefineMaterial;
    interface_.attributeIndex = &C::AttributeIndex;
    interface_.materialContext = this;
    interface_.beginGroup = &C::BeginGroup;
    interface_.endGroup = &C::EndGroup;
    interface_.placeGroup = &C::PlaceGroup;
    interface_.beginBody = &C::BeginBody;
    interface_.vertex = &C::Vertex;
    interface_.edge = &C::Edge;
    interface_.polygon = &C::Polygon;
    interface_.hotspot3D = &C::Hotspot3D;
    interface_.hotspot2D = &C::Hotspot2D;
    interface_.fillPolygon = &C::FillPolygon;
    // Stays set for every kind of request, while BeginInto sets or clears context3D each time.
    interface_.context2D = this;
    setterTable_.setValue = &C::SetValue;
    setter_.table = &setterTable_;
    setter_.owner = this;
    interface_.parameterSetter = &setter_;
}

// The same interface object is returned each time, so a new request also changes an interface
// still held from the one before.
GDLOutputInterface& GdlOutputRecorder::Begin(Request request, const GDLQueryInterface* query)
{
    recording = GdlRecording();
    return BeginInto(request, recording, query);
}

GDLOutputInterface& GdlOutputRecorder::BeginInto(Request request, GdlRecording& shared, const GDLQueryInterface* query)
{
    // Only the address is kept: the shared recording must outlive all callbacks up to the next
    // Begin or BeginInto.
    target_ = &shared;
    interface_.query = query;
    // A marker that is not null tells which request is running. A parameter request leaves both
    // markers and context3D null.
    interface_.marker2D = request == request2D ? &markerWord_ : nullptr;
    interface_.body3D = request == request3D ? &markerWord_ : nullptr;
    interface_.context3D = request == request3D ? this : nullptr;
    return interface_;
}

namespace {

// The vertex a corner starts at: the first vertex of its edge along, the second against.
bool CornerVertex(const GdlRecording::Body& body, int32_t corner, int32_t& vertex)
{
    // Edges are counted from 1 and the sign gives the direction: 3 starts at vertex1 of edges[2],
    // -3 at vertex2 of the same edge. The 64-bit type lets even the lowest int32_t be negated.
    // Corner 0 would give -1 and is turned away before e is used as an index.
    const int64_t e = corner > 0 ? int64_t{corner} - 1 : -int64_t{corner} - 1;
    if (corner == 0 || e >= static_cast<int64_t>(body.edges.size())) return false;
    vertex = corner > 0 ? body.edges[e].vertex1 : body.edges[e].vertex2;
    // An edge may name a vertex the body does not have. The output is then already set, so callers
    // must go by the answer.
    return vertex >= 0 && static_cast<size_t>(vertex) < body.vertices.size();
}

// OBJ text gathered in a buffer and handed to the file in large pieces. Coordinates are
// written as "%.9g" would write them (nine significant digits, enough for a float to
// read back the same), formatted by std::to_chars.
class ObjText {
public:
    // The extra 256 bytes hold the line that crosses the flush mark, so the buffer need not grow
    // for ordinary lines. The file is borrowed; WriteObj closes it.
    explicit ObjText(FILE* file) : file_(file) { buffer_.reserve(kFlushSize + 256); }

    void Append(std::string_view text) { buffer_ += text; }
    void AppendNumber(double value)
    {
        char digits[32];
        // to_chars ignores the locale, so the decimal sign is a point everywhere, as OBJ needs. A
        // long result such as -1.23456789e-300 takes 16 characters and fits well.
        const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 9).ptr;
        // Each number brings its own leading space, so the keyword of a line is appended without
        // one.
        buffer_ += ' ';
        buffer_.append(digits, end);
    }
    void AppendIndex(size_t index)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
        buffer_ += ' ';
        buffer_.append(digits, end);
    }
    void EndLine()
    {
        buffer_ += '\n';
        if (buffer_.size() >= kFlushSize) Flush();
    }
    // False once a write to the file fell short.
    bool Flush()
    {
        // The failure mark is never cleared, so one short write among many still shows in the
        // answer of the last Flush.
        if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
        buffer_.clear();
        return !failed_;
    }

private:
    static constexpr size_t kFlushSize = 1 << 16;
    FILE* file_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace

bool GdlRecording::WriteObj(const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) return false;
    ObjText text(f);
    // OBJ counts vertices from 1 through the whole file, while each body counts from 0. After a
    // first body of 8 vertices base is 9, the number of the next body's vertex 0.
    size_t base = 1;
    for (const Placement& placement : placements) {
        const auto group =
            std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.guid == placement.guid; });
        // Nothing is written for such a placement, so base stays as it is. A group placed twice is
        // written twice, each time with vertices of its own.
        if (group == groups.end()) continue;
        const double* m = placement.transformation.tmx;
        for (const Body& body : group->bodies) {
            for (const Vertex& v : body.vertices) {
                text.Append("v");
                // The matrix is read as three rows of four, with the shift at the end of each row:
                // a first row of 1 0 0 5 moves x = 2 to 7.
                text.AppendNumber(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3]);
                text.AppendNumber(m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7]);
                text.AppendNumber(m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]);
                text.EndLine();
            }
            for (const Polygon& p : body.polygons) {
                text.Append("f");
                for (const int32_t c : p.corners) {
                    int32_t vertex = 0;
                    // A corner that leads to no vertex, such as 0, is left out and the rest of the
                    // face is still written.
                    if (CornerVertex(body, c, vertex)) text.AppendIndex(base + static_cast<size_t>(vertex));
                }
                text.EndLine();
            }
            // Must follow the polygons, whose corners count from this body's first vertex.
            base += body.vertices.size();
        }
    }
    // Writes what is still below the flush mark, and has to come before the file is closed.
    const bool written = text.Flush();
    // fclose stands first so that the file is closed even after a failed write; it can also report
    // a failure of its own when the last data leaves the stream.
    return std::fclose(f) == 0 && written;
}

bool GdlRecording::WriteSvg(const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) return false;
    // The view fits what was drawn (y points down in SVG), with a margin of a tenth of its size.
    double low[2] = {0, 0}, high[2] = {0, 0};
    bool any = false;
    const auto cover = [&](double x, double y) {
        // y is negated here just as in the drawing below, so that the view and the shapes agree.
        const double p[2] = {x, -y};
        for (int i = 0; i < 2; ++i) {
            // The first point sets both bounds; starting from 0, 0 would stretch the view to the
            // origin.
            low[i] = any ? std::min(low[i], p[i]) : p[i];
            high[i] = any ? std::max(high[i], p[i]) : p[i];
        }
        any = true;
    };
    for (const FillPolygon& fill : fills)
        for (size_t i = 0; i < fill.x.size() && i < fill.y.size(); ++i) cover(fill.x[i], fill.y[i]);
    for (const Hotspot2D& h : hotspots2D) cover(h.x, h.y);
    for (const Line2D& line : lines2D) {
        cover(line.x0, line.y0);
        cover(line.x1, line.y1);
    }
    // The view is a square on the longer side, and the least size of 1e-3 keeps a single point
    // from giving an empty one. Points from (0, 0) to (4, 2) give size 4 and margin 0.4, so the
    // viewBox is -0.4 -2.4 4.8 4.8.
    const double size = any ? std::max({high[0] - low[0], high[1] - low[1], 1e-3}) : 20.0;
    const double margin = any ? size * 0.1 : 0.0;
    // With nothing drawn the view runs from -10 to 10 both ways, around the origin.
    if (!any) low[0] = low[1] = -10;
    std::fprintf(f, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%g %g %g %g\">\n", low[0] - margin,
                 low[1] - margin, size + 2 * margin, size + 2 * margin);
    for (const FillPolygon& fill : fills) {
        std::string points;
        for (size_t i = 0; i < fill.x.size(); ++i)
            points += std::to_string(fill.x[i]) + "," + std::to_string(-fill.y[i]) + " ";
        // Line widths and radii are fractions of the size, so small and large drawings look alike:
        // size 4 gives a stroke of 0.02.
        std::fprintf(f, "<polygon points=\"%s\" fill=\"#ddd\" stroke=\"black\" stroke-width=\"%g\"/>\n", points.c_str(),
                     size / 200);
    }
    for (const Line2D& line : lines2D)
        std::fprintf(f,
                     "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"black\" stroke-width=\"%g\"><title>pen "
                     "%d</title></line>\n",
                     line.x0, -line.y0, line.x1, -line.y1, size / 300, line.pen);
    // SVG paints in document order, so the hotspots come last to lie on top of fills and lines.
    for (const Hotspot2D& h : hotspots2D)
        std::fprintf(f, "<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"red\"><title>%d</title></circle>\n", h.x, -h.y,
                     size / 60, h.id);
    std::fprintf(f, "</svg>\n");
    return std::fclose(f) == 0;
}

}  // namespace host

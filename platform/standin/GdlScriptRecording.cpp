// The recorder of a script run.
#include "platform/standin/GdlScriptRecording.h"

#include <algorithm>
#include <cstring>

namespace host {

// Turns the drawing calls of a script run into entries of `recording`, and appends what has no
// counterpart there to the recorder's own lists. Order matters: a texture has to be defined before
// a material that names it, and a group has to be begun before it is placed. Between BeginGroup
// and EndGroup bodies go into the latest group, otherwise among the loose bodies. The numbers
// returned by the Define methods come from list sizes, so removing entries in the middle of a run
// would make numbers repeat.
int32_t GdlScriptRecorder::DefineMaterial(const gdl::MaterialDefinition& material)
{
    GdlRecording::Material m;
    m.name = material.name;
    m.kind = material.type;
    m.record[0] = material.type;
    // Slot 0 holds the kind, so the values start at slot 1 and those beyond the nineteenth are
    // dropped. Three values fill slots 1 to 3 and leave the others as initialised.
    std::copy_n(material.values.begin(), std::min<size_t>(material.values.size(), 19), m.record + 1);
    m.texture = material.texture;
    const auto texture = std::find_if(textures.begin(), textures.end(),
                                      [&](const gdl::TextureDefinition& t) { return t.name == material.texture; });
    // The test for an empty name keeps a material without a texture from picking up a texture
    // defined with an empty name.
    if (!material.texture.empty() && texture != textures.end()) {
        m.textureRecord[1] = texture->width;
        m.textureRecord[2] = texture->height;
        m.textureRecord[3] = texture->mask;
        m.textureRecord[4] = texture->angle;
    }
    // Taken before the push: the first material gets 100, the third 102.
    m.index = static_cast<int32_t>(recording.materials.size()) + 100;
    recording.materials.push_back(m);
    return m.index;
}

int32_t GdlScriptRecorder::DefineTexture(const gdl::TextureDefinition& texture)
{
    textures.push_back(texture);
    // Taken after the push, so the first texture is 1. A repeated name gets a new number, but
    // DefineMaterial finds the earlier one.
    return static_cast<int32_t>(textures.size());
}

int32_t GdlScriptRecorder::DefineEmptyFill(const std::string& name)
{
    emptyFills.push_back(name);
    return static_cast<int32_t>(emptyFills.size());
}

void GdlScriptRecorder::DefineStyle(const gdl::StyleDefinition& style) { styles.push_back(style); }

void GdlScriptRecorder::BeginGroup(const std::string& name)
{
    GdlRecording::Group g;
    // The running number makes the GUIDs of successive groups differ; counting from 1 also sets it
    // apart from the group count before the push.
    const uint32_t n = static_cast<uint32_t>(recording.groups.size()) + 1;
    std::memcpy(g.guid.bytes.data(), &n, sizeof n);
    g.guid.bytes[15] = 0x47;
    // A reused name points to the newer group from here on; placements already recorded keep the
    // GUID they copied.
    groupGuids_[name] = g.guid;
    recording.groups.push_back(g);
}

// Closes the latest group, so one must have been begun. Groups do not nest: an earlier group left
// open gets no more bodies.
void GdlScriptRecorder::EndGroup() { recording.groups.back().ended = true; }

void GdlScriptRecorder::PlaceGroup(const std::string& name, const gdl::Matrix& placement)
{
    GdlRecording::Placement p;
    // Throws std::out_of_range for a name that was not begun, before anything is recorded.
    p.guid = groupGuids_.at(name);
    std::copy(std::begin(placement.m), std::end(placement.m), p.transformation.tmx);
    recording.placements.push_back(p);
}

void GdlScriptRecorder::AddBody(const gdl::Body& body)
{
    GdlRecording::Body b;
    for (const gdl::Point& v : body.vertices) b.vertices.push_back({v.x, v.y, v.z, 0});
    for (const gdl::Body::Edge& e : body.edges)
        b.edges.push_back({e.pen, e.vertex1, e.vertex2, e.polygon1, e.polygon2, e.status});
    for (const gdl::Body::Polygon& p : body.polygons) {
        GdlRecording::Polygon q;
        q.pen = p.pen;
        q.material = p.material;
        q.status1 = p.status;
        q.status2 = p.mode;
        q.corners = p.corners;
        q.uv = p.uv;
        b.polygons.push_back(std::move(q));
    }
    const bool inGroup = !recording.groups.empty() && !recording.groups.back().ended;
    (inGroup ? recording.groups.back().bodies : recording.looseBodies).push_back(std::move(b));
}

void GdlScriptRecorder::Hotspot3D(const gdl::Point& at) { recording.hotspots3D.push_back({at.x, at.y, at.z, 0, 0}); }

void GdlScriptRecorder::Hotspot2D(double x, double y) { recording.hotspots2D.push_back({x, y, 0, 0, 0, 0, 0}); }

void GdlScriptRecorder::AddPolygon2D(const gdl::Polygon2D& polygon)
{
    GdlRecording::FillPolygon f;
    f.x = polygon.x;
    f.y = polygon.y;
    f.value1 = polygon.frameFill;
    f.borderPen = polygon.pen;
    f.fillIndex = polygon.fill;
    f.fillPen = polygon.fillPen;
    f.backgroundPen = polygon.backgroundPen;
    recording.fills.push_back(std::move(f));
}

void GdlScriptRecorder::AddPicture2D(const gdl::Picture2D& picture) { pictures.push_back(picture); }

void GdlScriptRecorder::AddFragment2D(const gdl::Fragment2D& fragment) { fragments.push_back(fragment); }

void GdlScriptRecorder::AddText(const gdl::Text& text) { texts.push_back(text); }

void GdlScriptRecorder::Print(const std::string& text) { printed.push_back(text); }

void GdlScriptRecorder::SetParameter(const std::string& name, const gdl::Value& value)
{
    // A parameter set twice stays listed twice, in the order of the calls.
    parameters.emplace_back(name, value);
}

}  // namespace host

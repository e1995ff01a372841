// Records what a GDL script draws when the stand-in host runs it, in the recording its
// GDL engine keeps for an add-on's answer (bodies, materials, groups, placements,
// hotspots, filled polygons), so that a script's drawing and the add-on's compare in one
// form. What that recording has no place for is kept beside it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/gdl/Output.h"
#include "platform/standin/GdlRecording.h"

namespace host {

class GdlScriptRecorder final : public gdl::Output {
public:
    GdlRecording recording;
    // Material indices count from 100, as the stand-in engine numbers them; texture and
    // fill indices count from 1.
    std::vector<gdl::TextureDefinition> textures;
    std::vector<gdl::StyleDefinition> styles;
    std::vector<std::string> emptyFills;
    std::vector<gdl::Picture2D> pictures;
    std::vector<gdl::Fragment2D> fragments;
    std::vector<gdl::Text> texts;
    std::vector<std::string> printed;
    std::vector<std::pair<std::string, gdl::Value>> parameters;

    int32_t DefineMaterial(const gdl::MaterialDefinition& material) override;
    int32_t DefineTexture(const gdl::TextureDefinition& texture) override;
    int32_t DefineEmptyFill(const std::string& name) override;
    void DefineStyle(const gdl::StyleDefinition& style) override;
    void BeginGroup(const std::string& name) override;
    void EndGroup() override;
    void PlaceGroup(const std::string& name, const gdl::Matrix& placement) override;
    void AddBody(const gdl::Body& body) override;
    void Hotspot3D(const gdl::Point& at) override;
    void Hotspot2D(double x, double y) override;
    void AddPolygon2D(const gdl::Polygon2D& polygon) override;
    void AddPicture2D(const gdl::Picture2D& picture) override;
    void AddFragment2D(const gdl::Fragment2D& fragment) override;
    void AddText(const gdl::Text& text) override;
    void Print(const std::string& text) override;
    void SetParameter(const std::string& name, const gdl::Value& value) override;

private:
    std::map<std::string, API_Guid> groupGuids_;
};

}  // namespace host

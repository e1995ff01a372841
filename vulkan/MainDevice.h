// tegl::TVulkan: the add-on's device. Constructing it starts Vulkan at once; when that
// fails it stays alive without a device and the add-on runs with its views disabled.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "vulkan/FontAtlas.h"
#include "vulkan/OverlayBlock.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/TVulkan.h"
#include "vulkan/TaggedTextLayout.h"
#include "vulkan/scene/ActiveScene.h"

namespace tegl {

class TVulkan : public tgl::TVulkan {
public:
    TVulkan();
    ~TVulkan() override;

    // Fills the six descriptor layouts; their set layouts are made by the first pipeline.
    bool CreateDescriptorLayouts() override;
    // The 31 pipelines of a render pass from the built-in shader modules, which live only
    // during the build.
    PipelineTable* BuildPipelines(const tgl::RenderPassKey& key, VkRenderPass renderPass) override;
    // Creates the description's pipeline into the entry and gives it its debug name.
    void CreatePipeline(VkRenderPass renderPass, tgl::PipelineDesc description, const char* name, tgl::Pipeline& entry,
                        const std::vector<uint32_t>& dynamicStates);
    // Requirements, log path, Init, then the Vulkan-unavailable report.
    void Startup();
    // Makes the scene (or none) the device's active scene, under the device lock.
    void SetActiveScene(t3d::Scene* scene);
    // The atlas of a UI scale, made on the first request for exactly that value; a scale
    // that is not a positive number gets the atlas of scale 1.
    tgl::FontAtlas* GetFontAtlas(float scale);
    // The nine atlas faces: normal, small and big size, each regular, bold and italic.
    std::vector<tgl::FontAtlas::Face> FontFaces() const;

    // The overlay painter. Every operation draws with the drawing state below into the
    // current view's overlay blocks, and draws nothing while the block it writes is unset.
    // The drawing state's frame defaults, for the view to set before it draws its widgets.
    void ResetDrawingState();
    void DrawLine2D(tvect::V2f start, tvect::V2f end);
    // fanCenter -1 triangulates by ear clipping; a vertex index fans from that vertex.
    void FillPolygon2D(const std::vector<tvect::V2f>& points, int32_t fanCenter, bool pretransformed);
    void DrawPolyline(const std::vector<tvect::V2f>& points, bool closed, bool stroke, bool fill, int32_t fanCenter);
    void DrawLineProjected(tvect::V3f start, tvect::V3f end);
    // The twelve edges of the box {x0, y0, z0, x1, y1, z1}.
    void DrawBoxOutline(const float box[6]);
    void FillPolygonProjected(const std::vector<tvect::V3f>& points, int32_t fanCenter, bool preprojected = false);
    // The scene point in device pixels of the current view, with its depth; unchanged
    // without a view.
    void ProjectPoint(tvect::V3f& point) const;
    // Shapes as outlines handed to DrawPolyline, fanned from their first point. A circle
    // has as many chords as keep within curveTolerance (CircleSegments), the last point
    // straight above the centre; an ellipse is flattened at the fixed tolerance 0.5. A
    // radius that is not positive draws nothing.
    void DrawCircle(bool stroke, bool fill, tvect::V2f centre, float radius);
    void DrawEllipse(bool stroke, bool fill, tvect::V2f centre, float radiusX, float radiusY);
    // The rectangle of the corners {x0, y0, x1, y1}.
    void DrawRect(bool stroke, bool fill, const float corners[4]);
    // Text: a run in one face from a pen on the baseline (the pen after it is returned and
    // becomes textCursor), its width, and a tagged text measured or drawn.
    tvect::V2f DrawGlyphRun(const std::string& text, tvect::V2f position, int32_t faceIndex);
    float TextWidth(const std::string& text, int32_t faceIndex);
    tvect::V2f* DrawTaggedText(tvect::V2f& extent, const TaggedText& layout, tvect::V2f origin,
                               const std::vector<std::string>& parameters, const LineMask& lineMask, bool measureOnly);
    // The rectangle {left, top, right, bottom} a one-line text takes in the current face
    // (textFace) from its anchor, the left end of its baseline: the face's size above the
    // baseline and the advances snapped as they are drawn, with the margin on every side.
    tvect::V4<float> MeasureText(const std::string& text, tvect::V2f anchor, tvect::V2f margin);
    // The size of the face (normal, small or big text).
    float FaceSize(int32_t faceIndex) const;

    ActiveSceneRecord& activeScene;             // the process's record; the views draw its scene
    const char* regularFontFile = "arial.ttf";  // UI font files in the Fonts folder
    const char* boldFontFile = "arialbd.ttf";
    const char* italicFontFile = "ariali.ttf";
    // The first part of the overlay painter's drawing state. The widgets' names for it:
    // fillColour, strokeColour and textColour are the three colours, dashMode is
    // linePattern, cornerRule is miterLimit (0 and -1, bevel and round, bevel every
    // corner), fontIndex is textFace, sceneTransform is transform3D and antialiasWidth is
    // fringeWidth; capRule and curveTolerance keep their names. Open polylines end flush
    // whatever capRule asks for.
    tvect::V2f textCursor;
    tvect::V4<float> fillColor, strokeColor, textColor;  // RGBA 0 to 1
    float lineWidth = 1;                                 // logical units
    int32_t linePattern = 0;                             // 0 to 6; 0 solid
    float strokeAlign = 0;          // outlines cover (strokeAlign -/+ 0.5) line widths from the path
    float miterLimit = 2;           // largest miter length over offset before a corner is bevelled
    int32_t capRule = 0;            // line ends the widgets ask for: 0 butt, 1 round, 2 square
    int32_t textFace = 0;           // atlas face 0 to 8 of the widgets' text
    tvect::Transformf transform2D;  // unset while its first element is +infinity
    tvect::Transformf transform3D;  // applied to scene points before projection
    bool antialias = false;
    float fringeWidth = 1;        // of the antialiasing fringes, logical units
    float curveTolerance = 0.2f;  // chord tolerance the widgets flatten curves with, logical units
    float smallTextSize = 9, normalTextSize = 12, bigTextSize = 15;  // logical units
    std::map<float, std::unique_ptr<tgl::FontAtlas>> fontAtlases;    // by UI scale
    DescriptorLayouts layouts;
    tgl::FontAtlas* currentAtlas = nullptr;  // the atlas the overlay text is drawn with; not owned
    float snapBias = 0.0001f;                // added before positions are rounded to pixels
    float uiScale = 1;                       // device pixels per logical unit of the frame
    std::vector<uint32_t> overlayTriangles;  // the painter's working list of ear-clipping indices
    OverlayBlock* overlay2D = nullptr;       // the current view's blocks; not owned
    OverlayBlock* overlay3D = nullptr;
    tgl::TVView* currentView = nullptr;  // the view being drawn; its camera projects

private:
    // The atlases' textures, the atlases and the font files' bytes.
    void DestroyFontAtlases();
};

// The chords of a full circle whose sagitta stays within the tolerance: the integer part
// of 2 pi / (2 acos(1 - tolerance / radius)) + 0.5, at most tgeom::kMaxArcSteps; 0 for a
// radius that is not positive.
int CircleSegments(float radius, float tolerance);

// The requirements the add-on's device is chosen by.
tgl::DeviceRequirements MainDeviceRequirements();

}  // namespace tegl

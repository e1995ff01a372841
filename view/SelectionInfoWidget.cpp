// The selection info panel's drawing.
#include "view/SelectionInfoWidget.h"

#include "t3d/Scene.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

constexpr int32_t kSmallFace = 3;
constexpr float kSectionGap = 4.0f;

}  // namespace

Widget_SelectionInfo::Widget_SelectionInfo() { rect = {30.0f, 30.0f, 330.0f, 430.0f}; }

void Widget_SelectionInfo::DrawContent(const OverlayRect& content)
{
    // Without a view or an active scene the panel keeps its frame and lists nothing.
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    t3d::Scene* scene = painter.activeScene.activeScene;
    if (!scene) return;
    const ViewEditorSettings& editor = EditorViewSettings();
    const ViewDisplayMode* mode = view->frameDisplayMode;
    // A display mode that ignores the detail level, or no mode at all, reads part 0 whatever the
    // editor's level is.
    const int detailPart = mode && mode->useDetailLevel ? editor.detailLevel : 0;
    const std::vector<InfoLine> lines =
        SelectionInfoLines(CountSceneItems(*scene), CollectSelectionInfoMeshes(*scene, detailPart),
                           editor.selectionMode, kSelectionInfoLineLimit);

    const SettingGuard<4> face(painter.textFace, kSmallFace);
    const float h = painter.FaceSize(kSmallFace);
    tvect::V2f pen{content[0] + 5.0f, content[1] + h};
    for (const InfoLine& line : lines) {
        painter.DrawGlyphRun(line.text, pen, kSmallFace);
        // The step depends on the line just drawn, so the extra gap falls below a section line: at
        // a face size of 12 the next line comes 16 lower, otherwise 12.
        pen.y += line.section ? h + kSectionGap : h;
    }
}

}  // namespace tegl

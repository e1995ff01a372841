// The log panel: the newest entries of the global message log, read under the log's lock.
#include "foundation/Mutex.h"
#include "foundation/NumberText.h"
#include "import/MessageLog.h"
#include "view/LogPanels.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

constexpr int32_t kSmallFace = 3;

// The colour of a level's line; false for a level that keeps the colour it finds.
bool LevelColour(int32_t level, float alpha, tvect::V4<float>& colour)
{
    switch (level) {
    case 0:
    case 3: colour = {0.0f, 0.0f, 0.0f, alpha}; return true;
    case 1:
    case 4: colour = {0.9f, 0.45f, 0.0f, alpha}; return true;
    case 2:
    case 5: colour = {0.9f, 0.1f, 0.0f, alpha}; return true;
    default: return false;
    }
}

}  // namespace

std::string Widget_Log::LineText(int32_t index, const std::string& text)
{
    return "(" + tutil::IntToText(index) + ") " + text;
}

void Widget_Log::DrawContent(const OverlayRect& content)
{
    TVView* view = View();
    if (!view) return;
    TVulkan& painter = view->Device();
    const SettingGuard<4> face(painter.textFace, kSmallFace);
    const StateGuardOf<48> colours(painter.fillColor, painter.strokeColor, painter.textColor);
    const float h = painter.FaceSize(kSmallFace);
    tvect::V2f pen{content[0] + 5.0f, content[1] + h};
    // Other threads append while the view draws (an import, for one): the entries stay
    // where they are while they are listed.
    tutil::ScopedLock lock(MessageLog::GlobalMutex());
    const std::vector<LogMessage>& messages = MessageLog::Global().messages;
    const auto n = static_cast<int32_t>(std::min<size_t>(messages.size(), INT32_MAX));
    for (int32_t i = n - 1; i > n - 1 - kLogLines && i >= 0; --i) {
        const LogMessage& entry = messages[static_cast<size_t>(i)];
        LevelColour(entry.level, i == n - 1 ? 1.0f : 0.5f, painter.textColor);
        painter.DrawGlyphRun(LineText(i, entry.text), pen, kSmallFace);
        pen.y += h;
        if (pen.y > content[3]) break;
    }
}

}  // namespace tegl

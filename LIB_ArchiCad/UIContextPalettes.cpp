// The UI context's palettes registered with the host, its page opener and the input block.
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "platform/host/AddOnInterface.h"

namespace archiCad::ui {

namespace {

constexpr int32_t kFirstPaletteReference = 10;
constexpr int32_t kPaletteClose = 1;
constexpr int32_t kPaletteOpen = 6;
constexpr int32_t kPaletteIsOpen = 7;

}  // namespace

// The reference is the entry's index plus 10, so the first palette gets 10 and the third 12. An
// entry is added only after the host accepts it, which keeps index and reference in step; a
// refused number is tried again for the next palette.
void UIContext::RegisterPalette(const std::string& guidText, const std::string& name, uint32_t hostFlags,
                                bool reportsOpenState)
{
    if (guidText.empty()) return;
    const int32_t reference = static_cast<int32_t>(palettes.size()) + kFirstPaletteReference;
    if (ACAPI_RegisterModelessWindow(reference, hostFlags, guidText) != NoError) return;
    palettes.push_back({guidText, name, reportsOpenState});
}

void UIContext::UnregisterPalettes()
{
    // The references are recomputed from the indices, so the list is cleared only afterwards.
    for (size_t i = 0; i < palettes.size(); ++i)
        ACAPI_UnregisterModelessWindow(static_cast<int32_t>(i) + kFirstPaletteReference);
    palettes.clear();
}

int32_t UIContext::PaletteCallback(int32_t referenceId, int32_t message, void* param)
{
    UIContext& context = Get();
    // Widened to 64 bits so that the subtraction cannot overflow for a very low reference.
    const int64_t index = static_cast<int64_t>(referenceId) - kFirstPaletteReference;
    if (index < 0 || index >= static_cast<int64_t>(context.palettes.size())) return 0;
    // A copy, so the entry stays valid even if the page opener changes the palette list.
    const Palette entry = context.palettes[static_cast<size_t>(index)];
    switch (message) {
    case kPaletteClose:
        if (UIDialog* dialog = context.FindDialog(entry.guidText)) dialog->Close();
        break;
    case kPaletteOpen:
        if (context.pageOpener) context.pageOpener(entry.name, nullptr);
        break;
    case kPaletteIsOpen:
        // A palette registered with reportsOpenState false answers false even while its dialog is
        // open.
        if (param) *static_cast<bool*>(param) = entry.reportsOpenState && context.HasDialog(entry.guidText);
        break;
    default: break;
    }
    return 0;
}

void UIContext::SetPageOpener(PageOpener opener) { pageOpener = opener; }

void UIContext::OpenPaletteByName(const std::string& name, void* data)
{
    if (pageOpener) pageOpener(name, data);
}

void UIContext::OnInputBlockTimer(tutil::Timer* timer, bool* keepRunning)
{
    (void)keepRunning;
    // keepRunning is left alone, so the timer's own setup decides whether it ticks again.
    static_cast<UIContext*>(timer->context)->inputBlocked = false;
}

}  // namespace archiCad::ui

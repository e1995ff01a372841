// The UI context's palettes registered with the host, and its page opener.
#include "LIB_ArchiCad/UIContext.h"

#include "platform/host/AddOnInterface.h"

namespace archiCad::ui {

namespace {

constexpr int32_t kFirstPaletteReference = 10;

}  // namespace

void UIContext::RegisterPalette(const std::string& guidText, const std::string& name, uint32_t hostFlags, bool flag)
{
    if (guidText.empty()) return;
    const int32_t reference = static_cast<int32_t>(palettes.size()) + kFirstPaletteReference;
    if (ACAPI_RegisterModelessWindow(reference, hostFlags, guidText) != NoError) return;
    palettes.push_back({guidText, name, flag});
}

void UIContext::UnregisterPalettes()
{
    for (size_t i = 0; i < palettes.size(); ++i)
        ACAPI_UnregisterModelessWindow(static_cast<int32_t>(i) + kFirstPaletteReference);
    palettes.clear();
}

void UIContext::SetPageOpener(PageOpener opener) { pageOpener = opener; }

void UIContext::OpenPaletteByName(const std::string& name, void* data)
{
    if (pageOpener) pageOpener(name, data);
}

}  // namespace archiCad::ui

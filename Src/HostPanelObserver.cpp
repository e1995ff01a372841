// The tab page of the two host panels and what their observers share: following the shown
// element, the button's state and the opening of the found scene.
#include "Src/Globals.h"
#include "Src/HostPanels.h"
#include "Src/OpenCommands.h"
#include "Src/achost/HostLibraryParts.h"
#include "import/SceneDocument.h"

namespace ui {

OpenInEditorPage::OpenInEditorPage(const DG::TabControl& tabControl, int16_t resourceId, TBUI::IAPIToolUIData* data)
    : DG::TabPage(tabControl, 1, ACAPI_GetOwnResModule(), resourceId), button(*this, 1), toolUIData(data)
{
}

OpenInEditorObserver::OpenInEditorObserver(OpenInEditorPage& observed) : page(&observed)
{
    page->Attach(*this);
    page->AttachToAllItems(*this);
    if (page->toolUIData) page->toolUIData->AttachObserver(this);
}

OpenInEditorObserver::~OpenInEditorObserver()
{
    page->Detach(*this);
    page->DetachFromAllItems(*this);
    if (page->toolUIData) page->toolUIData->DetachObserver(this);
}

bool OpenInEditorObserver::RefreshElement()
{
    API_Element element;
    const bool read = page->toolUIData && page->toolUIData->GetAPIElement(&element);
    if (read && element.header.typeID == API_ObjectID) {
        if (element.libInd == lastLibIndex) return false;
        lastLibIndex = element.libInd;
        // Only the scenes open already: showing a panel never reads a library part.
        foundScene = plugin::Globals::Instance().Document().FindSceneByName(achost::ElementLibraryPartName(element), 0);
        return true;
    }
    if (lastLibIndex == 0) return false;
    lastLibIndex = 0;
    foundScene = nullptr;
    return true;
}

void OpenInEditorObserver::SetButtonState() { page->SetItemStatus(foundScene != nullptr); }

void OpenInEditorObserver::APIElementChanged()
{
    if (RefreshElement()) SetButtonState();
}

void OpenInEditorObserver::OpenFoundScene()
{
    API_Element element;
    if (!page->toolUIData || !page->toolUIData->GetAPIElement(&element)) element = API_Element{};
    plugin::OpenLibraryPartInEditor(foundScene, element);
}

}  // namespace ui

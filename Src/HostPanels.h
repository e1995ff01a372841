// The two panels the add-on places in the host's own user interface for object elements:
// a tab page of the object settings dialog (reference 1) and one of the Info Box
// (reference 2), each with one button that opens the element's library part in the editor.
// The button is enabled only while a library-part scene of that part's name is open; the
// lookup is repeated only when an element of another library part is shown. Each panel is
// a singleton made at Initialize and deleted at FreeData; the host calls the two panel
// handlers on its UI thread.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dg/DGItemObjects.h"
#include "platform/dg/DGTabPage.h"
#include "platform/host/ToolUIPanel.h"

namespace te3d {
class Scene;
}

namespace ui {

// The host's panel handlers. The creator answers 0x81060001 for another reference, a
// missing singleton or a page that was not made; the destroyer always answers 0.
GSErrCode PanelCreateCallback(int32_t refCon, const void* tabControl, void* data, void** tabPage);
GSErrCode PanelDestroyCallback(int32_t refCon, void* tabPage);

// The tab page of either panel: the dialog resource's one button, and the tool-UI data of
// the element the panel shows.
class OpenInEditorPage : public DG::TabPage {
public:
    OpenInEditorPage(const DG::TabControl& tabControl, int16_t resourceId, TBUI::IAPIToolUIData* data);

    DG::Button button;
    TBUI::IAPIToolUIData* toolUIData;  // the host's
};

// What both panels' observers share: the element seen last and the scene found for it.
class OpenInEditorObserver : public DG::PanelObserver,
                             public DG::ButtonItemObserver,
                             public DG::CompoundItemObserver,
                             public TBUI::IAPIToolUIDataObserver {
public:
    explicit OpenInEditorObserver(OpenInEditorPage& observed);
    ~OpenInEditorObserver() override;

    // True when the shown element belongs to another library part than before, or stopped
    // being an object.
    bool RefreshElement();
    void SetButtonState();
    void APIElementChanged() override;

    OpenInEditorPage* page;
    int32_t lastLibIndex = 0;
    te3d::Scene* foundScene = nullptr;  // a library-part scene of the scene document

protected:
    void OpenFoundScene();
};

class PanelACSettings : public TBUI::APIToolUIPanel {
public:
    using Page_openInTessaline = OpenInEditorPage;
    class Page_openInTessalineObserver : public OpenInEditorObserver {
    public:
        using OpenInEditorObserver::OpenInEditorObserver;
        void PanelOpened(const DG::PanelOpenEvent& event) override;
        // The host's settings dialog is ended first, so that the editor is not under it.
        void ButtonClicked(const DG::ButtonClickEvent& event) override;
    };

    static void Install();
    static void Uninstall();
    static PanelACSettings* Instance();

    PanelACSettings();
    ~PanelACSettings() override;
    bool CreatePage(const DG::TabControl& tabControl, TBUI::IAPIToolUIData* data, DG::TabPage** tabPage) override;
    void DestroyPage() override;

    std::unique_ptr<Page_openInTessaline> page;
    std::unique_ptr<Page_openInTessalineObserver> observer;
};

class PanelACInfoBox : public TBUI::APIToolUIPanel {
public:
    using Page_openInTessaline = OpenInEditorPage;
    class Page_openInTessalineObserver : public OpenInEditorObserver {
    public:
        using OpenInEditorObserver::OpenInEditorObserver;
        void ButtonClicked(const DG::ButtonClickEvent& event) override;
    };

    static void Install();
    static void Uninstall();
    static PanelACInfoBox* Instance();

    PanelACInfoBox();
    ~PanelACInfoBox() override;
    bool CreatePage(const DG::TabControl& tabControl, TBUI::IAPIToolUIData* data, DG::TabPage** tabPage) override;
    void DestroyPage() override;

    std::unique_ptr<Page_openInTessaline> page;
    std::unique_ptr<Page_openInTessalineObserver> observer;
};

}  // namespace ui

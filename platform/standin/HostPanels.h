// The stand-in host's side of the add-on's object panels: the tool-UI data of the element a
// panel shows, the object settings dialog with the settings panels' tab pages, and the Info
// Box with its panel's tab page, which follows the selected element. The pages are made and
// dropped through the panel handlers the add-on installed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/host/ToolUIPanel.h"

namespace host {

class ToolUIData : public TBUI::IAPIToolUIData {
public:
    bool GetAPIElement(API_Element* element) const override;
    void AttachObserver(TBUI::IAPIToolUIDataObserver* observer) override;
    void DetachObserver(TBUI::IAPIToolUIDataObserver* observer) override;

    // The element changes, and the observers are told.
    void SetElement(const API_Element& shown);
    size_t ObserverCount() const { return observers_.size(); }

private:
    std::optional<API_Element> element_;
    std::vector<TBUI::IAPIToolUIDataObserver*> observers_;
};

struct PanelShowing {
    GSErrCode created = NoError;  // the add-on's creator's answer (APIERR_MISSINGCODE: none installed)
    int16_t dialogId = 0;
    int16_t tabPageId = 0;  // 0 when no page was made
    int16_t result = 0;     // the settings dialog's
};

// The settings dialog "Object Settings" for the element: the page of the registered settings
// panel for its type is made, told it opened, then `whileOpen` runs and the user acts (the
// scripted user's actions); when the dialog ends the page is dropped.
PanelShowing ShowObjectSettings(const API_Element& element, const std::function<void(const PanelShowing&)>& whileOpen);

// The Info Box palette. Show makes the page of the Info Box panel registered for the tool's
// element type and hands it the element (which may be of another type, as the tool's
// defaults before a selection); SetElement hands the shown page another element; Hide drops
// the page and closes the palette.
class InfoBox {
public:
    static InfoBox& Get();

    PanelShowing Show(int32_t toolTypeID, const API_Element& element);
    void SetElement(const API_Element& element);
    void Hide();
    const PanelShowing& Showing() const { return showing_; }

private:
    ToolUIData data_;
    PanelShowing showing_;
    int32_t refCon_ = 0;
    void* page_ = nullptr;  // the add-on's
};

}  // namespace host

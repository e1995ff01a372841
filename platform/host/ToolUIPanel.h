// The host's tool-settings panels as an add-on provides them: the panel object the add-on
// derives (one per reference number), the tool-UI data of the element a panel shows, with
// its observers, and the panel handlers the add-on installs for a registered panel. The
// host calls the creator whenever it shows the panel and the destroyer when it drops it.
#pragma once

#include <cstdint>

#include "platform/dg/DGTabPage.h"
#include "platform/gs/GSErrCode.h"
#include "platform/host/HostRecords.h"

namespace TBUI {

class IAPIToolUIDataObserver {
public:
    virtual ~IAPIToolUIDataObserver() = default;
    // The element the data holds was changed.
    virtual void APIElementChanged() = 0;
};

class IAPIToolUIData {
public:
    virtual ~IAPIToolUIData() = default;
    // False when the data holds no element.
    virtual bool GetAPIElement(API_Element* element) const = 0;
    virtual void AttachObserver(IAPIToolUIDataObserver* observer) = 0;
    virtual void DetachObserver(IAPIToolUIDataObserver* observer) = 0;
};

class APIToolUIPanel {
public:
    explicit APIToolUIPanel(int32_t refCon) : refCon_(refCon) {}
    virtual ~APIToolUIPanel() = default;
    APIToolUIPanel(const APIToolUIPanel&) = delete;
    APIToolUIPanel& operator=(const APIToolUIPanel&) = delete;

    virtual bool CreatePage(const DG::TabControl& tabControl, IAPIToolUIData* data, DG::TabPage** tabPage) = 0;
    virtual void DestroyPage() = 0;

    int32_t GetRefCon() const { return refCon_; }

private:
    int32_t refCon_;
};

}  // namespace TBUI

using APIPanelCreateProc = GSErrCode (*)(int32_t refCon, const void* tabControl, void* data, void** tabPage);
using APIPanelDestroyProc = GSErrCode (*)(int32_t refCon, void* tabPage);

GSErrCode ACAPI_Install_PanelHandler(int32_t refCon, APIPanelCreateProc createProc, APIPanelDestroyProc destroyProc);

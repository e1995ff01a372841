// ui::PagePet: the small pop-up offered at the mouse when the user selects, in the host's
// project, an object whose library part holds a stored scene. Its one button opens that
// part in the editor and closes the pop-up. The element is copied when the pop-up is made,
// so a later selection does not change what the button opens.
#pragma once

#include <string>

#include "Src/PageClass.h"
#include "platform/host/HostRecords.h"

namespace lib {
class GDLSceneCache;
}

struct PetPageArgument;

namespace ui {

class PagePet : public PageClass<PagePet> {
public:
    using Dress = archiCad::ui::UIPage::Dress;

    // Start-up: "Pet" under the page record, with the page record's descriptor.
    static void RegisterAtStartUp();

    PagePet(std::string pageName, std::string pageTitle, const PetPageArgument& record);

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;

    lib::GDLSceneCache* selectionCache = nullptr;  // not owned: the GDL handler's entry
    API_Element element;
};

}  // namespace ui

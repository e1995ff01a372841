// ui::Page3dViewOptions: the pop-up of one 3D view page's display variables (field of view,
// custom background, multisampling, grid and axis, the on-screen information and the host
// 3D window emulation switches). Its controls are bound to the variables of that page, so
// an edit changes the view at once; the page holds no settings of its own. The pop-up's
// dialog owns and deletes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Src/PageClass.h"
#include "foundation/Mutex.h"

namespace ui {

class Page3dView;

class Page3dViewOptions : public PageClass<Page3dViewOptions> {
public:
    using Dress = archiCad::ui::UIPage::Dress;
    // Degrees per radian as the field of view is converted for its edit, in single precision.
    static constexpr float kDegreesPerRadian = 57.29578f;

    // Start-up: "3dViewOptions" under the page record, with the page record's descriptor.
    static void RegisterAtStartUp();

    Page3dViewOptions(std::string pageName, std::string pageTitle, Page3dView& viewPage);

    // The framework writes a control's value into the view page's variables between these
    // two, under the device lock, which the view thread holds while it reads them.
    void BeginControlAction(archiCad::ui::UIControl& control, int16_t message, bool& cancel) override;
    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void EndControlAction(archiCad::ui::UIControl& control, int16_t message) override;
    void OnOpen() override;
    // The field of view of the view page's own camera, which has no storage in the page.
    void GetBoundValue(archiCad::ui::UIControl& control, const archiCad::ui::Binding& binding, bool& mixed) override;
    void SetBoundValue(archiCad::ui::UIControl& control, const archiCad::ui::Binding& binding, const void* value,
                       bool& changed) override;

    // The value the field-of-view edit shows: radians when the binding is an angle, degrees
    // otherwise.
    double FieldOfViewForEdit(const archiCad::ui::Binding& binding) const;

    Page3dView& viewPage;  // not owned

private:
    void Redraw() const;

    std::optional<tutil::ScopedLock> actionLock_;
};

}  // namespace ui

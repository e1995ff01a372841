// The UI framework's root classes registered once per test program, as the shell's start-up
// table registers them in the add-on (a second registration would list a record twice).
#pragma once

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"

namespace tsltest {

inline void RegisterUIClassesOnce()
{
    static const bool registered = [] {
        archiCad::ui::UIDialog::RegisterClass();
        archiCad::ui::UIView::RegisterClass();
        archiCad::ui::UIPage::RegisterClass();
        return true;
    }();
    (void)registered;
}

}  // namespace tsltest

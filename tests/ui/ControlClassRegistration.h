// Test helper: the UI classes registered once, in the add-on's own order (dialogs, the
// control family parents first, then pages and views), for the UI tests, which run without the
// shell's start-up.
#pragma once

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "tclass/ClassInfo.h"

namespace tsltest {

// Runs the registration function of each UI class in a fixed order, the first time it is called in
// the process. Later calls find the static already initialised and do nothing, so a test suite can
// call it in its own set-up whatever ran before it.
inline void RegisterUIClasses()
{
    using namespace archiCad::ui;
    // The lambda is the initialiser of a function-local static, which C++ runs once even when
    // several threads arrive together. The stored value carries no meaning.
    static const bool registered = [] {
        // The braced list deduces a single pointer type, so each RegisterClass named here must be
        // a static function of the same signature. The calls run in the order written, so keep a
        // parent above the classes derived from it: UICheck before UICheckButton, UIRadio before
        // UIRadioButton.
        for (auto registration : {&UIDialog::RegisterClass,
                                  &DialogEditor::RegisterClass,
                                  &PageUIEdit::RegisterClass,
                                  &PageUIEdit::Settings::RegisterClass,
                                  &UIControl::RegisterClass,
                                  &UIBindedControl::RegisterClass,
                                  &UIButton::RegisterClass,
                                  &UIPicture::RegisterClass,
                                  &UILabel::RegisterClass,
                                  &UIOpenGL::RegisterClass,
                                  &UICheck::RegisterClass,
                                  &UICheckButton::RegisterClass,
                                  &UIRadio::RegisterClass,
                                  &UIRadioButton::RegisterClass,
                                  &UISpin::RegisterClass,
                                  &UIPopUp::RegisterClass,
                                  &UIPopUp_Standard::RegisterClass,
                                  &UIPopUpButton::RegisterClass,
                                  &UIListView::RegisterClass,
                                  &UITreeView::RegisterClass,
                                  &UIListBox::RegisterClass,
                                  &UIEdit::RegisterClass,
                                  &UISlider::RegisterClass,
                                  &UIMaterial::RegisterClass,
                                  &UIPen::RegisterClass,
                                  &UIFill::RegisterClass,
                                  &UIRoll::RegisterClass,
                                  &UIRollGroup::RegisterClass,
                                  &UIColor::RegisterClass,
                                  &UIGroup::RegisterClass,
                                  &UISeparator::RegisterClass,
                                  &UITab::RegisterClass,
                                  &UIPage::RegisterClass,
                                  &UIView::RegisterClass})
            registration();
        // The static needs some value to hold; the cast to void below keeps the compiler from
        // warning that it is unused.
        return true;
    }();
    (void)registered;
}

}  // namespace tsltest

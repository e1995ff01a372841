// The About pop-up: its descriptor, the texts it computes and its two buttons.
#include "Src/PageAbout.h"

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/PageLayoutSources.h"
#include "Src/UpdateCheck.h"
#include "Src/WebLinks.h"
#include "resources/layouts/ui_PageAbout_LAYOUT.h"

namespace ui {

PageAbout::Dress::Dress() { AddSlot("manual"); }

void PageAbout::RegisterAtStartUp() { RegisterClass("About", tutil::Guid{}); }

std::string AboutVersionText() { return std::string("VERSION ") + UpdateCheck::kRunningVersion; }

const char* AboutCopyrightText()
{
    return "Copyright (c) The Tessaline developers. All rights reserved.\n"
           "Tessaline is built on free and open-source libraries; our thanks go to their authors.";
}

PageAbout::PageAbout(std::string pageName, std::string pageTitle) : PageClass(std::move(pageName), std::move(pageTitle))
{
    bindables.AddClass(StaticClassInfo().dress);
    SetPageLayoutSources(*this, "PageAbout", ui_PageAbout_LAYOUT);
    LoadLayout();
    // A user layout may lack either label; the texts are then not shown.
    if (archiCad::ui::UIControl* copyright = FindControl("copyright")) copyright->text = AboutCopyrightText();
    if (archiCad::ui::UIControl* version = FindControl("version")) version->text = AboutVersionText();
    bindables.AddInstance(this);
}

void PageAbout::OnControlAction(archiCad::ui::UIControl& control, int16_t, DGMessageData, bool&)
{
    if (control.idName == "manual") {
        WebLinks::OpenManualPage();
    } else if (control.idName == "update") {
        // The pop-up's input block would keep the check's own dialogs from hearing the user.
        archiCad::ui::UIContext::Get().LiftInputBlock();
        UpdateCheck::CheckForUpdates(plugin::Globals::Instance(), true);
    }
}

}  // namespace ui

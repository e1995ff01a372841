// ui::PagePreferences: the modal preferences dialog. Its controls are bound straight to the
// members of plugin::Globals, so a change takes effect at once (the preferences file is
// written only at shutdown); beside them it lists the registered loaders with their
// details, lets the user choose the preferred loader of each file format, runs the update
// check on request and clears the remembered skipped update. The sections are chosen from
// the list at its left; only the chosen one is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Src/PageClass.h"

struct ExtensionEntry;
struct LoaderRecord;

namespace ui {

class PagePreferences : public PageClass<PagePreferences> {
public:
    // Declares the binding slots "uiEditor" (0) and "browser" (1).
    struct Dress : archiCad::ui::UIPage::Dress {
        Dress();
    };

    // Start-up: "Preferences" under the page record, with its own descriptor.
    static void RegisterAtStartUp();

    PagePreferences(std::string pageName, std::string pageTitle);

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void OnResized() override;
    void OnOpen() override;

    // Shows the roll group of the section chosen in the section list and hides the others.
    void ShowSelectedSection();
    // The column spans of the loader and format lists from their current widths.
    void LayoutListColumns();
    // Both lists again from the loader registry.
    void FillLoaderList();
    void FillFormatList();

    // In the list's order; "VARROWEN" and "Debug" are offered only to developers.
    std::vector<std::string> sections;

private:
    void ShowLoaderInfo(int16_t row);
    void ChooseFormatLoader(int16_t row);
};

// What the detail field says of a loader: its name, version, formats and description.
std::string LoaderInfoText(const LoaderRecord& loader);
// The name of a loader as the format menu offers it: marked "(recommended)" when its own
// format entry for the extension has no flags.
std::string FormatMenuText(const LoaderRecord& loader, const std::string& extension);

}  // namespace ui

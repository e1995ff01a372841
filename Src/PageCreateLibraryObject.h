// ui::PageCreateLibraryObject: the modal page on which the user confirms the name of a new
// library part and chooses where the part and its textures go (mode 0), or, in mode 1,
// sees only the naming rule of the host materials about to be created and the texture
// settings. Its controls edit the save settings of plugin::Globals and the active scene's
// name directly; the page keeps what they held when it was built and puts all of it back
// unless the dialog ends with its first button.
#pragma once

#include <cstdint>
#include <string>

#include "Src/PageClass.h"
#include "libpart/LibraryPartWriter.h"

namespace plugin {
class Globals;
}
namespace te3d {
class Scene;
}

namespace ui {

class PageCreateLibraryObject : public PageClass<PageCreateLibraryObject> {
public:
    using Dress = archiCad::ui::UIPage::Dress;

    static constexpr int32_t modeLibraryObject = 0;
    static constexpr int32_t modeMaterials = 1;

    // The twelve settings the page edits, in the order the page shows them.
    struct Settings {
        PartFolderSettings folders;
        std::string materialNamingRule;
        uint8_t autoAssignCreatedMaterials = 1;
        uint8_t setAndActivateObjectTool = 1;
        uint8_t importTextures = 1;

        static Settings From(const plugin::Globals& globals);
        void ApplyTo(plugin::Globals& globals) const;
    };

    // Start-up: "CreateLibraryObject" under the page record, with the page record's descriptor.
    static void RegisterAtStartUp();

    // Needs an active scene. `overwrite` (caller-owned, may be null) is set to false here and
    // then follows whether a part of the scene's name exists.
    PageCreateLibraryObject(std::string pageName, std::string pageTitle, int32_t mode, bool* overwrite);
    ~PageCreateLibraryObject() override;

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void OnOpen() override;
    void GetControlState(archiCad::ui::UIControl& control, bool& shown, bool& enabled) override;
    void OnDialogClose(int16_t button, const std::string& buttonText, bool& cancel) override;
    void OnFocusChanged(archiCad::ui::UIControl& control, bool gained) override;

    // Asks the host whether a project is open; without one tells the user in an error alert
    // and answers false.
    static bool CheckProjectOpen();

    // The warning, the first button's caption, the import folder section, the caller's flag
    // and the evaluated names after the current settings; `changed`: a visibility changed
    // before (the page is laid out again then, as when this step changes one).
    void Update(bool changed);

    Settings snapshot;
    std::string openingName;
    int32_t mode = modeLibraryObject;
    bool* overwrite = nullptr;  // not owned

private:
    // The settings and the scene's name as they were when the page was built.
    void RollBack();
    // The three info groups hidden; true when one was shown.
    bool HideInfoGroups();
    // The page laid out again at its current size, and drawn.
    void Relayout();
    void ShowEvaluated(const std::string& labelName, const std::string& rule, const std::string& materialName);

    bool closed_ = false;  // the dialog told the page how it ended
};

}  // namespace ui

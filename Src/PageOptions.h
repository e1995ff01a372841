// ui::PageOptions: the one-row toolbar in the editor palette's fixed top strip. It runs the
// editor's global commands (the menu, creating or updating the host library part of the
// active scene, opening a model, editing the host-selected part, undo and redo with their
// history lists, the preferences and the manual) and shows four settings of the global
// object: the selection mode, the editor's detail level, the smoothing simulation and the
// palette's layout mode. Its buttons follow the active scene and the host selection.
#pragma once

#include <cstdint>
#include <string>

#include "Src/PageClass.h"
#include "platform/host/HostRecords.h"

namespace te3d {
class Scene;
}

namespace ui {

class PageOptions : public PageClass<PageOptions> {
public:
    // The binding slots: a control whose idName is a slot's name reports its index.
    static constexpr int16_t kSlotUIEditor = 0;
    static constexpr int16_t kSlotPreferences = 1;
    static constexpr int16_t kSlotHelp = 2;
    static constexpr int16_t kSlotCreate = 6;
    static constexpr int16_t kSlotUpdate = 7;
    static constexpr int16_t kSlotMenu = 8;
    // The host messages of a split button: a click on its main part, a chosen list entry.
    static constexpr int16_t kClickMessage = 4;
    static constexpr int16_t kChangeMessage = 6;
    // The history lists show no more entries than this.
    static constexpr int32_t kHistoryLimit = 100;
    // What the create and update commands pass to the host with the Object tool's new default.
    static constexpr int16_t kObjectToolValue = 5;

    struct Dress : archiCad::ui::UIPage::Dress {
        Dress();
    };
    // Start-up: "Options" under the page record, with its own descriptor.
    static void RegisterAtStartUp();

    PageOptions(std::string pageName, std::string pageTitle);

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void OnOpen() override;
    void OnMessage(const archiCad::ui::UIEvent& event) override;

    // Which of "open", "toAC", "update" and "editSelectedTessalinePart" are visible; with
    // `relayout` a change lays the page out again and redraws it.
    void UpdateButtons(bool relayout);
    // The undo and redo drop-down lists from the undo ring, each button enabled only with
    // entries.
    void UpdateUndoRedoLists();
    // The isVisible flag of the hosting dialog's view of that idName; true only when it
    // changed (false without such a view).
    bool SetPaletteViewVisible(const std::string& viewName, bool visible);
    void CreateLibraryObject();
    void UpdateLibraryObject();
    void ShowMenu();

    // The create page's answer for the create command: the button that closed it (1:
    // create) and whether a part of the scene's name exists. The command asks through
    // this; tests put their own answer in its place.
    using CreatePageAnswer = int16_t (*)(bool& overwrite);
    static CreatePageAnswer askCreatePage;

    // The editor's active scene; null without one (or before the document exists).
    static te3d::Scene* ActiveScene();

private:
    // The bound controls' values: the selection mode, detail level, smoothing and layout mode.
    void OnGlobalsChanged(archiCad::ui::UIControl& control);
    void ApplyLayoutMode();
    // The commands by name: the buttons without a slot and the menu's entries.
    void RunCommand(const std::string& name);
    void ImportHostGeometry();
    void PostChangeEvents();
    // The scene's textures (asking before a taken name is written over), then its part,
    // whose record comes back; false when it was not written.
    static bool WriteLibraryPart(te3d::Scene& scene, API_LibPart& part);
};

// The modal create-library-object page for the active scene; 0 without an open project.
int16_t AskCreateLibraryObjectPage(bool& overwrite);

}  // namespace ui
